// test-label: unit
// The daily count of paid views, the offer rules and the quota sync with the service.
#include "reward_test_env.h"

#include "engine/vx_translations.h"

#include <QJsonDocument>

using namespace quorb::test;
using Reason = MaxAdHandler::RewardPromptReason;

// addColumn and QFETCH store the value in a QVariant, which needs the enum known as a metatype.
// The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(Reason)

namespace {

// Gives Unix seconds for a UTC date and time. Qt::UTC keeps the result independent of the TZ value
// that initTestCase sets.
double utc(int y, int m, int d, int h, int min, int s) {
    return double(QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC).toSecsSinceEpoch());
}

// Builds an answer without any network, for parse_quota alone. A failed one keeps the given body
// and differs only in the flag and the status.
VxResponse answer(const QByteArray& json, bool success = true) {
    return VxResponse(success, success ? 200 : 500, json, {{QStringLiteral("content-type"), QStringLiteral("application/json")}});
}

// Counts what really arrived at the fake, which is how the tests tell a sync that asked from one
// that answered out of local state.
int quota_requests(const fake::FakeService& fake) { return int(fake.requests_to(QStringLiteral("/api/reward/quota")).size()); }

} // namespace

// The tests go from the local count through the offer rules and the reading of a quota to the sync
// that joins them. They share VxContext's count and watch time, so each test sets these after
// building its RewardEnv and before it calls the handler.
class TestRewardQuota : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        VxTranslations::load(QStringLiteral("en"));
        // Days are UTC days wherever the device is: the local date here differs from UTC's for
        // hours around midnight.
        qputenv("TZ", "Pacific/Kiritimati");
        // Makes the C library take up the TZ value just set, so it has to follow qputenv and come
        // before any local time is worked out.
        tzset();
    }

    void day_rollover_data() {
        QTest::addColumn<double>("watched_at");
        QTest::addColumn<double>("now");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("time");
        // The zone is UTC+14, so this second is already 13:59:59 on 11 June there. The next UTC
        // second resets the count although the local date stays the same. From 00:00:00 to
        // 23:59:59 UTC the count is kept although the local date changes. Code that used local
        // days would fail both rows.
        const double last_second = utc(2025, 6, 10, 23, 59, 59);
        QTest::newRow("same UTC day, last second") << last_second << last_second << 6 << last_second;
        QTest::newRow("next UTC day, first second") << last_second << utc(2025, 6, 11, 0, 0, 0) << 0 << 0.0;
        QTest::newRow("first second to last second") << utc(2025, 6, 10, 0, 0, 0) << last_second << 6
                                                     << utc(2025, 6, 10, 0, 0, 0);
        QTest::newRow("a count held from yesterday") << utc(2025, 6, 9, 12, 0, 0) << utc(2025, 6, 10, 8, 0, 0) << 0 << 0.0;
        // A watch time of 0 means that no time is known. The count is then kept, not treated as
        // one from a day long past.
        QTest::newRow("no count held") << 0.0 << utc(2025, 6, 10, 8, 0, 0) << 6 << 0.0;
    }
    void day_rollover() {
        QFETCH(double, watched_at);
        QFETCH(double, now);
        QFETCH(int, count);
        QFETCH(double, time);
        // The environment's clock starts at the row's own time, which the handler takes as now.
        RewardEnv env(DevicePlatform::ANDROID, now);
        VxContext::inst()->rewarded_ad_watch_count = 6;
        VxContext::inst()->rewarded_ad_watch_time = watched_at;
        // This call does the reset and writes it back to VxContext, so the two checks on the
        // stored fields have to come after it.
        QCOMPARE(env.handler()->get_rewarded_ad_watch_count(), count);
        QCOMPARE(VxContext::inst()->rewarded_ad_watch_count, count);
        QCOMPARE(VxContext::inst()->rewarded_ad_watch_time, time);
        // Six views are allowed by default: a kept count of 6 leaves none, a reset one leaves all.
        QCOMPARE(env.handler()->can_watch_rewarded_ad(), count < 6);
    }

    // Each refused row fails by one rule while the rest of its values would pass, so a failure
    // points to that rule.
    void offer_rules_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("used");       // paid views today (of 6)
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<double>("days");    // since the first start; 0: not known yet
        QTest::addColumn<double>("credits");
        QTest::addColumn<bool>("offered");
        const int android = int(DevicePlatform::ANDROID);
        QTest::newRow("iOS") << int(DevicePlatform::IOS) << 0 << Reason::MANUAL << 30.0 << 0.0 << false;
        QTest::newRow("desktop") << int(DevicePlatform::OTHERS) << 0 << Reason::INSUFFICIENT_CREDITS << 30.0 << 0.0 << false;
        QTest::newRow("no view left") << android << 6 << Reason::MANUAL << 30.0 << 0.0 << false;
        QTest::newRow("one view left") << android << 5 << Reason::MANUAL << 30.0 << 0.0 << true;
        // The app-open reason is refused even on Android with all views left, no credits and an
        // old account.
        QTest::newRow("app open: never") << android << 0 << Reason::APP_OPEN << 30.0 << 0.0 << false;
        // The credit limit applies to new users asked for lack of credits. The rows place it
        // between 24.9, which is offered, and 25.9, which is not.
        QTest::newRow("new user with 30 credits short") << android << 0 << Reason::INSUFFICIENT_CREDITS << 2.0 << 30.0 << false;
        QTest::newRow("new user with 25.9 credits") << android << 0 << Reason::INSUFFICIENT_CREDITS << 2.0 << 25.9 << false;
        QTest::newRow("new user with 24.9 credits") << android << 0 << Reason::INSUFFICIENT_CREDITS << 2.0 << 24.9 << true;
        // The same 30 credits that were too many at day 2 are no obstacle at 3.01 days, just past
        // the third day.
        QTest::newRow("after the third day") << android << 0 << Reason::INSUFFICIENT_CREDITS << 3.01 << 30.0 << true;
        QTest::newRow("first start unknown: new") << android << 0 << Reason::INSUFFICIENT_CREDITS << 0.0 << 30.0 << false;
        // A user who asks by hand, or who has just run out after a generation, is offered the ad
        // whatever the balance and the age of the account.
        QTest::newRow("manual, new user, rich") << android << 0 << Reason::MANUAL << 1.0 << 500.0 << true;
        QTest::newRow("after generation, new user, rich")
            << android << 0 << Reason::CREDITS_EXHAUSTED_AFTER_GENERATION << 1.0 << 500.0 << true;
    }
    void offer_rules() {
        QFETCH(int, platform);
        QFETCH(int, used);
        QFETCH(Reason, reason);
        QFETCH(double, days);
        QFETCH(double, credits);
        QFETCH(bool, offered);
        RewardEnv env{DevicePlatform(platform)};
        VxContext* context = VxContext::inst();
        context->rewarded_ad_watch_count = used;
        // A used count needs a watch time of today, or the day rollover would clear it and the row
        // with no view left would be offered the ad.
        context->rewarded_ad_watch_time = used ? double(UtilTime::now_unix_seconds()) : 0.0;
        // Turns the age into a start time: 2.0 days is now minus 172800 seconds. 0 stays 0, which
        // stands for an unknown first start and counts as new.
        context->first_open_time = days > 0 ? double(UtilTime::now_unix_seconds()) - days * 86400.0 : 0.0;
        context->account_info->set_credits(credits);
        QCOMPARE(env.handler()->should_show_reward_prompt(reason), offered);
        // The app-open entry never shows or changes anything.
        env.handler()->show_app_open_rewarded_ad_prompt();
        // Checked in every row, so also where the other reasons would be offered the ad.
        QVERIFY(VxModal::inst()->dialog_names().isEmpty());
        QCOMPARE(context->rewarded_ad_watch_count, used);
    }

    // The rows fix which fields are read and what becomes of values that cannot be used: such a
    // field is passed over and the next name is tried, so one bad field does not spoil the quota.
    // The claimed number and the limit may each be derived when remaining is given.
    void parse_quota_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("claimed"); // -1: no quota
        QTest::addColumn<int>("limit");
        // The claimed number may come as text. The limit is missing and is derived as 2 used + 4
        // remaining = 6.
        QTest::newRow("nested, used as text") << QByteArray(R"({"code":0,"data":{"reward_quota":{"used":"2","remaining":4}}})") << 2 << 6;
        // The other way round: no claimed number is given, so it is 5 total - 3 remaining = 2.
        QTest::newRow("remaining and total") << QByteArray(R"({"code":0,"data":{"remaining":3,"total":5}})") << 2 << 5;
        // Fractions are cut, not rounded, so 1.9 gives 1. A negative number is treated as absent.
        QTest::newRow("negative skipped, real cut, limit text")
            << QByteArray(R"({"code":0,"data":{"claimed_count":-1,"count":1.9,"limit":"6"}})") << 1 << 6;
        QTest::newRow("flat") << QByteArray(R"({"code":0,"data":{"claimed_count":4,"daily_limit":10}})") << 4 << 10;
        QTest::newRow("real text cut") << QByteArray(R"({"code":0,"data":{"used":" 3.7 ","max_count":"8.2"}})") << 3 << 8;
        // The data object itself holds no usable field, so the search goes on to the object nested
        // under quota.
        QTest::newRow("second candidate") << QByteArray(R"({"code":0,"data":{"x":1,"quota":{"watch_count":1,"total":3}}})") << 1 << 3;
        // true must not be read as 1, nor false as a limit of 0. The numbers under count and limit
        // are taken instead.
        QTest::newRow("booleans do not read")
            << QByteArray(R"({"code":0,"data":{"claimed_count":true,"count":2,"daily_limit":false,"limit":7}})") << 2 << 7;
        // A 0 in watched_count is a real value and ends the search. Here quota is a plain number
        // and serves as the limit, while in the second-candidate row it is an object that holds
        // the fields.
        QTest::newRow("lists and objects do not read")
            << QByteArray(R"({"code":0,"data":{"claimed":[1],"used":{"a":1},"watched_count":0,"quota":5}})") << 0 << 5;
        QTest::newRow("texts that are no numbers")
            << QByteArray(R"({"code":0,"data":{"claimed_count":"two","count":"2","limit":"six","total":6}})") << 2 << 6;
        // Text such as nan or inf can be turned into a double without an error, and 1e400 is
        // beyond a double's range. None of them may reach the cut to int.
        QTest::newRow("non-finite texts")
            << QByteArray(R"({"code":0,"data":{"claimed_count":"nan","count":"inf","used":1,"limit":"-inf","total":"1e400","quota":4}})")
            << 1 << 4;
        // 3000000000 does not fit an int and is skipped, while 2147483647, the largest int, is
        // still accepted.
        QTest::newRow("huge values skipped")
            << QByteArray(R"({"code":0,"data":{"claimed_count":3000000000,"count":1,"daily_limit":"99999999999","limit":2147483647}})")
            << 1 << 2147483647;
        // The sum 2147483647 + 2147483647 would overflow an int, so the derived limit stops at the
        // largest one.
        QTest::newRow("derived limit cannot overflow")
            << QByteArray(R"({"code":0,"data":{"claimed_count":2147483647,"remaining":2147483647}})") << 2147483647
            << 2147483647;
        // 3 - 5 would be -2. The result is raised to 0 and still counts as a quota.
        QTest::newRow("claimed from limit, at least 0")
            << QByteArray(R"({"code":0,"data":{"daily_limit":3,"remaining":5}})") << 0 << 3;
        // Without a remaining number nothing can replace the missing limit, and half a quota
        // counts as none.
        QTest::newRow("limit missing") << QByteArray(R"({"code":0,"data":{"claimed_count":1}})") << -1 << 0;
        QTest::newRow("data not an object") << QByteArray(R"({"code":0,"data":[1,2]})") << -1 << 0;
        QTest::newRow("no data") << QByteArray(R"({"code":0})") << -1 << 0;
    }
    void parse_quota() {
        QFETCH(QByteArray, json);
        QFETCH(int, claimed);
        QFETCH(int, limit);
        const auto quota = MaxAdHandler::parse_quota(answer(json));
        // A claimed value of -1 in the table stands for no quota, and the limit column has no
        // meaning in those rows.
        QCOMPARE(quota.has_value(), claimed >= 0);
        if (!quota) return;
        QCOMPARE(quota->claimed, claimed);
        QCOMPARE(quota->limit, limit);
    }
    void parse_quota_failed_answer() {
        // The body would read well, so the failed flag alone has to rule it out. The second answer
        // succeeds but is not JSON.
        QVERIFY(!MaxAdHandler::parse_quota(answer(R"({"code":0,"data":{"claimed_count":1,"daily_limit":6}})", false)));
        QVERIFY(!MaxAdHandler::parse_quota(VxResponse(true, 200, "claimed_count=1")));
    }

    // Each row starts from a count of 5 and a limit of 6, so what is left alone can be told from
    // what is replaced.
    void apply_quota_data() {
        QTest::addColumn<int>("claimed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("daily_limit");
        QTest::addColumn<bool>("notified");
        QTest::newRow("limit 0 changes nothing") << 2 << 0 << 5 << 6 << false;
        // The count is cut to the limit: 9 claimed of 4 gives 4, so the remaining number cannot
        // fall below zero.
        QTest::newRow("claimed above the limit") << 9 << 4 << 4 << 4 << true;
        QTest::newRow("none claimed: no time") << 0 << 8 << 0 << 8 << true;
        QTest::newRow("some claimed") << 3 << 10 << 3 << 10 << true;
    }
    void apply_quota() {
        QFETCH(int, claimed);
        QFETCH(int, limit);
        QFETCH(int, count);
        QFETCH(int, daily_limit);
        QFETCH(bool, notified);
        RewardEnv env;
        VxContext* context = VxContext::inst();
        context->rewarded_ad_watch_count = 5;
        // A time one minute old makes the update visible: a quota that is applied moves it to now,
        // or to 0 when nothing is claimed.
        context->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds()) - 60;
        QSignalSpy wallet(context->account_info, &AccountInfo::on_wallet_changed);
        env.handler()->apply_quota(claimed, limit);
        QCOMPARE(context->rewarded_ad_watch_count, count);
        QCOMPARE(env.handler()->daily_limit(), daily_limit);
        // A quota that is applied sends the wallet signal once, and a rejected one is silent.
        QCOMPARE(wallet.size(), notified ? 1 : 0);
        if (notified)
            QCOMPARE(context->rewarded_ad_watch_time, count > 0 ? double(UtilTime::now_unix_seconds()) : 0.0);
    }

    // A local count used up asks the service, at most once a minute; a view left asks nothing.
    void sync_cooldown() {
        RewardEnv env;
        env.sign_in();
        // The service agrees that all six views are used, so the first sync asks and still returns
        // false.
        env.fake.set_reward_paid_views("user-1", 6);
        VxContext::inst()->rewarded_ad_watch_count = 6;
        VxContext::inst()->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
        MaxAdHandler* handler = env.handler();
        QVERIFY(!run(handler->sync_reward_quota_when_local_exhausted()));
        QCOMPARE(quota_requests(env.fake), 1);
        // Half a minute later the count is still used up, but the answer comes from local state
        // and the number of requests stays at 1.
        VirtualTime::inst().move_to(30);
        QVERIFY(!run(handler->sync_reward_quota_when_local_exhausted()));
        QCOMPARE(quota_requests(env.fake), 1);
        // Past the minute a new request is allowed. The service now reports 4 of 6, so the sync
        // returns true and the local count drops to 4.
        VirtualTime::inst().move_to(61);
        env.fake.set_reward_paid_views("user-1", 4);
        QVERIFY(run(handler->sync_reward_quota_when_local_exhausted()));
        QCOMPARE(quota_requests(env.fake), 2);
        QCOMPARE(VxContext::inst()->rewarded_ad_watch_count, 4);
        // A view is left: no request.
        VirtualTime::inst().move_to(200);
        QVERIFY(run(handler->sync_reward_quota_when_local_exhausted()));
        QCOMPARE(quota_requests(env.fake), 2);
    }

    // Two callers at once: one request, and both read its result.
    void sync_shared_by_two_callers_data() {
        QTest::addColumn<int>("shape");
        QTest::newRow("flat") << int(fake::FakeService::QuotaShape::FLAT);
        QTest::newRow("nested text") << int(fake::FakeService::QuotaShape::NESTED_TEXT);
        QTest::newRow("remaining and total") << int(fake::FakeService::QuotaShape::REMAINING_TOTAL);
    }
    void sync_shared_by_two_callers() {
        QFETCH(int, shape);
        RewardEnv env;
        env.sign_in();
        env.fake.set_quota_shape(fake::FakeService::QuotaShape(shape));
        env.fake.set_reward_daily_limit(8);
        env.fake.set_reward_paid_views("user-1", 3);
        // Only the first answer is scripted, and it is held so that the two calls overlap. The
        // shape chosen above comes into play with the later sync, which the fake answers itself.
        env.fake.script("GET", "reward/quota", [](const fake::Request&) {
            return fake::Reply::held(fake::Reply::ok(QJsonObject{{"claimed_count", 3}, {"daily_limit", 8}}));
        }, 1);
        VxContext::inst()->rewarded_ad_watch_count = 6;
        VxContext::inst()->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
        MaxAdHandler* handler = env.handler();
        std::optional<bool> first, second;
        // Stores a task's result through the pointer, so the optional shows whether that caller
        // has its answer yet. The task is taken by value and lives as long as this coroutine, and
        // the two optionals must outlive it.
        auto wait_for = [](std::optional<bool>* out, QCoro::Task<bool> task) -> QCoro::Task<> {
            *out = co_await std::move(task);
        };
        // QCoro tasks start running when they are created, so both syncs are under way before the
        // first wait below.
        auto a = wait_for(&first, handler->sync_reward_quota_when_local_exhausted());
        auto b = wait_for(&second, handler->sync_reward_quota_when_local_exhausted());
        QVERIFY(QTest::qWaitFor([&] { return env.fake.held_count() == 1; }, 5000));
        // Neither caller may return early, for instance with a false taken from the old local
        // count.
        QVERIFY(!first && !second);
        env.fake.release_held();
        QVERIFY(QTest::qWaitFor([&] { return first && second; }, 5000));
        // 3 of 8 are claimed, so both callers find views left. The second one gets the outcome of
        // the shared request, not the refusal of the cooldown.
        QVERIFY(*first && *second);
        QCOMPARE(quota_requests(env.fake), 1);
        QCOMPARE(handler->daily_limit(), 8);
        QCOMPARE(VxContext::inst()->rewarded_ad_watch_count, 3);
        // The fake's own shapes read the same.
        VirtualTime::inst().move_to(100);
        // The limit is 8 by now, so a count of 6 would leave views open and no request would be
        // sent. 8 counts as used up again, and by then the minute is over.
        VxContext::inst()->rewarded_ad_watch_count = 8;
        env.fake.set_reward_paid_views("user-1", 5);
        QVERIFY(run(handler->sync_reward_quota_when_local_exhausted()));
        QCOMPARE(VxContext::inst()->rewarded_ad_watch_count, 5);
        QCOMPARE(handler->daily_limit(), 8);
    }

    // A failed sign-in or an answer without a quota ends the sync silently.
    void sync_failures() {
        RewardEnv env;
        env.sign_in();
        VxContext::inst()->rewarded_ad_watch_count = 6;
        VxContext::inst()->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
        // remaining alone gives neither a claimed number nor a limit, so the answer succeeds but
        // holds no quota, and the local count must stay at 6.
        env.fake.script_reply("GET", "reward/quota", fake::Reply::ok(QJsonObject{{"remaining", 2}}));
        VxModal::inst()->clear_records();
        QVERIFY(!run(env.handler()->sync_reward_quota_when_local_exhausted()));
        QCOMPARE(VxContext::inst()->rewarded_ad_watch_count, 6);
        QVERIFY(VxModal::inst()->shown_toasts().isEmpty()); // sent without the error toasts
        env.fake.script_reply("GET", "reward/quota", fake::Reply::error(5000));
        // Moves past the minute, so that the second sync is not stopped by the cooldown and meets
        // the service error.
        VirtualTime::inst().move_to(70);
        QVERIFY(!run(env.handler()->sync_reward_quota_when_local_exhausted()));
        QVERIFY(VxModal::inst()->shown_toasts().isEmpty());
    }

    // The prompt with a quota sync: none left after it is the daily-limit toast, no prompt.
    void prompt_with_quota_sync() {
        RewardEnv env;
        env.sign_in();
        // Both sides say that the day is used up, so the sync does take place and its result
        // changes nothing about the refusal.
        env.fake.set_reward_paid_views("user-1", 6);
        VxContext::inst()->rewarded_ad_watch_count = 6;
        VxContext::inst()->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
        // The spy has to exist before the call, because the quota applied during the sync is what
        // sends the signal. The check below asks for at least one, as the exact number is not part
        // of the rule.
        QSignalSpy wallet(VxContext::inst()->account_info, &AccountInfo::on_wallet_changed);
        VxModal::inst()->clear_records();
        QVERIFY(!run(env.handler()->show_rewarded_ad_prompt_with_quota_sync(Reason::MANUAL, QStringLiteral("x"))));
        QCOMPARE(VxModal::inst()->shown_toasts().size(), 1);
        QCOMPARE(VxModal::inst()->shown_toasts().first().key, QStringLiteral("LOC_REWARD_AD_DAILY_LIMIT"));
        QVERIFY(wallet.size() >= 1);
        // The toast takes the place of the prompt: the call returns false and no dialog has been
        // opened.
        QVERIFY(VxModal::inst()->dialog_names().isEmpty());
        QCOMPARE(quota_requests(env.fake), 1);
    }
};

// As the test class is declared in this source file, its moc output is included below, after the
// class it refers to.
QTEST_MAIN(TestRewardQuota)
#include "tst_reward_quota.moc"
