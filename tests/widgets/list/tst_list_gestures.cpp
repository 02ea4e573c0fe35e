// test-label: gui
// A vertical feed holding a horizontal row (both real lists of the app's layout) in an offscreen
// window, driven by touch and mouse through the input router: taps and drags over a real button,
// the hand-over between feed and row, the focus, overlay and dialog rules, the Android motion
// flag and the desktop wheel.
#include "list_fixture.h"

#include "scripts/env.h"
#include "scripts/vx_ui_signals.h"

#include <QSignalSpy>

using quorb::test::SceneEnv;
using quorb::test::touch_device;

namespace {

const char* kTile = R"(
import QtQuick
import QtQuick.Controls
Item {
    implicitWidth: 300
    implicitHeight: 300
    property alias button: b
    Rectangle { anchors.fill: parent; anchors.margins: 8; color: "#333" }
    Button { id: b; objectName: "probe"; anchors.centerIn: parent; width: 200; height: 120; text: "probe" }
}
)";

const char* kBlock = R"(
import QtQuick
Rectangle { implicitHeight: 400; color: "#222" }
)";

const char* kField = R"(
import QtQuick
Rectangle {
    implicitHeight: 200
    color: "#444"
    TextInput { objectName: "field"; anchors.fill: parent; anchors.margins: 20; text: "type here"; font.pixelSize: 40 }
}
)";

} // namespace

class TestListGestures : public QObject {
    Q_OBJECT
    std::unique_ptr<SceneEnv> _env;
    BaseList* _feed = nullptr;
    BaseList* _row = nullptr;
    QObject* _feed_button = nullptr; // a button in a feed tile
    QObject* _row_button = nullptr;  // a button in the row's first tile
    QQuickItem* _field = nullptr;
    int _clicks = 0;

    QQuickItem* build(const char* qml) {
        QQmlComponent c(_env->engine.get());
        c.setData(qml, QUrl::fromLocalFile(quorb::test::fixture("layouts/list_piece.qml")));
        auto* item = qobject_cast<QQuickItem*>(c.create());
        if (!item) qWarning() << c.errorString();
        return item;
    }
    BaseList* make_list(bool horizontal) {
        QVariantMap props;
        if (horizontal) {
            props = {{"orientation", int(VXScrollContainer::HORIZONTAL)},
                     {"is_child_list", true},
                     {"list_type", int(VxConstants::HOME_GALLERY)},
                     {"implicitHeight", 400}};
        } else {
            props = {{"nested_list_types", QVariantList{int(VxConstants::HOME_GALLERY)}}, {"columns", 1}};
        }
        auto* list = qobject_cast<BaseList*>(
            VxLayoutLoader::of(_env->engine.get()).instantiate(QStringLiteral("widgets/list/base_list"), props));
        return list;
    }
    QPoint window_point(QQuickItem* item, QPointF local) { return item->mapToScene(local).toPoint(); }
    QPoint centre_of(QQuickItem* item) {
        return window_point(item, QPointF(item->width() / 2, item->height() / 2));
    }
    QObject* button_of(QQuickItem* tile) { return tile->property("button").value<QObject*>(); }

    // One gesture through the window: press, moves (each 16 ms on the drag clock), release.
    void touch_gesture(QPoint from, QList<QPoint> path, bool release = true) {
        QTest::touchEvent(_env->window.get(), touch_device()).press(0, from, _env->window.get());
        for (const QPoint& p : path) {
            quorb::test::drag_clock() += 16;
            QTest::touchEvent(_env->window.get(), touch_device()).move(0, p, _env->window.get());
        }
        if (release) {
            QTest::touchEvent(_env->window.get(), touch_device())
                .release(0, path.isEmpty() ? from : path.last(), _env->window.get());
        }
    }
    static QList<QPoint> line(QPoint from, QPoint step, int n) {
        QList<QPoint> out;
        for (int i = 1; i <= n; ++i) out << from + step * i;
        return out;
    }
    void settle(int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            VxLayoutBox::flush_all();
            _env->frame();
        }
        VxLayoutBox::flush_all();
    }
    int announcements = 0;

private slots:
    void initTestCase() { VXScrollContainer::set_clock([] { return quorb::test::drag_clock(); }); }
    void cleanupTestCase() { VXScrollContainer::set_clock(nullptr); }

    void init() {
        Env::PLATFORM = DevicePlatform::OTHERS;
        VxUISignals::inst()->is_list_moving = false;
        _env = std::make_unique<SceneEnv>();
        _feed = make_list(false);
        QVERIFY(_feed);
        _feed->setParent(_env->root);
        vx::add_child(_env->root, _feed);
        _feed->setSize(_env->root->size());

        _feed->add_list_item(build(kBlock));
        _row = make_list(true);
        QVERIFY(_row);
        _feed->add_list_item(_row);
        for (int i = 0; i < 6; ++i) {
            QQuickItem* tile = build(kTile);
            if (i == 0) _row_button = button_of(tile);
            _row->add_list_item(tile);
        }
        QQuickItem* tile = build(kTile);
        _feed_button = button_of(tile);
        _feed->add_list_item(tile);
        QQuickItem* field = build(kField);
        _feed->add_list_item(field);
        _field = field->findChild<QQuickItem*>("field");
        for (int i = 0; i < 8; ++i) _feed->add_list_item(build(kBlock));
        _clicks = 0;
        connect(_feed_button, SIGNAL(clicked()), this, SLOT(count()));
        connect(_row_button, SIGNAL(clicked()), this, SLOT(count()));
        announcements = 0;
        connect(VxUISignals::inst(), &VxUISignals::vx_child_list_drag_ended, this, [this] { ++announcements; });
        settle(5);
        QVERIFY(_feed->max_offset() > 2000);
        QVERIFY(_row->max_horizontal_offset() > 1000);
        QCOMPARE(_feed->scroll_vertical(), 360.0);
        QCOMPARE(_row->scroll_horizontal(), 360.0);
    }
    void cleanup() {
        disconnect(VxUISignals::inst(), nullptr, this, nullptr);
        VxModal::reset();
        _env.reset();
        Env::PLATFORM = DevicePlatform::OTHERS;
    }
    void count() { ++_clicks; }

    // A real button under the lists: clicked after a tap, neither clicked nor left pressed
    // after a drag that starts on it; the same by mouse.
    void button_under_list_data() {
        QTest::addColumn<bool>("in_row");
        QTest::addColumn<bool>("touch");
        QTest::addColumn<bool>("drag");
        for (bool in_row : {false, true})
            for (bool touch : {true, false})
                for (bool drag : {false, true})
                    QTest::addRow("%s %s %s", in_row ? "row" : "feed", touch ? "touch" : "mouse", drag ? "drag" : "tap")
                        << in_row << touch << drag;
    }
    void button_under_list() {
        QFETCH(bool, in_row);
        QFETCH(bool, touch);
        QFETCH(bool, drag);
        auto* button = qobject_cast<QQuickItem*>(in_row ? _row_button : _feed_button);
        const QPoint at = centre_of(button);
        const QPoint step = in_row ? QPoint(-12, 0) : QPoint(0, -12);
        const QList<QPoint> path = drag ? line(at, step, 5) : QList<QPoint>();
        if (touch) {
            touch_gesture(at, path);
        } else {
            QTest::mousePress(_env->window.get(), Qt::LeftButton, {}, at);
            for (const QPoint& p : path) {
                quorb::test::drag_clock() += 16;
                QTest::mouseMove(_env->window.get(), p);
            }
            QTest::mouseRelease(_env->window.get(), Qt::LeftButton, {}, path.isEmpty() ? at : path.last());
        }
        QCOMPARE(_clicks, drag ? 0 : 1);
        QCOMPARE(button->property("pressed").toBool(), false);
        if (drag) QVERIFY((in_row ? _row->scroll_horizontal() : _feed->scroll_vertical()) > 360.0);
    }

    // A vertical swipe that begins on the row scrolls the feed; the row stays and announces
    // nothing.
    void across_the_row_scrolls_the_feed() {
        touch_gesture(centre_of(_row), line(centre_of(_row), QPoint(1, -20), 10));
        QVERIFY(_feed->scroll_vertical() > 360 + 300);
        QCOMPARE(_row->scroll_horizontal(), 360.0);
        QCOMPARE(announcements, 0);
    }

    // A horizontal swipe on the row scrolls the row; at its release the row announces and the
    // feed, pulled a little by the first steps, is back at rest.
    void along_the_row_scrolls_the_row() {
        const QPoint from = centre_of(_row);
        // The first step leans down a little, too short to decide: the feed follows it into its
        // top spacer before the row takes the gesture.
        QList<QPoint> path{from + QPoint(1, 2), from + QPoint(-9, 2)};
        path << line(path.last(), QPoint(-20, 0), 8);
        touch_gesture(from, path, false);
        QCOMPARE(_feed->scroll_vertical(), 356.0);
        QTest::touchEvent(_env->window.get(), touch_device()).release(0, path.last(), _env->window.get());
        QVERIFY(_row->scroll_horizontal() > 360 + 300);
        QCOMPARE(announcements, 1);
        settle();
        QCOMPARE(_feed->scroll_vertical(), 360.0);
        QVERIFY(!_feed->is_dragging());
        // The next vertical swipe on the feed moves it by exactly the finger's travel.
        const QPoint at = centre_of(qobject_cast<QQuickItem*>(_feed_button)) + QPoint(0, 150);
        touch_gesture(at, line(at, QPoint(0, -10), 3), false);
        QCOMPARE(_feed->scroll_vertical(), 360.0 + 60.0); // 30 window px = 60 canvas units
        QTest::touchEvent(_env->window.get(), touch_device()).release(0, at + QPoint(0, -30), _env->window.get());
    }

    // A touch on a row that still flings stops it, and the feed does not move with that gesture.
    void touch_stops_a_flinging_row() {
        const QPoint from = centre_of(_row);
        touch_gesture(from, line(from, QPoint(-40, 0), 4));
        QVERIFY(_row->is_scrolling());
        settle(3);
        const QPoint again = centre_of(_row);
        touch_gesture(again, line(again, QPoint(0, -20), 6));
        QVERIFY(!_row->is_scrolling());
        const double row_at = _row->scroll_horizontal();
        settle(30);
        QCOMPARE(_row->scroll_horizontal(), row_at);
        QCOMPARE(_feed->scroll_vertical(), 360.0);
        QCOMPARE(_clicks, 0);
    }

    // A tap outside a focused text input closes the keyboard and starts no drag anywhere.
    void tap_outside_focused_input() {
        _field->forceActiveFocus();
        QVERIFY(_field->hasActiveFocus());
        const QPoint at = centre_of(_row);
        touch_gesture(at, line(at, QPoint(0, -20), 6));
        QVERIFY(!_field->hasActiveFocus());
        QCOMPARE(_feed->scroll_vertical(), 360.0);
        QCOMPARE(_row->scroll_horizontal(), 360.0);
        // With the focus gone, the next gesture drags again.
        touch_gesture(at, line(at, QPoint(0, -20), 6));
        QVERIFY(_feed->scroll_vertical() > 360.0);
    }

    // Under the loading overlay a visible list takes every event: taps reach no control.
    void overlay_swallows_taps() {
        VxModal::inst()->show_loading();
        touch_gesture(centre_of(qobject_cast<QQuickItem*>(_feed_button)), {});
        QCOMPARE(_clicks, 0);
        VxModal::inst()->hide_loading();
        touch_gesture(centre_of(qobject_cast<QQuickItem*>(_feed_button)), {});
        QCOMPARE(_clicks, 1);
    }

    // A dialog freezes the feed mid-fling; it flings on when the last dialog closes.
    void dialog_freezes_a_fling() {
        const QPoint from(180, 600);
        touch_gesture(from, line(from, QPoint(0, -40), 4));
        QVERIFY(_feed->is_scrolling());
        settle(2);
        auto* dialog = new QQuickItem();
        VxModal::inst()->show_dialog(dialog, QStringLiteral("probe"));
        QVERIFY(_feed->is_frozen());
        const double held = _feed->scroll_vertical();
        settle(30);
        QCOMPARE(_feed->scroll_vertical(), held);
        VxModal::inst()->close_dialog(QStringLiteral("probe"));
        settle(1);
        QVERIFY(!_feed->is_frozen());
        settle(5);
        QVERIFY(_feed->scroll_vertical() > held);
    }

    // On Android a fling sets the motion flag and its end clears it with one announcement;
    // elsewhere the flag is never set.
    void android_motion_flag_data() {
        QTest::addColumn<bool>("android");
        QTest::newRow("android") << true;
        QTest::newRow("desktop") << false;
    }
    void android_motion_flag() {
        QFETCH(bool, android);
        Env::PLATFORM = android ? DevicePlatform::ANDROID : DevicePlatform::OTHERS;
        QSignalSpy stopped(VxUISignals::inst(), &VxUISignals::vx_list_stopped);
        const QPoint from(180, 600);
        touch_gesture(from, line(from, QPoint(0, -40), 4));
        QCOMPARE(VxUISignals::inst()->is_list_moving, android);
        const int before = int(stopped.count());
        for (int i = 0; i < 600 && _feed->is_scrolling(); ++i) settle(1);
        settle(30);
        QCOMPARE(VxUISignals::inst()->is_list_moving, false);
        QCOMPARE(stopped.count() > before, android);
    }

    // The wheel moves the innermost list under the pointer on its axis, within its resting
    // range; a frozen list takes none.
    void wheel() {
        const QPoint on_row = centre_of(_row);
        auto send = [&](QPoint at, QPoint pixels) {
            QWheelEvent e(at, _env->window->mapToGlobal(at), pixels, pixels * 8 / 10, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(_env->window.get(), &e);
        };
        send(on_row, QPoint(0, -100)); // vertical over the row: the feed moves
        QCOMPARE(_feed->scroll_vertical(), 360.0 + 200.0);
        QCOMPARE(_row->scroll_horizontal(), 360.0);
        send(centre_of(_row), QPoint(-50, 0)); // horizontal: the row moves
        QCOMPARE(_row->scroll_horizontal(), 360.0 + 100.0);
        send(centre_of(_row), QPoint(0, 5000)); // never into the rubber band
        QCOMPARE(_feed->scroll_vertical(), 360.0);
        auto* dialog = new QQuickItem();
        VxModal::inst()->show_dialog(dialog, QStringLiteral("probe"));
        send(QPoint(180, 600), QPoint(0, -100));
        QCOMPARE(_feed->scroll_vertical(), 360.0);
    }
};

QTEST_MAIN(TestListGestures)
#include "tst_list_gestures.moc"
