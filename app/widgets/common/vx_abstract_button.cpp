/*
 * Turns left-button presses into clicks: the press and release handlers drive _down through
 * _set_down(), and a release inside the button ends in click(). Toggle changes, whether from a
 * click or from code, go through _apply_toggle(), which also has the group switch the other
 * buttons off.
 */
#include "widgets/common/vx_abstract_button.h"

#include "widgets/common/vx_button_group.h"

#include <QMouseEvent>

VxAbstractButton::VxAbstractButton(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

VxAbstractButton::~VxAbstractButton() {
    if (_group) _group->_remove(this);
}

void VxAbstractButton::set_toggle_mode(bool on) {
    if (_toggle_mode == on) return;
    _toggle_mode = on;
    emit toggle_mode_changed();
}

void VxAbstractButton::set_button_pressed(bool on) { _apply_toggle(on); }

// The state is set before the group is told, so the others switch off, with their own toggled
// signals, before on_toggle() and toggled run here. _switched_on() reaches the others through this
// same method with false, which does not call the group again.
void VxAbstractButton::_apply_toggle(bool on) {
    if (_button_pressed == on) return;
    _button_pressed = on;
    if (on && _group) _group->_switched_on(this);
    on_toggle(on);
    emit toggled(on);
}

void VxAbstractButton::set_disabled(bool disabled) {
    if (_disabled == disabled) return;
    _disabled = disabled;
    // Ends a held press, so the later release finds _down false and makes no click.
    if (disabled) _set_down(false);
    emit disabled_changed();
}

void VxAbstractButton::set_button_group(VxButtonGroup* group) {
    if (_group == group) return;
    if (_group) _group->_remove(this);
    _group = group;
    if (group) group->_add(this);
    emit button_group_changed();
}

void VxAbstractButton::click() {
    if (_disabled) return;
    if (_toggle_mode) {
        if (!_button_pressed)
            _apply_toggle(true);
        else if (!_group || _group->allow_unpress())
            _apply_toggle(false);
        else if (!_group->report_repeats())
            return; // the pressed button of a group stays pressed
    }
    // on_press() and the handlers of pressed may delete this button, so the guard is tested before
    // each further use of it.
    QPointer<VxAbstractButton> self(this);
    on_press();
    if (!self) return;
    emit pressed();
    if (self && _group) emit _group->pressed(this);
}

void VxAbstractButton::_set_down(bool down) {
    if (_down == down) return;
    _down = down;
    emit down_changed();
    if (down)
        emit button_down();
    else
        emit button_up();
}

void VxAbstractButton::mousePressEvent(QMouseEvent* event) {
    if (_disabled || !is_processing() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    _set_down(true);
}

void VxAbstractButton::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void VxAbstractButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!_down) {
        event->ignore();
        return;
    }
    event->accept();
    // Tested before _set_down(), whose signals run handlers that could move or resize the button.
    const bool inside = contains(event->position());
    _set_down(false);
    if (inside) click();
}

// The second press of a quick double tap is followed by a double click: taken, it keeps the
// press, so its release clicks as any other (a double click left alone would end the grab).
void VxAbstractButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (_down) event->accept();
    else event->ignore();
}

void VxAbstractButton::mouseUngrabEvent() { _set_down(false); }

void VxAbstractButton::touchUngrabEvent() { _set_down(false); }
