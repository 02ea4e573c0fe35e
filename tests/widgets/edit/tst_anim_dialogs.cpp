// test-label: gpu
// The rig offer and the animation picker over the real modal layer, against the fake: the rig
// price and state table, a running or resumed pipeline never started twice, a rigged model led to
// animation mode without a request, success from the edit tab and from the edit sheet; the
// picker's tiles (a later sub-task wins, keys the model has left out), its price, a stale preview
// dropped, pause and resume, the cached cover kept hidden behind a playing video, and the add
// button's two ways out. It draws with GL as the app does: Qt 6.4's video node under the software
// scene graph frees a frame format it still holds (valgrind shows the read after free at teardown),
// which corrupted the heap of this test now and then.
#include "../../scenes/viewer_test_env.h"

#include "engine/vx_layout_loader.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/dialog/vx_bottom_dialog.h"
#include "widgets/edit/dialog_pre_rig.h"
#include "widgets/edit/dialog_select_anim.h"
#include "widgets/edit/task_anim_item.h"
#include "widgets/task/dialog_edit_task.h"
#include "widgets/vx_button/vx_button.h"

#include <QJsonArray>
#include <QMediaPlayer>
#include <QSignalSpy>

using namespace quorb::test;
using Row = fake::FakeService::AnimFlowRow;

namespace {

QJsonArray price_rows(std::initializer_list<std::pair<const char*, int>> rows) {
    QJsonArray out;
    for (const auto& [category, amount] : rows) out.append(QJsonObject{{"category", category}, {"amount", -amount}});
    return out;
}

QJsonObject retarget(const QString& id, const QString& key) {
    return {{"task_id", id}, {"sub_type", "animate_retarget"}, {"status", "success"},
            {"extra", QJsonObject{{"animation", key}, {"type", "animate_retarget"}}}};
}

} // namespace

class TestAnimDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    template <class D> D* open(const QString& layout, const QString& name, const QVariantMap& params) {
        auto info = std::make_shared<DialogInfo>();
        info->mask_closeable = true;
        info->params = params;
        auto* dialog = qobject_cast<D*>(VxLayoutLoader::of(_env->scene->engine.get()).instantiate(layout, {}, false));
        if (!dialog) return nullptr;
        dialog->set_info(info);
        UtilIO::show_dialog(dialog, name);
        _env->scene->frames(2);
        return dialog;
    }
    DialogPreRig* open_rig(TaskInfo* task, bool from_detail = false) {
        QVariantMap params{{"from_task_detail", from_detail}};
        if (task) params.insert("task_info", QVariant::fromValue(static_cast<QObject*>(task)));
        return open<DialogPreRig>(DialogPreRig::LAYOUT, DialogPreRig::DIALOG_NAME, params);
    }
    DialogSelectAnim* open_picker(TaskInfo* task, bool from_detail, const QStringList& exist = {}) {
        QVariantMap params{{"from_task_detail", from_detail}, {"exist_anim_types", exist}};
        if (task) {
            params.insert("task_info", QVariant::fromValue(static_cast<QObject*>(task)));
            params.insert("task_id", task->task_id);
        }
        auto* dialog = open<DialogSelectAnim>(DialogSelectAnim::LAYOUT, DialogSelectAnim::DIALOG_NAME, params);
        if (dialog) _env->scene->run_until([&] { return dialog->pressed_tile() != nullptr; });
        return dialog;
    }
    void use_fake_prices() {
        TaskManager::inst()->deal_price(_env->fake.entitlement().value("price").toObject());
    }
    bool shown(QQuickItem* item) const { return item && item->isVisible(); }
    QQuickItem* node(QQuickItem* root, const char* name) { return vx::find_node<QQuickItem>(root, QString::fromLatin1(name)); }
    TaskAnimItem* tile_of(DialogSelectAnim* d, const QString& key) {
        for (TaskAnimItem* t : d->tiles())
            if (t->anim_type() == key) return t;
        return nullptr;
    }
    // Files the model as the app would after fetching its detail: with its sub-tasks.
    TaskInfo* store_with_subs(const QString& model) {
        const VxResponse res = QCoro::waitFor(TaskNetwork().task_detail(model));
        const QJsonObject data = res.json().value("data").toObject();
        return TaskManager::inst()->load_data(data.value("tasks").toArray(), false, data.value("sub_tasks").toArray()).value(0);
    }
    // Runs until the fake's rig pipeline of the record has ended.
    bool until_rig_ended(TaskInfo* task) {
        return _env->scene->run_until([&] { return task->rig_status == "success" || task->rig_status == "failed"; }, 3000);
    }

private slots:
    void init() {
        _env = std::make_unique<ViewerEnv>(QSize(375, 667));
        Env::CND_STATIC_URL = _env->fake.static_base();
        VxModal::inst()->clear_records();
    }
    void cleanup() { _env.reset(); }

    // --- the rig offer ---

    void rig_price_data() {
        QTest::addColumn<bool>("priced");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10 + 20") << true << "30";
        QTest::newRow("no such categories") << false << "0";
    }
    void rig_price() {
        QFETCH(bool, priced);
        QFETCH(QString, shown);
        TaskManager::inst()->deal_price(QJsonObject{
            {"task", priced ? price_rows({{"animate_prerigcheck", 10}, {"animate_rig", 20}, {"image_to_model", 25}})
                            : price_rows({{"image_to_model", 25}})}});
        DialogPreRig* dialog = open_rig(nullptr);
        QVERIFY(dialog);
        auto* credit = vx::find_node<CreditView>(dialog, "CreditView");
        QCOMPARE(credit->shown_text(), shown);
        // It rides on the rig button.
        QCOMPARE(qobject_cast<VxButton*>(node(dialog, "BtnRig"))->right_view(), credit);
        // Without a record the rig button does nothing.
        dialog->on_rig();
        QCOMPARE(_env->fake.rig_posts(), 0);
    }

    // What each rig state shows.
    void rig_state_table_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("price");
        QTest::newRow("not started") << "" << false << false << true;
        QTest::newRow("loading") << "loading" << true << true << false;
        QTest::newRow("success") << "success" << false << false << false;
        QTest::newRow("failed") << "failed" << false << false << true;
    }
    void rig_state_table() {
        QFETCH(QString, status);
        QFETCH(bool, progress);
        QFETCH(bool, loading);
        QFETCH(bool, price);
        use_fake_prices();
        TaskInfo* task = _env->store(_env->finished_task());
        DialogPreRig* dialog = open_rig(task);
        QVERIFY(dialog);
        task->rig_status = status;
        task->rig_progress = 40;
        emit task->on_anim_changed();
        QCOMPARE(shown(node(dialog, "GroupProgress")), progress);
        if (progress) QCOMPARE(node(dialog, "ProgressBar")->property("value").toInt(), 40);
        auto* btn = qobject_cast<VxButton*>(node(dialog, "BtnRig"));
        QCOMPARE(btn->is_loading(), loading);
        QCOMPARE(shown(node(dialog, "CreditView")), price);
        if (status == "failed") QVERIFY(!btn->disabled());
    }

    // A running pipeline, or one resumed after a restart, shows its progress at once and is
    // never started again: no second check or rig, no second charge.
    void rig_running_not_started_twice_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("running") << false;
        QTest::newRow("resumed after a restart") << true;
    }
    void rig_running_not_started_twice() {
        QFETCH(bool, restart);
        use_fake_prices();
        fake::TaskScript slow;
        slow.steps = {{"running", 1000}, {"success", 0}};
        _env->fake.set_type_script("animate_prerigcheck", slow);
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        DialogPreRig* dialog = open_rig(task);
        dialog->on_rig();
        QCOMPARE(task->rig_status, QStringLiteral("loading"));
        QVERIFY(_env->scene->run_until([&] { return _env->fake.rig_posts() == 1 && task->rig_progress > 0; }));
        // A second tap while it runs.
        dialog->on_rig();
        QVERIFY(shown(node(dialog, "GroupProgress")));
        if (restart) {
            VxModal::inst()->close_dialog(DialogPreRig::DIALOG_NAME);
            _env->scene->run_until([&] { return !VxModal::inst()->is_dialog_show(DialogPreRig::DIALOG_NAME); });
            TaskManager::inst()->reset();
            task = _env->store(model);
            TaskManager::inst()->restore_rigging_tasks();
            QCOMPARE(task->rig_status, QStringLiteral("loading"));
            dialog = open_rig(task);
            QVERIFY(shown(node(dialog, "GroupProgress")));
            QVERIFY(qobject_cast<VxButton*>(node(dialog, "BtnRig"))->is_loading());
            dialog->on_rig();
        }
        _env->scene->frames(30);
        QCOMPARE(_env->fake.rig_posts(), 1);
        QCOMPARE(_env->fake.rig_charges(), 5);
    }

    // Rigged already: a tap leads to animation mode with no request and no charge.
    void rig_tap_at_success() {
        use_fake_prices();
        const QString model = _env->fake.anim_flow_model(Row::Rigged);
        TaskInfo* task = store_with_subs(model);
        QCOMPARE(task->rig_status, QStringLiteral("success"));
        DialogPreRig* dialog = open_rig(task);
        QVERIFY(!shown(node(dialog, "CreditView")));
        _env->fake.clear_requests();
        const int balance = _env->fake.balance("user-1");
        dialog->on_rig();
        QVERIFY(_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::TASK_DETAIL); }));
        QVERIFY(_env->scene->run_until([&] { return !VxModal::inst()->is_dialog_show(DialogPreRig::DIALOG_NAME); }));
        for (const auto& r : _env->fake.requests()) QVERIFY2(r.method != "POST", qPrintable(r.line()));
        QCOMPARE(_env->fake.balance("user-1"), balance);
        auto* page = qobject_cast<TaskDetail*>(_env->scene->route()->get_current_scene());
        QCOMPARE(page->params().value("is_anim").toBool(), true);
        QCOMPARE(page->params().value("task_id").toString(), model);
    }

    // A rig that runs to its end leads to animation mode: from the edit tab by opening the
    // detail page, from the edit sheet by closing it and turning the open page.
    void rig_success_leads_to_anim_mode_data() {
        QTest::addColumn<bool>("from_sheet");
        QTest::newRow("edit tab") << false;
        QTest::newRow("edit sheet") << true;
    }
    void rig_success_leads_to_anim_mode() {
        QFETCH(bool, from_sheet);
        use_fake_prices();
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        TaskDetail* page = nullptr;
        if (from_sheet) {
            page = _env->open(model);
            QVERIFY(page && _env->until_revealed(page->task_model()));
            auto info = std::make_shared<DialogInfo>();
            info->custom_content = DialogEditTask::LAYOUT;
            info->params = {{"task_id", model}};
            UtilIO::show_bottom_dialog(info, DialogEditTask::DIALOG_NAME);
            _env->scene->frames(2);
        }
        DialogPreRig* dialog = open_rig(task, from_sheet);
        QSignalSpy led(dialog, &DialogPreRig::led_to_anim_mode);
        dialog->on_rig();
        QVERIFY(until_rig_ended(task));
        QCOMPARE(task->rig_status, QStringLiteral("success"));
        QVERIFY(_env->scene->run_until([&] { return !VxModal::inst()->is_dialog_show(DialogPreRig::DIALOG_NAME); }));
        QCOMPARE(led.size(), 1);
        QCOMPARE(_env->fake.rig_posts(), 2);
        QCOMPARE(_env->fake.rig_charges(), 25);
        if (from_sheet) {
            QVERIFY(_env->scene->run_until([&] { return !VxModal::inst()->is_dialog_show(DialogEditTask::DIALOG_NAME); }));
            QVERIFY(page->task_model()->_is_anim);
        } else {
            QVERIFY(_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::TASK_DETAIL); }));
            auto* shown_page = qobject_cast<TaskDetail*>(_env->scene->route()->get_current_scene());
            QCOMPARE(shown_page->params().value("is_anim").toBool(), true);
        }
    }

    // --- the animation picker ---

    // For a key met twice the later retarget sub-task wins; other records play no part.
    void later_sub_task_wins() {
        TaskInfo* task = _env->store(_env->finished_task());
        task->sub_tasks = {retarget("a", "preset:biped:walk"), retarget("b", "preset:biped:walk"),
                           QJsonObject{{"task_id", "c"}, {"sub_type", "convert_model"},
                                       {"extra", QJsonObject{{"animation", "preset:biped:run"}}}},
                           retarget("d", "")};
        const auto map = DialogSelectAnim::retarget_map(task);
        QCOMPARE(map.keys(), QList<QString>{"preset:biped:walk"});
        QCOMPARE(map.value("preset:biped:walk").value("task_id").toString(), QStringLiteral("b"));
    }

    // Opened from the detail page with "walk" and "run" added: 95 tiles, "afraid" pressed and
    // previewed; a tile with a retarget task takes its active look.
    void tiles_and_first_selection() {
        use_fake_prices();
        TaskInfo* task = _env->store(_env->finished_task());
        task->sub_tasks = {retarget("r1", "preset:biped:jump")};
        DialogSelectAnim* dialog = open_picker(task, true, {"preset:biped:walk", "preset:biped:run"});
        QVERIFY(dialog);
        _env->scene->frames(2);
        QCOMPARE(dialog->tiles().size(), 95);
        // The grid gives its tiles room.
        QVERIFY(dialog->tiles().at(1)->height() > 0 && dialog->tiles().at(1)->width() > 0);
        QVERIFY(!tile_of(dialog, "preset:biped:walk") && !tile_of(dialog, "preset:biped:run"));
        QCOMPARE(dialog->pressed_tile()->anim_type(), QStringLiteral("preset:biped:afraid"));
        QCOMPARE(dialog->pressed_tile()->status(), int(TaskAnimItem::SELECT_PLAYING));
        QCOMPARE(dialog->cover_url(), _env->fake.static_base() + "/anim/biped/afraid.png");
        QVERIFY(_env->scene->run_until([&] { return dialog->video_url().endsWith("/anim/biped/afraid.mp4"); }));
        TaskAnimItem* jump = tile_of(dialog, "preset:biped:jump");
        QVERIFY(jump);
        QCOMPARE(jump->status(), int(TaskAnimItem::ACTIVE));
        // Filled by the list once built: its name and its analytics name follow the entry.
        QCOMPARE(vx::find_node<VxLabel>(jump, "LabelName")->text(), TaskAnimItem::display_name("LOC_JUMP"));
        QVERIFY(!vx::find_node<VxLabel>(jump, "LabelName")->text().isEmpty());
        QCOMPARE(jump->btn_name(), QStringLiteral("preset_biped_jump"));
        QCOMPARE(tile_of(dialog, "preset:biped:idle")->status(), int(TaskAnimItem::DEFAULT));
        // Opened elsewhere, nothing is left out.
        VxModal::inst()->close_dialog(DialogSelectAnim::DIALOG_NAME);
        _env->scene->run_until([&] { return !VxModal::inst()->is_dialog_show(DialogSelectAnim::DIALOG_NAME); });
        dialog = open_picker(task, false, {"preset:biped:walk"});
        QCOMPARE(dialog->tiles().size(), 97);
    }

    // The price shows for a tile without a retarget task when it is above 0, never at 0.
    void price_visibility_data() {
        QTest::addColumn<int>("price");
        QTest::addColumn<bool>("plain_tile");
        QTest::addColumn<bool>("active_tile");
        QTest::newRow("priced") << 10 << true << false;
        QTest::newRow("free") << 0 << false << false;
    }
    void price_visibility() {
        QFETCH(int, price);
        QFETCH(bool, plain_tile);
        QFETCH(bool, active_tile);
        TaskManager::inst()->deal_price(QJsonObject{{"task", price ? price_rows({{"animate_retarget", price}}) : QJsonArray()}});
        TaskInfo* task = _env->store(_env->finished_task());
        task->sub_tasks = {retarget("r1", "preset:biped:jump")};
        DialogSelectAnim* dialog = open_picker(task, true);
        QCOMPARE(dialog->price(), price);
        QCOMPARE(shown(dialog->credit_view()), plain_tile);
        tile_of(dialog, "preset:biped:jump")->click();
        QCOMPARE(dialog->pressed_tile()->anim_type(), QStringLiteral("preset:biped:jump"));
        QCOMPARE(shown(dialog->credit_view()), active_tile);
        tile_of(dialog, "preset:biped:walk")->click();
        QCOMPARE(shown(dialog->credit_view()), plain_tile);
    }

    // A cover that arrives after another tile was chosen is dropped; the later one shows.
    void stale_preview_dropped() {
        TaskInfo* task = _env->store(_env->finished_task());
        _env->fake.script_reply("GET", "/static/anim/biped/afraid.png",
                                fake::Reply::held(fake::Reply::raw(fake::FakeService::make_image("png", 256, 256), "image/png")));
        DialogSelectAnim* dialog = open_picker(task, true);
        QSignalSpy covers(dialog, &DialogSelectAnim::cover_shown);
        QVERIFY(_env->scene->run_until([&] { return _env->fake.held_count() == 1; }));
        tile_of(dialog, "preset:biped:walk")->click();
        const QString walk = _env->fake.static_base() + "/anim/biped/walk.png";
        QCOMPARE(dialog->cover_url(), walk);
        _env->fake.release_held();
        _env->scene->frames(30);
        for (const auto& args : covers) QCOMPARE(args.first().toString(), walk);
        QCOMPARE(dialog->cover_url(), walk);
        if (!covers.isEmpty())
            QVERIFY(dialog->cover()->property("source").toUrl().toLocalFile().contains("walk"));
    }

    // Tapping the pressed tile pauses its preview; again, it resumes.
    void pause_and_resume() {
        TaskInfo* task = _env->store(_env->finished_task());
        DialogSelectAnim* dialog = open_picker(task, true);
        TaskAnimItem* tile = dialog->pressed_tile();
        tile->click();
        QCOMPARE(tile->status(), int(TaskAnimItem::SELECT_PAUSE));
        QVERIFY(dialog->video_view()->is_paused());
        tile->click();
        QCOMPARE(tile->status(), int(TaskAnimItem::SELECT_PLAYING));
        QVERIFY(!dialog->video_view()->is_paused());
        QCOMPARE(dialog->pressed_tile(), tile);
    }

    // A cached cover chosen while another preview video plays stays hidden; the new video
    // shows once downloaded.
    void cached_cover_hidden_while_video_plays() {
        TaskInfo* task = _env->store(_env->finished_task());
        const QString walk_cover = _env->fake.static_base() + "/anim/biped/walk.png";
        QVERIFY(!QCoro::waitFor(AssetManager::inst()->aio_download(walk_cover, "anim_cover_walk.", AssetManager::ANIM_BIPED_COVER)).isEmpty());
        DialogSelectAnim* dialog = open_picker(task, true);
        QSignalSpy videos(dialog, &DialogSelectAnim::video_shown);
        QVERIFY(_env->scene->run_until([&] { return videos.size() == 1; }));
        QVERIFY(!dialog->video_view()->player()->source().isEmpty());
        QSignalSpy covers(dialog, &DialogSelectAnim::cover_shown);
        tile_of(dialog, "preset:biped:walk")->click();
        QVERIFY(covers.isEmpty());
        QVERIFY(!shown(dialog->cover()));
        QVERIFY(_env->scene->run_until([&] { return videos.size() == 2; }));
        QVERIFY(videos.last().first().toString().endsWith("/anim/biped/walk.mp4"));
        QVERIFY(!shown(dialog->cover()));
        QVERIFY(dialog->video_view()->isVisible());
    }

    // The add button: over the bus from the detail page, else the detail page in animation mode;
    // nothing without the ids it needs.
    void add_button_data() {
        QTest::addColumn<bool>("from_detail");
        QTest::addColumn<bool>("with_id");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("detail page: the bus") << true << true << "bus";
        QTest::newRow("detail page, no task id: nothing") << true << false << "nothing";
        QTest::newRow("elsewhere: the detail page") << false << true << "push";
        QTest::newRow("elsewhere, no record: nothing") << false << false << "nothing";
    }
    void add_button() {
        QFETCH(bool, from_detail);
        QFETCH(bool, with_id);
        QFETCH(QString, outcome);
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        DialogSelectAnim* dialog = open_picker(with_id ? task : nullptr, from_detail);
        QVERIFY(dialog && dialog->pressed_tile());
        QSignalSpy bus(VxUISignals::inst(), &VxUISignals::vx_task_detail_add_anim);
        const QVariantMap entry = dialog->pressed_tile()->data();
        QPointer<DialogSelectAnim> picker(dialog);
        dialog->on_add();
        _env->scene->frames(40);
        // It closes exactly when it handed the choice on.
        QCOMPARE(picker.isNull(), outcome != "nothing");
        QCOMPARE(bus.size(), outcome == "bus" ? 1 : 0);
        if (outcome == "bus") {
            QCOMPARE(bus.first().at(0).toString(), model);
            const QVariantMap sent = bus.first().at(1).toMap();
            QCOMPARE(sent, entry);
            for (const char* key : {"title", "type", "cover", "video"}) QVERIFY2(sent.contains(key), key);
        }
        if (outcome == "push") {
            QVERIFY(_env->scene->run_until([&] { return _env->scene->route()->is_current(PageContants::TASK_DETAIL); }));
            auto* page = qobject_cast<TaskDetail*>(_env->scene->route()->get_current_scene());
            QCOMPARE(page->params().value("task_id").toString(), model);
            QCOMPARE(page->params().value("is_anim").toBool(), true);
            QCOMPARE(page->params().value("anim_data").toMap(), entry);
        }
    }
};

QTEST_MAIN(TestAnimDialogs)
#include "tst_anim_dialogs.moc"
