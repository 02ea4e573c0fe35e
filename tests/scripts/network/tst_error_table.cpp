// test-label: unit
#include "network_test_env.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "prefab/pay_handler.h"
#include "prefab/report_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/network/aio_network.h"
#include "test_support.h"

#include <QQuickItem>
#include <QtTest>

using namespace quorb::test;
using Reason = MaxAdHandler::RewardPromptReason;

namespace {

// Stands in for the ad handler and logs both steps of a reward offer: the question whether to
// offer, then the request to open it. Both answers come from `allow`. With `allow` false, a 4017
// leaves one reason in `asked` and none in `shown`, which is how a refused offer is told from one
// that was not considered.
class RecordingAdHandler : public MaxAdHandler {
public:
    // Starts true in each test because init() installs a new handler; codes() overwrites it from
    // the row's `offer_allowed`.
    bool allow = true;
    QList<Reason> asked;
    QList<Reason> shown;
    bool should_show_reward_prompt(Reason reason) override {
        // Logged before answering, so a refusal still leaves its trace.
        asked.append(reason);
        return allow;
    }
    // The text argument is left unnamed and unrecorded, so these tests say nothing about the
    // wording passed with the offer.
    bool show_rewarded_ad_prompt(Reason reason, const QString&) override {
        shown.append(reason);
        return allow;
    }
};

} // namespace

// Sends scripted answers through AioNetwork and checks the side effects an error code has on the
// modal layer, the ad handler, the analytics services and the wallet. codes() walks the listed
// codes, wallet_answer_4017_ends_there() covers the one request that must not trigger itself, and
// untouched() covers answers with no effects. The doubles live in process-wide registries, so
// init() and cleanup() must put them in and take them out around each row.
class TestErrorTable : public QObject {
    Q_OBJECT

    std::shared_ptr<RecordingAnalyticsService> _firebase;
    // Same recorder type as `_firebase` but a separate object, so an event sent to the wrong
    // service shows up in the wrong list.
    std::shared_ptr<RecordingAnalyticsService> _facebook;
    // Not owned: the handler belongs to whatever install() handed it to. Use it between init() and
    // cleanup() only.
    RecordingAdHandler* _ads = nullptr;

private slots:
    // Qt Test runs this before each data row as well as before each plain test, so the lists in
    // the doubles start empty for every row.
    void init() {
        AnalyticsRegistry::clear();
        _firebase = std::make_shared<RecordingAnalyticsService>();
        _facebook = std::make_shared<RecordingAnalyticsService>();
        AnalyticsRegistry::register_analytics("Firebase", _firebase);
        AnalyticsRegistry::register_analytics("FacebookPlugin", _facebook);
        ReportHandler::reset();
        auto ads = std::make_unique<RecordingAdHandler>();
        // Taken before the move, since `ads` can no longer be relied on to hold the handler
        // afterwards.
        _ads = ads.get();
        MaxAdHandler::install(std::move(ads));
    }
    void cleanup() {
        MaxAdHandler::install(nullptr);
        AnalyticsRegistry::clear();
        ReportHandler::reset();
        // The account is reached through the shared context, so a balance left by one row would
        // still be there for the next.
        VxContext::inst()->account_info->set_credits(0);
    }

    // Codes and their effects: the toast (always the error type), the top dialog closed, the
    // reward offer asked for and opened, "credits_exhausted" to Facebook alone, and the balance
    // refreshed only when it is above 0.
    void codes_data() {
        // Rows must stream their values in this column order, and QFETCH looks the columns up by
        // these names and types.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("dialog_open");
        QTest::addColumn<bool>("offer_allowed");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("dialog_closed");
        QTest::addColumn<bool>("offer_shown");
        QTest::addColumn<bool>("exhausted_event");
        QTest::addColumn<bool>("wallet_refreshed");

        // Dialog open, offer allowed and balance above 0: every side effect would be possible
        // here, so the four false values are due to the code alone.
        QTest::newRow("4019") << 4019 << true << true << 5.0 << "LOC_TOAST_UNAUTHORIZED" << false << false << false << false;
        QTest::newRow("4006") << 4006 << true << true << 5.0 << "LOC_TOAST_RESOURCE_NOT_FOUND" << false << false << false << false;
        QTest::newRow("4017, dialog, offer, balance 30")
            << 4017 << true << true << 30.0 << "LOC_TOAST_INSUFFICIENT_USER_BALANCE" << true << true << true << true;
        // Differs from the row above in the balance only: 30 gives a refresh, 0 gives none.
        QTest::newRow("4017, balance 0: no refresh")
            << 4017 << true << true << 0.0 << "LOC_TOAST_INSUFFICIENT_USER_BALANCE" << true << true << true << false;
        // The offer is still asked for here; only its opening is expected to be absent.
        QTest::newRow("4017, offer refused")
            << 4017 << true << false << 0.0 << "LOC_TOAST_INSUFFICIENT_USER_BALANCE" << true << false << true << false;
        // With no dialog open, codes() skips the dialog checks, so `dialog_closed` has no
        // influence on this row.
        QTest::newRow("4017, no dialog")
            << 4017 << false << true << 0.0 << "LOC_TOAST_INSUFFICIENT_USER_BALANCE" << false << true << true << false;
        QTest::newRow("4201") << 4201 << true << true << 5.0 << "LOC_REWARD_AD_DAILY_LIMIT" << false << false << false << false;
        // Closes the top dialog as 4017 does, but makes no offer, sends no event and starts no
        // refresh.
        QTest::newRow("4202, dialog") << 4202 << true << true << 5.0 << "LOC_TOAST_CONCURRENT_TASK_LIMIT_REACHED" << true << false << false << false;
        QTest::newRow("4202, no dialog") << 4202 << false << true << 5.0 << "LOC_TOAST_CONCURRENT_TASK_LIMIT_REACHED" << false << false << false << false;
        QTest::newRow("4301") << 4301 << true << true << 5.0 << "LOC_TOAST_ACCESS_FORBIDDEN" << false << false << false << false;
        QTest::newRow("5000") << 5000 << true << true << 5.0 << "LOC_TOAST_UNKNOWN_SERVER_ERROR" << false << false << false << false;
        // 4999 stands for codes without an entry of their own, which get the general toast.
        QTest::newRow("unlisted code") << 4999 << true << true << 5.0 << "LOC_TOAST_UNKNOWN_ERROR" << false << false << false << false;
    }
    void codes() {
        QFETCH(int, code);
        QFETCH(bool, dialog_open);
        QFETCH(bool, offer_allowed);
        QFETCH(double, balance);
        QFETCH(QString, toast);
        QFETCH(bool, dialog_closed);
        QFETCH(bool, offer_shown);
        QFETCH(bool, exhausted_event);
        QFETCH(bool, wallet_refreshed);

        FakeEnv env;
        env.sign_in();
        // 77 differs from the local balances used in the rows (0, 5 and 30), so reading 77 at the
        // end proves that the value came from the service.
        env.fake.set_balance("user-1", 77);
        env.fake.script_reply("POST", "/api/thing", fake::Reply::error(code));
        _ads->allow = offer_allowed;
        VxModal* modal = VxModal::inst();
        QPointer<QQuickItem> bottom = new QQuickItem();
        QPointer<QQuickItem> top = new QQuickItem();
        // Two dialogs are stacked so the test can tell closing the top one from closing them all:
        // "bottom" must survive in either case.
        if (dialog_open) {
            modal->show_dialog(bottom, "bottom");
            modal->show_dialog(top, "top");
        }
        AccountInfo* account = VxContext::inst()->account_info;
        account->set_credits(balance);
        // Created after the balance is set, so it holds nothing from the setup.
        QSignalSpy wallet(account, &AccountInfo::on_wallet_changed);

        const VxResponse res = run(AioNetwork::api_post_request("thing", {}));
        QVERIFY(!res.success);
        QCOMPARE(res.json().value("code").toInt(), code);   // returned unchanged

        const auto toasts = modal->shown_toasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts[0].key, toast);
        QCOMPARE(toasts[0].type, VxToast::ERROR);
        if (dialog_open) {
            // For 4017 `dialog_closed` is true, so "top" must be gone; for 4019 it is false and
            // "top" must still show.
            QCOMPARE(modal->is_dialog_show("top"), !dialog_closed);
            QVERIFY(modal->is_dialog_show("bottom"));
        }
        const bool is_4017 = code == 4017;
        // Depends on the code and not on `offer_shown`: the refused row expects one question and
        // no opening.
        QCOMPARE(_ads->asked, is_4017 ? QList<Reason>{Reason::INSUFFICIENT_CREDITS} : QList<Reason>{});
        QCOMPARE(_ads->shown, offer_shown ? QList<Reason>{Reason::INSUFFICIENT_CREDITS} : QList<Reason>{});
        QCOMPARE(_facebook->names(), exhausted_event ? QStringList{"credits_exhausted"} : QStringList{});
        QVERIFY(_firebase->events.isEmpty());

        // The refresh starts inside the table, so it is in flight or not at this point.
        QCOMPARE(AioNetwork::inst()->in_flight(), wallet_refreshed ? 1 : 0);
        if (wallet_refreshed) {
            // The refresh finishes later than the failed call, so the balance can be compared only
            // after the wallet signal has arrived.
            QVERIFY(wallet.wait(5000));
            QCOMPARE(account->credits(), 77.0);
        }
        wallet.clear();
        // Items that were shown were handed to the modal layer; the test deletes them only when it
        // kept them to itself.
        if (!dialog_open) {
            delete bottom;
            delete top;
        }
    }

    // A 4017 on the wallet answer itself is shown once and refreshes nothing: the refresh would
    // answer 4017 again, for ever, while the balance is above 0.
    void wallet_answer_4017_ends_there() {
        FakeEnv env;
        env.sign_in();
        env.fake.script_reply("GET", "/api/user/wallet", fake::Reply::error(4017));
        AccountInfo* account = VxContext::inst()->account_info;
        // 30 is above 0, so the balance condition alone would permit a refresh; the absence of one
        // must come from the request being the wallet call itself.
        account->set_credits(30);
        run(PayHandler::inst()->get_wallet());
        // A refresh starts inside the table, so it would be in flight now.
        QCOMPARE(AioNetwork::inst()->in_flight(), 0);
        QCOMPARE(env.fake.requests_to("/api/user/wallet").size(), 1);
        QCOMPARE(env.toast_keys(), QStringList{"LOC_TOAST_INSUFFICIENT_USER_BALANCE"});
        QCOMPARE(_facebook->names(), QStringList{"credits_exhausted"});
        // The failed answer must not overwrite the balance already held.
        QCOMPARE(account->credits(), 30.0);
    }

    // Answers the table lets through untouched.
    void untouched_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("handle_error false") << 0;
        QTest::newRow("HTTP error without JSON") << 1;
        QTest::newRow("HTTP error, JSON body, other content type") << 2;
        QTest::newRow("success carrying an error code") << 3;
        QTest::newRow("no answer") << 4;
    }
    void untouched() {
        QFETCH(int, kind);
        FakeEnv env;
        env.sign_in();
        // Kind 0 keeps this reply. 4017 is used because it has the most effects in the table, so a
        // wrongly handled answer is easy to notice.
        fake::Reply reply = fake::Reply::error(4017);
        if (kind == 1) reply = fake::Reply::http_error(502, "Bad gateway");
        // The body would parse and holds a listed code, but its content type is not JSON, so the
        // code must not be acted on.
        if (kind == 2) reply = fake::Reply::http_error(500, R"({"code":5000})", "text/html");
        if (kind == 3) reply = fake::Reply::json(QJsonObject{{"code", 4017}}, 200);
        if (kind == 4) reply = fake::Reply::dropped();
        env.fake.script_reply("GET", "/api/thing", reply);
        // `handle_error` is true for kinds 1 to 4, so there the answer itself must be what keeps
        // the table out.
        const VxResponse res = run(AioNetwork::api_get_request("thing", kind != 0));
        // Kind 3 counts as a success because its HTTP status is 200, whatever code the body holds.
        QCOMPARE(res.success, kind == 3);
        QVERIFY(VxModal::inst()->shown_toasts().isEmpty());
        QVERIFY(_ads->asked.isEmpty());
        QVERIFY(_facebook->events.isEmpty());
        QCOMPARE(AioNetwork::inst()->in_flight(), 0);
    }
};

QTEST_MAIN(TestErrorTable)
#include "tst_error_table.moc"
