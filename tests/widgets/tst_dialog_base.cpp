// test-label: gui
#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_node.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "prefab/report_handler.h"
#include "test_support.h"
#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Opens and closes dialogs on the modal stack with an animation driver that the tests step in
// milliseconds, and checks reveal values, signal order, callbacks and analytics events. The usual
// path is make_dialog, show_dialog, 300 ms for the reveal, _on_close, and 300 ms for the hide. A
// closed dialog is freed by a deferred delete, which needs an event to be delivered, so this
// function delivers those events before a test checks that the dialog is gone. A fresh stage and a
// fresh analytics recorder are set up for every test.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestDialogBase : public QObject {
    Q_OBJECT

    quorb::test::ModalStage _stage;
    // The window and the driver are borrowed from the stage, so they are valid only between init
    // and cleanup.
    QQuickWindow* _window = nullptr;
    VxAnimationDriver* _driver = nullptr;
    // Shared with the registry, so the test can read the names of the events sent through it.
    std::shared_ptr<RecordingAnalyticsService> _firebase;

    VxModal* modal() { return VxModal::inst(); }

    // A dialog with an animation node, events on, not yet shown.
    VxDialogBase* make_dialog(bool with_node = true) {
        // Created without a parent: show_dialog puts it into the tree, and the end of its close
        // frees it.
        auto* dialog = new VxDialogBase();
        // The event name makes the expected analytics events enter_probe and exit_probe.
        dialog->set_event_name("probe");
        dialog->set_post_enter(true);
        dialog->set_post_exit(true);
        if (with_node) {
            auto* node = new QQuickItem(dialog);
            node->setParentItem(dialog);
            // Without this node a dialog has nothing to animate and ends its show and hide at
            // once, which the tests ask for with with_node false.
            dialog->set_anim_node(node);
        }
        return dialog;
    }

    // Before a reveal has written the property it does not exist, and the conversion gives 0; a
    // test that needs to tell the two apart checks isValid instead.
    qreal progress_of(VxDialogBase* dialog) { return dialog->anim_node()->property("progress").toReal(); }

private slots:
    // Qt Test runs this before each test and each data row, so events recorded for one row cannot
    // be counted in the next.
    void init() {
        AnalyticsRegistry::clear();
        _firebase = std::make_shared<RecordingAnalyticsService>();
        // The recorder is in place before the stage opens and any dialog is shown, so no enter
        // event can be missed.
        AnalyticsRegistry::register_analytics("Firebase", _firebase);
        ReportHandler::reset();
        QVERIFY(_stage.open());
        _window = _stage.window;
        _driver = _stage.driver;
    }
    void cleanup() {
        _stage.close();
        _window = nullptr;
        _driver = nullptr;
        AnalyticsRegistry::clear();
        ReportHandler::reset();
    }

    // The show's reveal at fixed times: "progress" (cubic in and out) and the backdrop (linear).
    void show_reveal_at_fixed_times() {
        VxDialogBase* dialog = make_dialog();
        // Both spies are made before the dialog is shown, because the start signal is emitted
        // inside show_dialog.
        QSignalSpy finished(dialog, &VxDialogBase::on_anim_finished);
        QSignalSpy started(dialog, &VxDialogBase::start_toggle_show);
        modal()->show_dialog(dialog, "d"); // ready: the show starts
        QCOMPARE(started.count(), 1);
        QCOMPARE(progress_of(dialog), 0.0);
        QCOMPARE(dialog->backdrop_opacity(), 0.0);
        // A quarter of the 300 ms: the linear backdrop is at 0.25, while a cubic in-out curve
        // gives 4 x 0.25 cubed, about 0.06, well under the limit of 0.15.
        _driver->advance_by(75);
        QVERIFY(progress_of(dialog) < 0.25 - 0.1); // eased: slow start
        QCOMPARE(dialog->backdrop_opacity(), 0.25);
        _driver->advance_by(75);
        // The easing curve is symmetric, so halfway in time both values are 0.5.
        QCOMPARE(progress_of(dialog), 0.5);
        QCOMPARE(dialog->backdrop_opacity(), 0.5);
        QCOMPARE(finished.count(), 0);
        // 75, 75 and 150 make up the full 300 ms; the finish signal must come here and not before.
        _driver->advance_by(150);
        QCOMPARE(progress_of(dialog), 1.0);
        QCOMPARE(dialog->backdrop_opacity(), 1.0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toBool(), true);
        QCOMPARE(_firebase->names(), QStringList{"enter_probe"});
    }

    // Each row gives the point from which the reveal starts, in the animation node's own
    // coordinates.
    void reveal_parameters_data() {
        QTest::addColumn<int>("anim_type");
        QTest::addColumn<QPointF>("node_pos");
        QTest::addColumn<QPointF>("origin");
        // Half of a dialog of 750 x 1334, with the node at the dialog's corner.
        QTest::newRow("centre expand: the dialog's centre") << int(VxDialogBase::CENTER_EXPAND) << QPointF(0, 0) << QPointF(375, 667);
        QTest::newRow("expand: the origin") << int(VxDialogBase::EXPAND) << QPointF(0, 0) << QPointF(0, 0);
        // The bottom-left corner of the dialog is (0, 1334); seen from a node at (20, 400) that is
        // (-20, 934).
        QTest::newRow("bottom slide: bottom-left seen from the node")
            << int(VxDialogBase::BOTTOM_SLIDE) << QPointF(20, 400) << QPointF(-20, 934);
    }

    void reveal_parameters() {
        QFETCH(int, anim_type);
        QFETCH(QPointF, node_pos);
        QFETCH(QPointF, origin);
        VxDialogBase* dialog = make_dialog();
        dialog->set_anim_type(static_cast<VxDialogBase::ANIM_TYPE>(anim_type));
        // Set before the show, since the origin is worked out from the node's position when the
        // show starts.
        dialog->anim_node()->setPosition(node_pos);
        modal()->show_dialog(dialog);
        // Read without stepping the driver: the parameters must be in place from the first moment
        // of the reveal.
        QCOMPARE(dialog->anim_node()->property("origin_pos").toPointF(), origin);
        QCOMPARE(dialog->anim_node()->property("dialog_type").toInt(), anim_type);
    }

    // The end of a close: hide, on_anim_finished(false), the callback of the close type while the
    // dialog is still in the tree, then it leaves (exit event, the modal stack updated) and is freed.
    void close_end_order_data() {
        QTest::addColumn<int>("close_type");
        QTest::addColumn<QStringList>("expected");
        // Shared by all three rows: whatever the close type, the exit event comes before the stack
        // change and the delete comes last.
        const QStringList tail{"exit_sent", "stack:empty", "freed"};
        QTest::newRow("submit") << int(VxDialogBase::SUBMIT)
                                << (QStringList{"hide_start", "finished:0", "submit(in_tree,no_exit)"} + tail);
        QTest::newRow("cancel") << int(VxDialogBase::CANCEL)
                                << (QStringList{"hide_start", "finished:0", "cancel(in_tree,no_exit)"} + tail);
        QTest::newRow("close: no callback") << int(VxDialogBase::CLOSE)
                                            << (QStringList{"hide_start", "finished:0"} + tail);
    }

    void close_end_order() {
        QFETCH(int, close_type);
        QFETCH(QStringList, expected);
        QStringList order;
        // A guarded pointer, so the note function can still ask about the dialog without touching
        // a deleted object.
        QPointer<VxDialogBase> dialog = make_dialog();
        auto info = std::make_shared<DialogInfo>();
        // Writes down the state at the moment of the call, so an entry such as
        // submit(in_tree,no_exit) proves that the callback ran before the dialog left the tree.
        auto note = [&](const QString& what) {
            const bool in_tree = dialog && dialog->is_inside_tree();
            const bool exit_sent = _firebase->names().contains("exit_probe");
            order << QStringLiteral("%1(%2,%3)").arg(what, in_tree ? "in_tree" : "out", exit_sent ? "exit" : "no_exit");
        };
        info->on_submit = [&](const QVariant&) { note("submit"); };
        info->on_cancel = [&] { note("cancel"); };
        dialog->set_info(info);
        modal()->show_dialog(dialog, "named");
        // Lets the show finish before the connections are made, so that only signals of the close
        // end up in the order list.
        _driver->advance_by(300);

        QObject ctx; // the connections end with this row
        connect(dialog, &VxDialogBase::start_toggle_show, &ctx, [&](bool s) { if (!s) order << "hide_start"; });
        // The flag is written as a number, so the end of a hide reads finished:0.
        connect(dialog, &VxDialogBase::on_anim_finished, &ctx, [&](bool s) { order << QStringLiteral("finished:%1").arg(s); });
        connect(modal(), &VxModal::on_dialog_changed, &ctx, [&] {
            // Looked up when the stack changes, so the entry appears only if the exit event had
            // already been sent by then.
            if (_firebase->names().contains("exit_probe")) order << "exit_sent";
            order << (modal()->is_empty() ? "stack:empty" : "stack:other");
        });
        connect(dialog, &QObject::destroyed, &ctx, [&] { order << "freed"; });

        dialog->_on_close(close_type);
        // The dialog stays on the modal stack while it hides; it leaves only when the hide has
        // ended.
        QVERIFY(modal()->is_dialog_show("named"));
        // The hide runs the reveal backwards over the same 300 ms, so progress is again 0.5 at the
        // halfway point.
        _driver->advance_by(150);
        QCOMPARE(progress_of(dialog), 0.5);
        // Neither the callback nor the stack change may come before the hide has ended.
        QVERIFY(order == QStringList{"hide_start"});
        _driver->advance_by(150);
        // The freed entry is added only by this call, so it must come before the comparison.
        flush_deletes();
        QCOMPARE(order, expected);
        QVERIFY(!dialog);
        QCOMPARE(_firebase->names(), (QStringList{"enter_probe", "exit_probe"}));
    }

    void second_close_is_ignored() {
        int submits = 0, cancels = 0;
        QPointer<VxDialogBase> dialog = make_dialog();
        auto info = std::make_shared<DialogInfo>();
        info->on_submit = [&](const QVariant&) { ++submits; };
        info->on_cancel = [&] { ++cancels; };
        dialog->set_info(info);
        modal()->show_dialog(dialog);
        _driver->advance_by(300);
        // Made after the show, so the one signal it counts is the start of the hide.
        QSignalSpy hides(dialog, &VxDialogBase::start_toggle_show);

        dialog->_on_close(VxDialogBase::SUBMIT);
        // A third of the way into the hide, so both further close requests meet a dialog that is
        // already closing.
        _driver->advance_by(100);
        dialog->_on_close(VxDialogBase::CANCEL);
        modal()->close_dialog(); // on_dismiss while hiding
        QCOMPARE(hides.count(), 1);
        QCOMPARE(dialog->close_type(), VxDialogBase::SUBMIT);
        // 100 and 200 ms make one hide of 300; had a later request restarted it, the dialog would
        // still be there.
        _driver->advance_by(200);
        flush_deletes();
        QVERIFY(!dialog);
        // The first request decides: its type is kept, its callback runs once, and the later
        // cancel leaves no trace.
        QCOMPARE(submits, 1);
        QCOMPARE(cancels, 0);
        QVERIFY(modal()->is_empty());
    }

    // Without its animation node a dialog still opens and closes, at once, with the diagnostic.
    void dialog_without_anim_node_finishes_at_once() {
        int submits = 0;
        // The QPointer turns null on deletion, which the last check relies on.
        QPointer<VxDialogBase> dialog = make_dialog(false);
        auto info = std::make_shared<DialogInfo>();
        info->on_submit = [&](const QVariant&) { ++submits; };
        dialog->set_info(info);
        QSignalSpy finished(dialog, &VxDialogBase::on_anim_finished);
        QSignalSpy all_closed(modal(), &VxModal::on_all_dialog_closed);

        // Must be announced before the call that logs it; Qt Test also fails the test if the
        // message does not come. The hide logs it too, so it is announced again below.
        QTest::ignoreMessage(QtWarningMsg, "VxDialogBase can not play anim, please connect the anim node");
        modal()->show_dialog(dialog, "bare");
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toBool(), true);

        QTest::ignoreMessage(QtWarningMsg, "VxDialogBase can not play anim, please connect the anim node");
        dialog->_on_close(VxDialogBase::SUBMIT);
        // The driver is not stepped in this test: the finish signal, the callback and the stack
        // change all have to happen within _on_close.
        QCOMPARE(finished.count(), 2);
        QCOMPARE(submits, 1);
        QVERIFY(modal()->is_empty());
        QCOMPARE(all_closed.count(), 1);
        // Only the delete itself is deferred, so it alone still needs the event delivery.
        flush_deletes();
        QVERIFY(!dialog);
    }

    void show_anim_off_ends_the_show_at_once() {
        QPointer<VxDialogBase> dialog = make_dialog();
        // Applies to one show only: the flag reads true again afterwards, so the later hide is
        // animated.
        dialog->set_show_anim(false);
        QSignalSpy started(dialog, &VxDialogBase::start_toggle_show);
        QSignalSpy finished(dialog, &VxDialogBase::on_anim_finished);
        modal()->show_dialog(dialog);
        // Even without an animation the start and finish signals are both sent, so listeners see
        // the same pair as in an animated show.
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(dialog->show_anim());
        QVERIFY(!dialog->anim_node()->property("progress").isValid()); // the reveal is not touched

        dialog->on_dismiss(); // the hide is animated
        QCOMPARE(finished.count(), 1);
        _driver->advance_by(150);
        QCOMPARE(progress_of(dialog), 0.5);
        _driver->advance_by(150);
        // One finish from the show and one from the hide, the latter only after its full 300 ms.
        QCOMPARE(finished.count(), 2);
    }

    void no_info_runs_no_callback() {
        QPointer<VxDialogBase> dialog = make_dialog();
        modal()->show_dialog(dialog);
        _driver->advance_by(300);
        // A submit with no DialogInfo set must skip the callback and still take the dialog through
        // its hide, off the stack and to its deletion.
        dialog->_on_close(VxDialogBase::SUBMIT);
        _driver->advance_by(300);
        flush_deletes();
        QVERIFY(!dialog);
        QVERIFY(modal()->is_empty());
    }
};

QTEST_MAIN(TestDialogBase)
#include "tst_dialog_base.moc"
