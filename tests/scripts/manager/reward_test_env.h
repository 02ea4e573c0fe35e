#pragma once

// What the reward tests share: a virtual clock behind the rewarded-ad handler's sleeper, the
// app's clock and the fake's UTC clock; the scripted ad SDK; recorded analytics; the platform
// forced per test; and a loop that runs a flow until it settles, moving virtual time on only
// while nothing else is under way.

#include "../network/network_test_env.h"
#include "engine/vx_gate.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "platform/rewarded_ads/scripted_rewarded_ads.h"
#include "prefab/report_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_device_info.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace quorb::test {

// Virtual time: every wait of the handler lands here and ends only when the test moves time on.
class VirtualTime {
public:
    struct Sleep {
        double wake = 0;
        std::shared_ptr<VxGate> gate;
    };

    static VirtualTime& inst() {
        static VirtualTime time;
        return time;
    }

    // Starts at a UTC time (the app's clock and the fake's follow).
    void start(double unix_seconds, fake::FakeService* fake) {
        base = unix_seconds;
        now = 0;
        sleeps.clear();
        asked.clear();
        _fake = fake;
        if (_fake) _fake->set_utc_now(base);
        UtilTime::set_clock({[] { return qint64((inst().base + inst().now) * 1000.0); },
                             [] { return qint64(inst().now * 1000.0); }});
        MaxAdHandler::set_sleeper(&VirtualTime::sleep);
    }
    void stop() {
        for (auto& s : std::exchange(sleeps, {})) s.gate->open();
        MaxAdHandler::set_sleeper(nullptr);
        UtilTime::reset_clock();
        _fake = nullptr;
    }

    static QCoro::Task<> sleep(double seconds) {
        auto gate = std::make_shared<VxGate>();
        inst().asked.append(seconds);
        inst().sleeps.append({inst().now + std::max(0.0, seconds), gate});
        co_await gate->wait();
    }

    // Moves time to the earliest wake and ends the waits due then. False when none waits.
    bool advance_next() {
        if (sleeps.isEmpty()) return false;
        double wake = sleeps.first().wake;
        for (const auto& s : sleeps) wake = std::min(wake, s.wake);
        move_to(wake);
        return true;
    }
    void move_to(double t) {
        if (t > now) {
            if (_fake) _fake->advance_utc(t - now);
            now = t;
        }
        QList<Sleep> due;
        for (int i = sleeps.size() - 1; i >= 0; --i)
            if (sleeps[i].wake <= now) due.prepend(sleeps.takeAt(i));
        for (auto& s : due) s.gate->open();
    }

    double base = 0;
    double now = 0;
    QList<Sleep> sleeps;
    QList<double> asked; // every wait asked for, in order

private:
    fake::FakeService* _fake = nullptr;
};

// The scope of one reward test.
class RewardEnv : public FakeEnv {
public:
    explicit RewardEnv(DevicePlatform platform = DevicePlatform::ANDROID,
                       double utc_start = QDateTime(QDate(2025, 6, 10), QTime(12, 0), Qt::UTC).toSecsSinceEpoch())
        : analytics(std::make_shared<RecordingAnalyticsService>()) {
        AnalyticsRegistry::register_analytics(QStringLiteral("Firebase"), analytics);
        ReportHandler::reset();
        // Made first: creating the device info writes the machine's platform into Env.
        VxDeviceInfo::inst();
        _platform = Env::PLATFORM;
        Env::PLATFORM = platform;
        _sdk_key = Env::APPLOVIN_SDK_KEY;
        _unit = Env::APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID;
        Env::APPLOVIN_SDK_KEY = QStringLiteral("test-sdk-key");
        Env::APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID = QStringLiteral("unit-android");
        auto scripted = std::make_unique<ScriptedRewardedAds>();
        ads = scripted.get();
        RewardedAds::install(std::move(scripted));
        MaxAdHandler::install(std::make_unique<MaxAdHandler>());
        VirtualTime::inst().start(utc_start, &fake);
        VxContext* context = VxContext::inst();
        context->rewarded_ad_watch_count = 0;
        context->rewarded_ad_watch_time = 0;
        context->first_open_time = utc_start - 30 * 86400.0;
        context->account_info->set_credits(0);
    }
    ~RewardEnv() {
        // The handler goes first: loops still waiting then find it gone when their waits end.
        MaxAdHandler::install(nullptr);
        VirtualTime::inst().stop();
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        RewardedAds::install(nullptr);
        Env::PLATFORM = _platform;
        Env::APPLOVIN_SDK_KEY = _sdk_key;
        Env::APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID = _unit;
        AnalyticsRegistry::clear();
        ReportHandler::reset();
    }

    MaxAdHandler* handler() const { return MaxAdHandler::inst(); }

    // Nothing in flight: no request, no pending SDK answer, no queued call.
    bool idle() const { return AioNetwork::inst()->in_flight() == 0 && !ads->is_busy() && fake.held_count() == 0; }

    // Runs events until `done` holds; virtual time moves to the next wake only after a few idle
    // rounds. `before_advance` runs before each move. True when `done` held.
    bool run_until(const std::function<bool()>& done, const std::function<void()>& before_advance = {},
                   int max_rounds = 4000) {
        int idle_rounds = 0;
        for (int i = 0; i < max_rounds; ++i) {
            if (done()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!idle()) {
                idle_rounds = 0;
                QTest::qWait(1);
                continue;
            }
            if (++idle_rounds < 3) continue;
            idle_rounds = 0;
            if (VirtualTime::inst().sleeps.isEmpty()) continue;
            if (before_advance) before_advance();
            VirtualTime::inst().advance_next();
        }
        return done();
    }
    // Runs until nothing is in flight and no wait is pending (or `max_rounds` ran out).
    void settle(int max_rounds = 4000) {
        run_until([this] { return idle() && VirtualTime::inst().sleeps.isEmpty(); }, {}, max_rounds);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // Event names and the parameters of one event.
    QStringList event_names() const { return analytics->names(); }
    QVariantMap event(const QString& name) const {
        for (const auto& e : analytics->events)
            if (e.name == name) return e.params;
        return {};
    }
    int event_count(const QString& name) const { return int(analytics->names().count(name)); }
    // API request lines of the reward area and the wallet, in order.
    QStringList reward_requests() const {
        QStringList out;
        for (const QString& line : fake::request_lines(fake.requests()))
            if (line.contains(QLatin1String("/api/reward")) || line.contains(QLatin1String("/adnet")))
                out << line;
        return out;
    }

    ScriptedRewardedAds* ads = nullptr;
    std::shared_ptr<RecordingAnalyticsService> analytics;

private:
    DevicePlatform _platform;
    QString _sdk_key;
    QString _unit;
};

} // namespace quorb::test
