// test-label: gui
#include "engine/vx_frame_clock.h"
#include "engine/vx_node.h"
#include "engine/vx_window.h"
#include "fixture_node.h"
#include "test_support.h"

#include <QCoroTask>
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
        node->set_frames(true);
        // The clock keeps asking for frames while the node listens.
        QTRY_VERIFY(node->frame_count() >= 3);
        QVERIFY(clock.frame_number() >= start + 3);
        QVERIFY(node->last_dt() >= 0.0);

        // Nobody listening: the frames stop coming.
        node->set_frames(false);
        QVERIFY(!clock.has_listeners());
        clock.attach_window(nullptr);
        clock.set_manual(true);
    }
};

QTEST_MAIN(TestFrameClock)
#include "tst_frame_clock.moc"
