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

// Lies inside the button, which covers x 50 to 150 and y 50 to 110 of the scene.
const QPoint kOnButton(70, 80);
// Every point stays on the button, the last at x 125 against its right edge at 150, so a drag that
// no node handles still ends in a click when it is released at the last point.
const QList<QPoint> kDragPath{{80, 80}, {95, 80}, {110, 80}, {125, 80}};
// Where a second finger drags, away from the button.
const QList<QPoint> kFarPath{{300, 300}, {315, 300}, {330, 300}, {345, 300}};

using quorb::test::touch_device;

} // namespace

// Sends mouse and touch events to a real window and checks two results side by side: the entries
// that the fixture nodes write to their shared log, and what the Qt button in the same scene makes
// of the same events. Log entries read "step:node:id", for example "press:inner:0", and a handled
// step adds "handled:step:node". The log is static, so init() empties it before each case.
class TestInputRouter : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> _engine;
    // Destroyed after the scene and before the engine, see cleanup().
    std::unique_ptr<VxWindow> _window;
    QQuickItem* _root = nullptr;
    // Kept as a plain QObject, since the tests need only its "pressed" property and its signals,
    // both reached by name without the control's C++ class.
    QObject* _button = nullptr;
    // Counts clicks since init(); the cases compare it with exactly 0 or 1, so a click delivered
    // twice fails as well.
    int _clicks = 0;

    // findChild() looks only at descendants, so the root has to be compared by hand or "outer"
    // would never be found. Gives null for an unknown name.
    FixtureNode* node(const QString& name) {
        if (_root->objectName() == name) return qobject_cast<FixtureNode*>(_root);
        return _root->findChild<FixtureNode*>(name);
    }

    // "press", "move" and "release" steps of one gesture, by touch or mouse.
    void press(bool touch, QPoint at) {
        // The temporary that touchEvent() returns sends its event when it is destroyed at the end
        // of the statement, so each call makes one touch event. The single finger has id 0, which
        // is the id the log is expected to show.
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

    // Names of the nodes that logged the given step, in the order they first saw it. The colon in
    // the prefix keeps other entries out: "handled:press:inner" does not start with "press:". From
    // "press:inner:0" section 1 gives "inner".
    static QStringList names_of(const QString& type) {
        QStringList out;
        for (const QString& e : FixtureNode::log())
            if (e.startsWith(type + ":")) out << e.section(':', 1, 1);
        // A drag logs several moves for each node; only the first entry of each name is kept,
        // which leaves the delivery order.
        out.removeDuplicates();
        return out;
    }

private slots:
    // Builds the scene from the string anew for each case, so handlers, z values and flags set by
    // one row can't leak into the next.
    void init() {
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _window = std::make_unique<VxWindow>();
        _window->resize(400, 400);
        QQmlComponent component(_engine.get());
        // The file URL only gives the inline source a base for relative names; the text itself
        // comes from kScene.
        component.setData(kScene, QUrl::fromLocalFile(quorb::test::fixture("layouts/input_scene.qml")));
        _root = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(_root, qPrintable(component.errorString()));
        vx::ready_tree(_root);
        vx::add_child(_window->contentItem(), _root);
        _button = _root->findChild<QObject*>("button");
        QVERIFY(_button);
        _clicks = 0;
        // String-based connect, because the button is known here only as a QObject. It also needs
        // count_click() to be a declared slot.
        connect(_button, SIGNAL(clicked()), this, SLOT(count_click()));
        _window->show();
        // Input is sent only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        // Building and attaching nodes can write to the same log, so it is emptied last and the
        // cases see input entries alone.
        FixtureNode::log().clear();
    }
    void cleanup() {
        // The scene goes first, while its window and engine still exist, and the engine goes last
        // because QML objects must not outlive it.
        delete _root;
        _root = nullptr;
        _window.reset();
        _engine.reset();
    }

    // Each row runs once with the mouse and once with touch, so both paths must give the same
    // order, the same handler and the same click result.
    void delivery_data() {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<QString>("gesture");     // "tap" or "drag" (on the button)
        QTest::addColumn<QVariantMap>("setup");   // "node.property" -> value
        QTest::addColumn<QStringList>("pressed"); // nodes that saw the press, in order
        QTest::addColumn<QString>("handled");     // first "handled:..." entry, or empty
        QTest::addColumn<bool>("clicked");

        // Delivery runs from the topmost node down: sibling is declared after inner and so painted
        // over it, and a child comes before its parent. "deep" is missing because the scene gives
        // it input: false; the last row turns it on and expects it between sibling and inner.
        const QStringList all{"sibling", "inner", "outer"};
        for (bool touch : {false, true}) {
            const char* kind = touch ? "touch" : "mouse";
            // Returns a pointer because a lambda with a deduced return type would drop the
            // reference from addRow() and try to copy the row, which QTestData does not allow.
            // Rows get names such as "touch: input off skipped".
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
    // Applies the row's setup, plays one gesture on the button, then checks the button's state
    // during the gesture and the log after it.
    void delivery() {
        QFETCH(bool, touch);
        QFETCH(QString, gesture);
        QFETCH(QVariantMap, setup);
        QFETCH(QStringList, pressed);
        QFETCH(QString, handled);
        QFETCH(bool, clicked);

        // A key such as "outer.handle_after" splits at the dot into the node "outer" and the
        // property "handle_after".
        for (auto it = setup.cbegin(); it != setup.cend(); ++it) {
            FixtureNode* target = node(it.key().section('.', 0, 0));
            const QString property = it.key().section('.', 1);
            // Processing is switched through its setter, not through the property system. For the
            // others setProperty() returns false when the class declares no such property, so a
            // misspelt key fails the row instead of being ignored.
            if (property == "processing")
                target->set_processing_enabled(it.value().toBool());
            else
                QVERIFY(target->setProperty(qPrintable(property), it.value()));
        }
        // The window must already have its router, though nothing in this test creates one.
        QVERIFY(VxInputRouter::of(_window.get()));

        press(touch, kOnButton);
        // The button misses the press in two cases: a node handled it, or the button sits in the
        // frozen subtree of inner. "handled:press:inner" gives press_taken true, while
        // "handled:move:inner" gives false, so there the button is pressed at first and loses the
        // point during the drag.
        const bool press_taken = !handled.isEmpty() && handled.startsWith("handled:press");
        const bool blocked = setup.contains("inner.processing");
        QCOMPARE(_button->property("pressed").toBool(), !press_taken && !blocked);
        if (gesture == "drag") {
            for (const QPoint& p : kDragPath)
                move(touch, p);
            // A handled drag takes the point from the button, which is no longer pressed.
            QCOMPARE(_button->property("pressed").toBool(), handled.isEmpty());
            // Released where the last move ended, so the release brings no jump of its own.
            release(touch, kDragPath.last());
        } else {
            release(touch, kOnButton);
        }

        QCOMPARE(names_of("press"), pressed);
        // Only the first handled entry is compared, because a node that takes moves may log one
        // for each later move. An empty list gives a null string, which compares equal to the
        // empty string in the row.
        const QStringList handled_entries = FixtureNode::log_with("handled:");
        QCOMPARE(handled_entries.isEmpty() ? QString() : handled_entries.first(), handled);
        QCOMPARE(_clicks, clicked ? 1 : 0);
        // Whatever the outcome, the button must not be left stuck in its pressed state.
        QVERIFY(!_button->property("pressed").toBool());
        // Each step stops at the node that handled it: nothing after it in the order saw it.
        if (!handled.isEmpty()) {
            // For "handled:move:inner" the step is "move" and the node "inner", so inner has to be
            // the last name among those that saw a move. Had outer seen one too, it would come
            // last and fail the row.
            const QString type = handled.section(':', 1, 1);
            QCOMPARE(names_of(type).last(), handled.section(':', 2, 2));
        }
        // Point ids: -1 for the mouse, the finger index for touch.
        const QString expected_id = touch ? ":0" : ":-1";
        // Entries that start with "handled:" end in a node name and carry no id, so they are left
        // out.
        for (const QString& e : FixtureNode::log())
            if (!e.startsWith("handled:")) QVERIFY2(e.endsWith(expected_id), qPrintable(e));
    }

    // Finger 0 always goes down first, so button_finger also decides whether the tap begins before
    // or after the drag. In the row without a handler the -1 is never applied to a node.
    void multi_touch_data() {
        QTest::addColumn<int>("button_finger"); // taps the button; the other finger drags away
        QTest::addColumn<QString>("handler");   // the node that handles, or none
        QTest::addColumn<QString>("handle");    // the steps it handles
        QTest::addColumn<int>("handled_finger"); // of this finger only
        QTest::addColumn<bool>("clicked");
        QTest::newRow("nobody handles") << 1 << "" << "" << -1 << true;
        QTest::newRow("a node drags the first finger, the second taps") << 1 << "inner" << "move" << 0 << true;
        QTest::newRow("a node takes every step of the second finger, the first taps")
            << 0 << "inner" << "all" << 1 << true;
        QTest::newRow("a node takes the second finger's press, the first taps") << 0 << "outer" << "press" << 1 << true;
        // The one row without a click: the handled finger and the tapping finger are both 0, so
        // the button never gets its press.
        QTest::newRow("a node takes the tapping finger's press") << 0 << "inner" << "press" << 0 << false;
    }
    void multi_touch() {
        // Handling is per point: Qt still delivers the other fingers of the same touch events.
        QFETCH(int, button_finger);
        QFETCH(QString, handler);
        QFETCH(QString, handle);
        QFETCH(int, handled_finger);
        QFETCH(bool, clicked);
        // With no handler named, every node keeps its defaults and node() is not called with an
        // empty name.
        if (!handler.isEmpty()) {
            QVERIFY(node(handler)->setProperty("handle", handle));
            QVERIFY(node(handler)->setProperty("handle_point", handled_finger));
        }
        // The ids are 0 and 1, so 1 - button_finger is the other finger.
        const int tap = button_finger, drag = 1 - button_finger;
        // Each full statement below sends one touch event, and the calls chained in it put several
        // fingers into that same event. Splitting a chain would turn it into separate events and
        // lose the mixed states the test is about.
        auto touch = [this] { return QTest::touchEvent(_window.get(), touch_device()); };
        // The first finger goes down alone; the second joins in an event carrying the first one's
        // step, and lifts in another.
        if (tap == 0) {
            touch().press(tap, kOnButton, _window.get());
            touch().stationary(tap).press(drag, kFarPath[0], _window.get());
            touch().stationary(tap).move(drag, kFarPath[1], _window.get());
            // One event holds the release that makes the click and a move of the other finger, so
            // a node that handles the move must not cost the button its release.
            touch().release(tap, kOnButton, _window.get()).move(drag, kFarPath[2], _window.get());
            touch().release(drag, kFarPath[3], _window.get());
        } else {
            touch().press(drag, kFarPath[0], _window.get());
            // The reverse mix: finger 0 is already dragging when the tapping finger joins, and a
            // handled move must not swallow the new press.
            touch().move(drag, kFarPath[1], _window.get()).press(tap, kOnButton, _window.get());
            touch().move(drag, kFarPath[2], _window.get()).stationary(tap);
            touch().move(drag, kFarPath[3], _window.get()).release(tap, kOnButton, _window.get());
            touch().release(drag, kFarPath[3], _window.get());
        }
        QCOMPARE(_clicks, clicked ? 1 : 0);
        QVERIFY(!_button->property("pressed").toBool());
        // Each finger's steps carry its own id (the first node in the order sees every press),
        // and a node handled only the steps of the finger it was given.
        QCOMPARE(FixtureNode::log_with("press:sibling:"), QStringList({"press:sibling:0", "press:sibling:1"}));
        // A handled entry has no point id, but it directly follows the entry of the step it
        // belongs to, as in "move:inner:0" then "handled:move:inner". The id is therefore read
        // from the entry before it, and the loop starts at 1 so that there always is one.
        const QStringList& log = FixtureNode::log();
        int handled = 0;
        for (qsizetype i = 1; i < log.size(); ++i) {
            if (!log[i].startsWith("handled:")) continue;
            ++handled;
            QVERIFY2(log[i - 1].endsWith(QStringLiteral(":%1").arg(handled_finger)), qPrintable(log[i - 1]));
        }
        // Without this the loop would pass on a log with no handled entry at all, even where a
        // handler was set.
        QCOMPARE(handled > 0, !handler.isEmpty());
    }

    void interrupted_gesture_data() {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<QString>("interruption");
        QTest::newRow("touch: touch cancel") << true << "cancel";
        QTest::newRow("touch: window deactivated") << true << "deactivate";
        QTest::newRow("touch: window hidden") << true << "hide";
        QTest::newRow("touch: the same finger pressed again") << true << "press";
        QTest::newRow("mouse: window deactivated") << false << "deactivate";
        QTest::newRow("mouse: window hidden") << false << "hide";
        QTest::newRow("mouse: a fresh press without the release") << false << "press";
        QTest::newRow("mouse: a move with no button held") << false << "buttonless move";
    }
    void interrupted_gesture() {
        // A gesture that ends without its release tells every node that saw its press, in the
        // delivery order; the next gesture starts clean.
        QFETCH(bool, touch);
        // No node handles anything here, so the nodes and the button both follow the gesture when
        // it breaks off.
        QFETCH(QString, interruption);
        press(touch, kOnButton);
        move(touch, kDragPath[0]);
        if (interruption == "cancel") {
            QTouchEvent cancel(QEvent::TouchCancel, touch_device());
            QCoreApplication::sendEvent(_window.get(), &cancel);
        } else if (interruption == "deactivate") {
            // Sent straight to the window, so the case does not depend on the window system really
            // moving the focus.
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(_window.get(), &deactivate);
        } else if (interruption == "hide") {
            _window->hide();
        } else if (interruption == "buttonless move") {
            const QPointF at(kDragPath[1]);
            // The first NoButton says that no button caused the event, the second that none is
            // held. A move with no button held, in the middle of a gesture, shows that the release
            // was missed.
            QMouseEvent hover(QEvent::MouseMove, at, at, _window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(_window.get(), &hover);
        }
        const QString id = touch ? ":0" : ":-1";
        // The same order as the press, with the id of the point that was lost.
        const QStringList cancels{"cancel:sibling" + id, "cancel:inner" + id, "cancel:outer" + id};
        if (interruption != "press") {
            QCOMPARE(FixtureNode::log_with("cancel:"), cancels);
            // An interrupted gesture must not look like a finished one: a node gets the cancel in
            // place of a release, not both.
            QVERIFY(FixtureNode::log_with("release:").isEmpty());
            // Qt cancels its own controls' grabs on a touch cancel and a deactivation.
            if (interruption == "cancel" || interruption == "deactivate")
                QVERIFY(!_button->property("pressed").toBool());
            // The next gesture needs a visible window again.
            if (interruption == "hide") {
                _window->show();
                QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
            }
            // Drops the entries of the broken gesture, so the checks at the end see the second one
            // alone.
            FixtureNode::log().clear();
            press(touch, kOnButton);
        } else {
            // Here the second press is itself the interruption, so the log is emptied before it
            // and then holds the cancels as well as the new press.
            FixtureNode::log().clear();
            press(touch, kOnButton); // the release of the first press never came
            QCOMPARE(FixtureNode::log_with("cancel:"), cancels);
            // The last cancel stands directly before the first new press, so every node has
            // dropped the old gesture before any node hears of the next one.
            QCOMPARE(FixtureNode::log().indexOf("cancel:outer" + id) + 1,
                     FixtureNode::log().indexOf("press:sibling" + id));
        }
        release(touch, kOnButton);
        QCOMPARE(names_of("press"), QStringList({"sibling", "inner", "outer"}));
        QCOMPARE(names_of("release"), QStringList({"sibling", "inner", "outer"}));
        // The counter is not reset between the two gestures, so 1 also proves that the interrupted
        // one made no click.
        QCOMPARE(_clicks, 1);
    }

    // Two separate marks of such an event: its source flag, or a touch screen as the device that
    // sent it. Each row sets just one, so each has to be enough by itself.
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
            // The buttons of a mouse event give the state after it, so the release has none held.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            const QPointF global = _window->mapToGlobal(at);
            std::unique_ptr<QMouseEvent> event;
            if (from_touch_device)
                event = std::make_unique<QMouseEvent>(type, at, at, global, Qt::LeftButton, held,
                                                      Qt::NoModifier, touch_device());
            else
                event = std::make_unique<QMouseEvent>(type, at, at, global, Qt::LeftButton, held,
                                                      Qt::NoModifier, Qt::MouseEventSynthesizedBySystem);
            // sendEvent() delivers at once and does not take ownership, so the event stays with
            // the unique_ptr.
            QCoreApplication::sendEvent(_window.get(), event.get());
        }
        QVERIFY(FixtureNode::log().isEmpty());
    }

    // Checks the order between the nodes, the Qt control and the queued work by having all three
    // write to one log.
    void work_runs_after_the_whole_event() {
        // inner queues work at the press; it runs once Qt has given the press to the button.
        node("inner")->setProperty("queue_after", true);
        connect(_button, SIGNAL(pressedChanged()), this, SLOT(note_pressed()));
        press(false, kOnButton);
        QCOMPARE(FixtureNode::log(), QStringList({"press:sibling:-1", "press:inner:-1", "press:outer:-1",
                                                  "button:pressed", "after:inner"}));
        // Ends the gesture and shows that the queued work did not take the click from the button.
        release(false, kOnButton);
        QCOMPARE(_clicks, 1);
    }

public slots:
    // These are public slots because QtTest runs private slots as test functions, and these two
    // are only signal targets.
    void count_click() { ++_clicks; }
    // pressedChanged fires on release too; only the change to pressed is logged.
    void note_pressed() {
        if (_button->property("pressed").toBool()) FixtureNode::log() << "button:pressed";
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this .cpp file and
// not in a header.
QTEST_MAIN(TestInputRouter)
#include "tst_input_router.moc"
