/*
 * A toggle for one photo frame aspect: on_ready finds the nodes and draws the starting state, and
 * later toggles redraw through _apply_look.
 */
#include "widgets/place/aspect_item.h"

#include "widgets/common/vx_label.h"
#include "widgets/place/photo_frame.h"

AspectItem::AspectItem(QQuickItem* parent) : VxBtnBase(parent) { set_toggle_mode(true); }

void AspectItem::set_aspect(int aspect) {
    if (_aspect == aspect) return;
    _aspect = aspect;
    emit aspect_changed();
}

void AspectItem::on_ready() {
    _selected_bg = vx::find_node<QQuickItem>(this, QStringLiteral("SelectedBg"));
    _selected_border = vx::find_node<QQuickItem>(this, QStringLiteral("SelectedBorder"));
    _label = vx::find_node<VxLabel>(this, QStringLiteral("Label"));
    // The text is taken once, here, so the aspect has to be set before the item is ready.
    if (_label) _label->set_text(photo_frame::aspect_label(photo_frame::AspectPreset(_aspect)));
    _apply_look(button_pressed());
}

void AspectItem::on_toggle(bool on) {
    VxBtnBase::on_toggle(on);
    // Before on_ready the node pointers are still null; a state set that early is picked up there
    // through button_pressed().
    if (is_ready()) _apply_look(on);
}

void AspectItem::_apply_look(bool on) {
    if (_selected_bg) _selected_bg->setVisible(on);
    if (_selected_border) _selected_border->setVisible(on);
    if (_label) _label->set_color(QColor(on ? QStringLiteral("#FFFFFF") : QStringLiteral("#96959F")));
}
