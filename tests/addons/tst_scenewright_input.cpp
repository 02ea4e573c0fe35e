// test-label: unit
// The placement add-on's input through the window's input router against the fake service: a
// tap on the ground places the pending model, taps select and deselect, a long press drags a
// model over the ground, one and two fingers move the camera, a press on a control above the
// stage is the control's, a paused input takes nothing, and a model deleted mid-download.

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_edit_system.h"
#include "addons/Scenewright/vx_entity_manager.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "addons/Scenewright/vx_input_manager.h"
#include "engine/vx_3d.h"
#include "engine/vx_gltf_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "fake_service.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "test_support.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

using fake::FakeService;
using Kind = FakeService::ModelKind;

namespace {

// The page has the window's 400 by 400 size, so item and window coordinates agree. The button
// covers x 10 to 110 and y 10 to 50, and its z of 10 keeps it above the input item that init()
// adds to the same page.
const char* kPage = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 400; height: 400
    Button { objectName: "button"; x: 10; y: 10; width: 100; height: 40; text: "add"; z: 10 }
}
)";

using quorb::test::touch_device;

// The middle of the 400 by 400 window. The camera looks at the origin, so a tap here meets the
// ground there.
const QPoint kCentre(200, 200);

} // namespace

// Each test drives touches or mouse events through a real window and then reads the outcome from
// the edit system, the entity manager or the camera controller. Those managers are shared
// instances that outlive a test, so init() wires them to a fresh page, stage and camera, and
// cleanup() empties and unhooks them again. A test that leaves an asset picked or a model placed
// relies on that cleanup.
class TestScenewrightInput : public QObject {
    Q_OBJECT
    FakeService _fake;
    std::unique_ptr<quorb::test::ScopedDataDir> _data;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<VxWindow> _window;
    QQuickItem* _page = nullptr;
    // Raw pointers made in init(); cleanup() deletes them by hand while the engine still exists.
    QObject* _stage = nullptr;
    QObject* _rig = nullptr;
    std::unique_ptr<VXCameraController> _camera;
    int _clicks = 0;

    VXEditSystem* edit() { return VXEditSystem::get_instance(); }
    VXEntityManager* entities() { return VXEntityManager::get_instance(); }

    // Makes a finished task in the fake service and wraps it as a pickable asset. Status and model
    // have to be set before the task is handed to TaskManager, because the model address is read
    // back from the task info loaded there.
    QSharedPointer<VXAsset3D> asset(Kind kind) {
        const QString id = _fake.create_task({{"task_type", "image_to_model"}, {"image", _fake.cdn_base() + "/img/input.png"}});
        _fake.set_task_status(id, QStringLiteral("success"));
        _fake.set_task_model(id, kind);
        TaskManager::inst()->load_data(QJsonArray{_fake.task(id)}, false, QJsonArray());
        auto a = QSharedPointer<VXAsset3D>::create();
        a->id = a->task_id = id;
        a->name = QStringLiteral("m");
        a->model_url = TaskManager::inst()->get_info(id)->output.value("model").toString();
        return a;
    }
    // Press and release are two statements because each temporary touch sequence sends its event
    // when it is destroyed at the end of its statement. Both use the same point, so there is no
    // movement that could count as a drag.
    void tap(const QPoint& at) {
        QTest::touchEvent(_window.get(), touch_device()).press(0, at, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).release(0, at, _window.get());
    }
    // A placed, loaded model at the centre of the view.
    VXEntity3D* placed() {
        // Picks an asset, taps the centre and waits for the model to finish loading. Returns null
        // if the tap did not leave exactly one entity or if loading takes over 20 seconds, so
        // callers check the result before using it. On success the new entity is also the selected
        // one.
        edit()->change_current_selected_asset(asset(Kind::Group));
        tap(kCentre);
        const QList<VXEntity3D*> all = entities()->entities();
        if (all.size() != 1) return nullptr;
        VXEntity3D* e = all.first();
        if (!QTest::qWaitFor([&] { return !e->is_loading; }, 20000)) return nullptr;
        return e;
    }

private slots:
    void initTestCase() {
        QVERIFY(_fake.start());
        _fake.set_model_slices(1, 0);
        // The fake service has to be running before its addresses are copied into Env.
        Env::CDN_URL = _fake.cdn_base();
        Env::BASE_URL = _fake.api_base();
    }
    void init() {
        _data = std::make_unique<quorb::test::ScopedDataDir>();
        TaskManager::inst()->reset();
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _window = std::make_unique<VxWindow>();
        _window->resize(400, 400);
        QQmlComponent component(_engine.get());
        component.setData(kPage, QUrl());
        // The cast gives null when the QML fails to build, and the next line then reports the
        // component's errors.
        _page = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(_page, qPrintable(component.errorString()));
        vx::ready_tree(_page);
        vx::add_child(_window->contentItem(), _page);
        _clicks = 0;
        // The string form of connect needs no C++ type for the QML button, but it requires
        // count_click() to be a declared slot.
        connect(_page->findChild<QObject*>("button"), SIGNAL(clicked()), this, SLOT(count_click()));

        // The stage: the camera 6 m from the origin, 30 degrees above the ground.
        _stage = vx3d::create(_engine.get(), "Node");
        // The camera hangs below the rig: the controller is given the rig as its node and the lens
        // as its camera.
        _rig = vx3d::create(_engine.get(), "Node");
        QObject* lens = vx3d::create(_engine.get(), "PerspectiveCamera");
        vx3d::set_parent(lens, _rig);
        _camera = std::make_unique<VXCameraController>();
        _camera->set_node(_rig);
        _camera->set_main_camera(lens);
        VXGameManager* game = VXGameManager::get_instance();
        game->set_current_scene_root(_stage);
        game->current_camera = lens;
        game->current_camera_controller = _camera.get();
        game->view = _page;
        VXInputManager* input = VXInputManager::get_instance();
        // The button is the page's first child item, so value(0) passes it as the reference for
        // where the input item goes.
        vx::add_child(_page, input, _page->childItems().value(0));
        // The input item has to span the page to receive touches anywhere outside the button.
        input->setSize(_page->size());
        edit()->setup();
        input->set_active(true);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    }
    void cleanup() {
        VXInputManager::get_instance()->reset_state();
        edit()->done();
        edit()->change_current_selected_asset(nullptr);
        entities()->clear();
        // Waits for outstanding model loads to drain before the scene nodes and the engine they
        // were made with are destroyed.
        QTRY_COMPARE(VxGltfLoader::inst().pending(), 0);
        // The input item is shared between tests, so it leaves the page before the page is
        // deleted.
        VXInputManager::get_instance()->setParentItem(nullptr);
        VXGameManager::get_instance()->set_current_scene_root(nullptr);
        // Cleared before the controller is destroyed, so the game manager keeps no pointer to it.
        VXGameManager::get_instance()->current_camera_controller = nullptr;
        _camera.reset();
        delete _rig;
        delete _stage;
        delete _page;
        _window.reset();
        _engine.reset();
        TaskManager::inst()->reset();
        _data.reset();
    }
    void count_click() { ++_clicks; }

    void ground_tap_places_then_taps_select() {
        // Both spies have to exist before placed() runs, since it triggers the first signals they
        // count.
        QSignalSpy assets(edit(), &VXEditSystem::on_asset_selected);
        QSignalSpy modes(edit(), &VXEditSystem::on_edit_mode_changed);
        VXEntity3D* e = placed();
        QVERIFY(e);
        // Placed where the tap met the ground (the centre looks at the origin; a pixel is 2 cm), selected.
        QVERIFY2(e->global_position().length() < 0.1f, qPrintable(QString("%1 %2 %3").arg(e->global_position().x()).arg(e->global_position().y()).arg(e->global_position().z())));
        QVERIFY(!edit()->current_selected_asset);
        QCOMPARE(assets.size(), 2); // picked, then placed
        QCOMPARE(edit()->get_selected_entities(), QList<VXEntity3D*>{e});
        QCOMPARE(edit()->current_edit_mode, VXEditSystem::EDIT_ENTITY);
        // A tap beside it deselects; a tap on it selects it again. No second entity.
        tap({200, 380});
        QVERIFY(!edit()->has_selection());
        QCOMPARE(edit()->current_edit_mode, VXEditSystem::NONE);
        tap(kCentre);
        QCOMPARE(edit()->get_selected_entities(), QList<VXEntity3D*>{e});
        QCOMPARE(entities()->entities().size(), 1);
        // One change for placing, one for deselecting and one for selecting again.
        QCOMPARE(modes.size(), 3);
        // The toolbar's work on the selection.
        edit()->scale_selected(2);
        QCOMPARE(e->scale(), QVector3D(2, 2, 2));
        edit()->rotate_selected(90);
        QVERIFY(qFuzzyCompare(e->rotation().toEulerAngles().y(), 90.f));
        edit()->delete_selected();
        QVERIFY(entities()->entities().isEmpty());
        QCOMPARE(edit()->current_edit_mode, VXEditSystem::NONE);
    }

    void long_press_drags_the_model() {
        VXEntity3D* e = placed();
        QVERIFY(e);
        QSignalSpy started(edit(), &VXEditSystem::on_long_press_drag_started);
        QSignalSpy ended(edit(), &VXEditSystem::on_long_press_drag_ended);
        // The target rotation is compared, not the current one, so the check does not depend on
        // how far the camera has caught up.
        const QVector3D camera_target = _camera->target_rotation;
        QTest::touchEvent(_window.get(), touch_device()).press(0, kCentre, _window.get());
        // The finger stays still until the drag has started; moving earlier would turn the camera,
        // as the second half of this test shows.
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 3000);
        QVERIFY(edit()->is_long_press_drag_mode);
        // Four moves, to x 210, 240, 270 and 300. At about 2 cm a pixel the 100 pixels are roughly
        // 2 m, well beyond the 0.5 checked below.
        for (int x = 210; x <= 300; x += 30) QTest::touchEvent(_window.get(), touch_device()).move(0, {x, 200}, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).release(0, {300, 200}, _window.get());
        QCOMPARE(ended.size(), 1);
        QVERIFY(!edit()->is_long_press_drag_mode);
        // Moved to the right along the ground; the camera stayed.
        QVERIFY(e->global_position().x() > 0.5f);
        QCOMPARE(e->global_position().y(), 0.f);
        QCOMPARE(_camera->target_rotation, camera_target);
        // A quick press and move is no long press: the camera turns.
        QTest::touchEvent(_window.get(), touch_device()).press(0, kCentre, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).move(0, {260, 200}, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).release(0, {260, 200}, _window.get());
        // Leaves time for a late long press to fire; it would show as a second start signal.
        QTest::qWait(700);
        QCOMPARE(started.size(), 1);
        QVERIFY(_camera->target_rotation.y() != camera_target.y());
    }

    void fingers_move_the_camera() {
        const double distance = _camera->target_distance;
        const float yaw = _camera->target_rotation.y();
        // One finger turns.
        QTest::touchEvent(_window.get(), touch_device()).press(0, {100, 300}, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).move(0, {160, 300}, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).release(0, {160, 300}, _window.get());
        QVERIFY(_camera->target_rotation.y() < yaw);
        // Two fingers spread: zoom in.
        QTest::touchEvent(_window.get(), touch_device()).press(0, {150, 300}, _window.get()).press(1, {250, 300}, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).move(0, {100, 300}, _window.get()).move(1, {300, 300}, _window.get());
        QVERIFY(_camera->target_distance < distance);
        QTest::touchEvent(_window.get(), touch_device()).release(0, {100, 300}, _window.get()).release(1, {300, 300}, _window.get());
        QVERIFY(!_camera->is_user_panning);
        // The mouse turns too.
        const float yaw2 = _camera->target_rotation.y();
        // The yaw is read again just before this, so the mouse is judged apart from the touch
        // gestures.
        QTest::mousePress(_window.get(), Qt::LeftButton, {}, {100, 300});
        QTest::mouseMove(_window.get(), {150, 300});
        QTest::mouseRelease(_window.get(), Qt::LeftButton, {}, {150, 300});
        QVERIFY(_camera->target_rotation.y() < yaw2);
    }

    void controls_and_pauses_keep_their_presses() {
        const QVector3D rotation = _camera->target_rotation;
        // An asset is pending throughout, so any tap that got past the button or the pause would
        // place a model and be noticed.
        edit()->change_current_selected_asset(asset(Kind::Group));
        // A tap on the button above the stage: the button's; nothing placed, the camera still.
        tap({50, 30});
        QCOMPARE(_clicks, 1);
        QVERIFY(entities()->entities().isEmpty());
        // The drag runs from x 50 to 90 and so starts and ends on the button.
        QTest::touchEvent(_window.get(), touch_device()).press(0, {50, 30}, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).move(0, {90, 30}, _window.get());
        QTest::touchEvent(_window.get(), touch_device()).release(0, {90, 30}, _window.get());
        QCOMPARE(_camera->target_rotation, rotation);
        // Paused: a ground tap places nothing.
        VXInputManager::get_instance()->set_active(false);
        tap(kCentre);
        QVERIFY(entities()->entities().isEmpty());
        VXInputManager::get_instance()->set_active(true);
        // The asset is not picked again: the one chosen at the start is still pending after the
        // pause.
        tap(kCentre);
        QCOMPARE(entities()->entities().size(), 1);
    }

    void deleted_mid_download() {
        edit()->change_current_selected_asset(asset(Kind::Slow));
        tap(kCentre);
        QCOMPARE(entities()->entities().size(), 1);
        VXEntity3D* e = entities()->entities().first();
        // The slow model keeps the entity loading, which makes sure the deletion below happens
        // during the download.
        QVERIFY(e->is_loading);
        QSignalSpy loaded(entities(), &VXEntityManager::entity_loaded);
        edit()->delete_selected();
        QVERIFY(entities()->entities().isEmpty());
        QVERIFY(!edit()->has_selection());
        // Gives a late completion the chance to arrive; it must not announce the deleted entity.
        // The pointer e is not used after the deletion.
        QTest::qWait(300);
        QCOMPARE(loaded.size(), 0);
    }
};

QTEST_MAIN(TestScenewrightInput)
#include "tst_scenewright_input.moc"
