// test-label: unit
// The rewarded-ad watch flow against the fake over loopback, with the scripted SDK and virtual
// time: one table of flows, each checked on the reward requests, the toasts in order, the day's
// count, the analytics events and what the ad network granted.
#include "reward_test_env.h"
#include "test_support.h"

#include "engine/vx_translations.h"
#include "scripts/data/account_info.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace quorb::test;
using Show = ScriptedRewardedAds::Show;
using Load = ScriptedRewardedAds::Load;

namespace {

// Each row runs in a new RewardEnv and starts one flow, and the table counts on the fake giving
// that first transaction this id. READ and CANCEL below spell the same id in their paths.
const QString TX = QStringLiteral("rtx-1");
const QString CREATE = QStringLiteral("POST /api/reward/transaction");
const QString PAY = QStringLiteral("POST /adnet/reward");
const QString READ = QStringLiteral("GET /api/reward/transaction/rtx-1");
const QString CANCEL = QStringLiteral("DELETE /api/reward/transaction/rtx-1");

// shown_toast_keys() is compared with this finished text because the amount is part of the toast.
// qtTrId gives the translated text only once VxTranslations::load has run, so rows() must not be
// called before initTestCase.
QString paid_text() { return qtTrId("LOC_REWARD_AD_PAID").arg(25); }

// The ad network's callback, made by the test itself.
bool pay(fake::FakeService& fake, const QString& tx_id) {
    // The callback goes over real HTTP to the fake, as the scripted SDK's own would, so the fake's
    // bookkeeping of grants is exercised too. The body carries only the transaction id.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(fake.ad_network_callback_url()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QByteArrayLiteral("{\"custom_data\":\"") + tx_id.toUtf8() + "\"}");
    // qWaitFor keeps the event loop turning, which the fake needs to answer, and gives up after
    // five seconds of real time. The reply may be released only after this wait, since the lambda
    // reads it.
    const bool done = QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    reply->deleteLater();
    // A reply that carries an error is finished as well, so the grant count is what proves the
    // payment. Exactly 1 also fails a callback that was booked twice.
    return done && fake.reward_grants(tx_id) == 1;
}

// The cast lets QCOMPARE set the result against a plain int literal, as the macro wants both sides
// to have the same type.
int count_of(const QStringList& list, const QString& item) { return int(list.count(item)); }

// One flow with its script and its expected traces. flows() skips the comparison of requests,
// toasts or events when that list is empty, while count and grants are compared for every row. A
// row that expects no requests at all therefore needs the special case in flows().
struct Row {
    const char* name;
    // Runs after sign-in and before the flow starts, so it can script both the SDK and the fake's
    // answers.
    std::function<void(RewardEnv&)> setup;
    QStringList requests;            // reward-area requests in order (empty with `any_order`)
    QStringList toasts;              // in order; the paid toast as its text
    int count = 0;                   // paid views counted today afterwards
    int grants = 0;                  // views the ad network paid for rtx-1
    QStringList events;              // analytics names in order
    // Runs before the final comparison of count and grants, so whatever it triggers late, such as
    // a second signal or a released answer, must still leave those two numbers as the row states
    // them.
    std::function<void(RewardEnv&)> after = {}; // more checks (and a late callback)
    // Passed on to run_until, to act at a chosen point of the waiting.
    std::function<void(RewardEnv&)> before_advance = {};
};

// The table is built anew on every call: flows_data() uses it for the names, and flows() picks the
// row by index. Both calls must give the same rows in the same order. The lambdas capture by value
// because they outlive this function's locals.
QList<Row> rows() {
    const QString paid = paid_text();
    // The full trail of a view that was displayed, reported by the SDK and then found paid. Rows
    // that use it also prove that none of the four events is sent twice.
    const QStringList watched_events{"start_reward_ad", "finish_reward_ad_displayed", "finish_reward_ad_sdk",
                                     "finish_reward_ad_paid"};
    // With this callback set, the scripted SDK reports the view to the fake and the PAY request
    // appears. Rows that leave it out get no payment unless the test makes one itself.
    auto pays = [](RewardEnv& env) { env.ads->script.pay_callback = QUrl(env.fake.ad_network_callback_url()); };
    return {
        {"no view left",
         [](RewardEnv&) {
             // Both fields are needed: a count of 6 with a watch time from an earlier UTC day
             // would be reset to 0, and the flow would start. With today's time the limit of 6 is
             // reached, and the flow ends before it touches the service or the SDK.
             VxContext::inst()->rewarded_ad_watch_count = 6;
             VxContext::inst()->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
         },
         {}, {"LOC_REWARD_AD_DAILY_LIMIT"}, 6, 0, {},
         [](RewardEnv& env) { QVERIFY(env.ads->calls.isEmpty()); }},
        {"ready ad: shown at once, custom data is the transaction",
         [pays](RewardEnv& env) {
             // With an ad ready there is no load call: the list of calls in this row goes from
             // initialize straight to show.
             env.ads->script.ready = true;
             pays(env);
         },
         {CREATE, PAY, READ}, {"LOC_REWARD_AD_VERIFYING", paid}, 1, 1, watched_events,
         [](RewardEnv& env) {
             // The last argument of show is the transaction id. It is what ties the ad network's
             // callback to the claim that the app reads afterwards.
             QCOMPARE(env.ads->calls, (QStringList{"verbose", "initialize test-sdk-key [unit-android]",
                                                   "show unit-android reward_credits rtx-1"}));
             QCOMPARE(env.ads->shown_custom_data, QStringList{TX});
             // The account starts with 1000 credits and one view pays 25. The next check wants the
             // same sum in the app's own copy, so the payment has reached the client as well as
             // the service.
             QCOMPARE(env.fake.balance("user-1"), 1000 + 25);
             QCOMPARE(VxContext::inst()->account_info->credits(), 1025.0);
             const QVariantMap p = env.event("finish_reward_ad_paid");
             QCOMPARE(p.value("tx_id").toString(), TX);
             QCOMPARE(p.value("claim_status").toString(), QStringLiteral("paid"));
             QCOMPARE(p.value("reason").toString(), QStringLiteral("manual"));
             QCOMPARE(p.value("source").toString(), QStringLiteral("test"));
             // Both numbers describe the state before this view was counted: 0 used, so 6 - 0 = 6
             // remaining, although the count is 1 by the time the row ends.
             QCOMPARE(p.value("watch_count_before").toInt(), 0);
             QCOMPARE(p.value("remaining_before").toInt(), 6);
             QCOMPARE(p.value("ad_unit_id").toString(), QStringLiteral("unit-android"));
             const QVariantMap sdk = env.event("finish_reward_ad_sdk");
             QCOMPARE(sdk.value("reward").toString(), QStringLiteral("25 credits"));
             QCOMPARE(sdk.value("ad_network").toString(), QStringLiteral("ScriptedNetwork"));
         }},
        {"no ad ready: loaded, then shown",
         [pays](RewardEnv& env) { pays(env); },
         {CREATE, PAY, READ}, {"LOC_REWARD_AD_VERIFYING", paid}, 1, 1, watched_events,
         [](RewardEnv& env) {
             // mid(2) drops the verbose and initialize calls, which come first here too, and
             // leaves the load followed by the show.
             QCOMPARE(env.ads->calls.mid(2), (QStringList{"load unit-android", "show unit-android reward_credits rtx-1"}));
         }},
        {"load failure: cancelled and re-read",
         [](RewardEnv& env) { env.ads->script.load = Load::FAILED; },
         {CREATE, CANCEL, READ}, {"LOC_REWARD_AD_LOAD_FAILED"}, 0, 0,
         {"start_reward_ad", "fail_reward_ad_unavailable"},
         [](RewardEnv& env) {
             // A flow that ends before anything is shown does not leave its transaction open: the
             // DELETE cancels it, and one read afterwards confirms the outcome. The day's count
             // stays at 0.
             QCOMPARE(env.fake.reward_status(TX), QStringLiteral("canceled"));
             const QVariantMap p = env.event("fail_reward_ad_unavailable");
             QCOMPARE(p.value("error_code").toString(), QStringLiteral("load_failed"));
             QCOMPARE(p.value("error_message").toString(), QStringLiteral("No fill"));
             QCOMPARE(p.value("mediated_network_error_code").toInt(), 204);
         }},
        {"load time-out, then a late loaded",
         [](RewardEnv& env) { env.ads->script.load = Load::SILENT; },
         {CREATE, CANCEL, READ}, {"LOC_REWARD_AD_LOAD_TIMEOUT"}, 0, 0,
         {"start_reward_ad", "fail_reward_ad_unavailable"},
         [](RewardEnv& env) {
             // The silent load is ended by a virtual wait of 20 seconds, so the row takes no such
             // time in reality.
             QVERIFY(VirtualTime::inst().asked.contains(20.0));
             QCOMPARE(env.event("fail_reward_ad_unavailable").value("error_code").toString(),
                      QStringLiteral("load_timeout"));
             // The flow is over when this signal arrives. It must not bring up an ad the user no
             // longer waits for, nor add a second toast. settle() lets any work it started run
             // before the calls are inspected.
             emit env.ads->loaded(QStringLiteral("unit-android"), env.ads->info_for("unit-android"));
             env.settle();
             for (const QString& call : env.ads->calls) QVERIFY2(!call.startsWith("show"), qPrintable(call));
             QCOMPARE(shown_toast_keys(), QStringList{"LOC_REWARD_AD_LOAD_TIMEOUT"});
         }},
        {"display failure",
         [](RewardEnv& env) {
             // The ad was ready but never appeared, so finish_reward_ad_displayed is missing from
             // the events and the failure is reported as unavailable, not as a failed claim.
             env.ads->script.ready = true;
             env.ads->script.show = Show::DISPLAY_FAILED;
         },
         {CREATE, CANCEL, READ}, {"LOC_REWARD_AD_DISPLAY_FAILED"}, 0, 0,
         {"start_reward_ad", "fail_reward_ad_unavailable"},
         [](RewardEnv& env) {
             QCOMPARE(env.event("fail_reward_ad_unavailable").value("error_code").toString(),
                      QStringLiteral("display_failed"));
         }},
        {"hidden before the reward: the cancel finds it paid",
         [pays](RewardEnv& env) {
             // Here the cancel crosses a payment that has already been made, and the claim may be
             // settled by more than one path. The order of requests and toasts is not fixed, so
             // those lists stay empty and the checks below hold for any order.
             env.ads->script.ready = true;
             env.ads->script.show = Show::HIDDEN_BEFORE_REWARD;
             pays(env);
         },
         {}, {}, 1, 1, {},
         [paid](RewardEnv& env) {
             const QStringList shown = shown_toast_keys();
             // Whichever path learns of the payment first, the user ends with the paid toast, sees
             // it once and is not told that the ad was not completed.
             QCOMPARE(shown.last(), paid);
             QCOMPARE(count_of(shown, paid), 1);
             QVERIFY(!shown.contains("LOC_REWARD_AD_NOT_COMPLETED"));
             QVERIFY(env.reward_requests().contains(CANCEL));
             QCOMPARE(env.event_count("finish_reward_ad_paid"), 1);
             QCOMPARE(env.event_count("fail_reward_ad_claim"), 0);
         }},
        {"hidden early: not completed, nothing granted",
         [](RewardEnv& env) {
             // The ad was displayed and closed without a reward. That is a failed claim with
             // status canceled, unlike the load and display failures above, which are reported as
             // unavailable.
             env.ads->script.ready = true;
             env.ads->script.show = Show::HIDDEN_ONLY;
         },
         {CREATE, CANCEL, READ}, {"LOC_REWARD_AD_NOT_COMPLETED"}, 0, 0,
         {"start_reward_ad", "finish_reward_ad_displayed", "fail_reward_ad_claim"},
         [](RewardEnv& env) {
             QCOMPARE(env.event("fail_reward_ad_claim").value("claim_status").toString(), QStringLiteral("canceled"));
             QCOMPARE(env.fake.reward_status(TX), QStringLiteral("canceled"));
             QCOMPARE(env.fake.balance("user-1"), 1000);
             // Closing an ad triggers the load of the next one, so a later flow can find it ready.
             QCOMPARE(env.ads->calls.last(), QStringLiteral("load unit-android"));
         }},
        {"hidden when already paid",
         [pays](RewardEnv& env) {
             env.ads->script.ready = true;
             // REWARD_ONLY leaves out the hidden signal, so the flow can finish as paid while the
             // ad still counts as open. The row sends that signal itself afterwards.
             env.ads->script.show = Show::REWARD_ONLY;
             pays(env);
         },
         {CREATE, PAY, READ}, {"LOC_REWARD_AD_VERIFYING", paid}, 1, 1, watched_events,
         [](RewardEnv& env) {
             emit env.ads->hidden(QStringLiteral("unit-android"), env.ads->info_for("unit-android"));
             env.settle();
             // Hiding an ad whose claim is settled must not send a cancel or a further read. The
             // only effect left is the load of the next ad.
             QCOMPARE(env.reward_requests(), (QStringList{CREATE, PAY, READ}));
             QCOMPARE(shown_toast_keys().size(), 2);
             QCOMPARE(env.ads->calls.last(), QStringLiteral("load unit-android"));
         }},
        {"reward reported twice: verified and counted once",
         [pays](RewardEnv& env) {
             env.ads->script.ready = true;
             // The second report must start neither another verification nor another count: one
             // READ, one finish_reward_ad_sdk and a count of 1.
             env.ads->script.show = Show::REWARD_TWICE;
             pays(env);
         },
         {CREATE, PAY, READ}, {"LOC_REWARD_AD_VERIFYING", paid}, 1, 1, watched_events, {}},
        {"paid at the last read, after the whole budget",
         [](RewardEnv& env) {
             // No callback is set, so each read finds the claim undecided until before_advance
             // pays it.
             env.ads->script.ready = true;
             env.ads->script.show = Show::REWARD_ONLY;
         },
         {}, {"LOC_REWARD_AD_VERIFYING", paid}, 1, 1, watched_events,
         [](RewardEnv& env) {
             // One read comes at once and one after each of the ten waits, which makes 11. The
             // payment made during the tenth wait is thus seen by the last read.
             QCOMPARE(count_of(env.reward_requests(), READ), 11);
             // Each wait is 1.5 times the one before, with a ceiling of 5 seconds: 3.796875 * 1.5
             // would be about 5.7 and becomes 5. Together the waits come to 30.390625 virtual
             // seconds. The list is compared whole, so a wait of any other kind in this flow would
             // fail the row.
             QCOMPARE(VirtualTime::inst().asked,
                      (QList<double>{0.5, 0.75, 1.125, 1.6875, 2.53125, 3.796875, 5, 5, 5, 5}));
         },
         [](RewardEnv& env) {
             // The ad network pays while the tenth wait runs.
             if (VirtualTime::inst().asked.size() == 10 && env.fake.reward_grants(TX) == 0)
                 QVERIFY(pay(env.fake, TX));
         }},
        {"never decided: expired after the budget",
         [](RewardEnv& env) {
             // The same wait plan as in the row above, but nobody pays. After the eleventh read
             // the client gives up, with expired as the claim status and nothing counted.
             env.ads->script.ready = true;
             env.ads->script.show = Show::REWARD_ONLY;
         },
         {}, {"LOC_REWARD_AD_VERIFYING", "LOC_REWARD_AD_EXPIRED"}, 0, 0,
         {"start_reward_ad", "finish_reward_ad_displayed", "finish_reward_ad_sdk", "fail_reward_ad_claim"},
         [](RewardEnv& env) {
             QCOMPARE(count_of(env.reward_requests(), READ), 11);
             const QVariantMap p = env.event("fail_reward_ad_claim");
             QCOMPARE(p.value("claim_status").toString(), QStringLiteral("expired"));
             QVERIFY(!p.value("expire_time").toString().isEmpty());
         }},
        {"a stale answer changes nothing",
         [pays](RewardEnv& env) {
             env.ads->script.ready = true;
             env.ads->script.show = Show::HIDDEN_BEFORE_REWARD;
             pays(env);
             // The cancel's answer comes only after the poll has handled the claim.
             env.fake.script("DELETE", "reward/transaction/rtx-1", [](const fake::Request&) {
                 return fake::Reply::held(fake::Reply::ok(
                     QJsonObject{{"ad_reward_claim", QJsonObject{{"status", "paid"}}}}));
             });
         },
         {}, {"LOC_REWARD_AD_VERIFYING", paid}, 1, 1, {},
         [paid](RewardEnv& env) {
             // The flow has to be over while the DELETE is still unanswered. Only then is the
             // released answer a stale one.
             QVERIFY(env.run_until([&] { return env.fake.held_count() == 1 && !env.handler()->is_flow_active(); }));
             QCOMPARE(env.fake.release_held(), 1);
             env.settle();
             QCOMPARE(shown_toast_keys(), (QStringList{"LOC_REWARD_AD_VERIFYING", paid}));
             QCOMPARE(VxContext::inst()->rewarded_ad_watch_count, 1);
             QCOMPARE(env.event_count("finish_reward_ad_paid"), 1);
         }},
        {"create refused: the service's daily limit",
         [](RewardEnv& env) { env.fake.set_reward_paid_views("user-1", 6); },
         {CREATE}, {"LOC_REWARD_AD_DAILY_LIMIT"}, 6, 0, {"fail_reward_ad_claim"},
         [](RewardEnv& env) {
             const QVariantMap p = env.event("fail_reward_ad_claim");
             QCOMPARE(p.value("claim_status").toString(), QStringLiteral("create_failed"));
             // error_code is the service's own code and status_code the HTTP status. The event has
             // to keep the two apart.
             QCOMPARE(p.value("error_code").toInt(), 4201);
             QCOMPARE(p.value("status_code").toInt(), 429);
             QVERIFY(!env.handler()->can_watch_rewarded_ad());
         }},
        {"create refused: signed out",
         [](RewardEnv& env) { env.fake.script_reply("POST", "reward/transaction", fake::Reply::error(4019)); },
         {CREATE}, {"LOC_TOAST_UNAUTHORIZED", "LOC_TOAST_UNAUTHORIZED"}, 0, 0, {"fail_reward_ad_claim"}, {}},
        {"create refused: not found",
         [](RewardEnv& env) { env.fake.script_reply("POST", "reward/transaction", fake::Reply::http_error(404)); },
         {CREATE}, {"LOC_REWARD_AD_UNAVAILABLE"}, 0, 0, {"fail_reward_ad_claim"},
         [](RewardEnv& env) { QCOMPARE(env.event("fail_reward_ad_claim").value("status_code").toInt(), 404); }},
        {"create refused: another error",
         [](RewardEnv& env) { env.fake.script_reply("POST", "reward/transaction", fake::Reply::error(5000)); },
         {CREATE}, {"LOC_TOAST_UNKNOWN_SERVER_ERROR", "LOC_TOAST_UNKNOWN_ERROR"}, 0, 0, {"fail_reward_ad_claim"}, {}},
    };
}

} // namespace

// Both table tests build a new RewardEnv for each row, start the flow through the handler and let
// run_until drive it to its end. The checks look from outside, at what reached the fake, the SDK,
// the modal layer and the analytics.
class TestRewardFlow : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before any data function, so the texts are loaded when flows_data() first
    // builds the table.
    void initTestCase() { VxTranslations::load(QStringLiteral("en")); }

    // A Row holds std::function members and does not travel well through a QtTest column, so only
    // its index does. The row's name becomes the data tag.
    void flows_data() {
        QTest::addColumn<int>("row");
        const QList<Row> table = rows();
        for (int i = 0; i < table.size(); ++i) QTest::newRow(table[i].name) << i;
    }
    void flows() {
        QFETCH(int, row);
        // The copy matters: at() refers into a temporary list that is gone at the end of this
        // statement.
        const Row r = rows().at(row);
        RewardEnv env;
        env.sign_in();
        if (r.setup) r.setup(env);
        // Drops whatever sign-in or the setup put on record, so the toast list starts with the
        // flow itself.
        VxModal::inst()->clear_records();

        // The reason and the source given here return in the properties of finish_reward_ad_paid,
        // where the ready-ad row looks for them.
        env.handler()->watch_rewarded_ad_for_credits(MaxAdHandler::RewardPromptReason::MANUAL, QStringLiteral("test"));
        std::function<void()> before_advance;
        if (r.before_advance) before_advance = [&] { r.before_advance(env); };
        // A held answer (the stale-answer row) is released by the row's own checks.
        QVERIFY(env.run_until(
            [&] { return !env.handler()->is_flow_active() && (env.idle() || env.fake.held_count() > 0); },
            before_advance));
        // While an answer is held, settling is left to the row's after function, which releases
        // the answer first.
        if (env.fake.held_count() == 0) env.settle();

        // The empty list of the no-view-left row is a real expectation, so it is named here. The
        // comparison converts the char pointer to a QString and goes by content.
        if (!r.requests.isEmpty() || r.name == QStringLiteral("no view left"))
            QCOMPARE(env.reward_requests(), r.requests);
        if (!r.toasts.isEmpty()) QCOMPARE(shown_toast_keys(), r.toasts);
        if (!r.events.isEmpty()) {
            QStringList reward_events = env.event_names();
            QCOMPARE(reward_events, r.events);
        }
        // A failing QVERIFY or QCOMPARE inside a row's lambda returns from that lambda only. The
        // test is marked as failed, yet the checks below still run.
        if (r.after) r.after(env);
        QCOMPARE(VxContext::inst()->rewarded_ad_watch_count, r.count);
        QCOMPARE(env.fake.reward_grants(TX), r.grants);
        QVERIFY(!env.handler()->is_flow_active());
        QVERIFY(!VxModal::inst()->is_loading());
    }

    // A second start while a flow runs only shows the in-progress toast.
    void second_start_while_running() {
        // A load that gives no answer keeps the first flow waiting, so the second call surely
        // meets a running flow.
        RewardEnv env;
        env.sign_in();
        env.ads->script.load = Load::SILENT;
        MaxAdHandler* handler = env.handler();
        handler->watch_rewarded_ad_for_credits();
        // Waiting for the load call makes sure that the first create has gone out. It stops as
        // soon as the condition holds, well before the load's time limit would end the flow.
        QVERIFY(env.run_until([&] { return env.ads->calls.contains("load unit-android"); }));
        VxModal::inst()->hide_toast();
        VxModal::inst()->clear_records();
        handler->watch_rewarded_ad_for_credits();
        QCOMPARE(shown_toast_keys(), QStringList{"LOC_REWARD_AD_IN_PROGRESS"});
        // One create over both calls: the second start is turned away before it reaches the
        // service, and the first flow goes on untouched.
        QCOMPARE(count_of(env.reward_requests(), CREATE), 1);
        QVERIFY(handler->is_flow_active());
    }

    // Where the flow cannot start, or the SDK cannot serve it.
    void unavailable_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("plugin");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("init_success");
        QTest::addColumn<QString>("error_code"); // of fail_reward_ad_unavailable; empty: none
        QTest::addColumn<QStringList>("toasts");
        // This column shows how far each flow got. Platform, plug-in and ad unit are checked
        // before the transaction is created (0), the SDK key and the start of the SDK after it
        // (1).
        QTest::addColumn<int>("creates");
        const QStringList unavailable{"LOC_REWARD_AD_UNAVAILABLE"};
        // Everything but the platform is in order in this row and the next, so the platform alone
        // stops the flow, with no toast and no event.
        QTest::newRow("iOS: nothing") << int(DevicePlatform::IOS) << true << "unit-android" << "k" << true << ""
                                      << QStringList() << 0;
        QTest::newRow("desktop: nothing") << int(DevicePlatform::OTHERS) << true << "unit-android" << "k" << true
                                          << "" << QStringList() << 0;
        QTest::newRow("no plug-in") << int(DevicePlatform::ANDROID) << false << "unit-android" << "k" << true
                                    << "plugin_unavailable" << unavailable << 0;
        QTest::newRow("no ad unit") << int(DevicePlatform::ANDROID) << true << "" << "k" << true << "empty_ad_unit"
                                    << unavailable << 0;
        QTest::newRow("no SDK key") << int(DevicePlatform::ANDROID) << true << "unit-android" << "" << true
                                    << "empty_sdk_key" << unavailable << 1;
        QTest::newRow("SDK fails to start") << int(DevicePlatform::ANDROID) << true << "unit-android" << "k" << false
                                            << "sdk_init_failed" << unavailable << 1;
    }
    void unavailable() {
        QFETCH(int, platform);
        QFETCH(bool, plugin);
        QFETCH(QString, unit);
        QFETCH(QString, key);
        QFETCH(bool, init_success);
        QFETCH(QString, error_code);
        QFETCH(QStringList, toasts);
        QFETCH(int, creates);
        RewardEnv env{DevicePlatform(platform)};
        env.sign_in();
        // The script and the Env values have to be in place before the flow starts, since the flow
        // looks at them on its way.
        env.ads->script.plugin_present = plugin;
        env.ads->script.init_success = init_success;
        Env::APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID = unit;
        Env::APPLOVIN_SDK_KEY = key;
        VxModal::inst()->clear_records();
        env.handler()->watch_rewarded_ad_for_credits();
        QVERIFY(env.run_until([&] { return !env.handler()->is_flow_active() && env.idle(); }));
        env.settle();
        QCOMPARE(shown_toast_keys(), toasts);
        QCOMPARE(count_of(env.reward_requests(), CREATE), creates);
        // One failed flow sends the event once, and the silent platforms do not send it at all.
        QCOMPARE(env.event_count("fail_reward_ad_unavailable"), error_code.isEmpty() ? 0 : 1);
        if (!error_code.isEmpty())
            QCOMPARE(env.event("fail_reward_ad_unavailable").value("error_code").toString(), error_code);
        // The transaction of a flow that could not show is left to lapse on the service.
        QCOMPARE(count_of(env.reward_requests(), CANCEL), 0);
        QVERIFY(!VxModal::inst()->is_loading());
    }
};

// QTEST_MAIN supplies the application object whose event loop the network and the timers need. The
// moc file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRewardFlow)
#include "tst_reward_flow.moc"
