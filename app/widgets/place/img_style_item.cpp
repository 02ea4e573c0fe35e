/*
 * A toggle button that keeps its look in step with its state: each switch stores a status and
 * recolours the background, and switching on also reports the item's index through the callback.
 */
#include "widgets/place/img_style_item.h"

#include "widgets/common/vx_label.h"
#include "widgets/place/place_textures.h"

ImgStyleItem::ImgStyleItem(QQuickItem* parent) : VxBtnBase(parent) { set_toggle_mode(true); }

void ImgStyleItem::set_status(StyleStatus status) {
    _status = status;
    if (is_ready()) _apply_look();
    emit status_changed();
}

void ImgStyleItem::set_index(int index) {
    if (_index == index) return;
    _index = index;
    emit index_changed();
}

// The title is copied to the label in on_ready, so the data has to be set before then to show.
void ImgStyleItem::set_style_data(const QVariantMap& data) {
    _data = data;
    emit style_data_changed();
}

void ImgStyleItem::on_ready() {
    _bg = vx::find_node<QQuickItem>(this, QStringLiteral("Bg"));
    _label = vx::find_node<VxLabel>(this, QStringLiteral("Label"));
    if (_label && !_data.isEmpty()) _label->set_text(_data.value(QStringLiteral("title")).toString());
    _apply_look();
}

void ImgStyleItem::on_toggle(bool on) {
    VxBtnBase::on_toggle(on);
    if (on) {
        // The status is set first, so the callback already finds this item selected; switching off
        // calls nobody.
        set_status(SELECTED);
        if (on_selected) on_selected(_index);
    } else {
        set_status(DEFAULT);
    }
}

void ImgStyleItem::_apply_look() {
    const bool selected = _status == SELECTED;
    if (_bg) {
        _bg->setProperty("tint", QColor(selected ? QStringLiteral("#ffffff") : QStringLiteral("#99000000")));
        _bg->setProperty("source", selected ? place_textures::BG_PURPLE_ACTIVE()
                                            : place_textures::BG_WHITE_16());
    }
    if (_label) _label->setVisible(true);
}
