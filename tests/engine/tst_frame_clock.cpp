// test-label: gui
#include "engine/vx_frame_clock.h"
#include "engine/vx_node.h"
#include "engine/vx_window.h"
#include "fixture_node.h"
#include "test_support.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QtTest>
#include <memory>

namespace {

// Marks `done` once `frames` frames have passed (no captures: parameters live in the frame).
QCoro::Task<> wait_and_mark(int frames, int* done) {
    co_await VxFrameClock::inst().wait_frames(frames);
    ++*done;
}

} // namespace

class TestFrameClock : public QObject {
    Q_OBJECT
private slots:
    void init() { VxFrameClock::inst().set_manual(true); }

    void manual_frames_count_and_time() {
        VxFrameClock& clock = VxFrameClock::inst();
        const quint64 start = clock.frame_number();
        QList<double> seen;
        const int id = clock.add_callback(this, [&seen](double dt) { seen << dt; });
        clock.advance(0.5);
        clock.advance(0.25);
        QCOMPARE(clock.frame_number(), start + 2);
        QCOMPARE(clock.frame_time(), 0.25);
        QCOMPARE(seen, QList<double>({0.5, 0.25}));
        clock.remove_callback(id);
        clock.advance();
        QCOMPARE(seen.size(), 2);
    }

    void callback_goes_with_its_context() {
        VxFrameClock& clock = VxFrameClock::inst();
        int calls = 0;
        auto context = std::make_unique<QObject>();
        clock.add_callback(context.get(), [&calls](double) { ++calls; });
        clock.advance();
        context.reset();
        clock.advance();
        QCOMPARE(calls, 1);
    }

    void wait_frames_data() {
        QTest::addColumn<int>("frames");
        QTest::newRow("zero resumes at once") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void wait_frames() {
        QFETCH(int, frames);
        int done = 0;
        wait_and_mark(frames, &done);
        for (int i = 0; i < frames; ++i) {
            QCOMPARE(done, 0);
            VxFrameClock::inst().advance();
        }
        QCOMPARE(done, 1);
        VxFrameClock::inst().advance();
        QCOMPARE(done, 1);
    }

    void callbacks_pause_in_a_frozen_subtree_data() {
        QTest::addColumn<QString>("context"); // what the callback belongs to
        QTest::newRow("the frozen node") << "node";
        QTest::newRow("an item inside it") << "item";
        QTest::newRow("an object owned by an item inside it") << "object";
    }
    void callbacks_pause_in_a_frozen_subtree() {
        QFETCH(QString, context);
        VxFrameClock& clock = VxFrameClock::inst();
        FixtureNode node;
        QQuickItem inner(&node);
        QObject owned(&inner);
        QObject* target = context == "node" ? static_cast<QObject*>(&node)
                          : context == "item" ? static_cast<QObject*>(&inner)
                                              : &owned;
        int calls = 0;
        const int id = clock.add_callback(target, [&calls](double) { ++calls; });
        clock.advance();
        QCOMPARE(calls, 1);
        node.set_processing_enabled(false);
        QVERIFY(!clock.has_listeners());
        clock.advance();
        QCOMPARE(calls, 1);
        node.set_processing_enabled(true);
        QVERIFY(clock.has_listeners());
        clock.advance();
        QCOMPARE(calls, 2);
        clock.remove_callback(id);
    }

    void window_frames_drive_live_nodes() {
        VxFrameClock& clock = VxFrameClock::inst();
        VxWindow window;
        clock.attach_window(&window);
        clock.set_manual(false);
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* node = new FixtureNode();
        node->setObjectName("ticker");
        vx::add_child(window.contentItem(), node);
        const quint64 start = clock.frame_number();
        // Each frame's time, and when the frame ran by this test's own clock.
        QElapsedTimer wall;
        wall.start();
        QList<double> dts, seen_at;
        const int id = clock.add_callback(this, [&](double dt) {
            dts << dt;
            seen_at << double(wall.nsecsElapsed()) / 1e9;
        });
        node->set_frames(true);
        // The clock keeps asking for frames while the node listens.
        QTRY_VERIFY(node->frame_count() >= 12);
        QCOMPARE(clock.frame_number(), start + quint64(dts.size()));
        // The first frame after a pause counts as 0 s; then the frame times add up to the time
        // that passed, in seconds. A frame's time is taken before its callbacks run, after the
        // callbacks of the frame before it: so the sum of frames 3..n lies between what this
        // test saw from frame 2 to n-1 and from frame 1 to n.
        QCOMPARE(dts.first(), 0.0);
        const qsizetype n = dts.size() - 1;
        double sum = 0.0;
        for (qsizetype i = 2; i <= n; ++i) {
            QVERIFY2(dts[i] > 0.0, qPrintable(QString::number(dts[i])));
            sum += dts[i];
        }
        QVERIFY2(sum >= seen_at[n - 1] - seen_at[1] - 1e-6, qPrintable(QString::number(sum)));
        QVERIFY2(sum <= seen_at[n] - seen_at[0] + 1e-6, qPrintable(QString::number(sum)));
        QCOMPARE(node->last_dt(), dts.last());

        // Nobody listening: the frames stop coming (one already asked for may still run).
        clock.remove_callback(id);
        node->set_frames(false);
        QVERIFY(!clock.has_listeners());
        const quint64 stopped = clock.frame_number();
        QTest::qWait(300);
        QVERIFY2(clock.frame_number() <= stopped + 1, qPrintable(QString::number(clock.frame_number() - stopped)));
        clock.attach_window(nullptr);
        clock.set_manual(true);
    }
};

QTEST_MAIN(TestFrameClock)
#include "tst_frame_clock.moc"
