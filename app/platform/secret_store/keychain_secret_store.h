#pragma once

#include "platform/secret_store/secret_store.h"

#include <QHash>

// The operating system's secret store through QtKeychain. Each call waits for the keychain at
// most `timeout_ms`; when the keychain does not answer in time or has no backend, the store
// keeps its secrets in memory for the rest of the run (and says so once on the console).
// Reads are cached, so the keychain is asked once per key.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service, int timeout_ms = 3000);

    QString read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;

    // False once the keychain has failed to answer; from then on only memory is used.
    bool available() const { return _available; }

private:
    void fall_back(const QString& why);

    QString _service;
    int _timeout_ms;
    bool _available = true;
    QHash<QString, QString> _cache;
};
