#pragma once

#include <QPointF>
#include <QtGlobal>

// The settings page's hidden way into the debug page: a long press on the version label opens a
// window of DEBUG_ENTRY_WINDOW_MS in which DEBUG_FAST_TAP_COUNT quick taps (each within
// DEBUG_FAST_TAP_INTERVAL_MS of the one before) open the page. A press that moves more than
// DEBUG_MAX_MOVE counts for nothing; a release reported twice (as touch and as mouse, within
// 50 ms and 2 px) counts once. Times are milliseconds of one monotonic clock; no state but this.
class DebugGestureDetector {
public:
    static constexpr qint64 DEBUG_LONG_PRESS_MS = 500;
    static constexpr qint64 DEBUG_ENTRY_WINDOW_MS = 5000;
    static constexpr qint64 DEBUG_FAST_TAP_INTERVAL_MS = 450;
    static constexpr int DEBUG_FAST_TAP_COUNT = 5;
    static constexpr qreal DEBUG_MAX_MOVE = 20.0;
    static constexpr qint64 DUPLICATE_RELEASE_MS = 50;
    static constexpr qreal DUPLICATE_RELEASE_MOVE = 2.0;

    void press(qint64 now_ms, const QPointF& position);
    // True when this release completes the gesture (the window is closed again then).
    bool release(qint64 now_ms, const QPointF& position);

    bool window_open(qint64 now_ms) const { return _window_end > 0 && now_ms <= _window_end; }
    int tap_count() const { return _tap_count; }

private:
    void _close_window();

    bool _pressing = false;
    qint64 _press_time = 0;
    QPointF _press_position;
    qint64 _window_end = 0;
    int _tap_count = 0;
    qint64 _last_tap_time = 0;
    bool _has_release = false;
    qint64 _last_release_time = 0;
    QPointF _last_release_position;
};
