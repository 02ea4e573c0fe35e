#include "platform/secret_store/keychain_secret_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

struct JobResult {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString error_text;
    QString text;
};

// Runs a keychain job and waits for it at most `timeout_ms`. A job that outlives the wait
// deletes itself when it finishes; its result is then dropped (the connection dies with the loop).
JobResult run_job(QKeychain::Job* job, int timeout_ms) {
    JobResult result;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&result, &loop](QKeychain::Job* done) {
        result.finished = true;
        result.error = done->error();
        result.error_text = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) result.text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!result.finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeout_ms)
    : _service(std::move(service)), _timeout_ms(timeout_ms) {}

void KeychainSecretStore::fall_back(const QString& why) {
    if (!_available) return;
    _available = false;
    qWarning().noquote() << "secret store unavailable (" + why + "), keeping secrets in memory for this run";
}

QString KeychainSecretStore::read(const QString& key) {
    if (auto it = _cache.constFind(key); it != _cache.constEnd()) return *it;
    if (!_available || !QCoreApplication::instance()) {
        if (!QCoreApplication::instance()) fall_back(QStringLiteral("no application"));
        return {};
    }
    auto* job = new QKeychain::ReadPasswordJob(_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    const JobResult result = run_job(job, _timeout_ms);
    if (!result.finished) {
        fall_back(QStringLiteral("no answer"));
        return {};
    }
    if (result.error == QKeychain::NoError) {
        _cache.insert(key, result.text);
        return result.text;
    }
    if (result.error == QKeychain::EntryNotFound) {
        _cache.insert(key, QString());
        return {};
    }
    fall_back(result.error_text);
    return {};
}

bool KeychainSecretStore::write(const QString& key, const QString& value) {
    _cache.insert(key, value);
    if (!_available || !QCoreApplication::instance()) return false;
    QKeychain::Job* job = nullptr;
    if (value.isEmpty()) {
        auto* del = new QKeychain::DeletePasswordJob(_service);
        del->setKey(key);
        job = del;
    } else {
        auto* put = new QKeychain::WritePasswordJob(_service);
        put->setKey(key);
        put->setTextData(value);
        job = put;
    }
    job->setInsecureFallback(false);
    const JobResult result = run_job(job, _timeout_ms);
    if (!result.finished) {
        fall_back(QStringLiteral("no answer"));
        return false;
    }
    if (result.error == QKeychain::NoError) return true;
    if (value.isEmpty() && result.error == QKeychain::EntryNotFound) return true;
    fall_back(result.error_text);
    return false;
}
