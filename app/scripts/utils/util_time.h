#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Day rules, server time texts and short tap intervals. Every once-a-day rule compares UTC
// calendar dates through `is_same_day`. Server times are ISO 8601 UTC texts with a "Z".
class UtilTime {
public:
    UtilTime() = delete;

    // The regular expression of a server time, found anywhere inside a text.
    static const QString SERVER_TIME_PATTERN;

    // True when the Unix time, cut to whole seconds, falls on today's UTC date.
    static bool is_same_day(double unix_time);

    // "dd/MM/yy, hh:mm AM" in local time, each date with its own offset from UTC; the text
    // unchanged when it holds no server time.
    static QString format_time(const QString& iso_time);

    // Milliseconds since the app started.
    static qint64 get_current_tick();
    // True when fewer than `interval_ms` have passed since `tick`.
    static bool in_diff_tick(qint64 tick, qint64 interval_ms = 500);
    static qint64 diff_tick(qint64 tick);

    // 0 for an empty text; a text with "T": the UTC time of the server-time pattern, or 0 when it
    // does not match; any other text read as whole seconds.
    static qint64 parse_time_to_unix(const QString& text);

    // True when now (whole seconds) minus `unix_time` is greater than `seconds`.
    static bool is_seconds_passed(double unix_time, double seconds);

    // False for an empty text; otherwise true when now is later than the date and time, read as
    // UTC unless it names its offset. A text that is no date and time counts as expired.
    static bool is_expired_by_datetime_string(const QString& text);

    // The clocks behind the operations above; tests replace them.
    struct Clock {
        std::function<qint64()> unix_ms; // wall clock, milliseconds since the epoch
        std::function<qint64()> tick_ms; // monotonic, milliseconds since start
    };
    static void set_clock(Clock clock);
    static void reset_clock();

    static qint64 now_unix_seconds();
};
