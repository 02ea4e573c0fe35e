// test-label: gpu
// The scene page drawn under Xvfb against the fake service. The end-to-end run opens the page on
// a ground, picks two models by tapping their cards in the select dialog, places them with taps on the ground,
// moves one by a long-press drag, saves, leaves, reopens with the same transforms and exports a
// GLB holding both copies (read back with tinygltf). Pictures for a person to look at (not
// compared), at each window shape: browsing, editing, the header back during a slow load, the
// select dialog and the options sheet. They go to QUORB_SCREENSHOT_DIR (by default "screenshots"
// in the build directory).

#include "viewer_test_env.h"

#include "addons/Scenewright/vx_edit_system.h"
#include "addons/Scenewright/vx_entity_3d.h"
#include "addons/Scenewright/vx_entity_manager.h"
#include "engine/vx_gltf_loader.h"
#include "scenes/task_place/task_place.h"
#include "scenes/task_place/task_place_export.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/place/task_select_models.h"
#include "widgets/task/task_item.h"

#include <QImage>
#include <QtTest>

#include <tiny_gltf.h>

using namespace quorb::test;
using Kind = fake::FakeService::ModelKind;

class TstTaskPlaceScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    QString task(Kind kind) {
        const QString id = _env->fake.create_task(
            QJsonObject{{"task_type", "image_to_model"}, {"image", _env->fake.cdn_base() + "/img/input.png"}, {"face_limit", 30000}});
        _env->fake.set_task_status(id, QStringLiteral("success"));
        _env->fake.set_task_model(id, kind);
        _env->store(id);
        return id;
    }
    TaskPlace* open(const QVariantMap& params) {
        _env->scene->route()->push(PageContants::TASK_PLACE, params);
        TaskPlace* page = nullptr;
        _env->scene->run_until([&] {
            page = qobject_cast<TaskPlace*>(_env->scene->route()->get_scene(PageContants::TASK_PLACE));
            return page && page->is_ready() && !page->is_playing() && !page->is_ground_loading() && !VxModal::inst()->is_loading();
        }, 1200);
        return page;
    }
    void start(QSize window) {
        _env = std::make_unique<ViewerEnv>(window);
        VxContext::inst()->loaded_pages.append(PageContants::scene_path(PageContants::TASK_PLACE));
        _env->fake.set_model_slices(1, 0);
    }
    void stop() {
        QTRY_COMPARE(VxGltfLoader::inst().pending(), 0);
        // The page leaves first, so the window goes with nothing left for its render thread.
        if (auto* page = qobject_cast<TaskPlace*>(_env->scene->route()->get_scene(PageContants::TASK_PLACE))) {
            QPointer<TaskPlace> p(page);
            _env->scene->route()->pop();
            _env->scene->run_until([&] { return !p; }, 600);
        }
        _env->scene->frames(3);
        _env.reset();
    }
    void tap(const QPoint& at) {
        QWindow* w = _env->scene->window.get();
        QTest::touchEvent(w, touch_device()).press(0, at, w);
        _env->scene->frames(2);
        QTest::touchEvent(w, touch_device()).release(0, at, w);
        _env->scene->frames(2);
    }
    static QPoint centre_of(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // The add button opens the select dialog, a tap on the task's card picks it, and a tap on
    // the ground places it there.
    VXEntity3D* pick_and_place(TaskPlace* page, const QString& task_id, const QPoint& at) {
        if (!page->add_button()->isVisible()) return nullptr;
        tap(centre_of(page->add_button()));
        TaskItem* card = nullptr;
        _env->scene->run_until([&] {
            auto* dialog = qobject_cast<TaskSelectModels*>(VxModal::inst()->top_dialog());
            VxListView* list = dialog ? dialog->models_list() : nullptr;
            if (!list || !list->isVisible() || list->first_show() || list->is_busy()) return false;
            for (QQuickItem* item : list->get_list_children())
                if (auto* c = qobject_cast<TaskItem*>(item); c && c->info() && c->info()->task_id == task_id) card = c;
            return card != nullptr;
        }, 600);
        if (!card) return nullptr;
        _env->advance(500, 50); // the dialog has slid in
        tap(centre_of(card));
        if (!_env->scene->run_until([] { return !VxModal::inst()->is_dialog_show(TaskSelectModels::DIALOG_NAME); }, 300))
            return nullptr;
        const int before = int(entities()->entities().size());
        tap(at);
        if (entities()->entities().size() != before + 1) return nullptr;
        VXEntity3D* e = entities()->entities().last();
        QPointer<VXEntity3D> p(e);
        _env->scene->run_until([&] { return p && !p->is_loading; }, 1500);
        return p && !p->is_loading ? e : nullptr;
    }
    void shot(const QString& name) {
        _env->scene->frames(3);
        const QImage image = _env->scene->window->grabWindow();
        const QString path = screenshot_dir(_env->scene->window->size()) + QStringLiteral("/place_%1.png").arg(name);
        verify_and_save_screenshot(image, name, path, 16, 5);
    }

private slots:
    void done_when() {
        start(QSize(375, 667));
        TaskPlace* page = open({{"index", 2}});
        QVERIFY(page);
        QVERIFY(page->bg_ground());
        const QString vase = task(Kind::Display), group = task(Kind::Group);
        // Window points over the ground in front of the middle.
        VXEntity3D* a = pick_and_place(page, vase, {150, 420});
        QVERIFY(a);
        VXEditSystem::get_instance()->done();
        VXEntity3D* b = pick_and_place(page, group, {240, 470});
        QVERIFY(b);
        QVERIFY((a->global_position() - b->global_position()).length() > 0.3f);
        // A long press on the second model drags it to the left.
        VXEditSystem::get_instance()->done();
        const QVector3D was = b->global_position();
        QWindow* w = _env->scene->window.get();
        QTest::touchEvent(w, touch_device()).press(0, {240, 462}, w);
        _env->advance(700, 50);
        for (int x = 240; x >= 180; x -= 10) {
            QTest::touchEvent(w, touch_device()).move(0, {x, 462}, w);
            _env->scene->frames(1);
        }
        QTest::touchEvent(w, touch_device()).release(0, {180, 462}, w);
        _env->scene->frames(3);
        QVERIFY2(b->global_position().x() < was.x() - 0.3f, "the long-press drag moved nothing");
        VXEditSystem::get_instance()->done();
        const QMatrix4x4 ta = a->global_transform(), tb = b->global_transform();

        // Save, then leave through the back button (which saves again).
        QSignalSpy saved(page, &TaskPlace::saved);
        page->_on_save(false);
        QVERIFY(_env->scene->run_until([&] { return saved.size() == 1; }, 600));
        QVERIFY(saved.first().first().toBool());
        QVERIFY(page->place_info());
        QVERIFY2(QFile::exists(page->place_info()->cover), "the cover was not drawn");
        {
            // A square picture of the stage, not one flat colour.
            const QImage cover(page->place_info()->cover);
            QCOMPARE(cover.width(), cover.height());
            cover.save(screenshot_dir(_env->scene->window->size()) + "/place_cover.png");
            int other = 0;
            for (int y = cover.height() / 4; y < cover.height() * 3 / 4; y += 4)
                for (int x = cover.width() / 4; x < cover.width() * 3 / 4; x += 4)
                    if (cover.pixel(x, y) != cover.pixel(2, 2)) ++other;
            QVERIFY2(other > 20, "the cover shows nothing");
        }
        // The cover's off-screen view stays, hidden, beside the scene's view for the next save: one
        // that imports the stage is never freed while the stage is drawn.
        const auto capture_views = [&] {
            QList<QQuickItem*> out;
            QQuickItem* view = vx::find_node<QQuickItem>(page, QStringLiteral("view_3d"));
            for (QQuickItem* child : view->parentItem()->childItems())
                if (child->objectName() == QLatin1String("vx_capture_view")) out << child;
            return out;
        };
        QCOMPARE(capture_views().size(), 1);
        QVERIFY(!capture_views().first()->isVisible());
        page->_on_save(false);
        QVERIFY(_env->scene->run_until([&] { return saved.size() == 2; }, 600));
        QCOMPARE(capture_views().size(), 1);
        QPointer<TaskPlace> p(page);
        page->header()->_on_back();
        QVERIFY(_env->scene->run_until([&] { return !p; }, 1200));

        const QVariantList scenes = TaskPlacePaginationManager::inst()->get_all_scenes();
        QCOMPARE(scenes.size(), 1);
        page = open({{"data", scenes.first()}});
        QVERIFY(page);
        QVERIFY(_env->scene->run_until([&] {
            const QList<VXEntity3D*> all = entities()->entities();
            return all.size() == 2 && !all[0]->is_loading && !all[1]->is_loading;
        }, 1500));
        const QList<VXEntity3D*> back = entities()->entities();
        for (int i = 0; i < 16; ++i) {
            QVERIFY(std::abs(back[0]->global_transform().constData()[i] - ta.constData()[i]) < 1e-4f);
            QVERIFY(std::abs(back[1]->global_transform().constData()[i] - tb.constData()[i]) < 1e-4f);
        }

        // The export holds the ground and both copies.
        QFile::remove(TaskPlaceExport::export_path());
        page->_on_save_scene();
        QVERIFY(_env->scene->run_until([&] { return !TaskPlaceExport::is_exporting(); }, 1200));
        tinygltf::Model model;
        tinygltf::TinyGLTF loader;
        std::string err, warn;
        QVERIFY(loader.LoadBinaryFromFile(&model, &err, &warn, TaskPlaceExport::export_path().toStdString()));
        QStringList names;
        for (const tinygltf::Node& n : model.nodes) names << QString::fromStdString(n.name);
        QVERIFY(names.contains(QStringLiteral("ExportedScene")));
        QVERIFY(names.contains(back[0]->name()));
        QVERIFY(names.contains(back[1]->name()));
        QVERIFY(names.contains(QStringLiteral("Floor")));
        QVERIFY(_env->scene->route()->get_current_scene() == page);
        stop();
    }

    void screens_data() {
        QTest::addColumn<QSize>("window");
        for (const QSize s : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    void screens() {
        QFETCH(QSize, window);
        start(window);
        TaskPlace* page = open({{"index", 3}});
        QVERIFY(page);
        const QPoint middle(window.width() / 2, window.height() * 62 / 100);
        VXEntity3D* a = pick_and_place(page, task(Kind::Display), middle);
        QVERIFY(a);
        VXEditSystem::get_instance()->done();
        _env->advance(2500, 100); // the loading effect has gone
        shot("browsing");
        VXEditSystem::get_instance()->safe_switch_edit_mode(VXEditSystem::EDIT_ENTITY, a);
        _env->advance(400, 50);
        shot("editing");
        VXEditSystem::get_instance()->done();
        // A slow model: after 5 s the header is back.
        emit VxUISignals::inst()->vx_on_model_pick_for_place(task(Kind::Slow));
        tap(middle + QPoint(window.width() / 6, 0));
        page->_on_loading_timeout();
        _env->advance(300, 50);
        QVERIFY(page->header()->isVisible());
        shot("slow_load");
        for (VXEntity3D* e : entities()->entities())
            if (e->is_loading) entities()->delete_entity(e);
        _env->advance(300, 50);
        page->_on_add();
        _env->advance(800, 50);
        shot("select_dialog");
        VxModal::inst()->close_dialog();
        _env->advance(800, 50);
        page->_on_more();
        _env->advance(800, 50);
        shot("options");
        VxModal::inst()->close_dialog();
        _env->advance(800, 50);
        stop();
    }
};

QTEST_MAIN(TstTaskPlaceScreens)
#include "tst_task_place_screens.moc"
