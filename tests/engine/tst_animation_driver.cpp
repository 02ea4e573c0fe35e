// test-label: unit
#include "engine/vx_animation_driver.h"
#include "test_support.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QtTest>

// The MEMBER property lets QPropertyAnimation write the field by name, so a test can read the
// animated value directly.
class Target : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal value MEMBER value)
public:
    qreal value = 0;
};

class TestAnimationDriver : public QObject {
    Q_OBJECT
private slots:
    void animations_follow_the_hand_driven_clock() {
        VxAnimationDriver driver;
        // Installed before any animation starts, so that the animations run on this driver's
        // clock.
        driver.install();
        Target a;
        Target b;
        // The group takes ownership of both animations. It is declared after the targets and so is
        // destroyed before them.
        QSequentialAnimationGroup group;
        auto* first = new QPropertyAnimation(&a, "value");
        first->setDuration(1000);
        first->setStartValue(0.0);
        first->setEndValue(100.0);
        auto* second = new QPropertyAnimation(&b, "value");
        second->setDuration(500);
        second->setStartValue(0.0);
        second->setEndValue(10.0);
        group.addAnimation(first);
        group.addAnimation(second);
        group.start();

        driver.advance_by(250);
        QCOMPARE(a.value, 25.0);
        driver.advance_by(250);
        QCOMPARE(a.value, 50.0);
        // Real time passing does nothing.
        QTest::qWait(30);
        QCOMPARE(a.value, 50.0);
        // The total is now 1250 ms: the first animation ends at 1000 and the remaining 250 carry
        // over into the second, half of its 500 ms, giving 5.
        driver.advance_by(750);
        QCOMPARE(a.value, 100.0);
        QCOMPARE(b.value, 5.0);
        driver.advance_by(250);
        QCOMPARE(b.value, 10.0);
        QCOMPARE(group.state(), QAbstractAnimation::Stopped);
    }

    // An animation started once earlier ones have ended (and real time has passed) begins at
    // its start: the clock does not jump by the idle time.
    void a_later_animation_starts_from_zero() {
        VxAnimationDriver driver;
        driver.install();
        Target a;
        QPropertyAnimation first(&a, "value");
        first.setDuration(100);
        first.setStartValue(0.0);
        first.setEndValue(1.0);
        first.start();
        // Ten steps of 16 ms make 160 ms, past the 100 ms duration.
        for (int i = 0; i < 10; ++i) driver.advance_by(16);
        QCOMPARE(first.state(), QAbstractAnimation::Stopped);
        QTest::qWait(200);
        // One step with nothing running, between two real waits: neither may count towards the
        // next animation.
        driver.advance_by(16);
        QTest::qWait(200);

        Target b;
        QPropertyAnimation second(&b, "value");
        second.setDuration(500);
        second.setStartValue(0.0);
        second.setEndValue(500.0);
        second.start();
        // The values run from 0 to 500 over 500 ms, so the value equals the elapsed milliseconds
        // and any jump would show directly.
        driver.advance_by(16);
        QCOMPARE(second.currentTime(), 16);
        QCOMPARE(b.value, 16.0);
    }
};

QTEST_MAIN(TestAnimationDriver)
#include "tst_animation_driver.moc"
