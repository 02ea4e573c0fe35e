// test-label: gui
// The image view, the self-loading event image and the list cover, in an offscreen window with
// the fake service behind the download cache: their state tables, the placeholder and material
// rules, retries, sizes, and the mended cases (fail, fail, success; a file that does not decode;
// a new source while loading; same-name files in different folders).
#include "../scenes/scene_test_env.h"
#include "../scripts/network/network_test_env.h"

#include "engine/vx_layout_loader.h"
#include "fake_files.h"
#include "engine/vx_on_screen_notifier.h"
#include "engine/vx_paths.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/thumb_hash.h"
#include "widgets/common/vx_box.h"
#include "widgets/common/vx_cover.h"
#include "widgets/common/vx_event_image.h"
#include "widgets/common/vx_image.h"

#include <QCoroTimer>
#include <QFile>
#include <QQmlComponent>
#include <QSignalSpy>

using quorb::test::FakeEnv;
using quorb::test::SceneEnv;
using quorb::test::ScopedDataDir;

namespace {

QList<double> g_waits;

QCoro::Task<> quick_sleep(double seconds) {
    g_waits.append(seconds);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// A valid record of one colour.
QVariantMap dc_record(int w = 40, int h = 60) {
    const int header24 = 40 | (40 << 6) | (20 << 12);
    QVariantList hash{header24 & 255, (header24 >> 8) & 255, (header24 >> 16) & 255, 7, 0};
    for (int i = 0; i < 19; ++i) hash.append(0x77);
    return {{"hash", hash}, {"width", w}, {"height", h}};
}

QImage picture(int w = 40, int h = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

class TestImageViews : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopedDataDir> _data;
    std::unique_ptr<FakeEnv> _net;
    std::unique_ptr<SceneEnv> _env;

    template <class T> T* build(const QString& layout, QQuickItem* parent = nullptr) {
        auto* item = qobject_cast<T*>(VxLayoutLoader::of(_env->engine.get()).instantiate(layout));
        if (!item) return nullptr;
        QQuickItem* host = parent ? parent : _env->root;
        item->setParent(host);
        vx::add_child(host, item);
        return item;
    }
    VxImage* image_view(bool with_loading_view = true) {
        QQmlComponent c(_env->engine.get());
        c.setData(with_loading_view ? "import QtQuick\nimport Quorb\nVxImage { width: 200; height: 200;"
                                      " material: VxMaterial { corner_radius: 8 }"
                                      " Rectangle { objectName: 'LoadingView'; anchors.fill: parent } }"
                                    : "import QtQuick\nimport Quorb\nVxImage { width: 200; height: 200 }",
                  QUrl());
        auto* view = qobject_cast<VxImage*>(c.create());
        vx::ready_tree(view);
        view->setParent(_env->root);
        vx::add_child(_env->root, view);
        return view;
    }
    QQuickItem* loading_view(VxImage* v) { return v->findChild<QQuickItem*>("LoadingView"); }
    // A cover in a holder 300 wide.
    VxCover* cover_in_holder() {
        auto* holder = new QQuickItem();
        holder->setParent(_env->root);
        holder->setSize(QSizeF(300, 300));
        vx::add_child(_env->root, holder);
        auto* cover = build<VxCover>("widgets/common/vx_cover", holder);
        cover->setSize(QSizeF(300, 300));
        return cover;
    }
    bool wait_for(std::function<bool()> done, int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            VxLayoutBox::flush_all();
            _env->frame();
            QTest::qWait(2);
        }
        return done();
    }

private slots:
    void init() {
        _data = std::make_unique<ScopedDataDir>();
        vx::set_data_dir(_data->path());
        _net = std::make_unique<FakeEnv>();
        _env = std::make_unique<SceneEnv>();
        g_waits.clear();
        TaskInfo::set_sleeper(&quick_sleep);
        Env::PLATFORM = DevicePlatform::OTHERS;
        VxUISignals::inst()->is_list_moving = false;
    }
    void cleanup() {
        TaskInfo::set_sleeper(nullptr);
        _env.reset();
        _net.reset();
        _data.reset();
        Env::PLATFORM = DevicePlatform::OTHERS;
    }

    // --- the image view ----------------------------------------------------------------------

    // Placeholder and material: the frosted material while a placeholder shows, the view's own
    // once a picture arrives; a reset view is ready for the next placeholder.
    void image_view_placeholder_and_materials() {
        VxImage* v = image_view();
        QVERIFY(v->current_material() && v->current_material() == v->material());
        v->set_status(VxImage::LOADING);
        QVERIFY(loading_view(v)->isVisible());
        v->set_thumb(dc_record(), true);
        QVERIFY(v->has_texture());
        QCOMPARE(v->image_size(), QSizeF(40, 60));
        QVERIFY(!loading_view(v)->isVisible());
        QVERIFY(v->showing_placeholder());
        QCOMPARE(v->current_material(), v->frosted_material());
        QCOMPARE(v->frosted_material()->noise_scale(), 4.0);
        QCOMPARE(v->frosted_material()->noise_intensity(), 0.6);
        QCOMPARE(v->frosted_material()->frosted_color(), QColor::fromRgbF(0.9f, 0.9f, 0.9f, 0.5f));
        QCOMPARE(v->frosted_material()->corner_radius(), 12.0);
        v->set_corner_radius(20);
        QCOMPARE(v->frosted_material()->corner_radius(), 20.0);

        v->change_img(picture());
        QCOMPARE(v->status(), VxImage::LOADED);
        QCOMPARE(v->image_size(), QSizeF(40, 30));
        QCOMPARE(v->current_material(), v->material());
        QVERIFY(!v->showing_placeholder());
        // A placeholder never covers a picture; only the frosted material is made anew.
        VxMaterial* first = v->frosted_material();
        v->set_thumb(dc_record(10, 10), true);
        QCOMPARE(v->image_size(), QSizeF(40, 30));
        QVERIFY(v->frosted_material() != first);

        v->change_img(QImage());
        QCOMPARE(v->status(), VxImage::DEFAULT);
        QVERIFY(!v->has_texture());
        QCOMPARE(v->current_material(), v->frosted_material());
    }

    // `no_material` shows a picture plain whether or not a placeholder came first; the next
    // picture without it takes the view's own material again.
    void image_view_no_material() {
        VxImage* v = image_view();
        QVERIFY(v->material());
        v->no_material = true;
        v->change_img(picture());
        QCOMPARE(v->current_material(), nullptr);
        v->no_material = false;
        v->change_img(picture());
        QCOMPARE(v->current_material(), v->material());
    }

    void image_view_edge_cases() {
        // A record with sizes but no hash shows nothing and leaves the loading view alone.
        VxImage* v = image_view();
        v->set_status(VxImage::LOADING);
        v->set_thumb({{"width", 10}, {"height", 10}});
        QVERIFY(!v->has_texture());
        QVERIFY(loading_view(v)->isVisible());
        // No frosted material ever made: the placeholder shows with no material.
        v->set_thumb(dc_record());
        QVERIFY(v->has_texture());
        QCOMPARE(v->current_material(), nullptr);
        // change_status shows the loading view unless told not to, whatever the status;
        // assigning the status shows it only while LOADING.
        v->change_status(VxImage::FAILED);
        QVERIFY(loading_view(v)->isVisible());
        v->set_status(VxImage::FAILED);
        QVERIFY(!loading_view(v)->isVisible());
        // Without `is_special` no material is ever used.
        VxImage* plain = image_view();
        plain->is_special = false;
        plain->on_ready();
        plain->set_thumb(dc_record(), true);
        QCOMPARE(plain->current_material(), nullptr);
        plain->change_img(picture());
        QCOMPARE(plain->current_material(), nullptr);
        // A build without the decoder only warns.
        VxImage* other = image_view();
        VxImage::set_decoder_available(false);
        QTest::ignoreMessage(QtWarningMsg, "ThumbHash class not found, skipping thumb generation");
        other->set_thumb(dc_record());
        VxImage::set_decoder_available(true);
        QVERIFY(!other->has_texture());
    }

    // --- the event image -------------------------------------------------------------------

    // Two sources in a row: only the second is ever shown, even when the first download
    // finishes later.
    void event_image_latest_source_wins() {
        auto* img = build<VxEventImage>("widgets/common/vx_event_image");
        QVERIFY(img);
        const QString slow = _net->fake.picture_url("slow/first_64x64.png");
        const QString fast = _net->fake.picture_url("fast/second_90x30.png");
        _net->fake.script("GET", "^/cdn/v1/img/slow/", [](const fake::Request&) {
            return fake::Reply::raw(fake::build_image("webp", 64, 64, 1), "image/webp").with_delay(300);
        });
        img->set_event_src(slow, "event_1/images");
        img->set_event_src("  " + fast + "  ", " event_1/images ");
        QCOMPARE(img->src(), fast); // trimmed
        QVERIFY(wait_for([&] { return img->status() == VxImage::LOADED; }));
        QCOMPARE(img->image_size(), QSizeF(90, 30));
        QTest::qWait(400);
        _env->frames(2);
        QCOMPARE(img->image_size(), QSizeF(90, 30));
        QCOMPARE(img->status(), VxImage::LOADED);
    }

    // Same-name files in different folders get separate cache files; folder parts and names
    // keep only safe characters, and ".." is refused.
    void event_image_asset_ids() {
        const QString a = _net->fake.picture_url("events/a/banner_750x300.png");
        const QString b = _net->fake.picture_url("events/b/banner_750x300.png");
        const QString id_a = VxEventImage::asset_id(a, "ev/images");
        const QString id_b = VxEventImage::asset_id(b, "ev/images");
        QVERIFY(id_a != id_b);
        QVERIFY(id_a.startsWith("ev/images/banner_750x300_"));
        QVERIFY(VxEventImage::asset_id(a, "").startsWith("vx_event_images/"));
        QVERIFY(VxEventImage::asset_id("https://x/y/we ird?.png?q=1", "f o/ba$r").startsWith("f_o/ba_r/we_ird_"));
        QCOMPARE(VxEventImage::asset_id(a, "ev/../../etc"), QString());
        QCOMPARE(VxEventImage::asset_id(a, vx::data_dir() + "/ev/images"), id_a);

        auto* first = build<VxEventImage>("widgets/common/vx_event_image");
        auto* second = build<VxEventImage>("widgets/common/vx_event_image");
        first->set_event_src(a, "ev/images");
        second->set_event_src(b, "ev/images");
        QVERIFY(wait_for([&] { return first->status() == VxImage::LOADED && second->status() == VxImage::LOADED; }));
        // Two files, two pictures.
        QVERIFY(first->texture_layer()->image() != second->texture_layer()->image());
        QCOMPARE(_net->fake.requests_to("/cdn/v1/img/events/a/banner_750x300.png").size(), 1);
        QCOMPARE(_net->fake.requests_to("/cdn/v1/img/events/b/banner_750x300.png").size(), 1);
    }

    // Local sources: a missing path that is no URL goes to the download cache and fails; a
    // packaged resource and a file of the data directory show at once; a file that does not
    // decode fails.
    void event_image_sources_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("requests");
        QTest::newRow("missing local path") << "no/such/file_40x40.png" << int(VxImage::FAILED) << 0;
        QTest::newRow("packaged resource") << "qrc:/assets/imgs/btn/bg-purple-pressed.svg" << int(VxImage::LOADED) << 0;
        QTest::newRow("data directory file") << "@data/pic.png" << int(VxImage::LOADED) << 0;
        QTest::newRow("file url") << "file://@data/pic.png" << int(VxImage::LOADED) << 0;
        QTest::newRow("not a picture") << "@data/junk.png" << int(VxImage::FAILED) << 0;
        QTest::newRow("remote, not a picture") << "@cdn/broken_1.png" << int(VxImage::FAILED) << 1;
        QTest::newRow("empty") << "" << int(VxImage::DEFAULT) << 0;
    }
    void event_image_sources() {
        QFETCH(QString, source);
        QFETCH(int, status);
        QFETCH(int, requests);
        picture(30, 30).save(vx::data_path("pic.png"));
        QFile junk(vx::data_path("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(2000, 'x'));
        junk.close();
        source.replace("@data", vx::data_dir());
        source.replace("@cdn/", _net->fake.picture_url(""));
        auto* img = build<VxEventImage>("widgets/common/vx_event_image");
        QSignalSpy done(img, &VxEventImage::load_finished);
        img->set_event_src(source, "ev");
        QVERIFY(wait_for([&] { return !done.isEmpty(); }));
        QCOMPARE(int(img->status()), status);
        QCOMPARE(int(_net->fake.requests().size()), requests);
    }

    // --- the cover ---------------------------------------------------------------------------

    // Sizes by mode: FILL_WIDTH with nothing known is a square of the parent's width (and a
    // button parent takes it); FILL_HEIGHT from the record; the other modes keep their size.
    void cover_sizes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QSizeF>("image_size");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("fill width, nothing known") << int(VxCover::FILL_WIDTH) << QVariantMap() << QSizeF(1, 1)
                                                   << QSizeF(300, 300);
        QTest::newRow("fill width, 0 by 0 record counts as unknown")
            << int(VxCover::FILL_WIDTH) << QVariantMap{{"width", 0}, {"height", 0}} << QSizeF(0, 0) << QSizeF(300, 300);
        QTest::newRow("fill width, record") << int(VxCover::FILL_WIDTH) << QVariantMap{{"width", 100}, {"height", 50}}
                                            << QSizeF(1, 1) << QSizeF(300, 150);
        QTest::newRow("fill height") << int(VxCover::FILL_HEIGHT) << QVariantMap{{"width", 85}, {"height", 100}}
                                     << QSizeF(0, 320) << QSizeF(272, 320);
        QTest::newRow("fill height, record with a zero") << int(VxCover::FILL_HEIGHT)
                                                         << QVariantMap{{"width", 85}, {"height", 0}} << QSizeF(0, 320)
                                                         << QSizeF(0, 0);
        QTest::newRow("contained") << int(VxCover::CONTENERED) << QVariantMap{{"width", 85}, {"height", 100}}
                                   << QSizeF(1, 1) << QSizeF(0, 0);
        QTest::newRow("fill") << int(VxCover::FILL) << QVariantMap{{"width", 85}, {"height", 100}} << QSizeF(1, 1)
                              << QSizeF(0, 0);
    }
    void cover_sizes() {
        QFETCH(int, mode);
        QFETCH(QVariantMap, record);
        QFETCH(QSizeF, image_size);
        QFETCH(QSizeF, size);
        QQmlComponent c(_env->engine.get());
        c.setData("import QtQuick\nimport Quorb\nVxAbstractButton { width: 300; height: 40 }", QUrl());
        auto* button = qobject_cast<QQuickItem*>(c.create());
        vx::ready_tree(button);
        button->setParent(_env->root);
        vx::add_child(_env->root, button);
        auto* cover = build<VxCover>("widgets/common/vx_cover", button);
        QSignalSpy resized(cover, &VxCover::img_resized);
        cover->image_size_mode = VxCover::ImageSizeMode(mode);
        cover->image_size = image_size;
        cover->set_img_data("https://cdn.example/x.png", "x", record);
        QCOMPARE(QSizeF(cover->implicitWidth(), cover->implicitHeight()), size);
        if (!size.isEmpty()) QCOMPARE(QSizeF(button->implicitWidth(), button->implicitHeight()), size);
        const bool signals_expected = !(mode == VxCover::FILL_HEIGHT && size.isEmpty());
        QCOMPARE(!resized.isEmpty(), signals_expected);
    }

    // One load: LOADING with the placeholder, then the picture fades in over it; the record
    // then holds the real size and no hash. Off screen the picture goes (not on Android) and
    // the next entry reloads from the cache's file, showing no placeholder any more.
    void cover_load_and_release() {
        VxCover* cover = cover_in_holder();
        const QString url = _net->fake.picture_url("cover_120x160.png");
        cover->set_img_data(url, "cover-1", _net->fake.thumb_hash_of(url).toVariantMap());
        cover->_on_enter_screen();
        QCOMPARE(cover->status(), VxCover::LOADING);
        QVERIFY(cover->placeholder_layer()->has_texture());
        QVERIFY(!cover->loading_view()->isVisible());
        QVERIFY(wait_for([&] { return cover->status() == VxCover::LOADED; }));
        QCOMPARE(cover->thumb_hash, (QVariantMap{{"width", 120}, {"height", 160}}));
        QCOMPARE(cover->implicitHeight(), 400.0);
        _env->frames(30);
        QVERIFY(!cover->placeholder_layer()->isVisible());
        QVERIFY(!cover->mask()->isVisible());

        cover->_on_exit_screen();
        QCOMPARE(cover->status(), VxCover::DEFAULT);
        QVERIFY(!cover->picture_layer()->has_texture());
        QVERIFY(cover->background()->isVisible());
        cover->placeholder_layer()->clear();
        cover->_on_enter_screen(); // the cache's file is there: decoded at once
        QCOMPARE(cover->status(), VxCover::LOADED);
        QVERIFY(!cover->placeholder_layer()->has_texture()); // the record has no hash any more
        QCOMPARE(_net->fake.requests().size(), 1);
        // A cover already loading or loaded does nothing on screen.
        cover->_on_enter_screen();
        QCOMPARE(cover->load_count(), 2);
    }

    // Fail, fail, success: three attempts 2 s apart. Three failures, or a file that does not
    // decode, leave the cover at DEFAULT with its placeholder, so the next entry retries.
    void cover_retries_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("waits");
        QTest::newRow("fail, fail, success") << 2 << false << int(VxCover::LOADED) << 2;
        QTest::newRow("three failures") << 3 << false << int(VxCover::DEFAULT) << 2;
        QTest::newRow("does not decode") << 0 << true << int(VxCover::DEFAULT) << 0;
    }
    void cover_retries() {
        QFETCH(int, failures);
        QFETCH(bool, broken);
        QFETCH(int, status);
        QFETCH(int, waits);
        const QString url = _net->fake.picture_url(broken ? "broken_cover.png" : "retry_100x100.png");
        if (failures)
            _net->fake.script_reply("GET", "^/cdn/v1/img/retry", fake::Reply::http_error(503), failures);
        auto* cover = build<VxCover>("widgets/common/vx_cover");
        cover->setSize(QSizeF(300, 300));
        cover->set_img_data(url, "retry", dc_record());
        cover->_on_enter_screen();
        QVERIFY(wait_for([&] { return cover->status() != VxCover::LOADING; }));
        QCOMPARE(int(cover->status()), status);
        QCOMPARE(g_waits, QList<double>(waits, 2.0));
        if (status == VxCover::DEFAULT) {
            QVERIFY(cover->placeholder_layer()->has_texture());
            QVERIFY(cover->placeholder_layer()->isVisible());
            cover->_on_enter_screen(); // the next entry tries again
            QVERIFY(wait_for([&] { return cover->status() != VxCover::LOADING; }));
            QCOMPARE(cover->load_count(), 2);
        }
    }

    // A new URL while loading (or loaded) drops the old load, returns to DEFAULT and, on
    // screen, loads the new picture at once; the old picture never arrives.
    void cover_new_source_while_loading_data() {
        QTest::addColumn<bool>("loaded_first");
        QTest::newRow("while loading") << false;
        QTest::newRow("while loaded") << true;
    }
    void cover_new_source_while_loading() {
        QFETCH(bool, loaded_first);
        VxCover* cover = cover_in_holder();
        const QString old_url = _net->fake.picture_url("old_64x64.png");
        const QString new_url = _net->fake.picture_url("new_200x100.png");
        if (!loaded_first) {
            _net->fake.script("GET", "^/cdn/v1/img/old", [](const fake::Request&) {
                return fake::Reply::raw(fake::build_image("webp", 64, 64, 1), "image/webp").with_delay(300);
            });
        }
        cover->set_img_data(old_url, "old");
        _env->frames(2); // the notifier sees it on screen
        QVERIFY(cover->notifier()->is_on_screen());
        QCOMPARE(cover->status(), VxCover::LOADING);
        if (loaded_first) QVERIFY(wait_for([&] { return cover->status() == VxCover::LOADED; }));
        cover->set_img_data(new_url, "new");
        QCOMPARE(cover->status(), VxCover::LOADING); // reloaded at once
        QVERIFY(!cover->picture_layer()->has_texture());
        QVERIFY(wait_for([&] { return cover->status() == VxCover::LOADED; }));
        QTest::qWait(400);
        _env->frames(2);
        QCOMPARE(cover->picture_layer()->image_size(), QSizeF(200, 100));
    }

    // On Android a loaded picture stays off screen, and a downloaded one waits for the lists
    // to stop before it is decoded.
    void cover_android() {
        Env::PLATFORM = DevicePlatform::ANDROID;
        auto* cover = build<VxCover>("widgets/common/vx_cover");
        cover->setSize(QSizeF(300, 300));
        VxUISignals::inst()->is_list_moving = true;
        cover->set_img_data(_net->fake.picture_url("android_100x100.png"), "a");
        cover->_on_enter_screen();
        QVERIFY(wait_for([&] { return !_net->fake.requests().isEmpty(); }));
        QTest::qWait(100);
        _env->frames(3);
        QCOMPARE(cover->status(), VxCover::LOADING);
        VxUISignals::inst()->is_list_moving = false;
        emit VxUISignals::inst()->vx_list_stopped();
        QVERIFY(wait_for([&] { return cover->status() == VxCover::LOADED; }));
        cover->_on_exit_screen();
        QCOMPARE(cover->status(), VxCover::LOADED);
        QVERIFY(cover->picture_layer()->has_texture());
    }
};

QTEST_MAIN(TestImageViews)
#include "tst_image_views.moc"
