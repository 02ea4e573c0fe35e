/*
 * Turns gestures into changes of a target orbit point, rotation and distance, and lets a second,
 * current set of the same values follow. Each gesture handler changes the targets, bounds them
 * with apply_limits() and calls start(), which registers step() on the frame clock. step() closes
 * part of the gap per frame, and apply() writes the current pose to the node. Code that changes
 * the targets directly has to follow the same order: limits first, then start().
 */
#include "addons/Scenewright/vx_camera_controller.h"

#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"

#include <QQuaternion>
#include <QQuickWindow>
#include <QVariant>

#include <cmath>

namespace {

// Rotation zero puts the camera on the +Z side of the point. A pitch of -30 at distance 6 puts it
// 3 up and about 5.2 back.
QVector3D orbit(const QVector3D& look_at, const QVector3D& rotation, double distance) {
    const QQuaternion q = QQuaternion::fromEulerAngles(rotation.x(), rotation.y(), 0);
    return look_at + q.rotatedVector(QVector3D(0, 0, float(distance)));
}

} // namespace

VXCameraController::VXCameraController(QObject* parent) : QObject(parent) {
    // Current and target rotation begin equal, so there is no opening movement.
    target_rotation = _rotation = QVector3D(-30, 0, 0);
    update_target_position();
}

VXCameraController::~VXCameraController() {
    // The callback captures this, so it must not outlive the controller.
    if (_clock_id >= 0) VxFrameClock::inst().remove_callback(_clock_id);
}

void VXCameraController::set_node(QObject* node) {
    _node = node;
    apply();
}

void VXCameraController::set_main_camera(QObject* camera) {
    _camera = camera;
    if (_camera) {
        _camera->setProperty("clipNear", QVariant(0.05));
        _camera->setProperty("clipFar", QVariant(500.0));
    }
}

void VXCameraController::handle(const VXGesture& gesture) {
    if (const auto* drag = std::get_if<VXInputEventSingleScreenDrag>(&gesture)) _on_single_drag(*drag);
    else if (const auto* pinch = std::get_if<VXInputEventScreenPinch>(&gesture)) _on_pinch(*pinch);
    else if (const auto* multi = std::get_if<VXInputEventMultiDrag>(&gesture)) _on_multi_drag(*multi);
}

void VXCameraController::_on_single_drag(const VXInputEventSingleScreenDrag& e) {
    // At 0.3 degrees per pixel, a drag of 100 pixels to the right lowers the yaw by 30.
    target_rotation.setY(target_rotation.y() - float(e.relative.x() * rotate_speed));
    target_rotation.setX(target_rotation.x() - float(e.relative.y() * rotate_speed));
    apply_limits();
    start();
}

void VXCameraController::_on_pinch(const VXInputEventScreenPinch& e) {
    if (e.factor <= 0) return;
    // Spreading the fingers to twice their spacing (factor 2) brings a distance of 6 down to 3.
    target_distance /= e.factor;
    apply_limits();
    start();
}

void VXCameraController::_on_multi_drag(const VXInputEventMultiDrag& e) {
    is_user_panning = true;
    // Along the ground, in the directions the camera faces.
    const QQuaternion yaw = QQuaternion::fromEulerAngles(0, target_rotation.y(), 0);
    const QVector3D right = yaw.rotatedVector(QVector3D(1, 0, 0));
    const QVector3D forward = yaw.rotatedVector(QVector3D(0, 0, -1));
    // The pan grows with the distance: 100 pixels at distance 6 move the point 0.9 with the
    // default speeds.
    const double scale = pan_speed * target_distance * relative_factor;
    target_look_at_target_position += (right * float(-e.center_relative.x()) + forward * float(e.center_relative.y())) * float(scale);
    apply_limits();
    start();
}

// std::clamp needs each lower limit to be no greater than its upper one, so change limits in pairs
// before calling this.
void VXCameraController::apply_limits() {
    target_rotation.setX(float(std::clamp<double>(target_rotation.x(), min_pitch_angle, max_pitch_angle)));
    if (enable_zoom_limit) target_distance = std::clamp(target_distance, min_zoom_distance, max_zoom_distance);
    // Keeps the distance positive even with the zoom limit off; the pan scale and the orbit depend
    // on it.
    target_distance = std::max(target_distance, 0.01);
    if (enable_pan_limit) {
        target_look_at_target_position.setX(
            float(std::clamp<double>(target_look_at_target_position.x(), pan_limit_min_x, pan_limit_max_x)));
        target_look_at_target_position.setZ(
            float(std::clamp<double>(target_look_at_target_position.z(), pan_limit_min_z, pan_limit_max_z)));
    }
    update_target_position();
}

void VXCameraController::update_target_position() {
    target_position = orbit(target_look_at_target_position, target_rotation, target_distance);
    // Bounds the height alone, so a clamped position can lie off the orbit sphere: pitch 30 at
    // distance 6 round the origin gives -3, which becomes 0.5.
    target_position.setY(float(std::clamp<double>(target_position.y(), min_height, max_height)));
}

// The inverse of orbit(): an offset of (0, 3, 5.2) gives a pitch of about -30, yaw 0 and distance
// 6. An offset near zero has no direction, so the previous angles and distance stay.
// apply_limits() then recomputes target_position, which may differ from what the caller set.
void VXCameraController::calculate_look_at_target_rotation(bool snap) {
    const QVector3D offset = target_position - target_look_at_target_position;
    const double distance = offset.length();
    if (distance > 1e-6) {
        target_distance = distance;
        const double pitch = -std::asin(std::clamp(double(offset.y()) / distance, -1.0, 1.0)) * 180.0 / M_PI;
        const double yaw = std::atan2(double(offset.x()), double(offset.z())) * 180.0 / M_PI;
        target_rotation = QVector3D(float(pitch), float(yaw), 0);
    }
    apply_limits();
    if (snap) {
        _look_at = target_look_at_target_position;
        _rotation = target_rotation;
        _distance = target_distance;
        if (_clock_id >= 0) VxFrameClock::inst().remove_callback(_clock_id);
        _clock_id = -1;
        apply();
    } else {
        start();
    }
}

QVector3D VXCameraController::position() const {
    QVector3D p = orbit(_look_at, _rotation, _distance);
    p.setY(float(std::clamp<double>(p.y(), min_height, max_height)));
    return p;
}

void VXCameraController::start() {
    // One callback serves any number of target changes; a running one picks up the new targets on
    // its next step.
    if (_clock_id >= 0) return;
    _clock_id = VxFrameClock::inst().add_callback(this, [this](double dt) { step(dt); });
}

void VXCameraController::step(double dt) {
    // The exponential makes the speed independent of the frame rate: with smoothing 12, a frame of
    // 1/60 s covers about 18% of the gap, and two half frames cover the same.
    const float t = float(1.0 - std::exp(-smoothing * std::max(dt, 0.0)));
    _look_at += (target_look_at_target_position - _look_at) * t;
    _rotation += (target_rotation - _rotation) * t;
    _distance += (target_distance - _distance) * double(t);
    const bool arrived = (_look_at - target_look_at_target_position).length() < 1e-4f &&
                         (_rotation - target_rotation).length() < 1e-3f && std::abs(_distance - target_distance) < 1e-4;
    if (arrived) {
        // The exponential only approaches its target, so the last tiny gap is closed exactly. The
        // clock id is cleared before apply(), so listeners of moved() already see is_moving() as
        // false.
        _look_at = target_look_at_target_position;
        _rotation = target_rotation;
        _distance = target_distance;
        VxFrameClock::inst().remove_callback(_clock_id);
        _clock_id = -1;
    }
    apply();
}

void VXCameraController::apply() {
    if (_node) {
        vx3d::set_position(_node, position());
        vx3d::set_rotation(_node, QQuaternion::fromEulerAngles(_rotation.x(), _rotation.y(), 0));
    }
    emit moved();
}
