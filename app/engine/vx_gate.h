#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <utility>

// A one-shot gate a coroutine awaits: opened by a signal (or by its sender going away), it
// resumes the waiter by a queued call, never inside the sender's emission. The waiter awaits
// `wait()`, a small handle to the gate: the compiler may copy an awaiter, so the gate itself is
// never the awaiter. Keep the gate in a shared_ptr that the opening connections hold too.
class VxGate {
public:
    struct Awaiter {
        VxGate* gate;
        bool await_ready() const noexcept { return gate->_open; }
        void await_suspend(std::coroutine_handle<> handle) { gate->_handle = handle; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
    void open() {
        if (_open) return;
        _open = true;
        if (auto handle = std::exchange(_handle, {}))
            QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); },
                                      Qt::QueuedConnection);
    }

private:
    bool _open = false;
    std::coroutine_handle<> _handle;
};
