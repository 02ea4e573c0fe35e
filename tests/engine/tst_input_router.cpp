// test-label: gui
#include "engine/vx_input_router.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "fixture_node.h"
#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {

// outer holds inner (with the probe button) and a later sibling; all fill the same area, since
// nodes receive events wherever the pointer is.
const char* kScene = R"(
import QtQuick
import QtQuick.Controls
import QuorbTestFixtures
FixtureNode {
    objectName: "outer"
    width: 400; height: 400
    FixtureNode {
        objectName: "inner"
        width: 400; height: 400
        FixtureNode { objectName: "deep"; width: 400; height: 400; input: false }
        Button { objectName: "button"; x: 50; y: 50; width: 100; height: 60; text: "probe" }
    }
    FixtureNode { objectName: "sibling"; width: 400; height: 400 }
}
)";

const QPoint kOnButton(70, 80);
const QList<QPoint> kDragPath{{80, 80}, {95, 80}, {110, 80}, {125, 80}};

QPointingDevice* touch_device() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

} // namespace

class TestInputRouter : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<VxWindow> _window;
    QQuickItem* _root = nullptr;
    QObject* _button = nullptr;
    int _clicks = 0;

    FixtureNode* node(const QString& name) {
        if (_root->objectName() == name) return qobject_cast<FixtureNode*>(_root);
        return _root->findChild<FixtureNode*>(name);
    }

    // "press", "move" and "release" steps of one gesture, by touch or mouse.
    void press(bool touch, QPoint at) {
        if (touch)
            QTest::touchEvent(_window.get(), touch_device()).press(0, at, _window.get());
        else
            QTest::mousePress(_window.get(), Qt::LeftButton, {}, at);
    }
    void move(bool touch, QPoint to) {
        if (touch)
            QTest::touchEvent(_window.get(), touch_device()).move(0, to, _window.get());
        else
            QTest::mouseMove(_window.get(), to);
    }
    void release(bool touch, QPoint at) {
        if (touch)
            QTest::touchEvent(_window.get(), touch_device()).release(0, at, _window.get());
        else
            QTest::mouseRelease(_window.get(), Qt::LeftButton, {}, at);
    }

    static QStringList names_of(const QString& type) {
        QStringList out;
        for (const QString& e : FixtureNode::log())
            if (e.startsWith(type + ":")) out << e.section(':', 1, 1);
        out.removeDuplicates();
        return out;
    }

private slots:
    void init() {
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _window = std::make_unique<VxWindow>();
        _window->resize(400, 400);
        QQmlComponent component(_engine.get());
        component.setData(kScene, QUrl::fromLocalFile(quorb::test::fixture("layouts/input_scene.qml")));
        _root = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(_root, qPrintable(component.errorString()));
        vx::ready_tree(_root);
        vx::add_child(_window->contentItem(), _root);
        _button = _root->findChild<QObject*>("button");
        QVERIFY(_button);
        _clicks = 0;
        connect(_button, SIGNAL(clicked()), this, SLOT(count_click()));
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        FixtureNode::log().clear();
    }
    void cleanup() {
        delete _root;
        _root = nullptr;
        _window.reset();
        _engine.reset();
    }

    void delivery_data() {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<QString>("gesture");     // "tap" or "drag" (on the button)
        QTest::addColumn<QVariantMap>("setup");   // "node.property" -> value
        QTest::addColumn<QStringList>("pressed"); // nodes that saw the press, in order
        QTest::addColumn<QString>("handled");     // first "handled:..." entry, or empty
        QTest::addColumn<bool>("clicked");

        const QStringList all{"sibling", "inner", "outer"};
        for (bool touch : {false, true}) {
            const char* kind = touch ? "touch" : "mouse";
            auto row = [&](const char* name) { return &QTest::addRow("%s: %s", kind, name); };
            *row("tap, nobody handles") << touch << "tap" << QVariantMap{} << all << "" << true;
            *row("tap, inner takes the press")
                << touch << "tap" << QVariantMap{{"inner.handle", "press"}} << QStringList{"sibling", "inner"}
                << "handled:press:inner" << false;
            *row("tap, outer takes the release") << touch << "tap" << QVariantMap{{"outer.handle", "release"}}
                                                 << all << "handled:release:outer" << false;
            *row("drag, inner takes the moves") << touch << "drag" << QVariantMap{{"inner.handle", "move"}}
                                                << all << "handled:move:inner" << false;
            *row("drag, outer takes the third move")
                << touch << "drag" << QVariantMap{{"outer.handle", "move"}, {"outer.handle_after", 2}} << all
                << "handled:move:outer" << false;
            *row("drag, nobody handles: the button still clicks")
                << touch << "drag" << QVariantMap{} << all << "" << true;
            *row("raised z paints inner last") << touch << "tap" << QVariantMap{{"inner.z", 1}}
                                               << QStringList{"inner", "sibling", "outer"} << "" << true;
            *row("invisible node skipped") << touch << "tap" << QVariantMap{{"sibling.visible", false}}
                                           << QStringList{"inner", "outer"} << "" << true;
            *row("disabled node skipped") << touch << "tap" << QVariantMap{{"sibling.enabled", false}}
                                          << QStringList{"inner", "outer"} << "" << true;
            *row("input off skipped") << touch << "tap" << QVariantMap{{"sibling.input", false}}
                                      << QStringList{"inner", "outer"} << "" << true;
            *row("frozen subtree: no node, no control")
                << touch << "tap" << QVariantMap{{"inner.processing", false}}
                << QStringList{"sibling", "outer"} << "" << false;
            *row("deep node with input on comes before its parent")
                << touch << "tap" << QVariantMap{{"deep.input", true}}
                << QStringList{"sibling", "deep", "inner", "outer"} << "" << true;
        }
    }
    void delivery() {
        QFETCH(bool, touch);
        QFETCH(QString, gesture);
        QFETCH(QVariantMap, setup);
        QFETCH(QStringList, pressed);
        QFETCH(QString, handled);
        QFETCH(bool, clicked);

        for (auto it = setup.cbegin(); it != setup.cend(); ++it) {
            FixtureNode* target = node(it.key().section('.', 0, 0));
            const QString property = it.key().section('.', 1);
            if (property == "processing")
                target->set_processing_enabled(it.value().toBool());
            else
                QVERIFY(target->setProperty(qPrintable(property), it.value()));
        }
        QVERIFY(VxInputRouter::of(_window.get()));

        press(touch, kOnButton);
        const bool press_taken = !handled.isEmpty() && handled.startsWith("handled:press");
        const bool blocked = setup.contains("inner.processing");
        QCOMPARE(_button->property("pressed").toBool(), !press_taken && !blocked);
        if (gesture == "drag") {
            for (const QPoint& p : kDragPath)
                move(touch, p);
            // A handled drag takes the point from the button, which is no longer pressed.
            QCOMPARE(_button->property("pressed").toBool(), handled.isEmpty());
            release(touch, kDragPath.last());
        } else {
            release(touch, kOnButton);
        }

        QCOMPARE(names_of("press"), pressed);
        const QStringList handled_entries = FixtureNode::log_with("handled:");
        QCOMPARE(handled_entries.isEmpty() ? QString() : handled_entries.first(), handled);
        QCOMPARE(_clicks, clicked ? 1 : 0);
        QVERIFY(!_button->property("pressed").toBool());
        // Each step stops at the node that handled it: nothing after it in the order saw it.
        if (!handled.isEmpty()) {
            const QString type = handled.section(':', 1, 1);
            QCOMPARE(names_of(type).last(), handled.section(':', 2, 2));
        }
        // Point ids: -1 for the mouse, the finger index for touch.
        const QString expected_id = touch ? ":0" : ":-1";
        for (const QString& e : FixtureNode::log())
            if (!e.startsWith("handled:")) QVERIFY2(e.endsWith(expected_id), qPrintable(e));
    }

    void mouse_synthesized_from_touch_is_not_routed_data() {
        QTest::addColumn<bool>("from_touch_device");
        QTest::newRow("marked as synthesized") << false;
        QTest::newRow("sent by the touch screen") << true;
    }
    void mouse_synthesized_from_touch_is_not_routed() {
        // Mouse events made from a touch (by the platform or Qt) are left to Qt: the nodes have
        // seen that touch already.
        QFETCH(bool, from_touch_device);
        const QPointF at(kOnButton);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            const QPointF global = _window->mapToGlobal(at);
            std::unique_ptr<QMouseEvent> event;
            if (from_touch_device)
                event = std::make_unique<QMouseEvent>(type, at, at, global, Qt::LeftButton, held,
                                                      Qt::NoModifier, touch_device());
            else
                event = std::make_unique<QMouseEvent>(type, at, at, global, Qt::LeftButton, held,
                                                      Qt::NoModifier, Qt::MouseEventSynthesizedBySystem);
            QCoreApplication::sendEvent(_window.get(), event.get());
        }
        QVERIFY(FixtureNode::log().isEmpty());
    }

    void work_runs_after_the_whole_event() {
        // inner queues work at the press; it runs once Qt has given the press to the button.
        node("inner")->setProperty("queue_after", true);
        connect(_button, SIGNAL(pressedChanged()), this, SLOT(note_pressed()));
        press(false, kOnButton);
        QCOMPARE(FixtureNode::log(), QStringList({"press:sibling:-1", "press:inner:-1", "press:outer:-1",
                                                  "button:pressed", "after:inner"}));
        release(false, kOnButton);
        QCOMPARE(_clicks, 1);
    }

public slots:
    void count_click() { ++_clicks; }
    void note_pressed() {
        if (_button->property("pressed").toBool()) FixtureNode::log() << "button:pressed";
    }
};

QTEST_MAIN(TestInputRouter)
#include "tst_input_router.moc"
