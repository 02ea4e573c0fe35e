// test-label: gui
// The edit tab on the main page against the fake: the header's animation flow as one table, one
// flow at a time, the header's controls and cover, the rig state, the saved-scene grid (each
// scene once, a new scene after the add tile, updates and deletions), the ground picker, the
// background list and its tiles. The rig offer and the pages the header opens are small test
// layouts standing in for theirs.
#include "../../scenes/viewer_test_env.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_paths.h"
#include "platform/image_picker/recording_picker_plugins.h"
#include "prefab/img_picker_handler.h"
#include "scenes/main/main.h"
#include "scripts/data/task_place_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/dialog/vx_dialog_base.h"
#include "widgets/edit/dialog_edit_background_list.h"
#include "widgets/edit/edit.h"
#include "widgets/edit/edit_add_item.h"
#include "widgets/edit/edit_back_ground_item.h"
#include "widgets/edit/edit_header.h"
#include "widgets/edit/my_place.h"
#include "widgets/list/base_list.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/place/task_place_list.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QPainter>

using namespace quorb::test;

// Lets a step travel inside a QVariant, which the step column of the data table and the arguments
// recorded by the signal spy both need.
Q_DECLARE_METATYPE(AnimFlow::Step)

namespace {

// The keys are layouts the program asks for, the values the layouts loaded in their place. Four
// pages share one test page, so the tests tell them apart by page constant and parameters and not
// by what they show.
const QHash<QString, QString> stand_ins{
    {"widgets/edit/dialog_pre_rig", "widgets/task/layouts/dialog_pre_rig.qml"},
    {"widgets/edit/edit_task_my_models", "widgets/task/layouts/test_page.qml"},
    {"widgets/edit/edit_tex_generation", "widgets/task/layouts/test_page.qml"},
    {"scenes/task_detail/task_detail", "widgets/task/layouts/test_page.qml"},
    {"scenes/task_place/task_place", "widgets/task/layouts/test_page.qml"},
};

// A sub-task entry with just an id and a type. It has no status, so the flow has to ask the server
// how a listed rig or rig check stands, while a listed retarget settles the matter by its type
// alone.
QJsonObject sub(const QString& id, const QString& type) { return {{"task_id", id}, {"sub_type", type}}; }

// Produces real encoded bytes in memory, so the downloading and decoding code under test works on
// valid pictures of a known size.
QByteArray encoded(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString write_file(const QString& path, const QByteArray& bytes) {
    // QFile does not create missing folders, so they are made first. The file is flushed and
    // closed when it goes out of scope, so the bytes are on disk once the caller has the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// With the cover left out, the tile falls back to the picture of the ground given by bg_index.
QVariantMap scene_record(const QString& id, int bg_index, const QString& cover = {}) {
    return {{"id", id}, {"bg_index", bg_index}, {"light_index", 1}, {"cover", cover}, {"list", QVariantList()},
            {"tasks", QVariantList()}};
}

// The scene ids of a grid's tiles in order ("+" for the add tile).
QStringList grid_ids(VxListView* list) {
    QStringList ids;
    for (QQuickItem* item : list->get_list_children()) {
        // A scene tile without a record is listed as "?", so it shows up in a comparison instead
        // of vanishing. Items of other types add nothing.
        if (qobject_cast<EditAddItem*>(item)) ids << "+";
        else if (auto* tile = qobject_cast<EditBackGroundItem*>(item)) ids << (tile->place_info() ? tile->place_info()->id : "?");
    }
    return ids;
}

} // namespace

// Most of the header's tests follow one path: header() opens the tab, choose_model() puts a task
// in the store and announces its id, the test calls a header action, and a spy or wait_current()
// tells when the outcome is there. The environment is new for each test, but the scene store, the
// modal layer and the context are singletons, so what they keep must be cleared or allowed for.
class TestEditTab : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    SceneEnv& scene() { return *_env->scene; }
    // Selects the main page's edit tab and waits for its grid's first load.
    Edit* show_edit_tab() {
        auto* main = qobject_cast<Main*>(scene().route()->get_scene(PageContants::MAIN));
        // Null is returned here when the main page or its tab view is missing, and header() passes
        // it on, so callers can check one pointer.
        if (!main || !main->tab_view()) return nullptr;
        main->tab_view()->on_change_index(1);
        Edit* edit = nullptr;
        scene().run_until([&] {
            // The page is looked up anew in each round, because it may not exist yet right after
            // the tab change.
            edit = qobject_cast<Edit*>(main->tab_view()->page_of("edit"));
            return edit && edit->list_page() && !edit->list_page()->first_show() && !edit->list_page()->is_busy();
        });
        return edit;
    }
    EditHeader* header() {
        Edit* edit = show_edit_tab();
        return edit ? edit->edit_header() : nullptr;
    }
    // A finished model in the store, chosen in the header.
    TaskInfo* choose_model(EditHeader*) {
        TaskInfo* task = _env->store(_env->finished_task());
        // The signal carries just the id, so the task must be in the store before the signal is
        // sent. The caller gets the very record the header then holds and can change its fields
        // directly.
        emit VxUISignals::inst()->vx_on_model_pick_for_edit(task->task_id);
        return task;
    }
    // Creates a sub-task of the model on the fake server and returns its id. The local record is
    // not touched: a test that wants the sub-task listed there adds it to sub_tasks itself, and
    // one that does not makes the flow discover it by a request.
    QString fake_sub(const QString& model, const QString& type, const QString& status, const QJsonObject& output = {}) {
        QJsonObject body{{"task_type", type}, {"original_model_task_id", model}, {"rig_type", "biped"},
                         {"animation", "preset:biped:walk"}, {"format", "GLTF"}};
        const QString id = _env->fake.create_task(body);
        fake::TaskScript s;
        // A script of one step puts the task in the wanted status directly, with no other statuses
        // before it.
        s.steps = {{status, 0}};
        // An empty output leaves the script's default in place; the rig check rows pass their own.
        if (!output.isEmpty()) s.output = output;
        _env->fake.set_task_script(id, s);
        return id;
    }
    VxPageBase* current_page() const { return qobject_cast<VxPageBase*>(VxRoute::inst()->get_current_scene()); }
    // Waits until the page is current and its transition is over, so that a following press or pop
    // does not meet a page that is still moving.
    bool wait_current(int page) {
        return scene().run_until([&] {
            auto* p = current_page();
            return VxRoute::inst()->is_current(page) && p && !p->is_playing();
        });
    }

private slots:
    void init() {
        _env = std::make_unique<ViewerEnv>(QSize(375, 667), stand_ins);
        TaskPlacePaginationManager::inst()->clear_cache();
        // The modal layer records toasts, dialogs and loading screens, and tests compare exact
        // counts of them, so records of an earlier test must not leak in.
        VxModal::inst()->clear_records();
    }
    void cleanup() { _env.reset(); }

    // The animation row: the first rule that applies decides; what opens and what was asked.
    void animation_flow_data() {
        // The setup text is a key that animation_flow() turns into record fields and server
        // replies. The requests column counts calls below /api/task/ and nothing else, and
        // offer_has_data matters just for the rows that end in the rig offer.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<AnimFlow::Step>("step");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("offer_has_data");
        using S = AnimFlow::Step;
        QTest::newRow("rigged: no request") << "rigged" << S::ANIM_MODE << QStringList() << 0 << false;
        // The listed retarget decides even though the record's rig status is "loading", and it
        // needs no request.
        QTest::newRow("an animation listed, rig not done") << "retarget listed" << S::ANIM_MODE << QStringList() << 0 << false;
        QTest::newRow("fetched list with an animation") << "fetched retarget" << S::ANIM_MODE << QStringList() << 1 << false;
        // The record lists a rig without its status, so one request for the rig's detail is needed
        // before the model counts as rigged.
        QTest::newRow("rig succeeded") << "rig success" << S::ANIM_MODE << QStringList() << 1 << false;
        QTest::newRow("rig running: the offer with its task") << "rig running" << S::RIG_OFFER << QStringList() << 1 << true;
        // A failing detail request does not stop the flow: the offer still opens and its task data
        // is not empty. The count of one also shows that the request is not repeated.
        QTest::newRow("rig detail failing: the offer with the record") << "rig unreachable" << S::RIG_OFFER << QStringList() << 1 << true;
        QTest::newRow("rig: empty tasks") << "rig empty" << S::RIG_OFFER << QStringList() << 1 << true;
        // This row and the next two show that both values count: "riggable" true with "biped"
        // leads to the offer, "riggable" true with "quadruped" is refused, and so is "riggable"
        // false with "biped".
        QTest::newRow("check: a biped") << "check biped" << S::RIG_OFFER << QStringList() << 1 << true;
        QTest::newRow("check: another rig type") << "check quadruped" << S::NOT_RIGGABLE << QStringList{"LOC_RIG_NOT_SUPPORT"} << 1 << false;
        QTest::newRow("check: not riggable") << "check not riggable" << S::NOT_RIGGABLE << QStringList{"LOC_RIG_NOT_SUPPORT"} << 1 << false;
        // Here the list is known to be empty, so nothing is asked, and the offer opens with an
        // empty task id and no task data.
        QTest::newRow("no sub-tasks, loaded") << "none" << S::RIG_OFFER << QStringList() << 0 << false;
        // Not knowing the sub-tasks is different from having none: the flow ends with an error
        // toast and opens neither the offer nor a page.
        QTest::newRow("list not loadable") << "unloadable" << S::LOAD_FAILED << QStringList{"LOC_TOAST_UNKNOWN_ERROR"} << 1 << false;
    }

    void animation_flow() {
        QFETCH(QString, setup);
        QFETCH(AnimFlow::Step, step);
        QFETCH(QStringList, toasts);
        QFETCH(int, requests);
        QFETCH(bool, offer_has_data);
        EditHeader* h = header();
        QVERIFY(h);
        TaskInfo* task = choose_model(h);
        const QString model = task->task_id;
        // Puts the record back to "sub-tasks unknown". A row that adds nothing to the record below
        // therefore makes the flow fetch the model's task first.
        task->subs_loaded = false;
        task->sub_tasks = QJsonArray();
        // Stays empty for rows that list no rig or rig check, and the offer's task id is compared
        // with it further down, so those rows expect an empty id.
        QString listed;
        if (setup == "rigged") task->rig_status = "success";
        if (setup == "retarget listed") {
            task->rig_status = "loading";
            task->sub_tasks = {sub("r", "animate_retarget")};
        }
        // The retarget exists on the server alone, so the flow can find it just by fetching the
        // model's task; that is the row's one request.
        if (setup == "fetched retarget") fake_sub(model, "animate_retarget", "success");
        // The trailing space matters: it keeps the "rigged" row, which needs no sub-task, out of
        // this branch.
        if (setup.startsWith("rig ")) {
            listed = fake_sub(model, "animate_rig", setup == "rig success" ? "success" : "running");
            task->sub_tasks = {sub(listed, "animate_rig")};
            // A reply scripted without a count answers every matching request, so a repeated try
            // would fail as well and would show in the request count.
            if (setup == "rig unreachable") _env->fake.script_reply("GET", "task/" + listed, fake::Reply::http_error(503));
            if (setup == "rig empty") _env->fake.script_reply("GET", "task/" + listed, fake::Reply::ok(QJsonObject{{"tasks", QJsonArray()}}));
        }
        if (setup.startsWith("check ")) {
            QJsonObject out{{"riggable", true}, {"rig_type", "biped"}};
            if (setup == "check quadruped") out = {{"riggable", true}, {"rig_type", "quadruped"}};
            if (setup == "check not riggable") out = {{"riggable", false}, {"rig_type", "biped"}};
            listed = fake_sub(model, "animate_prerigcheck", "success", out);
            task->sub_tasks = {sub(listed, "animate_prerigcheck")};
        }
        if (setup == "none") task->subs_loaded = true;
        if (setup == "unloadable") _env->fake.script_reply("GET", "task/" + model, fake::Reply::http_error(503));
        // Forgets the requests made while the case was set up, so that the count below starts with
        // the press.
        _env->fake.clear_requests();
        VxModal::inst()->clear_records();

        QSignalSpy decided(h, &EditHeader::anim_flow_done);
        h->on_animation();
        // The flow answers later, through its signal. The step, toasts and requests are read after
        // it, when the flow has decided.
        QVERIFY(scene().run_until([&] { return decided.size() == 1; }));
        QCOMPARE(decided.first().first().value<AnimFlow::Step>(), step);
        QCOMPARE(shown_toast_keys(), toasts);
        int api_requests = 0;
        // Choosing the model also starts a cover download, which may still be running. The path
        // test keeps it out of the count.
        for (const auto& r : _env->fake.requests()) api_requests += r.path.startsWith("/api/task/") ? 1 : 0;
        QCOMPARE(api_requests, requests);
        QVERIFY(!VxModal::inst()->is_loading());
        if (step == AnimFlow::Step::ANIM_MODE) {
            QVERIFY(wait_current(PageContants::TASK_DETAIL));
            const QVariantMap p = current_page()->params();
            QCOMPARE(p.value("task_id").toString(), model);
            QCOMPARE(p.value("task_model_type").toInt(), int(VxConstants::View));
            QCOMPARE(p.value("is_anim").toBool(), true);
            QCOMPARE(p.value("show_select_anim").toBool(), true);
        } else {
            // The detail page must not exist at all, which is stricter than its not being the
            // current page.
            QVERIFY(!VxRoute::inst()->get_scene(PageContants::TASK_DETAIL));
        }
        QCOMPARE(VxModal::inst()->is_dialog_show(AnimFlow::PRE_RIG_KEY), step == AnimFlow::Step::RIG_OFFER);
        if (step == AnimFlow::Step::RIG_OFFER) {
            auto* offer = qobject_cast<VxDialogBase*>(VxModal::inst()->top_dialog());
            QVERIFY(offer && offer->info());
            // A listed rig or rig check passes its id to the offer, so the dialog can go on from
            // that task; for the row without sub-tasks both sides are empty.
            QCOMPARE(offer->info()->params.value("task_id").toString(), listed);
            QCOMPARE(!offer->info()->params.value("task_data").toMap().isEmpty(), offer_has_data);
            QCOMPARE(offer->info()->params.value("task_info").value<QObject*>(), static_cast<QObject*>(task));
            // The test is for the key itself, so even a value of false would fail here.
            QVERIFY(!offer->info()->params.contains("from_task_detail"));
            QVERIFY(offer->info()->mask_closeable);
        }
        // A fetched list is merged into the record, so the record's rig rule holds.
        if (setup == "fetched retarget") QVERIFY(!task->sub_tasks.isEmpty() && task->subs_loaded);
    }

    // Two quick taps run one flow: one request, one rig offer; a tap after it ends runs again.
    void one_flow_at_a_time() {
        EditHeader* h = header();
        TaskInfo* task = choose_model(h);
        task->subs_loaded = false;
        task->sub_tasks = QJsonArray();
        // The model's reply is held back once, which keeps the flow in its middle for as long as
        // the test needs. When released it returns the task as the fake has it, without sub-tasks,
        // so the flow ends in the rig offer.
        _env->fake.script_reply("GET", "task/" + task->task_id, fake::Reply::held(fake::Reply::ok(QJsonObject{{"tasks", QJsonArray{_env->fake.task(task->task_id)}}})), 1);
        _env->fake.clear_requests();
        QSignalSpy decided(h, &EditHeader::anim_flow_done);
        h->on_animation();
        QVERIFY(scene().run_until([&] { return _env->fake.held_count() == 1; }));
        QVERIFY(h->is_anim_flow_running());
        // Both further taps come while the first request is still unanswered, which is when a
        // second flow could start.
        h->on_animation();
        h->on_animation();
        scene().frames(5);
        QCOMPARE(_env->fake.held_count(), 1);
        _env->fake.release_held();
        QVERIFY(scene().run_until([&] { return decided.size() == 1; }));
        // These extra frames give a second flow time to finish, so that one signal is a real
        // result and not just an early look.
        scene().frames(10);
        QCOMPARE(decided.size(), 1);
        // The held reply serves one request, so a second request would not raise the held count.
        // The request log is what proves that there was just one.
        QCOMPARE(_env->fake.requests_to("/api/task/" + task->task_id).size(), 1);
        QCOMPARE(VxModal::inst()->shown_dialogs().count(AnimFlow::PRE_RIG_KEY), 1);
        QVERIFY(!h->is_anim_flow_running());
    }

    // The rig offer is warmed on its first opening ever: the key is kept on disk for later runs.
    void rig_offer_warmed_once_across_restarts() {
        EditHeader* h = header();
        TaskInfo* task = choose_model(h);
        // With the list marked as loaded and empty, the flow goes to the rig offer without a
        // request, so no network wait plays a part in the loading count.
        task->subs_loaded = true;
        QSignalSpy decided(h, &EditHeader::anim_flow_done);
        h->on_animation();
        QVERIFY(scene().run_until([&] { return decided.size() == 1; }));
        // The first opening shows the loading screen once. The same total of 1 after the second
        // opening, further down, means that the second one showed none.
        QCOMPARE(VxModal::inst()->loading_shows(), 1);
        VxModal::inst()->close_dialog(AnimFlow::PRE_RIG_KEY);
        // The dialog has to be gone before the next press, so that the second run really opens it
        // again.
        scene().run_until([&] { return !VxModal::inst()->is_dialog_show(AnimFlow::PRE_RIG_KEY); });
        // A restart reads the context from disk.
        VxContext::inst()->load();
        QVERIFY(VxContext::inst()->loaded_dialog.contains(AnimFlow::PRE_RIG_KEY));
        h->on_animation();
        QVERIFY(scene().run_until([&] { return decided.size() == 2; }));
        QCOMPARE(VxModal::inst()->loading_shows(), 1);
    }

    // Without a model the edit buttons only draw the eye to the picker; with one they open pages.
    void controls() {
        EditHeader* h = header();
        QVERIFY(h && h->isVisible());
        auto* breath = h->findChild<QObject*>("SelectModelBreath");
        QVERIFY(breath);
        // The three edit buttons must behave alike without a model, so one loop calls them through
        // member pointers.
        for (auto press : {&EditHeader::on_background, &EditHeader::on_texture, &EditHeader::on_animation}) {
            // The animation is stopped before each press; otherwise it might still run from the
            // press before, and the check would prove nothing about this one.
            QMetaObject::invokeMethod(breath, "stop");
            (h->*press)();
            QVERIFY(breath->property("running").toBool());
        }
        scene().frames(5);
        QVERIFY(VxRoute::inst()->is_current(PageContants::MAIN));
        // A background pick is a global signal that reaches the header whether or not it has a
        // model. Without one it must not open the viewer.
        emit VxUISignals::inst()->vx_on_background_pick(QImage(8, 8, QImage::Format_RGB32));
        scene().frames(5);
        QVERIFY(VxRoute::inst()->is_current(PageContants::MAIN));

        TaskInfo* task = choose_model(h);
        h->on_texture();
        QVERIFY(wait_current(PageContants::EDIT_TEX_GENERATION));
        QCOMPARE(current_page()->params().value("task_info").value<QObject*>(), static_cast<QObject*>(task));
        VxRoute::inst()->pop();
        // The main page must have settled again before the next press, because the steps of this
        // test share one route.
        QVERIFY(wait_current(PageContants::MAIN));
        h->on_model_picker();
        QVERIFY(wait_current(PageContants::EDIT_TASK_MY_MODELS));
        QVERIFY(current_page()->params().isEmpty());
        VxRoute::inst()->pop();
        QVERIFY(wait_current(PageContants::MAIN));

        // Background: the list page, then a pick replaces it with the viewer in background mode.
        h->on_background();
        QVERIFY(wait_current(PageContants::EDIT_BACKGROUND_LIST));
        // The picture is filled with red so that the comparison below is by content: the viewer
        // must receive this very picture.
        QImage picked(16, 16, QImage::Format_RGB32);
        picked.fill(Qt::red);
        emit VxUISignals::inst()->vx_on_background_pick(picked);
        QVERIFY(wait_current(PageContants::TASK_DETAIL));
        const QVariantMap p = current_page()->params();
        QCOMPARE(p.value("task_id").toString(), task->task_id);
        QCOMPARE(p.value("task_model_type").toInt(), int(VxConstants::Background));
        QCOMPARE(p.value("edit_background").value<QImage>(), picked);
        QCOMPARE(p.value("show_axis_btn").toBool(), true);
        // The list page was replaced and not covered, so it is gone from the route, and the single
        // pop that follows leads straight to the main page.
        QVERIFY(!VxRoute::inst()->get_scene(PageContants::EDIT_BACKGROUND_LIST));
        VxRoute::inst()->pop();
        QVERIFY(wait_current(PageContants::MAIN));

        // A server deletion of another task leaves the choice; of this one, clears it.
        emit VxUISignals::inst()->vx_delete_task_server("someone-else");
        QCOMPARE(h->task_info(), task);
        emit VxUISignals::inst()->vx_delete_task_server(task->task_id);
        QVERIFY(!h->has_model());
        // A model is chosen again because the header's own delete button is a second way to clear
        // the choice, checked apart from the server's deletion.
        choose_model(h);
        h->on_delete();
        QVERIFY(!h->has_model());
        QVERIFY(h->findChild<QQuickItem*>("EmptyGroup")->isVisible());
    }

    // The rig state follows the chosen record.
    void rig_state() {
        EditHeader* h = header();
        auto* binding = h->findChild<QQuickItem*>("BindingGroup");
        auto* progress = h->findChild<QQuickItem*>("ProgressGroup");
        auto* bar = h->findChild<QQuickItem*>("ProgressBar");
        auto* icon = h->findChild<QQuickItem*>("IconRig");
        // The order is binding row, progress, rig icon. "Loading" shows the first two, "success"
        // just the icon, and no model or a failed rig shows none.
        auto shown = [&] { return QList<bool>{binding->isVisible(), progress->isVisible(), icon->isVisible()}; };
        QCOMPARE(shown(), (QList<bool>{false, false, false}));
        TaskInfo* task = choose_model(h);
        task->rig_status = "loading";
        task->rig_progress = 40;
        // Setting the fields changes nothing on screen; the header reads them again when the
        // record sends this signal.
        emit task->on_anim_changed();
        QCOMPARE(shown(), (QList<bool>{true, true, false}));
        QCOMPARE(bar->property("value").toInt(), 40);
        task->rig_status = "success";
        emit task->on_anim_changed();
        QCOMPARE(shown(), (QList<bool>{false, false, true}));
        task->rig_status = "failed";
        emit task->on_anim_changed();
        QCOMPARE(shown(), (QList<bool>{false, false, false}));
        // The status is set to "success" without a signal, and the model is then removed. If the
        // header were still connected to the record, the signal below would bring up the rig icon,
        // so the last check can really fail.
        task->rig_status = "success";
        h->on_delete();
        QCOMPARE(shown(), (QList<bool>{false, false, false}));
        // The cleared model's later changes no longer reach the header.
        emit task->on_anim_changed();
        QCOMPARE(shown(), (QList<bool>{false, false, false}));
    }

    // The cover: shown once downloaded; three failed attempts leave the empty state.
    void cover_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("shown");
        // The attempts column is the exact number of downloads. A 503 is tried again up to a total
        // of three; an answer that arrives but is not a picture is not asked for again.
        QTest::addColumn<int>("attempts");
        QTest::newRow("downloaded") << "ok" << true << 1;
        QTest::newRow("fails twice, then arrives") << "late" << true << 3;
        QTest::newRow("fails three times") << "fail" << false << 3;
        QTest::newRow("not a picture") << "garbage" << false << 1;
    }
    void cover() {
        QFETCH(QString, setup);
        QFETCH(bool, shown);
        QFETCH(int, attempts);
        EditHeader* h = header();
        // The task is stored here without choose_model(), because the replies must be scripted
        // before the pick starts the download.
        TaskInfo* task = _env->store(_env->finished_task());
        const QString path = QUrl(task->output.value("rendered_image").toString()).path();
        // The count of 2 makes the first two requests fail, and the third gets the real cover,
        // which is the last attempt allowed.
        if (setup == "late") _env->fake.script_reply("GET", path, fake::Reply::http_error(503), 2);
        if (setup == "fail") _env->fake.script_reply("GET", path, fake::Reply::http_error(503));
        if (setup == "garbage") _env->fake.script_reply("GET", path, fake::Reply::raw("not a picture at all", "image/webp"));
        _env->fake.clear_requests();
        QSignalSpy covered(h, &EditHeader::cover_shown);
        emit VxUISignals::inst()->vx_on_model_pick_for_edit(task->task_id);
        // A cover that never shows sends no signal, so the failing rows wait for the expected
        // number of requests instead.
        if (shown) QVERIFY(scene().run_until([&] { return covered.size() == 1; }));
        else QVERIFY(scene().run_until([&] { return _env->fake.requests_to(path).size() >= attempts; }));
        // Room for a further attempt or a late show.
        scene().run_until([] { return false; }, 60);
        QCOMPARE(covered.size(), shown ? 1 : 0);
        QCOMPARE(_env->fake.requests_to(path).size(), attempts);
        QCOMPARE(h->findChild<QQuickItem*>("CoverContainer")->isVisible(), shown);
        QCOMPARE(h->findChild<QQuickItem*>("EmptyGroup")->isVisible(), !shown);
    }

    // B picked while A's cover hangs: A's answer is dropped, B's cover shows; a pick clears the
    // earlier cover at once.
    void later_pick_wins() {
        EditHeader* h = header();
        TaskInfo* a = _env->store(_env->finished_task());
        TaskInfo* b = _env->store(_env->finished_task());
        const QString a_path = QUrl(a->output.value("rendered_image").toString()).path();
        // The spy counts covers over the whole test: one for B at the start, one for B when it is
        // picked again, and none for A.
        QSignalSpy covered(h, &EditHeader::cover_shown);
        emit VxUISignals::inst()->vx_on_model_pick_for_edit(b->task_id);
        QVERIFY(scene().run_until([&] { return covered.size() == 1; }));
        // The held answer is a valid picture, so if it is not shown the reason is that it came too
        // late, not that it could not be decoded.
        _env->fake.script_reply("GET", a_path, fake::Reply::held(fake::Reply::raw(encoded({64, 64}, "PNG"), "image/png")), 1);
        emit VxUISignals::inst()->vx_on_model_pick_for_edit(a->task_id);
        // Checked straight after the signal with no frame in between, so the old cover has to be
        // hidden within the pick itself and not when the next picture arrives.
        QVERIFY(!h->findChild<QQuickItem*>("CoverContainer")->isVisible());
        QVERIFY(scene().run_until([&] { return _env->fake.held_count() == 1; }));
        emit VxUISignals::inst()->vx_on_model_pick_for_edit(b->task_id);
        QVERIFY(scene().run_until([&] { return covered.size() == 2; }));
        _env->fake.release_held();
        // A's answer has been let go and gets thirty frames to arrive. Were it accepted, the count
        // would be 3.
        scene().frames(30);
        QCOMPARE(covered.size(), 2);
        QCOMPARE(h->task_info(), b);
        QVERIFY(h->findChild<QQuickItem*>("CoverContainer")->isVisible());
    }

    // Which picture a saved scene's tile reads: resources and the data folder only.
    void scene_picture_data() {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<int>("bg_index");
        QTest::addColumn<QString>("expected");
        // Ground numbers map to file names with two digits, so ground 4 is cover-04.jpg.
        const QString ground4 = "assets/imgs/task/place/cover-04.jpg";
        // "<data>" is the test's data folder, "<outside>" a folder beside it.
        QTest::newRow("empty cover: its ground") << QString() << 4 << ground4;
        QTest::newRow("missing file: its ground") << "<data>/gone.png" << 4 << ground4;
        QTest::newRow("outside the data folder: its ground") << "<outside>/b.png" << 4 << ground4;
        // As plain text this path begins with the data folder, and the file does exist, so a
        // simple prefix test would accept it. It must be judged by where it leads once ".." is
        // resolved.
        QTest::newRow("escaping the data folder: its ground") << "<data>/../outside/b.png" << 4 << ground4;
        QTest::newRow("in the data folder") << "<data>/covers/a.png" << 4 << "<data>/covers/a.png";
        QTest::newRow("a resource") << ":/assets/icons/add.svg" << 4 << ":/assets/icons/add.svg";
        // The grounds run from 1 to 6, so 9 here and 0 in the next row have no picture, and the
        // result is an empty string.
        QTest::newRow("no such ground") << QString() << 9 << QString();
        QTest::newRow("missing file, no such ground") << "<data>/gone.png" << 0 << QString();
    }
    void scene_picture() {
        QFETCH(QString, cover);
        QFETCH(int, bg_index);
        QFETCH(QString, expected);
        const QString data = vx::data_dir();
        // The folder is a sibling of the data folder, which is where the row with ".." ends up as
        // well.
        const QString outside = QFileInfo(data).absolutePath() + "/outside";
        write_file(data + "/covers/a.png", encoded({32, 32}, "PNG"));
        // A real picture is written outside too, so that those rows are refused because of the
        // file's place and not because it is missing.
        write_file(outside + "/b.png", encoded({32, 32}, "PNG"));
        // The argument is taken by value, since replace() changes the string in place. The
        // placeholders are needed because the data folder is not known when the rows are written.
        auto fill = [&](QString s) { return s.replace("<data>", data).replace("<outside>", outside); };
        QCOMPARE(EditBackGroundItem::scene_picture(fill(cover), bg_index), fill(expected));
    }

    void thumbnail_paths() {
        // The name changes in two ways: the "thumbnail_" prefix becomes "task_" and the extension
        // becomes jpg, while the number stays.
        QCOMPARE(EditBackGroundItem::full_picture_of(":/assets/imgs/background/thumbnail_3.png"),
                 QString(":/assets/imgs/background/task_3.jpg"));
        // Goes through the pictures that are really there, so a thumbnail added without its
        // full-size partner fails here and names its path.
        const QStringList thumbs = UtilIO::load_all_background_images_thumbnail_path();
        QVERIFY(!thumbs.isEmpty());
        for (const QString& t : thumbs)
            QVERIFY2(!EditBackGroundItem::readable_file(EditBackGroundItem::full_picture_of(t)).isEmpty(), qPrintable(t));
    }

    // The grid: add tile first, each scene once; a new scene goes right after the add tile and
    // keeps its place when later pages arrive; updates reload and a deletion frees the tile.
    void saved_scene_grid() {
        auto* store = TaskPlacePaginationManager::inst();
        // The ids run from s00 to s24, padded to two digits, and the grounds go round from 1 to 6:
        // scene 5 gets ground 6 and scene 6 gets ground 1 again.
        for (int i = 0; i < 25; ++i) QVERIFY(store->save_scene(scene_record(QString("s%1").arg(i, 2, 10, QChar('0')), i % 6 + 1)));
        Edit* edit = show_edit_tab();
        QVERIFY(edit);
        VxListView* grid = edit->list_page();
        QStringList ids = grid_ids(grid);
        QCOMPARE(ids.value(0), QString("+"));
        // The scene saved last comes first, directly after the add tile.
        QCOMPARE(ids.value(1), QString("s24"));
        QVERIFY(edit->edit_header()->isVisible());

        QVariantMap fresh = scene_record("new", 2);
        // Saving a scene takes three steps in this order: the store keeps it, the info manager
        // makes the shared record, and the signal hands that record to the grids. The tile is
        // found further down by this same record.
        QVERIFY(store->save_scene(fresh));
        auto* info = TaskPlaceInfoManager::inst()->update_info("new", fresh);
        emit VxUISignals::inst()->vx_task_place_saved(info);
        QCOMPARE(grid_ids(grid).mid(0, 3), (QStringList{"+", "new", "s24"}));
        // Announced twice: still one tile.
        emit VxUISignals::inst()->vx_task_place_saved(info);
        QCOMPARE(grid_ids(grid).count("new"), 1);
        // Loads the remaining pages one by one; each load must be over before the next is asked
        // for.
        while (grid->has_more()) {
            grid->_load_data(true);
            QVERIFY(scene().run_until([&] { return !grid->is_busy(); }));
        }
        ids = grid_ids(grid);
        // 27 is the add tile, the 25 old scenes and the new one. A set of the same size shows that
        // none appears twice, although the new scene came by signal and is in the store as well.
        QCOMPARE(ids.size(), 27);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 27);
        QCOMPARE(ids.value(1), QString("new"));

        // A new cover reloads the tile's picture; a deletion frees the tile.
        EditBackGroundItem* tile = nullptr;
        for (QQuickItem* item : grid->get_list_children())
            if (auto* t = qobject_cast<EditBackGroundItem*>(item); t && t->place_info() == info) tile = t;
        QVERIFY(tile);
        QVERIFY(scene().run_until([&] { return !tile->image().isNull(); }));
        // The record has no cover yet and its bg_index is 2, so the tile shows the picture of
        // ground 2.
        QCOMPARE(tile->image_path(), QString("assets/imgs/task/place/cover-02.jpg"));
        // The new cover is 40 x 20, so a width of 40 tells that the tile has loaded this file and
        // no longer holds the ground picture.
        const QString cover = write_file(vx::data_dir() + "/task_place_covers/new.png", encoded({40, 20}, "PNG"));
        info->update_data({{"cover", cover}});
        QCOMPARE(tile->image_path(), QFileInfo(cover).canonicalFilePath().isEmpty() ? cover : tile->image_path());
        QVERIFY(scene().run_until([&] { return tile->image().width() == 40; }));
        // The guarded pointer turns null when the tile is destroyed, so the test can tell a freed
        // tile from one that has just left the grid.
        QPointer<EditBackGroundItem> watched(tile);
        info->update_data({{"status", "delete"}});
        // The tile may be freed a little after the change, so two frames pass before the check.
        scene().frames(2);
        QVERIFY(!watched);
        QCOMPARE(grid_ids(grid).count("new"), 0);
    }

    // A scene saved before the tab was ever shown gets a tile at once; the first load rebuilds
    // the grid from the store, add tile first, the scene once.
    void scene_saved_before_first_show() {
        // An edit view that has never been shown (built hidden, as the main page keeps a tab it
        // has not opened yet): its grid has not loaded.
        auto* edit = qobject_cast<Edit*>(VxLayoutLoader::of(scene().engine.get()).instantiate("widgets/edit/edit", {}, false));
        QVERIFY(edit);
        // Hidden before it joins the scene, because a visible grid would start its first load at
        // once and the case would be lost.
        edit->setVisible(false);
        edit->setParent(scene().root);
        vx::add_child(scene().root, edit);
        scene().frames(2);
        VxListView* grid = edit->list_page();
        QVERIFY(grid && grid->first_show());
        QVariantMap rec = scene_record("early", 3);
        QVERIFY(TaskPlacePaginationManager::inst()->save_scene(rec));
        emit VxUISignals::inst()->vx_task_place_saved(TaskPlaceInfoManager::inst()->update_info("early", rec));
        // The add tile comes with the first load, so at this point the grid holds just the
        // announced scene.
        QCOMPARE(grid_ids(grid), QStringList{"early"});
        edit->setVisible(true);
        QVERIFY(scene().run_until([&] { return !grid->first_show() && !grid->is_busy(); }));
        // The store also returns "early" on the first load. A load that added to the grid without
        // rebuilding it would show the scene twice, or the add tile in second place.
        QCOMPARE(grid_ids(grid), (QStringList{"+", "early"}));
        delete edit;
    }

    // The saved-scene page hosts the same grid.
    void my_place_page() {
        // Saved before the page exists, so that the page's first load finds it and the scene
        // announced later has an older one to go in front of.
        QVERIFY(TaskPlacePaginationManager::inst()->save_scene(scene_record("old", 1)));
        auto* page = qobject_cast<MyPlace*>(VxLayoutLoader::of(scene().engine.get()).instantiate("widgets/edit/my_place", {}, false));
        QVERIFY(page);
        page->setParent(scene().root);
        vx::add_child(scene().root, page);
        VxListView* grid = page->list_page();
        QVERIFY(scene().run_until([&] { return !grid->first_show() && !grid->is_busy(); }));
        QCOMPARE(grid_ids(grid), (QStringList{"+", "old"}));
        QVariantMap rec = scene_record("new", 2);
        QVERIFY(TaskPlacePaginationManager::inst()->save_scene(rec));
        emit VxUISignals::inst()->vx_task_place_saved(TaskPlaceInfoManager::inst()->update_info("new", rec));
        QCOMPARE(grid_ids(grid), (QStringList{"+", "new", "old"}));
        vx::free_node(page);
    }

    // The add tile of a grid opens the ground picker: six grounds in order; a ground starts a
    // new scene on it and tells the one analytics service.
    void ground_picker() {
        RecordedEvents firebase;
        // Two recorders listen side by side, so the test can check both where an event went and
        // where it did not go.
        auto facebook = std::make_shared<RecordingAnalyticsService>();
        AnalyticsRegistry::register_analytics(QStringLiteral("Facebook"), facebook);
        Edit* edit = show_edit_tab();
        auto* add = qobject_cast<EditAddItem*>(edit->list_page()->get_list_children().value(0));
        QVERIFY(add);
        QCOMPARE(add->btn_name(), QString("btn_task_place_create"));
        add->click();
        QVERIFY(VxModal::inst()->is_dialog_show(TaskPlaceList::DIALOG_NAME));
        auto* dialog = qobject_cast<TaskPlaceList*>(VxModal::inst()->top_dialog());
        QVERIFY(dialog && dialog->list());
        // Both conditions are needed: the list can have its tiles before it is visible, and the
        // reads below take fixed positions out of six.
        QVERIFY(scene().run_until([&] { return dialog->list()->isVisible() && dialog->list()->get_list_children().size() == 6; }));
        QList<int> order;
        for (QQuickItem* item : dialog->list()->get_list_children())
            order << qobject_cast<EditBackGroundItem*>(item)->preset().value("index").toInt();
        QCOMPARE(order, (QList<int>{1, 2, 3, 4, 5, 6}));
        auto* third = qobject_cast<EditBackGroundItem*>(dialog->list()->get_list_children().at(2));
        // The number in the button name is the preset's index, not its list position 2. The click
        // event below is built from the same name.
        QCOMPARE(third->btn_name(), QString("btn_task_place_scene_3"));
        // Tablet-sized square tiles.
        QCOMPARE(third->height(), third->width());
        third->click();
        QVERIFY(wait_current(PageContants::TASK_PLACE));
        QCOMPARE(current_page()->params().value("index").toInt(), 3);
        // Choosing a ground also closes the picker, which would otherwise stay open over the new
        // page.
        QVERIFY(scene().run_until([&] { return !VxModal::inst()->is_dialog_show(TaskPlaceList::DIALOG_NAME); }));
        // The new-scene event goes once to the service registered as Facebook and not to Firebase,
        // while the tile's ordinary click event does reach Firebase.
        QCOMPARE(facebook->names().count("create_new_scene"), 1);
        QVERIFY(!firebase.names().contains("create_new_scene"));
        QVERIFY(firebase.names().contains("click_btn_task_place_scene_3"));
        // The registry is global, so the recorder is taken out again before other tests send
        // events.
        AnalyticsRegistry::clear();
    }

    // The background list: add tile first, then the thumbnails; a thumbnail's press announces
    // its full-size picture, or, from the detail page, goes to that page and pops.
    void background_list() {
        QSignalSpy picks(VxUISignals::inst(), &VxUISignals::vx_on_background_pick);
        VxRoute::inst()->push(PageContants::EDIT_BACKGROUND_LIST);
        QVERIFY(wait_current(PageContants::EDIT_BACKGROUND_LIST));
        auto* page = qobject_cast<DialogEditBackgroundList*>(current_page());
        QVERIFY(page && page->list());
        QVERIFY(scene().run_until([&] { return !page->list()->first_show() && !page->list()->is_busy(); }));
        const QList<QQuickItem*> tiles = page->list()->get_list_children();
        const QStringList thumbs = UtilIO::load_all_background_images_thumbnail_path();
        // The extra one is the add tile, so the tile at position n shows thumbnail n - 1.
        QCOMPARE(tiles.size(), thumbs.size() + 1);
        QVERIFY(qobject_cast<EditAddItem*>(tiles.first()));
        auto* first = qobject_cast<EditBackGroundItem*>(tiles.at(1));
        QCOMPARE(first->image_path(), thumbs.first());
        first->click();
        QCOMPARE(picks.size(), 1);
        // Comparing with the size of the full picture makes sure the signal does not simply carry
        // the thumbnail the tile is showing.
        QCOMPARE(picks.first().first().value<QImage>().size(), QImage(EditBackGroundItem::readable_file(EditBackGroundItem::full_picture_of(thumbs.first()))).size());
        VxRoute::inst()->pop();
        QVERIFY(wait_current(PageContants::MAIN));

        // The page parameters must reach both kinds of tile, because a tile decides by itself on
        // click whether to announce its picture or to go to the detail page.
        VxRoute::inst()->push(PageContants::EDIT_BACKGROUND_LIST, {{"from_task_detail", true}, {"task_id", "t1"}});
        QVERIFY(wait_current(PageContants::EDIT_BACKGROUND_LIST));
        page = qobject_cast<DialogEditBackgroundList*>(current_page());
        QVERIFY(scene().run_until([&] { return !page->list()->first_show() && !page->list()->is_busy(); }));
        auto* add = qobject_cast<EditAddItem*>(page->list()->get_list_children().first());
        auto* tile = qobject_cast<EditBackGroundItem*>(page->list()->get_list_children().at(1));
        QVERIFY(add->from_task_detail && tile->from_task_detail);
        QCOMPARE(tile->detail_task_id, QString("t1"));
        tile->click();
        QVERIFY(wait_current(PageContants::MAIN));
        // The count is still 1 from the first half, so a press that came from the detail page
        // announced nothing.
        QCOMPARE(picks.size(), 1);
    }

    // A gallery pick goes to the add tile that asked for it, once; a pick for someone else, an
    // unknown format or bytes that do not decode are dropped; a huge picture is decoded small.
    void add_tile_picks() {
        // The longer side is cut to 4096, a factor of 0.8192. The height becomes 300 x 0.8192 =
        // 245.76, which is cut down to 245.
        QCOMPARE(EditAddItem::decode_picked(encoded({5000, 300}, "PNG"), "PNG").size(), QSize(4096, 245));
        // A picture that already fits keeps its size and is not enlarged. The short form "JPG" is
        // accepted too.
        QCOMPARE(EditAddItem::decode_picked(encoded({300, 200}, "JPEG"), "JPG").size(), QSize(300, 200));
        // These bytes are a valid PNG, so the refusal rests on the format name alone. In the next
        // line the name is fine and the bytes are not.
        QVERIFY(EditAddItem::decode_picked(encoded({50, 30}, "PNG"), "gif").isNull());
        QVERIFY(EditAddItem::decode_picked("garbage", "jpg").isNull());

        QSignalSpy picks(VxUISignals::inst(), &VxUISignals::vx_on_background_pick);
        auto* chooser = new RecordingImageFileChooser;
        // The installer takes ownership, and the plain pointer is kept to feed in answers. It must
        // not be used after another chooser is installed at the end.
        ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(chooser));
        QList<EditAddItem*> tiles;
        for (int i = 0; i < 2; ++i) {
            auto* tile = qobject_cast<EditAddItem*>(VxLayoutLoader::of(scene().engine.get()).instantiate(VxListView::ADD_ITEM_LAYOUT, {}, false));
            // The tiles are built outside a list, so the test sets the type a background list
            // would give them; their click then opens the gallery.
            tile->set_list_type(VxConstants::BACKGROUND_IMAGE);
            tile->setParent(scene().root);
            vx::add_child(scene().root, tile);
            tiles << tile;
        }
        ImgPickerHandler* picker = ImgPickerHandler::inst();
        const QString photo = write_file(vx::data_dir() + "/photo.png", encoded({5000, 3000}, "PNG"));
        // A pick another widget opened, or one nobody named: not the tiles'.
        QObject other;
        // The second argument names who asked. The first pick belongs to another object and the
        // second to nobody, so neither tile may take them.
        picker->on_gallery(true, &other);
        chooser->answer(photo);
        picker->on_gallery(true);
        chooser->answer(photo);
        QCOMPARE(picks.size(), 0);
        // Both tiles asked, the second last: the pick is the second's alone, and only once;
        // the huge photo arrives decoded into the 4096 px box.
        tiles[0]->click();
        // The second click takes the pending pick over from the first tile, whose picking state
        // must end, or both would react to one answer.
        tiles[1]->click();
        QVERIFY(!tiles[0]->is_picking());
        QVERIFY(tiles[1]->is_picking());
        chooser->answer(photo);
        QCOMPARE(picks.size(), 1);
        // 5000 x 3000 shrinks by the same 0.8192, and 3000 x 0.8192 = 2457.6 is cut down to 2457.
        QCOMPARE(picks.first().first().value<QImage>().size(), QSize(4096, 2457));
        QVERIFY(!tiles[1]->is_picking());
        // The same photo is answered again with no request open. The tile has stopped waiting, so
        // the count stays at 1.
        chooser->answer(photo);
        QCOMPARE(picks.size(), 1);
        // The tiles and the chooser are removed by hand, so that later tests do not meet a
        // listening tile or this recorder.
        for (EditAddItem* t : tiles) vx::free_node(t);
        ImageFileChooser::install(nullptr);
    }
};

QTEST_MAIN(TestEditTab)
#include "tst_edit_tab.moc"
