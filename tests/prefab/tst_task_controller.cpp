// test-label: unit
// The model wrapper: adopting a model (flattened meshes keep their place, a second adoption
// replaces the first), the drag turns under each axis lock, and the untextured and wireframe
// copies.

#include "engine/vx_3d.h"
#include "engine/vx_qml.h"
#include "glb_writer.h"
#include "prefab/task/task_controller.h"
#include "scripts/utils/util_io.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

using quorb::test::GlbWriter;

namespace {

bool fuzzy(const QMatrix4x4& a, const QMatrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.constData()[i] - b.constData()[i]) > 1e-4f) return false;
    return true;
}

bool same_rotation(const QQuaternion& a, const QQuaternion& b) {
    return std::abs(QQuaternion::dotProduct(a.normalized(), b.normalized())) > 0.99999f;
}

} // namespace

class TstTaskController : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _world; // the wrapper's parent
    QObject* _wrapper = nullptr;
    TaskController* _ctl = nullptr;

    // A scene of two meshes under rotated and scaled parents, as the loader builds it.
    QObject* load(const QString& first = "Body", const QString& second = "Hat") {
        GlbWriter w;
        const int mesh = w.add_quads(1, w.add_material());
        const int root = w.add_node("Root", -1, -1, {0, 1, 0}, QQuaternion::fromAxisAndAngle(0, 0, 1, 30), {2, 2, 2});
        const int body = w.add_node(first, mesh, root, {1, 0, 0});
        w.add_node(second, mesh, body, {0, 1, 0}, QQuaternion::fromAxisAndAngle(1, 0, 0, 45), {0.5f, 0.5f, 0.5f});
        return UtilIO::load_glb(GlbWriter::save(_dir.path(), "m.glb", w.glb()), _engine.get());
    }
    QStringList wrapper_children() const {
        QStringList names;
        for (QObject* c : vx3d::children(_wrapper)) names << c->objectName();
        return names;
    }

private slots:
    void init() {
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _world.reset(vx3d::create(_engine.get(), "Node"));
        vx3d::set_position(_world.get(), {0, 0, -3});
        _wrapper = vx3d::create(_engine.get(), "Node");
        vx3d::set_parent(_wrapper, _world.get());
        _ctl = new TaskController(_wrapper);
        _ctl->set_node(_wrapper);
    }
    void cleanup() {
        _world.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _engine.reset();
    }

    void adoption_keeps_global_transforms() {
        QObject* scene = load();
        // Where the meshes would be under the wrapper before flattening.
        vx3d::set_parent(scene, _wrapper);
        vx3d::set_rotation(_wrapper, TaskController::start_rotation());
        const QMatrix4x4 body = vx3d::scene_transform(vx3d::find_child(scene, "Body"));
        const QMatrix4x4 hat = vx3d::scene_transform(vx3d::find_child(scene, "Hat"));
        QObject* model = _ctl->add_model(scene, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(wrapper_children(), (QStringList{"Body", "Hat"}));
        QCOMPARE(model->objectName(), QStringLiteral("Hat")); // the last node in depth-first order
        QVERIFY(fuzzy(vx3d::scene_transform(_ctl->origin_nodes()[0]), body));
        QVERIFY(fuzzy(vx3d::scene_transform(_ctl->origin_nodes()[1]), hat));
    }

    void readoption_replaces() {
        _ctl->add_model(load("Old", "OldHat"), true);
        _ctl->toggle_untextured(true);
        _ctl->toggle_wireframe(true);
        QVERIFY(!_ctl->_whitemodel_nodes.isEmpty());
        QObject* model = _ctl->add_model(load("New", "NewHat"), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(wrapper_children(), (QStringList{"New", "NewHat"}));
        QVERIFY(_ctl->_whitemodel_nodes.isEmpty());
        QVERIFY(_ctl->_wireframe_nodes.isEmpty());
        QCOMPARE(model->objectName(), QStringLiteral("NewHat"));
        // Copies are built again for the new model.
        _ctl->toggle_untextured(true);
        QVERIFY(wrapper_children().contains("NewHat__WhiteModel"));
    }

    // (lock, drag) -> the turn applied after the start orientation, about the wrapper's parent
    // axes; 0.2 degrees a pixel, each step's pitch clamped and yaw wrapped.
    void drag_turns_data() {
        QTest::addColumn<int>("lock");
        QTest::addColumn<QPointF>("drag");
        QTest::addColumn<QQuaternion>("turn");
        auto about = [](float x, float y, float z, float deg) { return QQuaternion::fromAxisAndAngle(x, y, z, deg); };
        QTest::newRow("none, right 10") << int(TaskController::NONE) << QPointF(10, 0) << about(0, 1, 0, 2);
        QTest::newRow("none, down 10") << int(TaskController::NONE) << QPointF(0, 10) << about(1, 0, 0, 2);
        QTest::newRow("none, both") << int(TaskController::NONE) << QPointF(10, 10) << about(0, 1, 0, 2) * about(1, 0, 0, 2);
        QTest::newRow("none, left 10 wraps") << int(TaskController::NONE) << QPointF(-10, 0) << about(0, 1, 0, 358);
        QTest::newRow("none, pitch up clamped") << int(TaskController::NONE) << QPointF(0, -1000) << about(1, 0, 0, -89.9f);
        QTest::newRow("none, pitch down clamped") << int(TaskController::NONE) << QPointF(0, 1000) << about(1, 0, 0, 50);
        QTest::newRow("x: yaw only") << int(TaskController::X) << QPointF(10, 10) << about(0, 1, 0, 2);
        QTest::newRow("y: horizontal does nothing") << int(TaskController::Y) << QPointF(10, 0) << QQuaternion();
        QTest::newRow("y: pitch") << int(TaskController::Y) << QPointF(0, 10) << about(1, 0, 0, 2);
        QTest::newRow("z: roll") << int(TaskController::Z) << QPointF(10, 0) << about(0, 0, -1, 2);
    }
    void drag_turns() {
        QFETCH(int, lock);
        QFETCH(QPointF, drag);
        QFETCH(QQuaternion, turn);
        _ctl->change_lock_type(lock);
        _ctl->on_drag(drag);
        QVERIFY(!_ctl->auto_rotate);
        QVERIFY(same_rotation(vx3d::rotation(_wrapper), turn * TaskController::start_rotation()));
    }

    // The model follows the finger: the point facing the camera moves right on a drag to the
    // right, down on a drag down; a roll to the right moves the top to the right.
    void drag_follows_the_finger() {
        auto front = [this] { return vx3d::rotation(_wrapper).rotatedVector(TaskController::start_rotation().inverted().rotatedVector({0, 0, 1})); };
        auto top = [this] { return vx3d::rotation(_wrapper).rotatedVector(TaskController::start_rotation().inverted().rotatedVector({0, 1, 0})); };
        _ctl->on_drag({20, 0});
        QVERIFY(front().x() > 0.05f);
        _ctl->on_reset();
        _ctl->on_drag({0, 20});
        QVERIFY(front().y() < -0.05f);
        _ctl->on_reset();
        _ctl->change_lock_type(TaskController::Z);
        _ctl->on_drag({20, 0});
        QVERIFY(top().x() > 0.05f);
    }

    void reset_restores() {
        _ctl->lock_type = TaskController::Y;
        _ctl->change_lock_type(TaskController::Z);
        _ctl->on_drag({40, 40});
        _ctl->on_reset();
        QVERIFY(_ctl->auto_rotate);
        QCOMPARE(_ctl->_current_lock_type, int(TaskController::Y));
        QVERIFY(same_rotation(vx3d::rotation(_wrapper), TaskController::start_rotation()));
    }

    void untextured_copies() {
        _ctl->add_model(load(), false);
        _ctl->toggle_untextured(true);
        QCOMPARE(_ctl->_whitemodel_nodes.size(), 2); // every adopted mesh has its copy
        QObject* hat = vx3d::find_child(_wrapper, "Hat");
        QObject* copy = _ctl->_whitemodel_nodes.value(hat);
        QVERIFY(copy);
        QCOMPARE(copy->objectName(), QStringLiteral("Hat__WhiteModel"));
        QCOMPARE(copy->property("geometry"), hat->property("geometry")); // the same mesh
        QVERIFY(vx3d::visible(copy));
        for (QObject* mesh : _ctl->origin_nodes()) QVERIFY(!vx3d::visible(mesh));
        _ctl->toggle_untextured(false);
        QVERIFY(!vx3d::visible(copy));
        for (QObject* mesh : _ctl->origin_nodes()) QVERIFY(vx3d::visible(mesh));
    }

    // A Z8 model carries its overlay lines; the wireframe mode copies the mesh, not the overlay.
    void z8_overlay_and_wireframe() {
        QObject* model = _ctl->add_model(load("Body", "Shell"), true);
        QObject* overlay = vx3d::find_child(model, "Quorb_App_Z8_Shell_Wireframe");
        QVERIFY(overlay);
        QCOMPARE(vx3d::materials(overlay).value(0), _ctl->m_wireframe.data());
        QVERIFY(vx3d::find_child(vx3d::find_child(_wrapper, "Body"), "Quorb_App_Z8_Body_Wireframe"));
        _ctl->toggle_wireframe(true);
        QCOMPARE(_ctl->_wireframe_nodes.size(), 2); // Body and Shell; no copy of an overlay
        QObject* copy = _ctl->_wireframe_nodes.value(model);
        QCOMPARE(copy->objectName(), QStringLiteral("Shell_Wireframe"));
        QVERIFY(vx3d::visible(copy));
        QVERIFY(!vx3d::visible(model));
        _ctl->toggle_wireframe(false);
        QVERIFY(!vx3d::visible(copy));
        QVERIFY(vx3d::visible(model));
    }
};

QTEST_MAIN(TstTaskController)
#include "tst_task_controller.moc"
