#pragma once

#include "engine/vx_node.h"

#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QVariantMap>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// Moves the viewer's camera: a two-finger pinch (or the mouse wheel) zooms by changing the length
// of the spring arm that carries the camera, a two-finger vertical drag (or a right-button drag)
// moves the camera up and down within limits taken from the model's height. One-finger drags are
// left to the model wrapper. It is an input node of the router over the viewer that takes no
// pointer input of its own, so the controls below it work as usual.
//
// The spring arm is a Quick 3D node with a "spring_length" property (the camera sits that far
// along its +z); lengths are world units, finger positions layout pixels.
class GestureHandler : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* spring_arm READ spring_arm WRITE set_spring_arm NOTIFY settings_changed)
    Q_PROPERTY(bool disable MEMBER disable NOTIFY settings_changed)
    Q_PROPERTY(double current_scale READ get_current_scale NOTIFY scale_changed)

public:
    static constexpr double WHEEL_STEP = 120.0; // angle delta of one wheel notch

    explicit GestureHandler(QQuickItem* parent = nullptr);
    ~GestureHandler() override;

    // --- settings ---
    double initial_distance = 0.0;
    double current_scale = 1.0;
    double min_scale = 0.5;
    double max_scale = 3.0;
    double zoom_speed = 1.0;
    bool disable = true;
    double smooth_transition_duration = 0.15;
    double y_move_speed = 2.0;
    double max_y_offset = 5.0;
    double min_y_offset = -5.0;

    // --- state ---
    double current_distance = 0.0;
    bool is_zooming = false;
    QPointF zoom_center;
    QRectF zoom_bounds;
    double current_y_offset = 0.0;
    QVector3D initial_spring_arm_position;
    bool is_moving_y = false;
    QPointF previous_touch_center;
    bool is_right_mouse_pressed = false;
    QPointF previous_mouse_position;
    QHash<int, QPointF> touch_positions;
    double target_spring_length = 0.0;
    QVector3D target_position;
    int lock_axis = 0; // stored, not used

    QObject* spring_arm() const { return _spring_arm; }
    void set_spring_arm(QObject* arm);

    Q_INVOKABLE void on_reset();
    // Pan limits from a model's bounds and the camera's distance.
    void set_y_move_limits_from_model_aabb(const QVector3D& box_min, const QVector3D& box_max, double camera_distance);
    Q_INVOKABLE void set_y_move_limits(double min, double max);
    Q_INVOKABLE void reset_y_move_limits() { set_y_move_limits(-5.0, 5.0); }
    Q_INVOKABLE void set_y_offset(double offset);
    Q_INVOKABLE void smooth_scale(double target, double duration = 0.3);
    void set_zoom_bounds(const QRectF& bounds) { zoom_bounds = bounds; }
    void set_lock_axis(int axis) { lock_axis = axis; }
    double get_current_scale() const { return current_scale; }
    bool is_zoom_active() const { return is_zooming; }
    Q_INVOKABLE QVariantMap get_zoom_status() const;

    // The spring arm's length now.
    double spring_length() const;

    // One wheel event (angle delta in eighths of a degree, 120 a notch; smaller deltas add up).
    void on_wheel(int angle_delta);

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;
    bool on_input(const VxInputEvent& event) override;

signals:
    void scale_changed(double new_scale);
    void zoom_started();
    void zoom_ended();
    void camera_moved(const QVector3D& new_position);
    void settings_changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _ignored() const;
    void _start_zoom();
    void _end_zoom();
    void _two_finger_drag();
    void _pan_to(const QPointF& point);
    void _wheel_step(int direction);
    void _tween_length(double target);
    void _tween_position(const QVector3D& target);
    void _set_length(double length);
    QPointF _local(const QPointF& scene) const;

    QPointer<QObject> _spring_arm;
    QVariantAnimation* _length_tween = nullptr;
    QVariantAnimation* _position_tween = nullptr;
    QPointer<QWindow> _filtered;
    int _wheel_rest = 0;
};
