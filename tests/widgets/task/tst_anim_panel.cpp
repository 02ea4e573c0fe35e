// test-label: gui
// The viewer's animation panel against the fake: an animation chosen on the bus becomes a
// retarget task whose animated model plays with its skeleton lines (a tap on the playing tile
// pauses and resumes it), a listed retarget task is reused, the failure variants, the limit, the
// cache across a reload, deleting the playing tile and two racing imports; and the tiles' looks
// and analytics names.
#include "../../scenes/viewer_test_env.h"

#include "engine/vx_3d.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_serialized_file.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_abstract_button.h"
#include "engine/vx_gltf_animation_player.h"
#include "engine/vx_skeleton_lines.h"
#include "scripts/data/biped_data.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/dialog/vx_bottom_dialog.h"
#include "widgets/edit/task_anim_item.h"
#include "widgets/task/dialog_download.h"
#include "widgets/task/download_item.h"
#include "widgets/task/task_anim_actions.h"

#include <QJsonArray>

using namespace quorb::test;

namespace {

// The full catalogue key, with the rig type as its middle part. The request body is compared with
// this same string, which holds because sent_anim_key() passes a key of this form through
// unchanged.
const QString WALK = QStringLiteral("preset:biped:walk");

// A toast without a key falls back to its text, so a message worded by the service shows up in the
// list beside the translated keys.
QStringList toast_keys() {
    QStringList keys;
    for (const auto& t : VxModal::inst()->shown_toasts()) keys << (t.key.isEmpty() ? t.text : t.key);
    return keys;
}

// The service's envelope around a single task: code 0 and a one-element list. Variants E to G of
// failures() differ just in the object put inside, so what they exercise is the task's state and
// not a malformed answer.
QJsonObject task_answer(const QJsonObject& task) {
    return {{"code", 0}, {"data", QJsonObject{{"tasks", QJsonArray{task}}, {"sub_tasks", QJsonArray()}}}};
}

} // namespace

// Qt Test runs the private slots: one ending in _data fills the rows for the slot of the same
// name, and init() and cleanup() run around each row. A test that needs the panel calls
// open_rigged() itself, so none relies on what another left behind.
class TestAnimPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;
    // Both ids are set by open_rigged(). failures() needs the rig's id as well as the model's, to
    // leave their requests unscripted.
    QString _model, _rig;
    // The test object outlives the environments, so these are QPointers: they turn null when the
    // page goes, and a pointer from one test cannot dangle into the next.
    QPointer<TaskInfo> _task;
    QPointer<TaskModel> _viewer;
    QPointer<TaskAnimActions> _panel;

    // A finished model with a finished biped rig, open in animation mode.
    bool open_rigged(const QJsonArray& extra_subs = {}) {
        // The order matters: store_rigged() needs the model's id and writes the rig's id through
        // its last argument, and the page opens last so that it finds the task already rigged.
        _model = _env->finished_task();
        _task = _env->store_rigged(_model, extra_subs, &_rig);
        TaskDetail* page = _env->open(QVariantMap{{"task_id", _model}, {"is_anim", true}, {"task_model_type", 1}});
        if (!page) return false;
        _viewer = page->task_model();
        _panel = _viewer ? _viewer->task_anim_actions() : nullptr;
        // A null viewer leaves the panel null too, so the wait is skipped and the test fails on
        // its QVERIFY instead of waiting on nothing.
        return _panel && _env->until_revealed_fast(_viewer);
    }
    // Advances the environment in steps of 50 ms until the condition holds. The default budget of
    // 20000 ms is at most 400 steps; a condition that already holds costs none.
    template <class F> bool until(F done, int max_ms = 20000) {
        for (int t = 0; t < max_ms; t += 50) {
            if (done()) return true;
            _env->advance(50, 50);
        }
        // The loop checks before it advances, so this last look covers what the final step brought
        // about. With max_ms 100 the condition is checked at 0, 50 and 100.
        return done();
    }
    // Counts creations since the last clear_requests(). The path alone does not tell the method,
    // hence the filter on POST.
    int posts() const {
        int n = 0;
        for (const auto& r : _env->fake.requests_to("/api/task")) n += r.method == "POST" ? 1 : 0;
        return n;
    }
    // Counts the animated models hanging directly under the viewer's wrapper node: 1 once an
    // animation is adopted, 0 after a failure. A count of 2 would mean that a replaced or outdated
    // import was left in the scene.
    int wrapper_containers() const {
        int n = 0;
        for (QObject* c : vx3d::children(_viewer->wrapper_node())) n += c->objectName() == "anim_container" ? 1 : 0;
        return n;
    }
    // One entry in the shape the cache holds. An empty sub_id gives an empty sub_task map, which
    // stands for an animation the service has not accepted yet.
    QVariantMap item(const QString& key, const QString& sub_id) {
        return {{"data", BipedData::find(key)}, {"sub_task", sub_id.isEmpty() ? QVariantMap() : QVariantMap{{"task_id", sub_id}, {"sub_type", "animate_retarget"}}}};
    }

private slots:
    // Toast records and the animation cache are reached through singletons, not through the
    // environment, so they are emptied here. The records are cleared after the environment is
    // built, so nothing noted during its construction counts.
    void init() {
        _env = std::make_unique<ViewerEnv>(QSize(375, 667));
        VxModal::inst()->clear_records();
        VxContext::inst()->task_anim_cache.clear();
    }
    // Done here and not left to the next init(): the assignment there would build the new
    // environment while the old one was still alive.
    void cleanup() { _env.reset(); }

    // The whole flow: bus -> request -> poll -> animated model playing with lines; a tap on the
    // playing tile pauses and resumes it without a request.
    void chosen_animation_plays() {
        QVERIFY(open_rigged());
        // The spy must exist before the signal on the bus, since it records just what is emitted
        // after its construction.
        QSignalSpy shown(_panel, &TaskAnimActions::anim_model_shown);
        // Opening the page sends requests of its own; from here on posts() counts what the chosen
        // animation causes.
        _env->fake.clear_requests();
        emit VxUISignals::inst()->vx_task_detail_add_anim(_model, BipedData::find(WALK));
        QVERIFY(until([&] { return shown.size() == 1; }));
        QCOMPARE(shown.first().first().toBool(), true);
        QCOMPARE(posts(), 1);
        // The first request is the creation, because the id to poll is known only from its answer.
        const QJsonObject body = QJsonDocument::fromJson(_env->fake.requests_to("/api/task").first().body).object();
        QCOMPARE(body.value("task_type").toString(), QStringLiteral("animate_retarget"));
        QCOMPARE(body.value("original_model_task_id").toString(), _model);
        QCOMPARE(body.value("animation").toString(), WALK);
        QCOMPARE(body.value("animate_in_place").toBool(), true);
        QVERIFY(!_panel->is_rigging());

        GltfAnimationPlayer* player = _panel->anim_player();
        QVERIFY(player && player->is_playing());
        QVERIFY(player->current_animation().contains("walk"));
        QCOMPARE(wrapper_containers(), 1);
        QVERIFY(_panel->skeleton_lines());
        // The count fits one line from each joint to its parent: 5 joints less the root gives 4.
        QCOMPARE(_panel->skeleton_lines()->line_nodes().size(), 4); // five joints, one root
        QVERIFY(!_panel->skeleton_lines()->overlay()->isVisible()); // until the skeleton button

        // The item, its sub-task in the cache and on the tile, selected and playing.
        QVERIFY(until([&] { return _panel->anim_items().size() == 1 && _panel->anim_items().first()->button_pressed(); }));
        TaskAnimItem* tile = _panel->anim_items().first();
        QCOMPARE(tile->status(), int(TaskAnimItem::SELECT_PLAYING));
        const QVariantList cached = _panel->cache_items(_model);
        QCOMPARE(cached.size(), 1);
        // A missing level in this chain yields an empty map or string, not an error. The check for
        // an empty id therefore has to come before the comparison with the tile, where two empty
        // ids would count as equal.
        const QString anim_task = cached.first().toMap().value("sub_task").toMap().value("task_id").toString();
        QVERIFY(!anim_task.isEmpty());
        QCOMPARE(tile->sub_task().value("task_id").toString(), anim_task);

        // Cleared before the taps, so that the count of 0 further down covers both the pause and
        // the resume.
        _env->fake.clear_requests();
        _env->advance(200, 50);
        // The position has to be past the start before the pause; otherwise a pause that also
        // rewound the player would go unnoticed.
        const double at = player->position();
        QVERIFY(at > 0);
        tile->click();
        QVERIFY(!player->is_playing());
        QCOMPARE(tile->status(), int(TaskAnimItem::SELECT_PAUSE));
        _env->advance(300, 50);
        QCOMPARE(player->position(), at);
        tile->click();
        QVERIFY(player->is_playing());
        QCOMPARE(tile->status(), int(TaskAnimItem::SELECT_PLAYING));
        _env->advance(200, 50);
        // Tested for a difference, not for a larger value: a clip that has started over in the
        // meantime also counts as running.
        QVERIFY(player->position() != at);
        QCOMPARE(_env->fake.requests().size(), 0);

        // The panel's download: the sheet in animation mode, an FBX carrying the animation.
        _panel->_on_download();
        _env->advance(100, 50);
        QVERIFY(VxModal::inst()->is_dialog_show(DialogDownload::DIALOG_NAME));
        auto* sheet = qobject_cast<VxBottomDialog*>(VxModal::inst()->top_dialog());
        auto* d = sheet ? qobject_cast<DialogDownload*>(sheet->custom_content()) : nullptr;
        QVERIFY(d);
        // A submit while the sub-task list is still loading has no effect, and the wait for LOADED
        // below would then run out.
        QVERIFY(until([&] { return !d->is_subs_loading(); }));
        d->tile(VxConstants::FBX)->click();
        d->on_submit();
        QVERIFY(until([&] { return d->status() == int(VxConstants::LOADED); }));
        // The name ends with the format and the last part of the animation key: FBX with
        // preset:biped:walk gives _fbx_walk.fbx.
        QVERIFY(d->current_file().endsWith("_fbx_walk.fbx"));
    }

    // A retarget task the model's sub-tasks already hold is polled, not requested again.
    void listed_retarget_is_reused() {
        QVERIFY(open_rigged());
        // Created at the fake directly and ahead of clear_requests(), so this task does not appear
        // among the panel's own creations.
        const QString anim = _env->fake.create_task({{"task_type", "animate_retarget"}, {"original_model_task_id", _model}, {"animation", WALK}});
        _env->fake.set_task_status(anim, "success");
        // Of the record's fields only extra tells which animation the task holds; sub_type and
        // task_id would fit a retarget to any other one.
        _task->sub_tasks.append(QJsonObject{{"sub_type", "animate_retarget"}, {"task_id", anim},
                                            {"extra", QJsonObject{{"type", "animate_retarget"}, {"animation", WALK}, {"format", "GLTF"}}}});
        QSignalSpy shown(_panel, &TaskAnimActions::anim_model_shown);
        _env->fake.clear_requests();
        emit VxUISignals::inst()->vx_task_detail_add_anim(_model, BipedData::find(WALK));
        QVERIFY(until([&] { return shown.size() == 1; }));
        // No creation, yet a request for the listed id: together the two checks tell reuse apart
        // from a panel that merely did nothing.
        QCOMPARE(posts(), 0);
        QVERIFY(!_env->fake.requests_to("/api/task/" + anim).isEmpty());
        QVERIFY(until([&] { return _panel->anim_items().size() == 1; }));
        QCOMPARE(_panel->cache_items(_model).first().toMap().value("sub_task").toMap().value("task_id").toString(), anim);
        // The same animation handed over again sends nothing.
        emit VxUISignals::inst()->vx_task_detail_add_anim(_model, BipedData::find(WALK));
        // A request that must not come cannot be waited for, so the environment runs on for 300 ms
        // to give one the chance to appear.
        _env->advance(300, 50);
        QCOMPARE(posts(), 0);
    }

    // The rig type is inserted into a bare preset key for a biped alone. A key that already has it
    // must not get it twice (no preset:biped:biped:walk), and for another or an unknown rig type
    // the key goes out as it is.
    void key_sent_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("rig");
        QTest::addColumn<QString>("sent");
        QTest::newRow("bare preset on a biped") << "preset:walk" << "biped" << "preset:biped:walk";
        QTest::newRow("catalogue key") << WALK << "biped" << WALK;
        QTest::newRow("other rig type") << "preset:walk" << "quadruped" << "preset:walk";
        QTest::newRow("no rig type") << "preset:walk" << "" << "preset:walk";
    }
    void key_sent() {
        QFETCH(QString, key);
        QFETCH(QString, rig);
        QFETCH(QString, sent);
        QCOMPARE(TaskAnimActions::sent_anim_key(key, rig), sent);
    }

    // Each failure removes the tile, shows the failure toast and brings the default model back.
    void failures_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("toast");
        QTest::newRow("A: request unanswered") << "A" << true;
        QTest::newRow("B: refused with a code: the layer's toast alone") << "B" << false;
        QTest::newRow("C: no task id") << "C" << true;
        QTest::newRow("D: task gone") << "D" << true;
        QTest::newRow("E: pending") << "E" << true;
        QTest::newRow("F: no file") << "F" << true;
        QTest::newRow("G: file missing") << "G" << true;
    }
    void failures() {
        QFETCH(QString, variant);
        QFETCH(bool, toast);
        QVERIFY(open_rigged());
        fake::FakeService& fake = _env->fake;
        // Matches the detail request of any task but the model and its rig, whose answers must
        // stay intact for the page. A pattern is needed because the new task's id is not known
        // before the creation is answered. The $ inside the lookahead keeps an id that merely
        // begins with one of the two from being excluded.
        const QString others = QStringLiteral("^/api/task/(?!(%1|%2)$).+").arg(_model, _rig);
        if (variant == "A") fake.script_reply("POST", "task", fake::Reply::http_error(503));
        if (variant == "B") fake.script_reply("POST", "task", fake::Reply::error(4000, "refused"));
        if (variant == "C") fake.script_reply("POST", "task", fake::Reply::json(QJsonObject{{"code", 0}, {"data", QJsonObject{{"task_ids", QJsonArray()}}}}));
        if (variant == "D") fake.script_reply("GET", others, fake::Reply::error(4006));
        // A pending answer is expected to end the flow as a failure too, with the toast, and not
        // to be polled on.
        if (variant == "E") fake.script_reply("GET", others, fake::Reply::json(task_answer({{"status", "pending"}})));
        if (variant == "F") fake.script_reply("GET", others, fake::Reply::json(task_answer({{"status", "success"}, {"output", QJsonObject()}})));
        if (variant == "G")
            fake.script_reply("GET", others, fake::Reply::json(task_answer({{"status", "success"}, {"output", QJsonObject{{"model", fake.cdn_base() + "/nothing/here.glb"}}}})));
        // Read before the signal. is_rigging() being false also describes a panel that has not
        // begun, so the wait below asks in addition for a changed generation, the sign that the
        // viewer started to load its model again.
        const quint64 load = _viewer->load_generation();
        emit VxUISignals::inst()->vx_task_detail_add_anim(_model, BipedData::find(WALK));
        QVERIFY(until([&] { return !_panel->is_rigging() && _viewer->load_generation() != load; }));
        // Looks for this one key and not at the whole list: in variant B another toast may be
        // there, but not the panel's own.
        QCOMPARE(toast_keys().contains(TaskAnimActions::FAIL_TOAST), toast);
        QVERIFY(until([&] { return _panel->anim_items().isEmpty(); }));
        QVERIFY(_panel->cache_items(_model).isEmpty());
        QCOMPARE(wrapper_containers(), 0);
        QVERIFY(_env->until_revealed_fast(_viewer));
    }

    // The limit: five tiles disable the add button; an item the service never accepted is gone
    // after a reload from disk; deleting the playing tile brings the default model back.
    void limit_reload_and_delete() {
        QVERIFY(open_rigged());
        const QStringList keys{"preset:biped:run", "preset:biped:jump", "preset:biped:wait", "preset:biped:swim", "preset:biped:idle"};
        QVariantList items;
        // Four entries, one short of the limit, with ids that do not exist at the fake; they serve
        // for counting, not for playing.
        for (int i = 0; i < 4; ++i) items << item(keys[i], QStringLiteral("sub-%1").arg(i));
        VxContext::inst()->task_anim_cache.insert(_model, QVariantMap{{"items", items}});
        // The cache was changed behind the panel's back, so the panel has to read it again before
        // its tiles and the add button can follow.
        _panel->init_data();
        auto* add = vx::find_node<VxAbstractButton>(_panel, "btn_add_anim");
        QCOMPARE(_panel->get_anim_count(), 4);
        QVERIFY(!add->disabled());
        // Six entries in all: the fifth reaches the limit, the sixth has no task id. After the
        // reload the sixth is gone, which leaves exactly five.
        items << item(keys[4], "sub-4") << item("preset:biped:cry", QString());
        VxContext::inst()->task_anim_cache.insert(_model, QVariantMap{{"items", items}});
        VxContext::inst()->save();
        // From disk, as on the next start.
        vx::SerializedWriter::inst().wait_idle();
        // Emptied after the writer has finished, so the entries counted below can come only from
        // the file. Without the wait, load() could read a file that is not yet complete.
        VxContext::inst()->task_anim_cache.clear();
        VxContext::inst()->load();
        _panel->init_data();
        QCOMPARE(_panel->get_anim_count(), 5);
        QVERIFY(add->disabled());
        // White at alpha 0x66, that is 102 of 255 or 40 percent: the dimmed look of the disabled
        // button.
        QCOMPARE(add->property("modulate").value<QColor>(), QColor(0xff, 0xff, 0xff, 0x66));
        QCOMPARE(_panel->cache_items(_model).size(), 5); // the unanswered item was dropped
        QCOMPARE(vx::find_node<VxLabel>(_panel, "label_anim_hint")->text(), qtTrId("LOC_ANIMATION_ADDED").arg(5));
        // At the limit the viewer's picker request shows the panel.
        _panel->toggle_show(false);
        // Hidden first, so that its being visible afterwards is the work of the request.
        _panel->open_select_anim_dialog();
        QVERIFY(_panel->isVisible());

        // Deleting a tile that does not play leaves the shown model; deleting the selected one
        // shows the default model.
        _panel->_on_delete_item(BipedData::find(keys[1]));
        QCOMPARE(_panel->get_anim_count(), 4);
        QVERIFY(!add->disabled());
        QSignalSpy shown(_panel, &TaskAnimActions::anim_model_shown);
        // This tile gets clicked and has to load a model, so it needs a finished task at the fake
        // in place of the made-up sub-0.
        const QString anim = _env->fake.create_task({{"task_type", "animate_retarget"}, {"original_model_task_id", _model}, {"animation", keys[0]}});
        _env->fake.set_task_status(anim, "success");
        VxContext::inst()->task_anim_cache.insert(_model, QVariantMap{{"items", QVariantList{item(keys[0], anim)}}});
        _panel->init_data();
        _panel->anim_items().first()->click();
        QVERIFY(until([&] { return shown.size() == 1; }));
        QVERIFY(vx3d::visible(_panel->anim_model_node()));
        _panel->_on_delete_item(BipedData::find(keys[0]));
        // Checked right after the deletion without advancing the environment: the switch back to
        // the default model must happen within the call.
        QVERIFY(!vx3d::visible(_panel->anim_model_node()));
        QVERIFY(vx3d::visible(_viewer->wrapper_node()));
        QCOMPARE(_panel->selected_anim_type(), QString());
        QCOMPARE(vx::find_node<VxLabel>(_panel, "label_anim_hint")->text(), qtTrId("LOC_ANIMATION_ADDED").arg(0));
        QVERIFY(vx::find_node<QQuickItem>(_panel, "label_empty")->isVisible());
    }

    // Two imports in quick succession: only the latest is adopted.
    void racing_imports() {
        QVERIFY(open_rigged());
        const QString anim = _env->fake.create_task({{"task_type", "animate_retarget"}, {"original_model_task_id", _model}, {"animation", WALK}});
        _env->fake.set_task_status(anim, "success");
        const QString url = _env->fake.task(anim).value("output").toObject().value("model").toString();
        QString path;
        // The coroutine outlives this expression's closure: what it needs goes in as parameters.
        auto fetch = [](QString* out, QString from, QString id) -> QCoro::Task<> {
            *out = co_await AssetManager::inst()->aio_download(from, id, AssetManager::MODEL);
        };
        // The file is fetched beforehand, so both calls below start from a model on disk and
        // compete in the import alone.
        fetch(&path, url, anim);
        QVERIFY(until([&] { return !path.isEmpty(); }));
        QSignalSpy shown(_panel, &TaskAnimActions::anim_model_shown);
        _panel->_replace_model_with_animation(path, anim);
        // Nothing is advanced between the two calls, so the second begins before the first has
        // been adopted.
        _panel->_replace_model_with_animation(path, anim);
        QVERIFY(until([&] { return shown.size() >= 1; }));
        // Leaves time for the overtaken import to report as well; only then does the count of
        // exactly one signal mean something.
        _env->advance(300, 50);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(wrapper_containers(), 1);
    }

    // The tiles: looks by state and the analytics names.
    void tile_looks_and_names() {
        QVERIFY(open_rigged());
        TaskAnimItem* tile = qobject_cast<TaskAnimItem*>(VxLayoutLoader::of(qmlEngine(_panel)).instantiate(TaskAnimItem::LAYOUT, {}, false));
        QVERIFY(tile);
        tile->set_data(BipedData::find(WALK));
        // Marks a tile of the picker. It shows no delete group and its analytics name has no
        // prefix, in contrast to the panel's own tile at the end of this test.
        tile->from_dialog = true;
        vx::add_child(_panel, tile);
        QCOMPARE(tile->btn_name(), QStringLiteral("preset_biped_walk"));
        QCOMPARE(tile->status(), int(TaskAnimItem::DEFAULT));
        QCOMPARE(tile->tint(), QColor(0xff, 0xff, 0xff, 0x66));
        QVERIFY(!vx::find_node<QQuickItem>(tile, "GroupDel")->isVisible());
        // The call toggles between playing and paused, so on a tile that is not selected it must
        // change nothing.
        tile->chagne_status();
        QCOMPARE(tile->status(), int(TaskAnimItem::DEFAULT));
        tile->set_button_pressed(true);
        QCOMPARE(tile->status(), int(TaskAnimItem::SELECT_PLAYING));
        QVERIFY(tile->icon_shown() && !tile->label_shown());
        tile->chagne_status();
        QCOMPARE(tile->status(), int(TaskAnimItem::SELECT_PAUSE));
        QCOMPARE(tile->label_tint(), QColor("#9F91FF"));
        tile->set_button_pressed(false);
        QCOMPARE(tile->status(), int(TaskAnimItem::DEFAULT));
        // With a sub-task the tile's resting look is ACTIVE instead of DEFAULT, and deselecting it
        // returns it there.
        tile->set_sub_task({{"task_id", "x"}});
        QCOMPARE(tile->status(), int(TaskAnimItem::ACTIVE));
        tile->set_button_pressed(true);
        tile->set_button_pressed(false);
        QCOMPARE(tile->status(), int(TaskAnimItem::ACTIVE));
        QCOMPARE(vx::find_node<VxLabel>(tile, "LabelName")->text(), qtTrId("LOC_WALK"));
        // A title without a translation is shown as its key with blanks for the underscores.
        QCOMPARE(TaskAnimItem::display_name("LOC_NO_SUCH_TITLE"), QStringLiteral("LOC NO SUCH TITLE"));

        // A panel tile: prefixed, with its delete button.
        _panel->init_data();
        VxContext::inst()->task_anim_cache.insert(_model, QVariantMap{{"items", QVariantList{item(WALK, "sub-1")}}});
        _panel->init_data();
        // value(0) gives null for an empty list where first() would assert, so a missing tile is
        // reported by the check below.
        TaskAnimItem* listed = _panel->anim_items().value(0);
        QVERIFY(listed);
        QCOMPARE(listed->btn_name(), QStringLiteral("actions_preset_biped_walk"));
        QVERIFY(vx::find_node<QQuickItem>(listed, "GroupDel")->isVisible());
        QCOMPARE(listed->status(), int(TaskAnimItem::ACTIVE));
        vx::free_node(tile);
    }
};

QTEST_MAIN(TestAnimPanel)
#include "tst_anim_panel.moc"
