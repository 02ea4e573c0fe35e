/*
 * Turns touch, mouse and wheel input into the length and height of a camera arm. on_input() tracks
 * fingers and the right button, while wheel events come through a filter on the window. Zooming
 * goes through current_scale, and the arm's length is initial_distance divided by it; panning goes
 * through current_y_offset, added to the arm's initial position. Both values are clamped before
 * they reach the arm, mostly by way of two reusable animations. on_ready() must run with the arm
 * already set, because it records the rest pose that the rest is measured from.
 */
#include "prefab/gesture_handler.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_3d.h"

#include <QLineF>
#include <QQuickWindow>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

GestureHandler::GestureHandler(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
    set_input_enabled(true);
}

GestureHandler::~GestureHandler() = default;

void GestureHandler::set_spring_arm(QObject* arm) {
    _spring_arm = arm;
    emit settings_changed();
}

// Without an arm the length reads as 0.
double GestureHandler::spring_length() const {
    return _spring_arm ? _spring_arm->property("spring_length").toDouble() : 0.0;
}

void GestureHandler::_set_length(double length) {
    if (_spring_arm) _spring_arm->setProperty("spring_length", length);
}

// Takes the arm's present pose as the zero point for zoom and pan. set_spring_arm() does not do
// this, so an arm set later is moved relative to the old values.
void GestureHandler::on_ready() {
    if (_spring_arm) {
        initial_distance = spring_length();
        initial_spring_arm_position = vx3d::position(_spring_arm);
    }
    // current_distance has two units: world units here and for the wheel, finger distance in
    // layout pixels during a pinch.
    current_distance = initial_distance * current_scale;
    zoom_bounds = QRectF(QPointF(0, 0), size());
    target_spring_length = initial_distance;
    target_position = initial_spring_arm_position;
}

void GestureHandler::on_attach() {
    // After a move to another window the filter has to leave the old one, or wheel events there
    // would still zoom.
    if (window() && _filtered != window()) {
        if (_filtered) _filtered->removeEventFilter(this);
        _filtered = window();
        _filtered->installEventFilter(this);
    }
}

void GestureHandler::on_detach() {
    if (_filtered) _filtered->removeEventFilter(this);
    _filtered = nullptr;
}

// An open modal blocks the gestures as well, so a drag over a dialog does not move the camera
// behind it.
bool GestureHandler::_ignored() const {
    return disable || !VxModal::inst()->is_empty();
}

QPointF GestureHandler::_local(const QPointF& scene) const {
    return mapFromScene(scene);
}

// Returns true only for a two-finger move, which claims that event. Presses and releases are
// recorded but return false.
bool GestureHandler::on_input(const VxInputEvent& event) {
    if (_ignored()) return false;
    const QPointF at = _local(event.scene_position);
    if (event.is_touch) {
        switch (event.type) {
        case VxInputEvent::Press:
            // A finger that lands outside is not recorded, so its later moves and release are
            // ignored too.
            if (!contains(at)) return false;
            touch_positions.insert(event.point_id, at);
            // Only a count of exactly two starts a pinch. A third finger suspends the drag,
            // because moves need two recorded fingers.
            if (touch_positions.size() == 2) _start_zoom();
            return false;
        case VxInputEvent::Release:
        case VxInputEvent::Cancel:
            if (!touch_positions.remove(event.point_id)) return false;
            if (touch_positions.size() <= 1) _end_zoom();
            return false;
        case VxInputEvent::Move:
            // Only two-finger drags are ours; with one finger the wrapper turns the model.
            if (touch_positions.size() != 2 || !touch_positions.contains(event.point_id)) return false;
            touch_positions.insert(event.point_id, at);
            _two_finger_drag();
            return true;
        }
        return false;
    }
    // The mouse: the right button pans.
    if (event.type == VxInputEvent::Press && event.button == Qt::RightButton) {
        if (!contains(at)) return false;
        is_right_mouse_pressed = true;
        previous_mouse_position = at;
    } else if (event.type == VxInputEvent::Release && event.button == Qt::RightButton) {
        // The release counts wherever it happens, so a pan that ends outside the item still ends.
        is_right_mouse_pressed = false;
    } else if (event.type == VxInputEvent::Move && is_right_mouse_pressed && (event.buttons & Qt::RightButton)) {
        const double dy = previous_mouse_position.y() - at.y();
        previous_mouse_position = at;
        // With y_move_speed at 2.0, dragging up by 50 pixels raises the camera by 50 * 2.0 * 0.01
        // = 1 world unit.
        set_y_offset(current_y_offset + dy * y_move_speed * 0.01);
    }
    return false;
}

void GestureHandler::_start_zoom() {
    const QList<QPointF> points = touch_positions.values();
    if (points.size() != 2) return;
    // Stored before the check below, since _two_finger_drag() also needs it to tell a pan from a
    // pinch.
    current_distance = QLineF(points[0], points[1]).length();
    if (current_distance < 10.0) return; // fingers that close together pan, never zoom
    zoom_center = (points[0] + points[1]) / 2.0;
    is_zooming = true;
    emit zoom_started();
}

// Clears the finger still on the screen as well, so that finger takes no further part until it is
// pressed again.
void GestureHandler::_end_zoom() {
    current_distance = 0.0;
    is_zooming = false;
    is_moving_y = false;
    touch_positions.clear();
    emit zoom_ended();
}

void GestureHandler::_two_finger_drag() {
    const QList<QPointF> points = touch_positions.values();
    const double distance = QLineF(points[0], points[1]).length();
    const QPointF center = (points[0] + points[1]) / 2.0;
    // The distance is compared with the one at the last zoom step, not the last move. A slow pinch
    // therefore pans until it has changed by 30 pixels, then zooms in one step.
    if (std::abs(distance - current_distance) < 30.0) {
        _pan_to(center);
        return;
    }
    if (!is_zooming || distance < 10.0) return;
    // One step changes the scale by at most a fifth. Fingers going from 200 to 260 pixels apart
    // give 1.3, cut to 1.2; from scale 1 an arm of length 6 then goes to 6 / 1.2 = 5.
    const double factor = std::clamp(distance / current_distance, 0.8, 1.2);
    current_scale = std::clamp(current_scale * factor, min_scale, max_scale);
    current_distance = distance;
    previous_touch_center = center; // the next pan continues from here, without a jump
    emit scale_changed(current_scale);
    _tween_length(initial_distance / current_scale);
}

void GestureHandler::_pan_to(const QPointF& center) {
    // The first call only records the centre, as there is no earlier one to measure from.
    if (!is_moving_y) {
        is_moving_y = true;
        previous_touch_center = center;
        return;
    }
    const double dy = previous_touch_center.y() - center.y(); // fingers up: camera up
    previous_touch_center = center;
    set_y_offset(current_y_offset + dy * y_move_speed * 0.01);
}

// The offset is absolute, counted from the arm's initial position, so repeated calls do not add
// up. camera_moved carries the target, which the animated arm reaches later.
void GestureHandler::set_y_offset(double offset) {
    current_y_offset = std::clamp(offset, min_y_offset, max_y_offset);
    const QVector3D target = initial_spring_arm_position + QVector3D(0, float(current_y_offset), 0);
    _tween_position(target);
    emit camera_moved(target);
}

// Collects small deltas from fine-grained wheels into whole notches. A delta of 300 makes two
// steps and leaves 60 for the next event; negative deltas work the same way downwards.
void GestureHandler::on_wheel(int angle_delta) {
    _wheel_rest += angle_delta;
    while (std::abs(_wheel_rest) >= WHEEL_STEP) {
        const int direction = _wheel_rest > 0 ? 1 : -1;
        _wheel_rest -= int(direction * WHEEL_STEP);
        _wheel_step(direction);
    }
}

void GestureHandler::_wheel_step(int direction) {
    // The scale is a quotient by initial_distance, so without a rest length there is nothing to
    // zoom.
    if (initial_distance <= 0.0) return;
    // Outside a pinch the step starts from the scale shown (a pinch that ended leaves the
    // reference distance at 0).
    if (!is_zooming) current_distance = current_scale * initial_distance;
    // With an initial distance of 10 and zoom_speed 1, a notch up from scale 1 gives 10.05 / 10 =
    // 1.005, and the arm shortens to about 9.95.
    current_distance += direction * zoom_speed * 0.05;
    current_scale = std::clamp(current_distance / initial_distance, min_scale, max_scale);
    // Recomputed from the clamped scale, so that notches beyond a limit do not pile up and have to
    // be undone.
    current_distance = initial_distance * current_scale;
    // A running animation would overwrite the length set directly below.
    if (_length_tween) _length_tween->stop();
    target_spring_length = initial_distance / current_scale;
    _set_length(target_spring_length);
    emit scale_changed(current_scale);
}

bool GestureHandler::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched == _filtered && !_ignored() && isVisible()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (contains(_local(wheel->position()))) on_wheel(wheel->angleDelta().y());
    }
    // The wheel event is not consumed, so the window still handles it after the zoom.
    return QQuickItem::eventFilter(watched, event);
}

// The animation is created once and reused. It starts from the length at this moment, so a new
// target during a running animation continues without a jump.
void GestureHandler::_tween_length(double target) {
    target_spring_length = target;
    if (!_length_tween) {
        _length_tween = new QVariantAnimation(this);
        _length_tween->setEasingCurve(QEasingCurve::OutCubic);
        connect(_length_tween, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { _set_length(v.toDouble()); });
    }
    _length_tween->stop();
    _length_tween->setDuration(int(smooth_transition_duration * 1000));
    _length_tween->setStartValue(spring_length());
    _length_tween->setEndValue(target);
    _length_tween->start();
}

void GestureHandler::_tween_position(const QVector3D& target) {
    // Recorded even without an arm, while the animation needs one.
    target_position = target;
    if (!_spring_arm) return;
    if (!_position_tween) {
        _position_tween = new QVariantAnimation(this);
        _position_tween->setEasingCurve(QEasingCurve::OutCubic);
        connect(_position_tween, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { vx3d::set_position(_spring_arm, v.value<QVector3D>()); });
    }
    _position_tween->stop();
    _position_tween->setDuration(int(smooth_transition_duration * 1000));
    _position_tween->setStartValue(QVariant::fromValue(vx3d::position(_spring_arm)));
    _position_tween->setEndValue(QVariant::fromValue(target));
    _position_tween->start();
}

// The stored offset is pulled into the new range, but the arm itself moves only with the next
// set_y_offset(). min must not be greater than max, as std::clamp requires.
void GestureHandler::set_y_move_limits(double min, double max) {
    min_y_offset = min;
    max_y_offset = max;
    current_y_offset = std::clamp(current_y_offset, min_y_offset, max_y_offset);
}

void GestureHandler::set_y_move_limits_from_model_aabb(const QVector3D& box_min, const QVector3D& box_max,
                                                        double camera_distance) {
    if (!_spring_arm) return;
    // A model 2 units high seen from 5 units gives 1.2 * 1 = 1.2 each way. One of height 1 seen
    // from 2 gives 0.6 * 0.5 = 0.3, raised to the floor of 1.
    const double base = (box_max.y() - box_min.y()) * 0.6;
    const double factor = camera_distance > 0 ? std::clamp(camera_distance / 5.0, 0.5, 2.0) : 1.0;
    const double up = std::max(base * factor, 1.0);
    const double down = std::max(base * factor, 1.0);
    set_y_move_limits(-down, up);
}

void GestureHandler::smooth_scale(double target, double duration) {
    current_scale = std::clamp(target, min_scale, max_scale);
    current_distance = initial_distance * current_scale;
    const double saved = smooth_transition_duration;
    // _tween_length() reads its duration from this member, so it is swapped for one call and then
    // restored.
    smooth_transition_duration = duration;
    _tween_length(initial_distance / current_scale);
    smooth_transition_duration = saved;
    emit scale_changed(current_scale);
}

// State is cleared before the arm is animated back to the rest pose, so a pinch or pan in progress
// does not continue from old values.
void GestureHandler::on_reset() {
    current_scale = 1.0;
    current_distance = initial_distance;
    is_zooming = false;
    is_moving_y = false;
    current_y_offset = 0.0;
    is_right_mouse_pressed = false;
    touch_positions.clear();
    // Stopped here as well as in the tween methods, because those calls are skipped when there is
    // no arm.
    if (_length_tween) _length_tween->stop();
    if (_position_tween) _position_tween->stop();
    if (_spring_arm) {
        _tween_length(initial_distance);
        _tween_position(initial_spring_arm_position);
    }
    emit scale_changed(1.0);
    emit camera_moved(vx3d::position(_spring_arm));
}

QVariantMap GestureHandler::get_zoom_status() const {
    return {{"is_zooming", is_zooming},
            {"current_scale", current_scale},
            {"touch_count", int(touch_positions.size())},
            {"current_distance", current_distance},
            {"is_moving_y", is_moving_y},
            {"current_y_offset", current_y_offset}};
}
