/*
 * Turns timed presses and releases into one yes/no answer: release first drops repeats and drags,
 * then either opens the tap window, which happens when the long press ends, or counts a tap in it.
 */
#include "widgets/settings/debug_gesture_detector.h"

#include <QLineF>

void DebugGestureDetector::press(qint64 now_ms, const QPointF& position) {
    _pressing = true;
    _press_time = now_ms;
    _press_position = position;
}

void DebugGestureDetector::_close_window() {
    _window_end = 0;
    _tap_count = 0;
    _last_tap_time = 0;
}

bool DebugGestureDetector::release(qint64 now_ms, const QPointF& position) {
    if (!_pressing) return false;
    _pressing = false;
    if (_has_release && now_ms - _last_release_time <= DUPLICATE_RELEASE_MS &&
        QLineF(position, _last_release_position).length() <= DUPLICATE_RELEASE_MOVE)
        return false;
    _has_release = true;
    _last_release_time = now_ms;
    _last_release_position = position;
    if (QLineF(position, _press_position).length() > DEBUG_MAX_MOVE) return false;

    if (now_ms - _press_time >= DEBUG_LONG_PRESS_MS) {
        _window_end = now_ms + DEBUG_ENTRY_WINDOW_MS;
        _tap_count = 0;
        _last_tap_time = 0;
        return false;
    }
    if (_window_end <= 0 || now_ms > _window_end) {
        _close_window();
        return false;
    }
    // Taps are timed release to release: after releases at 1300 and 1700 (400 ms apart) the count
    // is 2, but a next one at 2200 (500 ms) starts again at 1.
    if (_last_tap_time > 0 && now_ms - _last_tap_time > DEBUG_FAST_TAP_INTERVAL_MS) _tap_count = 0;
    ++_tap_count;
    _last_tap_time = now_ms;
    if (_tap_count >= DEBUG_FAST_TAP_COUNT) {
        _close_window();
        return true;
    }
    return false;
}
