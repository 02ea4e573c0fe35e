// test-label: unit
#include "platform/secret_store/keychain_secret_store.h"
#include "platform/secret_store/memory_secret_store.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using Op = KeychainBackend::Op;
using Error = KeychainBackend::Error;

// A keychain that answers each operation as told: after a delay, with an error, or never. Its
// log and values are shared with the test, which outlives the store that owns the double.
struct KeychainLog {
    QMutex mutex;
    QStringList ops;          // "read token", "write token", "remove token", in order
    QHash<QString, QString> values;
    int delay_ms = 0;         // before each answer
    bool never = false;       // never answers
    bool fail_writes = false; // writes and removals answer Failed

    QStringList taken() {
        QMutexLocker lock(&mutex);
        return ops;
    }
};

class FakeKeychain : public KeychainBackend {
public:
    explicit FakeKeychain(std::shared_ptr<KeychainLog> log) : _log(std::move(log)) {}

    void start(Op op, const QString& key, const QString& value,
               std::function<void(Answer)> finished) override {
        Answer answer;
        int delay = 0;
        {
            QMutexLocker lock(&_log->mutex);
            _log->ops << QStringLiteral("%1 %2").arg(op == Op::Read ? "read" : op == Op::Write ? "write" : "remove", key);
            if (_log->never) return;
            delay = _log->delay_ms;
            if (op != Op::Read && _log->fail_writes) {
                answer.error = Error::Failed;
                answer.error_text = QStringLiteral("locked");
            } else if (op == Op::Read) {
                if (_log->values.contains(key)) answer.text = _log->values.value(key);
                else answer.error = Error::NotFound;
            } else if (op == Op::Write) {
                _log->values.insert(key, value);
            } else {
                _log->values.remove(key);
            }
        }
        // Answered from the keychain thread's event loop, as QtKeychain's jobs are.
        QTimer::singleShot(delay, [finished, answer] { finished(answer); });
    }

private:
    std::shared_ptr<KeychainLog> _log;
};

std::unique_ptr<KeychainSecretStore> store_on(const std::shared_ptr<KeychainLog>& log, int timeout_ms = 2000) {
    return std::make_unique<KeychainSecretStore>(std::make_unique<FakeKeychain>(log), timeout_ms);
}

// Runs `work` and tells whether events of this thread ran meanwhile (a nested event loop).
bool ran_events_during(const std::function<void()>& work) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    work();
    const bool during = ran;
    (void)QTest::qWaitFor([&ran] { return ran; }, 1000); // let the timer run before it goes out of scope
    return during;
}

const QRegularExpression kFallback(QStringLiteral("^secret store unavailable"));

} // namespace

class TestKeychainSecretStore : public QObject {
    Q_OBJECT
private slots:
    void reads_once_and_caches() {
        auto log = std::make_shared<KeychainLog>();
        log->values.insert("token", "t-1");
        log->delay_ms = 20;
        auto store = store_on(log);
        bool events = ran_events_during([&] { QCOMPARE(store->read("token"), QStringLiteral("t-1")); });
        QVERIFY2(!events, "a read ran the event loop while it waited");
        QCOMPARE(store->read("token"), QStringLiteral("t-1"));
        QCOMPARE(store->read("other"), QString()); // not found: cached as empty
        QCOMPARE(store->read("other"), QString());
        QCOMPARE(log->taken(), (QStringList{"read token", "read other"}));
        QVERIFY(store->available());
    }

    void prefetch_asks_early_and_read_takes_its_answer() {
        auto log = std::make_shared<KeychainLog>();
        log->values.insert("token", "early");
        auto store = store_on(log);
        store->prefetch("token");
        QTRY_COMPARE(log->taken(), QStringList{"read token"});
        QCOMPARE(store->read("token"), QStringLiteral("early"));
        QCOMPARE(log->taken(), QStringList{"read token"});
    }

    // A write returns at once, runs no event loop, and reaches the keychain in order.
    void writes_return_at_once_in_order() {
        auto log = std::make_shared<KeychainLog>();
        log->delay_ms = 200;
        auto store = store_on(log);
        QList<bool> answers;
        QElapsedTimer clock;
        clock.start();
        const bool events = ran_events_during([&] {
            store->write("token", "a", [&answers](bool durable) { answers << durable; });
            store->write("token", QString(), [&answers](bool durable) { answers << durable; });
            store->write("token", "b", [&answers](bool durable) { answers << durable; });
        });
        QVERIFY2(!events, "a write ran the event loop");
        QVERIFY(clock.elapsed() < 200); // not one of the answers was waited for
        QCOMPARE(store->read("token"), QStringLiteral("b")); // from memory, at once
        QTRY_COMPARE_WITH_TIMEOUT(answers, (QList<bool>{true, true, true}), 5000);
        QCOMPARE(log->taken(), (QStringList{"write token", "remove token", "write token"}));
        QCOMPARE(log->values.value("token"), QStringLiteral("b"));
    }

    // A keychain that never answers: the read gives up after the time-out, the store falls back
    // to memory (said once), and later writes and reads never ask the keychain again.
    void silent_keychain_times_out_to_memory() {
        auto log = std::make_shared<KeychainLog>();
        log->never = true;
        auto store = store_on(log, 100);
        QTest::ignoreMessage(QtWarningMsg, kFallback);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(store->read("token"), QString());
        QVERIFY(clock.elapsed() >= 90);
        QVERIFY(!store->available());
        bool durable = true;
        store->write("token", "kept", [&durable](bool d) { durable = d; });
        QCOMPARE(durable, false);
        QCOMPARE(store->read("token"), QStringLiteral("kept"));
        QCOMPARE(log->taken(), QStringList{"read token"});
    }

    void silent_keychain_times_out_a_write() {
        auto log = std::make_shared<KeychainLog>();
        log->never = true;
        auto store = store_on(log, 100);
        std::optional<bool> durable;
        store->write("token", "t", [&durable](bool d) { durable = d; });
        QTest::ignoreMessage(QtWarningMsg, kFallback);
        QTRY_VERIFY_WITH_TIMEOUT(durable.has_value(), 2000);
        QCOMPARE(*durable, false);
        QVERIFY(!store->available());
        QCOMPARE(store->read("token"), QStringLiteral("t"));
    }

    void failing_keychain_falls_back_to_memory() {
        auto log = std::make_shared<KeychainLog>();
        log->fail_writes = true;
        auto store = store_on(log);
        std::optional<bool> durable;
        store->write("token", "t", [&durable](bool d) { durable = d; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^secret store unavailable \\(locked\\)"));
        QTRY_VERIFY(durable.has_value());
        QCOMPARE(*durable, false);
        QVERIFY(!store->available());
        QCOMPARE(store->read("token"), QStringLiteral("t"));
        store->write("token", "u");
        QCOMPARE(log->taken(), QStringList{"write token"});
    }

    // A sign-in saves the context with a new token: the save waits for neither the keychain nor
    // the file, and runs no event loop.
    void context_save_with_a_slow_keychain() {
        quorb::test::ScopedDataDir dir;
        auto log = std::make_shared<KeychainLog>();
        log->delay_ms = 500;
        SecretStore::install(store_on(log));
        VxContext ctx;
        ctx.load();
        QCOMPARE(log->taken(), QStringList{"read token"});
        ctx.account_token = "fresh";
        QElapsedTimer clock;
        clock.start();
        const bool events = ran_events_during([&] { ctx.save(); });
        QVERIFY2(!events, "the save ran the event loop");
        QVERIFY(clock.elapsed() < 500);
        QTRY_COMPARE_WITH_TIMEOUT(log->values.value("token"), QStringLiteral("fresh"), 5000);
        SecretStore::install(std::make_unique<MemorySecretStore>());
    }
};

QTEST_GUILESS_MAIN(TestKeychainSecretStore)
#include "tst_keychain_secret_store.moc"
