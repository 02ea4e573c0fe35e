// test-label: gui
#include "engine/vx_animation_driver.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "prefab/report_handler.h"
#include "test_support.h"
#include "widgets/switch_button/switch_button.h"
#include "widgets/vx_button/header_tab_item.h"
#include "widgets/vx_button/radio_group.h"
#include "widgets/vx_button/vx_bg_button.h"
#include "widgets/vx_button/vx_btn_base.h"
#include "widgets/vx_button/vx_button.h"

#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace VxBtnConstants;

// Checks the button widgets for their look, their signals and the analytics events they report.
// Plain C++ buttons suffice for events and styles; tests of layout, mouse input or animation build
// a QML snippet into a real window with build(). Animations run on a driver that the test steps by
// hand, so values halfway through can be compared exactly. Events land in a recorder registered as
// "Firebase", and init makes a new one for each test so that counts start from zero.
class TestButtons : public QObject {
    Q_OBJECT

    QQmlEngine* _engine = nullptr;
    // Made in init and deleted in cleanup for each test, like the engine and the driver.
    QQuickWindow* _window = nullptr;
    VxAnimationDriver* _driver = nullptr;
    // Shared with the registry, so a test can read the events that the buttons report through it.
    std::shared_ptr<RecordingAnalyticsService> _firebase;

    // Builds a QML snippet (with `import Quorb`) into the window, attached and ready.
    template <class T>
    T* build(const QByteArray& body) {
        QQmlComponent component(_engine);
        // The snippet gives only the object itself, as the imports are put in front here. The qrc
        // address is the base for any relative address in it.
        component.setData("import QtQuick\nimport Quorb\n" + body, QUrl("qrc:/test_button.qml"));
        // Null when the snippet does not compile. The cast below then gives null as well, the
        // error text is printed, and deleting the null object does nothing.
        QObject* object = component.create();
        auto* item = qobject_cast<T*>(object);
        // Also taken when the root has another type than T; the object exists then and is deleted
        // here.
        if (!item) {
            qWarning() << component.errorString();
            delete object;
            return nullptr;
        }
        vx::add_child(_window->contentItem(), item);
        // The test deletes the item itself when it is done with it.
        return item;
    }

private slots:
    void init() {
        AnalyticsRegistry::clear();
        _firebase = std::make_shared<RecordingAnalyticsService>();
        AnalyticsRegistry::register_analytics("Firebase", _firebase);
        ReportHandler::reset();
        _engine = new QQmlEngine();
        vx::prepare_qml_engine(*_engine);
        _window = new QQuickWindow();
        _window->resize(750, 800);
        _window->show();
        // Mouse events and window grabs need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        // After the window: its render loop brings an animation driver of its own.
        _driver = new VxAnimationDriver();
        _driver->install();
    }
    void cleanup() {
        // The window goes before the engine that built the items in it, and the driver goes last.
        delete _window;
        delete _engine;
        delete _driver;
        AnalyticsRegistry::clear();
        ReportHandler::reset();
    }

    void base_events_data() {
        QTest::addColumn<QString>("btn_name");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("click") << "btn_go" << false << "click" << QStringList{"click_btn_go"};
        QTest::newRow("no name: nothing") << "" << false << "click" << QStringList{};
        // The mixed case is deliberate: the event carries the name in lower case. A toggle reports
        // the switch and not the click, though pressed is still emitted once.
        QTest::newRow("toggle click: switch only") << "Btn_Tab" << true << "click" << QStringList{"switch_btn_tab"};
        QTest::newRow("switch on from code") << "btn_tab" << true << "code_on" << QStringList{"switch_btn_tab"};
        QTest::newRow("switch off: nothing") << "btn_tab" << true << "off" << QStringList{};
    }

    void base_events() {
        QFETCH(QString, btn_name);
        QFETCH(bool, toggle);
        QFETCH(QString, action);
        QFETCH(QStringList, events);
        VxBtnBase button;
        button.set_toggle_mode(toggle);
        // The button must be on before it can be switched off. The event list is emptied
        // afterwards so that only the switch off is judged.
        if (action == "off") {
            button.set_button_pressed(true);
            _firebase->events.clear();
        }
        button.set_btn_name(btn_name);
        button.set_event_args({{"page", "home"}});
        QSignalSpy clicks(&button, &VxAbstractButton::pressed);
        if (action == "click") button.click();
        else if (action == "code_on") button.set_button_pressed(true);
        else button.set_button_pressed(false);
        QCOMPARE(_firebase->names(), events);
        // pressed stands for a click: changing the state from code does not emit it.
        QCOMPARE(clicks.count(), action == "click" ? 1 : 0);
        // Keeps events[0] from being read in the rows that expect no event.
        if (!events.isEmpty()) {
            QCOMPARE(_firebase->events[0].params.value("page").toString(), QString("home"));
            // The toggle writes its new state into the button's own arguments, next to the "page"
            // given above.
            if (toggle) QCOMPARE(button.event_args().value("toggled_on").toBool(), true);
        }
    }

    void button_style_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QString>("texture");
        QTest::addColumn<QString>("text_color");
        // An empty texture in these rows means that the style has none. SMALL and MINI have no
        // pictures of their own here and expect the "middle" one.
        QTest::newRow("COLORFUL SMALL") << int(COLORFUL) << int(SMALL) << false << "btn-colorful-middle" << "#202020";
        QTest::newRow("COLORFUL SMALL held: no pressed texture") << int(COLORFUL) << int(SMALL) << true << "" << "#202020";
        QTest::newRow("COLORFUL LARGE held") << int(COLORFUL) << int(LARGE) << true << "bg-pressed-colorful-large" << "#202020";
        QTest::newRow("GRAY_BORDER MINI") << int(GRAY_BORDER) << int(MINI) << false << "btn-gray-border-middle" << "#f9cf00";
        QTest::newRow("GRAY_BORDER MIDDLE") << int(GRAY_BORDER) << int(MIDDLE) << false << "btn-gray-border-middle" << "#ffffff";
        QTest::newRow("RED_BORDER held: normal texture") << int(RED_BORDER) << int(LARGE) << true << "btn-red-border" << "#ffffff";
        QTest::newRow("RED MIDDLE held") << int(RED) << int(MIDDLE) << true << "btn-red-pressed" << "#ffffff";
        QTest::newRow("DEFAULT SMALL: none") << int(DEFAULT) << int(SMALL) << false << "" << "#ffffff";
    }

    void button_style() {
        QFETCH(int, color);
        QFETCH(int, size);
        QFETCH(bool, pressed);
        QFETCH(QString, texture);
        QFETCH(QString, text_color);
        VxButton button;
        button.set_btn_color(static_cast<BtnColor>(color));
        button.set_btn_size(static_cast<BtnSize>(size));
        // A toggle that is switched on stands in for a held button, so no window or mouse is
        // needed.
        button.set_toggle_mode(pressed);
        button.set_button_pressed(pressed);
        const QString name = button.style_texture();
        // Compares the last part of the path only; an empty name stays empty.
        QCOMPARE(name.section('/', -1), texture);
        QCOMPARE(button.text_color().name(), text_color);
        // Top and bottom margins add up to the least height of each size. The list is indexed by
        // the enum's value, so a change in the order of BtnSize needs the same change here.
        QCOMPARE(BtnMargin.value(static_cast<BtnSize>(size)).top + BtnMargin.value(static_cast<BtnSize>(size)).bottom,
                 QList<int>({80, 72, 64, 40})[size]);
    }

    // A tap: pressed look and a 1.02 scale while held, one click and the click event on release.
    void button_tap_through_the_window() {
        VxButton* button = build<VxButton>(
            "VxButton { x: 100; y: 100; width: 300; btn_color: VxBtnConstants.GRAY; btn_name: \"btn_ok\"; content: \"OK\" }");
        QVERIFY(button);
        // No size is given in the snippet, so this also fixes MIDDLE as the default.
        QCOMPARE(button->height(), 72.0); // the least height of MIDDLE
        QVERIFY(button->bg_texture().toString().endsWith("btn-gray-middle.svg"));
        QSignalSpy clicks(button, &VxAbstractButton::pressed);
        // Inside the button, which covers 100 to 400 across and 100 to 172 down.
        const QPoint at(250, 130);
        QTest::mousePress(_window, Qt::LeftButton, {}, at);
        QVERIFY(button->is_down());
        QVERIFY(button->bg_texture().toString().endsWith("btn-pressed-gray-middle.svg"));
        _driver->advance_by(50);
        // Half of the 100 ms gives half of the growth: 1 + 0.02 / 2 = 1.01.
        QCOMPARE(button->scale(), 1.01);
        _driver->advance_by(50);
        QCOMPARE(button->scale(), 1.02);
        QTest::mouseRelease(_window, Qt::LeftButton, {}, at);
        // The click and its event come with the release itself, before the driver moves on; only
        // the scale takes another 100 ms to return.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(_firebase->names(), QStringList{"click_btn_ok"});
        QVERIFY(button->bg_texture().toString().endsWith("btn-gray-middle.svg"));
        _driver->advance_by(100);
        QCOMPARE(button->scale(), 1.0);
        delete button;
    }

    void button_reveal_on_style_change() {
        // The reveal is asked for with btn_anim.
        VxButton* button = build<VxButton>(
            "VxButton { width: 300; btn_anim: VxBtnConstants.SCALE; btn_color: VxBtnConstants.GRAY }");
        QQuickItem* bg = vx::find_node<QQuickItem>(button, "BtnBg");
        QCOMPARE(bg->property("progress").toReal(), 1.0); // the first texture comes without a reveal
        // Kept because the reveal starts from the old picture: after the change it has to be
        // origin_tex, with the new one as active_tex.
        const QUrl first = button->bg_texture();
        button->set_btn_color(RED);
        QCOMPARE(bg->property("origin_tex").toUrl(), first);
        QVERIFY(bg->property("active_tex").toUrl().toString().endsWith("btn-red.svg"));
        QCOMPARE(bg->property("progress").toReal(), 0.0);
        // Half of the 350 ms that the reveal takes, so progress is 0.5.
        _driver->advance_by(175);
        QCOMPARE(bg->property("progress").toReal(), 0.5);
        _driver->advance_by(175);
        QCOMPARE(bg->property("progress").toReal(), 1.0);
        delete button;
    }

    void button_disabled_and_loading() {
        VxButton* button = build<VxButton>("VxButton { width: 300; btn_color: VxBtnConstants.COLORFUL; content: \"Go\" }");
        button->change_disabled(true);
        QCOMPARE(button->tint(), QColor("#3D3C45"));
        QSignalSpy clicks(button, &VxAbstractButton::pressed);
        // A click from code is ignored too while the button is disabled, not only one from the
        // mouse.
        button->click();
        QCOMPARE(clicks.count(), 0);
        button->change_disabled(false);
        button->set_is_loading(true);
        QQuickItem* row = vx::find_node<QQuickItem>(button, "ContentWrapper");
        // The spinner is put in front of the label. value(0) gives null on an empty row instead of
        // failing, and the check below catches that.
        QQuickItem* spinner = row->childItems().value(0);
        QVERIFY(spinner && spinner->objectName() != "LabelContent");
        QCOMPARE(spinner->property("color").value<QColor>(), QColor("#65636C"));
        QCOMPARE(row->property("spacing").toInt(), VxButton::ICON_GAP); // not glued to the text
        button->set_is_loading(false);
        // The spinner is removed by a deferred delete, so it still counts as a child until these
        // events are delivered. Afterwards only the label is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(row->childItems().size(), 1);
        delete button;
    }

    // What a button builds at run time goes with it.
    void built_parts_are_freed_with_the_button_data() {
        QTest::addColumn<bool>("radio");
        QTest::newRow("radio group option") << true;
        QTest::newRow("button spinner") << false;
    }
    void built_parts_are_freed_with_the_button() {
        QFETCH(bool, radio);
        QQuickItem* owner = nullptr;
        // Turns null by itself when the item is destroyed, which is how the test sees that the
        // part is gone.
        QPointer<QQuickItem> part;
        if (radio) {
            auto* group = build<RadioGroup>(
                "RadioGroup { width: 600; height: 80; item_res: \"widgets/vx_button/radio_text_item\" }");
            group->set_data({"a", "b"});
            part = group->options().value(0);
            owner = group;
        } else {
            auto* button = build<VxButton>("VxButton { width: 300; content: \"Go\" }");
            button->set_is_loading(true);
            part = vx::find_node<QQuickItem>(button, "ContentWrapper")->childItems().value(0);
            owner = button;
        }
        // Without this check a part that was never built would pass the last line as well.
        QVERIFY(part);
        vx::free_node(owner);
        // Delivers the pending deletes at once, as no event loop runs between freeing the owner
        // and the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!part);
    }

    void bg_button_inner_press_and_effect() {
        VxBgButton* button = build<VxBgButton>("VxBgButton { x: 10; y: 10; width: 96; height: 96; btn_name: \"btn_close\" }");
        QSignalSpy presses(button, &VxAbstractButton::pressed);
        auto* inner = vx::find_node<VxAbstractButton>(button, "BtnInner");
        // Visible because this button is no toggle; with toggle_mode the inner button is hidden,
        // as bg_button_toggle_events checks.
        QVERIFY(inner && inner->isVisible());
        // Lies inside the button, which covers 10 to 106 both ways.
        QTest::mousePress(_window, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(button->progress(), 0.0);
        _driver->advance_by(140);
        QCOMPARE(button->progress(), 0.5); // linear over 0.28 s
        QTest::mouseRelease(_window, Qt::LeftButton, {}, QPoint(50, 50));
        // The press may go through the inner button, but the outer one reports it exactly once,
        // and with its own name.
        QCOMPARE(presses.count(), 1);
        QCOMPARE(_firebase->names(), QStringList{"click_btn_close"});
        button->change_pressed_texture(QUrl("qrc:/assets/icons/close.svg"));
        QVERIFY(button->use_pressed_texture());
        delete button;
    }

    void bg_button_toggle_events_data() {
        QTest::addColumn<bool>("in_group");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("alone: both states") << false << QStringList{"switch_btn_fav", "switch_btn_fav"};
        QTest::newRow("in a group: on only") << true << QStringList{"switch_btn_fav"};
    }

    void bg_button_toggle_events() {
        QFETCH(bool, in_group);
        QFETCH(QStringList, events);
        VxBgButton* button = build<VxBgButton>("VxBgButton { toggle_mode: true; btn_name: \"btn_fav\" }");
        QVERIFY(!vx::find_node<VxAbstractButton>(button, "BtnInner")->isVisible());
        VxButtonGroup group;
        // Without it a group would hold on to its pressed button, and the second click could not
        // switch it off.
        group.set_allow_unpress(true);
        if (in_group) button->set_button_group(&group);
        // The first click switches on, the second off.
        button->click();
        button->click();
        QCOMPARE(_firebase->names(), events);
        // Alone, the last event is the switch off, hence false. In a group the only event is the
        // switch on, hence true.
        QCOMPARE(_firebase->events.last().params.value("toggled_on").toBool(), !in_group ? false : true);
        // Deleted while the group still exists, as the group is a local that ends with this
        // function.
        delete button;
    }

    void switch_toggle_at_fixed_times() {
        SwitchButton* sw = build<SwitchButton>("SwitchButton { width: 100; height: 56 }");
        QQuickItem* knob = vx::find_node<QQuickItem>(sw, "SwitchSlider");
        // The knob keeps 4 free on each side: 56 - 2 * 4 = 48. Off puts it at x = 4, on at 100 -
        // 48 - 4 = 48.
        QCOMPARE(knob->height(), 48.0);
        QCOMPARE(knob->x(), 4.0);
        QCOMPARE(sw->track_color(), SwitchButton::TRACK_OFF);
        sw->click();
        QVERIFY(sw->button_pressed());
        _driver->advance_by(150);
        // The middle of the way from 4 to 48.
        QCOMPARE(knob->x(), 26.0); // cubic in and out: half way at half time
        // The track colour changes along with the knob, so at half time it is neither of the two.
        QVERIFY(sw->track_color() != SwitchButton::TRACK_OFF && sw->track_color() != SwitchButton::TRACK_ON);
        _driver->advance_by(150);
        QCOMPARE(knob->x(), 48.0);
        QCOMPARE(sw->track_color(), SwitchButton::TRACK_ON);
        QCOMPARE(sw->knob_color(), SwitchButton::KNOB_ON);
        sw->set_button_pressed(false); // from code: animated as well
        _driver->advance_by(300);
        QCOMPARE(knob->x(), 4.0);
        sw->setWidth(120); // a resize places at once
        QCOMPARE(knob->x(), 4.0);
        // No btn_name was given, so neither the click nor the change from code may report
        // anything.
        QVERIFY(_firebase->events.isEmpty());
        delete sw;
    }

    void radio_group_choice_and_slider() {
        RadioGroup* radio = build<RadioGroup>(
            "RadioGroup { width: 600; height: 80; item_res: \"widgets/vx_button/radio_text_item\" }");
        QVERIFY(radio);
        radio->set_data({"a", "b", "c"});
        QCOMPARE(radio->options().size(), 3);
        QVERIFY(radio->options()[0]->button_pressed());
        // The options share the width evenly, 600 / 3 = 200, but it is worked out in a queued call
        // that has to be delivered first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // the deferred width
        QCOMPARE(radio->slider_width(), 200.0);
        QCOMPARE(radio->slider()->x(), 0.0);

        // Set up after set_data, so the choice of the first option made there is not counted.
        QSignalSpy pressed(radio, &RadioGroup::item_pressed);
        radio->options()[2]->click();
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed[0][0].toString(), QString("c"));
        // The slide takes 400 ms. From 0 to 400 it is at 200 after half the time.
        _driver->advance_by(200);
        QCOMPARE(radio->slider()->x(), 200.0);
        _driver->advance_by(200);
        QCOMPARE(radio->slider()->x(), 400.0);

        radio->change_active_index(2); // already pressed
        QCOMPARE(pressed.count(), 1);
        radio->change_active_index(0); // back to the first: seen sliding
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(pressed[1][0].toString(), QString("a"));
        _driver->advance_by(200);
        QCOMPARE(radio->slider()->x(), 200.0);
        // Lets the slide reach 0 first, so that the jump checked next starts from a slider at
        // rest.
        _driver->advance_by(200);
        radio->change_active_index(1); // above 0: put there at once
        QCOMPARE(pressed.count(), 3);
        // Read without moving the driver, which shows that there was no slide.
        QCOMPARE(radio->slider()->x(), 200.0);

        radio->toggle_disable(true);
        QVERIFY(!radio->slider()->isVisible());
        QVERIFY(radio->options()[0]->disabled());
        radio->toggle_disable(false);
        QVERIFY(radio->slider()->isVisible());
        // Disabling only hides the slider; it returns at the place of the option that was chosen.
        QCOMPARE(radio->slider()->x(), 200.0);
        delete radio;
    }

    // The option lists are compared in full: a change in the fourth entry rebuilds too.
    void radio_group_compares_lists_in_full_data() {
        QTest::addColumn<QVariantList>("next");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("same list") << QVariantList{"a", "b", "c", "d"} << false;
        // Same length, so neither the count nor the first three entries give the change away.
        QTest::newRow("fourth entry differs") << QVariantList{"a", "b", "c", "e"} << true;
        QTest::newRow("longer") << QVariantList{"a", "b", "c", "d", "e"} << true;
    }

    void radio_group_compares_lists_in_full() {
        QFETCH(QVariantList, next);
        QFETCH(bool, rebuilt);
        RadioGroup* radio = build<RadioGroup>(
            "RadioGroup { width: 600; height: 80; item_res: \"widgets/vx_button/radio_text_item\" }");
        radio->set_data({"a", "b", "c", "d"});
        // Follows one option object: if it outlives the second set_data the options were kept, and
        // if it turns null they were rebuilt.
        QPointer<VxAbstractButton> first = radio->options()[0];
        radio->set_data(next);
        // Replaced options are deleted later, so without this the pointer would still be set in
        // the rebuilt rows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(first.isNull(), rebuilt);
        QCOMPARE(radio->options().size(), next.size());
        // Holds for the kept list as well as for a rebuilt one: the last option carries the last
        // entry.
        QCOMPARE(radio->options().last()->property("item_data"), next.last());
        delete radio;
    }

    // A header tab draws its icon in the state's icon colour (on "#6C55F4", off "#96959F"), at
    // full strength, not the picture's own colour dimmed.
    void header_tab_icon_takes_the_state_colour() {
        auto* tab = build<HeaderTabItem>(
            "HeaderTabItem { width: 280; height: 72; toggle_mode: true; button_pressed: true\n"
            "  icon_img: \"qrc:/assets/icons/tab_home.svg\"; content: \"Home\" }");
        QVERIFY(tab);
        auto* icon = vx::find_node<QQuickItem>(tab, "TextureIcon");
        QVERIFY(icon);
        // How many pixels of the icon's square are drawn in `colour` (anti-aliased edges aside).
        auto pixels_of = [&](const QColor& colour) {
            const QImage image = _window->grabWindow();
            // The box is in scene units but is used for pixels of the grabbed image; the two agree
            // at a device pixel ratio of 1.
            const QRect box = icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height())).toRect();
            int count = 0;
            // QRect's bottom() and right() are the last row and column inside it, hence <=.
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // The three channel differences are added up and must stay under 12. The on
                    // and off colours are 42 + 64 + 85 = 191 apart, so no pixel can count for
                    // both.
                    if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 12)
                        ++count;
                }
            return count;
        };
        // Tried repeatedly, as the icon may need some frames before it is drawn.
        QTRY_VERIFY(pixels_of(HeaderTabItem::ICON_ON) > 20);
        QCOMPARE(icon->opacity(), 1.0);
        tab->set_button_pressed(false);
        QTRY_VERIFY(pixels_of(HeaderTabItem::ICON_OFF) > 20);
        // Needs no retry: the line above has already waited until the off colour was on screen.
        QCOMPARE(pixels_of(HeaderTabItem::ICON_ON), 0);
        QCOMPARE(icon->opacity(), 1.0);
    }
};

// The class is defined in this source file, so its moc output has to be included below.
QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
