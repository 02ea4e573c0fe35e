/*
 * Ties a scrolling viewport item to the gesture and motion model in _physics: router events, wheel
 * turns and frames go in, while offsets and animation requests come back through the hooks set in
 * the constructor. Offset changes meet in _set_offset, which moves the content and signals.
 * Settings are plain fields the model can't see, so _sync_limits copies them over before a step, a
 * wheel turn, a frame or a flush. Work the model queues waits for _schedule_flush, and
 * _update_frames decides whether the frame clock is still needed. A tween counts as current only
 * while _tween points to it.
 */
#include "widgets/list/vx_scroll_container.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_input_router.h"
#include "engine/vx_on_screen_notifier.h"
#include "scripts/env.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_input.h"
#include "widgets/common/vx_input_context_menu.h"

#include <QElapsedTimer>
#include <QEasingCurve>
#include <QQuickWindow>
#include <QWheelEvent>
#include <cmath>

namespace {

// One override shared by all lists, as set_clock is static. It starts empty, which now_ms takes to
// mean the real timer; setting nullptr empties it again.
std::function<qint64()>& clock_fn() {
    static std::function<qint64()> fn;
    return fn;
}

// The timer starts on the first call, so the values only make sense as differences between
// samples.
qint64 now_ms() {
    if (clock_fn()) return clock_fn()();
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer.elapsed();
}

} // namespace

VXScrollContainer::VXScrollContainer(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    setClip(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
    set_input_enabled(true);
    _physics.axis = ScrollPhysics::VERTICAL_AXIS;
    ScrollPhysics::Hooks& h = _physics.hooks;
    // The axis is read on each call instead of being captured, so the hook still hits the right
    // slot after set_scroll_direction has switched it.
    h.offset_changed = [this](double offset) {
        _set_offset(physics_horizontal(), offset);
    };
    h.animate = [this](double target, double seconds) { _animate(target, seconds, physics_horizontal()); };
    h.stop_animation = [this] { _stop_tween(); };
    // Listeners of this class read only the list type, so the points and the flag are
    // placeholders.
    h.announce = [this] {
        emit VxUISignals::inst()->vx_child_list_drag_ended(_list_type, QPointF(), false, QPointF());
    };
    // The flag sits on the shared bus, one value for the whole app. It is written before the
    // signal, so a handler of vx_list_stopped already reads the new state.
    h.motion = [](bool moving, bool stopped) {
        VxUISignals* bus = VxUISignals::inst();
        bus->is_list_moving = moving;
        if (stopped) emit bus->vx_list_stopped();
    };
    // Only direct children are asked. is_dragging is virtual, so a subclass with a wider idea of
    // dragging is taken at its word.
    h.child_dragging = [this] {
        const auto children = childItems();
        for (QQuickItem* child : children) {
            if (auto* list = qobject_cast<VXScrollContainer*>(child); list && list->is_dragging()) return true;
        }
        return false;
    };
    // With no router the answer is false, so the point counts as lifted.
    h.pointer_down = [this](int id) {
        VxInputRouter* router = VxInputRouter::of(this);
        return router && router->is_point_down(id);
    };
    h.before_start_drag = [this] { _before_start_drag(); };
    h.before_update_drag = [this] { _before_update_drag(); };
    h.after_end_drag = [this] { _after_end_drag(); };
}

// The tween is a child of this item and is deleted by the QObject base destructor. It is stopped
// here, while the members its handlers use still exist.
VXScrollContainer::~VXScrollContainer() {
    if (_tween) _tween->stop();
}

void VXScrollContainer::set_clock(std::function<qint64()> clock) { clock_fn() = std::move(clock); }

// --- settings --------------------------------------------------------------------------------

void VXScrollContainer::set_orientation(ListOrientation val) {
    const bool changed = _orientation != val;
    _orientation = val;
    if (changed) {
        // The offset moves to the new axis: the list keeps its place along its own.
        const double along = val == HORIZONTAL ? _scroll_v : _scroll_h;
        // Both slots are cleared directly, without signals. For a vertical list at 500 turning
        // horizontal, _set_offset then stores 500 in _scroll_h and moves the content's x, but the
        // model is still on the old axis and isn't told. set_scroll_direction below switches the
        // axis, hands it the 500 and puts the content's y back to 0.
        _scroll_h = _scroll_v = 0.0;
        _set_offset(val == HORIZONTAL, along);
    }
    set_scroll_direction(val == HORIZONTAL ? 1 : 0);
    emit orientation_changed();
}

// Any value but 1 means vertical. _orientation is left alone, and _set_offset goes by the
// orientation, so on the other axis the offset can only be 0.
void VXScrollContainer::set_scroll_direction(int direction) {
    _physics.axis = direction == 1 ? ScrollPhysics::HORIZONTAL_AXIS : ScrollPhysics::VERTICAL_AXIS;
    _physics.set_offset(physics_horizontal() ? _scroll_h : _scroll_v);
    _place_content();
}

void VXScrollContainer::set_is_child_list(bool on) {
    if (_physics.is_child_list == on) return;
    _physics.is_child_list = on;
    emit nesting_changed();
}

void VXScrollContainer::set_list_type(VxConstants::ListType type) {
    if (_list_type == type) return;
    _list_type = type;
    emit nesting_changed();
}

void VXScrollContainer::set_nested_list_types(const QVariantList& types) {
    _nested_list_types = types;
    // Before the item is ready only the list is stored, and on_ready makes the connection.
    // Afterwards an empty list drops it and a filled one makes it.
    if (is_ready()) _connect_announcements(!types.isEmpty());
    emit nesting_changed();
}

void VXScrollContainer::set_damping_factor(double slider_value) {
    const double s = std::clamp(slider_value, 0.0, 1.0);
    // The power keeps the low end fine: 0 gives 0.01, 0.5 gives about 0.183 and 1 gives 0.99.
    // Writing the damping_factor property sets the field directly and skips this curve.
    damping_factor = 0.01 + std::pow(s, 2.5) * 0.98;
}

void VXScrollContainer::set_max_offset(int v) {
    if (_max_offset == v) return;
    _max_offset = v;
    emit limits_changed();
}

void VXScrollContainer::set_max_horizontal_offset(int v) {
    if (_max_horizontal_offset == v) return;
    _max_horizontal_offset = v;
    emit limits_changed();
}

QVariantMap VXScrollContainer::get_drag_debug_info() const {
    return {{QStringLiteral("is_dragging"), _physics.is_dragging()},
            {QStringLiteral("drag_confirmed"), _physics.drag_confirmed()},
            {QStringLiteral("has_consumed_input"), _physics.has_consumed_input()},
            {QStringLiteral("should_ignore_input"), _physics.should_ignore_input()},
            {QStringLiteral("drag_direction_confirmed"), _physics.direction_confirmed()},
            {QStringLiteral("confirmed_drag_direction"), _physics.confirmed_direction()},
            {QStringLiteral("orientation"), int(_orientation)},
            {QStringLiteral("orientation_direction"), _orientation == VERTICAL ? 0 : 1}};
}

// --- content and offsets -----------------------------------------------------------------

QQuickItem* VXScrollContainer::content() const {
    // The order is that of childItems, so an item stacked before the content takes its place as
    // the content. Without children the result is null, which callers have to check.
    const auto children = childItems();
    return children.isEmpty() ? nullptr : children.first();
}

double VXScrollContainer::max_scroll_on(bool horizontal) const {
    const QQuickItem* c = content();
    if (!c) return 0.0;
    // Content of 2000 in a viewport of 800 can travel 1200; content of 500 gives 0, not -300.
    return horizontal ? std::max(0.0, c->width() - width()) : std::max(0.0, c->height() - height());
}

double VXScrollContainer::max_scroll() const { return max_scroll_on(physics_horizontal()); }

void VXScrollContainer::_set_offset(bool horizontal, double value) {
    // A list scrolls along its orientation only; the other offset stays 0.
    if (horizontal != (_orientation == HORIZONTAL)) value = 0.0;
    double& slot = horizontal ? _scroll_h : _scroll_v;
    // The model is told before the equality test, because its own offset can differ from the slot
    // even when the slot already holds the value. No range is enforced here, so offsets beyond the
    // resting limits pass through.
    if (horizontal == physics_horizontal()) _physics.set_offset(value);
    if (slot == value) return;
    slot = value;
    // The content moves against the offset: an offset of 300 puts it at -300.
    if (QQuickItem* c = content()) {
        if (horizontal) c->setX(-value);
        else c->setY(-value);
    }
    // These come after the move, so the subclass hook and the signal's listeners see the content
    // in its new place.
    VxOnScreenNotifier::mark_moved();
    _on_scrolled();
    emit scrolled();
}

void VXScrollContainer::set_scroll_vertical(double v) { _set_offset(false, v); }
void VXScrollContainer::set_scroll_horizontal(double v) { _set_offset(true, v); }

void VXScrollContainer::_place_content() {
    QQuickItem* c = content();
    // The connections are renewed only when the first child is a different item, so calls for a
    // mere resize don't pile them up.
    if (c != _content) {
        if (_content_connection) disconnect(_content_connection);
        _content = c;
        if (c) {
            _content_connection = connect(c, &QQuickItem::implicitHeightChanged, this, &VXScrollContainer::_place_content);
            connect(c, &QQuickItem::implicitWidthChanged, this, &VXScrollContainer::_place_content,
                    Qt::UniqueConnection);
        }
    }
    if (!c) return;
    // The content spans the viewport across the axis and takes its own length along it.
    if (_orientation == VERTICAL) {
        // The width goes first: content that wraps can change its implicit height with it, and the
        // next line has to read the new one. Such a change re-enters this method, which settles
        // because setting an equal size does nothing.
        c->setWidth(width());
        c->setHeight(std::max(c->implicitHeight(), 0.0));
    } else {
        // The same order for the other axis: the implicit width is read once the height is set.
        c->setHeight(height());
        c->setWidth(std::max(c->implicitWidth(), 0.0));
    }
    c->setPosition(QPointF(-_scroll_h, -_scroll_v));
}

void VXScrollContainer::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    // Only a new size affects the content's layout. A plain move still has to be marked below,
    // since everything inside the list moves on screen with it.
    if (new_geometry.size() != old_geometry.size()) _place_content();
    VxOnScreenNotifier::mark_moved();
}

void VXScrollContainer::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) _place_content();
    if (change == ItemVisibleHasChanged && !value.boolValue) {
        // A hidden list sees nothing more of a gesture that was on it.
        _physics.cancel_gesture();
        _schedule_flush();
    }
}

// QML can write most of these fields without a setter running, so the model's copy may be stale at
// any time. Call this before handing the model anything that depends on them.
void VXScrollContainer::_sync_limits() {
    ScrollPhysics::Settings& s = _physics.settings;
    s.drag_threshold = drag_threshold;
    s.damping_factor = damping_factor;
    s.min_velocity_threshold = min_velocity_threshold;
    s.max_velocity = max_velocity;
    s.short_drag_distance_ratio = short_drag_distance_ratio;
    s.short_drag_max_velocity = short_drag_max_velocity;
    s.boundary_damping_strength = boundary_damping_strength;
    s.boundary_damping_min_factor = boundary_damping_min_factor;
    s.bottom_damping_base_distance = bottom_damping_base_distance;
    s.right_damping_base_distance = right_damping_base_distance;
    s.extra_damping_strength = extra_damping_strength;
    s.boundary_collision_threshold = boundary_collision_threshold;
    s.boundary_stay_threshold = boundary_stay_threshold;
    ScrollPhysics::Limits& l = _physics.limits;
    const bool horizontal = physics_horizontal();
    l.leading = horizontal ? left_slider_width : top_slider_height;
    // Resting offsets run from leading to resting_max, and wheelEvent takes the list as scrollable
    // only when the second is larger. max_scroll is the content's full travel, kept apart from
    // that range.
    l.resting_max = horizontal ? _max_horizontal_offset : _max_offset;
    l.max_scroll = max_scroll();
    l.has_content = content() != nullptr;
    l.window_length = _window_length();
}

// Measures how far 100 scene pixels reach in local units. In a list drawn at double scale they
// cover 50 units, giving 0.5; taking the length of the mapped vector makes rotation irrelevant.
// Without a window, or with a collapsed mapping, the result is 1, so callers can multiply by it
// freely.
double VXScrollContainer::_units_per_pixel() const {
    if (!window()) return 1.0;
    const QPointF a = mapFromScene(QPointF(0, 0));
    const QPointF b = mapFromScene(QPointF(100, 0));
    const double d = std::hypot(b.x() - a.x(), b.y() - a.y()) / 100.0;
    return d > 0 ? d : 1.0;
}

double VXScrollContainer::_window_length() const {
    const QQuickWindow* w = window();
    if (!w) return physics_horizontal() ? 750.0 : 1334.0;
    return (physics_horizontal() ? w->width() : w->height()) * _units_per_pixel();
}

// --- animation ---------------------------------------------------------------------------

void VXScrollContainer::scroll_to_offset(int offset, bool with_anim, bool horizontal) {
    _stop_tween();
    // On its own axis the model carries out the move and may call back through the animate hook.
    // The other axis is moved directly below, where _set_offset holds it at 0 unless it is the
    // list's orientation.
    if (horizontal == physics_horizontal()) {
        _physics.scroll_to(offset, with_anim);
        return;
    }
    if (!with_anim) {
        _set_offset(horizontal, offset);
        return;
    }
    const double from = horizontal ? _scroll_h : _scroll_v;
    _animate(offset, ScrollPhysics::animation_seconds(offset - from), horizontal);
}

void VXScrollContainer::_animate(double target, double seconds, bool horizontal) {
    _stop_tween();
    _tween = new QVariantAnimation(this);
    // Kept for the tween's whole life, so a later change of the model's axis doesn't redirect its
    // values.
    _tween_horizontal = horizontal;
    _tween->setStartValue(horizontal ? _scroll_h : _scroll_v);
    _tween->setEndValue(target);
    _tween->setDuration(int(std::round(seconds * 1000.0)));
    _tween->setEasingCurve(QEasingCurve::OutQuint);
    // Each handler compares this pointer with _tween, so a signal from a tween that has been
    // replaced is ignored.
    QVariantAnimation* tween = _tween;
    connect(tween, &QVariantAnimation::valueChanged, this, [this, tween](const QVariant& v) {
        if (tween == _tween) _set_offset(_tween_horizontal, std::round(v.toDouble()));
    });
    connect(tween, &QAbstractAnimation::finished, this, [this, tween] {
        if (tween != _tween) return;
        // Cleared before the model hears of the end, because it can ask for the next tween at once
        // through the animate hook. The old one is still emitting, hence deleteLater.
        _tween = nullptr;
        tween->deleteLater();
        _physics.animation_finished();
        _update_frames();
    });
    // Set before start, since a tween of 0 ms can finish inside start() and its end must come
    // after this. A tween off the model's axis is reported as not running.
    _physics.set_animation_running(horizontal == physics_horizontal());
    tween->start();
}

void VXScrollContainer::_stop_tween() {
    if (!_tween) return;
    QVariantAnimation* tween = _tween;
    // Cleared before stop(), so anything emitted while stopping fails the handlers' pointer test.
    _tween = nullptr;
    tween->stop();
    tween->deleteLater();
    _physics.set_animation_running(false);
}

void VXScrollContainer::stop_scroll() {
    _sync_limits();
    _physics.stop_scroll();
    _schedule_flush();
    _update_frames();
}

void VXScrollContainer::_perform_boundary_check() {
    _sync_limits();
    _physics.perform_boundary_check();
}

bool VXScrollContainer::is_dragging() const { return _physics.is_dragging(); }

// --- frames and queued work --------------------------------------------------------------------

void VXScrollContainer::_schedule_flush() {
    // At most one flush is pending; work queued in the meantime joins it.
    if (!_physics.has_posted() || _flush_scheduled) return;
    _flush_scheduled = true;
    run_after_event([this] {
        // Reset before the flush runs, so a call made during it can schedule another.
        _flush_scheduled = false;
        _sync_limits();
        _physics.flush_posted();
        _update_frames();
    });
}

void VXScrollContainer::_update_frames() {
    // Frames run only while the list coasts or the subclass asks, so whatever changes one of these
    // conditions has to call this again. Being frozen overrides both.
    set_frame_enabled(!_frozen && (_physics.is_inertia() || _wants_frames()));
}

void VXScrollContainer::on_frame(double dt) {
    if (_frozen) return;
    _sync_limits();
    _physics.frame(dt);
    _frame_step(dt);
    // Synced a second time because the frame and the subclass step may have changed offsets,
    // content or limits that the queued work relies on.
    _sync_limits();
    _physics.flush_posted();
    _update_frames();
}

// --- the tree ------------------------------------------------------------------------------

void VXScrollContainer::on_attach() {
    // The check keeps a repeated attach from connecting twice; on_detach clears the handle so that
    // the next attach connects anew.
    if (!_dialog_connection)
        _dialog_connection = connect(VxModal::inst(), &VxModal::on_dialog_changed, this,
                                     &VXScrollContainer::_on_dialog_changed);
}

void VXScrollContainer::on_detach() {
    if (_dialog_connection) disconnect(_dialog_connection);
    _dialog_connection = {};
    _connect_announcements(false);
}

void VXScrollContainer::on_ready() {
    ensure_mouse_filter();
    _physics.motion_updates = Env::PLATFORM == DevicePlatform::ANDROID;
    // Starts the list just past its leading spacer. A vertical list with the default 360 gets 360
    // here, and the next call comes out as 0, because _set_offset blanks the cross axis.
    _set_offset(false, top_slider_height);
    _set_offset(true, left_slider_width);
    set_scroll_direction(_orientation == HORIZONTAL ? 1 : 0);
    _place_content();
    if (!_nested_list_types.isEmpty()) _connect_announcements(true);
    _update_frames();
}

void VXScrollContainer::ensure_mouse_filter() {
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
}

void VXScrollContainer::_connect_announcements(bool on) {
    // Asking twice for the same state changes nothing, so callers needn't track whether the
    // connection exists.
    if (on && !_announcement_connection) {
        _announcement_connection = connect(VxUISignals::inst(), &VxUISignals::vx_child_list_drag_ended, this,
                                           [this](VxConstants::ListType type, const QPointF&, bool, const QPointF&) {
                                               _on_child_list_drag_ended(type);
                                           });
    } else if (!on && _announcement_connection) {
        disconnect(_announcement_connection);
        _announcement_connection = {};
    }
}

void VXScrollContainer::_on_child_list_drag_ended(VxConstants::ListType list_type) {
    if (_physics.is_child_list || !isVisible()) return;
    // The signal reaches every listening list, so the type picks out who answers. Values are
    // compared as ints because the variants may hold plain numbers.
    const bool answered = std::any_of(_nested_list_types.cbegin(), _nested_list_types.cend(),
                                      [list_type](const QVariant& v) { return v.toInt() == int(list_type); });
    if (!answered) return;
    _physics.answer_announcement();
    _schedule_flush();
}

void VXScrollContainer::_on_dialog_changed() {
    if (in_dialog) return;
    VxModal* modal = VxModal::inst();
    // Only a visible list freezes when a dialog opens, but any list thaws once no dialog is left,
    // so one hidden in between doesn't stay frozen. A hidden list otherwise keeps its state.
    bool frozen = _frozen;
    if (modal->is_empty()) frozen = false;
    else if (isVisible()) frozen = true;
    if (frozen == _frozen) return;
    _frozen = frozen;
    _update_frames();
    emit frozen_changed();
}

// --- input -------------------------------------------------------------------------------

bool VXScrollContainer::_in_edit_menu(const QPointF& scene_position) const {
    QQuickWindow* w = window();
    if (!w) return false;
    QList<QQuickItem*> roots{w->contentItem()};
    // Scene positions compare only within one window, so the modal's parent is searched just when
    // it shares this list's window.
    if (QQuickItem* modal_root = VxModal::inst()->parentItem(); modal_root && modal_root->window() == w)
        roots.append(modal_root);
    for (QQuickItem* root : roots) {
        const auto children = root->childItems();
        for (QQuickItem* child : children) {
            if (!qobject_cast<VxInputContextMenu*>(child) || !child->isVisible()) continue;
            if (child->mapRectToScene(QRectF(0, 0, child->width(), child->height())).contains(scene_position))
                return true;
        }
    }
    return false;
}

void VXScrollContainer::_release_focus_gate(const VxInputEvent& event) const {
    QQuickWindow* w = window();
    QQuickItem* focus = w ? w->activeFocusItem() : nullptr;
    if (!focus) return;
    // The focused item may sit deep inside an input, so the walk goes up to the nearest VxInput. A
    // tap in that input's menu keeps the focus.
    for (QQuickItem* it = focus; it; it = it->parentItem()) {
        if (auto* input = qobject_cast<VxInput*>(it)) {
            if (input->is_point_in_menu(event.scene_position)) return;
            break;
        }
    }
    focus->setFocus(false);
    // If the item still holds active focus after giving it up, the window's root item takes it
    // over.
    if (focus->hasActiveFocus() && w) w->contentItem()->forceActiveFocus();
}

bool VXScrollContainer::on_input(const VxInputEvent& event) {
    // False lets the event go on and true swallows it. A frozen or hidden list and an open edit
    // menu are tested before the loading overlay, so in those cases the event passes even during
    // loading.
    if (_frozen || !isVisible()) return false;
    if (_in_edit_menu(event.scene_position)) return false;
    if (VxModal::inst()->is_loading()) return true;
    if (event.type == VxInputEvent::Press && event.outside_focus) {
        // Decided once per press by the router: the tap closes the keyboard and starts no drag,
        // in this list or any other.
        _release_focus_gate(event);
        return false;
    }
    if (event.type == VxInputEvent::Cancel) {
        _physics.cancel_gesture();
        _schedule_flush();
        return false;
    }

    using Step = ScrollPhysics::Step;
    Step step;
    step.finger = event.is_touch ? event.point_id : -1;
    step.button = event.button;
    step.position = mapFromScene(event.scene_position);
    step.time_ms = now_ms();
    // Height 800 with an exclusion of 100 leaves y from 0 to 700, both edges included. A position
    // outside isn't rejected here; the model gets the step with the flag false.
    const QRectF active(0, 0, width(), std::max(0.0, height() - bottom_exclusion_height));
    step.in_active_area = step.position.x() >= active.left() && step.position.x() <= active.right() &&
                          step.position.y() >= active.top() && step.position.y() <= active.bottom();
    switch (event.type) {
    case VxInputEvent::Press:
        step.kind = event.is_touch ? Step::TouchPress : Step::MousePress;
        _physics.motion_updates = Env::PLATFORM == DevicePlatform::ANDROID;
        break;
    case VxInputEvent::Release:
        step.kind = event.is_touch ? Step::TouchRelease : Step::MouseRelease;
        break;
    default:
        step.kind = event.is_touch ? Step::TouchDrag : Step::MouseMotion;
        break;
    }
    _sync_limits();
    const bool handled = _physics.handle(step);
    _schedule_flush();
    _update_frames();
    return handled;
}

// Gestures arrive through on_input. Accepting Qt's own events here keeps them from passing on to
// items underneath.
void VXScrollContainer::mousePressEvent(QMouseEvent* event) { event->accept(); }
void VXScrollContainer::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void VXScrollContainer::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void VXScrollContainer::touchEvent(QTouchEvent* event) { event->accept(); }

#if QT_CONFIG(wheelevent)
void VXScrollContainer::wheelEvent(QWheelEvent* event) {
    if (_frozen || !isVisible() || !content() || VxModal::inst()->is_loading()) {
        event->ignore();
        return;
    }
    const double units = _units_per_pixel();
    QPointF delta;
    // Exact pixel deltas win when the device sends them. Otherwise 120 angle units make one notch:
    // 100 window pixels, or 50 local units where _units_per_pixel gives 0.5.
    if (!event->pixelDelta().isNull()) delta = QPointF(event->pixelDelta()) * units;
    else delta = QPointF(event->angleDelta()) / 120.0 * WHEEL_NOTCH_PIXELS * units;
    const double along = physics_horizontal() ? delta.x() : delta.y();
    _sync_limits();
    const bool can_scroll = _physics.limits.resting_max > _physics.limits.leading;
    // A turn across the axis, or a list without resting range, is ignored so that Qt offers the
    // event to an item further out, such as an enclosing list.
    if (along == 0.0 || !can_scroll) {
        event->ignore();
        return;
    }
    // The model's answer decides as well: a turn it doesn't use travels on outward.
    if (_physics.wheel(along)) event->accept();
    else event->ignore();
    _update_frames();
}
#endif
