/*
 * Keeps weak pointers to its buttons, which join and leave through _add() and _remove() as their
 * own group setting changes, and switches the rest off when one reports itself on.
 */
#include "widgets/common/vx_button_group.h"

#include "widgets/common/vx_abstract_button.h"

VxButtonGroup::VxButtonGroup(QObject* parent) : QObject(parent) {}

void VxButtonGroup::set_allow_unpress(bool allow) {
    if (_allow_unpress == allow) return;
    _allow_unpress = allow;
    emit allow_unpress_changed();
}

QList<VxAbstractButton*> VxButtonGroup::buttons() const {
    QList<VxAbstractButton*> out;
    for (const auto& b : _buttons)
        if (b) out << b;
    return out;
}

VxAbstractButton* VxButtonGroup::pressed_button() const {
    for (const auto& b : _buttons)
        if (b && b->button_pressed()) return b;
    return nullptr;
}

void VxButtonGroup::_add(VxAbstractButton* button) {
    for (const auto& b : _buttons)
        if (b == button) return;
    _buttons << button;
}

void VxButtonGroup::_remove(VxAbstractButton* button) {
    // Entries whose button has been destroyed are swept out as well.
    _buttons.removeIf([button](const QPointer<VxAbstractButton>& b) { return !b || b == button; });
}

void VxButtonGroup::_switched_on(VxAbstractButton* button) {
    // buttons() returns a copy, so toggle handlers that change the group's membership do not
    // disturb this loop.
    for (const auto& b : buttons())
        if (b != button && b->button_pressed()) b->_apply_toggle(false);
}
