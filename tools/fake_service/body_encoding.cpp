/*
 * Compresses a whole body in one call, into a buffer sized beforehand and then cut to the bytes
 * written. encode_body picks the coder and encoding_name gives the matching name, so a new
 * encoding needs a case in both. A failed compression comes back as an empty array, which
 * encode_body passes on unchanged.
 */
#include "body_encoding.h"

#include <brotli/encode.h>
#include <zlib.h>

namespace fake {

namespace {

QByteArray zlib_compress(const QByteArray& body, int window_bits) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    out.resize(int(deflateBound(&zs, uLong(body.size()))) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    zs.avail_in = uInt(body.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    // One Z_FINISH call must take all the input; any result but Z_STREAM_END means the stream is
    // incomplete and is dropped.
    const int rc = deflate(&zs, Z_FINISH);
    const auto written = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return {};
    out.resize(int(written));
    return out;
}

QByteArray brotli_compress(const QByteArray& body) {
    // size goes in as the buffer's capacity and comes back as the compressed length.
    size_t size = BrotliEncoderMaxCompressedSize(size_t(body.size()));
    if (size == 0)
        size = 64;
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, size_t(body.size()),
                               reinterpret_cast<const uint8_t*>(body.constData()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        return {};
    out.resize(qsizetype(size));
    return out;
}

} // namespace

QByteArray encode_body(const QByteArray& body, Reply::Encoding encoding) {
    switch (encoding) {
    case Reply::Encoding::identity: return body;
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    case Reply::Encoding::gzip: return zlib_compress(body, 16 + MAX_WBITS);
    case Reply::Encoding::deflate: return zlib_compress(body, MAX_WBITS);
    case Reply::Encoding::br: return brotli_compress(body);
    }
    return body;
}

QByteArray encoding_name(Reply::Encoding encoding) {
    switch (encoding) {
    case Reply::Encoding::identity: return "identity";
    case Reply::Encoding::gzip: return "gzip";
    case Reply::Encoding::deflate: return "deflate";
    case Reply::Encoding::br: return "br";
    }
    return "identity";
}

} // namespace fake
