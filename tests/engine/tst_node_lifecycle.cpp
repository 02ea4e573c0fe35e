// test-label: gui
#include "engine/vx_frame_clock.h"
#include "engine/vx_input_blocker.h"
#include "engine/vx_layout.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "fixture_page.h"
#include "test_support.h"

#include <QQmlEngine>
#include <QtTest>
#include <memory>

// Runs the fixture page through a live window: entering and leaving the tree, being readied,
// swapping a held layout, and stopping frames. The nodes log each step to a shared list, and the
// comparisons are on the exact order of that list.
class TestNodeLifecycle : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<VxWindow> _window;
    VxLayoutLoader* _loader = nullptr;

    // The caller owns the page. It comes back readied but not attached, so tests that compare a
    // whole log clear it after this call.
    QQuickItem* build_page() { return _loader->instantiate("scenes/fixture_page/fixture_page"); }

private slots:
    // The clock is shared by the whole program, so one call covers all cases. In manual mode
    // frames come from advance(), which makes the frame counts below exact.
    void initTestCase() { VxFrameClock::inst().set_manual(true); }

    void init() {
        _engine = std::make_unique<QQmlEngine>();
        vx::prepare_qml_engine(*_engine);
        _loader = VxLayoutLoader::for_engine(_engine.get());
        _loader->set_base_url(QUrl::fromLocalFile(quorb::test::fixture("layouts/")));
        _window = std::make_unique<VxWindow>();
        _window->resize(750, 1334);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        FixtureNode::log().clear();
    }
    // The window goes before the engine whose objects it may still show.
    void cleanup() {
        _window.reset();
        _engine.reset();
    }

    void attach_pre_order_detach_last_child_first() {
        // A QPointer turns null when its object is destroyed, which is how the end of the test
        // sees the moment of deletion.
        QPointer<QQuickItem> page = build_page();
        QVERIFY(page);
        FixtureNode::log().clear();

        vx::add_child(_window->contentItem(), page);
        // A parent is attached before its children, and the detach list below is this one read
        // backwards, so a child can still use its parent while it is being detached.
        QCOMPARE(FixtureNode::log(), QStringList({"attach:page", "attach:a", "attach:a1", "attach:a2",
                                                  "attach:panel", "attach:panel_child", "attach:b"}));
        QVERIFY(VxNode::of(page)->is_inside_tree());

        FixtureNode::log().clear();
        vx::free_node(page);
        QCOMPARE(FixtureNode::log(), QStringList({"detach:b", "detach:panel_child", "detach:panel",
                                                  "detach:a2", "detach:a1", "detach:a", "detach:page"}));
        // Detached before it goes: the object itself is freed at the end of the event loop pass.
        QVERIFY(page);
        // No event loop runs inside the test, so the deferred deletion is carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!page);
    }

    void ready_runs_once_and_covers_nodes_built_in_code() {
        // The unique_ptr stays the owner while the page is in the window, so the page is taken out
        // at the end before it is deleted.
        std::unique_ptr<QQuickItem> page(build_page());
        vx::add_child(_window->contentItem(), page.get());
        FixtureNode::log().clear();

        // A node made in code is readied when it enters the live tree, after its attach.
        auto* extra = new FixtureNode();
        extra->setObjectName("extra");
        auto* extra_child = new FixtureNode(extra);
        extra_child->setObjectName("extra_child");
        vx::add_child(page.get(), extra);
        // All attaches come first, parent before child, then the ready steps, child before parent.
        QCOMPARE(FixtureNode::log(),
                 QStringList({"attach:extra", "attach:extra_child", "ready:extra_child", "ready:extra"}));

        // Moving a ready subtree out and back attaches it again but does not ready it again.
        FixtureNode::log().clear();
        vx::remove_child(extra);
        vx::add_child(page.get(), extra);
        QCOMPARE(FixtureNode::log(),
                 QStringList({"detach:extra_child", "detach:extra", "attach:extra", "attach:extra_child"}));
        vx::remove_child(page.get());
    }

    // The new layout is the fixture page itself, nested in the old one. The outer page does not
    // move and the log was cleared, so "page" in the entries means the inner one.
    void in_place_layout_changed_while_live() {
        std::unique_ptr<QQuickItem> page(build_page());
        vx::add_child(_window->contentItem(), page.get());
        auto* holder = vx::find_node<VxLayout>(page.get(), "holder");
        QVERIFY(holder);
        QPointer<QQuickItem> old_panel = holder->item();
        FixtureNode::log().clear();

        holder->set_layout("scenes/fixture_page/fixture_page");
        QStringList log = FixtureNode::log();
        // The old content leaves the tree completely before anything of the new one enters.
        QCOMPARE(log.first(), "detach:panel_child");
        QCOMPARE(log.at(1), "detach:panel");
        QVERIFY(log.indexOf("attach:page") < log.indexOf("ready:page"));
        QCOMPARE(log.last(), "ready:page");
        QVERIFY(qobject_cast<FixturePage*>(holder->item()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The old panel is detached at once but deleted later, like a node passed to free_node().
        QVERIFY(!old_panel);
        vx::remove_child(page.get());
    }

    // Frames counted per advance: a1 goes 1, 1, 2 and b goes 1, 2, 3 while a is on, off and on
    // again. After the page is removed, b stays at 3.
    void processing_off_stops_the_subtree() {
        std::unique_ptr<QQuickItem> page(build_page());
        vx::add_child(_window->contentItem(), page.get());
        auto* a = vx::find_node<FixtureNode>(page.get(), "a");
        auto* a1 = vx::find_node<FixtureNode>(page.get(), "a1");
        auto* b = vx::find_node<FixtureNode>(page.get(), "b");
        a1->set_frames(true);
        b->set_frames(true);

        VxFrameClock::inst().advance(0.02);
        QCOMPARE(a1->frame_count(), 1);
        QCOMPARE(b->frame_count(), 1);

        a->set_processing_enabled(false);
        // a1 keeps its own switch on but does not run, because is_processing() also depends on the
        // ancestors. Switching a back on therefore restores a1 without touching it.
        QVERIFY(!a1->is_processing());
        QVERIFY(a1->is_processing_enabled());
        QVERIFY(b->is_processing());
        // An input-eating cover above a's children.
        const auto covers = a->findChildren<VxInputBlocker*>();
        // The search covers the whole subtree, so there is one cover on a itself and none on its
        // children.
        QCOMPARE(covers.size(), 1);
        QCOMPARE(covers.first()->size(), a->size());
        VxFrameClock::inst().advance(0.02);
        QCOMPARE(a1->frame_count(), 1);
        QCOMPARE(b->frame_count(), 2);

        a->set_processing_enabled(true);
        // The cover is removed by a deferred deletion, which has to be run here before it can be
        // seen to be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a->findChildren<VxInputBlocker*>().isEmpty());
        VxFrameClock::inst().advance(0.02);
        QCOMPARE(a1->frame_count(), 2);
        // The step is 0.02 and not 0.04: the time that passed while a was off is not made up for
        // afterwards.
        QCOMPARE(a1->last_dt(), 0.02);

        // Out of the live tree, no frames either.
        vx::remove_child(page.get());
        VxFrameClock::inst().advance(0.02);
        QCOMPARE(b->frame_count(), 3);
    }
};

QTEST_MAIN(TestNodeLifecycle)
#include "tst_node_lifecycle.moc"
