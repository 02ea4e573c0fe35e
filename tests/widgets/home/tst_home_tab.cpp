// test-label: gpu
// The home tab against the fake: a warm-up instance under the preloader loads, writes and sends
// nothing, the first live home reports "home_first" once per installation; the app-open offer
// comes 0.8 s after the feed's first page, or after the last dialog closes when the home opened
// over one; the events section takes at most six events and hides without any; scripted tilt
// moves the covers' light.
#include "home_test_env.h"

#include "prefab/checkin_dialog_factory.h"
#include "prefab/scene_preloader.h"
#include "scripts/manager/max_ad_handler.h"
#include "addons/modal/vx_modal.h"
#include "widgets/common/cover_offset.h"
#include "widgets/home/home.h"
#include "widgets/home/home_event_wrapper.h"
#include "widgets/home/home_list_header.h"
#include "widgets/common/banner_widget.h"
#include "widgets/list/water_flow.h"

using namespace quorb::test;

namespace {

// The check-in dialog as a plain item; the app-open offers counted.
struct PlainCheckinDialog : CheckinDialogFactory {
    QQuickItem* build(const DialogInfoPtr&) override { return new QQuickItem; }
};
struct CountingAdHandler : MaxAdHandler {
    int offers = 0;
    void show_app_open_rewarded_ad_prompt() override { ++offers; }
};

} // namespace

class TestHomeTab : public QObject {
    Q_OBJECT

    static Home* home_of(HomeEnv& env) { return env.scene->root->findChild<Home*>(); }
    static bool feed_loaded(Home* home) { return home && home->feed() && !home->feed()->first_show(); }
    static int count_home_first(const RecordedEvents& events) {
        return int(events.names().filter(QStringLiteral("home_first")).size());
    }

private slots:
    void initTestCase() { VxTranslations::load(QStringLiteral("en")); }

    void warmup_sends_nothing_and_home_first_once() {
        RecordedEvents events;
        HomeEnv env;
        QVERIFY(!VxContext::inst()->home_entered);
        bool done = false;
        const QStringList list{QStringLiteral("widgets/home/home")};
        auto warm = [&]() -> QCoro::Task<> {
            co_await ScenePreloader::preload_under(env.scene->root, list);
            done = true;
        };
        auto task = warm();
        QVERIFY(env.until([&] { return done; }));
        env.frames(30);
        QCOMPARE(env.request_lines(), QStringList());
        QVERIFY(!VxContext::inst()->home_entered);
        QCOMPARE(count_home_first(events), 0);

        QVERIFY(env.launch_main());
        QVERIFY(env.until([&] { return feed_loaded(home_of(env)); }));
        QCOMPARE(count_home_first(events), 1);
        QVERIFY(VxContext::inst()->home_entered);

        // Another main page of the same installation: not again.
        env.route()->replace(PageContants::MAIN);
        QVERIFY(env.until([&] { return feed_loaded(home_of(env)); }));
        env.frames(10);
        QCOMPARE(count_home_first(events), 1);
    }

    // 48 frames are 0.8 s: the offer comes no earlier after the feed's first page.
    void offer_after_first_page() {
        HomeEnv env;
        QVERIFY(env.launch_main());
        Home* home = home_of(env);
        QVERIFY(home);
        QSignalSpy offered(home, &Home::app_open_offered);
        QVERIFY(env.until([&] { return feed_loaded(home) || home->is_chain_running(); }, 2400));
        QVERIFY(env.until([&] { return home->is_chain_running() || offered.size() > 0; }, 600));
        env.frames(40);
        QCOMPARE(offered.size(), 0);
        QVERIFY(env.until([&] { return offered.size() == 1; }, 200));
        env.frames(120);
        QCOMPARE(offered.size(), 1); // once
    }

    // Opened over a dialog: the feed waits hidden, the offer comes 0.8 s after the dialog goes.
    void offer_over_a_dialog() {
        HomeEnv env;
        VxModal* modal = VxModal::inst();
        QVERIFY(env.route()->launch(PageContants::STARTUP));
        auto* dialog = new QQuickItem;
        modal->show_dialog(dialog, QStringLiteral("test_dialog"));
        QVERIFY(!modal->is_empty());
        env.route()->replace(PageContants::MAIN);
        QVERIFY(env.until([&] { return home_of(env) != nullptr; }));
        Home* home = home_of(env);
        QVERIFY(env.until([&] { return home->is_over_dialog(); }, 300));
        QSignalSpy offered(home, &Home::app_open_offered);
        env.frames(150);
        QCOMPARE(offered.size(), 0);
        QVERIFY(!home->feed()->isVisible());

        modal->close_dialog(QStringLiteral("test_dialog"));
        QVERIFY(env.until([&] { return modal->is_empty(); }, 300));
        QVERIFY(env.until([&] { return home->feed()->isVisible(); }, 60));
        env.frames(40);
        QCOMPARE(offered.size(), 0);
        QVERIFY(env.until([&] { return offered.size() == 1; }, 200));
    }

    // The day's check-in dialog first: the offer 0.8 s after it closes; none when the home left
    // the tree while the dialog was up.
    void offer_after_checkin_data() {
        QTest::addColumn<bool>("leave");
        QTest::newRow("closed") << false;
        QTest::newRow("home left the tree meanwhile") << true;
    }
    void offer_after_checkin() {
        QFETCH(bool, leave);
        HomeEnv env;
        CheckinDialogFactory::install(std::make_unique<PlainCheckinDialog>());
        auto* ads = new CountingAdHandler;
        MaxAdHandler::install(std::unique_ptr<MaxAdHandler>(ads));
        VxContext::inst()->last_checkin_time = double(UtilTime::now_unix_seconds() - 2 * 86400);
        VxModal* modal = VxModal::inst();
        QVERIFY(env.launch_main());
        QVERIFY(env.until([&] { return modal->dialog_names().contains(CheckinDialogFactory::DIALOG_NAME); }));
        env.frames(120);
        QCOMPARE(ads->offers, 0);
        Home* home = home_of(env);
        QVERIFY(home && home->is_chain_running());
        QQuickItem* parent = home->parentItem();
        if (leave) vx::remove_child(home);
        modal->close_dialog(CheckinDialogFactory::DIALOG_NAME);
        QVERIFY(env.until([&] { return modal->is_empty(); }, 300));
        env.frames(40);
        QCOMPARE(ads->offers, 0);
        env.frames(30);
        QCOMPARE(ads->offers, leave ? 0 : 1);
        env.frames(60);
        QCOMPARE(ads->offers, leave ? 0 : 1);
        QVERIFY(!home->is_chain_running());
        if (leave) vx::add_child(parent, home);
        CheckinDialogFactory::install(nullptr);
        MaxAdHandler::install(nullptr);
    }

    void events_section_data() {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("shown");
        QTest::newRow("eight: six") << 8 << 6;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("none: hidden") << 0 << 0;
    }
    void events_section() {
        QFETCH(int, events);
        QFETCH(int, shown);
        HomeEnv env;
        env.net->fake.set_event_count(events);
        QVERIFY(env.launch_main());
        Home* home = home_of(env);
        QVERIFY(home && home->list_header());
        HomeEventWrapper* wrapper = home->list_header()->event_wrapper();
        QVERIFY(wrapper);
        // The section's own visibility (the feed around it may not be on screen yet).
        auto shown_itself = [&] { return wrapper->isVisible(); };
        auto banner = [&] { return wrapper->findChild<BannerWidget*>(QStringLiteral("EventsBanner")); };
        const QString list = QStringLiteral("GET /api/event");
        QVERIFY(env.until([&] { return env.count_requests(list) == 1 && (shown ? banner() && banner()->entry_count() > 0 : !shown_itself()); }));
        env.frames(10);
        QCOMPARE(shown_itself(), shown > 0);
        if (shown) QCOMPARE(banner()->entry_count(), shown);
        else QVERIFY(!banner());
    }

    // The scripted gyroscope turning one way: the light swings that way about three times a
    // second, and the home writes it to the covers' shared parameter.
    void tilt_moves_the_light() {
        HomeEnv env;
        QVERIFY(env.launch_main());
        Home* home = home_of(env);
        QVERIFY(home);
        CoverOffset::inst()->set_value(0);
        env.gyro->rate = QVector3D(0, 2.0f, 0);
        env.frames(25);
        const double first = CoverOffset::inst()->value();
        QVERIFY2(first > 0, qPrintable(QString::number(first)));
        QCOMPARE(first, home->cover_offset());
        env.gyro->rate = QVector3D(0, -2.0f, 0);
        env.frames(200);
        QVERIFY2(CoverOffset::inst()->value() < 0, qPrintable(QString::number(CoverOffset::inst()->value())));
    }
};

QTEST_MAIN(TestHomeTab)
#include "tst_home_tab.moc"
