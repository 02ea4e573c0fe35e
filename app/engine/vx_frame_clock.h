#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <coroutine>
#include <functional>

class QQuickWindow;
class VxNode;

// The frame loop of the app: driven by the window's afterAnimating, it measures the frame time
// with a monotonic timer, counts frames, calls on_frame on the nodes that asked for it (and are
// processing and in the live tree), runs frame callbacks and resumes "wait N frames" awaiters.
// While anything listens it asks the window for the next frame, since demand-driven render
// loops otherwise draw nothing new. Tests switch it to manual mode and call advance(dt).
class VxFrameClock : public QObject {
    Q_OBJECT
public:
    static VxFrameClock& inst();
    explicit VxFrameClock(QObject* parent = nullptr);

    // The window whose frames drive the clock (one at a time).
    void attach_window(QQuickWindow* window);
    QQuickWindow* window() const { return _window; }

    // Manual mode: window frames are ignored; advance() runs one frame with the given time.
    void set_manual(bool manual);
    bool is_manual() const { return _manual; }
    void advance(double dt = 1.0 / 60.0);

    // Frames run so far, and the time of the last one in seconds.
    quint64 frame_number() const { return _frame_number; }
    double frame_time() const { return _frame_time; }

    // Frame callbacks for things that are not nodes; removed when `context` is destroyed or
    // by the returned id. Like a node's frames, they pause while the item of `context` (itself or
    // the nearest item around it) has processing off.
    int add_callback(QObject* context, std::function<void(double)> callback);
    void remove_callback(int id);

    // Used by VxNode::set_frame_enabled.
    void add_node(VxNode* node);
    void remove_node(VxNode* node);

    // `co_await VxFrameClock::inst().wait_frames(n);` resumes after n more frames (at once for
    // n <= 0). The awaiting coroutine checks afterwards that its owner still exists.
    class FrameWait {
    public:
        FrameWait(VxFrameClock* clock, int frames) : _clock(clock), _frames(frames) {}
        bool await_ready() const noexcept { return _frames <= 0 || !_clock; }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}

    private:
        QPointer<VxFrameClock> _clock;
        int _frames;
    };
    FrameWait wait_frames(int frames) { return FrameWait(this, frames); }

    // Anything that wants frames: a frame-enabled node that is live and processing, a callback
    // that is not paused, an awaiter or a connection to frame().
    bool has_listeners() const;
    // Asks the window for a frame (nodes call it when they start processing again).
    void wake();

signals:
    // After the nodes and callbacks of a frame ran.
    void frame(quint64 frame_number, double dt);

private:
    struct Callback {
        int id;
        QPointer<QObject> context;
        bool has_context;
        std::function<void(double)> fn;
    };
    struct Waiter {
        quint64 frame;
        std::coroutine_handle<> handle;
    };
    void on_after_animating();
    void run_frame(double dt);

    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _connection;
    QElapsedTimer _timer;
    bool _manual = false;
    quint64 _frame_number = 0;
    double _frame_time = 0.0;
    int _next_id = 1;
    QList<VxNode*> _nodes;
    QList<Callback> _callbacks;
    QList<Waiter> _waiters;
};
