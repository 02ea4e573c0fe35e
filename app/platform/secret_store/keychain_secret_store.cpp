/*
 * Runs keychain operations one at a time on a thread of their own, while the store's thread waits
 * for them or hears of them later. `_start` queues an item to the worker, which hands it to the
 * backend, settles its promise with an answer or a time-out, and takes the next. Reads block on
 * that promise; writes get their outcome through `_home` on the store's thread. The cache, the
 * pending reads and the availability flag have no lock, so the store must be used from the thread
 * that created it.
 */
#include "platform/secret_store/keychain_secret_store.h"

#include <QDebug>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <deque>

namespace {

class QtKeychainBackend : public KeychainBackend {
public:
    explicit QtKeychainBackend(QString service) : _service(std::move(service)) {}

    void start(Op op, const QString& key, const QString& value,
               std::function<void(Answer)> finished) override {
        QKeychain::Job* job = nullptr;
        switch (op) {
        case Op::Read:
            job = new QKeychain::ReadPasswordJob(_service);
            break;
        case Op::Write: {
            auto* put = new QKeychain::WritePasswordJob(_service);
            put->setTextData(value);
            job = put;
            break;
        }
        case Op::Remove:
            job = new QKeychain::DeletePasswordJob(_service);
            break;
        }
        job->setKey(key);
        // Without a usable keychain the job must fail, not store the secret unencrypted; that
        // error is what sends the store to memory.
        job->setInsecureFallback(false);
        job->setAutoDelete(true);
        QObject::connect(job, &QKeychain::Job::finished, job, [finished](QKeychain::Job* done) {
            Answer answer;
            if (done->error() == QKeychain::NoError) {
                if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) answer.text = read->textData();
            } else {
                // A missing entry is kept apart from real failures, because the store treats it as
                // an ordinary answer and stays available.
                answer.error = done->error() == QKeychain::EntryNotFound ? Error::NotFound : Error::Failed;
                answer.error_text = done->errorString();
            }
            finished(answer);
        });
        job->start();
    }

private:
    QString _service;
};

} // namespace

std::unique_ptr<KeychainBackend> KeychainBackend::qt_keychain(const QString& service) {
    return std::make_unique<QtKeychainBackend>(service);
}

// Runs the operations one after another on the keychain thread, each bounded by the time-out.
class KeychainSecretStore::Worker : public QObject {
public:
    Worker(std::unique_ptr<KeychainBackend> backend, int timeout_ms)
        : _backend(std::move(backend)), _timeout_ms(timeout_ms) {}

    struct Item {
        KeychainBackend::Op op;
        QString key, value;
        bool marker = false; // asks nothing: settles once everything before it has
        std::shared_ptr<std::promise<Outcome>> promise;
        std::function<void(Outcome)> settled;
    };

    // On the keychain thread.
    void enqueue(Item item) {
        _queue.push_back(std::move(item));
        // While an operation is running the item just waits; `settle` starts it in its turn. This
        // keeps the order of the calls, so a read queued after a write sees its result.
        if (!_busy) next();
    }

    // On the keychain thread, before it stops: the backend's jobs die with it.
    void shut_down() { _backend.reset(); }

private:
    void next() {
        if (_queue.empty() || !_backend) {
            _busy = false;
            return;
        }
        _busy = true;
        auto item = std::make_shared<Item>(std::move(_queue.front()));
        _queue.pop_front();
        // A marker reaches the front only when everything queued before it has settled, so its
        // future tells the destructor that the queue has drained.
        if (item->marker) {
            item->promise->set_value(Outcome{true, {}});
            next();
            return;
        }
        // Shared by the timer and the backend's answer, so that whichever comes first settles the
        // item. With a time-out of 3000 ms, an answer at 3500 ms finds the flag set and is
        // ignored; without it the promise would be set twice, which throws, and `next` would run
        // twice.
        auto done = std::make_shared<bool>(false);
        QPointer<Worker> self(this);
        auto settle = [self, item, done](Outcome outcome) {
            if (*done) return;
            *done = true;
            item->promise->set_value(outcome);
            if (item->settled) item->settled(outcome);
            if (self) self->next();
        };
        QTimer::singleShot(_timeout_ms, this, [settle] { settle(Outcome{}); });
        _backend->start(item->op, item->key, item->value, [self, settle](KeychainBackend::Answer answer) {
            // Settled from this thread's event loop, never inside the backend's own callback (the
            // next operation starts from there).
            if (!self) return;
            QMetaObject::invokeMethod(self.data(), [settle, answer] { settle(Outcome{true, answer}); },
                                      Qt::QueuedConnection);
        });
    }

    std::unique_ptr<KeychainBackend> _backend;
    int _timeout_ms;
    bool _busy = false;
    std::deque<Item> _queue;
};

KeychainSecretStore::KeychainSecretStore(QString service, int timeout_ms)
    : KeychainSecretStore(KeychainBackend::qt_keychain(service), timeout_ms) {}

KeychainSecretStore::KeychainSecretStore(std::unique_ptr<KeychainBackend> backend, int timeout_ms)
    : _timeout_ms(timeout_ms), _home(new QObject) {
    _thread = new QThread;
    _thread->setObjectName(QStringLiteral("keychain"));
    _worker = new Worker(std::move(backend), timeout_ms);
    _worker->moveToThread(_thread);
    _thread->start();
}

// The read started here is only a marker behind the queued writes. Its wait is one time-out in
// total, not one per write: with 3000 ms and two writes of 2000 ms each, it ends before the second
// has settled. A store already on memory skips it.
KeychainSecretStore::~KeychainSecretStore() {
    // Writes still queued get one time-out to reach the keychain, then the thread goes with its
    // jobs.
    if (_available)
        _start(KeychainBackend::Op::Read, QString(), QString(), {}, true)
            .wait_for(std::chrono::milliseconds(_timeout_ms));
    Worker* worker = _worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->shut_down(); }, Qt::QueuedConnection);
    _thread->quit();
    _thread->wait();
    delete _worker;
    delete _thread;
    // Deleted only after the thread has ended, so the keychain thread cannot be posting to it
    // meanwhile. Outcomes still queued on it are dropped: their `done` never runs, and no callback
    // touches the destroyed store.
    delete _home.data();
}

std::shared_future<KeychainSecretStore::Outcome>
KeychainSecretStore::_start(KeychainBackend::Op op, const QString& key, const QString& value,
                            std::function<void(Outcome)> on_home, bool marker) {
    // A promise cannot be copied, but the item is copied into the queued call, so the copies share
    // one promise.
    auto promise = std::make_shared<std::promise<Outcome>>();
    std::shared_future<Outcome> future = promise->get_future().share();
    Worker::Item item{op, key, value, marker, promise, {}};
    if (on_home) {
        // Delivered on the store's thread, unless the store is gone by then.
        QPointer<QObject> home = _home;
        item.settled = [home, on_home](Outcome outcome) {
            if (home) QMetaObject::invokeMethod(home.data(), [on_home, outcome] { on_home(outcome); },
                                                Qt::QueuedConnection);
        };
    }
    Worker* worker = _worker;
    QMetaObject::invokeMethod(worker, [worker, item] { worker->enqueue(item); }, Qt::QueuedConnection);
    return future;
}

// Only the first call has an effect. The cache is kept, so values read or written before stay
// readable; prefetched reads are let go, as no later read will wait for them.
void KeychainSecretStore::fall_back(const QString& why) {
    if (!_available) return;
    _available = false;
    _reading.clear();
    qWarning().noquote() << "secret store unavailable (" + why + "), keeping secrets in memory for this run";
}

void KeychainSecretStore::prefetch(const QString& key) {
    if (!_available || _cache.contains(key) || _reading.contains(key)) return;
    _reading.insert(key, _start(KeychainBackend::Op::Read, key, QString()));
}

QString KeychainSecretStore::read(const QString& key) {
    if (auto it = _cache.constFind(key); it != _cache.constEnd()) return *it;
    if (!_available) return {};
    // A prefetch is used up by the first read. Without one, `take` gives an invalid future and the
    // read is queued now.
    std::shared_future<Outcome> pending = _reading.take(key);
    if (!pending.valid()) pending = _start(KeychainBackend::Op::Read, key, QString());
    // The keychain thread gives up on the operation itself after the time-out; this bound also
    // covers operations queued before it.
    if (pending.wait_for(std::chrono::milliseconds(_timeout_ms)) != std::future_status::ready) {
        fall_back(QStringLiteral("no answer"));
        return {};
    }
    const Outcome outcome = pending.get();
    if (!outcome.answered) {
        fall_back(QStringLiteral("no answer"));
        return {};
    }
    switch (outcome.answer.error) {
    case KeychainBackend::Error::None:
        _cache.insert(key, outcome.answer.text);
        return outcome.answer.text;
    case KeychainBackend::Error::NotFound:
        // The absence is cached too, so a missing key is not looked up again.
        _cache.insert(key, QString());
        return {};
    case KeychainBackend::Error::Failed:
        break;
    }
    fall_back(outcome.answer.error_text);
    return {};
}

void KeychainSecretStore::write(const QString& key, const QString& value, WriteDone done) {
    // Cached before the keychain has answered, so a read right after the write gets the new value
    // without waiting, even if the write fails later.
    _cache.insert(key, value);
    // A read prefetched earlier may carry the value from before this write.
    _reading.remove(key);
    if (!_available) {
        // Here `done` runs before `write` returns; in the other case it comes later, from the
        // event loop of the store's thread.
        if (done) done(false);
        return;
    }
    const bool removing = value.isEmpty();
    _start(removing ? KeychainBackend::Op::Remove : KeychainBackend::Op::Write, key, value,
           [this, removing, done](Outcome outcome) {
               // Removing an entry that is not there counts as success, since the key is gone
               // either way; for a write, NotFound is a failure.
               bool durable = outcome.answered
                              && (outcome.answer.error == KeychainBackend::Error::None
                                  || (removing && outcome.answer.error == KeychainBackend::Error::NotFound));
               if (!durable) fall_back(outcome.answered ? outcome.answer.error_text : QStringLiteral("no answer"));
               if (done) done(durable);
           });
}
