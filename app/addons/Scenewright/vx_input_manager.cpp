/*
 * Sorts the pointer steps of a sequence into a tap, a long-press drag or a camera gesture. The
 * first press decides whether the sequence belongs to the stage; later steps count when their
 * point is in _points. A press starts as a tap candidate with a timer beside it, and moving too
 * far, a second point or the timer firing ends that candidacy. Taps and drags go to the edit
 * system, the recognizer's gestures to the camera controller.
 */
#include "addons/Scenewright/vx_input_manager.h"

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_edit_system.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "addons/modal/vx_modal.h"
#include "engine/vx_after.h"

#include <QCoreApplication>
#include <QLineF>
#include <QPauseAnimation>
#include <QQuickWindow>
#include <QWheelEvent>

VXInputManager::VXInputManager(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    setObjectName(QStringLiteral("VXInputManager"));
    // Steps come from the router; the item itself takes no presses, so controls keep theirs.
    setAcceptedMouseButtons(Qt::NoButton);
    set_input_enabled(true);
}

VXInputManager* VXInputManager::get_instance() {
    static VXInputManager* instance = [] {
        auto* m = new VXInputManager();
        // This sets the QObject owner alone; the visual parent is separate and isn't set here.
        m->setParent(QCoreApplication::instance());
        return m;
    }();
    return instance;
}

void VXInputManager::set_active(bool on) {
    _active = on;
    if (!on) cancel_press();
}

void VXInputManager::reset_state() {
    // The timer goes first, so that no new drag can begin while the rest is being reset.
    cancel_press();
    if (_edit && _edit->is_long_press_drag_mode) _edit->end_long_press_drag();
    _long_press = false;
    _points.clear();
    _gestures.cleanup();
    if (VXCameraController* camera = VXGameManager::get_instance()->current_camera_controller) camera->end_gesture();
}

void VXInputManager::cancel_press() {
    // The timer's callback tests this flag, so a callback that still ran would do nothing.
    _tap_candidate = false;
    if (_long_timer) _long_timer->stop();
    _long_timer.clear();
}

bool VXInputManager::on_input(const VxInputEvent& e) {
    if (!_active || !_edit || !isVisible()) return false;
    // The mouse is tracked as point -1; _press_id starts at -2 so that it doesn't match the mouse
    // before the first press.
    const int id = e.is_touch ? e.point_id : -1;
    VXCameraController* camera = VXGameManager::get_instance()->current_camera_controller;
    switch (e.type) {
    case VxInputEvent::Press: {
        if (_points.contains(id)) return false;
        if (_points.isEmpty()) {
            if ((VxModal::inst() && !VxModal::inst()->is_empty()) || !contains(mapFromScene(e.scene_position))) return false;
            // A press on a control is the control's.
            QQuickItem* target = vx::pointer_target_at(window() ? window()->contentItem() : nullptr, e.scene_position);
            // Empty space, this item and the 3D viewport count as the stage; another target keeps
            // its press, and the point's later steps are then ignored as well.
            if (target && target != this && !target->inherits("QQuick3DViewport")) return false;
            _press_id = id;
            _press_at = e.scene_position;
            // Other mouse buttons are still tracked and can move the camera, but start neither a
            // tap nor a long press.
            _tap_candidate = e.is_touch || e.button == Qt::LeftButton;
            if (_tap_candidate && _edit->can_long_press(e.scene_position)) {
                _long_timer = vx::after(this, LONG_PRESS_SECONDS, [this] {
                    _long_timer.clear();
                    if (!_tap_candidate || !_edit) return;
                    _tap_candidate = false;
                    _long_press = true;
                    _edit->begin_long_press_drag(_press_at);
                });
            }
        } else {
            // A second finger: a camera gesture, neither tap nor long press.
            cancel_press();
        }
        _points.insert(id);
        _gestures.process_input(e);
        return false;
    }
    case VxInputEvent::Move: {
        if (!_points.contains(id)) return false;
        // Fed before the checks below, so the recognizer also sees the steps whose gestures are
        // then dropped.
        const QList<VXGesture> gestures = _gestures.process_input(e);
        if (_long_press) {
            if (id == _press_id) _edit->long_press_drag_to(e.scene_position);
            return true;
        }
        // From (100, 100), a move to (106, 106) is about 8.5 pixels and still a tap; (108, 108) is
        // about 11.3 and hands the sequence to the camera.
        if (_tap_candidate && QLineF(_press_at, e.scene_position).length() < TAP_SLOP) return true;
        cancel_press();
        if (camera)
            for (const VXGesture& g : gestures) camera->handle(g);
        return true;
    }
    case VxInputEvent::Release:
    case VxInputEvent::Cancel: {
        if (!_points.contains(id)) return false;
        _gestures.process_input(e);
        _points.remove(id);
        // Lifting another finger leaves the drag running; a Cancel of the dragging finger ends it
        // like a release, but a Cancel is not taken as a tap.
        if (_long_press && id == _press_id) {
            _long_press = false;
            _edit->end_long_press_drag();
        } else if (_tap_candidate && id == _press_id && e.type == VxInputEvent::Release) {
            cancel_press();
            _edit->on_tap(e.scene_position);
        }
        // The camera's gesture ends with the last point, so lifting one of two fingers doesn't end
        // it.
        if (_points.isEmpty()) {
            cancel_press();
            if (camera) camera->end_gesture();
        }
        return true;
    }
    }
    return false;
}

void VXInputManager::wheelEvent(QWheelEvent* event) {
    VXCameraController* camera = VXGameManager::get_instance()->current_camera_controller;
    if (!_active || !camera || (VxModal::inst() && !VxModal::inst()->is_empty())) {
        event->ignore();
        return;
    }
    // One notch (120) zooms by a tenth.
    const double notches = event->angleDelta().y() / 120.0;
    // Notches multiply: two give 1.21 and two back about 0.826, so equal turns cancel out. A fine
    // step of 60 units gives about 1.049.
    camera->_on_pinch({event->position(), 0, std::pow(1.1, notches)});
    event->accept();
}
