// test-label: gui
// The scene page against the fake service on an offscreen window with the clocks driven by
// hand: the stage tables (grounds, light wrap, the white board's rule in both orders, the
// street's spot light), the controls in each edit state, the 5 s loading timer, the photo
// view's hand-over and restore, the add button's budget, closing during loads and reopening,
// and the held leave that saves on the way out.

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_edit_system.h"
#include "addons/Scenewright/vx_entity_3d.h"
#include "addons/Scenewright/vx_entity_manager.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "addons/Scenewright/vx_input_manager.h"
#include "addons/Scenewright/widgets/edit_entity_view/edit_entity_view.h"
#include "engine/vx_3d.h"
#include "engine/vx_gltf_loader.h"
#include "scenes/task_place/task_place.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "viewer_test_env.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_label.h"
#include "widgets/place/edit_photo_view.h"
#include "widgets/settings/setting_item.h"
#include "widgets/task/dialog_generate_options.h"
#include "widgets/place/task_select_models.h"

#include <QColor>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace quorb::test;
using Kind = fake::FakeService::ModelKind;

namespace {

VXEditSystem* edit() { return VXEditSystem::get_instance(); }

} // namespace

class TestTaskPlacePage : public QObject {
    Q_OBJECT
    std::unique_ptr<ViewerEnv> _env;

    SceneEnv* scene() { return _env->scene.get(); }

    QString task(Kind kind, int face_limit = 0) {
        QJsonObject input{{"task_type", "image_to_model"}, {"image", _env->fake.cdn_base() + "/img/input.png"}};
        if (face_limit > 0) input.insert("face_limit", face_limit);
        const QString id = _env->fake.create_task(input);
        _env->fake.set_task_status(id, QStringLiteral("success"));
        _env->fake.set_task_model(id, kind);
        _env->store(id);
        return id;
    }
    // Opens the page and runs frames until its slide has ended and its ground has loaded.
    TaskPlace* open(const QVariantMap& params) {
        scene()->route()->push(PageContants::TASK_PLACE, params);
        TaskPlace* page = nullptr;
        scene()->run_until([&] {
            page = qobject_cast<TaskPlace*>(scene()->route()->get_scene(PageContants::TASK_PLACE));
            return page && page->is_ready() && !page->is_playing() && !page->is_ground_loading() &&
                   !VxModal::inst()->is_loading();
        }, 1200);
        return page;
    }
    // Leaves through the router and runs frames until the page is freed.
    bool leave(TaskPlace* page) {
        QPointer<TaskPlace> p(page);
        scene()->route()->pop();
        return scene()->run_until([&] { return !p; }, 1200);
    }
    VXEntity3D* place(const QString& task_id, const QVector3D& at = {}) {
        return entities()->create_entity3D_from_asset(TaskPlace::asset_of(TaskManager::inst()->get_info(task_id)), at);
    }
    bool loaded(VXEntity3D* e) {
        QPointer<VXEntity3D> p(e);
        return scene()->run_until([&] { return p && !p->is_loading; }, 1500);
    }
    QObject* floor_material(TaskPlace* page) {
        for (QObject* n : vx3d::walk(page->bg_ground()))
            if (vx3d::is_model(n)) return vx3d::materials(n).value(0);
        return nullptr;
    }

    // A finger down and up on the middle of `item`.
    void tap(QQuickItem* item) {
        static QPointingDevice* device = QTest::createTouchDevice();
        QWindow* w = scene()->window.get();
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::touchEvent(w, device).press(0, at, w);
        scene()->frames(2);
        QTest::touchEvent(w, device).release(0, at, w);
        scene()->frames(2);
    }

private slots:
    void init() {
        _env = std::make_unique<ViewerEnv>(QSize(375, 667));
        VxContext::inst()->loaded_pages.append(PageContants::scene_path(PageContants::TASK_PLACE));
        _env->fake.set_model_slices(1, 0);
    }
    void cleanup() {
        QTRY_COMPARE(VxGltfLoader::inst().pending(), 0);
        _env.reset();
        QCOMPARE(entities()->entities().size(), 0);
    }

    // Grounds: material, pan box, layout; any other index has none of them.
    void stage_grounds() {
        struct Row {
            int index;
            double pan;
        };
        const Row rows[] = {{1, 6}, {2, 6}, {3, 7}, {4, 8}, {5, 7}, {6, 6}, {0, 0}, {7, 0}};
        for (const Row& row : rows) {
            TaskPlace* page = open(row.index ? QVariantMap{{"index", row.index}} : QVariantMap{});
            QVERIFY2(page, qPrintable(QString::number(row.index)));
            QCOMPARE(page->current_bg_index(), row.index);
            QCOMPARE(page->light_index(), 0);
            VXCameraController* camera = VXGameManager::get_instance()->current_camera_controller;
            QVERIFY(camera);
            QCOMPARE(camera->enable_pan_limit, row.pan > 0);
            if (row.pan > 0) {
                QCOMPARE(camera->pan_limit_max_x, row.pan);
                QCOMPARE(camera->pan_limit_min_z, -row.pan);
            }
            QCOMPARE(camera->min_pitch_angle, -60.0);
            QCOMPARE(camera->max_zoom_distance, 12.0);
            const TaskPlace::GroundPreset preset = TaskPlace::ground_preset(row.index);
            if (row.pan > 0) {
                QVERIFY(page->bg_ground());
                QVERIFY(floor_material(page));
                // The sky's colour is the flat background's.
                QObject* sky = vx3d::materials(vx::find_node<QObject>(page, "bg_mesh")).value(0);
                QVERIFY(sky && sky->property("bg_color").isValid());
                QCOMPARE(page->bg_flat()->property("bg_color").value<QColor>(), sky->property("bg_color").value<QColor>());
            } else {
                QVERIFY(!page->bg_ground());
                QVERIFY(preset.layout.isEmpty());
            }
            // The street's spot light is twice as wide and reaches 10 m.
            QCOMPARE(page->voronoi_light()->spot_angle(), row.index == 4 ? 80.0 : 40.0);
            if (row.index == 4) QCOMPARE(page->voronoi_light()->range(), 10.0);
            // The flat background fades out once the page has slid in.
            scene()->frames(10);
            QVERIFY(!page->bg_flat()->isVisible());
            QVERIFY(leave(page));
        }
    }

    // A scene saved with light 5 reopens with it; the next press wraps to 0. On the white board
    // the floor follows the light, also when the ground loads after the light was chosen.
    void light_wrap_and_white_board_rule() {
        auto* info = new TaskPlaceInfo(this);
        info->update_data({{"id", "42"}, {"bg_index", 1}, {"light_index", 5}});
        TaskPlace* page = open({{"data", QVariant::fromValue<QObject*>(info)}});
        QVERIFY(page);
        QCOMPARE(page->light_index(), 5);
        QCOMPARE(page->current_scene_id(), 42);
        const QList<QObject*> presets = vx3d::children(page->light_group());
        QCOMPARE(presets.size(), 6);
        for (int i = 0; i < 6; ++i) QCOMPARE(vx3d::visible(presets[i]), i == 5);
        const QColor ambient = vx3d::children(presets[5]).first()->property("ambientColor").value<QColor>();
        QVERIFY(std::abs(ambient.blueF() - 0.574) < 0.01);
        // Loaded after light 5 was chosen: light grey, unshaded.
        QObject* m = floor_material(page);
        QVERIFY(m);
        QCOMPARE(m->property("lighting").toInt(), 0);
        QCOMPARE(m->property("baseColor").value<QColor>(), QColor("#d6d6d6"));
        page->_on_light();
        QCOMPARE(page->light_index(), 0);
        QVERIFY(vx3d::visible(presets[0]) && !vx3d::visible(presets[5]));
        m = floor_material(page);
        QCOMPARE(m->property("lighting").toInt(), 1);
        QCOMPARE(m->property("baseColor").value<QColor>(), QColor("#949494"));
        page->_on_light();
        QCOMPARE(floor_material(page)->property("lighting").toInt(), 0);
        QVERIFY(leave(page));
    }

    // (pending, selection, loading, photo open) -> the controls.
    void controls_per_state() {
        TaskPlace* page = open({{"index", 2}});
        QVERIFY(page);
        const QString group = task(Kind::Group), slow = task(Kind::Slow);
        auto check = [&](const char* state, bool browsing, bool toolbar, bool grid, bool photo) {
            scene()->frames(12);
            const QString where = QString::fromLatin1(state);
            QVERIFY2(page->add_button()->isVisible() == browsing, qPrintable(where));
            QVERIFY2(page->action_bar()->isVisible() == browsing, qPrintable(where));
            QVERIFY2(page->header()->isVisible() == browsing, qPrintable(where));
            QVERIFY2(page->edit_entity_view()->isVisible() == toolbar, qPrintable(where));
            QVERIFY2(page->horizon_grid()->is_shown() == grid, qPrintable(where));
            QVERIFY2(page->photo_button()->property("disabled").toBool() == !photo, qPrintable(where));
        };
        check("browsing, empty", true, false, false, false);
        edit()->change_current_selected_asset(TaskPlace::asset_of(TaskManager::inst()->get_info(group)));
        QVERIFY(page->place_hint()->isVisible());
        check("pending", false, false, false, false);
        edit()->change_current_selected_asset(nullptr);
        QVERIFY(!page->place_hint()->isVisible());
        VXEntity3D* a = place(group, {1, 0, 0});
        QVERIFY(a->task_loading()); // the loading effect while it loads
        QVERIFY(loaded(a));
        check("browsing, one model", true, false, false, true);
        edit()->safe_switch_edit_mode(VXEditSystem::EDIT_ENTITY, a);
        check("selection", false, true, true, true);
        QCOMPARE(page->horizon_grid()->current_editing_entity(), a);
        edit()->done();
        check("deselected", true, false, false, true);
        VXEntity3D* b = place(slow, {-1, 0, 0});
        check("loading", false, false, false, true);
        QVERIFY(page->is_loading_timer_running());
        entities()->delete_entity(b);
        check("loading ended", true, false, false, true);
        QVERIFY(!page->is_loading_timer_running());
        QVERIFY(leave(page));
    }

    // A model still loading after 5 s brings the header back; once a loaded model opens the
    // toolbar it hides again. A timer cancelled by a finished load never shows the header.
    void loading_timer() {
        TaskPlace* page = open({{"index", 1}});
        QVERIFY(page);
        const QString slow = task(Kind::Slow), group = task(Kind::Group);
        VXEntity3D* s = place(slow);
        scene()->frames(2);
        QVERIFY(page->is_loading_timer_running());
        QVERIFY(!page->header()->isVisible());
        page->_on_loading_timeout();
        QVERIFY(page->header()->isVisible());
        QVERIFY(page->_is_header_shown_due_to_timeout);
        entities()->delete_entity(s);
        scene()->frames(2);
        VXEntity3D* g = place(group);
        QVERIFY(loaded(g));
        edit()->safe_switch_edit_mode(VXEditSystem::EDIT_ENTITY, g);
        scene()->frames(2);
        QVERIFY(page->edit_entity_view()->isVisible());
        QVERIFY(!page->header()->isVisible());
        QVERIFY(!page->_is_header_shown_due_to_timeout);
        edit()->done();
        // A load that finishes cancels its timer: a later expiry shows nothing.
        VXEntity3D* h = place(task(Kind::Group));
        QCoreApplication::processEvents();
        QVERIFY(page->is_loading_timer_running());
        QVERIFY(loaded(h));
        QVERIFY(!page->is_loading_timer_running());
        page->_on_loading_timeout();
        QVERIFY(!page->_is_header_shown_due_to_timeout);
        QVERIFY(leave(page));
    }

    // The photo view hides exactly the visible controls, the add-on's signals leave them alone
    // meanwhile, and closing restores them (the header the timer brought back too).
    void photo_view_hand_over() {
        TaskPlace* page = open({{"index", 3}});
        QVERIFY(page);
        page->_on_reimg(); // disabled without a loaded model
        QVERIFY(!page->edit_photo_view());
        const QString group = task(Kind::Group), slow = task(Kind::Slow);
        QVERIFY(loaded(place(group)));
        place(slow);
        scene()->frames(2);
        page->_on_loading_timeout(); // the header is back while the slow one loads
        QVERIFY(page->header()->isVisible() && !page->add_button()->isVisible());
        page->_on_reimg();
        EditPhotoView* view = page->edit_photo_view();
        QVERIFY(view && view->isVisible());
        QVERIFY(page->_is_edit_photo_active);
        QVERIFY(!page->header()->isVisible());
        QVERIFY(!VXInputManager::get_instance()->is_active());
        edit()->change_current_selected_asset(TaskPlace::asset_of(TaskManager::inst()->get_info(group)));
        edit()->change_current_selected_asset(nullptr);
        QVERIFY(!page->header()->isVisible() && !page->place_hint()->isVisible() && !page->action_bar()->isVisible());
        // A restyle accepted by the server: the button follows it and refuses a second photo.
        const QString restyle = _env->fake.create_task(
            QJsonObject{{"task_type", "image_to_model"}, {"image", _env->fake.cdn_base() + "/img/input.png"}});
        _env->store(restyle);
        QVERIFY(TaskManager::inst()->get_info(restyle));
        emit view->reimg_started({{"task_id", restyle}});
        QVERIFY(page->restyle()->is_pending());
        QCOMPARE(page->photo_button()->property("txt").toString(), qtTrId("LOC_CHECK"));
        view->_internal_close();
        QVERIFY(!page->_is_edit_photo_active);
        QVERIFY(VXInputManager::get_instance()->is_active());
        QVERIFY(page->header()->isVisible());
        QVERIFY(!page->add_button()->isVisible() && !page->action_bar()->isVisible());
        VxModal::inst()->clear_records();
        page->_on_reimg();
        QVERIFY(!view->isVisible());
        QCOMPARE(VxModal::inst()->shown_toasts().value(0).key, QStringLiteral("LOC_IMG_CREATING_HINT"));
        QVERIFY(leave(page));
    }

    // The photo button opens the photo view over the page: the page's controls hide and its
    // placement input pauses; the view's close button brings both back and puts the camera
    // where it was, whatever the view's gestures did to it.
    void photo_button_opens_the_view() {
        TaskPlace* page = open({{"index", 2}});
        QVERIFY(page);
        QVERIFY(loaded(place(task(Kind::Group))));
        edit()->done();
        scene()->frames(2);
        QVERIFY(page->action_bar()->isVisible() && page->header()->isVisible());
        VXCameraController* camera = VXGameManager::get_instance()->current_camera_controller;
        QVERIFY(camera);
        const QVector3D position = camera->target_position, look_at = camera->target_look_at_target_position;
        tap(page->photo_button());
        EditPhotoView* view = page->edit_photo_view();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->find_page(), page);
        QVERIFY(!page->action_bar()->isVisible() && !page->header()->isVisible() && !page->add_button()->isVisible());
        QVERIFY(!VXInputManager::get_instance()->is_active());
        camera->target_position = position + QVector3D(1, 2, 3);
        camera->target_look_at_target_position = look_at + QVector3D(0, 1, 0);
        scene()->frames(2);
        tap(vx::find_node<QQuickItem>(view, "BtnClose"));
        QVERIFY(!view->isVisible());
        QVERIFY(!page->_is_edit_photo_active);
        QVERIFY(VXInputManager::get_instance()->is_active());
        QVERIFY(page->action_bar()->isVisible() && page->header()->isVisible());
        QCOMPARE(camera->target_position, position);
        QCOMPARE(camera->target_look_at_target_position, look_at);
        QVERIFY(leave(page));
    }

    // The add button opens the select dialog within the budget and refuses a full scene; a
    // pick makes the model pending.
    void add_button_budget_and_pick() {
        TaskPlace* page = open({{"index", 5}});
        QVERIFY(page);
        const QString big = task(Kind::Group, 1840000); // 16 + 184 = 200 points
        const QString small = task(Kind::Group, 30000);
        page->_on_add();
        QVERIFY(VxModal::inst()->is_dialog_show(TaskSelectModels::DIALOG_NAME));
        auto* dialog = qobject_cast<TaskSelectModels*>(VxModal::inst()->top_dialog());
        QVERIFY(dialog);
        QCOMPARE(dialog->score_label()->text(), QStringLiteral("0/200"));
        VxModal::inst()->close_dialog(TaskSelectModels::DIALOG_NAME);
        scene()->frames(40);
        emit VxUISignals::inst()->vx_on_model_pick_for_place(small);
        QVERIFY(edit()->current_selected_asset);
        QCOMPARE(edit()->current_selected_asset->task_id, small);
        QVERIFY(page->place_hint()->isVisible());
        edit()->change_current_selected_asset(nullptr);
        QVERIFY(loaded(place(big)));
        QCOMPARE(page->_calculate_scene_score(), 200);
        VxModal::inst()->clear_records();
        page->_on_add();
        QVERIFY(!VxModal::inst()->is_dialog_show(TaskSelectModels::DIALOG_NAME));
        QCOMPARE(VxModal::inst()->shown_toasts().value(0).type, VxToast::ERROR);
        QVERIFY(leave(page));
    }

    // Closing while models load deletes them, lets go of the add-on's nodes and leaves no
    // timer; the next page takes the add-on again.
    void close_during_loads_then_reopen() {
        TaskPlace* page = open({{"index", 2}});
        QVERIFY(page);
        const QString slow = task(Kind::Slow);
        place(slow);
        place(slow);
        scene()->frames(2);
        QVERIFY(page->is_loading_timer_running());
        // Leaving with loading models saves nothing and is not held.
        QVERIFY(leave(page));
        QCOMPARE(entities()->entities().size(), 0);
        QVERIFY(!VXInputManager::get_instance()->parentItem());
        QVERIFY(!VXGameManager::get_instance()->current_scene_root());
        QCOMPARE(TaskPlacePaginationManager::inst()->get_all_scenes().size(), 0);
        page = open({{"index", 2}});
        QVERIFY(page);
        QCOMPARE(VXInputManager::get_instance()->parentItem(), page);
        QCOMPARE(VXGameManager::get_instance()->current_scene_root(), vx::find_node<QObject>(page, "stage"));
        QVERIFY(loaded(place(task(Kind::Group))));
        QVERIFY(leave(page));
    }

    // The back button saves on the way out: the page stays until the save has ended, only it
    // leaves the stack, and the saved scene reopens with its model.
    void held_leave_saves() {
        TaskPlace* page = open({{"index", 6}});
        QVERIFY(page);
        const QString group = task(Kind::Group);
        VXEntity3D* e = place(group, {2, 0, -1});
        QVERIFY(loaded(e));
        e->set_scale(QVector3D(1.5f, 1.5f, 1.5f));
        const QMatrix4x4 transform = e->global_transform();
        const QStringList below = scene()->route()->scene_stack();
        QSignalSpy saved(page, &TaskPlace::saved);
        QSignalSpy announced(VxUISignals::inst(), &VxUISignals::vx_task_place_saved);
        QPointer<TaskPlace> p(page);
        int saves_when_freed = -1;
        connect(page, &QObject::destroyed, this, [&] { saves_when_freed = int(saved.size()); });
        // A save that outlasts the 0.5 s slide-out: the page goes only after it.
        page->cover_wait_frames = 60;
        page->header()->_on_back(); // the back press: the router pops, then the button reports it
        QVERIFY(scene()->run_until([&] { return !p; }, 600));
        QCOMPARE(saves_when_freed, 1);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().first().toBool(), true);
        QCOMPARE(announced.size(), 1);
        const QString place_path = PageContants::scene_path(PageContants::TASK_PLACE);
        const QStringList after = scene()->route()->scene_stack();
        QVERIFY(!after.contains(place_path));
        for (const QString& path : below)
            if (path != place_path) QVERIFY2(after.contains(path), qPrintable(path));
        QVERIFY(VxModal::inst()->shown_toasts().last().key == QStringLiteral("LOC_EDIT_SAVE_SUCCESS"));

        const QVariantList scenes = TaskPlacePaginationManager::inst()->get_all_scenes();
        QCOMPARE(scenes.size(), 1);
        page = open({{"data", scenes.first()}});
        QVERIFY(page);
        QCOMPARE(page->current_bg_index(), 6);
        QVERIFY(scene()->run_until([&] {
            const QList<VXEntity3D*> all = entities()->entities();
            return all.size() == 1 && !all.first()->is_loading;
        }, 1500));
        const QMatrix4x4 back = entities()->entities().first()->global_transform();
        for (int i = 0; i < 16; ++i) QVERIFY(std::abs(back.constData()[i] - transform.constData()[i]) < 1e-4f);
        QVERIFY(leave(page));
    }
    // Deleting the saved scene from its options sheet pops the page; its save on leaving does
    // not write the deleted record back.
    void deleted_scene_stays_deleted() {
        TaskPlace* page = open({{"index", 1}});
        QVERIFY(page);
        QVERIFY(loaded(place(task(Kind::Group))));
        QSignalSpy saved(page, &TaskPlace::saved);
        page->_on_save(false);
        QVERIFY(scene()->run_until([&] { return saved.size() == 1; }, 600));
        QCOMPARE(TaskPlacePaginationManager::inst()->get_all_scenes().size(), 1);

        page->_on_more();
        scene()->frames(30);
        QQuickItem* sheet = VxModal::inst()->top_dialog();
        QVERIFY(sheet);
        DialogGenerateOptions* options = sheet->findChild<DialogGenerateOptions*>();
        QVERIFY(options && options->scene() == page->place_info());
        vx::find_node<SettingItem>(options, "BtnDelete")->click();
        scene()->frames(30);
        QVERIFY(VxModal::inst()->is_dialog_show(QStringLiteral("delete_model")));
        QMetaObject::invokeMethod(VxModal::inst()->top_dialog(), "_on_close", Q_ARG(int, 2));
        QPointer<TaskPlace> p(page);
        QVERIFY(scene()->run_until([&] { return !p || page->place_info()->status == QLatin1String("delete"); }, 300));
        QVERIFY(p);
        page->_on_close(); // the save on leaving, during the slide-out
        QVERIFY(scene()->run_until([&] { return !p; }, 1200));
        QCOMPARE(saved.size(), 1);
        QVERIFY(TaskPlacePaginationManager::inst()->get_all_scenes().isEmpty());
        TaskPlacePaginationManager::inst()->clear_cache();
        QVERIFY(TaskPlacePaginationManager::inst()->get_all_scenes().isEmpty());
    }
};

QTEST_MAIN(TestTaskPlacePage)
#include "tst_task_place_page.moc"
