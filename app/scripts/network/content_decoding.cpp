#include "scripts/network/content_decoding.h"

#include <brotli/decode.h>

#include <memory>

namespace content_decoding {

std::optional<QByteArray> brotli_decompress(const QByteArray& data, qsizetype max_output) {
    if (data.isEmpty()) return std::nullopt;
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!state) return std::nullopt;

    QByteArray out;
    size_t available_in = size_t(data.size());
    auto next_in = reinterpret_cast<const uint8_t*>(data.constData());
    uint8_t buf[64 * 1024];
    for (;;) {
        size_t available_out = sizeof(buf);
        uint8_t* next_out = buf;
        const BrotliDecoderResult rc = BrotliDecoderDecompressStream(
            state.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        const qsizetype produced = qsizetype(sizeof(buf) - available_out);
        if (out.size() + produced > max_output) return std::nullopt;
        out.append(reinterpret_cast<const char*>(buf), produced);
        switch (rc) {
        case BROTLI_DECODER_RESULT_SUCCESS:
            return out;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
            continue;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:   // truncated
        case BROTLI_DECODER_RESULT_ERROR:
        default:
            return std::nullopt;
        }
    }
}

std::optional<QByteArray> deflate_decompress(const QByteArray& data, qsizetype max_output) {
    if (auto out = vx::inflate(data, vx::ZlibFormat::Zlib, max_output)) return out;
    return vx::inflate(data, vx::ZlibFormat::Raw, max_output);
}

std::optional<QByteArray> decode(const QByteArray& data, QByteArrayView encoding,
                                 qsizetype max_output) {
    if (encoding == "br") return brotli_decompress(data, max_output);
    if (encoding == "gzip" || encoding == "x-gzip")
        return vx::inflate(data, vx::ZlibFormat::Gzip, max_output);
    if (encoding == "deflate") return deflate_decompress(data, max_output);
    return std::nullopt;
}

} // namespace content_decoding
