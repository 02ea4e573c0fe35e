// test-label: gpu
// The home tab against the fake: a warm-up instance under the preloader loads, writes and sends
// nothing, the first live home reports "home_first" once per installation; the app-open offer
// comes 0.8 s after the feed's first page, or after the last dialog closes when the home opened
// over one or a feed page arrived during one; the events section takes at most six events and
// hides without any; the collections and gallery rows show only with entries and hand their data
// to their more buttons; scripted tilt moves the covers' light.
#include "home_test_env.h"

#include "prefab/checkin_dialog_factory.h"
#include "prefab/scene_preloader.h"
#include "scripts/manager/max_ad_handler.h"
#include "addons/modal/vx_modal.h"
#include "widgets/common/cover_offset.h"
#include "widgets/home/home.h"
#include "widgets/home/home_event_wrapper.h"
#include "widgets/home/home_list_header.h"
#include "widgets/home/home_section_header.h"
#include "scenes/gallery/gallery_page.h"
#include "widgets/list/vx_flow_view.h"
#include "widgets/list/vx_list_view.h"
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
    // No layout binding of the home may fail while its parts are placed (the feed's footer once
    // read a null parent on its way into the list).
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError"))); }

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

    // A feed page arriving while a dialog is up hides the feed until the layer is empty; then the
    // chain runs again and its offer comes 0.8 s after the dialog went.
    void offer_after_a_page_during_a_dialog() {
        HomeEnv env;
        QVERIFY(env.launch_main());
        Home* home = home_of(env);
        QVERIFY(home && home->feed());
        QSignalSpy offered(home, &Home::app_open_offered);
        QVERIFY(env.until([&] { return offered.size() == 1; }, 2400));
        VxModal* modal = VxModal::inst();
        modal->show_dialog(new QQuickItem, QStringLiteral("test_dialog"));
        QSignalSpy pages(home->feed(), &VxFlowView::on_data_loaded);
        home->feed()->on_refresh();
        QVERIFY(env.until([&] { return pages.size() > 0; }, 600));
        QVERIFY(!home->feed()->isVisible());
        env.frames(120);
        QCOMPARE(offered.size(), 1);
        QVERIFY(!home->feed()->isVisible());

        modal->close_dialog(QStringLiteral("test_dialog"));
        QVERIFY(env.until([&] { return home->feed()->isVisible(); }, 300));
        env.frames(40);
        QCOMPARE(offered.size(), 1);
        QVERIFY(env.until([&] { return offered.size() == 2; }, 200));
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

    // The rows above the feed: each shows exactly when its file lists entries; the collections
    // header keeps the loaded file for its page, the gallery's more button and the run's gallery
    // path take the file's "detail_path" ("" without one, and after a failed load).
    void rows_data() {
        QTest::addColumn<QByteArray>("gallery");   // the gallery file's body; empty: the fake's own
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("recommends"); // the collections file's body; empty: the fake's
        QTest::addColumn<bool>("gallery_shown");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("collections");
        const QByteArray one = R"({"gallery": [{"image": "https://images.example/g1.png"}]})";
        QTest::newRow("both files") << QByteArray() << 200 << QByteArray() << true << "gallery/index.json" << 3;
        QTest::newRow("gallery without detail_path") << one << 200 << QByteArray() << true << "" << 3;
        QTest::newRow("empty lists") << QByteArray(R"({"gallery": [], "detail_path": "gallery/index.json"})") << 200
                                     << QByteArray(R"({"recommends": []})") << false << "gallery/index.json" << 0;
        QTest::newRow("gallery failed") << QByteArray("{}") << 404 << QByteArray() << false << "" << 3;
    }
    void rows() {
        QFETCH(QByteArray, gallery);
        QFETCH(int, status);
        QFETCH(QByteArray, recommends);
        QFETCH(bool, gallery_shown);
        QFETCH(QString, path);
        QFETCH(int, collections);
        HomeEnv env;
        if (!gallery.isEmpty())
            env.net->fake.script_reply("GET", QStringLiteral("^.*/gallery_new\\.json$"),
                                       fake::Reply::raw(gallery, "application/json", status));
        if (!recommends.isEmpty())
            env.net->fake.script_reply("GET", QStringLiteral("^.*/recommends\\.json$"),
                                       fake::Reply::raw(recommends, "application/json"));
        VxContext::inst()->gallery_path = QStringLiteral("stale/index.json");
        QVERIFY(env.launch_main());
        Home* home = home_of(env);
        QVERIFY(home && home->list_header());
        HomeListHeader* header = home->list_header();
        QVERIFY(header->gallery_row() && header->recommend_row() && header->gallery_header() && header->recommend_header());
        QSignalSpy gallery_loaded(header->gallery_row(), &VxListView::on_data_loaded);
        QSignalSpy recommend_loaded(header->recommend_row(), &VxListView::on_data_loaded);
        QVERIFY(env.until([&] { return !gallery_loaded.isEmpty() && !recommend_loaded.isEmpty(); }));
        env.frames(5);

        QCOMPARE(header->gallery_header()->isVisible(), gallery_shown);
        QCOMPARE(header->gallery_row()->height() > 0, gallery_shown);
        QCOMPARE(VxContext::inst()->gallery_path, path);
        QCOMPARE(header->gallery_header()->right_btn_params, (QVariantMap{{"cdn_path", path}}));
        QCOMPARE(header->recommend_header()->isVisible(), collections > 0);
        QCOMPARE(header->recommend_row()->height() > 0, collections > 0);
        QCOMPARE(header->recommend_header()->origin_data.value("recommends").toList().size(), collections);

        header->gallery_header()->on_more();
        GalleryPage* page = nullptr;
        QVERIFY(env.until([&] { return (page = qobject_cast<GalleryPage*>(env.route()->get_current_scene())); }, 300));
        QCOMPARE(page->params().value("cdn_path").toString(), path);
    }

    // Until the gallery file has come, its more button opens nothing.
    void gallery_more_before_its_row_loaded() {
        HomeEnv env;
        env.net->fake.script_reply("GET", QStringLiteral("^.*/gallery_new\\.json$"), fake::Reply::held(fake::Reply::json(QJsonObject())));
        QVERIFY(env.launch_main());
        Home* home = home_of(env);
        QVERIFY(home && home->list_header() && home->list_header()->gallery_header());
        QVERIFY(env.until([&] { return env.net->fake.held_count() == 1; }));
        QQuickItem* main = env.route()->get_current_scene();
        home->list_header()->gallery_header()->on_more();
        env.frames(30);
        QCOMPARE(env.route()->get_current_scene(), main);
        env.net->fake.release_held();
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
