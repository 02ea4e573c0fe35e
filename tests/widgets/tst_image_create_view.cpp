// test-label: gui
// The older image input, driven through a small host: what create hands to the host's
// callbacks, picks while hidden, a sample that never downloads, and the local-only deletion.
#include "create/create_fixture.h"

#include "engine/vx_paths.h"
#include "prefab/img_picker_handler.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_image.h"
#include "widgets/create/image_create_view.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/task/create_task_item.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace quorb::test;

namespace {

// The same format gives the same bytes on each call, so a test can compare what it received with a
// fresh picture().
QByteArray picture(const char* format = "PNG") {
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor(90, 160, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The host: the view under the root, its callbacks recorded.
struct Host {
    // The view is built without callbacks, and record() adds them later, so a test can first use
    // it bare. The view pointer is not checked here.
    explicit Host(CreateWorld& w) : w(w) {
        view = w.s().layout<ImageCreateView>("widgets/create/image_create_view");
        w.s().frames(2);
    }
    void record() {
        // The callbacks capture this host, so it must stay where it is for as long as the view can
        // call them.
        view->on_create = [this](const QByteArray& bytes, const QString& path) { created.append({bytes, path}); };
        view->on_gallery = [this](const QString& url) { galleries.append(url); };
        view->on_setting = [this] { ++settings; };
    }
    // Clicks the button directly, so its place on screen does not matter; a node with that name
    // must exist.
    void tap(const char* name) { vx::find_node<VxAbstractButton>(view, name)->click(); }
    void pick(const QByteArray& bytes, const QString& ext) {
        // Plays the picker's part: the handler's signal carries a list of maps, here one with the
        // bytes and the extension. No picker is opened.
        emit ImgPickerHandler::inst()->on_complete({QVariantMap{{"data", bytes}, {"ext", ext}}});
    }
    // A reference, so the world has to be declared before the host and outlive it.
    CreateWorld& w;
    ImageCreateView* view = nullptr;
    QList<QPair<QByteArray, QString>> created;
    QStringList galleries;
    int settings = 0;
};

} // namespace

// Each test scripts the fake server or fills the context first, then builds a Host, because the
// view may load its data as soon as it exists. After that it acts through taps, picks and signals.
class TestImageCreateView : public QObject {
    Q_OBJECT
private slots:
    // The picker handler is a singleton, so it is reset to keep one test's picks and connections
    // from the next.
    void cleanup() { ImgPickerHandler::reset(); }
    void create_goes_to_the_host();
    void failed_sample_keeps_the_loading_icon();
    void deletion_is_local();
};

void TestImageCreateView::create_goes_to_the_host() {
    CreateWorld w;
    const QString sample = w.fake().cdn_base() + "/img/only_120x90.png";
    // The gallery holds a single image, so the roll can pick only this sample.
    w.fake().script_reply("GET", "/cdn/v1/gallery_new.json",
                          fake::Reply::json(QJsonObject{{"gallery", QJsonArray{QJsonObject{{"image", sample}}}}}));
    Host h(w);
    QVERIFY(h.view);
    // Without callbacks nothing happens (and nothing breaks).
    h.pick(picture(), "png");
    h.tap("BtnCreate");
    h.tap("BtnSetting");

    h.record();
    h.tap("BtnCreate");
    // Exactly one: the tap made before the callbacks were set was dropped, not kept for later.
    QCOMPARE(h.created.size(), 1);
    QCOMPARE(h.created.first().first, picture());
    QCOMPARE(h.created.first().second, QString()); // a bytes input has no path
    h.tap("BtnSetting");
    QCOMPARE(h.settings, 1);

    // A sample replaces the bytes: create hands its URL on.
    h.tap("BtnRoll");
    // The sample is waited for, as it is not selected by the time the tap returns.
    QVERIFY(w.s().until([&] { return !h.view->selected_sample().isEmpty(); }));
    QVERIFY(h.view->image_bytes().isEmpty());
    h.tap("BtnCreate");
    QCOMPARE(h.galleries, QStringList{sample});
    // The sample went to on_gallery alone, so the count of created photos stays at 1.
    QCOMPARE(h.created.size(), 1);

    // A photo picked while the view is hidden is taken.
    h.view->setVisible(false);
    // Another format makes these bytes differ from the first photo's, so the comparison shows that
    // the new pick arrived.
    const QByteArray jpeg = picture("JPG");
    h.pick(jpeg, "jpg");
    QCOMPARE(h.view->image_bytes(), jpeg);
    QVERIFY(h.view->selected_sample().isEmpty());
    // The list follows the view's visibility.
    QVERIFY(!h.view->list()->isVisible());
    h.view->setVisible(true);
    QVERIFY(h.view->list()->isVisible());

    // Loading dims the create button.
    h.view->toggle_loading(true);
    h.tap("BtnCreate");
    // The tap during loading is ignored, so the count holds at 1; the tap after it brings 2.
    QCOMPARE(h.created.size(), 1);
    h.view->toggle_loading(false);
    h.tap("BtnCreate");
    QCOMPARE(h.created.size(), 2);
}

void TestImageCreateView::failed_sample_keeps_the_loading_icon() {
    CreateWorld w;
    const QString sample = w.fake().cdn_base() + "/img/gone.png";
    w.fake().script_reply("GET", "/cdn/v1/gallery_new.json",
                          fake::Reply::json(QJsonObject{{"gallery", QJsonArray{QJsonObject{{"image", sample}}}}}));
    w.fake().script_reply("GET", "/cdn/v1/img/gone.png", fake::Reply::http_error(404));
    Host h(w);
    h.tap("BtnRoll");
    // The download is tried three times, each answered with 404. Three more seconds then show that
    // no fourth try follows.
    QVERIFY(w.s().until([&] { return w.fake().requests_to("/cdn/v1/img/gone.png").size() == 3; }));
    w.s().seconds(3);
    QCOMPARE(w.fake().requests_to("/cdn/v1/img/gone.png").size(), 3);
    QVERIFY(vx::find_node<QQuickItem>(h.view, "RollImageWrapper")->isVisible());
    QCOMPARE(vx::find_node<QQuickItem>(h.view, "LoadingIcon")->opacity(), 1.0);
    // Nothing was loaded, yet the wrapper stays visible and the sample stays selected until it is
    // deleted.
    QVERIFY(!vx::find_node<VxImage>(h.view, "TextureRoll")->has_texture());
    // Delete ends the wait.
    h.tap("BtnDel");
    QVERIFY(h.view->selected_sample().isEmpty());
    QVERIFY(!vx::find_node<QQuickItem>(h.view, "RollImageWrapper")->isVisible());
}

void TestImageCreateView::deletion_is_local() {
    CreateWorld w;
    const QString photo = vx::data_path("my_task_cover/p9.png");
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(photo).absolutePath());
    {
        // The inner scope closes the file, so the picture is fully written before the view is
        // built.
        QFile f(photo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(picture());
    }
    const QVariantMap record{{"task_id", "p9"}, {"status", "success"}, {"create_time", "2026-01-01T00:00:00Z"},
                             {"input", QVariantMap{{"task_type", "place_photo"}}},
                             {"output", QVariantMap{{"local_image", photo}}}};
    // Filed before the host is built, so the view finds the record when it fills its list.
    VxContext::inst()->image_dic.insert("p9", record);
    Host h(w);
    QVERIFY(w.s().until([&] { return h.view->list()->get_list_children().size() == 1; }));
    QVERIFY(TaskManager::inst()->get_info("p9"));
    // A task announced to the view goes on top, with a record even when none was filed.
    const QString fresh = w.fake().create_task({{"task_type", "image_to_model"}, {"image", "https://x.example/f.png"}});
    h.view->on_new_task({{"task_id", fresh}, {"status", "queued"}, {"input", QVariantMap{{"task_type", "image_to_model"}}}});
    QCOMPARE(h.view->list()->get_list_children().size(), 2);
    QCOMPARE(qobject_cast<CreateTaskItem*>(h.view->list()->get_list_children().first())->info()->task_id, fresh);

    // The id matches but the list does not, so the view must keep its two items.
    emit VxUISignals::inst()->vx_delete_task(VxConstants::MINE, "p9"); // another list's
    QCOMPARE(h.view->list()->get_list_children().size(), 2);
    emit VxUISignals::inst()->vx_delete_task(VxConstants::IMAGE_CREATE, "p9");
    w.s().frames(2);
    QCOMPARE(h.view->list()->get_list_children().size(), 1);
    QVERIFY(!VxContext::inst()->image_dic.contains("p9"));
    // The record has to leave both the context and the cache.
    QVERIFY(!VxCache::inst()->get_cache(CacheKeys::CREATE_IMAGE).contains("p9"));
    // The photo and the task manager's record stay.
    QVERIFY(QFileInfo::exists(photo));
    QVERIFY(TaskManager::inst()->get_info("p9"));
}

QTEST_MAIN(TestImageCreateView)
#include "tst_image_create_view.moc"
