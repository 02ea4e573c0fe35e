/*
 * Turns pointer steps, wheel turns and frame ticks into one scroll offset along the list's axis.
 * handle filters each step and passes it to start_drag, update_drag or end_drag; a fast release
 * leaves a velocity that frame then wears down, and an offset left past an edge is brought back by
 * scroll_to. The drag, inertia and animation flags are shared by all these paths, so a new drag or
 * a wheel turn first ends whatever else moves the offset. Work that has to wait until the current
 * step is done is posted, and runs once flush_posted is called.
 */
#include "widgets/list/scroll_physics.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {

double length_of(const QPointF& v) { return std::hypot(v.x(), v.y()); }

// Each axis is limited by itself, so a diagonal vector can be longer than cap. The cap must not be
// negative, as std::clamp needs ordered bounds.
QPointF clamp_components(const QPointF& v, double cap) {
    return {std::clamp(v.x(), -cap, cap), std::clamp(v.y(), -cap, cap)};
}

} // namespace

ScrollPhysics::ScrollPhysics() = default;

double ScrollPhysics::base_distance() const {
    return axis == VERTICAL_AXIS ? settings.bottom_damping_base_distance : settings.right_damping_base_distance;
}

// An offset exactly on an edge is at rest, not in the elastic zone.
bool ScrollPhysics::in_elastic_zone(double offset) const {
    return offset < limits.leading || offset > limits.resting_max;
}

double ScrollPhysics::clamp_resting(double offset) const {
    // With content shorter than the window resting_max can fall below leading; the inner max keeps
    // the bounds in order, and the list then rests at leading.
    return std::clamp(offset, limits.leading, std::max(limits.leading, limits.resting_max));
}

// Sets the offset without calling the hook, whereas apply_offset reports each real change.
void ScrollPhysics::set_offset(double offset) { _offset = offset; }

void ScrollPhysics::apply_offset(double offset) {
    if (offset == _offset) return;
    _offset = offset;
    if (hooks.offset_changed) hooks.offset_changed(offset);
}

void ScrollPhysics::flush_posted() {
    while (!_posted.isEmpty()) {
        // The work is taken off the queue before it runs, so it may add more work, which is then
        // done in this same call.
        auto work = _posted.takeFirst();
        work();
    }
}

// --- the motion flag ---------------------------------------------------------------------------

void ScrollPhysics::set_velocity(const QPointF& v) {
    _velocity = v;
    motion_update();
}

void ScrollPhysics::set_finger_on_list(bool on) {
    _finger_on_list = on;
    // Only lifting needs a report: motion_update holds back the stop while a finger rests on the
    // list, so it has to be asked again once the finger is gone.
    if (!on) motion_update();
}

void ScrollPhysics::motion_update() {
    if (!motion_updates || !hooks.motion) return;
    if (std::abs(_velocity.x()) < 0.001 && std::abs(_velocity.y()) < 0.001) {
        // A still list under a finger reports nothing, which leaves the last reported state
        // standing.
        if (!_finger_on_list) hooks.motion(false, true);
        return;
    }
    hooks.motion(true, false);
}

// --- events --------------------------------------------------------------------------------

bool ScrollPhysics::handle(const Step& step) {
    const bool touch = step.kind == Step::TouchPress || step.kind == Step::TouchRelease || step.kind == Step::TouchDrag;

    // The lock: a gesture that began outside the list is dropped until its pointer lets go.
    if (_locked) {
        // The lock opens only for the pointer that set it, and the releasing step is dropped too,
        // so the list never sees the end of a gesture whose start it ignored.
        const bool unlocks = (step.kind == Step::TouchRelease && _locked_by_touch && step.finger == _locked_touch_index) ||
                             (step.kind == Step::MouseRelease && !_locked_by_touch && step.button == _locked_mouse_button);
        if (unlocks) _locked = false;
        return false;
    }
    if (step.is_press() && !step.in_active_area) {
        _locked = true;
        _locked_by_touch = touch;
        _locked_touch_index = touch ? step.finger : -1;
        _locked_mouse_button = touch ? Qt::NoButton : step.button;
        _drag_confirmed = false;
        return false;
    }
    // The pointer kind being processed shuts out the other kind until end_drag clears both flags.
    if (is_step) {
        if (touch && _is_processing_mouse) return false;
        if (!touch && _is_processing_touch) return false;
        _is_processing_touch = touch;
        _is_processing_mouse = !touch;
    }
    if (step.is_press()) {
        // A press while a pointer is still followed that the router no longer holds (or the same
        // pointer pressed again) means this list saw nothing of how that gesture ended: the stale
        // drag ends here, so the new gesture starts from its own press.
        if (_is_dragging) {
            // The mouse has no finger number and is tracked as -1, so a second mouse press during
            // a mouse drag counts as the same pointer.
            const int pressed = touch ? step.finger : -1;
            const bool same = pressed == _active_touch_index;
            const bool gone = hooks.pointer_down && !hooks.pointer_down(_active_touch_index);
            if (same || gone) end_tracking();
        }
        _has_consumed_input = false;
        _should_ignore_future_input = false;
        _drag_direction_confirmed = false;
        _confirmed_drag_direction = -1;
    }

    bool handled = false;
    switch (step.kind) {
    case Step::TouchPress:
        set_finger_on_list(true);
        if (_active_touch_index == -1) start_drag(step.position, step.finger, step.time_ms);
        break;
    case Step::TouchRelease:
        // end_drag runs while the finger still counts as down, so the velocity is settled before
        // lifting it triggers a motion report. The other order would report a stop just before the
        // inertia begins.
        if (step.finger == _active_touch_index) handled = end_drag(step.finger);
        set_finger_on_list(false);
        break;
    case Step::TouchDrag:
        if (step.finger == _active_touch_index && !_should_ignore_future_input)
            update_drag(step.position, step.finger, step.time_ms);
        break;
    case Step::MousePress:
        if (step.button != Qt::LeftButton) break;
        set_finger_on_list(true);
        start_drag(step.position, -1, step.time_ms);
        break;
    case Step::MouseRelease:
        if (step.button != Qt::LeftButton) break;
        handled = end_drag(-1);
        set_finger_on_list(false);
        break;
    case Step::MouseMotion:
        if (_is_dragging && !_should_ignore_future_input) update_drag(step.position, -1, step.time_ms);
        break;
    }

    if (step.is_button_event()) {
        // After a drag is released this flag is still set, because end_drag clears it in posted
        // work; that is how the release is kept from the item under the pointer.
        if (_drag_confirmed) handled = true;
        // A press that catches a gliding list is consumed here, so it stops the list without
        // pressing an item.
        if (step.in_active_area && (_inertia_active || _should_ignore_this_drag)) return true;
    }
    if (_has_consumed_input && _drag_confirmed && _is_dragging) handled = true;
    return handled;
}

void ScrollPhysics::start_drag(const QPointF& point, int finger, qint64 now_ms) {
    if (hooks.before_start_drag) hooks.before_start_drag();
    if (_is_dragging) return;
    if (!_inertia_active) _should_ignore_this_drag = false;
    // A list around another one does not start a drag while its child is following the pointer.
    if (!is_child_list && hooks.child_dragging && hooks.child_dragging()) return;
    _is_dragging = true;
    _active_touch_index = finger;
    _drag_start_position = point;
    _last_mouse_position = point;
    _last_drag_time = double(now_ms) / 1000.0;
    // Both flags have to be read before the velocity and the inertia are cleared below; end_drag
    // uses them to tell a tap from a press that stopped a moving list.
    _had_velocity_on_drag_start = _inertia_active || length_of(_velocity) > 0.01;
    _had_inertia_on_drag_start = _inertia_active;
    if (_inertia_active) _should_ignore_this_drag = true;
    // A drag takes the offset from a running spring-back or scroll animation, which would
    // otherwise keep writing it under the finger.
    if (_animating && hooks.stop_animation) {
        _animating = false;
        hooks.stop_animation();
    }
    _velocity_queue.clear();
    set_velocity({});
    end_inertia();
    _drag_confirmed = false;
    _has_consumed_input = false;
    _should_ignore_future_input = false;
    _drag_direction_confirmed = false;
    _confirmed_drag_direction = -1;
}

void ScrollPhysics::update_drag(const QPointF& point, int finger, qint64 now_ms) {
    if (!_is_dragging) return;
    if (_active_touch_index != -1 && _active_touch_index != finger) return;
    if (hooks.before_update_drag) hooks.before_update_drag();

    // Measured from the press point and not from the last step, so a slow drag made of tiny steps
    // is confirmed as well. Once confirmed it stays so, even if the pointer returns.
    if (QLineF(point, _drag_start_position).length() > settings.drag_threshold) {
        _should_ignore_this_drag = false;
        _drag_confirmed = true;
    }

    const QPointF delta = point - _last_mouse_position;
    const double now = double(now_ms) / 1000.0;
    // The lower bound avoids a division by zero when two steps carry the same time. Velocities are
    // per second: 8 pixels in 16 ms give 500, unless MIN_DT or the cap steps in.
    const double dt = std::max(now - _last_drag_time, MIN_DT);
    const bool short_step = std::abs(axis_of(delta)) < settings.short_drag_distance_ratio * limits.window_length;
    const QPointF sample = clamp_components(delta / dt, short_step ? settings.short_drag_max_velocity : settings.max_velocity);
    _last_drag_time = now;
    _last_mouse_position = point;
    _velocity_queue.append(sample);
    // Only the newest samples are kept, so the release speed reflects the end of the drag and not
    // its beginning.
    while (_velocity_queue.size() > VELOCITY_QUEUE_SIZE)
        _velocity_queue.removeFirst();

    if (_drag_confirmed && !_drag_direction_confirmed &&
        (std::abs(delta.x()) > DECISION_STEP || std::abs(delta.y()) > DECISION_STEP)) {
        int direction = -1;
        // One axis must outweigh the other by DECISION_RATIO. A step too diagonal for that leaves
        // -1, and the next large enough step decides; after that the direction is fixed for the
        // gesture.
        if (std::abs(delta.y()) > DECISION_RATIO * std::abs(delta.x())) direction = VERTICAL_AXIS;
        else if (std::abs(delta.x()) > DECISION_RATIO * std::abs(delta.y())) direction = HORIZONTAL_AXIS;
        if (direction != -1) {
            _drag_direction_confirmed = true;
            _confirmed_drag_direction = direction;
            if (direction == axis) {
                _has_consumed_input = true;
                _should_ignore_future_input = false;
            } else {
                _should_ignore_future_input = true;
                _has_consumed_input = false;
                if (is_child_list) {
                    let_go();
                    return;
                }
            }
        }
    }
    if (_should_ignore_future_input) {
        _is_dragging = false;
        _active_touch_index = -1;
        return;
    }

    if (!limits.has_content) return;
    const double move = axis_of(delta);
    // The content follows the pointer, so a move towards larger coordinates lowers the offset.
    double next = _offset - move;
    if (next < limits.leading) {
        const double overscroll = limits.leading - next;
        // The further the pull past the edge, the less of the move gets through. With leading 100,
        // a base distance of 200 and a strength of 0.5, a move of 40 from the edge has factor 0.9
        // and ends at 64 instead of 60, if the minimum factor is lower.
        const double factor = std::max(settings.boundary_damping_min_factor,
                                       1.0 - overscroll / base_distance() * settings.boundary_damping_strength);
        // The offset never goes below 0, so the space for pulling past the start is exactly
        // leading; with leading at 0 there is none.
        next = std::max(0.0, _offset - move * factor);
    } else if (next > limits.resting_max) {
        const double overscroll = next - limits.resting_max;
        const double factor = std::max(settings.boundary_damping_min_factor,
                                       1.0 - overscroll / base_distance() * settings.boundary_damping_strength);
        next = std::min(limits.max_scroll, _offset - move * factor);
    } else {
        next = clamp_resting(next);
    }
    apply_offset(std::round(next));
}

// Leaves _should_ignore_future_input set on purpose of the flow in handle and end_drag: later
// moves are skipped, and the child's end_drag returns false at once.
void ScrollPhysics::let_go() {
    // A child list leaves a gesture across its axis to the list around it.
    _is_dragging = false;
    _active_touch_index = -1;
    _drag_confirmed = false;
    _has_consumed_input = false;
    _drag_direction_confirmed = false;
    _confirmed_drag_direction = -1;
    set_velocity({});
    end_inertia();
}

// Drops the gesture without starting inertia or checking the edges; callers that need the list to
// spring back do that themselves.
void ScrollPhysics::end_tracking() {
    _is_dragging = false;
    _active_touch_index = -1;
    _drag_confirmed = false;
    _has_consumed_input = false;
    _should_ignore_future_input = false;
    _drag_direction_confirmed = false;
    _confirmed_drag_direction = -1;
    _should_ignore_this_drag = false;
    _had_inertia_on_drag_start = false;
    _had_velocity_on_drag_start = false;
    _velocity_queue.clear();
    set_velocity({});
}

bool ScrollPhysics::end_drag(int finger) {
    if (is_child_list && _should_ignore_future_input) return false;
    bool handled = false;
    // Still set only if the press caught a gliding list and never passed the drag threshold, so
    // the release is consumed and does not act as a tap.
    if (_should_ignore_this_drag) {
        _should_ignore_this_drag = false;
        _had_inertia_on_drag_start = false;
        _had_velocity_on_drag_start = false;
        handled = true;
    }
    if (is_child_list && hooks.announce) hooks.announce();
    if (!is_step) {
        // Posted so that it runs after the code below has decided on inertia. If the list glides,
        // the check waits until frame ends the glide; otherwise the two would both move the
        // offset.
        post([this] {
            if (_inertia_active) _pending_boundary_check_after_inertia = true;
            else perform_boundary_check();
        });
    }
    _is_processing_touch = false;
    _is_processing_mouse = false;
    if (!_is_dragging || (_active_touch_index != -1 && _active_touch_index != finger)) {
        if (hooks.after_end_drag) hooks.after_end_drag();
        return handled;
    }

    // An unconfirmed drag is a tap and is left to the item, unless the list was moving when
    // pressed or the pointer drifted beyond TAP_SLOP.
    if (!_drag_confirmed) {
        if (_had_inertia_on_drag_start || _had_velocity_on_drag_start ||
            QLineF(_last_mouse_position, _drag_start_position).length() > TAP_SLOP)
            handled = true;
        _is_dragging = false;
        _active_touch_index = -1;
        _has_consumed_input = false;
        _should_ignore_future_input = false;
        _drag_direction_confirmed = false;
        _confirmed_drag_direction = -1;
        post([this] {
            _had_inertia_on_drag_start = false;
            _had_velocity_on_drag_start = false;
        });
        if (hooks.after_end_drag) hooks.after_end_drag();
        return handled;
    }

    handled = true;
    _is_dragging = false;
    _active_touch_index = -1;
    // Released past an edge, the list gets no inertia, since it has to spring back.
    if (in_elastic_zone(_offset)) {
        set_velocity({});
        if (is_step) post([this] { perform_boundary_check(); });
    } else {
        QPointF best;
        // The fastest recent sample counts, not the last one, so a pointer that slows just before
        // lifting still sets the list gliding.
        for (const QPointF& s : std::as_const(_velocity_queue)) {
            if (length_of(s) > length_of(best)) best = s;
        }
        // Judged by the whole distance from the press: with a window of 800 and a ratio of 0.1, a
        // drag under 80 is short. The cap chosen here also holds for the glide in frame.
        const bool short_drag = std::abs(axis_of(_last_mouse_position - _drag_start_position)) <
                                settings.short_drag_distance_ratio * limits.window_length;
        _inertia_velocity_cap = short_drag ? settings.short_drag_max_velocity : settings.max_velocity;
        const QPointF v = clamp_components(best, _inertia_velocity_cap);
        if (length_of(v) > settings.min_velocity_threshold) {
            set_velocity(v);
            _inertia_active = true;
            _is_at_boundary = false;
            _boundary_stay_timer = 0.0;
        } else {
            // A slow release starts nothing and keeps no velocity: a kept one would swallow the
            // next tap and hold the motion flag.
            set_velocity({});
        }
    }
    _had_inertia_on_drag_start = false;
    _had_velocity_on_drag_start = false;
    _should_ignore_this_drag = false;
    post([this] {
        if (_is_dragging) return; // a new gesture began in the same moment
        _drag_confirmed = false;
        _has_consumed_input = false;
        _should_ignore_future_input = false;
        _drag_direction_confirmed = false;
        _confirmed_drag_direction = -1;
    });
    if (hooks.after_end_drag) hooks.after_end_drag();
    return handled;
}

// Ends a gesture whose release will not arrive. The velocity is cleared before the finger is
// lifted, so lifting it reports the stop.
void ScrollPhysics::cancel_gesture() {
    if (!_is_dragging && !_finger_on_list && !_locked) return;
    _locked = false;
    end_tracking();
    set_finger_on_list(false);
    perform_boundary_check();
}

// --- inertia ------------------------------------------------------------------------------

void ScrollPhysics::frame(double dt) {
    if (!_inertia_active) return;
    if (!limits.has_content) {
        end_inertia();
        return;
    }
    const double vel = axis_of(_velocity);
    const double move = vel * dt;
    double next = _offset - move;

    const bool at_boundary = in_elastic_zone(next);
    // The timer starts at 0 on the first frame past an edge and then adds up the time spent there,
    // so coming back inside and leaving again starts a new count.
    if (at_boundary && !_is_at_boundary) _boundary_stay_timer = 0.0;
    else if (at_boundary) _boundary_stay_timer += dt;
    _is_at_boundary = at_boundary;

    if (next < limits.leading) {
        const double overscroll = std::floor(limits.leading - next);
        // The ratio is the share of the space before leading already used, at most 1. Where
        // leading is 0 it is taken as 1, which avoids dividing by zero and gives the strongest
        // damping.
        const double r = limits.leading > 0 ? std::min(1.0, overscroll / limits.leading) : 1.0;
        const double factor = std::max(settings.boundary_damping_min_factor,
                                       1.0 - std::pow(r, 1.5) * settings.boundary_damping_strength -
                                           std::pow(r, 0.8) * settings.extra_damping_strength);
        next = std::max(0.0, _offset - move * factor);
    } else if (next > limits.resting_max) {
        const double overscroll = std::floor(next - limits.resting_max);
        const double factor = std::max(settings.boundary_damping_min_factor,
                                       1.0 - overscroll / base_distance() * settings.boundary_damping_strength);
        next = std::min(limits.max_scroll, _offset - move * factor);
    } else {
        next = clamp_resting(next);
    }

    // The factor applies to a sixtieth of a second, so the decay does not depend on the frame
    // rate: at 0.95, one frame of 1/30 s keeps 0.9025, the same as two of 1/60 s.
    QPointF v = _velocity * std::pow(settings.damping_factor, dt * 60.0);
    const double cap = _inertia_velocity_cap > 0 ? _inertia_velocity_cap : settings.max_velocity;
    v = clamp_components(v, cap);
    const double speed = std::abs(axis_of(v));
    // The glide ends when it is slow past an edge, has stayed there too long, or is nearly still
    // anywhere.
    const bool stop = (speed < settings.boundary_collision_threshold && _is_at_boundary) ||
                      _boundary_stay_timer > settings.boundary_stay_threshold || speed < STOP_SPEED;
    if (!stop) {
        _velocity = v;
        motion_update();
        apply_offset(std::max(0.0, std::trunc(next)));
        return;
    }
    end_inertia();
    set_velocity({});
    _boundary_stay_timer = 0.0;
    _is_at_boundary = false;
    // A check put off by end_drag or answer_announcement takes over here. This frame's last step
    // is not applied, and the check starts from the offset as it stands.
    if (_pending_boundary_check_after_inertia) {
        _pending_boundary_check_after_inertia = false;
        post([this] { perform_boundary_check(); });
        return;
    }
    const double last = std::trunc(next);
    if (last < limits.leading) scroll_to(limits.leading, true);
    else if (last > limits.resting_max) scroll_to(limits.resting_max, true);
    else apply_offset(std::max(0.0, last));
}

// --- animation and stops -------------------------------------------------------------------

double ScrollPhysics::animation_seconds(double distance) {
    // A second per 1000 pixels, kept between 0.1 and 0.3: a distance of 50 takes 0.1 s, 200 takes
    // 0.2 s and 900 takes 0.3 s.
    return std::clamp(std::abs(distance) / 1000.0, 0.1, 0.3);
}

// With animation the offset is not changed here; the animate hook gets the target and the
// duration. _animating stays set until animation_finished, a drag, a wheel turn or another
// scroll_to clears it.
void ScrollPhysics::scroll_to(double target, bool with_anim) {
    if (_animating && hooks.stop_animation) hooks.stop_animation();
    _animating = false;
    if (!with_anim) {
        apply_offset(target);
        return;
    }
    _animating = true;
    if (hooks.animate) hooks.animate(target, animation_seconds(target - _offset));
}

void ScrollPhysics::animation_finished() {
    _animating = false;
    set_velocity({});
}

void ScrollPhysics::stop_scroll() {
    if (_is_dragging) return;
    end_inertia();
    set_velocity({});
    _velocity_queue.clear();
    post([this] { fix_scroll_position(); });
}

void ScrollPhysics::fix_scroll_position() {
    if (!limits.has_content) return;
    // Limits to the full range from 0 to max_scroll and not to the resting range, so an offset in
    // an elastic zone is kept. The inner max covers a negative max_scroll.
    apply_offset(std::clamp(_offset, 0.0, std::max(0.0, limits.max_scroll)));
}

void ScrollPhysics::perform_boundary_check() {
    if (_offset < limits.leading) scroll_to(limits.leading, true);
    else if (_offset > limits.resting_max) scroll_to(limits.resting_max, true);
}

void ScrollPhysics::answer_announcement() {
    post([this] {
        // This list followed the press of a gesture that a list inside it then owned: it saw
        // neither the moves nor the release. It stops following, without inertia, and springs
        // back if the first steps pulled it past an edge.
        if (_is_dragging) end_tracking();
        // A glide still running keeps control of the offset, and frame posts the check when it
        // stops.
        if (_inertia_active) _pending_boundary_check_after_inertia = true;
        else perform_boundary_check();
    });
}

bool ScrollPhysics::wheel(double delta) {
    if (_is_dragging || !limits.has_content) return false;
    if (_inertia_active) {
        end_inertia();
        // The waiting check can be dropped because the offset set below is already inside the
        // resting range.
        _pending_boundary_check_after_inertia = false;
        set_velocity({});
    }
    if (_animating && hooks.stop_animation) hooks.stop_animation();
    _animating = false;
    // The wheel never pulls past an edge: from 480 with resting_max 500 and a delta of -120, the
    // sum 600 becomes 500.
    const double next = std::round(clamp_resting(_offset - delta));
    apply_offset(next);
    return true;
}
