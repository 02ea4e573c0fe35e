// test-label: gpu
// Pictures of the lists for a person to look at (not compared): the feed with its banner and
// row, covers under their placeholders and mid-fade, a waterfall of the gallery, and rich text
// with pictures, at the four window shapes of the design note. They go to QUORB_SCREENSHOT_DIR,
// by default "screenshots" in the build directory; the test checks only that each picture has
// the window's size and is not blank.
#include "feed_fixture.h"

#include "engine/vx_paths.h"
#include "fake_files.h"
#include "widgets/common/vx_event_image.h"
#include "widgets/common/vx_rich_content.h"
#include "widgets/list/vx_flow_view.h"


using namespace quorb::test;

class TestListScreens : public QObject {
    Q_OBJECT

    void shot(ListStage& stage, const QString& name) {
        stage.frames(1);
        const QImage image = stage.env->window->grabWindow();
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), stage.env->window->size() * stage.env->window->devicePixelRatio());
        const QSize s = stage.env->window->size();
        const QString path = QStringLiteral("%1/lists_%2_%3x%4.png").arg(screenshot_root(), name).arg(s.width()).arg(s.height());
        verify_and_save_screenshot(image, name, path, 16, 5);
    }
    void settle(ListStage& stage, int frames) {
        for (int i = 0; i < frames; ++i) {
            stage.frames(1);
            QTest::qWait(2);
        }
    }
    // Frames (and the network) until `done`, at most about ten seconds.
    template <class F> bool wait_until(ListStage& stage, F done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000) settle(stage, 1);
        return done();
    }
    bool on_screen_loaded(const QList<VxCover*>& covers) {
        for (VxCover* c : covers)
            if (c->notifier()->is_on_screen() && c->status() != VxCover::LOADED) return false;
        return true;
    }

    static void shapes_data() {
        QTest::addColumn<QSize>("window");
        for (QSize s : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }

private slots:
    // The feed: the banner, the row, the first tiles; then the tiles under their placeholders,
    // and again a moment into their fade.
    void feed_data() { shapes_data(); }
    void feed() {
        QFETCH(QSize, window);
        ScopedDataDir data;
        vx::set_data_dir(data.path());
        FakeEnv net;
        // The tiles' pictures wait until the test lets them go.
        net.fake.script("GET", "^/cdn/v1/img/gallery_p[0-9]+_", [](const fake::Request& r) {
            static const QRegularExpression size("_([0-9]+)x([0-9]+)\\.");
            const auto m = size.match(r.path);
            const int w = m.hasMatch() ? m.captured(1).toInt() : 128;
            const int h = m.hasMatch() ? m.captured(2).toInt() : 160;
            // The very picture the fake would serve (its seed is the hash of its name).
            const QString name = r.path.mid(QStringLiteral("/cdn/v1/img/").size()).section('.', 0, 0);
            return fake::Reply::held(fake::Reply::raw(fake::build_image("webp", w, h, qHash(name)), "image/webp"));
        });
        ListStage stage(window, feed_layouts());
        Feed f = build_feed(stage);
        const QList<VxCover*> banner = covers_in(f.banner->pages());
        QVERIFY(wait_until(stage, [&] { return on_screen_loaded(banner); }));
        QVERIFY(wait_until(stage, [&] { return on_screen_loaded(covers_in(f.row->get_list_children())); }));
        settle(stage, 30);
        shot(stage, QStringLiteral("feed"));

        // Down to the tiles: placeholders while their pictures are held.
        f.list->scroll_to_offset(int(f.row->y() + f.row->height()) + 360);
        settle(stage, 40);
        shot(stage, QStringLiteral("covers_placeholders"));
        // The pictures arrive while Qt's animations stand still, then 0.04 s of their 0.3 s fade.
        net.fake.clear_scripts();
        net.fake.release_held();
        const QList<VxCover*> tiles = covers_in(f.tiles);
        auto pump = [&] {
            VxLayoutBox::flush_all();
            QTest::qWait(2);
            VxFrameClock::inst().advance(1.0 / 60.0);
        };
        QTRY_VERIFY_WITH_TIMEOUT((pump(), on_screen_loaded(tiles)), 20000);
        stage.env->driver->advance_by(40); // the placeholder still half over the picture
        shot(stage, QStringLiteral("covers_mid_fade"));
        settle(stage, 30);
        shot(stage, QStringLiteral("covers"));
    }

    // The gallery as a waterfall of two columns placed by estimated height.
    void waterfall_data() { shapes_data(); }
    void waterfall() {
        QFETCH(QSize, window);
        ScopedDataDir data;
        vx::set_data_dir(data.path());
        FakeEnv net;
        ListStage stage(window, feed_layouts());
        page_background(stage);
        QQmlComponent c(stage.env->engine.get());
        c.setData("import QtQuick\nimport Quorb\nVxFlowView { visible: false; list_type: VxConstants.GALLERY;"
                  " item_res: \"widgets/test/cover_tile\"; data_url: \"gallery/index.json\";"
                  " enable_even_distribution: true }",
                  QUrl());
        auto* flow = qobject_cast<VxFlowView*>(c.create());
        vx::ready_tree(flow);
        flow->setParent(stage.env->root);
        vx::add_child(stage.env->root, flow);
        flow->setSize(stage.env->root->size());
        flow->setVisible(true);
        QVERIFY(wait_until(stage, [&] { return flow->list_view()->get_item_count() > 0; }));
        flow->load_data(true);
        QVERIFY(wait_until(stage, [&] { return flow->list_view()->get_item_count() >= 12; }));
        QVERIFY(wait_until(stage, [&] { return on_screen_loaded(covers_in(flow->list_view()->get_list_children())); }));
        settle(stage, 30);
        shot(stage, QStringLiteral("waterfall"));
    }

    // An event description: text, a single picture and a pair of pictures from the fake, and a
    // packaged picture, in a scrolling list.
    void rich_text_data() { shapes_data(); }
    void rich_text() {
        QFETCH(QSize, window);
        ScopedDataDir data;
        vx::set_data_dir(data.path());
        FakeEnv net;
        ListStage stage(window, feed_layouts());
        page_background(stage);
        BaseList* list = stage.list("widgets/list/base_list", {{"columns", 1}});
        QQmlComponent c(stage.env->engine.get());
        c.setData("import QtQuick\nimport Quorb\nVxRichContent { }", QUrl());
        auto* content = qobject_cast<VxRichContent*>(c.create());
        vx::ready_tree(content);
        list->add_list_item(content);
        content->set_images_cache_dir("event_1/images");
        const QString cdn = net.fake.picture_url("");
        content->set_bbcode(QStringLiteral(
            "[b]Summer Build-Off[/b]\nShow us your best [color=#B58CFF]summer scene[/color]: a beach, a boat, "
            "a sandcastle. Entries close on 20 June.\n"
            "[VX_IMG]%1events/rich/hero_750x420.png[/VX_IMG]"
            "How to enter: pick one of your models, give it a name and a short note.\n"
            "[VX_IMG2]%1events/rich/left_300x400.png|%1events/rich/right_300x400.webp[/VX_IMG2]"
            "[i]Prizes[/i]: 500 credits for the top three.\n[VX_IMG]file:///etc/passwd[/VX_IMG]"
            "[VX_IMG]qrc:/assets/imgs/btn/bg-purple-pressed.svg[/VX_IMG]")
                                  .arg(cdn));
        auto loaded = [&] {
            for (QQuickItem* s : content->segments()) {
                for (auto* img : s->findChildren<VxEventImage*>(QString(), Qt::FindDirectChildrenOnly))
                    if (img->status() == VxImage::LOADING) return false;
                if (auto* img = qobject_cast<VxEventImage*>(s); img && img->status() == VxImage::LOADING) return false;
            }
            return true;
        };
        QVERIFY(wait_until(stage, [&] { return loaded(); }));
        settle(stage, 10);
        shot(stage, QStringLiteral("rich_text"));
    }
};

QTEST_MAIN(TestListScreens)
#include "tst_list_screens.moc"
