#pragma once

#include "engine/vx_node.h"
#include "scripts/data/vx_constants.h"
#include "widgets/list/scroll_physics.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The scrolling viewport under every list: it shows its first child (the content) moved by a
// vertical or horizontal offset, follows a finger or the left button along its axis, flings,
// rubber-bands into the blank spacers at both ends and springs back. The gesture machine and the
// motion are a ScrollPhysics; this item feeds it the input router's steps and the frame clock,
// applies its offset and runs its offset animations. It also shares the screen: a list inside
// another list hands gestures across its axis to it and announces the end of its own drags, lists
// freeze behind dialogs, swallow input under the loading overlay, and on Android keep the app-wide
// motion flag. Desktop wheels and trackpads move the innermost list under the pointer on its axis
// within its resting range.
class VXScrollContainer : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListOrientation orientation READ orientation WRITE set_orientation NOTIFY orientation_changed)
    Q_PROPERTY(double drag_threshold MEMBER drag_threshold)
    Q_PROPERTY(double damping_factor MEMBER damping_factor)
    Q_PROPERTY(double min_velocity_threshold MEMBER min_velocity_threshold)
    Q_PROPERTY(double max_velocity MEMBER max_velocity)
    Q_PROPERTY(double short_drag_distance_ratio MEMBER short_drag_distance_ratio)
    Q_PROPERTY(double short_drag_max_velocity MEMBER short_drag_max_velocity)
    Q_PROPERTY(double top_slider_height MEMBER top_slider_height NOTIFY spacers_changed)
    Q_PROPERTY(double bottom_slider_height MEMBER bottom_slider_height NOTIFY spacers_changed)
    Q_PROPERTY(double left_slider_width MEMBER left_slider_width NOTIFY spacers_changed)
    Q_PROPERTY(double right_slider_width MEMBER right_slider_width NOTIFY spacers_changed)
    Q_PROPERTY(double boundary_damping_strength MEMBER boundary_damping_strength)
    Q_PROPERTY(double boundary_damping_min_factor MEMBER boundary_damping_min_factor)
    Q_PROPERTY(double bottom_damping_base_distance MEMBER bottom_damping_base_distance)
    Q_PROPERTY(double right_damping_base_distance MEMBER right_damping_base_distance)
    Q_PROPERTY(double extra_damping_strength MEMBER extra_damping_strength)
    Q_PROPERTY(double boundary_collision_threshold MEMBER boundary_collision_threshold)
    Q_PROPERTY(double boundary_stay_threshold MEMBER boundary_stay_threshold)
    Q_PROPERTY(double max_scroll_distance MEMBER max_scroll_distance)
    Q_PROPERTY(double bottom_exclusion_height MEMBER bottom_exclusion_height)
    Q_PROPERTY(bool is_child_list READ is_child_list WRITE set_is_child_list NOTIFY nesting_changed)
    Q_PROPERTY(VxConstants::ListType list_type READ list_type WRITE set_list_type NOTIFY nesting_changed)
    Q_PROPERTY(QVariantList nested_list_types READ nested_list_types WRITE set_nested_list_types NOTIFY nesting_changed)
    Q_PROPERTY(bool in_dialog MEMBER in_dialog)
    Q_PROPERTY(int max_offset READ max_offset WRITE set_max_offset NOTIFY limits_changed)
    Q_PROPERTY(int max_horizontal_offset READ max_horizontal_offset WRITE set_max_horizontal_offset NOTIFY limits_changed)
    Q_PROPERTY(double scroll_vertical READ scroll_vertical WRITE set_scroll_vertical NOTIFY scrolled)
    Q_PROPERTY(double scroll_horizontal READ scroll_horizontal WRITE set_scroll_horizontal NOTIFY scrolled)
    Q_PROPERTY(bool frozen READ is_frozen NOTIFY frozen_changed)

public:
    enum ListOrientation { HORIZONTAL, VERTICAL };
    Q_ENUM(ListOrientation)

    static constexpr int VELOCITY_QUEUE_SIZE = ScrollPhysics::VELOCITY_QUEUE_SIZE;
    // A wheel notch moves this many window pixels.
    static constexpr double WHEEL_NOTCH_PIXELS = 100.0;

    explicit VXScrollContainer(QQuickItem* parent = nullptr);
    ~VXScrollContainer() override;

    // --- settings ---
    double drag_threshold = 3.0;
    double damping_factor = 0.966;
    double min_velocity_threshold = 35.0;
    double max_velocity = 10000.0;
    double short_drag_distance_ratio = 0.1;
    double short_drag_max_velocity = 5000.0;
    double top_slider_height = 360.0;
    double bottom_slider_height = 360.0;
    double left_slider_width = 360.0;
    double right_slider_width = 360.0;
    double boundary_damping_strength = 0.8;
    double boundary_damping_min_factor = 0.1;
    double bottom_damping_base_distance = 360.0;
    double right_damping_base_distance = 360.0;
    double extra_damping_strength = 0.85;
    double boundary_collision_threshold = 500.0;
    double boundary_stay_threshold = 0.3;
    double max_scroll_distance = 1000.0;
    double bottom_exclusion_height = 0.0;
    bool in_dialog = false;

    ListOrientation orientation() const { return _orientation; }
    virtual void set_orientation(ListOrientation val);
    Q_INVOKABLE void set_scroll_direction(int direction);
    bool is_child_list() const { return _physics.is_child_list; }
    void set_is_child_list(bool on);
    VxConstants::ListType list_type() const { return _list_type; }
    void set_list_type(VxConstants::ListType type);
    QVariantList nested_list_types() const { return _nested_list_types; }
    Q_INVOKABLE void set_nested_list_types(const QVariantList& types);

    // --- limits and offsets ---
    int max_offset() const { return _max_offset; }
    void set_max_offset(int v);
    int max_horizontal_offset() const { return _max_horizontal_offset; }
    void set_max_horizontal_offset(int v);
    // The content's length less the viewport's on the list's axis, at least 0.
    double max_scroll() const;
    double max_scroll_on(bool horizontal) const;
    double scroll_vertical() const { return _scroll_v; }
    void set_scroll_vertical(double v);
    double scroll_horizontal() const { return _scroll_h; }
    void set_scroll_horizontal(double v);
    // The content: the first child item.
    QQuickItem* content() const;

    // --- operations ---
    Q_INVOKABLE void scroll_to_offset(int offset, bool with_anim = false, bool horizontal = false);
    Q_INVOKABLE void stop_scroll();
    Q_INVOKABLE virtual bool is_dragging() const;
    Q_INVOKABLE bool is_scrolling() const { return _physics.is_scrolling(); }
    Q_INVOKABLE bool has_consumed_input() const { return _physics.has_consumed_input(); }
    Q_INVOKABLE bool should_ignore_input() const { return _physics.should_ignore_input(); }
    Q_INVOKABLE bool should_stop_drag() const {
        return _physics.should_ignore_input() && _physics.direction_confirmed();
    }
    Q_INVOKABLE QVariantMap get_drag_debug_info() const;
    Q_INVOKABLE void ensure_mouse_filter();
    bool is_frozen() const { return _frozen; }
    // The animation that runs the offset, for tests that drive Qt's clock.
    bool is_animating() const { return _tween && _tween->state() == QAbstractAnimation::Running; }

    // Tuning operations, each clamping its argument.
    Q_INVOKABLE void set_min_velocity_threshold(double v) { min_velocity_threshold = std::max(0.0, v); }
    Q_INVOKABLE void set_drag_threshold(double v) { drag_threshold = std::max(0.0, v); }
    Q_INVOKABLE void set_boundary_damping_strength(double v) { boundary_damping_strength = std::clamp(v, 0.0, 1.0); }
    Q_INVOKABLE void set_boundary_damping_min_factor(double v) { boundary_damping_min_factor = std::clamp(v, 0.0, 1.0); }
    Q_INVOKABLE void set_bottom_damping_base_distance(double v) { bottom_damping_base_distance = std::max(1.0, v); }
    Q_INVOKABLE void set_right_damping_base_distance(double v) { right_damping_base_distance = std::max(1.0, v); }
    Q_INVOKABLE void set_extra_damping_strength(double v) { extra_damping_strength = std::clamp(v, 0.0, 1.0); }
    Q_INVOKABLE void set_boundary_collision_threshold(double v) { boundary_collision_threshold = std::max(0.0, v); }
    Q_INVOKABLE void set_boundary_stay_threshold(double v) { boundary_stay_threshold = std::max(0.1, v); }
    Q_INVOKABLE void set_bottom_exclusion_height(double v) { bottom_exclusion_height = std::max(0.0, v); }
    Q_INVOKABLE void set_max_scroll_distance(double v) { max_scroll_distance = std::max(0.0, v); }
    // A slider position 0..1 onto 0.01 + s^2.5 * 0.98.
    Q_INVOKABLE void set_damping_factor(double slider_value);

    // The millisecond clock of drag samples; tests put their own here (nullptr: the real one).
    static void set_clock(std::function<qint64()> clock);

    // The model, for tests and subclasses.
    const ScrollPhysics& physics() const { return _physics; }

    // --- engine callbacks ---
    void on_attach() override;
    void on_detach() override;
    void on_ready() override;
    bool on_input(const VxInputEvent& event) override;
    void on_frame(double dt) override;

signals:
    void orientation_changed();
    void spacers_changed();
    void nesting_changed();
    void limits_changed();
    void scrolled();
    void frozen_changed();

protected:
    // Subclass steps around the drag machine and the frame.
    virtual void _before_start_drag() {}
    virtual void _before_update_drag() {}
    virtual void _after_end_drag() {}
    virtual void _frame_step(double dt) { Q_UNUSED(dt) }
    // Whether the subclass needs frames now (besides inertia).
    virtual bool _wants_frames() const { return false; }
    // The offset on an axis moved (after the content was moved).
    virtual void _on_scrolled() {}
    // Frames are needed again (the subclass's needs changed).
    void _update_frames();
    void _set_step_mode(bool step) { _physics.is_step = step; }
    void _perform_boundary_check();
    // Runs the model's queued work after the current event (or frame).
    void _schedule_flush();
    // Sets the offset on an axis without the model moving it.
    void _set_offset(bool horizontal, double value);

    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* event) override;
#endif

    ScrollPhysics _physics;

private:
    bool physics_horizontal() const { return _physics.axis == ScrollPhysics::HORIZONTAL_AXIS; }
    void _sync_limits();
    void _place_content();
    void _on_dialog_changed();
    void _on_child_list_drag_ended(VxConstants::ListType list_type);
    void _connect_announcements(bool on);
    void _animate(double target, double seconds, bool horizontal);
    void _stop_tween();
    double _window_length() const;
    double _units_per_pixel() const;
    bool _in_edit_menu(const QPointF& scene_position) const;
    void _release_focus_gate(const VxInputEvent& event) const;

    ListOrientation _orientation = VERTICAL;
    VxConstants::ListType _list_type = VxConstants::MINE;
    QVariantList _nested_list_types;
    int _max_offset = 0;
    int _max_horizontal_offset = 0;
    double _scroll_v = 0.0;
    double _scroll_h = 0.0;
    bool _frozen = false;
    bool _flush_scheduled = false;
    bool _tween_horizontal = false;
    QPointer<QVariantAnimation> _tween;
    QPointer<QQuickItem> _content;
    QMetaObject::Connection _dialog_connection;
    QMetaObject::Connection _announcement_connection;
    QMetaObject::Connection _content_connection;
};
