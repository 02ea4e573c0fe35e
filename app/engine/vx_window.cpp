/*
 * Passes events to the router between begin_event and end_event, with Qt Quick's own handling
 * handed in as a callback, and attaches the window to the frame clock if the clock has none.
 */
#include "engine/vx_window.h"

#include "engine/vx_frame_clock.h"
#include "engine/vx_input_router.h"

VxWindow::VxWindow(QWindow* parent) : QQuickWindow(parent) {
    _router = new VxInputRouter(this);
    if (!VxFrameClock::inst().window()) VxFrameClock::inst().attach_window(this);
}

VxWindow::~VxWindow() {
    // Destroying a window the clock isn't attached to leaves the clock alone.
    if (VxFrameClock::inst().window() == this) VxFrameClock::inst().attach_window(nullptr);
}

bool VxWindow::event(QEvent* event) {
    // Events arrive while the router is still being made (its ChildAdded among them).
    if (!_router) return QQuickWindow::event(event);
    _router->begin_event();
    const bool result = _router->route(event, [this](QEvent* e) { return QQuickWindow::event(e); });
    _router->end_event();
    return result;
}
