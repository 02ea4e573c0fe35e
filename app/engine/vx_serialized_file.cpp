#include "engine/vx_serialized_file.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <zlib.h>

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

QByteArray gzip(const QByteArray& data, int level) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    QByteArray out;
    out.resize(qsizetype(deflateBound(&zs, uLong(data.size()))) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const auto written = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    out.resize(written);
    return out;
}

std::optional<QByteArray> gunzip(const QByteArray& data, qsizetype max_output) {
    if (data.isEmpty()) return std::nullopt;
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return std::nullopt;
    QByteArray out;
    char buf[64 * 1024];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof(buf);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const qsizetype produced = qsizetype(sizeof(buf) - zs.avail_out);
        if (out.size() + produced > max_output) {
            rc = Z_BUF_ERROR;
            break;
        }
        out.append(buf, produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) break; // truncated input
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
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
