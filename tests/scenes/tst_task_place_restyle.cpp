// test-label: unit
// The scene page's restyle hand-off against a polled task of the fake service: the photo button
// reads "LOC_CHECK" while the task runs and "LOC_RENDERING" once it ended; every ended status
// other than "success" ends as a failure (a cancelled task no longer blocks the button).

#include "fake_service.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "scenes/task_place/task_place_restyle.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The sleeper is a plain function with no fixture to reach, so it finds the fake service through
// this pointer. It is null outside the run, and quick_sleep then skips the clock.
fake::FakeService* g_fake = nullptr;
// Replaces the wait in TaskInfo: the fake's task clock jumps by the full requested time while only
// 1 ms really passes. The co_await still hands control back to the event loop, so replies and the
// test's own waits go on.
QCoro::Task<> quick_sleep(double seconds) {
    if (g_fake) g_fake->advance_tasks(seconds);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}
} // namespace

class TestTaskPlaceRestyle : public QObject {
    Q_OBJECT
    fake::FakeService _fake;
    std::unique_ptr<quorb::test::ScopedDataDir> _data;

private slots:
    void initTestCase() {
        QVERIFY(_fake.start());
        g_fake = &_fake;
        TaskInfo::set_sleeper(&quick_sleep);
        Env::BASE_URL = _fake.api_base();
        Env::CDN_URL = _fake.cdn_base();
        _data = std::make_unique<quorb::test::ScopedDataDir>();
        SecretStore::install(std::make_unique<MemorySecretStore>());
        VxContext::inst()->load();
        VxContext::inst()->account_token = _fake.issue_token();
    }
    void cleanupTestCase() {
        // Tasks are dropped first, while the sleeper and the fake they may still use are in place.
        TaskManager::inst()->reset();
        TaskInfo::set_sleeper(nullptr);
        g_fake = nullptr;
    }

    void ends_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("ok");
        QTest::newRow("success") << "success" << true;
        QTest::newRow("failed") << "failed" << false;
        QTest::newRow("deleted") << "deleted" << false;
        QTest::newRow("cancelled") << "cancelled" << false;
    }
    // Each row starts a pending restyle, ends its task on the server and expects exactly one of
    // the two signals.
    void ends() {
        QFETCH(QString, status);
        QFETCH(bool, ok);
        TaskManager::inst()->reset();
        const QString id = _fake.create_task({{"task_type", "image_to_model"}, {"image", _fake.cdn_base() + "/img/input.png"}});
        // The manager must know the task before start(), which refuses an unknown id.
        TaskManager::inst()->load_data(QJsonArray{_fake.task(id)}, false, QJsonArray());
        TaskPlaceRestyle restyle;
        QSignalSpy failed(&restyle, &TaskPlaceRestyle::failed);
        QSignalSpy succeeded(&restyle, &TaskPlaceRestyle::succeeded);
        QVERIFY(restyle.start({{"task_id", id}}));
        QVERIFY(restyle.is_pending());
        QCOMPARE(restyle.button_text(), TaskPlaceRestyle::TEXT_CHECK);
        QVERIFY(restyle.task()->is_polling());
        // Still running after a poll.
        QTest::qWait(50);
        QVERIFY(restyle.is_pending());
        // Only the server's copy changes here. The restyle has to learn of it by polling, hence
        // the retried check below.
        _fake.set_task_status(id, status);
        QTRY_VERIFY_WITH_TIMEOUT(!restyle.is_pending(), 5000);
        QCOMPARE(restyle.button_text(), TaskPlaceRestyle::TEXT_RENDERING);
        QCOMPARE(succeeded.size(), ok ? 1 : 0);
        QCOMPARE(failed.size(), ok ? 0 : 1);
        // Stops the task's polling before the next row resets the manager.
        TaskManager::inst()->get_info(id)->stop_polling();
    }

    // Both an empty map and an unknown id leave the object idle, with the text it shows when
    // nothing is pending.
    void refused_without_a_known_task() {
        TaskPlaceRestyle restyle;
        QVERIFY(!restyle.start({}));
        QVERIFY(!restyle.start({{"task_id", "nobody"}}));
        QVERIFY(!restyle.is_pending());
        QCOMPARE(restyle.button_text(), TaskPlaceRestyle::TEXT_RENDERING);
    }
};

QTEST_MAIN(TestTaskPlaceRestyle)
#include "tst_task_place_restyle.moc"
