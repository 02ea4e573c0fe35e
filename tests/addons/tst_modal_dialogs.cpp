// test-label: unit
#include "addons/modal/vx_modal.h"
#include "engine/vx_node.h"
#include "test_support.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A dialog that closes the way the dialog base does: asked to dismiss, it hides and then frees
// itself (finish()).
class DismissibleDialog : public QQuickItem {
    Q_OBJECT
public:
    // Counts the close requests, so a test can tell being asked to leave from having left.
    int dismissed = 0;
    // Leaves the item where it is; a test ends the hide itself by calling finish().
    Q_INVOKABLE void on_dismiss() { ++dismissed; }
    void finish() { vx::free_node(this); }
};

// Deferred deletes normally wait for the event loop. Sending them by hand, for all receivers, lets
// a test look at its QPointers straight afterwards.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// The tests share the one VxModal instance and compare exact stacks and signal counts, so each
// must start from an empty layer.
class TestModalDialogs : public QObject {
    Q_OBJECT

    VxModal* modal() { return VxModal::inst(); }

    // Shows plain nodes (no on_dismiss) under the given names, bottom first.
    QList<QPointer<QQuickItem>> show_plain(const QStringList& names) {
        // QPointer turns null when its node is destroyed, which is how the tests see whether a
        // dialog was freed.
        QList<QPointer<QQuickItem>> nodes;
        for (const QString& name : names) {
            auto* node = new QQuickItem();
            modal()->show_dialog(node, name);
            nodes << node;
        }
        return nodes;
    }

private slots:
    // QtTest runs this before every test and every data row, so names recorded by one row cannot
    // reach the next.
    void init() { VxModal::reset(); }
    void cleanupTestCase() { VxModal::reset(); }

    // Each row starts from the stack "a", "b", "" (bottom to top) and gives the names that remain
    // after one close.
    void close_picks_the_dialog_data() {
        QTest::addColumn<QString>("close_name");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("by name, bottom") << "a" << QStringList{"b", ""};
        QTest::newRow("by name, middle") << "b" << QStringList{"a", ""};
        QTest::newRow("no name: the top one") << "" << QStringList{"a", "b"};
        QTest::newRow("unknown name: nothing") << "zzz" << QStringList{"a", "b", ""};
    }

    void close_picks_the_dialog() {
        QFETCH(QString, close_name);
        QFETCH(QStringList, left);
        const auto nodes = show_plain({"a", "b", ""});
        QCOMPARE(modal()->dialog_names(), (QStringList{"a", "b", ""}));
        QCOMPARE(modal()->top_dialog(), nodes[2].data());
        QVERIFY(modal()->is_dialog_show("a") && modal()->is_dialog_show("b"));
        QVERIFY(!modal()->is_dialog_show("c"));

        QSignalSpy changed(modal(), &VxModal::on_dialog_changed);
        modal()->close_dialog(close_name);
        QCOMPARE(modal()->dialog_names(), left);
        // Three names left means nothing matched, so no signal: "zzz" expects 0, while "a" leaves
        // two names and expects 1.
        QCOMPARE(changed.count(), left.size() == 3 ? 0 : 1);
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")})
            QCOMPARE(modal()->is_dialog_show(name), left.contains(name));

        // A node without on_dismiss leaves at once: hidden, out of the tree, freed later.
        flush_deletes();
        int alive = 0;
        // Nodes still stacked must survive the flush, so closing "b" leaves two live pointers out
        // of three.
        for (const auto& node : nodes) alive += node ? 1 : 0;
        QCOMPARE(alive, left.size());
        // shown_dialogs() records what was shown, not what is open: it still holds three names
        // after a close.
        QCOMPARE(modal()->shown_dialogs(), (QStringList{"a", "b", ""}));
    }

    void same_name_twice_closes_the_top_one() {
        const auto nodes = show_plain({"x", "y", "x"});
        // The match is searched from the top: of "x", "y", "x" the last one goes, and the name
        // still counts as shown because of the bottom one.
        modal()->close_dialog("x");
        QCOMPARE(modal()->dialog_names(), (QStringList{"x", "y"}));
        QVERIFY(modal()->is_dialog_show("x"));
        flush_deletes();
        QVERIFY(nodes[0] && !nodes[2]);
    }

    // How a dialog can leave without the layer closing it; the stack follows in every case.
    void dialog_leaving_by_itself_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("still_alive");
        QTest::newRow("deleted") << "delete" << false;
        QTest::newRow("freed at the end of its hide") << "free_node" << false;
        QTest::newRow("moved under another item") << "reparent" << true;
    }

    void dialog_leaving_by_itself() {
        QFETCH(QString, how);
        QFETCH(bool, still_alive);
        QQuickItem elsewhere;
        const auto nodes = show_plain({"first", "second"});
        QStringList events;
        QObject listener;
        // The lambdas read the layer while the signal is being emitted, so the recorded text
        // proves the stack was already updated by then. The listener is declared after the list,
        // so it is destroyed first and disconnects them.
        connect(modal(), &VxModal::on_dialog_changed, &listener,
                [&] { events << QStringLiteral("changed:%1").arg(modal()->dialog_names().join(',')); });
        connect(modal(), &VxModal::on_all_dialog_closed, &listener,
                [&] { events << QStringLiteral("all_closed:%1").arg(modal()->is_empty()); });

        auto leave = [&](QQuickItem* node) {
            if (how == "delete") delete node;
            else if (how == "free_node") vx::free_node(node);
            else node->setParentItem(&elsewhere);
        };
        leave(nodes[0]);
        // Checked before flush_deletes(): even a node freed with vx::free_node must leave the
        // stack at once, not when its deferred delete runs.
        QCOMPARE(events, (QStringList{"changed:second"}));
        leave(nodes[1]);
        // The last removal reports the change first, with an empty name list, and then that all
        // are closed; the 1 is is_empty() being true.
        QCOMPARE(events, (QStringList{"changed:second", "changed:", "all_closed:1"}));
        QVERIFY(modal()->is_empty());

        flush_deletes();
        QCOMPARE(!nodes[0].isNull(), still_alive);
        QCOMPARE(!nodes[1].isNull(), still_alive);
        if (still_alive) {
            // The layer let go of it: freeing the layer's content leaves it alone.
            VxModal::reset();
            QVERIFY(nodes[0] && nodes[1]);
            // setParentItem() by itself changes only the visual parent. This checks that QObject
            // ownership moved as well, otherwise the layer could still delete the node.
            QCOMPARE(nodes[0]->parent(), &elsewhere);
            delete nodes[0];
            delete nodes[1];
        }
    }

    void signals_per_add_and_remove() {
        QSignalSpy changed(modal(), &VxModal::on_dialog_changed);
        QSignalSpy all_closed(modal(), &VxModal::on_all_dialog_closed);
        const auto nodes = show_plain({"a", "b"});
        // One signal per dialog added; the closes below continue the same count.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!modal()->is_empty());
        modal()->close_dialog("a");
        QCOMPARE(changed.count(), 3);
        // "b" is still open, so only the next close, which empties the stack, may report all
        // closed.
        QCOMPARE(all_closed.count(), 0);
        modal()->close_dialog();
        QCOMPARE(changed.count(), 4);
        QCOMPARE(all_closed.count(), 1);
        // Nothing left to close: no further signal.
        modal()->close_dialog();
        QCOMPARE(changed.count(), 4);
        QCOMPARE(all_closed.count(), 1);
    }

    void dismissible_dialog_closes_itself() {
        auto* dialog = new DismissibleDialog();
        QPointer<DismissibleDialog> guard(dialog);
        modal()->show_dialog(dialog, "dialog_checkin");
        // Created after show_dialog(), so the signal for adding is not counted and the 1 below is
        // the removal alone.
        QSignalSpy changed(modal(), &VxModal::on_dialog_changed);

        modal()->close_dialog("dialog_checkin");
        QCOMPARE(dialog->dismissed, 1);
        // Still stacked while it plays its hide.
        QVERIFY(modal()->is_dialog_show("dialog_checkin"));
        QCOMPARE(changed.count(), 0);
        // A second close while hiding asks again; the dialog decides.
        modal()->close_dialog();
        QCOMPARE(dialog->dismissed, 2);

        dialog->finish();
        QVERIFY(!modal()->is_dialog_show("dialog_checkin"));
        QCOMPARE(changed.count(), 1);
        flush_deletes();
        QVERIFY(guard.isNull());
    }

    void show_is_guarded() {
        QSignalSpy changed(modal(), &VxModal::on_dialog_changed);
        // QtTest fails the test if this warning does not appear, so the null call must be reported
        // as well as refused.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("show_dialog without a dialog"));
        modal()->show_dialog(nullptr, "none");
        QVERIFY(modal()->is_empty());
        auto* node = new QQuickItem();
        modal()->show_dialog(node, "once");
        // A node already on the stack is not added again: the first name stays and no second
        // signal is sent.
        modal()->show_dialog(node, "twice");
        QCOMPARE(modal()->dialog_names(), QStringList{"once"});
        QCOMPARE(changed.count(), 1);
    }

    void dialog_covers_the_layer() {
        modal()->setSize(QSizeF(750, 1334));
        auto* node = new QQuickItem();
        // An offset that show_dialog() has to reset; starting from 0, 0 would prove nothing.
        node->setPosition(QPointF(10, 20));
        modal()->show_dialog(node);
        QCOMPARE(node->parentItem(), modal());
        QCOMPARE(node->parent(), modal());
        QCOMPARE(QRectF(node->position(), node->size()), QRectF(0, 0, 750, 1334));
        // The dialog must follow later size changes of the layer too, here from 1334 to 1624 high.
        modal()->setSize(QSizeF(750, 1624));
        QCOMPARE(node->size(), QSizeF(750, 1624));
    }

    void reset_frees_the_stack() {
        const auto nodes = show_plain({"a", "b"});
        QSignalSpy all_closed(modal(), &VxModal::on_all_dialog_closed);
        VxModal::reset();
        QVERIFY(modal()->is_empty());
        // No flush_deletes() here: the nodes must already be gone when reset() returns.
        QVERIFY(!nodes[0] && !nodes[1]);
        // Two dialogs go, but the layer reports being empty once.
        QCOMPARE(all_closed.count(), 1);
        // Unlike closing a dialog, reset() also clears the record of shown names.
        QVERIFY(modal()->shown_dialogs().isEmpty());
    }
};

QTEST_MAIN(TestModalDialogs)
#include "tst_modal_dialogs.moc"
