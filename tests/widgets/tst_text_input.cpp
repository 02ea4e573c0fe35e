// test-label: gui
#include "addons/modal/vx_modal.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "test_support.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_input.h"
#include "widgets/common/vx_input_context_menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

class TestTextInput : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<VxWindow> _window;
    VxInput* _input = nullptr;
    qint64 _now = 1000;

    // The input sits at (100, 300), 500 by 200.
    QPoint at(int x, int y) { return QPoint(100 + x, 300 + y); }

    // One gesture through the window (and so through the input router): press, an optional
    // move, `held_ms` on the injected clock, release.
    void gesture(QPoint from, QPoint to, int held_ms) {
        QTest::mousePress(_window.get(), Qt::LeftButton, {}, from);
        if (to != from) {
            QTest::mouseMove(_window.get(), (from + to) / 2);
            QTest::mouseMove(_window.get(), to);
        }
        _now += held_ms;
        QTest::mouseRelease(_window.get(), Qt::LeftButton, {}, to);
    }
    void tap(QPoint p) { gesture(p, p, 50); }
    // The window point of a text position, on its line.
    QPoint point_of(int position) {
        QRectF r;
        QMetaObject::invokeMethod(_input->editor(), "positionToRectangle", Q_RETURN_ARG(QRectF, r),
                                  Q_ARG(int, position));
        return _input->editor()->mapToScene(QPointF(r.x() + 1, r.center().y())).toPoint();
    }
    // A quick drag from one text position to another: the text edit selects what lies between.
    void drag_over(int from, int to) { gesture(point_of(from), point_of(to), 50); }

    VxInputContextMenu* menu() { return _input->get_current_menu(); }
    // The buttons the open menu shows, in order.
    QStringList shown_buttons() {
        QStringList out;
        if (!menu()) return out;
        for (const char* name : {"BtnCopy", "BtnCut", "BtnPaste", "BtnSelectAll"})
            if (vx::find_node<QQuickItem>(menu(), name)->isVisible()) out << QString::fromLatin1(name).mid(3);
        return out;
    }
    void press_button(const char* name) {
        auto* button = vx::find_node<VxAbstractButton>(menu(), name);
        QVERIFY(button && button->isVisible());
        button->click();
    }

private slots:
    void initTestCase() {
        VxInput::set_clock([this] { return _now; });
        VxFrameClock::inst().set_manual(true);
    }

    void init() {
        VxModal::reset();
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _window = std::make_unique<VxWindow>();
        _window->resize(750, 800);
        QQmlComponent component(_engine.get());
        component.setData("import Quorb\nVxInput { x: 100; y: 300; width: 500; height: 200 }",
                          QUrl("qrc:/test/input.qml"));
        _input = qobject_cast<VxInput*>(component.create());
        QVERIFY2(_input, qPrintable(component.errorString()));
        vx::ready_tree(_input);
        vx::add_child(_window->contentItem(), _input);
        _window->show();
        _window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    }
    void cleanup() {
        delete _input;
        _input = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VxModal::reset();
        _window.reset();
        _engine.reset();
    }

    // When a press opens the menu: long presses (300 ms, within 20 px), taps into a focused
    // input, and gestures that leave a selection.
    void menu_opening_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("held_ms");
        QTest::addColumn<int>("moved");
        QTest::addColumn<QStringList>("buttons"); // empty: no menu
        const QStringList paste_all{"Paste", "SelectAll"};
        QTest::newRow("held 299 ms: a tap into an unfocused input") << "hello" << false << 299 << 0 << QStringList{};
        QTest::newRow("held 300 ms: a long press") << "hello" << false << 300 << 0 << paste_all;
        QTest::newRow("long press on an empty input: paste only") << "" << false << 300 << 0 << QStringList{"Paste"};
        QTest::newRow("long press moved 20 px") << "" << false << 300 << 20 << QStringList{"Paste"};
        QTest::newRow("moved 21 px, unfocused, nothing selected") << "" << false << 300 << 21 << QStringList{};
        QTest::newRow("moved 21 px, focused before") << "" << true << 300 << 21 << QStringList{"Paste"};
        QTest::newRow("tap into a focused input") << "hello" << true << 50 << 0 << paste_all;
        QTest::newRow("drag that selects text") << "hello world, a longer text" << false << 50 << 200
                                                << QStringList{"Copy", "Cut", "Paste", "SelectAll"};
    }
    void menu_opening() {
        QFETCH(QString, text);
        QFETCH(bool, focused);
        QFETCH(int, held_ms);
        QFETCH(int, moved);
        QFETCH(QStringList, buttons);
        _input->set_text(text);
        if (focused) _input->grab_focus();
        QCOMPARE(_input->has_focus(), focused);
        gesture(at(10, 20), at(10 + moved, 20), held_ms);
        QCOMPARE(_input->is_menu_open(), !buttons.isEmpty());
        QCOMPARE(shown_buttons(), buttons);
        QVERIFY(_input->has_focus());
    }

    // A tap into an unfocused empty input focuses it; the second tap opens the menu. The menu
    // sits 8 px above the input once it has its size (one frame on).
    void second_tap_opens_the_menu_above_the_input() {
        QVERIFY(!_input->is_point_in_menu(at(10, -20)));
        tap(at(10, 20));
        QVERIFY(_input->has_focus() && !_input->is_menu_open());
        tap(at(10, 20));
        QVERIFY(_input->is_menu_open());
        QCOMPARE(shown_buttons(), QStringList{"Paste"});
        QCOMPARE(menu()->parentItem(), _window->contentItem());
        VxFrameClock::inst().advance();
        const QRectF rect = menu()->mapRectToScene(QRectF(0, 0, menu()->width(), menu()->height()));
        QCOMPARE(rect.left(), 100.0);
        QCOMPARE(rect.bottom(), 300.0 - 8.0);
        QVERIFY(_input->is_point_in_menu(rect.center()));
        QVERIFY(!_input->is_point_in_menu(at(10, 20)));
    }

    // On a scaled canvas (a phone's 0.5) the menu keeps its gap in the canvas's units, its
    // bottom GAP units above the input's top, also when its height changes after placing.
    void menu_keeps_its_gap_on_a_scaled_canvas() {
        QQuickItem canvas(_window->contentItem());
        canvas.setTransformOrigin(QQuickItem::TopLeft);
        canvas.setScale(0.5);
        canvas.setSize(QSizeF(750, 1334));
        auto* menu = qobject_cast<VxInputContextMenu*>(
            VxLayoutLoader::of(_engine.get()).instantiate(VxInput::MENU_LAYOUT));
        QVERIFY(menu);
        std::unique_ptr<VxInputContextMenu> owner(menu);
        menu->setup(_input, false, true);
        vx::add_child(&canvas, menu);
        menu->position_above(QRectF(100, 300, 250, 100)); // in window pixels
        VxFrameClock::inst().advance();
        QVERIFY(menu->height() > 0);
        const QRectF rect = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()));
        QCOMPARE(rect.left(), 100.0);
        QCOMPARE(rect.bottom(), 300.0 - VxInputContextMenu::GAP * 0.5);
        // Its row settles a frame later: the bottom stays where it is.
        menu->setHeight(menu->height() + 40);
        QCOMPARE(menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height())).bottom(),
                 300.0 - VxInputContextMenu::GAP * 0.5);
    }

    // A press while the menu is open closes it; a press that drags and leaves a selection
    // opens it again for the new selection. Typing closes it too.
    void presses_and_typing_close_the_menu() {
        _input->set_text("hello world, a longer text");
        gesture(at(10, 20), at(10, 20), 300);
        QVERIFY(_input->is_menu_open());
        QPointer<VxInputContextMenu> first = menu();

        QTest::mousePress(_window.get(), Qt::LeftButton, {}, at(10, 20));
        QVERIFY(!_input->is_menu_open());
        QTest::mouseMove(_window.get(), at(100, 20));
        QTest::mouseMove(_window.get(), at(200, 20));
        QTest::mouseRelease(_window.get(), Qt::LeftButton, {}, at(200, 20));
        QVERIFY(_input->is_menu_open());
        QVERIFY(menu() != first.data());
        QCOMPARE(shown_buttons(), (QStringList{"Copy", "Cut", "Paste", "SelectAll"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        QTest::keyClick(_window.get(), Qt::Key_X);
        QVERIFY(!_input->is_menu_open());
    }

    // A gesture that ends outside the input opens nothing.
    void release_outside_opens_nothing() {
        _input->grab_focus();
        gesture(at(10, 20), QPoint(50, 100), 300);
        QVERIFY(!_input->is_menu_open());
    }

    // Select all keeps the menu open with copy and cut; copy, cut and paste act on the selection
    // the menu was opened for, through the system clipboard, and close it.
    void menu_actions() {
        _input->set_text("alpha\nbeta gamma");
        _input->grab_focus();
        gesture(at(10, 20), at(10, 20), 300);
        QCOMPARE(shown_buttons(), (QStringList{"Paste", "SelectAll"}));
        press_button("BtnSelectAll");
        QVERIFY(_input->is_menu_open());
        QCOMPARE(shown_buttons(), (QStringList{"Copy", "Cut", "Paste", "SelectAll"}));
        QCOMPARE(menu()->recorded_selection().to_line, 1);
        QCOMPARE(menu()->recorded_selection().to_column, 10);
        press_button("BtnCopy");
        QVERIFY(!_input->is_menu_open());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("alpha\nbeta gamma"));

        // A drag across "alpha" leaves a selection and opens the menu for it; the selection
        // is restored before acting, even when it was dropped meanwhile.
        drag_over(0, 5);
        QVERIFY(_input->is_menu_open());
        QCOMPARE(shown_buttons(), (QStringList{"Copy", "Cut", "Paste", "SelectAll"}));
        const VxInput::Selection recorded = menu()->recorded_selection();
        QCOMPARE(recorded.from_column, 0);
        QCOMPARE(recorded.to_column, 5);
        _input->deselect();
        press_button("BtnCut");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("alpha"));
        QCOMPARE(_input->text(), QString("\nbeta gamma"));
        QVERIFY(!_input->is_menu_open());

        // Paste replaces the selection the menu was opened for ("beta").
        QGuiApplication::clipboard()->setText("delta");
        drag_over(1, 5);
        QVERIFY(_input->is_menu_open());
        _input->deselect();
        press_button("BtnPaste");
        QCOMPARE(_input->text(), QString("\ndelta gamma"));
        QVERIFY(!_input->is_menu_open());
    }

    // A release on the menu beside its buttons drops the selection and closes it.
    void tap_beside_the_buttons_closes() {
        _input->set_text("hello world");
        _input->grab_focus();
        gesture(at(10, 20), at(10, 20), 300);
        QVERIFY(_input->is_menu_open());
        press_button("BtnSelectAll");
        VxFrameClock::inst().advance();
        QVERIFY(_input->has_selection());
        // The menu's left padding (its right end may lie off the window: it is not kept inside).
        const QPointF edge = menu()->mapToScene(QPointF(3, menu()->height() - 3));
        QTest::mouseClick(_window.get(), Qt::LeftButton, {}, edge.toPoint());
        QVERIFY(!_input->is_menu_open());
        QVERIFY(!_input->has_selection());
    }

    // Inside a dialog the menu goes through the modal layer; losing the focus closes it.
    void menu_in_a_dialog() {
        _input->set_in_dialog(true);
        _input->set_text("hello");
        gesture(at(10, 20), at(10, 20), 300);
        QVERIFY(_input->is_menu_open());
        QCOMPARE(VxModal::inst()->dialog_names(), QStringList{""});
        QCOMPARE(VxModal::inst()->top_dialog(), menu()->host());
        QPointer<QQuickItem> shown = menu();
        _input->editor()->setFocus(false);
        QVERIFY(!_input->is_menu_open());
        QVERIFY(VxModal::inst()->is_empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown); // freed with its holder
    }
};

QTEST_MAIN(TestTextInput)
#include "tst_text_input.moc"
