// test-label: unit
#include "scripts/utils/util_time.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QtTest>
#include <ctime>

namespace {

// Gives the seconds since the epoch for an ISO text. The text should end in Z, since Qt reads one
// without a zone as local time, and the result would then depend on the machine.
qint64 utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toSecsSinceEpoch();
}

// The wall clock at 2025-03-07 10:00:00 UTC and the tick counter at 10 s.
constexpr qint64 kTick = 10000;
// Computed once at program start. The Z in the text makes it independent of the zones that the
// tests set later.
const qint64 kNow = utc("2025-03-07T10:00:00Z");

// Changes the zone of the whole process until the next call or cleanupTestCase. The variable alone
// is not enough: tzset makes the C library read it again. In this notation the sign is reversed,
// so "EST+5" is five hours behind UTC.
void set_zone(const QByteArray& tz) {
    qputenv("TZ", tz);
    tzset();
}

} // namespace

// Tests the time helpers on a fixed clock. Qt Test calls init before and cleanup after each row,
// so every row starts at kNow and kTick, even if the one before replaced the clock or failed. The
// zone is not part of this: a test that depends on it must set it itself.
class TestUtilTime : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The first function gives the wall time in milliseconds, hence the factor on kNow, which
        // is in seconds; the second gives the tick, which is in milliseconds already.
        UtilTime::set_clock({[] { return kNow * 1000; }, [] { return kTick; }});
    }
    void cleanup() { UtilTime::reset_clock(); }
    // Runs once after the last test and takes back the zone that set_zone left in the environment.
    void cleanupTestCase() {
        qunsetenv("TZ");
        tzset();
    }

    void is_same_day_data() {
        QTest::addColumn<double>("time");
        QTest::addColumn<bool>("same");
        QTest::newRow("0") << 0.0 << false;
        QTest::newRow("1") << 1.0 << false;
        QTest::newRow("now") << double(kNow) << true;
        QTest::newRow("last UTC midnight") << double(utc("2025-03-07T00:00:00Z")) << true;
        QTest::newRow("just before it") << double(utc("2025-03-07T00:00:00Z") - 1) << false;
        // The time is 23:59:59.999 on the day before. It must be cut to whole seconds; rounding
        // would lift it to midnight and make it today.
        QTest::newRow("fraction cut") << double(utc("2025-03-06T23:59:59Z")) + 0.999 << false;
        QTest::newRow("end of today") << double(utc("2025-03-07T23:59:59Z")) << true;
        QTest::newRow("tomorrow") << double(utc("2025-03-08T00:00:00Z")) << false;
    }

    void is_same_day() {
        QFETCH(double, time);
        QFETCH(bool, same);
        // A zone far from UTC: the local date must not matter.
        set_zone("EST+5");
        // In this zone the fixed clock shows 05:00 on 7 March, and the row for the last UTC
        // midnight falls on 19:00 of 6 March. A comparison of local dates would fail that row.
        QCOMPARE(UtilTime::is_same_day(time), same);
    }

    void format_time_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Central European time is one hour ahead of UTC, and two from the last Sunday in March to
        // the last Sunday in October. Spelling out the rule avoids the need for an installed zone
        // database.
        const QByteArray berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
        QTest::newRow("afternoon") << QByteArray("UTC0") << "2025-03-07T15:04:05Z"
                                   << "07/03/25, 03:04 PM";
        // The 12-hour clock has no hour 0: midnight is 12 AM and noon is 12 PM.
        QTest::newRow("midnight") << QByteArray("UTC0") << "2025-03-07T00:00:00Z"
                                  << "07/03/25, 12:00 AM";
        QTest::newRow("noon") << QByteArray("UTC0") << "2025-03-07T12:00:00Z"
                              << "07/03/25, 12:00 PM";
        QTest::newRow("morning") << QByteArray("UTC0") << "2025-03-07T09:30:00Z"
                                 << "07/03/25, 09:30 AM";
        QTest::newRow("fraction") << QByteArray("UTC0") << "2025-03-07T15:04:05.250Z"
                                  << "07/03/25, 03:04 PM";
        // The result replaces the whole text, so the words around the time are dropped.
        QTest::newRow("inside a text") << QByteArray("UTC0") << "at 2025-03-07T15:04:05Z."
                                       << "07/03/25, 03:04 PM";
        // The offset is that of the date shown, not of today: 10:30 UTC becomes 11:30 in January
        // and 12:30 in July.
        QTest::newRow("winter date, winter offset") << berlin << "2025-01-15T10:30:00Z"
                                                    << "15/01/25, 11:30 AM";
        QTest::newRow("summer date, summer offset") << berlin << "2025-07-15T10:30:00Z"
                                                    << "15/07/25, 12:30 PM";
        // The day must be taken after the offset is added: 22:30 plus two hours is 00:30 on the
        // 16th.
        QTest::newRow("offset moves the date") << berlin << "2025-07-15T22:30:00Z"
                                               << "16/07/25, 12:30 AM";
        // Without a closing Z the text is not recognised and comes back as it was, even though it
        // is a valid ISO time.
        QTest::newRow("no Z unchanged") << QByteArray("UTC0") << "2025-03-07T15:04:05+01:00"
                                        << "2025-03-07T15:04:05+01:00";
        QTest::newRow("no time unchanged") << QByteArray("UTC0") << "yesterday"
                                           << "yesterday";
    }

    void format_time() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        set_zone(zone);
        QCOMPARE(UtilTime::format_time(input), expected);
    }

    void parse_time_to_unix_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("digits") << "1700000000" << qint64(1700000000);
        QTest::newRow("server time") << "2025-03-07T15:04:05Z" << utc("2025-03-07T15:04:05Z");
        QTest::newRow("server time with fraction")
            << "2025-03-07T15:04:05.123Z" << utc("2025-03-07T15:04:05Z");
        // A T alone does not make a server time. Without the Z this text gives 0, as does a word
        // that merely contains a T.
        QTest::newRow("T without Z") << "2025-03-07T15:04:05" << qint64(0);
        QTest::newRow("a word with T") << "Tuesday" << qint64(0);
        QTest::newRow("no number") << "abc" << qint64(0);
    }

    void parse_time_to_unix() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QCOMPARE(UtilTime::parse_time_to_unix(text), seconds);
    }

    void is_expired_by_datetime_string_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expired");
        // An empty text means no expiry and so is not expired, whereas a text that holds no date
        // counts as expired.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a second ago") << "2025-03-07T09:59:59" << true;
        // The comparison is strict: a moment equal to the clock has not expired yet, one second
        // earlier has.
        QTest::newRow("now") << "2025-03-07T10:00:00" << false;
        QTest::newRow("in a second") << "2025-03-07T10:00:01" << false;
        QTest::newRow("with Z") << "2025-03-07T09:00:00Z" << true;
        QTest::newRow("offset named (11:00 UTC)") << "2025-03-07T12:00:00+01:00" << false;
        QTest::newRow("no date") << "soon" << true;
    }

    void is_expired_by_datetime_string() {
        QFETCH(QString, text);
        QFETCH(bool, expired);
        set_zone("EST+5"); // read as UTC whatever the local zone
        // Five hours behind UTC, a local reading of 09:59:59 would mean 14:59:59 UTC, which is not
        // expired, and the row for a second ago would fail.
        QCOMPARE(UtilTime::is_expired_by_datetime_string(text), expired);
    }

    void ticks_data() {
        QTest::addColumn<qint64>("tick");
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<bool>("within");
        // The interval is exclusive: tick 9501 lies 499 ms back and is within 500, tick 9500 is
        // exactly 500 back and is not.
        QTest::newRow("499 ms") << kTick - 499 << qint64(500) << true;
        QTest::newRow("500 ms") << kTick - 500 << qint64(500) << false;
        QTest::newRow("same tick") << kTick << qint64(500) << true;
        QTest::newRow("custom interval") << kTick - 150 << qint64(100) << false;
    }

    void ticks() {
        QFETCH(qint64, tick);
        QFETCH(qint64, interval);
        QFETCH(bool, within);
        QCOMPARE(UtilTime::in_diff_tick(tick, interval), within);
        QCOMPARE(UtilTime::diff_tick(tick), kTick - tick);
    }

    void default_interval_and_real_clock() {
        // Called without an interval, to check that the default still covers 499 ms.
        QCOMPARE(UtilTime::in_diff_tick(kTick - 499), true);
        UtilTime::reset_clock();
        // The real tick counts milliseconds from the start of this run (not since the epoch) and
        // moves with a monotonic clock: what it advances across a pause lies within what a timer
        // around it measured, to the millisecond each tick is cut to.
        QElapsedTimer outer;
        outer.start();
        const qint64 first = UtilTime::get_current_tick();
        // The inner timer starts after the first tick and is read before the second, so it
        // measures less than the ticks do; the outer one encloses both and measures more. The
        // order of these calls is what makes the two bounds hold.
        QElapsedTimer inner;
        inner.start();
        QTest::qSleep(30);
        const qint64 inner_ms = inner.elapsed();
        const qint64 second = UtilTime::get_current_tick();
        const qint64 outer_ms = outer.elapsed();
        // A count from the epoch would be above a million million milliseconds, far beyond the ten
        // minutes allowed here.
        QVERIFY2(first >= 0 && first < 10 * 60 * 1000, qPrintable(QString::number(first)));
        QVERIFY2(second - first >= inner_ms - 1 && second - first <= outer_ms + 1,
                 qPrintable(QStringLiteral("%1 ms against %2..%3").arg(second - first).arg(inner_ms).arg(outer_ms)));
        QVERIFY(UtilTime::is_same_day(double(QDateTime::currentSecsSinceEpoch())));
    }

    void is_seconds_passed_data() {
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("passed");
        // More than the given seconds must have gone by: 100 against 100 is not enough, 101 is.
        // For a future time the difference is -5, which is not above 0.
        QTest::newRow("exactly") << double(kNow - 100) << 100.0 << false;
        QTest::newRow("more") << double(kNow - 101) << 100.0 << true;
        QTest::newRow("future") << double(kNow + 5) << 0.0 << false;
    }

    void is_seconds_passed() {
        QFETCH(double, time);
        QFETCH(double, seconds);
        QFETCH(bool, passed);
        QCOMPARE(UtilTime::is_seconds_passed(time, seconds), passed);
    }
};

QTEST_GUILESS_MAIN(TestUtilTime)
#include "tst_util_time.moc"
