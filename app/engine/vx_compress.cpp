/*
 * Codes whole buffers in memory through zlib, with window_bits() choosing the container for both
 * directions. inflate() grows its output as it goes because the final size is unknown, while
 * deflate() reserves the worst case up front and needs a single call.
 */
#include "engine/vx_compress.h"

#include <zlib.h>

#include <algorithm>

namespace vx {

namespace {

int window_bits(ZlibFormat format) {
    switch (format) {
    // zlib reads the container from this number: 16 added to the window size selects gzip, a
    // negative size means no header.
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
    // Inflate straight into the result, growing it geometrically up to one byte past the cap
    // (reaching that byte means the output is too large).
    QByteArray out;
    // 100 bytes of input start with 64 KiB, then 128 KiB and so on, with `max_output` + 1 as the
    // last size.
    out.resize(std::min(max_output + 1, std::max<qsizetype>(data.size() * 4, 64 * 1024)));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    qsizetype produced = 0;
    int rc = Z_OK;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() > max_output) break;
            out.resize(std::min(max_output + 1, out.size() * 2));
        }
        // zlib counts the room in 32 bits, so one call is offered at most 1 GiB.
        const qsizetype room = std::min<qsizetype>(out.size() - produced, 1 << 30);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = uInt(room);
        rc = ::inflate(&zs, Z_NO_FLUSH);
        produced += room - qsizetype(zs.avail_out);
        if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR)) break;
        // A full output buffer is different: zlib may still hold pending output, so the loop grows
        // the buffer and calls again.
        if (zs.avail_in == 0 && zs.avail_out != 0) break; // truncated input
    }
    ::inflateEnd(&zs);
    if (rc != Z_STREAM_END || produced > max_output) return std::nullopt;
    out.resize(produced);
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
    // Even empty input compresses to a few bytes, so an empty result can only mean failure.
    if (rc != Z_STREAM_END) return {};
    out.resize(written);
    return out;
}

} // namespace vx
