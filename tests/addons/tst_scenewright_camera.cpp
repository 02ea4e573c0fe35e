// test-label: unit
// The placement add-on's camera: what the gesture recogniser makes of pointer steps, the orbit
// camera's limits as a table, its smoothing on the frame clock, and a reset from a position.

#include "addons/Scenewright/gesture_recognizer.h"
#include "addons/Scenewright/vx_camera_controller.h"
#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

namespace {

// Builds one step of a finger. The id ties a finger's press, moves and release together, so it
// must stay the same through a gesture.
VxInputEvent touch(VxInputEvent::Type type, int id, QPointF at) {
    VxInputEvent e;
    e.type = type;
    e.point_id = id;
    e.is_touch = true;
    e.scene_position = at;
    return e;
}
// The mouse needs no id; point_id and is_touch keep their defaults. The buttons are those held
// after the step, so a release of the last button passes NoButton.
VxInputEvent mouse(VxInputEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    VxInputEvent e;
    e.type = type;
    e.scene_position = at;
    e.buttons = buttons;
    return e;
}

} // namespace

// The cases feed the recogniser and the controller directly, without a window or real pointer
// events. The two are tested apart: gestures checks what the recogniser returns, and the other
// cases hand ready-made gestures or positions to the controller.
class TestScenewrightCamera : public QObject {
    Q_OBJECT

private slots:
    // With the clock on manual, time moves when advance is called, so the smoothing gives the same
    // result on a slow and a fast machine.
    void initTestCase() { VxFrameClock::inst().set_manual(true); }

    // The recogniser remembers its points between calls, so this is one continuous sequence and
    // each step depends on the positions left by the steps before it.
    void gestures() {
        GestureRecognizer g;
        // One finger drags.
        QVERIFY(g.process_input(touch(VxInputEvent::Press, 1, {100, 100})).isEmpty());
        // The drag is the step since the last position: (110, 95) less (100, 100) is (10, -5).
        auto out = g.process_input(touch(VxInputEvent::Move, 1, {110, 95}));
        QCOMPARE(out.size(), 1);
        QCOMPARE(std::get<VXInputEventSingleScreenDrag>(out[0]).relative, QPointF(10, -5));
        // A second finger: no jump at its press, then pinch and a drag of the centre together.
        QVERIFY(g.process_input(touch(VxInputEvent::Press, 2, {210, 95})).isEmpty());
        // Finger 1 rests at (110, 95), so the spacing grows from 100 to 200, a factor of 2. The
        // centre goes from x 160 to x 210, a drag of (50, 0). The pinch comes first in the list
        // and the drag second.
        out = g.process_input(touch(VxInputEvent::Move, 2, {310, 95}));
        QCOMPARE(out.size(), 2);
        QCOMPARE(std::get<VXInputEventScreenPinch>(out[0]).factor, 2.0);
        const auto multi = std::get<VXInputEventMultiDrag>(out[1]);
        QCOMPARE(multi.center_relative, QPointF(50, 0));
        QCOMPARE(multi.fingers, 2);
        // Both move alike, one step each: the centre moves by their move, the pinches cancel out.
        out = g.process_input(touch(VxInputEvent::Move, 1, {110, 115}));
        out += g.process_input(touch(VxInputEvent::Move, 2, {310, 115}));
        // Pinch factors combine by multiplying and centre moves by adding. The first finger's step
        // stretches the spacing from 200 to about 201 and the second brings it back, so the
        // product is 1; each step moves the centre by (0, 10), which adds up to (0, 20).
        double factor = 1;
        QPointF moved;
        for (const VXGesture& step : out) {
            if (const auto* p = std::get_if<VXInputEventScreenPinch>(&step)) factor *= p->factor;
            if (const auto* m = std::get_if<VXInputEventMultiDrag>(&step)) moved += m->center_relative;
        }
        QVERIFY(std::abs(factor - 1) < 1e-9);
        QCOMPARE(moved, QPointF(0, 20));
        // One lifts: the other drags on from where it is.
        g.process_input(touch(VxInputEvent::Release, 1, {110, 115}));
        out = g.process_input(touch(VxInputEvent::Move, 2, {311, 115}));
        // Measured from the finger's own last place at (310, 115), not from the old centre, so
        // lifting a finger causes no jump. Using value(0) avoids reading past the end should the
        // list be empty.
        QCOMPARE(std::get<VXInputEventSingleScreenDrag>(out.value(0)).relative, QPointF(1, 0));
        g.cleanup();
        QCOMPARE(g.point_count(), 0);
        // A move for a point with no press on record yields nothing.
        QVERIFY(g.process_input(touch(VxInputEvent::Move, 2, {320, 115})).isEmpty());
        // The mouse: the left button turns, the right one pans.
        g.process_input(mouse(VxInputEvent::Press, {0, 0}, Qt::LeftButton));
        QVERIFY(std::holds_alternative<VXInputEventSingleScreenDrag>(g.process_input(mouse(VxInputEvent::Move, {4, 0}, Qt::LeftButton)).value(0)));
        // The release ends the left-button drag, so that the right-button press below starts a
        // gesture of its own.
        g.process_input(mouse(VxInputEvent::Release, {4, 0}, Qt::NoButton));
        g.process_input(mouse(VxInputEvent::Press, {0, 0}, Qt::RightButton));
        const auto pan = g.process_input(mouse(VxInputEvent::Move, {4, 2}, Qt::RightButton));
        // A right-button pan arrives as the same gesture type as a two-finger drag, so the camera
        // needs one handler for both.
        QCOMPARE(std::get<VXInputEventMultiDrag>(pan.value(0)).center_relative, QPointF(4, 2));
    }

    // Each row applies one gesture to a fresh controller and lists the targets expected
    // afterwards. The amounts are far larger than needed, so the result is the limit itself.
    void limits_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("pan_limit");
        QTest::addColumn<QVector3D>("look_at");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("distance");
        // The height follows from distance and pitch: 6 * sin(30) = 3 at the start, 2 * sin(30) =
        // 1 at the nearest and 12 * sin(30) = 6 at the farthest.
        QTest::addColumn<double>("height");
        // Start: pitch -30, distance 6, the origin; the ground-4 box (-8 to 8) when limited.
        QTest::newRow("drag down to the lowest pitch") << "drag_y" << 1000.0 << false << QVector3D() << -60.0 << 6.0 << 6 * std::sin(M_PI / 3);
        // Pitch 30 at distance 6 would put the camera at height -3. The pitch target still reads
        // 30, but the height is held at 0.5.
        QTest::newRow("drag up to the highest pitch: held above the ground") << "drag_y" << -1000.0 << false << QVector3D() << 30.0 << 6.0 << 0.5;
        QTest::newRow("pinch in to the nearest") << "pinch" << 100.0 << false << QVector3D() << -30.0 << 2.0 << 1.0;
        QTest::newRow("pinch out to the farthest") << "pinch" << 0.01 << false << QVector3D() << -30.0 << 12.0 << 6.0;
        QTest::newRow("pan right within the box") << "pan_x" << -1e6 << true << QVector3D(8, 0, 0) << -30.0 << 6.0 << 3.0;
        QTest::newRow("pan left within the box") << "pan_x" << 1e6 << true << QVector3D(-8, 0, 0) << -30.0 << 6.0 << 3.0;
        QTest::newRow("pan ahead within the box") << "pan_y" << 1e6 << true << QVector3D(0, 0, -8) << -30.0 << 6.0 << 3.0;
        // Dragging left moves the view point right, at 90 / 10000 = 0.009 units per pixel from
        // this distance. The rows with a box drag a hundred times as far and still stop at 8.
        QTest::newRow("pan without a box") << "pan_x" << -1e4 << false << QVector3D(90, 0, 0) << -30.0 << 6.0 << 3.0;
    }
    void limits() {
        QFETCH(QString, gesture);
        QFETCH(double, amount);
        QFETCH(bool, pan_limit);
        QFETCH(QVector3D, look_at);
        QFETCH(double, pitch);
        QFETCH(double, distance);
        QFETCH(double, height);
        // No node or camera is attached and no frame is run: the limits already show in the
        // targets.
        VXCameraController c;
        c.enable_pan_limit = pan_limit;
        // The bounds are set for every row, and the enable flag alone decides whether they apply.
        c.pan_limit_min_x = c.pan_limit_min_z = -8;
        c.pan_limit_max_x = c.pan_limit_max_z = 8;
        if (gesture == "drag_y") c._on_single_drag({{}, {0, amount}});
        else if (gesture == "pinch") c._on_pinch({{}, 100, amount});
        else if (gesture == "pan_x") c._on_multi_drag({{}, {amount, 0}, 2});
        else c._on_multi_drag({{}, {0, amount}, 2});
        QVERIFY((c.target_look_at_target_position - look_at).length() < 1e-3f);
        QCOMPARE(double(c.target_rotation.x()), pitch);
        QCOMPARE(c.target_distance, distance);
        QVERIFY2(std::abs(c.target_position.y() - height) < 1e-4, qPrintable(QString::number(c.target_position.y())));
        QCOMPARE(c.is_user_panning, gesture.startsWith("pan"));
    }

    void follows_its_targets_on_the_clock() {
        QQmlEngine engine;
        std::unique_ptr<QObject> rig(vx3d::create(&engine, "Node"));
        std::unique_ptr<QObject> camera(vx3d::create(&engine, "PerspectiveCamera"));
        QVERIFY(rig && camera);
        // Declared after the rig and the camera and so destroyed before them, because it is given
        // plain pointers to both.
        VXCameraController c;
        c.set_node(rig.get());
        c.set_main_camera(camera.get());
        QCOMPARE(camera->property("clipNear").toFloat(), 0.05f);
        const QVector3D start = vx3d::position(rig.get());
        // Attaching the nodes starts no movement; the rig's position read above is its resting
        // place.
        QVERIFY(!c.is_moving());
        // A gesture changes the targets, and the rig follows as the clock advances.
        c._on_single_drag({{}, {100, 0}});
        QVERIFY(c.is_moving());
        VxFrameClock::inst().advance(1.0 / 60);
        // Part of the way after a frame, there within a few seconds, then no more frames asked.
        const QVector3D after_one = vx3d::position(rig.get());
        QVERIFY(after_one != start && (after_one - c.target_position).length() > 0.01f);
        // At most 600 frames, ten seconds of clock time, so a camera that never settles fails the
        // next check instead of looping for ever.
        for (int i = 0; i < 600 && c.is_moving(); ++i) VxFrameClock::inst().advance(1.0 / 60);
        QVERIFY(!c.is_moving());
        QVERIFY((vx3d::position(rig.get()) - c.target_position).length() < 1e-4f);
    }

    void reset_from_a_position() {
        VXCameraController c;
        c.target_look_at_target_position = {};
        c.target_position = QVector3D(0, 3, 6);
        // Works backwards from a position to pitch and yaw. Passing true applies the result at
        // once, so nothing is left to glide and position() is already there.
        c.calculate_look_at_target_rotation(true);
        QVERIFY(!c.is_moving());
        // Three up and six back give a pitch of -atan(3 / 6), about -26.57 degrees. The sign is
        // negative because the camera looks down, and with x at 0 the yaw is 0.
        QVERIFY(std::abs(c.target_rotation.x() - float(-std::atan2(3.0, 6.0) * 180 / M_PI)) < 1e-3f);
        QVERIFY(std::abs(c.target_rotation.y()) < 1e-3f);
        QVERIFY((c.position() - QVector3D(0, 3, 6)).length() < 1e-4f);
    }
};

QTEST_MAIN(TestScenewrightCamera)
#include "tst_scenewright_camera.moc"
