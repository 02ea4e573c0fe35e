// test-label: gpu
// Pictures of the create side for a person to look at (they are not compared), at each window
// shape: the create page empty and with an input and its prompt panel, the optimisation guide
// and the styles, the generation settings page, a collection page and the image page while its
// task runs. They go to QUORB_SCREENSHOT_DIR (by default "screenshots" in the build directory),
// one folder per window size; the test only checks that each picture is not blank.
#include "../widgets/create/create_fixture.h"

#include "engine/vx_paths.h"
#include "prefab/vx_route.h"
#include "prefab/img_picker_handler.h"
#include "scenes/create/page_new_create.h"
#include "scenes/recommend/recommend_create.h"
#include "scenes/recommend/recommend_detail.h"
#include "scripts/data/recommend_info.h"
#include "widgets/vx_button/vx_button.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_device_info.h"
#include "widgets/create/img_create_task_widget.h"
#include "widgets/task/create_task_item.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtTest>

using namespace quorb::test;

namespace {

// Draws a simple face. At 600 x 800 the head spans x 150 to 450, and the eyes are 50 x 50 circles
// at x 225 and 325, evenly placed about the centre at 300. The products are taken before the
// division because 3 / 8 alone is 0 in integers.
QByteArray photo(int w = 600, int h = 800) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(250, 190, 90));
    g.setColorAt(1, QColor(40, 70, 170));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(255, 255, 255, 220));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(w / 4, h / 5, w / 2, h / 2));
    p.setBrush(QColor(40, 40, 60));
    p.drawEllipse(QRect(w * 3 / 8, h * 3 / 8, w / 12, h / 16));
    p.drawEllipse(QRect(w * 13 / 24, h * 3 / 8, w / 12, h / 16));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// The file is closed when f goes out of scope on return, so its bytes are on disk before a page is
// given the path.
QString write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

// Each test slot builds its own world and runs once per window size, because the size rows are
// global test data. The usual order is world, pad flag, prices and records, page, wait, shot; the
// page comes after the data it is to show.
class TestCreateScreens : public QObject {
    Q_OBJECT

    // The fake's credit terms, so every price shows (the built-in ones have no image prices).
    static void fake_prices(CreateWorld& w) {
        TaskManager::inst()->deal_price(w.fake().entitlement().value("price").toObject().toVariantMap());
    }
    // Waits for the page's transition as well as its readiness, so that a shot does not catch it
    // half way in. The cast makes the result null when the scene is of another type; VxPageBase
    // will do where a test needs nothing specific from the page.
    template <class T> T* open_page(CreateWorld& w, int which, const QVariantMap& params = {}) {
        w.s().env->route()->push(which, params);
        T* page = nullptr;
        w.s().until([&] {
            page = qobject_cast<T*>(w.s().env->route()->get_scene(which));
            return page && page->is_ready() && !page->is_playing();
        });
        return page;
    }

    PageNewCreate* open_create(CreateWorld& w) {
        w.s().env->route()->push(PageContants::NEW_CREATE);
        PageNewCreate* page = nullptr;
        w.s().until([&] {
            page = qobject_cast<PageNewCreate*>(w.s().env->route()->get_scene(PageContants::NEW_CREATE));
            return page && page->is_ready() && !page->is_playing();
        });
        return page;
    }

    // Creations of every kind, finished and running.
    void seed(CreateWorld& w) {
        VxContext* c = VxContext::inst();
        auto add = [&](const QJsonObject& body, const QString& status, const QString& time) {
            // The status is set before the task is read back, so the record carries what the fake
            // reports for that state. The time and the input are then overwritten to keep the
            // list's order and the task types fixed.
            const QString id = w.fake().create_task(body);
            w.fake().set_task_status(id, status, 60);
            QVariantMap r = w.fake().task(id).toVariantMap();
            r.insert("create_time", time);
            r.insert("input", body.toVariantMap());
            c->image_dic.insert(id, r);
        };
        // By date the list runs queued, running, finished model, finished image, the reverse of
        // their being the older ones: 6, 5, 4 and 3 January. Two of the four are finished, the
        // number of covers create_page() waits for.
        add({{"task_type", "image_to_model"}, {"image", "https://x.example/a.png"}}, "success", "2026-01-04T00:00:00Z");
        add({{"task_type", "generate_image"}, {"prompt", "a cat"}, {"model_version", "gpt_4o"}}, "success", "2026-01-03T00:00:00Z");
        add({{"task_type", "image_to_model"}, {"image", "https://x.example/b.png"}}, "running", "2026-01-05T00:00:00Z");
        add({{"task_type", "generate_image"}, {"prompt", "a dog"}, {"model_version", "gpt_4o"}}, "queued", "2026-01-06T00:00:00Z");
    }

private slots:
    // Rows added in initTestCase_data() apply to every test slot, and window_size() is read inside
    // each one.
    void initTestCase_data() { add_window_size_rows(); }
    // The device info is shared by the whole process, and cleanup() runs even when a check has
    // ended a test early, so a pad row cannot leak into the next one.
    void cleanup() { VxDeviceInfo::inst()->is_pad = false; }

    void create_page();
    void optimise_guide();
    void settings_page();
    void collection_page();
    void image_page_processing();
};

void TestCreateScreens::create_page() {
    CreateWorld w(window_size());
    // Only the 768 x 1024 row counts as a pad. The flag is set before the page opens, so the
    // layout is built with it.
    VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
    fake_prices(w);
    seed(w);
    PageNewCreate* page = open_create(w);
    QVERIFY(page);
    QVERIFY(w.s().until([&] {
        int covers = 0;
        for (QQuickItem* i : page->list()->get_list_children())
            if (auto* c = qobject_cast<CreateTaskItem*>(i); c && c->cover()->has_texture()) ++covers;
        // Of the four seeded tasks only the two finished ones have a cover to wait for; waiting
        // for all four cards would run into the time limit.
        return covers == 2;
    }));
    w.shot("create_empty");

    // A photo as the input and the prompt panel open.
    const QString file = write(vx::data_path("my_task_cover/photo.jpg"), photo());
    page->set_params({{"url", file}});
    w.s().seconds(1.2);
    w.shot("create_with_input");
}

void TestCreateScreens::optimise_guide() {
    CreateWorld w(window_size());
    VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
    PageNewCreate* page = open_create(w);
    QVERIFY(page);
    // A picked photo opens the guide by itself the first time.
    emit ImgPickerHandler::inst()->on_complete({QVariantMap{{"data", photo()}, {"ext", "jpg"}}});
    // The dialog appears some time after the picker's signal, so its presence is awaited first and
    // its opening is then given time to settle.
    QVERIFY(w.s().until([&] { return !VxModal::inst()->shown_dialogs().isEmpty(); }));
    w.s().seconds(1.5);
    w.shot("optimise_guide");
}

void TestCreateScreens::settings_page() {
    CreateWorld w(window_size());
    VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
    QVERIFY(open_page<VxPageBase>(w, PageContants::TASK_SETTING));
    w.s().seconds(0.5);
    w.shot("settings");
}

void TestCreateScreens::collection_page() {
    CreateWorld w(window_size());
    VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
    const QString cdn = w.fake().cdn_base();
    // Created without a parent, and the QVariant that carries it to the page holds a bare pointer
    // which does not own it. Giving it the page as parent below ties its life to the page.
    auto* info = new RecommendInfo({{"rid", "r1"}, {"title", "Collection 1"},
                                    {"detail_video_poster", cdn + "/img/r1_detail_400x300.png"},
                                    {"detail_video_poster_thumb", w.fake().thumb_hash_of(cdn + "/img/r1_detail_400x300.png").toVariantMap()},
                                    {"detail_images", "recommend/r1.json"}});
    auto* page = open_page<RecommendDetail>(w, PageContants::RECOMMEND_DETAIL, {{"info", QVariant::fromValue<QObject*>(info)}});
    QVERIFY(page);
    info->setParent(page);
    // "detail_images" is a relative path; the request shows it resolved under /cdn/v1. The wait
    // covers only that list being asked for, so two more seconds are left for the pictures it
    // names.
    QVERIFY(w.s().until([&] { return !w.fake().requests_to("/cdn/v1/recommend/r1.json").isEmpty(); }));
    w.s().seconds(2);
    w.shot("collection");
}

void TestCreateScreens::image_page_processing() {
    CreateWorld w(window_size());
    VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
    fake_prices(w);
    fake::TaskScript slow;
    // The script has a running step and no finishing one, to hold the task in progress while the
    // picture is taken. It is set before the button is clicked, as the task is created by that
    // click.
    slow.steps = {{"running", 600}};
    w.fake().set_task_script(slow);
    const QString url = w.fake().picture_url("recommend_r1/a_600x800.png");
    auto* page = open_page<RecommendCreate>(w, PageContants::RECOMMEND_CREATE, {{"url", url}});
    QVERIFY(page);
    QVERIFY(w.s().until([&] { return page->cover()->has_texture(); }));
    vx::find_node<VxButton>(page, "BtnCreate")->click();
    QVERIFY(w.s().until([&] { return page->is_processing(); }));
    // Sets the progress in the fake, not in the app, so the page gets it by the normal route. The
    // wait accepts 45 or more, since the value may have moved on by the time it is read.
    w.fake().set_task_status(page->bound_task()->task_id, "running", 45);
    QVERIFY(w.s().until([&] { return page->bound_task()->progress >= 45; }));
    w.s().seconds(1);
    w.shot("image_page_processing");
}

QTEST_MAIN(TestCreateScreens)
#include "tst_create_screens.moc"
