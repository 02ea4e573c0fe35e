// test-label: gui
// The app's start from its first page to the main page, against the fake service on loopback:
// the account's terms fetched with a token, the built-in terms without one, the offline view and
// its retry when the service fails, and the onboarding guide on a first start.
#include "scene_test_env.h"

#include "fake_service.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/pay_handler.h"
#include "scenes/guide/guide_page.h"
#include "scenes/main/main.h"
#include "scenes/startup/startup.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/aio_client.h"
#include "scripts/network/aio_network.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_net_err.h"
#include "widgets/vx_button/vx_button.h"
#include "platform/tracking_consent/recording_tracking_consent.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

using namespace quorb::test;
using namespace PageContants;

namespace {

// What an earlier run left: the context file (guide state, preload lock) and, with `token`, a
// sign-in token in the secret store; the start-up finds its API base in the run-time settings.
void prepare_start(fake::FakeService& fake, bool token, bool guide_done, bool preload_due) {
    qputenv("QUORB_API_BASE", fake.api_base().toUtf8());
    qputenv("QUORB_STAGING_API_BASE", fake.api_base().toUtf8());
    Env::BASE_URL = fake.api_base();
    Env::CDN_URL = fake.cdn_base();
    Env::CND_STATIC_URL = fake.static_base();
    SecretStore::install(std::make_unique<MemorySecretStore>());
    VxContext* context = VxContext::inst();
    context->load();
    context->account_token = token ? fake.issue_token() : QString();
    context->guide_show = guide_done;
    context->open_times = guide_done ? 3 : 0;
    context->first_open_time = 0;
    context->last_checkin_time = 0;
    context->login_env.clear();
    context->language = QStringLiteral("automatic");
    context->loaded_pages = {QStringLiteral("scenes/privacy/privacy")};
    context->scene_preload_lock = preload_due ? QString() : context->app_version;
    context->save();
    PayHandler::inst()->terms_held = false;
}

void end_start() {
    qunsetenv("QUORB_API_BASE");
    qunsetenv("QUORB_STAGING_API_BASE");
    VxContext::inst()->account_token.clear();
}

// Stands in for the advertiser-tracking setting of the Facebook plugin.
class FacebookStandIn : public QObject {
    Q_OBJECT
public:
    int applied = 0;
    Q_INVOKABLE void apply_advertiser_tracking_from_system() { ++applied; }
};

// The main page's home tab loads content of its own; the start-up's requests are under test.
QHash<QString, QString> stub_home() {
    return {{QStringLiteral("widgets/home/home"), QStringLiteral("scenes/main_layouts/test_tab_view.qml")}};
}

// A tap in the middle of an item, through the window (the input router, then the controls).
// Positioners place their children when the window polishes, before it draws: the tap waits
// for that, as a finger only meets what was drawn.
void tap(SceneEnv& env, QQuickItem* item) {
    QVERIFY(QQuickTest::qWaitForPolish(env.window.get(), 2000));
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(env.window.get(), Qt::LeftButton, {}, at);
    env.frames(2);
    QTest::mouseRelease(env.window.get(), Qt::LeftButton, {}, at);
    env.frame();
}

} // namespace

class TestStartupSequence : public QObject {
    Q_OBJECT

private slots:
    void branch_data();
    void branch();

    // Retry taps while the offline view's retry runs start nothing more: one run of at most
    // three fetches at a time, its button busy meanwhile.
    void retry_runs_one_at_a_time();

    // Tracking consent before the guide has been completed: asked through the platform
    // interface, the start waits for the answer, and at most for the bound.
    void tracking_consent_data();
    void tracking_consent();
};

void TestStartupSequence::branch_data() {
    QTest::addColumn<bool>("token");
    QTest::addColumn<int>("failures"); // failed answers of the terms before one succeeds
    QTest::addColumn<bool>("guide_done");
    QTest::addColumn<bool>("preload_due"); // a new app version: the heavy layouts are warmed
    QTest::addColumn<QStringList>("journey");
    QTest::addColumn<QStringList>("before_switch");
    QTest::addColumn<QStringList>("after_switch");

    const QString terms = QStringLiteral("GET /api/user/entitlement");
    const QString wallet = QStringLiteral("GET /api/user/wallet");

    // With a token the terms come from the service; the start-up and the main page each
    // refresh the balance.
    QTest::newRow("token: terms fetched") << true << 0 << true << false << QStringList{"main"}
                                          << QStringList{terms} << QStringList{wallet, wallet};
    // Without one: the built-in terms and nothing asked before the switch; then the terms once
    // more besides the two balance refreshes.
    QTest::newRow("no token: built-in terms") << false << 0 << true << false << QStringList{"main"}
                                              << QStringList{} << QStringList{terms, wallet, wallet};
    // Three failed fetches, then the offline view; its retry fetches again and gets through.
    QTest::newRow("token, service down: offline view, retry")
        << true << 3 << true << false << QStringList{"offline", "main"}
        << QStringList{terms, terms, terms, terms} << QStringList{wallet, wallet};
    // A first start: the layouts are warmed, and the guide's three steps lead to the main page.
    QTest::newRow("guide not completed: three steps")
        << true << 0 << false << true << QStringList{"guide 1", "guide 2", "guide 3", "main"}
        << QStringList{terms} << QStringList{wallet, wallet};
    QTest::newRow("guide completed: main page") << true << 0 << true << true << QStringList{"main"}
                                                << QStringList{terms} << QStringList{wallet, wallet};
}

void TestStartupSequence::branch() {
    QFETCH(bool, token);
    QFETCH(int, failures);
    QFETCH(bool, guide_done);
    QFETCH(bool, preload_due);
    QFETCH(QStringList, journey);
    QFETCH(QStringList, before_switch);
    QFETCH(QStringList, after_switch);

    ScopedDataDir dir;
    fake::FakeService fake;
    QVERIFY(fake.start());
    if (failures > 0)
        fake.script_reply("*", QStringLiteral("user/entitlement"), fake::Reply::http_error(503), failures);
    prepare_start(fake, token, guide_done, preload_due);
    VxContext* context = VxContext::inst();
    context->marks_dic.clear();
    {
        VxCache earlier; // the bookmarks an earlier run kept
        earlier.set_migration_check({});
        earlier.save(CacheKeys::MARKS, {{"t-marked", QVariantMap{{"task_id", "t-marked"}}}});
    }
    RecordedEvents events;

    SceneEnv env(stub_home());
    QPointer<Startup> startup = qobject_cast<Startup*>(AppShell::launch_startup());
    QVERIFY(startup);
    QCOMPARE(env.route()->get_current_scene(), startup.data());
    // Only the page's own layout is built before its first frame: not the offline view, and
    // the cache is read after it.
    QVERIFY(!startup->net_err_view());
    QVERIFY(context->marks_dic.isEmpty());

    QStringList seen;
    // The requests made before the start-up hands over (the switch replaces it synchronously).
    QStringList before;
    bool switched = false;
    connect(env.route(), &VxRoute::current_scene_changed, this, [&] {
        if (switched) return;
        switched = true;
        before = fake::request_lines(fake.requests());
    });
    bool bar_shown = false;
    qsizetype requests_when_offline = -1;
    const auto current_name = [&]() -> QString {
        QQuickItem* scene = env.route()->get_current_scene();
        if (qobject_cast<Main*>(scene)) return QStringLiteral("main");
        if (auto* guide = qobject_cast<GuidePage*>(scene))
            return QStringLiteral("guide %1").arg(guide->step() + 1);
        return QString();
    };
    // Drives the start like a user: taps the offline view's retry and each guide step's button.
    const bool arrived = env.run_until(
        [&] {
            if (!switched) {
                if (auto* bar = vx::find_node<QQuickItem>(startup.data(), QStringLiteral("ProgressLoading")))
                    bar_shown = bar_shown || bar->isVisible();
                VxNetErr* offline = startup->net_err_view();
                if (offline && offline->parentItem()->isVisible() &&
                    !seen.contains(QStringLiteral("offline"))) {
                    seen << QStringLiteral("offline");
                    requests_when_offline = fake.requests().size();
                    env.frames(2);
                    tap(env, vx::find_node<QQuickItem>(offline, QStringLiteral("BtnRetry")));
                }
                return false;
            }
            const QString name = current_name();
            if (name.isEmpty() || (!seen.isEmpty() && seen.last() == name)) return false;
            seen << name;
            if (name == QStringLiteral("main")) return true;
            env.frames(40); // the step slides in
            auto* guide = qobject_cast<GuidePage*>(env.route()->get_current_scene());
            tap(env, vx::find_node<QQuickItem>(guide, QStringLiteral("BtnStart")));
            return false;
        },
        2000);
    QVERIFY2(arrived, qPrintable(seen.join(", ")));
    env.frames(60); // the last slide ends; the switch's requests are answered
    QTRY_COMPARE_WITH_TIMEOUT(fake.requests().size(), before_switch.size() + after_switch.size(), 2000);
    // Every answer is taken in before the row ends: a late one (the terms) would otherwise land
    // in the next row's run, in the same handlers.
    QTRY_COMPARE_WITH_TIMEOUT(AioNetwork::inst()->in_flight(), 0, 5000);

    QCOMPARE(seen, journey);
    // The offline view comes only after every attempt has failed.
    QCOMPARE(requests_when_offline, failures > 0 ? qsizetype(failures) : qsizetype(-1));
    QVERIFY(!startup); // gone after its slide
    QCOMPARE(current_name(), QStringLiteral("main"));
    QCOMPARE(before, before_switch);
    QStringList after = fake::request_lines(fake.requests()).mid(before_switch.size());
    after.sort();
    QCOMPARE(after, after_switch);
    QVERIFY2(fake.unrouted().isEmpty(), qPrintable(fake.unrouted().join(", ")));
    for (const fake::Request& r : fake.requests())
        QCOMPARE(r.bearer(), token ? context->account_token : QString());

    // The context after the start.
    QVERIFY(context->marks_dic.contains("t-marked"));
    QCOMPARE(context->guide_show, true);
    QCOMPARE(context->open_times, guide_done ? 4 : 1);
    QCOMPARE(context->scene_preload_lock, context->app_version);
    QCOMPARE(context->last_checkin_time, guide_done ? 0.0 : 1.0);
    // A fresh install records its first-open time only on a start without a warm-up.
    QCOMPARE(context->first_open_time == 0, preload_due);
    QCOMPARE(bar_shown, preload_due);
    QCOMPARE(context->loaded_pages.contains(QStringLiteral("scenes/privacy/privacy")), !preload_due);
    QVERIFY(PayHandler::inst()->terms_held);
    QStringList guide_events = events.names();
    guide_events.removeAll(QStringLiteral("start_scene_preload"));
    guide_events.removeAll(QStringLiteral("finish_scene_preload"));
    if (guide_done)
        QVERIFY2(guide_events.isEmpty(), qPrintable(guide_events.join(", ")));
    else
        QCOMPARE(guide_events, (QStringList{"enter_guide", "enter_fist_enter_guide", "click_btn_start",
                                            "enter_guide_2", "enter_fist_enter_guide", "click_btn_start_2",
                                            "enter_guide_3", "enter_fist_enter_guide", "click_btn_start_3"}));
    end_start();
}

void TestStartupSequence::retry_runs_one_at_a_time() {
    const QString terms = QStringLiteral("/api/user/entitlement");
    ScopedDataDir dir;
    fake::FakeService fake;
    QVERIFY(fake.start());
    fake.script_reply("*", QStringLiteral("user/entitlement"), fake::Reply::http_error(503), 3);
    prepare_start(fake, true, true, false);
    SceneEnv env(stub_home());
    QPointer<Startup> startup = qobject_cast<Startup*>(AppShell::launch_startup());
    QVERIFY(startup);

    // The offline view is built when it is first shown.
    QVERIFY(env.run_until(
        [&] { return startup->net_err_view() && startup->net_err_view()->parentItem()->isVisible(); }, 2000));
    VxNetErr* offline = startup->net_err_view();
    auto* retry = vx::find_node<VxButton>(offline, QStringLiteral("BtnRetry"));
    QVERIFY(retry);
    QVERIFY(!retry->is_loading());
    QCOMPARE(fake.requests_to(terms).size(), 3);

    // The retry's first fetch is held; two more taps come meanwhile.
    fake.script_reply("*", QStringLiteral("user/entitlement"), fake::Reply::held(fake::Reply::http_error(503)), 1);
    env.frames(2);
    tap(env, retry);
    QTRY_COMPARE(fake.held_count(), 1);
    QVERIFY(retry->is_loading());
    QVERIFY(startup->is_loading_data());
    tap(env, retry);
    tap(env, retry);
    QTest::qWait(50);
    env.frames(5);
    QCOMPARE(fake.requests_to(terms).size(), 4);
    QVERIFY(offline->parentItem()->isVisible()); // in place while it runs

    // The held fetch fails, the same run's next one gets through.
    QCOMPARE(fake.release_held(), 1);
    QVERIFY(env.run_until([&] { return !startup || startup->is_switched(); }, 2000));
    QTRY_COMPARE_WITH_TIMEOUT(AioNetwork::inst()->in_flight(), 0, 5000);
    QCOMPARE(fake.requests_to(terms).size(), 5);
    QVERIFY(!retry->is_loading());
    QVERIFY(qobject_cast<Main*>(env.route()->get_current_scene()));
    end_start();
}

void TestStartupSequence::tracking_consent_data() {
    QTest::addColumn<bool>("guide_done");
    QTest::addColumn<QString>("answer"); // "at once", "never", "late" (after the bound, the page gone)
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("tracking_applied");
    const QStringList asked{"enter_dialog_tracking"};
    const QStringList answered{"enter_dialog_tracking", "exit_dialog_tracking"};
    QTest::newRow("answered: the start goes on") << false << "at once" << 1 << answered << 1;
    QTest::newRow("no answer: the start goes on after the bound") << false << "never" << 1 << asked << 1;
    QTest::newRow("a late answer still applies the setting") << false << "late" << 1 << answered << 2;
    QTest::newRow("guide completed: not asked") << true << "never" << 0 << QStringList{} << 1;
}

void TestStartupSequence::tracking_consent() {
    QFETCH(bool, guide_done);
    QFETCH(QString, answer);
    QFETCH(int, requests);
    QFETCH(QStringList, events);
    QFETCH(int, tracking_applied);

    ScopedDataDir dir;
    fake::FakeService fake;
    QVERIFY(fake.start());
    prepare_start(fake, false, guide_done, false);
    auto* consent = new RecordingTrackingConsent;
    TrackingConsent::install(std::unique_ptr<TrackingConsent>(consent));
    FacebookStandIn facebook;
    Startup::register_plugin(QStringLiteral("FacebookPlugin"), &facebook);
    // Rows that answer keep the bound far away; the others see it pass.
    const bool bounded = requests > 0 && answer != "at once";
    const int bound_ms = bounded ? 300 : 60000;
    Startup::set_consent_wait_ms(bound_ms);
    if (bounded)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Startup: no tracking-consent answer in %1 ms; going on without it").arg(bound_ms)));
    auto reddit = std::make_shared<RecordingAnalyticsService>();
    AnalyticsRegistry::register_analytics(QStringLiteral("Reddit"), reddit);
    RecordedEvents recorded;

    SceneEnv env(stub_home());
    QPointer<Startup> startup = qobject_cast<Startup*>(AppShell::launch_startup());
    QVERIFY(startup);
    QElapsedTimer waited;
    waited.start();
    if (requests > 0) {
        QVERIFY(env.run_until([&] { return consent->requests > 0; }, 600));
        QCOMPARE(reddit->names(), (QStringList{"InstallApp", "LaunchApp"}));
        QCOMPARE(reddit->events.first().params, (QVariantMap{{"skan_cv", 1}}));
        if (answer == "at once") {
            // The start waits for the answer.
            env.frames(30);
            QVERIFY(!startup->is_switched());
            consent->answer(TrackingConsent::AUTHORIZED);
        }
    }
    QVERIFY(env.run_until([&] { return startup && startup->is_switched(); }, 2000));
    if (bounded) QVERIFY(waited.elapsed() >= bound_ms);
    if (answer == "late") {
        QVERIFY(env.run_until([&] { return !startup; }, 600)); // gone after its slide
        consent->answer(TrackingConsent::DENIED);
    }
    QTRY_COMPARE_WITH_TIMEOUT(AioNetwork::inst()->in_flight(), 0, 5000);

    QCOMPARE(consent->requests, requests);
    // The consent's own events, among the preload's and the guide's.
    QStringList names = recorded.names();
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return !n.contains("tracking"); }),
                names.end());
    QCOMPARE(names, events);
    QCOMPARE(facebook.applied, tracking_applied);
    QCOMPARE(consent->listener_count(), answer == "never" && requests > 0 ? 1 : 0);
    QCOMPARE(reddit->names().count(QStringLiteral("LaunchApp")), 1);

    Startup::clear_plugins();
    Startup::set_consent_wait_ms(Startup::CONSENT_WAIT_MS);
    TrackingConsent::install(nullptr);
    end_start();
}

QTEST_MAIN(TestStartupSequence)
#include "tst_startup_sequence.moc"
