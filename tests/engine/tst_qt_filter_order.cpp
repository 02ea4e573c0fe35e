// test-label: gui
// Pins how Qt Quick itself shows a press to the items around its receiver (childMouseEventFilter).
// The input router exists because of this order; when a Qt upgrade changes it, this test says so.
#include "engine/vx_qml.h"
#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

namespace {

QStringList& filter_log() {
    static QStringList log;
    return log;
}

// An ancestor that watches its descendants' pointer events; `take` makes it claim them.
class FilterItem : public QQuickItem {
public:
    FilterItem(const QString& name, QQuickItem* parent, bool take = false) : QQuickItem(parent), _take(take) {
        setObjectName(name);
        setFiltersChildMouseEvents(true);
        setSize(QSizeF(400, 400));
    }

protected:
    bool childMouseEventFilter(QQuickItem* receiver, QEvent* event) override {
        const char* kind = nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            kind = "mouse-press";
            break;
        case QEvent::TouchBegin:
            kind = "touch-begin";
            break;
        default:
            return false;
        }
        // Every offer here is about the button, the item under the finger.
        if (receiver->objectName() == "button") filter_log() << objectName() + ":" + kind;
        return _take;
    }

private:
    bool _take;
};

} // namespace

class TestQtFilterOrder : public QObject {
    Q_OBJECT
private slots:
    void press_filter_order_data() {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<QString>("taker"); // the ancestor whose filter claims the press, or none
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("button_pressed");
        const QStringList mouse_all{"inner:mouse-press", "middle:mouse-press", "outer:mouse-press"};
        // Innermost ancestor first, then outward.
        QTest::newRow("mouse") << false << "" << mouse_all << true;
        // A mouse press goes on outward even after an ancestor claimed it; the button loses it.
        QTest::newRow("mouse, middle takes it") << false << "middle" << mouse_all << false;
        QTest::newRow("mouse, outer takes it") << false << "outer" << mouse_all << false;
        // A touch is offered as the touch and as its synthesized mouse press, in two rounds.
        const QStringList touch_round{"inner:touch-begin",  "inner:mouse-press", "middle:touch-begin",
                                      "middle:mouse-press", "outer:touch-begin", "outer:mouse-press"};
        QTest::newRow("touch") << true << "" << touch_round + touch_round << true;
        // A claimed touch stops there.
        QTest::newRow("touch, middle takes it")
            << true << "middle" << QStringList{"inner:touch-begin", "inner:mouse-press", "middle:touch-begin"}
            << false;
    }
    void press_filter_order() {
        QFETCH(bool, touch);
        QFETCH(QString, taker);
        QFETCH(QStringList, expected);
        QFETCH(bool, button_pressed);

        QQmlEngine engine;
        vx::prepare_qml_engine(engine);
        QQuickWindow window;
        window.resize(400, 400);
        FilterItem outer("outer", window.contentItem(), taker == "outer");
        FilterItem middle("middle", &outer, taker == "middle");
        FilterItem inner("inner", &middle, taker == "inner");
        QQmlComponent component(&engine);
        component.setData("import QtQuick.Controls\nButton { objectName: \"button\"; x: 50; y: 50; width: "
                          "100; height: 60 }",
                          QUrl::fromLocalFile(quorb::test::fixture("layouts/probe.qml")));
        std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(button, qPrintable(component.errorString()));
        button->setParentItem(&inner);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        filter_log().clear();

        const QPoint at(100, 80);
        static QPointingDevice* device = QTest::createTouchDevice();
        if (touch)
            QTest::touchEvent(&window, device).press(0, at, &window);
        else
            QTest::mousePress(&window, Qt::LeftButton, {}, at);
        QCOMPARE(filter_log(), expected);
        QCOMPARE(button->property("pressed").toBool(), button_pressed);
        if (touch)
            QTest::touchEvent(&window, device).release(0, at, &window);
        else
            QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        button.reset();
    }
};

QTEST_MAIN(TestQtFilterOrder)
#include "tst_qt_filter_order.moc"
