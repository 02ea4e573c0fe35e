#pragma once

#include <QList>
#include <QPointF>
#include <QtGlobal>
#include <functional>

// The gesture machine and the motion of one scrolling list, without Qt Quick: the list item
// (VXScrollContainer) feeds it pointer steps, a millisecond clock and frame times, and applies
// what comes out (the offset on the list's axis, offset animations, announcements to the list
// around it, writes of the app-wide motion flag). Work the model wants done "after the current
// event" waits in its own queue until the owner calls flush_posted().
//
// Positions are in the list's own coordinates (canvas units), velocities in units per second,
// times in seconds. The offset is the one on the physics axis; the other axis is the owner's.
class ScrollPhysics {
public:
    enum Axis { VERTICAL_AXIS = 0, HORIZONTAL_AXIS = 1 };

    static constexpr int VELOCITY_QUEUE_SIZE = 5;
    static constexpr double TAP_SLOP = 3.0;          // a release this close to its press is a tap
    static constexpr double DECISION_STEP = 5.0;     // a step this long decides the direction
    static constexpr double DECISION_RATIO = 1.1;
    static constexpr double MIN_DT = 0.001;
    static constexpr double STOP_SPEED = 1.0;

    struct Settings {
        double drag_threshold = 3.0;
        double damping_factor = 0.966;
        double min_velocity_threshold = 35.0;
        double max_velocity = 10000.0;
        double short_drag_distance_ratio = 0.1;
        double short_drag_max_velocity = 5000.0;
        double boundary_damping_strength = 0.8;
        double boundary_damping_min_factor = 0.1;
        double bottom_damping_base_distance = 360.0;
        double right_damping_base_distance = 360.0;
        double extra_damping_strength = 0.85;
        double boundary_collision_threshold = 500.0;
        double boundary_stay_threshold = 0.3;
    };

    // Where the offset may go, kept current by the owner.
    struct Limits {
        double leading = 360.0;      // the leading spacer: the start of the resting range
        double resting_max = 0.0;    // max_offset (or max_horizontal_offset)
        double max_scroll = 0.0;     // content length less the viewport length, at least 0
        double window_length = 1334; // the window's length on the axis, in canvas units
        bool has_content = true;
    };

    struct Step {
        enum Kind { TouchPress, TouchRelease, TouchDrag, MousePress, MouseRelease, MouseMotion };
        Kind kind = TouchPress;
        int finger = -1;                       // touch point id; -1 for the mouse
        Qt::MouseButton button = Qt::LeftButton; // for mouse presses and releases
        QPointF position;                      // in the list's coordinates
        bool in_active_area = true;            // inside the list less its bottom strip
        qint64 time_ms = 0;                    // the millisecond clock

        bool is_press() const {
            return kind == TouchPress || (kind == MousePress && button == Qt::LeftButton);
        }
        bool is_button_event() const {
            return kind == TouchPress || kind == TouchRelease || kind == MousePress || kind == MouseRelease;
        }
    };

    // What the model asks of its owner.
    struct Hooks {
        std::function<void(double offset)> offset_changed;
        std::function<void(double target, double seconds)> animate; // quintic ease-out
        std::function<void()> stop_animation;
        std::function<void()> announce;                              // a child list's drag ended
        // The app-wide motion flag (only with `motion_updates`): the new value, and whether
        // "stopped" is announced with it.
        std::function<void(bool moving, bool stopped)> motion;
        std::function<bool()> child_dragging;     // a direct child list reports a drag
        std::function<bool(int id)> pointer_down; // the router still holds that pointer
        // Subclass steps around the machine's own (the base list's snapping).
        std::function<void()> before_start_drag;
        std::function<void()> before_update_drag;
        std::function<void()> after_end_drag;
    };

    ScrollPhysics();

    Settings settings;
    Limits limits;
    Hooks hooks;
    bool is_child_list = false;
    bool is_step = false;        // step snapping: one kind of pointer per gesture
    bool motion_updates = false; // Android: keep the motion flag
    Axis axis = VERTICAL_AXIS;

    // One pointer step that passed the list's gates; true when handled (consumed).
    bool handle(const Step& step);
    // One frame of inertia.
    void frame(double dt);
    // Work queued "after the current event"; the owner runs it when the event is over.
    bool has_posted() const { return !_posted.isEmpty(); }
    void flush_posted();

    // The offset on the axis; the owner writes it for animations and its own moves.
    double offset() const { return _offset; }
    void set_offset(double offset); // no hook call: the owner applied it
    // An offset animation of the owner ended by itself (not when stopped).
    void animation_finished();

    // Animates (or jumps) to an offset: the container's scroll_to_offset on the physics axis.
    void scroll_to(double target, bool with_anim);
    static double animation_seconds(double distance);
    // Ends inertia and the samples, and clamps the offset once the event is over. Nothing
    // while a pointer is followed.
    void stop_scroll();
    // Animates back into the resting range when outside it.
    void perform_boundary_check();
    // A child list of a kind this list answers announced the end of its drag.
    void answer_announcement();
    // Wheel and trackpad: moves within the resting range; a fling ends first. True when moved.
    bool wheel(double delta);
    // Ends a pointer gesture that will see no more events (the list was hidden or frozen).
    void cancel_gesture();

    // --- state, for the owner and the tests ---
    bool is_dragging() const { return _is_dragging; }
    bool is_scrolling() const { return _inertia_active; }
    bool is_inertia() const { return _inertia_active; }
    bool has_consumed_input() const { return _has_consumed_input; }
    bool should_ignore_input() const { return _should_ignore_future_input; }
    bool drag_confirmed() const { return _drag_confirmed; }
    bool direction_confirmed() const { return _drag_direction_confirmed; }
    int confirmed_direction() const { return _confirmed_drag_direction; }
    bool is_locked() const { return _locked; }
    bool finger_on_list() const { return _finger_on_list; }
    bool pending_boundary_check() const { return _pending_boundary_check_after_inertia; }
    bool ignore_this_drag() const { return _should_ignore_this_drag; }
    QPointF velocity() const { return _velocity; }
    double velocity_cap() const { return _inertia_velocity_cap; }
    int active_finger() const { return _active_touch_index; }
    QPointF drag_start_position() const { return _drag_start_position; }
    bool animation_running() const { return _animating; }
    void set_animation_running(bool running) { _animating = running; }

    // The elastic-zone helpers on the axis.
    bool in_elastic_zone(double offset) const;
    double clamp_resting(double offset) const;

private:
    double axis_of(const QPointF& p) const { return axis == VERTICAL_AXIS ? p.y() : p.x(); }
    double cross_of(const QPointF& p) const { return axis == VERTICAL_AXIS ? p.x() : p.y(); }
    double base_distance() const;
    void post(std::function<void()> work) { _posted.append(std::move(work)); }
    void set_velocity(const QPointF& v);
    void set_finger_on_list(bool on);
    void motion_update();
    void apply_offset(double offset);
    void start_drag(const QPointF& point, int finger, qint64 now_ms);
    void update_drag(const QPointF& point, int finger, qint64 now_ms);
    bool end_drag(int finger);
    void end_tracking();
    void let_go();
    void end_inertia() { _inertia_active = false; }
    void fix_scroll_position();

    double _offset = 0.0;
    QList<std::function<void()>> _posted;
    bool _animating = false;

    // gesture
    bool _is_dragging = false;
    int _active_touch_index = -1;
    QPointF _drag_start_position;
    QPointF _last_mouse_position;
    double _last_drag_time = 0.0;
    bool _drag_confirmed = false;
    bool _drag_direction_confirmed = false;
    int _confirmed_drag_direction = -1; // 0 vertical, 1 horizontal
    bool _has_consumed_input = false;
    bool _should_ignore_future_input = false;
    bool _should_ignore_this_drag = false;
    bool _had_inertia_on_drag_start = false;
    bool _had_velocity_on_drag_start = false;
    bool _locked = false;
    int _locked_touch_index = -1;
    Qt::MouseButton _locked_mouse_button = Qt::NoButton;
    bool _locked_by_touch = false;
    bool _is_processing_touch = false;
    bool _is_processing_mouse = false;
    bool _finger_on_list = false;

    // motion
    QPointF _velocity;
    QList<QPointF> _velocity_queue;
    bool _inertia_active = false;
    double _inertia_velocity_cap = 0.0;
    bool _is_at_boundary = false;
    double _boundary_stay_timer = 0.0;
    bool _pending_boundary_check_after_inertia = false;
};
