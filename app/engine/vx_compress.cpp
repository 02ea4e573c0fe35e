#include "engine/vx_compress.h"

#include <zlib.h>

namespace vx {

namespace {

int window_bits(ZlibFormat format) {
    switch (format) {
    case ZlibFormat::Gzip: return 15 + 16;
    case ZlibFormat::Zlib: return 15;
    case ZlibFormat::Raw: return -15;
    }
    return 15;
}

} // namespace

std::optional<QByteArray> inflate(const QByteArray& data, ZlibFormat format, qsizetype max_output) {
    if (data.isEmpty()) return std::nullopt;
    z_stream zs{};
    if (inflateInit2(&zs, window_bits(format)) != Z_OK) return std::nullopt;
    QByteArray out;
    char buf[64 * 1024];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof(buf);
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const qsizetype produced = qsizetype(sizeof(buf) - zs.avail_out);
        if (out.size() + produced > max_output) {
            rc = Z_BUF_ERROR;
            break;
        }
        out.append(buf, produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) break; // truncated input
    }
    ::inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

QByteArray deflate(const QByteArray& data, ZlibFormat format, int level) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, window_bits(format), 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    out.resize(qsizetype(deflateBound(&zs, uLong(data.size()))) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = ::deflate(&zs, Z_FINISH);
    const auto written = qsizetype(zs.total_out);
    ::deflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    out.resize(written);
    return out;
}

} // namespace vx
