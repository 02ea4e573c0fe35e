// test-label: gpu
// Pictures of the home tab and the pages it opens, for a person to look at (they are not
// compared), at 375x667, 390x844, 768x1024 and 1280x800: the home at rest and scrolled, the events page,
// an event's page at rest and scrolled, the entry form editable and read-only, a featured
// collection and the gallery. They go to QUORB_SCREENSHOT_DIR (by default "screenshots" in the
// build directory), one folder per window size; the test checks that none is blank.
#include "home_test_env.h"

#include "scenes/event/event_apply.h"
#include "scripts/network/event_network.h"
#include "scenes/event/event_detail.h"
#include "scenes/event/events.h"
#include "scenes/featured/featured_page.h"
#include "scenes/gallery/gallery_page.h"
#include "widgets/home/featured_item.h"
#include "widgets/home/home.h"
#include "widgets/list/water_flow.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>

using namespace quorb::test;

class TestHomeScreens : public QObject {
    Q_OBJECT

    void shot(HomeEnv& env, const QString& name) {
        env.frames(3);
        const QImage image = env.scene->window->grabWindow();
        const QString path = screenshot_dir(env.scene->window->size()) + QStringLiteral("/home_") + name + QStringLiteral(".png");
        verify_and_save_screenshot(image, name, path);
    }

    // Lets downloads and decodes settle: until no cover of the page is loading.
    void settle(HomeEnv& env, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            env.frames(1);
            QTest::qWait(2);
        }
    }

    static void scroll_to(VXScrollContainer* s, double offset) {
        s->set_scroll_vertical(s->top_slider_height + offset);
    }

private slots:
    void initTestCase_data() { add_window_size_rows(); }
    void initTestCase() {
        QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.otf")});
        QString family;
        while (it.hasNext()) {
            const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(it.next()));
            if (family.isEmpty() && !families.isEmpty()) family = families.first();
        }
        if (!family.isEmpty()) QGuiApplication::setFont(QFont(family));
        VxTranslations::load(QStringLiteral("en"));
    }

    void home_and_pages() {
        HomeEnv env(window_size());
        // A user with finished models and an entry of event 1.
        const QString task = env.net->fake.create_task({{"task_type", "text_to_model"}, {"prompt", "a fox"}});
        env.net->fake.set_task_status(task, "success");
        env.launch_main();
        auto* home = env.scene->root->findChild<Home*>();
        QVERIFY(home);
        QVERIFY(env.until([&] { return home->feed() && !home->feed()->first_show(); }));
        settle(env, 150);
        shot(env, QStringLiteral("01_home"));
        auto* flow = home->feed()->list_view();
        flow->set_scroll_vertical(flow->top_slider_height + 1100);
        settle(env, 90);
        shot(env, QStringLiteral("02_home_scrolled"));

        auto* events = env.open<Events>(PageContants::EVENTS);
        QVERIFY(events);
        QVERIFY(env.until([&] { return events->list() && !events->list()->first_show(); }));
        settle(env, 90);
        shot(env, QStringLiteral("03_events"));

        auto* detail = env.open<EventDetail>(PageContants::EVENT_DETAIL, {{"id", "ev-1"}});
        QVERIFY(detail);
        QVERIFY(env.until([&] { return !detail->is_busy() && detail->actions()->isVisible(); }));
        settle(env, 90);
        shot(env, QStringLiteral("04_event_detail"));
        scroll_to(detail->scroll(), 380);
        settle(env, 30);
        shot(env, QStringLiteral("05_event_detail_scrolled"));

        auto* form = env.open<EventApply>(PageContants::EVENT_APPLY, {{"info", QVariant::fromValue(detail->info())}});
        QVERIFY(form);
        QVERIFY(env.until([&] { return !form->is_busy() && form->components().size() == 3; }));
        settle(env, 30);
        shot(env, QStringLiteral("06_event_apply"));
        env.route()->pop();
        settle(env, 40);
        env.route()->pop();
        settle(env, 40);

        // The user's entry of event 8, shown read-only.
        const VxResponse entered = run(EventNetwork::apply_event(
            "ev-8", EventNetwork::submission_body({{"model", {task}, {}}}, false, {}, false, {})));
        QVERIFY(entered.success);
        auto* detail8 = env.open<EventDetail>(PageContants::EVENT_DETAIL, {{"id", "ev-8"}});
        QVERIFY(detail8);
        QVERIFY(env.until([&] { return !detail8->is_busy() && detail8->info(); }));
        auto* readonly = env.open<EventApply>(PageContants::EVENT_APPLY,
                                              {{"info", QVariant::fromValue(detail8->info())}, {"show_detail", true}});
        QVERIFY(readonly);
        QVERIFY(env.until([&] { return !readonly->is_busy(); }));
        settle(env, 30);
        shot(env, QStringLiteral("07_event_apply_readonly"));
        env.route()->pop();
        settle(env, 40);
        env.route()->pop();
        settle(env, 40);
        env.route()->pop();
        settle(env, 40);

        auto* featured = env.open<FeaturedPage>(PageContants::FEATURED_DETAIL, {{"fid", "c-5"}, {"title", "Collection 5"}});
        QVERIFY(featured);
        QVERIFY(env.until([&] { return featured->list() && !featured->list()->first_show(); }));
        settle(env, 120);
        shot(env, QStringLiteral("08_featured"));
        env.route()->pop();
        settle(env, 40);

        auto* gallery = env.open<GalleryPage>(PageContants::GALLERY, {{"cdn_path", "gallery/index.json"}});
        QVERIFY(gallery);
        QVERIFY(env.until([&] { return gallery->gallery_list() && !gallery->gallery_list()->first_show(); }));
        settle(env, 120);
        shot(env, QStringLiteral("09_gallery"));
    }
};

QTEST_MAIN(TestHomeScreens)
#include "tst_home_screens.moc"
