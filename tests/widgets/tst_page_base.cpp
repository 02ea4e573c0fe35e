// test-label: gui
#include "engine/vx_animation_driver.h"
#include "engine/vx_node.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "prefab/report_handler.h"
#include "scripts/data/page_contants.h"
#include "test_support.h"
#include "widgets/common/vx_page_base.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QVector3D>
#include <QtTest>

namespace {

// Stands in for a Quick 3D camera or spring arm: a node with a world position.
class FakeNode3D : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVector3D position MEMBER position)
public:
    // Exposed as a property because the page is handed a plain QObject*, through which a member
    // can be reached only by name.
    QVector3D position;
};

// The numbers of the slides come from W: a parked page stands at 750, a covered one ends at -W/3 =
// -250, and half way there is -125.
constexpr qreal W = 750;
constexpr qreal H = 1334;

} // namespace

class TestPageBase : public QObject {
    Q_OBJECT

    QQuickWindow* _window = nullptr;
    // Once installed, animations move only by what advance_by() is told, so positions half way can
    // be compared exactly without waiting in real time.
    VxAnimationDriver* _driver = nullptr;
    std::shared_ptr<RecordingAnalyticsService> _firebase;

    // A page of the window's size, ready and in the tree (parked unless default_show).
    VxPageBase* make_page(bool default_show = false, QObject* camera = nullptr, QObject* arm = nullptr) {
        // Everything is set before add_child(), because joining the tree makes the page ready, and
        // that is when it parks itself unless default_show is on.
        auto* page = new VxPageBase();
        page->setSize(QSizeF(W, H));
        page->set_default_show(default_show);
        page->set_camera(camera);
        page->set_spring_arm(arm);
        vx::add_child(_window->contentItem(), page);
        return page;
    }

private slots:
    // Built anew for each test and row, so recorded events and animation time start from zero. The
    // recording service has to be registered before a page can enter the tree and report.
    void init() {
        AnalyticsRegistry::clear();
        _firebase = std::make_shared<RecordingAnalyticsService>();
        AnalyticsRegistry::register_analytics("Firebase", _firebase);
        ReportHandler::reset();
        _driver = new VxAnimationDriver();
        _driver->install();
        _window = new QQuickWindow();
        _window->resize(int(W), int(H));
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }
    // The window goes first, so its item tree is taken down while the driver is still there.
    void cleanup() {
        delete _window;
        delete _driver;
        AnalyticsRegistry::clear();
        ReportHandler::reset();
    }

    // The slide table: page x and the camera's x at the start, half way and at the end of the
    // 0.5 s slide (cubic in and out is exactly half way at half time).
    void slide_table_data() {
        QTest::addColumn<bool>("is_show");
        // Together with is_show this picks the kind of slide: false belongs to a push, true to a
        // pop.
        QTest::addColumn<bool>("need_destory");
        QTest::addColumn<qreal>("x_before");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<qreal>>("page_x");
        // The camera starts at x = 5. An opened page brings it in from 3, a covered one moves it
        // on to 7, and both pop slides take it back by 2, so covering and then revealing a page
        // cancel out.
        QTest::addColumn<QList<qreal>>("camera_x");
        QTest::newRow("LEFT_SHOW: opened by a push")
            << true << false << W << int(VxPageBase::LEFT_SHOW)
            << QList<qreal>{W, W / 2, 0} << QList<qreal>{3, 4, 5};
        QTest::newRow("LEFT_HIDE: covered by a push")
            << false << false << 0.0 << int(VxPageBase::LEFT_HIDE)
            << QList<qreal>{0, -W / 6, -W / 3} << QList<qreal>{5, 6, 7};
        // The 300 set before must be ignored: the slide runs -250, -125, 0.
        QTest::newRow("RIGHT_SHOW: revealed, from -W/3 wherever it was")
            << true << true << 300.0 << int(VxPageBase::RIGHT_SHOW)
            << QList<qreal>{-W / 3, -W / 6, 0} << QList<qreal>{5, 4, 3};
        // Here the position before does count: from 100 to 750, with (100 + 750) / 2 = 425 half
        // way.
        QTest::newRow("RIGHT_HIDE: popped, from where it is")
            << false << true << 100.0 << int(VxPageBase::RIGHT_HIDE)
            << QList<qreal>{100, (100 + W) / 2, W} << QList<qreal>{5, 4, 3};
    }

    void slide_table() {
        QFETCH(bool, is_show);
        QFETCH(bool, need_destory);
        QFETCH(qreal, x_before);
        QFETCH(int, kind);
        QFETCH(QList<qreal>, page_x);
        QFETCH(QList<qreal>, camera_x);
        QCOMPARE(int(VxPageBase::anim_type_of(is_show, need_destory)), kind);

        FakeNode3D camera;
        camera.position = QVector3D(5, 1, -2);
        // A QPointer, because a popped page deletes itself after its slide and the test has to
        // notice that without touching freed memory.
        QPointer<VxPageBase> page = make_page(false, &camera);
        QCOMPARE(page->position(), QPointF(W, 0)); // parked
        // Moves the page away from its parked place, so that each row starts from its own x.
        page->setX(x_before);

        QStringList order;
        connect(page, &VxPageBase::on_anim_start, this, [&](bool s) { order << QStringLiteral("start:%1").arg(s); });
        connect(page, &VxPageBase::on_anim_finished, this, [&](bool s) {
            // is_playing() is read inside the handler: it must already be false there, so that a
            // listener finds the page at rest.
            order << QStringLiteral("finished:%1:playing=%2").arg(s).arg(page->is_playing());
        });

        page->toggle_show(is_show, need_destory);
        QVERIFY(page->is_playing());
        for (int step = 0; step < 3; ++step) {
            // Step 0 does not advance the time: toggle_show() itself has to place the page and the
            // camera at the start of the slide.
            if (step > 0) _driver->advance_by(250);
            QCOMPARE(page->x(), page_x[step]);
            QCOMPARE(page->y(), 0.0);
            // QVector3D stores floats, so the expected qreal is narrowed to compare like with
            // like.
            QCOMPARE(camera.position.x(), float(camera_x[step]));
            QCOMPARE(camera.position.y(), 1.0f); // only along the world x axis
            if (step == 1) QVERIFY(page->is_playing());
        }
        // Comparing the whole list proves one start and one finish, in this order, with nothing
        // sent twice.
        QCOMPARE(order, (QStringList{QStringLiteral("start:%1").arg(is_show),
                                     QStringLiteral("finished:%1:playing=0").arg(is_show)}));
        QVERIFY(!page->is_playing());
        QCOMPARE(page->isVisible(), is_show);
        QCOMPARE(page->is_processing_enabled(), is_show);
        // A popped page is freed after its slide; a covered one keeps its state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the row with is_show false and need_destory true expects null. In the other rows
        // the page is still alive and is deleted below; deleting null does nothing.
        QCOMPARE(page.isNull(), !is_show && need_destory);
        delete page.data();
    }

    void parked_page_follows_resizes_until_first_show() {
        VxPageBase* page = make_page();
        page->setWidth(800);
        // A parked page stands one page width to the right, so widening it from 750 to 800 must
        // move it along, or its edge would show in the window.
        QCOMPARE(page->position(), QPointF(800, 0));
        page->toggle_show(true);
        _driver->advance_by(500);
        page->setWidth(900);
        // After the first show the width no longer sets the position: at 900 wide the page stays
        // at 0.
        QCOMPARE(page->position(), QPointF(0, 0));
        delete page;
    }

    void default_show_is_not_parked() {
        VxPageBase* page = make_page(true);
        QCOMPARE(page->position(), QPointF(0, 0));
        delete page;
    }

    // A show requested outside the tree is kept: the page already counts as playing, but the start
    // signal waits until it is ready.
    void show_before_ready_starts_once_ready() {
        auto* page = new VxPageBase();
        page->setSize(QSizeF(W, H));
        QSignalSpy started(page, &VxPageBase::on_anim_start);
        page->toggle_show(true);
        QVERIFY(page->is_playing());
        QCOMPARE(started.count(), 0);
        vx::add_child(_window->contentItem(), page); // ready now: parks, then slides in
        QCOMPARE(started.count(), 1);
        // It starts from the parked place, at W, so the early call has not skipped any part of the
        // slide.
        QCOMPARE(page->x(), W);
        _driver->advance_by(500);
        QCOMPARE(page->x(), 0.0);
        QVERIFY(!page->is_playing());
        delete page;
    }

    void show_anim_off_jumps_one_slide_only() {
        FakeNode3D camera;
        camera.position = QVector3D(0, 0, 0);
        VxPageBase* page = make_page(false, &camera);
        QSignalSpy started(page, &VxPageBase::on_anim_start);
        QSignalSpy finished(page, &VxPageBase::on_anim_finished);
        // Holds for one slide only: toggle_show() uses it up, and show_anim() is true again
        // afterwards. Both signals are still sent once, within the call.
        page->set_show_anim(false);
        page->toggle_show(true);
        QCOMPARE(page->x(), 0.0);
        QCOMPARE(camera.position.x(), 0.0f); // start P-2, then at once P
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!page->is_playing());
        QVERIFY(page->show_anim());

        page->toggle_show(false); // animated again
        // Still 1 right after the call: this slide takes its time, and the second finish comes
        // only after both steps of 250 ms.
        QCOMPARE(finished.count(), 1);
        _driver->advance_by(250);
        QCOMPARE(page->x(), -W / 6);
        _driver->advance_by(250);
        QCOMPARE(finished.count(), 2);
        delete page;
    }

    void parallax_node_choice_data() {
        QTest::addColumn<bool>("with_camera");
        QTest::addColumn<bool>("with_arm");
        // Both nodes start at 5, and hiding by a push adds 2, so 7 marks the node that moved and 5
        // the one left alone.
        QTest::addColumn<float>("camera_end");
        QTest::addColumn<float>("arm_end");
        QTest::newRow("camera only") << true << false << 7.0f << 5.0f;
        QTest::newRow("spring arm only") << false << true << 5.0f << 7.0f;
        QTest::newRow("both: the camera moves") << true << true << 7.0f << 5.0f;
        QTest::newRow("neither: no parallax") << false << false << 5.0f << 5.0f;
    }

    void parallax_node_choice() {
        QFETCH(bool, with_camera);
        QFETCH(bool, with_arm);
        QFETCH(float, camera_end);
        QFETCH(float, arm_end);
        FakeNode3D camera, arm;
        camera.position = arm.position = QVector3D(5, 0, 0);
        // Shown by default, so the page starts at 0 and can be hidden at once without a show slide
        // that would move the nodes first.
        VxPageBase* page = make_page(true, with_camera ? &camera : nullptr, with_arm ? &arm : nullptr);
        page->toggle_show(false);
        _driver->advance_by(500);
        QCOMPARE(camera.position.x(), camera_end);
        QCOMPARE(arm.position.x(), arm_end);
        // The page's own slide is the same in all four rows, with or without a node to move.
        QCOMPARE(page->x(), -W / 3);
        delete page;
    }

    void enter_and_exit_events_carry_the_params() {
        auto* page = new VxPageBase();
        page->set_page(PageContants::TASK_DETAIL);
        // Both reports are off by default and must be asked for before the page enters the tree,
        // or the enter event would already be missed.
        page->set_post_enter(true);
        page->set_post_exit(true);
        page->set_params({{"task_id", "t1"}});
        vx::add_child(_window->contentItem(), page);
        // Changed between entering and leaving: the exit event has to carry "t2", so the params
        // are read when the event is sent and not kept from the entry.
        page->set_params({{"task_id", "t2"}});
        vx::remove_child(page);
        QCOMPARE(_firebase->names(), (QStringList{"enter_task_detail", "exit_task_detail"}));
        QCOMPARE(_firebase->events[0].params.value("task_id").toString(), QString("t1"));
        QCOMPARE(_firebase->events[1].params.value("task_id").toString(), QString("t2"));
        delete page;
    }

    void no_events_unless_asked() {
        VxPageBase* page = make_page();
        // The page has now both entered and left the tree, so either event would have been
        // recorded if it were sent unasked.
        vx::remove_child(page);
        QVERIFY(_firebase->events.isEmpty());
        delete page;
    }
};

QTEST_MAIN(TestPageBase)
#include "tst_page_base.moc"
