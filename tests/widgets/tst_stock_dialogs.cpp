// test-label: gui
#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_translations.h"
#include "scripts/utils/util_io.h"
#include "../scenes/scene_test_env.h"
#include "test_support.h"
#include "widgets/common/vx_input.h"
#include "widgets/common/vx_label.h"
#include "widgets/dialog/dialog_alert.h"
#include "widgets/dialog/dialog_input.h"
#include "widgets/dialog/vx_bottom_dialog.h"
#include "widgets/dialog/vx_center_dialog.h"
#include "widgets/dialog/vx_menu_dialog.h"
#include "widgets/vx_button/vx_bg_button.h"
#include "widgets/vx_button/vx_button.h"

#include <QLineF>
#include <QPointer>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Delivers pending deleteLater() requests at once for every object. Tests call it before checking
// that a QPointer has become null, because an emptied layer does not yet mean that the dialog
// object is gone.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Most callers dereference the result without a check, so the name must exist under that root with
// a matching type.
template <class T>
T* node(QQuickItem* root, const char* name) { return vx::find_node<T>(root, QString::fromLatin1(name)); }

} // namespace

// Time stands under the tests' control in three separate ways: VxFrameClock::advance() gives a
// frame, _driver->advance_by() moves animations, and sendPostedEvents() with MetaCall delivers
// queued calls. A dialog may need one, two or all of them before its state can be checked, so the
// order of these calls in a test matters.
class TestStockDialogs : public QObject {
    Q_OBJECT

    QQuickWindow* _window = nullptr;
    // Lives for one test: init() creates and installs it, cleanup() deletes it.
    VxAnimationDriver* _driver = nullptr;

    // Looks the singleton up on each call, so the tests hold no pointer to it across
    // VxModal::reset().
    VxModal* modal() { return VxModal::inst(); }

    // Replaces the current window, if there is one, and attaches the layer to the new content
    // item. init() calls it for each test; a test that needs another size calls it again before
    // opening its dialog.
    void open_window(int w, int h) {
        delete _window;
        _window = new QQuickWindow();
        _window->resize(w, h);
        modal()->attach_to(_window->contentItem());
        _window->show();
        // Runs the event loop until the window is exposed or the wait times out. On failure
        // QVERIFY returns from this helper only, and the calling test goes on.
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }

    // A dialog's show ends: the centre dialog waits one frame first.
    void finish_show() {
        // The frame must come before the animation time. In the other order the 300 would be spent
        // while a centre dialog has no animation running yet.
        VxFrameClock::inst().advance();
        _driver->advance_by(300);
    }

private slots:
    // Runs once, before the first test. The expected texts "Cancel" and "Confirm" further down
    // depend on the English table loaded here.
    void initTestCase() {
        VxTranslations::load("en");
        // With the clock in manual mode a test can act between opening a centre dialog and the
        // frame that starts its show.
        VxFrameClock::inst().set_manual(true);
    }
    // Runs before every test and every data row, so no dialog or animation carries over from the
    // one before. The driver is installed before a window or dialog exists.
    void init() {
        VxModal::reset();
        _driver = new VxAnimationDriver();
        _driver->install();
        open_window(750, 1334);
    }
    // The layer is reset while the window and its content item still exist, and the driver goes
    // last, after everything it could be animating.
    void cleanup() {
        VxModal::reset();
        delete _window;
        _window = nullptr;
        delete _driver;
    }

    // With no window attached, the helpers must decline quietly: opening returns null, showing
    // leaves the item unparented, and closing an unknown name changes nothing.
    void without_the_layer_nothing_is_built() {
        VxModal::reset(); // detached from the window
        QVERIFY(!UtilIO::get_global_model());
        auto info = std::make_shared<DialogInfo>();
        QVERIFY(!UtilIO::show_center_dialog(info, "x"));
        // Lives on the stack, so a show_dialog() that took ownership and deleted it would destroy
        // it twice.
        QQuickItem loose;
        UtilIO::show_dialog(&loose, "y"); // neither shown nor freed
        QVERIFY(!loose.parentItem());
        UtilIO::close_dialog("y");
        QVERIFY(modal()->is_empty());
    }

    // The centre dialog shows its info's texts and closes with the button's type.
    void center_dialog_buttons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("callback");
        QTest::newRow("submit") << "BtnSubmit" << "submit";
        QTest::newRow("cancel") << "BtnCancel" << "cancel";
        // An empty callback means that neither callback may run, which the comparison in the test
        // turns into an empty list.
        QTest::newRow("close") << "BtnClose" << "";
    }

    // Follows one centre dialog from opening to destruction for each button. The callback is
    // expected only after the hide has ended, unlike the input dialog, which submits during the
    // click.
    void center_dialog_buttons() {
        QFETCH(QString, button);
        QFETCH(QString, callback);
        QCOMPARE(UtilIO::get_global_model(), modal());
        QStringList calls;
        auto info = std::make_shared<DialogInfo>();
        info->title = "Delete this model?";
        info->content = "It cannot be undone.";
        // Only the submit text is overridden, so the cancel button shows what happens when the
        // info gives no text of its own.
        info->txt_submit = "Delete";
        info->on_submit = [&](const QVariant&) { calls << "submit"; };
        info->on_cancel = [&] { calls << "cancel"; };
        QPointer<QQuickItem> dialog = UtilIO::show_center_dialog(info, "confirm");
        QVERIFY(qobject_cast<VxCenterDialog*>(dialog));
        QVERIFY(modal()->is_dialog_show("confirm"));

        auto* title = node<VxLabel>(dialog, "LabelTitle");
        auto* content = node<VxLabel>(dialog, "LabelContent");
        QCOMPARE(title->text(), info->title);
        QVERIFY(title->isVisible());
        QCOMPARE(content->text(), info->content);
        QCOMPARE(node<VxButton>(dialog, "BtnSubmit")->content(), QString("Delete"));
        QCOMPARE(node<VxButton>(dialog, "BtnCancel")->content(), QString("LOC_CANCEL")); // the layout's
        // content() gives the raw key, while the label inside the button gives the translated
        // text. The search starts at the button because the dialog has a LabelContent of its own.
        QCOMPARE(node<VxLabel>(node<VxButton>(dialog, "BtnCancel"), "LabelContent")->shown_text(), QString("Cancel"));

        finish_show();
        // The close button is a VxBgButton and the other two are VxButton, so the lookup goes
        // through the base type they share.
        node<VxAbstractButton>(dialog, button.toLatin1().constData())->click();
        QVERIFY(calls.isEmpty()); // after the hide
        _driver->advance_by(300);
        // For the "submit" row this expects exactly one entry, "submit"; a second call or a stray
        // cancel would fail as well.
        QCOMPARE(calls, callback.isEmpty() ? QStringList{} : QStringList{callback});
        QVERIFY(modal()->is_empty());
        // The layer has already let go of the dialog, but its deletion is still queued.
        flush_deletes();
        QVERIFY(!dialog);
    }

    // The text-input dialog starts with the content and the translated placeholder, focused
    // with the caret at the end; confirm hands the text over at once, before the hide has
    // ended; the close button hands nothing over.
    void input_dialog_data() {
        QTest::addColumn<QString>("button");
        // Holds the whole expected list, so one comparison covers a missing, a wrong and a
        // repeated submission.
        QTest::addColumn<QStringList>("submitted");
        QTest::newRow("confirm") << "BtnConfirm" << QStringList{"a red chair, edited"};
        QTest::newRow("close") << "BtnClose" << QStringList{};
    }
    void input_dialog() {
        QFETCH(QString, button);
        QFETCH(QStringList, submitted);
        QStringList got;
        auto info = std::make_shared<DialogInfo>();
        info->title = "LOC_CUSTOM_BG";
        info->content = "a red chair";
        info->params = {{"placeholder", "LOC_IMG_DESC_HINT"}};
        info->on_submit = [&](const QVariant& text) { got << text.toString(); };
        auto* dialog = qobject_cast<DialogInput*>(VxLayoutLoader::inst().instantiate("widgets/dialog/dialog_input", {}, false));
        QVERIFY(dialog);
        // The info is set before the dialog is shown; its content becomes the input's starting
        // text.
        dialog->set_info(info);
        QPointer<DialogInput> guard(dialog);
        modal()->show_dialog(dialog);
        // Focus is requested through a queued call, so without this step the focus and caret
        // checks below would run too early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // the deferred focus
        auto* input = node<VxInput>(dialog, "Input");
        QCOMPARE(input->text(), QString("a red chair"));
        QCOMPARE(input->placeholder_text(), qtTrId("LOC_IMG_DESC_HINT"));
        QVERIFY(input->has_focus() && !input->has_selection());
        // "a red chair" has 11 characters, so position 11 is just behind the last one.
        QCOMPARE(input->editor()->property("cursorPosition").toInt(), 11);
        finish_show();
        // Differs from info->content, which proves that confirm hands over the current text and
        // not the initial one.
        input->set_text("a red chair, edited");
        node<VxAbstractButton>(dialog, button.toLatin1().constData())->click();
        QCOMPARE(got, submitted);
        // The dialog must still exist here and be on its way out, which places the submission
        // before the end of the hide.
        QVERIFY(guard && dialog->is_closing());
        _driver->advance_by(300);
        // Checked again after the hide, so that its end does not submit a second time.
        QCOMPARE(got, submitted);
        QVERIFY(modal()->is_empty());
        flush_deletes();
        QVERIFY(!guard);
    }

    // With both action buttons hidden, their wrapper must go too, while the close button stays as
    // the way out. No frame is advanced, so these states must hold as soon as the dialog is
    // opened.
    void center_dialog_hidden_parts() {
        auto info = std::make_shared<DialogInfo>();
        info->hide_cancel = true;
        info->hide_submit = true;
        QQuickItem* dialog = UtilIO::show_center_dialog(info);
        QVERIFY(!node<QQuickItem>(dialog, "ActionsWrapper")->isVisible());
        QVERIFY(node<VxBgButton>(dialog, "BtnClose")->isVisible());
        QVERIFY(!node<VxLabel>(dialog, "LabelTitle")->isVisible()); // empty title
        QVERIFY(!node<VxLabel>(dialog, "LabelContent")->isVisible());
    }

    void center_dialog_metrics_data() {
        QTest::addColumn<QList<double>>("window"); // width, height, safe left, safe right
        QTest::addColumn<QList<int>>("expected");  // side, inner, compact, text height, gap, font
        // The inner margin of 43 at width 750 halves to 21.5 at 375, rounds to 22 and is raised to
        // the minimum of 24. The side margin halves from 50 to 25 and stays above it.
        QTest::newRow("375 wide: 21.5 rounds to 22, below 24") << QList<double>{375, 667, 0, 0} << QList<int>{25, 24, 1, 64, 16, 24};
        QTest::newRow("full design width") << QList<double>{750, 1334, 0, 0} << QList<int>{50, 43, 0, 100, 40, 28};
        // The margins keep their full-width values because they follow the width; the low height
        // only switches the compact figures on.
        QTest::newRow("low window is compact") << QList<double>{750, 700, 0, 0} << QList<int>{50, 43, 1, 64, 16, 24};
        // The safe margins leave 750 - 80 = 670, so 50 * 670 / 750 = 44.7 gives 45 and 43 * 670 /
        // 750 = 38.4 gives 38.
        QTest::newRow("safe margins narrow it") << QList<double>{750, 1334, 40, 40} << QList<int>{45, 38, 0, 100, 40, 28};
        // 10 - 40 is negative, yet both margins stop at 24. The result is compact although the
        // window is tall, so width counts for that too.
        QTest::newRow("no safe width left") << QList<double>{10, 1334, 20, 20} << QList<int>{24, 24, 1, 64, 16, 24};
    }

    void center_dialog_metrics() {
        QFETCH(QList<double>, window);
        QFETCH(QList<int>, expected);
        const auto m = VxCenterDialog::metrics_for(window[0], window[1], window[2], window[3]);
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        QCOMPARE((QList<int>{m.side_margin, m.inner_margin, int(m.compact), m.text_min_height,
                             m.action_separation, m.button_font_size}),
                 expected);
    }

    // Checks that the figures of the first metrics row reach the actual nodes: 25 outside, 24
    // inside, spacing 16, font 24 and text height 64.
    void center_dialog_lays_out_a_small_window() {
        open_window(375, 667);
        QQuickItem* dialog = UtilIO::show_center_dialog(std::make_shared<DialogInfo>());
        // One frame is enough for the layout to settle; the show animation need not run.
        VxFrameClock::inst().advance();
        QCOMPARE(dialog->width(), 375.0);
        QCOMPARE(node<QQuickItem>(dialog, "MarginOuter")->property("margin_left").toDouble(), 25.0);
        QCOMPARE(node<QQuickItem>(dialog, "MarginInner")->property("margin_right").toDouble(), 24.0);
        QCOMPARE(node<QQuickItem>(dialog, "ActionsWrapper")->property("spacing").toDouble(), 16.0);
        QCOMPARE(node<VxButton>(dialog, "BtnSubmit")->font_size(), 24);
        QCOMPARE(node<VxLabel>(dialog, "LabelContent")->minimum_height(), 64.0);
    }

    // Covers the wait between opening and the first frame: a dialog taken out of its parent in
    // that time must not start its show when the frame comes.
    void center_dialog_removed_before_its_frame_never_shows() {
        auto* dialog = qobject_cast<VxDialogBase*>(UtilIO::show_center_dialog(std::make_shared<DialogInfo>()));
        QSignalSpy started(dialog, &VxDialogBase::start_toggle_show);
        vx::remove_child(dialog);
        VxFrameClock::inst().advance();
        QCOMPARE(started.count(), 0);
        // Removing the dialog from its parent does not free it, so the test deletes it.
        delete dialog;
    }

    // Closed before its deferred show starts: the hide runs to its end and the layer empties.
    void dialog_closed_before_its_show_goes_data() {
        QTest::addColumn<bool>("menu");
        QTest::newRow("centre dialog, before its frame") << false;
        QTest::newRow("menu, before its placement") << true;
    }
    void dialog_closed_before_its_show_goes() {
        QFETCH(bool, menu);
        // Destroyed when the test returns, before cleanup() deletes the window it is parented to.
        // Only the menu row uses it.
        QQuickItem anchor_button(_window->contentItem());
        anchor_button.setSize(QSizeF(80, 40));
        auto info = std::make_shared<DialogInfo>();
        QPointer<QQuickItem> dialog = menu ? UtilIO::show_menu_dialog(info, &anchor_button, VxMenuDialog::TOP_LEFT, 8, "early")
                                           : UtilIO::show_center_dialog(info, "early");
        QVERIFY(dialog);
        UtilIO::close_dialog("early");
        // The menu's placement waits for a queued call and the centre dialog for a frame. Both are
        // delivered after the close, so a show that was still pending gets its chance to start and
        // must not keep the dialog alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        finish_show();
        // Leaves time for a hide that only began during the step before.
        _driver->advance_by(300);
        QVERIFY(modal()->is_empty());
        flush_deletes();
        QVERIFY(!dialog);
    }

    // The bottom sheet: its backdrop closes it only when allowed; on_close runs on every removal.
    void bottom_sheet_closing_data() {
        QTest::addColumn<bool>("mask_closeable");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closed");
        QTest::newRow("backdrop, not closeable") << false << "backdrop" << false;
        QTest::newRow("backdrop, closeable") << true << "backdrop" << true;
        // Not being closeable by the backdrop must not block the other ways out, so this row and
        // the next keep the flag false.
        QTest::newRow("close button") << false << "close" << true;
        QTest::newRow("by name through the layer") << false << "name" << true;
    }

    // Each way of closing must end in on_close alone; neither on_submit nor on_cancel may run,
    // even for the close button.
    void bottom_sheet_closing() {
        QFETCH(bool, mask_closeable);
        QFETCH(QString, how);
        QFETCH(bool, closed);
        QStringList calls;
        auto info = std::make_shared<DialogInfo>();
        info->title = "[center][b]Options[/b][/center]";
        info->content = "Pick one";
        info->mask_closeable = mask_closeable;
        info->on_submit = [&](const QVariant&) { calls << "submit"; };
        info->on_cancel = [&] { calls << "cancel"; };
        info->on_close = [&] { calls << "close"; };
        QPointer<QQuickItem> sheet = UtilIO::show_bottom_dialog(info, "sheet");
        QVERIFY(qobject_cast<VxBottomDialog*>(sheet));
        QCOMPARE(node<VxLabel>(sheet, "LabelTitle")->text(), info->title);
        QVERIFY(node<VxLabel>(sheet, "LabelTitle")->bbcode());
        QCOMPARE(node<VxLabel>(sheet, "LabelContent")->text(), info->content);
        QVERIFY(node<QQuickItem>(sheet, "LabelWrapper")->isVisible());
        // The bottom sheet needs no frame step before its animation, unlike the centre dialog.
        _driver->advance_by(300);

        if (how == "backdrop") node<VxAbstractButton>(sheet, "BtnBg")->click();
        else if (how == "close") node<VxAbstractButton>(sheet, "BtnClose")->click();
        else UtilIO::close_dialog("sheet");
        _driver->advance_by(300);
        flush_deletes();
        // One flag drives all three checks: a refused backdrop click must leave the sheet alive,
        // the callbacks silent and the layer occupied.
        QCOMPARE(sheet.isNull(), closed);
        QCOMPARE(calls, closed ? QStringList{"close"} : QStringList{});
        QCOMPARE(modal()->is_empty(), closed);
    }

    // Known tags become styled text and the centring tag is dropped, while angle brackets in the
    // title are turned into entities. Markup inside a title is therefore displayed as characters
    // and not interpreted.
    void bbcode_title_is_escaped_text() {
        QCOMPARE(VxLabel::bbcode_to_styled("[center][b]<img src=x>[/b][/center]"), QString("<b>&lt;img src=x&gt;</b>"));
        QCOMPARE(VxLabel::bbcode_to_styled("[color=#ff0000]a[/color][u]b[/u]"), QString("<font color=\"#ff0000\">a</font><u>b</u>"));
    }

    void menu_placement_data() {
        QTest::addColumn<int>("orientation");
        // The top left corner of the content; the next column is the point on the button from
        // which the menu is revealed.
        QTest::addColumn<QPointF>("content");
        QTest::addColumn<QPointF>("anchor");
        // Anchor at (100, 200), 80 by 40; content 120 by 60; offset 8.
        QTest::newRow("TOP_LEFT") << int(VxMenuDialog::TOP_LEFT) << QPointF(100, 248) << QPointF(100, 240);
        // The orientation names the corner of the content that meets the button, so TOP puts the
        // content below it: y = 200 + 40 + 8 = 248. RIGHT aligns the right edges: x = 100 + 80 -
        // 120 = 60.
        QTest::newRow("TOP_RIGHT") << int(VxMenuDialog::TOP_RIGHT) << QPointF(60, 248) << QPointF(180, 240);
        // BOTTOM puts the content above the button: y = 200 - 8 - 60 = 132. The anchor stays on
        // the button's top edge at 200, without the offset.
        QTest::newRow("BOTTOM_LEFT") << int(VxMenuDialog::BOTTOM_LEFT) << QPointF(100, 132) << QPointF(100, 200);
        QTest::newRow("BOTTOM_RIGHT") << int(VxMenuDialog::BOTTOM_RIGHT) << QPointF(60, 132) << QPointF(180, 200);
    }

    void menu_placement() {
        QFETCH(int, orientation);
        QFETCH(QPointF, content);
        QFETCH(QPointF, anchor);
        QPointF c, a;
        // The data row carries the enum as an int, so it is cast back here.
        VxMenuDialog::place(static_cast<VxMenuDialog::ORIENTATION>(orientation), QPointF(100, 200), QSizeF(80, 40),
                            QSizeF(120, 60), 8, &c, &a);
        QCOMPARE(c, content);
        QCOMPARE(a, anchor);
    }

    void menu_dialog_shows_from_its_anchor() {
        QQuickItem anchor_button(_window->contentItem());
        anchor_button.setPosition(QPointF(100, 200));
        anchor_button.setSize(QSizeF(80, 40));
        QStringList calls;
        auto info = std::make_shared<DialogInfo>();
        info->on_cancel = [&] { calls << "cancel"; };
        auto* menu = qobject_cast<VxMenuDialog*>(
            UtilIO::show_menu_dialog(info, &anchor_button, VxMenuDialog::TOP_RIGHT, 8, "menu"));
        QVERIFY(menu);
        QSignalSpy finished(menu, &VxDialogBase::on_anim_finished);
        QSignalSpy started(menu, &VxDialogBase::start_toggle_show);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // placed after ready
        // The same button rectangle as in the TOP_RIGHT placement row, so the same anchor: 100 +
        // 80 and 200 + 40. The content's size has no part in it.
        QCOMPARE(menu->anchor_point(), QPointF(180, 240));
        QCOMPARE(menu->anim_node()->property("origin_pos").toPointF(), QPointF(180, 240));
        QCOMPARE(menu->anim_node()->property("dialog_type").toInt(), 1);
        _driver->advance_by(300);
        QCOMPARE(finished.count(), 1);
        // Closes with the cancel type directly, without a button, which must lead to on_cancel.
        menu->_on_close(VxDialogBase::CANCEL);
        _driver->advance_by(300);
        QCOMPARE(started.count(), 0); // its own show and hide emit no start signal
        QCOMPARE(calls, QStringList{"cancel"});
        QVERIFY(modal()->is_empty());
    }

    // The alert plays its layout's animations; its hide frees it without callbacks.
    void alert_shows_and_frees_itself() {
        auto* alert = qobject_cast<DialogAlert*>(
            VxLayoutLoader::inst().instantiate("widgets/dialog/dialog_alert", {}, false));
        QVERIFY(alert);
        QStringList calls;
        auto info = std::make_shared<DialogInfo>();
        info->content = "LOC_CONFIRM";
        info->on_submit = [&](const QVariant&) { calls << "submit"; };
        info->on_cancel = [&] { calls << "cancel"; };
        alert->set_info(info);
        QPointer<DialogAlert> guard(alert);
        QSignalSpy finished(alert, &VxDialogBase::on_anim_finished);
        UtilIO::show_dialog(alert);
        QCOMPARE(node<VxLabel>(alert, "LabelContent")->shown_text(), QString("Confirm"));
        // Before the first animation step the bubble is fully shrunk, so it does not flash at full
        // size.
        QCOMPARE(node<QQuickItem>(alert, "MarginContainer2")->scale(), 0.0);
        // Stops at the finish signal and gives up after 25 steps of 16, which is 400, so a show
        // that never ends fails the next check instead of hanging.
        for (int i = 0; i < 25 && finished.isEmpty(); ++i) _driver->advance_by(16);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toBool(), true);
        QCOMPARE(node<QQuickItem>(alert, "MarginContainer2")->scale(), 1.0);

        alert->toggle_show(false);
        // The guard is tested before it is used, because the alert may be destroyed while the hide
        // is being stepped.
        for (int i = 0; i < 20 && guard && guard->isVisible(); ++i) _driver->advance_by(16);
        flush_deletes();
        QVERIFY(!guard);
        // Still the one signal from the show: the alert's hide does not report through
        // on_anim_finished.
        QCOMPARE(finished.count(), 1);
        QVERIFY(calls.isEmpty());
        QVERIFY(modal()->is_empty());
    }

    // Through the pop-in the icon rides on the bubble: it sits at the bubble's corner, raised by
    // 35 % of the bubble's height, at the bubble's scale, in every frame. At rest a backing dims
    // the whole window behind the bubble, so page text does not run into it.
    void alert_icon_rides_on_its_bubble_over_a_backing() {
        auto* alert = qobject_cast<DialogAlert*>(
            VxLayoutLoader::inst().instantiate("widgets/dialog/dialog_alert", {}, false));
        QVERIFY(alert);
        auto info = std::make_shared<DialogInfo>();
        info->content = "LOC_PAGE_LOAD_HINT";
        alert->set_info(info);
        QSignalSpy finished(alert, &VxDialogBase::on_anim_finished);
        UtilIO::show_dialog(alert);
        auto* bubble = node<QQuickItem>(alert, "MarginContainer2");
        auto* icon = node<QQuickItem>(alert, "MarginContainerSmallIcon");
        QVERIFY(bubble && icon);
        int checked = 0;
        for (int i = 0; i < 30 && finished.isEmpty(); ++i) {
            _driver->advance_by(16);
            const qreal s = bubble->scale();
            // At a tiny scale the offsets nearly vanish, and the position check would pass
            // whatever the icon did.
            if (s < 0.1) continue;
            ++checked;
            // The rise is given in the bubble's own coordinates, so mapping to the scene shrinks
            // it along with the bubble. Negative y points upwards.
            const QPointF expected = bubble->mapToScene(QPointF(0, -bubble->height() * DialogAlert::ICON_RISE));
            const QPointF at = icon->mapToScene(QPointF(0, 0));
            QVERIFY2(QLineF(at, expected).length() < 0.5,
                     qPrintable(QStringLiteral("scale %1: icon at (%2, %3), corner at (%4, %5)")
                                    .arg(s).arg(at.x()).arg(at.y()).arg(expected.x()).arg(expected.y())));
            // The position alone would not reveal an icon drawn at the wrong size, so its width on
            // screen is compared with its own width times the bubble's scale.
            const qreal shown_width = icon->mapRectToScene(QRectF(0, 0, icon->width(), 1)).width();
            QVERIFY(qAbs(shown_width - icon->width() * s) < 0.5);
        }
        // Keeps the test from passing without having compared enough frames.
        QVERIFY(checked >= 5);
        QCOMPARE(finished.count(), 1);
        auto* backing = node<QQuickItem>(alert, "Backing");
        QVERIFY(backing);
        const QRectF covered = backing->mapRectToScene(QRectF(0, 0, backing->width(), backing->height()));
        QVERIFY(covered.contains(QRectF(QPointF(0, 0), _window->size())));
        QVERIFY(backing->isVisible() && backing->opacity() > 0.3);
    }

    // Without its animations the alert logs, shows its bubble at full size and reports the show.
    void alert_without_animations_shows_at_full_size() {
        QQmlComponent component(VxLayoutLoader::inst().engine());
        // A minimal alert with a bubble, a label and an icon but no animations, which the regular
        // layout would bring along.
        component.setData("import QtQuick\nimport Quorb\nDialogAlert {\n"
                          "  Item { objectName: \"MarginContainer2\"; width: 300; height: 80\n"
                          "    VxLabel { objectName: \"LabelContent\" }\n"
                          "    Item { objectName: \"MarginContainerSmallIcon\" } }\n"
                          "}\n",
                          QUrl("qrc:/test_alert.qml"));
        auto* alert = qobject_cast<DialogAlert*>(component.create());
        QVERIFY2(alert, qPrintable(component.errorString()));
        QSignalSpy finished(alert, &VxDialogBase::on_anim_finished);
        // Each call accounts for one matching warning, and QtTest fails the test if that warning
        // does not come. Both must be registered before the show.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DialogAlert.*can not play anim"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DialogAlert.*can not play anim")); // the close
        UtilIO::show_dialog(alert);
        // With nothing to animate, the driver is not stepped; delivering queued calls is enough
        // for the show to be reported.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(node<QQuickItem>(alert, "MarginContainer2")->scale(), 1.0);
        UtilIO::close_dialog();
    }

    // The popover sits against its anchor with the content's final size, even when its content
    // settles its size late and the reveal is still scaling it.
    void menu_content_sits_against_its_anchor() {
        QQuickItem anchor_button(_window->contentItem());
        anchor_button.setPosition(QPointF(500, 1100));
        anchor_button.setSize(QSizeF(150, 100));
        auto info = std::make_shared<DialogInfo>();
        info->custom_content = "tests/menu_content";
        quorb::test::LayoutRedirect redirect;
        redirect.files = {{"tests/menu_content", "widgets/dialog_layouts/menu_content.qml"}};
        QQmlEngine* engine = VxLayoutLoader::inst().engine();
        engine->addUrlInterceptor(&redirect);
        // Declared after the redirect, so it runs first at scope exit, even when a QVERIFY returns
        // early. The shared engine therefore never keeps an interceptor that has been destroyed.
        auto restore = qScopeGuard([&] { engine->removeUrlInterceptor(&redirect); });
        auto* menu = qobject_cast<VxMenuDialog*>(
            UtilIO::show_menu_dialog(info, &anchor_button, VxMenuDialog::BOTTOM_RIGHT, 8, "menu"));
        QVERIFY(menu);
        auto* wrapper = node<QQuickItem>(menu, "ContentWrapper");
        QVERIFY(wrapper);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // The content grows after the placement (a positioner settling a frame later).
        QVERIFY(!wrapper->childItems().isEmpty());
        // Resizing after the placement forces the menu to place its content again; a position kept
        // from the old size would fail the corner check below.
        wrapper->childItems().first()->setSize(QSizeF(240, 160));
        for (int i = 0; i < 5; ++i) _driver->advance_by(16); // mid-reveal
        // The mapping includes the reveal's scale, so this is the size as drawn at that moment,
        // not the wrapper's own size.
        const QRectF shown = wrapper->mapRectToItem(menu, QRectF(QPointF(0, 0), wrapper->size()));
        const qreal s = menu->anim_node()->property("progress").toDouble();
        // Confirms that 5 steps of 16 really stopped inside the reveal, without which the width
        // comparison below would mean nothing.
        QVERIFY(s > 0 && s < 1);
        _driver->advance_by(300);
        const QRectF rest = wrapper->mapRectToItem(menu, QRectF(QPointF(0, 0), wrapper->size()));
        QCOMPARE(rest.size(), QSizeF(240, 160));
        // For BOTTOM_RIGHT the right edges align at 500 + 150 = 650, and the bottom edge lies 8
        // above the button's top at 1100.
        QCOMPARE(rest.bottomRight(), QPointF(650, 1100 - 8));
        QVERIFY(shown.width() < rest.width()); // it was revealing then
        UtilIO::close_dialog("menu");
        _driver->advance_by(300);
    }
};

// Supplies main() and runs the private slots as tests; those ending in _data only provide rows.
// The moc file has to be included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestStockDialogs)
#include "tst_stock_dialogs.moc"
