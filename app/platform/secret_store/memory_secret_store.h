#pragma once

#include "platform/secret_store/secret_store.h"

#include <QHash>

// Secrets kept in memory for the run: the fallback when no system store answers, and the double
// of unit tests. Counts writes so a test can tell that an unchanged secret is not rewritten.
class MemorySecretStore : public SecretStore {
public:
    QString read(const QString& key) override { return _values.value(key); }

    void write(const QString& key, const QString& value, WriteDone done = {}) override {
        ++_write_count;
        if (value.isEmpty())
            _values.remove(key);
        else
            _values.insert(key, value);
        if (done) done(true);
    }

    int write_count() const { return _write_count; }

private:
    QHash<QString, QString> _values;
    int _write_count = 0;
};
