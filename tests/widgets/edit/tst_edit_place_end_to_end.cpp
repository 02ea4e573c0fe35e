// test-label: gpu
// From the edit tab to a new scene and back, drawn under Xvfb against the fake: the add tile
// opens the ground picker, a ground opens the scene page on it, a model is picked (as the select
// dialog does) and placed with a tap on the ground, the scene is saved and left; the new scene's
// tile then sits right after the add tile, and opening it from the tile shows the model again.
#include "../../scenes/viewer_test_env.h"

#include "addons/Scenewright/vx_edit_system.h"
#include "addons/Scenewright/vx_entity_3d.h"
#include "addons/Scenewright/vx_entity_manager.h"
#include "engine/vx_gltf_loader.h"
#include "scenes/main/main.h"
#include "scenes/task_place/task_place.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/edit/edit.h"
#include "widgets/edit/edit_add_item.h"
#include "widgets/edit/edit_back_ground_item.h"
#include "widgets/place/task_place_list.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QtTest>

using namespace quorb::test;
using Kind = fake::FakeService::ModelKind;

class TstEditPlaceEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    SceneEnv& scene() { return *_env->scene; }

    // The edit tab shown, its grid loaded.
    Edit* show_edit_tab() {
        auto* main = qobject_cast<Main*>(scene().route()->get_scene(PageContants::MAIN));
        if (!main) return nullptr;
        main->tab_view()->on_change_index(1);
        Edit* edit = nullptr;
        scene().run_until([&] {
            edit = qobject_cast<Edit*>(main->tab_view()->page_of("edit"));
            return edit && !edit->list_page()->first_show() && !edit->list_page()->is_busy();
        });
        return edit;
    }
    // The scene page once it is current, its ground drawn and its slide ended.
    TaskPlace* wait_place() {
        TaskPlace* page = nullptr;
        scene().run_until([&] {
            page = qobject_cast<TaskPlace*>(scene().route()->get_scene(PageContants::TASK_PLACE));
            return page && scene().route()->is_current(PageContants::TASK_PLACE) && page->is_ready() && !page->is_playing() &&
                   !page->is_ground_loading() && !VxModal::inst()->is_loading();
        }, 1200);
        return page;
    }
    void tap(const QPoint& at) {
        QWindow* w = scene().window.get();
        QTest::touchEvent(w, touch_device()).press(0, at, w);
        scene().frames(2);
        QTest::touchEvent(w, touch_device()).release(0, at, w);
        scene().frames(2);
    }
    // Leaves the scene page through its header's back button.
    bool leave(TaskPlace* page) {
        QPointer<TaskPlace> p(page);
        page->header()->_on_back();
        return scene().run_until([&] { return !p && scene().route()->is_current(PageContants::MAIN); }, 1200);
    }
    QStringList grid_ids(VxListView* list) {
        QStringList ids;
        for (QQuickItem* item : list->get_list_children()) {
            if (qobject_cast<EditAddItem*>(item)) ids << "+";
            else if (auto* t = qobject_cast<EditBackGroundItem*>(item)) ids << (t->place_info() ? t->place_info()->id : "?");
        }
        return ids;
    }

private slots:
    void init() {
        _env = std::make_unique<ViewerEnv>(QSize(375, 667));
        _env->fake.set_model_slices(1, 0);
        VxContext::inst()->loaded_pages.append(PageContants::scene_path(PageContants::TASK_PLACE));
        // The main page without its slide in from the side.
        scene().route()->get_scene(PageContants::MAIN)->setX(0);
        TaskPlacePaginationManager::inst()->clear_cache();
    }
    void cleanup() {
        QTRY_COMPARE(VxGltfLoader::inst().pending(), 0);
        if (auto* page = qobject_cast<TaskPlace*>(scene().route()->get_scene(PageContants::TASK_PLACE))) {
            QPointer<TaskPlace> p(page);
            scene().route()->pop();
            scene().run_until([&] { return !p; }, 600);
        }
        scene().frames(3);
        _env.reset();
    }

    void new_scene_from_the_add_tile() {
        // An older scene already saved: the new one goes before it.
        auto* store = TaskPlacePaginationManager::inst();
        QVERIFY(store->save_scene({{"id", "older"}, {"bg_index", 5}, {"light_index", 1}, {"cover", QString()},
                                   {"list", QVariantList()}, {"tasks", QVariantList()}}));
        const QString task_id = _env->fake.create_task(
            QJsonObject{{"task_type", "image_to_model"}, {"image", _env->fake.cdn_base() + "/img/input.png"}, {"face_limit", 30000}});
        _env->fake.set_task_status(task_id, QStringLiteral("success"));
        _env->fake.set_task_model(task_id, Kind::Display);
        QVERIFY(_env->store(task_id));

        Edit* edit = show_edit_tab();
        QVERIFY(edit);
        VxListView* grid = edit->list_page();
        QCOMPARE(grid_ids(grid), (QStringList{"+", "older"}));

        // The add tile opens the ground picker; the third ground opens the scene page on it.
        auto* add = qobject_cast<EditAddItem*>(grid->get_list_children().value(0));
        QVERIFY(add);
        add->click();
        auto* picker = qobject_cast<TaskPlaceList*>(VxModal::inst()->top_dialog());
        QVERIFY(picker && picker->list());
        QVERIFY(scene().run_until([&] { return picker->list()->isVisible() && picker->list()->get_list_children().size() == 6; }));
        auto* ground = qobject_cast<EditBackGroundItem*>(picker->list()->get_list_children().at(2));
        QVERIFY(ground);
        ground->click();
        TaskPlace* page = wait_place();
        QVERIFY(page);
        QCOMPARE(page->params().value("index").toInt(), 3);
        QVERIFY(page->bg_ground());
        QVERIFY(!VxModal::inst()->is_dialog_show(TaskPlaceList::DIALOG_NAME));
        QCOMPARE(int(entities()->entities().size()), 0);

        // A model picked, then placed with a tap on the ground in front of the middle.
        emit VxUISignals::inst()->vx_on_model_pick_for_place(task_id);
        tap({187, 413});
        QCOMPARE(int(entities()->entities().size()), 1);
        QPointer<VXEntity3D> placed(entities()->entities().first());
        QVERIFY(scene().run_until([&] { return placed && !placed->is_loading; }, 1500));
        VXEditSystem::get_instance()->done();
        const QMatrix4x4 where = placed->global_transform();

        QSignalSpy saved(page, &TaskPlace::saved);
        page->_on_save(false);
        QVERIFY(scene().run_until([&] { return saved.size() == 1; }, 600));
        QVERIFY(saved.first().first().toBool());
        QVERIFY(page->place_info());
        const QString id = page->place_info()->id;
        QVERIFY(!id.isEmpty() && id != "older");
        QVERIFY(leave(page));

        // Back on the edit tab: the new scene right after the add tile, the older one after it.
        QVERIFY(scene().run_until([&] { return !grid->is_busy(); }));
        QCOMPARE(grid_ids(grid).size(), 3);
        QCOMPARE(grid_ids(grid).value(2), QString("older"));
        auto* tile = qobject_cast<EditBackGroundItem*>(grid->get_list_children().value(1));
        QVERIFY(tile);
        // The tile keeps its scene after the page has gone (the record is the registry's).
        QCOMPARE(grid_ids(grid), (QStringList{"+", id, "older"}));

        // Its tile opens it again with the model where it was placed.
        QVERIFY(tile->place_info());
        tile->click();
        page = wait_place();
        QVERIFY(page);
        QVERIFY(page->place_info());
        QCOMPARE(page->place_info()->id, id);
        QVERIFY(scene().run_until([&] {
            const QList<VXEntity3D*> all = entities()->entities();
            return all.size() == 1 && !all[0]->is_loading;
        }, 1500));
        VXEntity3D* back = entities()->entities().first();
        QVERIFY(back->asset);
        QCOMPARE(back->asset->task_id, task_id);
        for (int i = 0; i < 16; ++i) QVERIFY(std::abs(back->global_transform().constData()[i] - where.constData()[i]) < 1e-4f);
        QVERIFY(leave(page));
        // Left unchanged: still one tile for it.
        QCOMPARE(grid_ids(grid).size(), 3);
    }
};

QTEST_MAIN(TstEditPlaceEndToEnd)
#include "tst_edit_place_end_to_end.moc"
