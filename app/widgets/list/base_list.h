/*
 * Declares a list that subclasses adapt through virtual hooks, while it overrides the drag, scroll
 * and frame hooks of its own base. Settings and state sit in private fields, so a subclass changes
 * them through the setters or the two protected helpers at the end. The properties share
 * look_changed, status_changed and limits_changed as their signals; a listener learns that
 * something in the group changed, not what.
 */
#pragma once

#include "widgets/common/vx_box.h"
#include "widgets/list/vx_scroll_container.h"

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>

// The grid list: a scroll container whose content is a grid of item views between the two
// rubber-band spacers, with an optional header and footer view, four states with their views
// (loading, empty, list, loading more), a load-more trigger near the end, a horizontal one-row
// mode and snapping of horizontal rows to an item. It knows nothing of data: the typed list
// view feeds it. Its layout is "widgets/list/base_list".
class BaseList : public VXScrollContainer {
    Q_OBJECT
    QML_ELEMENT
    // Layouts write BaseList.SnapMode.CENTER and BaseList.ItemAlign.CENTER.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(int columns READ columns WRITE set_colums NOTIFY look_changed)
    Q_PROPERTY(int h_separation READ h_separation WRITE set_h_separation NOTIFY look_changed)
    Q_PROPERTY(int v_separation READ v_separation WRITE set_v_separation NOTIFY look_changed)
    Q_PROPERTY(bool show_anim READ show_anim WRITE toggle_anim NOTIFY look_changed)
    Q_PROPERTY(QColor hint_color READ hint_color WRITE set_hint_color NOTIFY look_changed)
    Q_PROPERTY(QQuickItem* header_view READ header_view WRITE set_header_view NOTIFY look_changed)
    Q_PROPERTY(QQuickItem* footer_view READ footer_view WRITE set_footer_view NOTIFY look_changed)
    Q_PROPERTY(QQuickItem* empty_view READ empty_view WRITE set_empty_view NOTIFY look_changed)
    Q_PROPERTY(SnapMode snap_mode READ snap_mode WRITE set_snap_mode NOTIFY look_changed)
    Q_PROPERTY(ItemAlign item_align MEMBER item_align NOTIFY look_changed)
    Q_PROPERTY(double snap_offset MEMBER snap_offset NOTIFY look_changed)
    Q_PROPERTY(QString empty_hint READ empty_hint WRITE set_empty_hint NOTIFY look_changed)
    Q_PROPERTY(QString empty_icon READ empty_icon WRITE set_empty_icon NOTIFY look_changed)
    Q_PROPERTY(double margin_top MEMBER margin_top NOTIFY look_changed)
    Q_PROPERTY(double margin_left MEMBER margin_left NOTIFY look_changed)
    Q_PROPERTY(double margin_right MEMBER margin_right NOTIFY look_changed)
    Q_PROPERTY(double margin_bottom MEMBER margin_bottom NOTIFY look_changed)
    Q_PROPERTY(ListStatus status READ status NOTIFY status_changed)
    Q_PROPERTY(double load_more_offset READ load_more_offset NOTIFY limits_changed)
    Q_PROPERTY(bool is_loading READ is_loading NOTIFY status_changed)
    Q_PROPERTY(bool has_more READ has_more NOTIFY status_changed)

public:
    // The grid is visible in LIST and LOADING_MORE; LOADING and EMPTY show the status wrapper in
    // its place.
    enum ListStatus { LOADING, EMPTY, LIST, LOADING_MORE };
    Q_ENUM(ListStatus)
    enum class ItemAlign { LEFT, CENTER, RIGHT };
    // Chooses the point of an item that is measured against the viewport's centre: its left edge,
    // its middle or its right edge.
    Q_ENUM(ItemAlign)
    enum class SnapMode { NONE, CENTER, STEP };
    // Both snapping modes act on horizontal lists. CENTER settles the row after a pause, STEP
    // moves by one item at the end of a drag.
    Q_ENUM(SnapMode)

    static constexpr double LOAD_MORE_GAP = 56.0;
    // In seconds; the tween takes milliseconds, so 0.8 becomes 800.
    static constexpr double SNAP_SECONDS = 0.8;
    static constexpr double SNAP_IDLE_SECONDS = 0.5;
    // A row this close to its target, in pixels, counts as settled and is not animated.
    static constexpr double SNAP_EPSILON = 5.0;
    // Has to be exceeded: a drag of exactly 10 px returns to the current item.
    static constexpr double STEP_DISTANCE = 10.0;
    // The offset is checked again after this wait, so a short dip into the leading spacer may need
    // no reset.
    static constexpr double LEADING_RESET_SECONDS = 0.1;

    explicit BaseList(QQuickItem* parent = nullptr);

    // --- settings ---
    int columns() const { return _columns; }
    Q_INVOKABLE virtual void set_colums(int val);
    int h_separation() const { return _h_separation; }
    void set_h_separation(int v);
    int v_separation() const { return _v_separation; }
    void set_v_separation(int v);
    bool show_anim() const { return _show_anim; }
    Q_INVOKABLE void toggle_anim(bool show);
    QColor hint_color() const { return _hint_color; }
    Q_INVOKABLE void set_hint_color(const QColor& color);
    QQuickItem* header_view() const { return _header_view; }
    Q_INVOKABLE void set_header_view(QQuickItem* view);
    QQuickItem* footer_view() const { return _footer_view; }
    Q_INVOKABLE void set_footer_view(QQuickItem* view);
    QQuickItem* empty_view() const { return _empty_view; }
    void set_empty_view(QQuickItem* view);
    SnapMode snap_mode() const { return _snap_mode; }
    Q_INVOKABLE void set_snap_mode(SnapMode mode);
    QString empty_hint() const { return _empty_hint; }
    Q_INVOKABLE void set_empty_hint(const QString& hint);
    QString empty_icon() const { return _empty_icon; }
    Q_INVOKABLE void set_empty_icon(const QString& icon);
    // Read at the next search for the nearest item; a change does not move the row by itself.
    ItemAlign item_align = ItemAlign::CENTER;
    double snap_offset = 0.0;
    double margin_top = 32.0;
    double margin_left = 32.0;
    double margin_right = 32.0;
    double margin_bottom = 32.0;
    // The margins are plain members, so a change made after on_ready reaches the wrapper with the
    // next call of this. The values are rounded to whole pixels.
    Q_INVOKABLE void set_margins();

    void set_orientation(ListOrientation val) override;

    // --- state ---
    ListStatus status() const { return _status; }
    // Counted like get_scroll_offset(), with the leading spacer included, so the two compare
    // directly.
    double load_more_offset() const { return _load_more_offset; }
    bool is_loading() const { return _is_loading; }
    bool has_more() const { return _has_more; }
    bool is_snapping() const { return _is_snapping; }
    int scroll_direction() const { return _scroll_direction; }
    // Counts visible items, not all children of the grid, so it cannot be passed to _get_item()
    // while items are hidden. It is -1 before the first snap and after clear_list().
    int current_snapped_index() const { return _current_snapped_index; }

    // --- operations ---
    Q_INVOKABLE void toggle_loading(bool loading);
    Q_INVOKABLE virtual void toggle_has_more(bool has_more);
    // Ignored for a null item or before the grid is bound. The grid takes ownership of the item.
    Q_INVOKABLE virtual void add_list_item(QQuickItem* item);
    Q_INVOKABLE virtual void unshift_child(QQuickItem* item);
    // Ignored for an item that is not in the grid; the index is clamped to the list.
    Q_INVOKABLE void move_child_index(QQuickItem* item, int index);
    Q_INVOKABLE virtual void clear_list();
    // A copy of the list of pointers; later additions and removals do not show in it.
    Q_INVOKABLE virtual QList<QQuickItem*> get_list_children() const;
    Q_INVOKABLE virtual int get_item_count() const;
    Q_INVOKABLE int get_child_count() const { return get_item_count(); }
    Q_INVOKABLE QQuickItem* _get_item(int index) const;
    Q_INVOKABLE void scorll_top();
    Q_INVOKABLE double get_scroll_offset() const;
    // Moves by `diff` pixels, towards the end if positive, and stops at 0 and shortly past the
    // load-more trigger.
    Q_INVOKABLE void on_scroll_diff(int diff);
    // The grid of items (the layout's "ListView").
    VxGrid* grid() const { return _grid; }

    void on_ready() override;

signals:
    // Sent again on the next frame step while the offset is past the trigger, so the receiver has
    // to call toggle_loading(true) or toggle_has_more(false).
    void on_load_more();
    // Also sent after a reorder, with the same count.
    void on_list_size_changed(int size);
    void look_changed();
    void status_changed();

protected:
    void _before_start_drag() override;
    void _before_update_drag() override;
    void _after_end_drag() override;
    void _frame_step(double dt) override;
    // Depends on the offset, the flags and the snap mode; code that changes one of them calls
    // _update_frames() afterwards.
    bool _wants_frames() const override;
    void _on_scrolled() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

    virtual void _change_status(ListStatus status);
    // Connected by member pointer, which still dispatches virtually, so an override receives the
    // size signals too.
    virtual void _count_size();
    virtual void _on_list_resize();
    void _on_children_changed();
    // What on_ready binds and applies; the waterfall has its own.
    virtual void _connect_layout();
    virtual void _apply_settings();
    // The layout has a row for horizontal lists (the waterfall's has none).
    virtual bool _has_horizontal_box() const { return true; }
    // Uses the spacer nodes unchecked; on_ready calls and connects it after they are known to
    // exist.
    void _size_spacers();
    void _place_view(QQuickItem* view, bool header);
    QQuickItem* _box() const; // the box of the list's orientation
    double _leading() const;
    void _reset_to_leading_later();
    void _cull();

    // Snapping.
    QList<QQuickItem*> _visible_items() const;
    double _anchor_of(const QQuickItem* item) const;
    int _nearest_to_center(const QList<QQuickItem*>& items) const;
    void _snap_to_center();
    void _snap_to_item(QQuickItem* item);
    void _step_snap();
    void _stop_snap();

    bool _layout_ready = false;
    // The node pointers turn null if a node is destroyed, but _layout_ready stays true.
    QPointer<VxBox> _wrapper;
    QPointer<VxBox> _vcontainer;
    QPointer<VxBox> _hcontainer;
    QPointer<VxGrid> _grid;
    QPointer<QQuickItem> _slider_header, _slider_footer, _status_wrapper, _center_loading, _empty_wrapper,
        _texture_empty, _label_empty, _loading_more, _fill;

private:
    int _columns = 2;
    int _h_separation = 18;
    int _v_separation = 18;
    bool _show_anim = false;
    QColor _hint_color = QColor(QStringLiteral("#65636C"));
    // Not set means null, and then the header and footer count as 0 in the size sums.
    QPointer<QQuickItem> _header_view, _footer_view, _empty_view;
    SnapMode _snap_mode = SnapMode::NONE;
    QString _empty_hint;
    QString _empty_icon;

    ListStatus _status = EMPTY;
    double _load_more_offset = 0.0;
    bool _is_loading = false;
    bool _has_more = false;
    QPointer<QVariantAnimation> _snap_tween;
    bool _is_snapping = false;
    // 1 towards the end, -1 towards the start; set when a drag is long enough to step.
    int _scroll_direction = 1;
    int _current_snapped_index = -1;
    // Replaced by the real leading offset in on_ready and by the current offset at the start of a
    // drag.
    double _drag_start_scroll = 360.0;
    double _snap_timer = 0.0;
    bool _center_watch = false; // centre snapping still has to settle
    bool _leading_reset_pending = false;
    bool _in_count = false;

protected:
    // Sets the flag alone: no size count, no frame request and no signal, all of which
    // toggle_has_more() adds.
    void _set_has_more(bool v) { _has_more = v; }
    // Emits even if the value is the same, whereas _count_size compares first.
    void _set_load_more_offset(double v) {
        _load_more_offset = v;
        emit limits_changed();
    }
};
