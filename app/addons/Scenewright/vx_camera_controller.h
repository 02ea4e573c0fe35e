#pragma once

#include "addons/Scenewright/gesture_recognizer.h"

#include <QObject>
#include <QPointer>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

// The stage's orbit camera. It moves its node (the rig; the main camera is a child of it at
// the rig's origin) round a point on the ground: one-finger drags turn it, pinches zoom, and
// two-finger or right-button drags pan the point. Gestures move targets within the limits; the
// rig follows them smoothly on the frame clock and stops asking for frames once it has arrived.
// Angles in degrees: pitch below zero looks down. Lengths in metres.
class VXCameraController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* node READ node WRITE set_node NOTIFY moved)
    Q_PROPERTY(QObject* main_camera READ main_camera WRITE set_main_camera NOTIFY moved)
    Q_PROPERTY(double min_pitch_angle MEMBER min_pitch_angle)
    Q_PROPERTY(double max_pitch_angle MEMBER max_pitch_angle)
    Q_PROPERTY(double min_zoom_distance MEMBER min_zoom_distance)
    Q_PROPERTY(double max_zoom_distance MEMBER max_zoom_distance)
    Q_PROPERTY(double min_height MEMBER min_height)
    Q_PROPERTY(double max_height MEMBER max_height)

public:
    explicit VXCameraController(QObject* parent = nullptr);
    ~VXCameraController() override;

    bool enable_pan_limit = false;
    double pan_limit_min_x = -6, pan_limit_max_x = 6, pan_limit_min_z = -6, pan_limit_max_z = 6;
    double min_pitch_angle = -60, max_pitch_angle = 30;
    bool enable_zoom_limit = true;
    double min_zoom_distance = 2, max_zoom_distance = 12;
    double min_height = 0.5, max_height = 10;
    double rotate_speed = 0.3;      // degrees per pixel
    double pan_speed = 0.0015;      // of the distance, per pixel
    double relative_factor = 1.0;   // scales the pan (the page's window against the design width)
    double smoothing = 12.0;        // per second
    bool is_user_panning = false;

    // The targets; the rig moves towards them.
    QVector3D target_look_at_target_position;
    QVector3D target_rotation; // (pitch, yaw, 0)
    double target_distance = 6;
    // Where the rig is headed: the orbit point moved out by the distance, its height bounded.
    QVector3D target_position;

    QObject* node() const { return _node; }
    void set_node(QObject* node);
    QObject* main_camera() const { return _camera; }
    // Also sets the clip planes for a stage measured in metres.
    void set_main_camera(QObject* camera);

    void _on_single_drag(const VXInputEventSingleScreenDrag& event);
    void _on_pinch(const VXInputEventScreenPinch& event);
    void _on_multi_drag(const VXInputEventMultiDrag& event);
    void handle(const VXGesture& gesture);
    // The fingers are up: the pan has ended.
    void end_gesture() { is_user_panning = false; }

    // Takes rotation and distance from target_position as seen from the orbit point; `snap`
    // puts the rig there at once.
    void calculate_look_at_target_rotation(bool snap);
    // Bounds the targets by the limits (after the caller changed them or the limits).
    void apply_limits();
    // Moves the rig smoothly towards the targets (after the caller changed them).
    void start();

    // Where the rig is now.
    QVector3D position() const;
    QVector3D rotation() const { return _rotation; }
    double distance() const { return _distance; }
    bool is_moving() const { return _clock_id >= 0; }

signals:
    void moved();

private:
    void update_target_position();
    void step(double dt);
    void apply();

    QPointer<QObject> _node;
    QPointer<QObject> _camera;
    QVector3D _look_at;
    QVector3D _rotation;
    double _distance = 6;
    int _clock_id = -1;
};
