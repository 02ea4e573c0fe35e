/*
 * Keeps all secrets as one serialized map that is read from the file afresh for every read and
 * rewritten whole for every write.
 */
#include "platform/secret_store/file_secret_store.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

FileSecretStore::FileSecretStore(QString path) : _path(std::move(path)) {}

QVariantMap FileSecretStore::load() const {
    QFile file(_path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QDataStream in(&file);
    QVariantMap values;
    in >> values;
    // A missing or unreadable file counts as an empty store, never as half a map.
    return in.status() == QDataStream::Ok ? values : QVariantMap();
}

QString FileSecretStore::read(const QString& key) {
    return load().value(key).toString();
}

void FileSecretStore::write(const QString& key, const QString& value, WriteDone done) {
    QVariantMap values = load();
    if (value.isEmpty())
        values.remove(key);
    else
        values.insert(key, value);
    // The old file is replaced only at `commit`, so a failed write leaves the earlier secrets in
    // place.
    QSaveFile file(_path);
    bool durable = file.open(QIODevice::WriteOnly);
    if (durable) {
        QDataStream out(&file);
        out << values;
        durable = out.status() == QDataStream::Ok && file.commit();
    }
    if (done) done(durable);
}
