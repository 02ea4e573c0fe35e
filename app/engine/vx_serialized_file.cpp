#include "engine/vx_serialized_file.h"

#include "engine/vx_compress.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace vx {

namespace {

// Marks our files so that a foreign or damaged file is told apart from an empty map.
constexpr quint32 kMagic = 0x56585346; // "VXSF"
constexpr quint32 kFormat = 1;

QByteArray encode(const QVariantMap& data) {
    QByteArray raw;
    QDataStream out(&raw, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kFormat << data;
    return gzip(raw);
}

} // namespace

QByteArray gzip(const QByteArray& data, int level) { return deflate(data, ZlibFormat::Gzip, level); }

std::optional<QByteArray> gunzip(const QByteArray& data, qsizetype max_output) {
    return inflate(data, ZlibFormat::Gzip, max_output);
}

SerializedRead read_serialized(const QString& path) {
    SerializedRead result;
    QFile file(path);
    if (!file.exists()) return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = SerializedStatus::CannotOpen;
        return result;
    }
    result.status = SerializedStatus::Undecodable;
    const auto raw = gunzip(file.readAll());
    if (!raw) return result;
    QDataStream in(*raw);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, format = 0;
    QVariantMap data;
    in >> magic >> format;
    if (magic != kMagic || format != kFormat) return result;
    in >> data;
    if (in.status() != QDataStream::Ok) return result;
    result.status = SerializedStatus::Ok;
    result.data = std::move(data);
    return result;
}

bool write_serialized(const QString& path, const QVariantMap& data) {
    const QByteArray bytes = encode(data);
    if (bytes.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool write_serialized_plain(const QString& path, const QVariantMap& data) {
    const QByteArray bytes = encode(data);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

} // namespace vx
