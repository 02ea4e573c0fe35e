// test-label: gui
#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "prefab/report_handler.h"
#include "test_support.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_label.h"
#include "widgets/place/aspect_item.h"
#include "widgets/place/dialog_aspect_list.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_input.h"
#include "widgets/dialog/dialog_input.h"
#include "widgets/place/img_input_widget.h"
#include "widgets/place/img_style_item.h"
#include "widgets/place/place_textures.h"

#include <QPointer>
#include <QtTest>
#include <memory>

// Runs the aspect, style and photo input widgets in a real window whose time the test moves by
// hand, so that animation states can be checked at exact moments. init() makes the analytics
// recorder, animation driver and window afresh, and cleanup() takes them down in a fixed order, so
// a test or data row starts with no widgets from the one before. Most tests load a layout through
// build(), find its nodes by name, then press or set something and compare the look. The aspect
// dialog goes through VxModal instead, which shows it and closes it.
class TestPhotoViewWidgets : public QObject {
    Q_OBJECT
    std::unique_ptr<VxWindow> _window;
    // Owned by the fixture through a raw pointer: made in init() and deleted in cleanup(), once
    // the window has gone.
    VxAnimationDriver* _driver = nullptr;
    // Shared with AnalyticsRegistry; the copy kept here lets a test read back the event names that
    // widgets logged.
    std::shared_ptr<RecordingAnalyticsService> _firebase;

    // Loads a layout with its properties and puts it in the window. The result is null when the
    // layout's root isn't a T, and nothing is added then, so callers check it with QVERIFY before
    // use.
    template <class T>
    T* build(const QString& layout, const QVariantMap& props = {}) {
        auto* item = qobject_cast<T*>(
            VxLayoutLoader::inst().instantiate(layout, props));
        if (item) vx::add_child(_window->contentItem(), item);
        return item;
    }

private slots:
    // Runs once, before the first init(). With the clock on manual, a test that needs a frame
    // calls advance() itself, as aspect_dialog() does.
    void initTestCase() { VxFrameClock::inst().set_manual(true); }
    // QtTest calls this before each test and again before each data row, so rows don't share a
    // window or recorded events.
    void init() {
        _firebase = std::make_shared<RecordingAnalyticsService>();
        AnalyticsRegistry::clear();
        AnalyticsRegistry::register_analytics("Firebase", _firebase);
        ReportHandler::reset();
        VxModal::reset();
        // The driver is installed before the window and its widgets exist, so that their
        // animations run on the time given to advance_by() and not on real time.
        _driver = new VxAnimationDriver();
        _driver->install();
        _window = std::make_unique<VxWindow>();
        _window->resize(750, 1334);
        VxModal::inst()->attach_to(_window->contentItem());
        _window->show();
        // When this fails, QtTest skips the test body, so no test runs against a window that never
        // came up.
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    }
    void cleanup() {
        // The list is copied before the loop, because freeing a node can change the window's own
        // list of children.
        const auto children = _window->contentItem()->childItems();
        for (QQuickItem* child : children) vx::free_node(child);
        // Pending deleteLater() calls normally wait for the event loop. They are run here so that
        // the nodes go while the modal layer and the window still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VxModal::reset();
        _window.reset();
        delete _driver;
        _driver = nullptr;
        AnalyticsRegistry::clear();
        ReportHandler::reset();
    }

    // The numbers 0, 1 and 2 stand for 1:1, 16:9 and 9:16, the same numbering that aspect_dialog()
    // passes in and gets back.
    void aspect_item_label_and_look_data() {
        QTest::addColumn<int>("aspect");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("label");
        QTest::newRow("1:1 off") << 0 << false << "1:1";
        QTest::newRow("16:9 on") << 1 << true << "16:9";
        QTest::newRow("9:16 off") << 2 << false << "9:16";
    }
    void aspect_item_label_and_look() {
        QFETCH(int, aspect);
        QFETCH(bool, on);
        QFETCH(QString, label);
        auto* item = build<AspectItem>("widgets/place/aspect_item", {{"aspect", aspect}});
        QVERIFY(item);
        auto* text = vx::find_node<VxLabel>(item, "Label");
        auto* bg = vx::find_node<QQuickItem>(item, "SelectedBg");
        auto* border = vx::find_node<QQuickItem>(item, "SelectedBorder");
        QCOMPARE(text->text(), label);
        // A new item is unlit in every row, even the one with "on" true, since only
        // set_button_pressed() below lights it.
        QVERIFY(!bg->isVisible() && !border->isVisible());
        QCOMPARE(text->color(), QColor("#96959F"));
        item->set_button_pressed(on);
        QCOMPARE(bg->isVisible(), on);
        QCOMPARE(border->isVisible(), on);
        QCOMPARE(text->color(), QColor(on ? "#FFFFFF" : "#96959F"));
        // For the 16:9 row this is the way back from lit to unlit; for the other two it repeats a
        // state they already have, which must change nothing.
        item->set_button_pressed(false);
        QVERIFY(!bg->isVisible() && !border->isVisible());
    }

    // Styles in one group: the selected one is purple, the others dark; `on_selected` hears the
    // index of the one switched on; a named button logs its switch.
    void style_items_in_a_group() {
        VxButtonGroup group;
        QList<ImgStyleItem*> items;
        QList<int> selected;
        for (int i = 0; i < 3; ++i) {
            auto* item = build<ImgStyleItem>(
                "widgets/place/img_style_item",
                {{"index", i},
                 {"style_data", QVariantMap{{"title", QString("LOC_STYLE_%1").arg(i)}}}});
            QVERIFY(item);
            item->on_selected = [&selected](int index) { selected << index; };
            item->set_button_group(&group);
            items << item;
        }
        // Only the last item gets a name, so of the two clicks below just one can be logged.
        items[2]->set_btn_name("btn_style_plain");
        auto bg = [&](int i) { return vx::find_node<QQuickItem>(items[i], "Bg"); };
        QCOMPARE(vx::find_node<VxLabel>(items[1], "Label")->text(), "LOC_STYLE_1");
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(items[i]->status(), ImgStyleItem::DEFAULT);
            // Qt reads the first two digits as alpha: 0x99 is 153 of 255, so this is black at 60
            // percent.
            QCOMPARE(bg(i)->property("tint").value<QColor>(), QColor("#99000000"));
            QCOMPARE(bg(i)->property("source").toUrl(), place_textures::BG_WHITE_16());
        }
        items[0]->click();
        items[2]->click();
        // The second click also switches item 0 off through the group. That release isn't heard,
        // so the list is 0, 2 with no third entry.
        QCOMPARE(selected, (QList<int>{0, 2}));
        QCOMPARE(items[0]->status(), ImgStyleItem::DEFAULT);
        QCOMPARE(items[2]->status(), ImgStyleItem::SELECTED);
        QCOMPARE(bg(2)->property("tint").value<QColor>(), QColor("#ffffff"));
        QCOMPARE(bg(2)->property("source").toUrl(), place_textures::BG_PURPLE_ACTIVE());
        QCOMPARE(bg(0)->property("source").toUrl(), place_textures::BG_WHITE_16());
        // The event is "switch_" followed by the button's name; item 0 was switched on too but has
        // no name and logs nothing.
        QCOMPARE(_firebase->names(), QStringList{"switch_btn_style_plain"});
        // the status alone, set from outside, changes the look and not the toggle
        items[1]->set_status(ImgStyleItem::SELECTED);
        QCOMPARE(bg(1)->property("source").toUrl(), place_textures::BG_PURPLE_ACTIVE());
        QVERIFY(!items[1]->button_pressed());
    }

    void input_widget_look() {
        auto* w = build<ImgInputWidget>("widgets/place/img_input_widget");
        QVERIFY(w);
        auto* bg = vx::find_node<QQuickItem>(w, "Bg");
        auto* icon = vx::find_node<QQuickItem>(w, "SwitchIcon");
        auto* label = vx::find_node<VxLabel>(w, "SwitchLabel");
        // Off comes first to check the look of a widget never switched on, and again after on to
        // check that background, label and icon all go back.
        for (bool on : {false, true, false}) {
            w->set_active(on);
            QCOMPARE(bg->property("source").toUrl(), on ? place_textures::BG_PURPLE_ACTIVE()
                                                        : place_textures::BG_WHITE_BORDER_16());
            // The off tint is white with alpha 0x33, 51 of 255 or 20 percent, and the background
            // and label share it.
            const QColor tint(on ? "#ffffff" : "#33FFFFFF");
            QCOMPARE(bg->property("tint").value<QColor>(), tint);
            QCOMPARE(label->color(), tint);
            QCOMPARE(icon->property("source").toUrl(), on ? place_textures::ICON_SWITCH_ACTIVE()
                                                          : place_textures::ICON_SWITCH_NORMAL());
        }
    }

    // On a phone the field unfolds to 100 (ease out) and folds to 0 (ease in) in 0.5 s, hidden
    // at the end; the line goes at once.
    void input_widget_folds_at_fixed_times() {
        auto* w = build<ImgInputWidget>("widgets/place/img_input_widget");
        QVERIFY(w);
        auto* box = vx::find_node<QQuickItem>(w, "InputBox");
        auto* line = vx::find_node<QQuickItem>(w, "GreyLine");
        // The fold is read from minimum_height, the property it moves, afresh at each call.
        auto h = [box] { return box->property("minimum_height").toReal(); };
        QVERIFY(!box->isVisible() && !line->isVisible());
        QCOMPARE(h(), 0.0);
        vx::find_node<VxAbstractButton>(w, "BtnSwitch")->click();
        QVERIFY(w->active());
        QVERIFY(box->isVisible() && line->isVisible());
        _driver->advance_by(250);
        // At this point the curve climbs 75 per unit of t, so the 1.5 allowed is about 0.02 of t,
        // or 10 ms of the 500.
        QVERIFY(qAbs(h() - 87.5) < 1.5);  // 1 - (1 - t)^3 at t = 0.5
        // 250 + 300 is 550 ms, 50 past the end, so the height must have stopped at exactly 100.
        _driver->advance_by(300);
        QCOMPARE(h(), 100.0);
        vx::find_node<VxAbstractButton>(w, "BtnSwitch")->click();
        QVERIFY(!w->active());
        QVERIFY(!line->isVisible() && box->isVisible());
        _driver->advance_by(250);
        // Halfway down, 87.5 tells the ease in from other curves: a linear fold would be at 50 and
        // an ease out at 12.5.
        QVERIFY(qAbs(h() - 87.5) < 1.5);  // 100 (1 - t^3) at t = 0.5
        _driver->advance_by(300);
        QCOMPARE(h(), 0.0);
        QVERIFY(!box->isVisible());
        // unfolds to 100 again
        w->set_active(true);
        _driver->advance_by(550);
        QCOMPARE(h(), 100.0);
    }

    // On a tablet the line shows even while the field is closed, and the field opens to 60 at
    // once: the driver isn't advanced between the click and the height check.
    void input_widget_tablet_and_locked_switch() {
        auto* w = build<ImgInputWidget>("widgets/place/img_input_widget", {{"is_ipad", true}});
        QVERIFY(w);
        auto* box = vx::find_node<QQuickItem>(w, "InputBox");
        auto* sw = vx::find_node<VxAbstractButton>(w, "BtnSwitch");
        QVERIFY(vx::find_node<QQuickItem>(w, "GreyLine")->isVisible());
        QVERIFY(!box->isVisible());
        sw->click();
        QVERIFY(w->active() && box->isVisible());
        QCOMPARE(box->property("minimum_height").toReal(), 60.0);
        // switched off from outside: the switch keeps its state; locked, it can't be used
        w->set_active(false);
        QVERIFY(!box->isVisible());
        QVERIFY(sw->button_pressed());
        w->set_editable(false);
        QVERIFY(sw->disabled());
        sw->click();
        QVERIFY(!w->active());
        w->set_editable(true);
        QVERIFY(!sw->disabled());
    }

    // The field's tap opens the text dialog with the text; its confirmed text, empty too,
    // replaces the field's.
    void input_widget_dialog() {
        auto* w = build<ImgInputWidget>("widgets/place/img_input_widget");
        QVERIFY(w);
        w->set_input_txt("old beach");
        vx::find_node<VxAbstractButton>(w, "BtnInput")->click();
        QVERIFY(!VxModal::inst()->is_empty());
        // The widget opens the dialog itself and hands back no pointer, so it is looked up by type
        // under the modal layer. The count must be 1 before dialogs[0] is read.
        auto dialogs = VxModal::inst()->findChildren<DialogInput*>();
        QCOMPARE(dialogs.size(), 1);
        auto* input = vx::find_node<VxInput>(dialogs[0], "Input");
        QCOMPARE(input->text(), QString("old beach"));
        QCOMPARE(dialogs[0]->info()->title, QString("LOC_CUSTOM_BG"));
        QCOMPARE(dialogs[0]->info()->params.value("placeholder").toString(), "LOC_IMG_DESC_HINT");
        // The field held "old beach", so an empty result can only come from the confirmed text,
        // not from a confirm that was ignored.
        input->set_text("");
        vx::find_node<VxAbstractButton>(dialogs[0], "BtnConfirm")->click();
        QCOMPARE(w->get_input_txt(), QString());
    }

    // Opened on 9:16 at a position: that item is lit and nothing is reported; a press on the
    // lit item reports it once and closes; a second press during the hide does nothing.
    void aspect_dialog_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("reported");
        QTest::newRow("the selected one again") << 2 << "Aspect916" << 2;
        QTest::newRow("another one") << 2 << "Aspect169" << 1;
        QTest::newRow("from 1:1 to 1:1") << 0 << "Aspect11" << 0;
    }
    void aspect_dialog() {
        QFETCH(int, shown);
        QFETCH(QString, press);
        QFETCH(int, reported);
        QList<int> got;
        auto info = std::make_shared<DialogInfo>();
        info->params = {{"position", QPointF(120, 300)}, {"aspect", shown}};
        info->on_submit = [&got](const QVariant& v) { got << v.toInt(); };
        // Not made with build(), since show_dialog() puts the dialog on screen and it mustn't be
        // added to the window as well.
        auto* dialog = qobject_cast<DialogAspectList*>(
            VxLayoutLoader::inst().instantiate("widgets/place/dialog_aspect_list", {}, false));
        QVERIFY(dialog);
        dialog->set_info(info);
        // Turns null when the dialog is destroyed, which the raw pointer can't show.
        QPointer<DialogAspectList> guard(dialog);
        VxModal::inst()->show_dialog(dialog);
        // One frame by hand and 300 ms of animation bring the dialog to rest before its position
        // and lit item are read.
        VxFrameClock::inst().advance();
        _driver->advance_by(300);
        const char* names[] = {"Aspect11", "Aspect169", "Aspect916"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(vx::find_node<AspectItem>(dialog, names[i])->button_pressed(), i == shown);
        auto* wrapper = vx::find_node<QQuickItem>(dialog, "Wrapper");
        QCOMPARE(wrapper->mapToScene(QPointF(0, 0)), QPointF(120, 300));
        QVERIFY(got.isEmpty());
        auto* item = vx::find_node<AspectItem>(dialog, press);
        item->click();
        QCOMPARE(got, QList<int>{reported});
        QVERIFY(item->button_pressed());
        QVERIFY(dialog->is_closing());
        // The driver hasn't moved since the first press, so the dialog is still alive and hiding
        // when this one lands.
        item->click();
        QCOMPARE(got, QList<int>{reported});
        _driver->advance_by(300);
        // The hide has run out, but the deletion it posts needs this flush before the guard can
        // turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(VxModal::inst()->is_empty());
    }
};

QTEST_MAIN(TestPhotoViewWidgets)
#include "tst_photo_view_widgets.moc"
