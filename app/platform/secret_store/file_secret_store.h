#pragma once

#include "platform/secret_store/secret_store.h"

#include <QVariantMap>

// A test double that keeps its secrets in a plain file, so that a test can "restart" the app
// (a fresh context reading the same store) and look at what was stored. Never used by the app.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString path);

    QString read(const QString& key) override;
    void write(const QString& key, const QString& value, WriteDone done = {}) override;

    const QString& path() const { return _path; }

private:
    QVariantMap load() const;

    QString _path;
};
