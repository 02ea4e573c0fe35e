/*
 * Shows one size as a selectable button, with the label text, the event name and the selected look
 * all following from the stored size and the pressed state.
 */
#include "widgets/task/btn_texture_size.h"

#include "widgets/common/vx_label.h"

BtnTextureSize::BtnTextureSize(QQuickItem* parent) : VxBtnBase(parent) {}

void BtnTextureSize::set_data(int size) {
    _size = size;
    // on_ready only looks up nodes and sets values, with no connections made, so running it again
    // refreshes the button.
    if (is_ready()) on_ready();
    emit data_changed();
}

void BtnTextureSize::on_ready() {
    _bg = vx::find_node<QQuickItem>(this, QStringLiteral("TextureBg"));
    _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelSize"));
    if (_label) _label->set_text(QStringLiteral("%1 x %1").arg(_size));
    _apply_look();
    set_btn_name(QStringLiteral("btn_texture_size_%1").arg(_size));
}

void BtnTextureSize::on_toggle(bool on) {
    VxBtnBase::on_toggle(on);
    _apply_look();
}

void BtnTextureSize::_apply_look() {
    if (_bg) _bg->setProperty("selected", button_pressed());
    if (_label) _label->set_color(button_pressed() ? QColor(QStringLiteral("#ffffff")) : QColor(QStringLiteral("#96959f")));
}
