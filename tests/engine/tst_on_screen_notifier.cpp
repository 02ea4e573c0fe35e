// test-label: gui
// The on-screen notifiers: one pass at the next frame however many things moved, none without
// a move, and "on screen" meaning inside the window and every clipping item around it.
#include "engine/vx_frame_clock.h"
#include "engine/vx_on_screen_notifier.h"
#include "engine/vx_window.h"

#include <QSignalSpy>
#include <QtTest>

class TestOnScreenNotifier : public QObject {
    Q_OBJECT
private slots:
    void one_pass_per_frame_with_moves() {
        VxFrameClock::inst().set_manual(true);
        VxWindow window;
        window.resize(400, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QQuickItem clip(window.contentItem());
        clip.setSize(QSizeF(200, 200));
        clip.setClip(true);
        QQuickItem content(&clip);
        content.setSize(QSizeF(200, 1000));
        auto* inside = new VxOnScreenNotifier(&content);
        inside->setSize(QSizeF(100, 100));
        auto* below = new VxOnScreenNotifier(&content);
        below->setSize(QSizeF(100, 100));
        below->setY(500); // inside the window, outside the clipping item
        QSignalSpy entered(below, &VxOnScreenNotifier::screen_entered);
        VxFrameClock::inst().advance();
        QVERIFY(inside->is_on_screen());
        QVERIFY(!below->is_on_screen());

        const int passes = VxOnScreenNotifier::pass_count();
        VxFrameClock::inst().advance();
        QCOMPARE(VxOnScreenNotifier::pass_count(), passes); // nothing moved: no pass
        content.setY(-450);
        VxOnScreenNotifier::mark_moved();
        VxOnScreenNotifier::mark_moved();
        QVERIFY(!below->is_on_screen()); // not before the frame
        VxFrameClock::inst().advance();
        QCOMPARE(VxOnScreenNotifier::pass_count(), passes + 1);
        QVERIFY(below->is_on_screen());
        QVERIFY(!inside->is_on_screen());
        QCOMPARE(entered.count(), 1);
        // Hidden around it: off screen at the next frame.
        clip.setVisible(false);
        VxFrameClock::inst().advance();
        QVERIFY(!below->is_on_screen());
        VxFrameClock::inst().set_manual(false);
    }
};

QTEST_MAIN(TestOnScreenNotifier)
#include "tst_on_screen_notifier.moc"
