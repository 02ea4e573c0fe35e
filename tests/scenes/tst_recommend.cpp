// test-label: gui
// The image page against the fake: one poll loop per task however often the page is opened,
// every end but success ends the processing look, the collect news on leaving, scene photos read
// only from the data folder; and the collection page's header arithmetic.
#include "../widgets/create/create_fixture.h"

#include "engine/vx_paths.h"
#include "prefab/vx_route.h"
#include "scenes/recommend/recommend_create.h"
#include "scenes/recommend/recommend_detail.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/vx_button/vx_button.h"

#include <QtTest>

using namespace quorb::test;

namespace {

QString write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

fake::TaskScript script(const QList<fake::TaskScript::Step>& steps) {
    fake::TaskScript s;
    s.steps = steps;
    return s;
}

} // namespace

class TestRecommend : public QObject {
    Q_OBJECT

    RecommendCreate* open(CreateWorld& w, const QVariantMap& params) {
        w.s().env->route()->push(PageContants::RECOMMEND_CREATE, params);
        RecommendCreate* page = nullptr;
        w.s().until([&] {
            page = qobject_cast<RecommendCreate*>(w.s().env->route()->get_scene(PageContants::RECOMMEND_CREATE));
            return page && page->is_ready() && page->url() == params.value("url").toString();
        });
        w.s().seconds(1); // the opening slide: a push meanwhile would be dropped
        return page;
    }
    static VxButton* button(QQuickItem* page, const char* name) { return vx::find_node<VxButton>(page, name); }
    // Taps create and waits for the task it starts.
    static TaskInfo* create(CreateWorld& w, RecommendCreate* page) {
        button(page, "BtnCreate")->click();
        w.s().until([&] { return page->bound_task() != nullptr; });
        return page->bound_task();
    }

private slots:
    void one_poll_loop_per_task();
    void ended_statuses_end_processing_data();
    void ended_statuses_end_processing();
    void collect_news_on_leaving();
    void scene_photo_only_from_the_data_folder();
    void header_look_data();
    void header_look();
};

void TestRecommend::one_poll_loop_per_task() {
    CreateWorld w;
    // A long run, so the page is reopened while the task polls.
    w.fake().set_task_script(script({{"queued", 2}, {"running", 60}, {"success", 0}}));
    const QString url = w.fake().picture_url("recommend/a_320x240.png");
    RecommendCreate* page = open(w, {{"url", url}});
    QVERIFY(page);
    QVERIFY(!page->is_processing());
    TaskInfo* task = create(w, page);
    QVERIFY(task);
    QVERIFY(page->is_processing());
    QCOMPARE(VxContext::inst()->recommend_loading_task.value(url), task);
    const QString id = task->task_id;
    // The task's input is the picture's URL itself.
    const QList<fake::Request> posts = w.fake().requests_to("/api/task");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().json().value("image").toString(), url);

    // Filled with another picture and back with this one, three times: the same task is shown
    // in the processing look, and still only one loop polls it (one GET per 2 s).
    const QString other = w.fake().picture_url("recommend/b_320x240.png");
    for (int i = 0; i < 3; ++i) {
        open(w, {{"url", other}});
        QVERIFY(!page->is_processing());
        open(w, {{"url", url}});
        QCOMPARE(page->bound_task(), task);
        QVERIFY(page->is_processing());
    }
    w.s().seconds(3);
    const int before = w.fake().requests_to("/api/task/" + id).size();
    w.s().seconds(20);
    const int polls = w.fake().requests_to("/api/task/" + id).size() - before;
    QVERIFY2(polls >= 8 && polls <= 11, qPrintable(QString::number(polls)));

    // At success the page shows the done state and forgets the entry; reopening it starts over.
    w.fake().set_task_status(id, "success");
    QVERIFY(w.s().until([&] { return task->is_success(); }));
    QVERIFY(!VxContext::inst()->recommend_loading_task.contains(url));
    QVERIFY(page->is_processing()); // the button leads to the create page
    QVERIFY(!vx::find_node<QQuickItem>(page, "ProgressWrapper")->isVisible());
    open(w, {{"url", other}});
    open(w, {{"url", url}});
    QVERIFY(!page->is_processing());
}

void TestRecommend::ended_statuses_end_processing_data() {
    QTest::addColumn<QString>("status");
    for (const char* s : {"failed", "cancelled", "deleted"}) QTest::newRow(s) << QString(s);
}

void TestRecommend::ended_statuses_end_processing() {
    QFETCH(QString, status);
    CreateWorld w;
    w.fake().set_task_script(script({{"running", 600}}));
    const QString url = w.fake().picture_url("recommend/c_320x240.png");
    RecommendCreate* page = open(w, {{"url", url}});
    TaskInfo* task = create(w, page);
    QVERIFY(task);
    const QString id = task->task_id;
    w.fake().set_task_status(id, status);
    QVERIFY(w.s().until([&] { return !page->is_processing(); }));
    QVERIFY(!page->bound_task());
    QVERIFY(!VxContext::inst()->recommend_loading_task.contains(url));
    QVERIFY(w.net.toast_keys().contains("LOC_FAIL_TO_CREATE"));
    // The picture can be tried again.
    QCOMPARE(button(page, "BtnCreate")->content(), QString("LOC_CREATE"));
}

void TestRecommend::collect_news_on_leaving() {
    // A page below to go back to.
    CreateWorld w(QSize(375, 667), {{PageContants::scene_path(PageContants::MAIN), "prefab/route_layouts/test_page.qml"}});
    w.s().env->route()->push(PageContants::MAIN);
    w.s().seconds(1);
    const QString url = w.fake().picture_url("recommend/d_320x240.png");
    const QVariantMap thumb{{"hash", "abc"}, {"w", 320}, {"h", 240}};
    QSignalSpy news(VxUISignals::inst(), &VxUISignals::vx_collect_img_changed);

    // Collected and left: announced with the thumb hash.
    RecommendCreate* page = open(w, {{"url", url}, {"thumb_hash", thumb}});
    button(page, "BtnCollect")->click();
    QVERIFY(w.s().until([&] { return VxContext::inst()->collect_imgs.contains(url); }));
    QCOMPARE(button(page, "BtnCollect")->left_icon(), QUrl(RecommendCreate::ICON_COLLECTED));
    w.s().env->route()->pop();
    QVERIFY(w.s().until([&] { return news.size() == 1; }));
    w.s().seconds(1);
    QCOMPARE(news.first().at(0).toString(), url);
    QCOMPARE(news.first().at(1).toBool(), true);
    QCOMPARE(news.first().at(2).toMap(), thumb);

    // Uncollected and collected again before leaving: nothing to announce.
    page = open(w, {{"url", url}, {"thumb_hash", thumb}});
    QCOMPARE(button(page, "BtnCollect")->left_icon(), QUrl(RecommendCreate::ICON_COLLECTED));
    button(page, "BtnCollect")->click();
    QVERIFY(w.s().until([&] { return !VxContext::inst()->collect_imgs.contains(url); }));
    button(page, "BtnCollect")->click();
    QVERIFY(w.s().until([&] { return VxContext::inst()->collect_imgs.contains(url); }));
    w.s().env->route()->pop();
    w.s().frames(10);
    QCOMPARE(news.size(), 1);
}

void TestRecommend::scene_photo_only_from_the_data_folder() {
    CreateWorld w;
    QTemporaryDir elsewhere;
    const QByteArray bytes = fake::FakeService::make_image("png", 200, 200);
    const QString outside = write(elsewhere.filePath("scene.png"), bytes);
    const QString inside = write(vx::data_path("my_task_cover/scene.png"), bytes);

    // Outside the data folder the file is never read: nothing shown, the create button says so
    // and uploads nothing. The collect button is hidden for scene photos.
    RecommendCreate* page = open(w, {{"url", outside}, {"is_local_photo_task", true}, {"type", int(AssetManager::MY_TASK_COVER)}});
    QVERIFY(!button(page, "BtnCollect")->isVisible());
    QVERIFY(!page->cover()->has_texture());
    button(page, "BtnCreate")->click();
    w.s().frames(10);
    QVERIFY(w.net.toast_keys().contains("LOC_FAIL_TO_LOAD_DATA"));
    QVERIFY(w.fake().grants().isEmpty());
    QVERIFY(!page->bound_task());

    // Inside it the photo is shown and uploaded.
    page = open(w, {{"url", inside}, {"is_local_photo_task", true}, {"type", int(AssetManager::MY_TASK_COVER)}});
    QVERIFY(page->cover()->has_texture());
    QVERIFY(create(w, page));
    QCOMPARE(w.fake().uploads().size(), 1);
    QCOMPARE(w.fake().uploads().first(), bytes);

    // A recommended image after a scene photo shows the collect button again.
    open(w, {{"url", w.fake().picture_url("recommend/e_320x240.png")}});
    QVERIFY(button(page, "BtnCollect")->isVisible());
}

void TestRecommend::header_look_data() {
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("brightness");
    QTest::addColumn<double>("scale");
    // From a last look of (y -10, brightness 0.9, scale 1.05), header height 400.
    QTest::newRow("half the header up: half bright") << 200.0 << -200.0 << 0.5 << 1.05;
    QTest::newRow("past the header: black") << 600.0 << -600.0 << 0.0 << 1.05;
    QTest::newRow("pulled down 10 %: 1.1 times") << -40.0 << -10.0 << 0.9 << 1.1;
    QTest::newRow("at rest: scale 1, the rest kept") << 0.0 << -10.0 << 0.9 << 1.0;
}

void TestRecommend::header_look() {
    QFETCH(double, offset);
    QFETCH(double, y);
    QFETCH(double, brightness);
    QFETCH(double, scale);
    const RecommendDetail::HeaderLook last{-10, 0.9, 1.05};
    const auto look = RecommendDetail::header_look(offset, 400, last);
    QCOMPARE(look.y, y);
    QCOMPARE(look.brightness, brightness);
    QCOMPARE(look.scale, scale);
}

QTEST_MAIN(TestRecommend)
#include "tst_recommend.moc"
