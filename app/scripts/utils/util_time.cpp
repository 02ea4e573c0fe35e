/*
 * Answers day, expiry and interval questions from one replaceable pair of clocks, and reads and
 * formats server times. Wall time and ticks both come through current_clock, so set_clock affects
 * later calls until reset_clock puts the real clocks back. Server time texts pass through
 * match_server_time, which searches with a shared compiled pattern.
 */
#include "scripts/utils/util_time.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimeZone>

const QString UtilTime::SERVER_TIME_PATTERN =
    QStringLiteral(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.\d+)?Z)");

namespace {

// The timer starts on the first call and is not restarted by reset_clock, so ticks taken before a
// reset still compare with later real ticks.
QElapsedTimer& start_timer() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

// Started at load time, so ticks count from the app's start.
[[maybe_unused]] const bool timer_started = (start_timer(), true);

UtilTime::Clock default_clock() {
    return {[] { return QDateTime::currentMSecsSinceEpoch(); }, [] { return start_timer().elapsed(); }};
}

UtilTime::Clock& current_clock() {
    static UtilTime::Clock c = default_clock();
    return c;
}

const QRegularExpression& server_time_re() {
    static const QRegularExpression re(UtilTime::SERVER_TIME_PATTERN);
    return re;
}

// The UTC date and time of the first server time in the text; invalid when there is none.
QDateTime match_server_time(const QString& text) {
    // A fraction of a second is matched but dropped. Digits that fit the pattern but name no real
    // date, such as month 13, give an invalid result too.
    const auto m = server_time_re().match(text);
    if (!m.hasMatch()) return {};
    auto field = [&m](int i) { return m.captured(i).toInt(); };
    return QDateTime(QDate(field(1), field(2), field(3)), QTime(field(4), field(5), field(6)), Qt::UTC);
}

} // namespace

void UtilTime::set_clock(Clock c) {
    current_clock() = std::move(c);
}

void UtilTime::reset_clock() {
    current_clock() = default_clock();
}

qint64 UtilTime::now_unix_seconds() {
    return current_clock().unix_ms() / 1000;
}

bool UtilTime::is_same_day(double unix_time) {
    const QDate day = QDateTime::fromSecsSinceEpoch(qint64(unix_time), Qt::UTC).date();
    const QDate today = QDateTime::fromMSecsSinceEpoch(current_clock().unix_ms(), Qt::UTC).date();
    return day == today;
}

QString UtilTime::format_time(const QString& iso_time) {
    const QDateTime utc = match_server_time(iso_time);
    if (!utc.isValid()) return iso_time;
    // The offset in force on that date (summer time included), not today's.
    const QDateTime local = utc.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    const int hour = t.hour();
    const char* period = hour >= 12 ? "PM" : "AM";
    // Midnight and noon both leave 0 and are shown as 12: hour 0 is "12 AM", 12 is "12 PM" and 13
    // is "01 PM".
    int shown = hour % 12;
    if (shown == 0) shown = 12;
    const QString date = QString::asprintf("%02d/%02d/%02d", d.day(), d.month(), d.year() % 100);
    const QString time = QString::asprintf("%02d:%02d %s", shown, t.minute(), period);
    return QStringLiteral("%1, %2").arg(date, time);
}

qint64 UtilTime::get_current_tick() {
    return current_clock().tick_ms();
}

bool UtilTime::in_diff_tick(qint64 tick, qint64 interval_ms) {
    // With the default interval, 499 ms still counts as inside and 500 ms does not. A tick later
    // than now gives a negative difference, which is also inside.
    return get_current_tick() - tick < interval_ms;
}

qint64 UtilTime::diff_tick(qint64 tick) {
    return get_current_tick() - tick;
}

qint64 UtilTime::parse_time_to_unix(const QString& text) {
    if (text.isEmpty()) return 0;
    if (text.contains(QLatin1Char('T'))) {
        const QDateTime utc = match_server_time(text);
        return utc.isValid() ? utc.toSecsSinceEpoch() : 0;
    }
    // Text that is not a whole number gives 0, the same answer as an empty text.
    return text.trimmed().toLongLong();
}

bool UtilTime::is_seconds_passed(double unix_time, double seconds) {
    return double(now_unix_seconds()) - unix_time > seconds;
}

bool UtilTime::is_expired_by_datetime_string(const QString& text) {
    if (text.isEmpty()) return false;
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) return true;
    // Keeps the date and hour as written and changes just the zone, so "2024-01-02T03:04:05" means
    // 03:04:05 UTC on any device. Converting instead would shift it by the device's offset.
    if (when.timeSpec() == Qt::LocalTime) when.setTimeZone(QTimeZone::utc());
    // Strictly later: at the exact moment named, the text has not expired yet.
    return current_clock().unix_ms() > when.toMSecsSinceEpoch();
}
