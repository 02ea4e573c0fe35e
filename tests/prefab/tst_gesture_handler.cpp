// test-label: gui
// The viewer's camera gestures through the input router, with synthetic touches and wheel
// events on an offscreen window (375 px wide: one window pixel is two layout pixels).

#include "../scenes/scene_test_env.h"
#include "engine/vx_3d.h"
#include "prefab/gesture_handler.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using namespace quorb::test;

namespace {

// The node around the handler: records the touch moves the handler leaves.
class Outer : public QQuickItem, public VxNode {
public:
    explicit Outer(QQuickItem* parent) : QQuickItem(parent), VxNode(this) { set_input_enabled(true); }
    int moves = 0;
    bool on_input(const VxInputEvent& e) override {
        if (e.type == VxInputEvent::Move && e.is_touch) ++moves;
        return false;
    }
};

} // namespace

class TstGestureHandler : public QObject {
    Q_OBJECT
    std::unique_ptr<SceneEnv> _env;
    std::unique_ptr<QObject> _arm;
    Outer* _outer = nullptr;
    GestureHandler* _handler = nullptr;

    // Layout pixels to window pixels.
    static QPoint win(double x, double y) { return QPoint(int(x / 2), int(y / 2)); }
    void press(int id, QPointF at) { QTest::touchEvent(_env->window.get(), touch_device()).press(id, win(at.x(), at.y()), _env->window.get()); }
    // Moves one finger while the other stays down.
    void move(int id, QPointF at) { QTest::touchEvent(_env->window.get(), touch_device()).move(id, win(at.x(), at.y()), _env->window.get()); }
    void release(int id, QPointF at) { QTest::touchEvent(_env->window.get(), touch_device()).release(id, win(at.x(), at.y()), _env->window.get()); }
    void wheel(int delta) {
        const QPointF at(187, 300);
        QWheelEvent e(at, _env->window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(_env->window.get(), &e);
    }
    double length() const { return _arm->property("spring_length").toDouble(); }

private slots:
    void init() {
        _env = std::make_unique<SceneEnv>();
        QQmlComponent c(_env->engine.get());
        c.setData("import QtQuick3D\nNode { property real spring_length: 2.5; y: 0.4 }", QUrl("qrc:/test/arm.qml"));
        _arm.reset(c.create());
        QVERIFY(_arm);
        _outer = new Outer(_env->root);
        _outer->setSize(_env->root->size());
        _handler = new GestureHandler(_outer);
        _handler->setSize(_outer->size());
        _handler->set_spring_arm(_arm.get());
        vx::add_child(_env->root, _outer);
        vx::ready_tree(_outer);
        _handler->disable = false;
    }
    void cleanup() {
        VxModal::reset();
        _env.reset();
        _arm.reset();
    }

    // Spreading two fingers from 200 to 300 pixels zooms in three steps, at 230, 260 and 290.
    void pinch_steps() {
        QSignalSpy scales(_handler, &GestureHandler::scale_changed);
        press(0, {200, 600});
        press(1, {400, 600});
        QVERIFY(_handler->is_zooming);
        QCOMPARE(_handler->current_distance, 200.0);
        QList<double> at_distance;
        connect(_handler, &GestureHandler::scale_changed, this, [&] { at_distance << _handler->current_distance; });
        for (double x = 402; x <= 500; x += 2) move(1, {x, 600});
        QCOMPARE(at_distance, (QList<double>{230, 260, 290}));
        QCOMPARE(scales.size(), 3);
        QVERIFY(qFuzzyCompare(_handler->current_scale, 1.15 * 260.0 / 230.0 * 290.0 / 260.0));
        // The length follows in 0.15 s.
        _env->frames(12);
        QVERIFY(std::abs(length() - 2.5 / _handler->current_scale) < 1e-6);
        // Two-finger drags are the handler's; the node around it sees none of them.
        QCOMPARE(_outer->moves, 0);
    }

    // Fingers that touch down less than 10 pixels apart never zoom; they pan (fingers up: the
    // camera up) while their distance stays within 30 pixels of the start.
    void close_fingers_pan() {
        press(0, {370, 600});
        press(1, {378, 600});
        QVERIFY(!_handler->is_zooming);
        for (double y = 598; y >= 500; y -= 2) {
            move(0, {370, y});
            move(1, {378, y});
        }
        QCOMPARE(_handler->current_scale, 1.0);
        // The first pan event (midpoint 599) only anchors; the midpoint then rises 99 pixels.
        QVERIFY(qFuzzyCompare(_handler->current_y_offset, 99 * 2.0 * 0.01));
        move(1, {460, 500}); // spread far: still no zoom
        QCOMPARE(_handler->current_scale, 1.0);
    }

    void limits_data() {
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("scale");
        QTest::newRow("spread far") << 740.0 << 3.0;
        QTest::newRow("pinch in") << 312.0 << 0.5;
    }
    // The scale never leaves 0.5 to 3.0.
    void limits() {
        QFETCH(double, to);
        QFETCH(double, scale);
        for (int round = 0; round < 6; ++round) {
            press(0, {300, 600});
            press(1, {500, 600});
            const double step = to > 500 ? 4 : -4;
            for (double x = 500 + step; step > 0 ? x <= to : x >= to; x += step) move(1, {x, 600});
            release(1, {to, 600});
            release(0, {300, 600});
        }
        QCOMPARE(_handler->current_scale, scale);
    }

    // A wheel notch is 120 units (halves add up); the wheel clamps too; after a pinch it starts
    // from the scale shown, not from the pinch's reference distance.
    void wheel_steps() {
        wheel(60);
        QCOMPARE(_handler->current_scale, 1.0);
        wheel(60);
        QVERIFY(qFuzzyCompare(_handler->current_scale, (2.5 + 0.05) / 2.5));
        QVERIFY(qFuzzyCompare(length(), 2.5 / _handler->current_scale)); // at once, no tween
        for (int i = 0; i < 200; ++i) wheel(120);
        QCOMPARE(_handler->current_scale, 3.0);
        for (int i = 0; i < 400; ++i) wheel(-120);
        QCOMPARE(_handler->current_scale, 0.5);
        _handler->on_reset();
        press(0, {200, 600});
        press(1, {400, 600});
        for (double x = 402; x <= 432; x += 2) move(1, {x, 600});
        release(1, {432, 600});
        release(0, {200, 600});
        QCOMPARE(_handler->current_distance, 0.0);
        QVERIFY(qFuzzyCompare(_handler->current_scale, 1.15));
        wheel(120);
        QVERIFY(qFuzzyCompare(_handler->current_scale, (1.15 * 2.5 + 0.05) / 2.5));
    }

    void dialog_blocks() {
        auto* dialog = new QQuickItem;
        VxModal::inst()->show_dialog(dialog, "probe");
        press(0, {200, 600});
        press(1, {400, 600});
        for (double x = 402; x <= 500; x += 2) move(1, {x, 600});
        wheel(120);
        QCOMPARE(_handler->current_scale, 1.0);
        QVERIFY(_handler->touch_positions.isEmpty());
    }

    // Lifting one of two fingers ends the gesture; the finger left over is not the handler's.
    void finger_left_over() {
        QSignalSpy ended(_handler, &GestureHandler::zoom_ended);
        press(0, {200, 600});
        press(1, {400, 600});
        move(1, {420, 600});
        release(1, {420, 600});
        QCOMPARE(ended.size(), 1);
        QVERIFY(_handler->touch_positions.isEmpty());
        const int before = _outer->moves;
        move(0, {260, 600});
        move(0, {300, 600});
        QCOMPARE(_outer->moves, before + 2);
    }

    void pan_limits_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("limit");
        QTest::newRow("1 high, 2.5 away") << 1.0 << 2.5 << 1.0;
        QTest::newRow("4 high, 10 away") << 4.0 << 10.0 << 4.8;
        QTest::newRow("no distance") << 4.0 << 0.0 << 2.4;
    }
    void pan_limits() {
        QFETCH(double, height);
        QFETCH(double, distance);
        QFETCH(double, limit);
        _handler->current_y_offset = 9;
        _handler->set_y_move_limits_from_model_aabb({0, 0, 0}, {1, float(height), 1}, distance);
        QVERIFY(qFuzzyCompare(_handler->max_y_offset, limit));
        QVERIFY(qFuzzyCompare(_handler->min_y_offset, -limit));
        QVERIFY(qFuzzyCompare(_handler->current_y_offset, limit)); // clamped, not moved
    }

    void reset_returns() {
        wheel(120);
        _handler->set_y_offset(0.5);
        _env->frames(12);
        QVERIFY(vx3d::position(_arm.get()).y() > 0.85f);
        _handler->on_reset();
        _env->frames(12);
        QVERIFY(qFuzzyCompare(length(), 2.5));
        QVERIFY(qFuzzyCompare(vx3d::position(_arm.get()).y(), 0.4f));
        QCOMPARE(_handler->current_scale, 1.0);
    }

    void disabled_until_enabled() {
        _handler->disable = true;
        press(0, {200, 600});
        press(1, {400, 600});
        QVERIFY(_handler->touch_positions.isEmpty());
        wheel(120);
        QCOMPARE(_handler->current_scale, 1.0);
    }
};

QTEST_MAIN(TstGestureHandler)
#include "tst_gesture_handler.moc"
