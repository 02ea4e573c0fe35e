#pragma once

#include "platform/secret_store/secret_store.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class QObject;
class QThread;

// What the store asks of the system's keychain, one operation at a time on the store's keychain
// thread. The app's backend is QtKeychain; tests put in a double that answers late, fails or
// never answers.
class KeychainBackend {
public:
    enum class Op { Read, Write, Remove };
    enum class Error { None, NotFound, Failed };
    struct Answer {
        Error error = Error::None;
        QString text;       // what a read found
        QString error_text; // why it failed (never holds a value)
    };

    virtual ~KeychainBackend() = default;

    // Starts one operation; `finished` is called once, on the keychain thread, when the keychain
    // answers (perhaps never).
    virtual void start(Op op, const QString& key, const QString& value,
                       std::function<void(Answer)> finished) = 0;

    // QtKeychain's, for the given service name.
    static std::unique_ptr<KeychainBackend> qt_keychain(const QString& service);
};

// The operating system's secret store. Every operation runs on a thread of its own, so the
// thread that asks never runs an event loop for it: a write returns at once; a read waits for
// the answer at most `timeout_ms`, blocking. An operation the keychain does not answer within
// `timeout_ms`, or answers with an error, switches the store to memory for the rest of the run
// (said once on the console); values stay readable from memory in either case. Reads are
// cached, so the keychain is asked once per key.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service, int timeout_ms = 3000);
    KeychainSecretStore(std::unique_ptr<KeychainBackend> backend, int timeout_ms);
    ~KeychainSecretStore() override;

    QString read(const QString& key) override;
    void write(const QString& key, const QString& value, WriteDone done = {}) override;
    void prefetch(const QString& key) override;

    // False once the keychain has failed to answer; from then on only memory is used.
    bool available() const { return _available; }

private:
    class Worker;
    struct Outcome {
        bool answered = false; // false: timed out
        KeychainBackend::Answer answer;
    };

    std::shared_future<Outcome> _start(KeychainBackend::Op op, const QString& key, const QString& value,
                                       std::function<void(Outcome)> on_home = {},
                                       bool marker = false);
    void fall_back(const QString& why);

    int _timeout_ms;
    bool _available = true;
    QHash<QString, QString> _cache;
    QHash<QString, std::shared_future<Outcome>> _reading; // prefetched reads not yet taken
    QThread* _thread = nullptr;
    Worker* _worker = nullptr;       // lives on _thread
    QPointer<QObject> _home;         // lives on the store's thread; answers are delivered to it
};
