// test-label: unit
#include "widgets/list/scroll_physics.h"

#include <QtTest>
#include <cmath>

namespace {

using Step = ScrollPhysics::Step;

// One list model with a recording owner: the offset it applies, the animations it asks for,
// its announcements and its motion-flag writes. Posted work runs at the end of each event.
struct Rig {
    ScrollPhysics p;
    QList<QPair<double, double>> animations; // target, seconds
    int announcements = 0;
    QList<QPair<bool, bool>> motion;
    qint64 now = 1000;

    explicit Rig(double resting_max = 5000.0, double start = 360.0) {
        p.limits.leading = 360;
        p.limits.resting_max = resting_max;
        p.limits.max_scroll = resting_max + 360;
        p.limits.window_length = 1334;
        p.set_offset(start);
        p.hooks.animate = [this](double target, double seconds) { animations.append({target, seconds}); };
        p.hooks.announce = [this] { ++announcements; };
        p.hooks.motion = [this](bool moving, bool stopped) { motion.append({moving, stopped}); };
    }
    bool send(Step::Kind kind, QPointF at, bool active = true, int finger = 0) {
        Step s;
        s.kind = kind;
        s.finger = (kind == Step::MousePress || kind == Step::MouseRelease || kind == Step::MouseMotion) ? -1 : finger;
        s.position = at;
        s.in_active_area = active;
        s.time_ms = now;
        const bool handled = p.handle(s);
        p.flush_posted();
        return handled;
    }
    bool press(QPointF at, bool active = true) { return send(Step::TouchPress, at, active); }
    bool move(QPointF to, qint64 after_ms = 16) {
        now += after_ms;
        return send(Step::TouchDrag, to);
    }
    bool release(QPointF at) { return send(Step::TouchRelease, at); }
    // A vertical flick upwards: `steps` moves of `dy` every `ms`, then the release.
    void flick(double dy, int steps, qint64 ms, QPointF from = {100, 900}) {
        press(from);
        QPointF at = from;
        for (int i = 0; i < steps; ++i) {
            at.ry() -= dy;
            move(at, ms);
        }
        release(at);
    }
    void run(double dt, double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            p.frame(dt);
            p.flush_posted();
        }
    }
};

} // namespace

class TestScrollPhysics : public QObject {
    Q_OBJECT
private slots:
    // Inertia follows the frame time, not the frame rate.
    void fling_decay_data() {
        QTest::addColumn<int>("fps");
        QTest::addColumn<double>("step");       // px per 10 ms move
        QTest::addColumn<double>("speed");      // the release speed it gives
        QTest::addColumn<double>("stop_after"); // seconds, about
        for (int fps : {30, 60, 120}) {
            QTest::addRow("5000 px/s at %d fps", fps) << fps << 50.0 << 5000.0 << 4.10;
            QTest::addRow("10000 px/s at %d fps", fps) << fps << 150.0 << 10000.0 << 4.44;
        }
    }
    void fling_decay() {
        QFETCH(int, fps);
        QFETCH(double, step);
        QFETCH(double, speed);
        QFETCH(double, stop_after);
        Rig rig(1e9, 1e6);
        rig.flick(step, 4, 10);
        QVERIFY(rig.p.is_inertia());
        QCOMPARE(std::abs(rig.p.velocity().y()), speed);
        const double dt = 1.0 / fps;
        for (int i = 0; i < fps; ++i) rig.p.frame(dt);
        // 12.5 % left after one second, at any frame rate.
        QVERIFY(std::abs(std::abs(rig.p.velocity().y()) / speed - 0.1255) < 0.001);
        int frames = fps;
        while (rig.p.is_inertia() && frames < 20 * fps) {
            rig.p.frame(dt);
            ++frames;
        }
        const double t = double(frames) / fps;
        QVERIFY2(std::abs(t - stop_after) < 0.05, qPrintable(QString::number(t)));
        QCOMPARE(rig.p.velocity(), QPointF());
    }

    // A movement that stays under a tenth of the window's length flings at 5000 px/s at most,
    // a longer one at 10000; each sample of a short step is capped at 5000 too.
    void velocity_caps_data() {
        QTest::addColumn<QList<double>>("steps"); // upward steps, 2 ms apart
        QTest::addColumn<double>("cap");
        QTest::addColumn<double>("speed");
        QTest::newRow("short flick") << QList<double>{100} << 5000.0 << 5000.0;
        QTest::newRow("long drag") << QList<double>{150, 150} << 10000.0 << 10000.0;
        QTest::newRow("long drag of short steps") << QList<double>{100, 100} << 10000.0 << 5000.0;
    }
    void velocity_caps() {
        QFETCH(QList<double>, steps);
        QFETCH(double, cap);
        QFETCH(double, speed);
        Rig rig(1e9, 1e6);
        rig.press({100, 900});
        double y = 900;
        for (double s : steps) {
            y -= s;
            rig.move({100, y}, 2);
        }
        rig.release({100, y});
        QVERIFY(rig.p.is_inertia());
        QCOMPARE(rig.p.velocity_cap(), cap);
        QCOMPARE(std::abs(rig.p.velocity().y()), speed);
    }

    // The rubber band. Dragging: linear resistance, full at the edge, 0.6 180 px in, 0.2 at
    // the spacer's far end. Flinging: the leading zone adds its extra resistance.
    void resistance_data() {
        QTest::addColumn<bool>("fling");
        QTest::addColumn<double>("overscroll"); // where the step lands
        QTest::addColumn<double>("factor");
        QTest::newRow("drag at the edge") << false << 0.0 << 1.0;
        QTest::newRow("drag 180 in") << false << 180.0 << 0.6;
        QTest::newRow("drag at the far end") << false << 360.0 << 0.2;
        QTest::newRow("fling 36 in") << true << 36.0 << 0.84;
        QTest::newRow("fling 180 in") << true << 180.0 << 0.229;
        QTest::newRow("fling 208 in") << true << 208.0 << 0.101;
        QTest::newRow("fling 300 in") << true << 300.0 << 0.1;
    }
    void resistance() {
        QFETCH(bool, fling);
        QFETCH(double, overscroll);
        QFETCH(double, factor);
        if (!fling) {
            // One 10 px pull that lands `overscroll` into the top spacer.
            const double start = 360 - overscroll + 10;
            Rig rig(5000, start);
            rig.press({100, 500});
            rig.move({100, 510}, 16);
            QCOMPARE(start - rig.p.offset(), std::round(10 * factor));
            return;
        }
        // A fling at 1000 px/s toward the top; one frame of 0.1 s lands `overscroll` in.
        Rig rig(5000, 2000);
        rig.press({100, 100});
        rig.move({100, 105}, 5);
        rig.move({100, 110}, 5);
        rig.release({100, 110});
        QVERIFY(rig.p.is_inertia());
        QCOMPARE(rig.p.velocity().y(), 1000.0);
        const double start = 360 - overscroll + 100;
        rig.p.set_offset(start);
        rig.p.frame(0.1);
        QVERIFY(rig.p.is_inertia());
        const double moved = start - rig.p.offset();
        QVERIFY2(std::abs(moved - 100 * factor) <= 1.0,
                 qPrintable(QString("moved %1, expected %2").arg(moved).arg(100 * factor)));
    }

    // The offset never leaves 0 .. max_scroll while dragging.
    void drag_stays_in_absolute_range() {
        Rig rig(1000, 360);
        rig.press({100, 100});
        for (int i = 0; i < 40; ++i) rig.move({100, 100 + 50.0 * (i + 1)}, 16);
        QVERIFY(rig.p.offset() >= 0);
        QVERIFY(rig.p.offset() < 360);
        Rig bottom(1000, 1000);
        bottom.press({100, 1300});
        for (int i = 0; i < 40; ++i) bottom.move({100, 1300 - 50.0 * (i + 1)}, 16);
        QVERIFY(bottom.p.offset() <= bottom.p.limits.max_scroll);
        QVERIFY(bottom.p.offset() > 1000);
    }

    // Inertia in a rubber-band zone stops below 500 px/s or after 0.3 s, then animates back.
    void fling_into_leading_zone() {
        Rig rig(5000, 600);
        rig.flick(-40, 3, 10, {100, 300}); // downwards at 4000 px/s: toward the top edge
        QVERIFY(rig.p.is_inertia());
        QVERIFY(rig.p.pending_boundary_check());
        rig.run(1.0 / 60.0, 1.0);
        QVERIFY(!rig.p.is_inertia());
        QVERIFY(!rig.animations.isEmpty());
        QCOMPARE(rig.animations.last().first, 360.0);
    }

    // A release inside a rubber-band zone starts no inertia and animates back.
    void release_in_zone_animates_back() {
        Rig rig(5000, 360);
        rig.press({100, 100});
        rig.move({100, 200}, 5);
        rig.move({100, 300}, 5);
        QVERIFY(rig.p.offset() < 360);
        rig.release({100, 300});
        QVERIFY(!rig.p.is_inertia());
        QCOMPARE(rig.p.velocity(), QPointF());
        QCOMPARE(rig.animations.size(), 1);
        QCOMPARE(rig.animations.first().first, 360.0);
    }

    void animation_times_data() {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("seconds");
        QTest::newRow("50") << 50.0 << 0.1;
        QTest::newRow("100") << 100.0 << 0.1;
        QTest::newRow("200") << 200.0 << 0.2;
        QTest::newRow("300") << 300.0 << 0.3;
        QTest::newRow("2000 up") << -2000.0 << 0.3;
    }
    void animation_times() {
        QFETCH(double, distance);
        QFETCH(double, seconds);
        Rig rig(5000, 2500);
        rig.p.scroll_to(2500 + distance, true);
        QCOMPARE(rig.animations.size(), 1);
        QCOMPARE(rig.animations.first().second, seconds);
        // A finished animation leaves no velocity.
        rig.p.animation_finished();
        QCOMPARE(rig.p.velocity(), QPointF());
    }

    // Which taps the list keeps from the items under them.
    void handled_taps_data() {
        QTest::addColumn<QString>("before"); // what the list did before the tap
        QTest::addColumn<bool>("handled");   // press and release
        QTest::newRow("at rest") << "rest" << false;
        QTest::newRow("flinging") << "fling" << true;
        QTest::newRow("after a slow release") << "slow" << false;
    }
    void handled_taps() {
        QFETCH(QString, before);
        QFETCH(bool, handled);
        Rig rig(5000, 1000);
        if (before == "fling") rig.flick(60, 3, 10);
        if (before == "slow") {
            rig.press({100, 500});
            rig.move({100, 490}, 500);
            rig.move({100, 480}, 500); // 20 px/s
            rig.release({100, 480});
            QVERIFY(!rig.p.is_inertia());
            // The slow release keeps no velocity, so the next tap is an ordinary tap.
            QCOMPARE(rig.p.velocity(), QPointF());
        }
        const double offset = rig.p.offset();
        QCOMPARE(rig.press({100, 700}), handled);
        QCOMPARE(rig.release({100, 701}), handled);
        // A tap that stopped a fling left the list where it was.
        QCOMPARE(rig.p.offset(), offset);
        QVERIFY(!rig.p.is_inertia());
        QVERIFY(!rig.p.ignore_this_drag());
    }

    // A press outside the active area (the bottom strip, or outside the list) locks the list
    // for that gesture.
    void bottom_lock() {
        Rig rig(5000, 1000);
        QVERIFY(!rig.press({100, 1300}, false));
        QVERIFY(rig.p.is_locked());
        for (int i = 1; i <= 5; ++i) QVERIFY(!rig.move({100, 1300 - 100.0 * i}));
        QCOMPARE(rig.p.offset(), 1000.0);
        QVERIFY(!rig.release({100, 800}));
        QVERIFY(!rig.p.is_locked());
        // The next gesture drags again.
        rig.press({100, 800});
        rig.move({100, 700});
        rig.move({100, 600});
        QCOMPARE(rig.p.offset(), 1200.0);
    }

    // Direction: steps whose parts differ by less than 1.1 leave it open, and the list follows
    // meanwhile; a clear step across the axis lets the gesture go (a child list lets go
    // entirely).
    void direction_decision() {
        Rig rig(5000, 1000);
        rig.press({100, 500});
        rig.move({110, 490});
        QVERIFY(!rig.p.direction_confirmed());
        QCOMPARE(rig.p.offset(), 1010.0);
        rig.move({130, 488}); // 20 across, 2 along: across
        QVERIFY(rig.p.should_ignore_input());
        QVERIFY(!rig.p.is_dragging());
        QVERIFY(rig.p.drag_confirmed()); // kept: the release is still this list's
        QVERIFY(rig.release({130, 488}));

        Rig child(5000, 1000);
        child.p.is_child_list = true;
        child.press({100, 500});
        child.move({106, 494});
        child.move({126, 492});
        QVERIFY(!child.p.drag_confirmed());
        QVERIFY(!child.p.is_dragging());
        QVERIFY(!child.release({126, 492}));
        QCOMPARE(child.announcements, 0);

        Rig along(5000, 1000);
        along.p.is_child_list = true;
        along.press({100, 500});
        along.move({100, 480});
        QVERIFY(along.p.has_consumed_input());
        QVERIFY(along.move({100, 460}));
        QVERIFY(along.release({100, 460}));
        QCOMPARE(along.announcements, 1);
    }

    // The Android motion flag: a press keeps it, a fling sets it, the end of inertia clears it
    // and announces the stop; a tap clears it when the pointer leaves.
    void motion_flag() {
        Rig rig(1e9, 1e6);
        rig.p.motion_updates = true;
        rig.flick(60, 3, 10);
        QVERIFY(!rig.motion.isEmpty());
        QCOMPARE(rig.motion.last(), qMakePair(true, false));
        rig.motion.clear();
        rig.run(1.0 / 60.0, 5.0);
        QCOMPARE(rig.motion.last(), qMakePair(false, true));
        rig.motion.clear();
        rig.press({100, 500});
        QVERIFY(rig.motion.isEmpty()); // the pointer holds the list
        rig.release({100, 500});
        QCOMPARE(rig.motion, (QList<QPair<bool, bool>>{{false, true}}));
        // Off Android nothing is written.
        Rig other(1e9, 1e6);
        other.flick(60, 3, 10);
        other.run(1.0 / 60.0, 5.0);
        QVERIFY(other.motion.isEmpty());
    }

    // A list that followed a press and then saw nothing more of the gesture (a list inside it
    // owned it) never jumps at the next gesture: the announcement ends the stale tracking, and
    // so does the next press of the same pointer.
    void stale_tracking() {
        Rig outer(5000, 1000);
        outer.press({100, 500});
        outer.move({100, 497}); // a first step before the inner list took over
        QVERIFY(outer.p.is_dragging());
        outer.p.answer_announcement();
        outer.p.flush_posted();
        QVERIFY(!outer.p.is_dragging());
        QCOMPARE(outer.p.velocity(), QPointF());

        Rig missed(5000, 1000);
        missed.press({100, 500});
        missed.move({100, 450});
        // The release never came; the same finger presses elsewhere.
        missed.press({300, 900});
        missed.move({300, 890});
        QCOMPARE(missed.p.drag_start_position(), QPointF(300, 900));
        QCOMPARE(missed.p.offset(), 1060.0); // 50 + 10, no jump from the old point
    }

    void wheel_moves_within_resting_range() {
        Rig rig(1000, 500);
        QVERIFY(rig.p.wheel(300));
        QCOMPARE(rig.p.offset(), 360.0);
        QVERIFY(rig.p.wheel(-2000));
        QCOMPARE(rig.p.offset(), 1000.0);
        // A fling ends first; the wheel never pulls into the rubber band.
        Rig fling(1e9, 1e6);
        fling.flick(60, 3, 10);
        QVERIFY(fling.p.is_inertia());
        fling.p.wheel(10);
        QVERIFY(!fling.p.is_inertia());
        QCOMPARE(fling.p.velocity(), QPointF());
        QVERIFY(fling.animations.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScrollPhysics)
#include "tst_scroll_physics.moc"
