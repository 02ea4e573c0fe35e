/*
 * Turns three toggle buttons into one axis lock: each toggle is sent on as the lock type of its
 * button, or NONE when released.
 */
#include "widgets/task/axis_actions.h"

#include "prefab/task/task_controller.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"

AxisActions::AxisActions(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

VxAbstractButton* AxisActions::button(int index) const {
    return index >= 0 && index < 3 ? _buttons[index].data() : nullptr;
}

void AxisActions::on_ready() {
    static const char* names[3] = {"btn_x", "btn_y", "btn_z"};
    auto* group = new VxButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        VxAbstractButton* b = vx::find_node<VxAbstractButton>(this, QString::fromLatin1(names[i]));
        _buttons[i] = b;
        if (!b) continue;
        b->set_toggle_mode(true);
        b->set_button_group(group);
        // Counts on X, Y and Z having consecutive values in the order of the names: btn_z is i =
        // 2, so X + 2.
        const int lock = TaskController::X + i;
        connect(b, &VxAbstractButton::toggled, this, [this, lock](bool on) {
            if (_resetting) return;
            emit change_lock_type(on ? lock : int(TaskController::NONE));
        });
    }
}

void AxisActions::on_reset() {
    // Releasing a button fires toggled, which would send NONE; the flag keeps the reset silent.
    _resetting = true;
    for (const auto& b : _buttons)
        if (b && b->button_pressed()) b->set_button_pressed(false);
    _resetting = false;
}
