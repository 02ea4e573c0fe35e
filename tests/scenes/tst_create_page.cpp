// test-label: gui
// The create page against the fake: its list of creations, its parameters, deletions, and the
// bus news it follows.
#include "../widgets/create/create_fixture.h"

#include "engine/vx_paths.h"
#include "prefab/vx_route.h"
#include "scenes/create/page_new_create.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/create/create_img_widget.h"
#include "widgets/create/img_create_task_widget.h"
#include "widgets/task/create_task_item.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace quorb::test;

namespace {

// Encodes into memory, so the format has to be named in save(): there is no file suffix to choose
// it from. With the default 320 x 240 the white ellipse spans 160 x 120 from (80, 60), which gives
// the picture something besides its fill. The painter is ended before saving, since the image must
// not be in use by a painter when it is encoded.
QByteArray png(int w = 320, int h = 240, QColor c = QColor(200, 120, 40)) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The parent folder is made first because opening a file for writing does not create missing
// folders. The path comes back unchanged, so a test can write a file and name it in one
// expression.
QString write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Builds a task record in the nested shape the page reads: the type sits under "input", not at the
// top level. The output stays an empty map unless given; place photos pass their file there as
// "local_image".
QVariantMap record(const QString& id, const QString& task_type, const QString& status, const QString& create_time,
                   const QVariantMap& output = {}) {
    return {{"task_id", id},
            {"status", status},
            {"create_time", create_time},
            {"input", QVariantMap{{"task_type", task_type}}},
            {"output", output}};
}

} // namespace

// Most tests put records into VxContext first and open the page afterwards, so the list is built
// from known data. Card checks then go by position, which the create_time values fix.
class TestCreatePage : public QObject {
    Q_OBJECT

    PageNewCreate* open(CreateWorld& w, const QVariantMap& params = {}) {
        // The page is looked up again on each try because push() may not have a scene ready at
        // once. The cast gives null until a scene of the right type is there.
        w.s().env->route()->push(PageContants::NEW_CREATE, params);
        PageNewCreate* page = nullptr;
        w.s().until([&] {
            page = qobject_cast<PageNewCreate*>(w.s().env->route()->get_scene(PageContants::NEW_CREATE));
            return page && page->is_ready();
        });
        return page;
    }
    // Keeps the order of the list's children and skips those that are not task cards, so an index
    // here is a card's place among the cards alone.
    static QList<CreateTaskItem*> cards(PageNewCreate* page) {
        QList<CreateTaskItem*> out;
        for (QQuickItem* i : page->list()->get_list_children())
            if (auto* c = qobject_cast<CreateTaskItem*>(i)) out << c;
        return out;
    }

private slots:
    void lists_the_created_images();
    void parameters_data();
    void parameters();
    void deletion_is_local();
    void busy_widget_blocks_use_buttons();
    void unknown_announced_task_gets_a_record();
};

void TestCreatePage::lists_the_created_images() {
    CreateWorld w;
    // Both tasks are created in the fake so that their ids are ones it knows; the place photo
    // further down exists only as a local record.
    const QString done = w.fake().create_task({{"task_type", "generate_image"}, {"prompt", "a cat"}, {"model_version", "gpt_4o"}});
    const QString running = w.fake().create_task({{"task_type", "image_to_model"}, {"image", "https://x.example/a.png"}});
    w.fake().set_task_status(done, "success");
    const QString photo = write(vx::data_path("my_task_cover/p1.jpg"), png());
    VxContext* c = VxContext::inst();
    // Starting from the fake's own finished task keeps the output the card needs for its download.
    // Only create_time is replaced, so that the order does not depend on when the test runs.
    QVariantMap finished = w.fake().task(done).toVariantMap();
    finished.insert("create_time", "2026-01-02T00:00:00Z");
    c->image_dic.insert(done, finished);
    c->image_dic.insert(running, record(running, "image_to_model", "queued", "2026-01-03T00:00:00Z"));
    c->image_dic.insert("place1", record("place1", "place_photo", "success", "2026-01-01T00:00:00Z", {{"local_image", photo}}));

    PageNewCreate* page = open(w);
    QVERIFY(page);
    QVERIFY(page->image_widget());
    QVERIFY(page->prompt_panel());
    QVERIFY(w.s().until([&] { return cards(page).size() == 3; }));

    // Newest first.
    QCOMPARE(cards(page).at(0)->info()->task_id, running);
    // The dates run 3, 2 and 1 January for running, finished and place photo. With the first and
    // last places checked, the finished image must be card 1, which the checks below rely on.
    QCOMPARE(cards(page).at(2)->info()->task_id, QString("place1"));
    // The finished image downloads its picture; the place photo shows its file.
    QVERIFY(w.s().until([&] { return cards(page).at(1)->cover()->has_texture(); }));
    QVERIFY(cards(page).at(2)->cover()->has_texture());
    // The use button belongs to a finished picture: the generated image has succeeded, while card
    // 0 is a model task still queued.
    QVERIFY(cards(page).at(1)->use_button()->isVisible());
    QVERIFY(!cards(page).at(0)->use_button()->isVisible());
}

void TestCreatePage::parameters_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("local file") << "local";
    QTest::newRow("remote url") << "remote";
    QTest::newRow("keys but no url") << "none";
}

// The page is opened without parameters and gets them through set_params(), so this covers
// parameters reaching a page that is already up.
void TestCreatePage::parameters() {
    QFETCH(QString, kind);
    CreateWorld w;
    PageNewCreate* page = open(w);
    QVERIFY(page);
    ImgCreateTaskWidget* widget = page->image_widget();
    QVariantMap params{{"from", "test"}};
    const QString local = write(vx::data_path("generate_image/local.png"), png());
    const QString remote = w.fake().cdn_base() + "/img/remote_200x200.png";
    if (kind == "local") params.insert("url", local);
    if (kind == "remote") params.insert("url", remote);
    page->set_params(params);
    if (kind == "none") {
        // Nothing is expected to change here, so there is no condition to wait for; a few frames
        // give a delayed reaction the chance to show itself.
        w.s().frames(5);
        QVERIFY(widget->selected_sample().isEmpty() && widget->image_bytes().isEmpty());
        QVERIFY(!widget->btn_generate_image()->button_pressed());
        return;
    }
    QVERIFY(widget->btn_generate_image()->button_pressed());
    QVERIFY(page->prompt_panel()->is_open());
    if (kind == "local") {
        // A bytes input, a place-photo one: no guide opens by itself.
        QVERIFY(!widget->image_bytes().isEmpty());
        QVERIFY(widget->is_place_photo());
        QCOMPARE(page->prompt_panel()->input_image().value("data").toByteArray(), widget->image_bytes());
        // The guide's absence only means something after it has had time to open, hence the full
        // second before looking.
        w.s().seconds(1);
        QVERIFY(!VxModal::inst()->is_dialog_show("dialog_optimize"));
    } else {
        // A remote picture stays an address, in the selected sample and in the prompt panel, where
        // a local file becomes bytes. The request below proves that the picture is also fetched.
        QCOMPARE(widget->selected_sample().value("image").toString(), remote);
        QCOMPARE(page->prompt_panel()->input_url(), remote);
        QVERIFY(w.s().until([&] { return !w.fake().requests_to("/cdn/v1/img/remote_200x200.png").isEmpty(); }));
    }
}

// The three photos differ in where their file lives: p2 in the data folder, p3 outside it, p4 in
// the Qt resources. Deleting must drop each record, but only p2's file may go.
void TestCreatePage::deletion_is_local() {
    CreateWorld w;
    const QString inside = write(vx::data_path("my_task_cover/p2.jpg"), png());
    QTemporaryDir outside_dir;
    const QString outside = write(outside_dir.filePath("p3.jpg"), png());
    VxContext* c = VxContext::inst();
    c->image_dic.insert("p2", record("p2", "place_photo", "success", "2026-01-02T00:00:00Z", {{"local_image", inside}}));
    c->image_dic.insert("p3", record("p3", "place_photo", "success", "2026-01-01T00:00:00Z", {{"local_image", outside}}));
    c->image_dic.insert("p4", record("p4", "place_photo", "success", "2026-01-03T00:00:00Z", {{"local_image", ":/assets/icons/model.svg"}}));
    PageNewCreate* page = open(w);
    // The photo outside the data folder is never read: its card removes itself.
    QVERIFY(w.s().until([&] { return cards(page).size() == 2; }));
    QVERIFY(QFileInfo::exists(outside));
    // Cleared after the page has opened, so the count of zero at the end covers the deletions
    // alone.
    w.fake().clear_requests();
    VxUISignals* bus = VxUISignals::inst();
    // Another list's deletion leaves the page alone.
    emit bus->vx_delete_task(VxConstants::MINE, "p2");
    QVERIFY(c->image_dic.contains("p2"));
    emit bus->vx_delete_task(VxConstants::IMAGE_CREATE, "p2");
    w.s().frames(2);
    QVERIFY(!c->image_dic.contains("p2"));
    QVERIFY(!QFileInfo::exists(inside));
    // p3's card had already gone and p2's goes now, which leaves p4.
    QCOMPARE(cards(page).size(), 1);
    // A resource is kept; a file outside the data folder is never deleted.
    emit bus->vx_delete_task(VxConstants::IMAGE_CREATE, "p4");
    // p3 no longer has a card, yet its record must still be removed. No frame runs between these
    // signals and the checks, so the page has to handle them directly and not through a queued
    // call.
    emit bus->vx_delete_task(VxConstants::IMAGE_CREATE, "p3");
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(QFileInfo::exists(":/assets/icons/model.svg"));
    QVERIFY(c->image_dic.isEmpty());
    // The stored copy must lose the record too, not only the dictionary in memory.
    QVERIFY(!VxCache::inst()->get_cache(CacheKeys::CREATE_IMAGE).contains("p4"));
    // Nothing went to the service.
    QCOMPARE(w.fake().requests().size(), 0);
}

void TestCreatePage::busy_widget_blocks_use_buttons() {
    CreateWorld w;
    const QString done = w.fake().create_task({{"task_type", "generate_image"}, {"prompt", "a cat"}, {"model_version", "gpt_4o"}});
    w.fake().set_task_status(done, "success");
    VxContext::inst()->image_dic.insert(done, record(done, "generate_image", "success", "2026-01-02T00:00:00Z"));
    PageNewCreate* page = open(w);
    QVERIFY(w.s().until([&] { return cards(page).size() == 1; }));
    // The signal is emitted on the widget's behalf, so no real job is needed. The checks follow
    // without a frame between, so the button must change within the signal call, with no fade to
    // 0.2.
    emit page->image_widget()->busy_changed(true);
    QVERIFY(cards(page).first()->use_button()->disabled());
    QCOMPARE(cards(page).first()->use_button()->opacity(), 0.2);
    emit page->image_widget()->busy_changed(false);
    QVERIFY(!cards(page).first()->use_button()->disabled());
    QCOMPARE(cards(page).first()->use_button()->opacity(), 1.0);
}

void TestCreatePage::unknown_announced_task_gets_a_record() {
    CreateWorld w;
    PageNewCreate* page = open(w);
    // Waits until the list's first showing is over, so the card below can only come from the
    // announcement and not from the initial fill.
    QVERIFY(w.s().until([&] { return page->list()->first_show() == false; }));
    const QString id = w.fake().create_task({{"task_type", "image_to_model"}, {"image", "https://x.example/b.png"}});
    // Confirms the precondition: the fake knows the task but the app does not, so the signal is
    // its first news of it.
    QVERIFY(!TaskManager::inst()->get_info(id));
    emit VxUISignals::inst()->vx_task_created({{"task_id", id}, {"status", "queued"}, {"input", QVariantMap{{"task_type", "image_to_model"}}}});
    QCOMPARE(cards(page).size(), 1);
    QVERIFY(cards(page).first()->info());
    QCOMPARE(cards(page).first()->info()->task_id, id);
}

QTEST_MAIN(TestCreatePage)
#include "tst_create_page.moc"
