/*
 * Runs one frame at a time, from the attached window's signal or from advance() in manual mode,
 * and both end in run_frame(). A frame steps the nodes, then the callbacks, then the coroutines
 * that are due, and emits frame() last. Window frames continue only while has_listeners() holds;
 * otherwise the clock goes idle until wake() is called.
 */
#include "engine/vx_frame_clock.h"

#include "engine/vx_node.h"

#include <QQuickWindow>

namespace {

// A callback belongs to its context's item (the context itself or the nearest item around it)
// and, like a node, stops while that item's processing is off.
bool context_processing(const QObject* context) {
    for (const QObject* it = context; it; it = it->parent()) {
        // Only the nearest item is asked. A context with no item around it, or no context, counts
        // as processing.
        if (auto* item = qobject_cast<const QQuickItem*>(it)) return VxNode::is_item_processing(item);
    }
    return true;
}

} // namespace

VxFrameClock& VxFrameClock::inst() {
    static VxFrameClock* clock = new VxFrameClock();
    return *clock;
}

VxFrameClock::VxFrameClock(QObject* parent) : QObject(parent) {}

void VxFrameClock::attach_window(QQuickWindow* window) {
    if (_window == window) return;
    if (_connection) disconnect(_connection);
    _window = window;
    // The time since the previous window's last frame must not show up as a long first step.
    _timer.invalidate();
    if (window) {
        _connection = connect(window, &QQuickWindow::afterAnimating, this, &VxFrameClock::on_after_animating,
                              Qt::DirectConnection);
        wake();
    }
}

void VxFrameClock::set_manual(bool manual) {
    _manual = manual;
    _timer.invalidate();
}

void VxFrameClock::advance(double dt) {
    if (_manual) run_frame(dt);
}

void VxFrameClock::on_after_animating() {
    if (_manual) return;
    // The first frame after a pause has no meaningful previous frame: it counts as zero.
    double dt = 0.0;
    if (_timer.isValid()) dt = double(_timer.nsecsElapsed()) / 1e9;
    _timer.start();
    run_frame(dt);
    if (has_listeners())
        wake();
    else
        _timer.invalidate();
}

void VxFrameClock::run_frame(double dt) {
    ++_frame_number;
    _frame_time = dt;

    // Copies: a step may add or remove listeners; removed ones are skipped.
    const QList<VxNode*> nodes = _nodes;
    for (VxNode* node : nodes) {
        // Checked against the live list before the pointer is used, because an earlier step may
        // have removed this node. Nodes added during the loop wait for the next frame.
        if (!_nodes.contains(node)) continue;
        if (node->is_inside_tree() && node->is_processing()) node->on_frame(dt);
    }
    const QList<Callback> callbacks = _callbacks;
    for (const Callback& cb : callbacks) {
        // A destroyed context and one never given both read as null; `has_context` tells them
        // apart, so a callback without context keeps running.
        const bool alive = !cb.has_context || cb.context;
        const bool still_there = std::any_of(_callbacks.cbegin(), _callbacks.cend(),
                                             [&](const Callback& c) { return c.id == cb.id; });
        if (alive && still_there && context_processing(cb.context)) cb.fn(dt);
    }
    _callbacks.removeIf([](const Callback& c) { return c.has_context && !c.context; });

    // Due waiters leave the list before any is resumed, since a resumed coroutine may wait again
    // and append to `_waiters` in the middle of the loop.
    QList<Waiter> due;
    for (auto it = _waiters.begin(); it != _waiters.end();) {
        if (it->frame <= _frame_number) {
            due.append(*it);
            it = _waiters.erase(it);
        } else {
            ++it;
        }
    }
    for (const Waiter& w : due)
        w.handle.resume();

    emit frame(_frame_number, dt);
}

void VxFrameClock::wake() {
    if (!_manual && _window) _window->update();
}

int VxFrameClock::add_callback(QObject* context, std::function<void(double)> callback) {
    const int id = _next_id++;
    _callbacks.append({id, context, context != nullptr, std::move(callback)});
    wake();
    return id;
}

void VxFrameClock::remove_callback(int id) {
    _callbacks.removeIf([id](const Callback& c) { return c.id == id; });
}

void VxFrameClock::add_node(VxNode* node) {
    if (!_nodes.contains(node)) _nodes.append(node);
    wake();
}

void VxFrameClock::remove_node(VxNode* node) {
    _nodes.removeAll(node);
}

// Uses the same conditions as run_frame(), so paused nodes and callbacks do not keep the window
// drawing. Something that becomes active again therefore has to call wake().
bool VxFrameClock::has_listeners() const {
    const bool node_listens = std::any_of(_nodes.cbegin(), _nodes.cend(), [](const VxNode* n) {
        return n->is_inside_tree() && n->is_processing();
    });
    const bool callback_listens = std::any_of(_callbacks.cbegin(), _callbacks.cend(), [](const Callback& c) {
        return (!c.has_context || c.context) && context_processing(c.context);
    });
    return node_listens || callback_listens || !_waiters.isEmpty() ||
           isSignalConnected(QMetaMethod::fromSignal(&VxFrameClock::frame));
}

void VxFrameClock::FrameWait::await_suspend(std::coroutine_handle<> handle) {
    // Waiting 2 frames during frame 10 stores 12, and the coroutine resumes in frame 12 after its
    // nodes and callbacks. await_ready() has already ruled out a null clock and counts of zero or
    // less.
    _clock->_waiters.append({_clock->_frame_number + quint64(_frames), handle});
    _clock->wake();
}
