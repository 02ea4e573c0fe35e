/*
 * Turns a compressed HTTP body into plain bytes, with decode choosing the decoder by encoding
 * name. Brotli data is streamed here through the Brotli library, while gzip and deflate go to
 * vx::inflate under the same output cap.
 */
#include "scripts/network/content_decoding.h"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace content_decoding {

std::optional<QByteArray> brotli_decompress(const QByteArray& data, qsizetype max_output) {
    // Even an empty Brotli stream takes at least one byte, so no input at all cannot be a complete
    // one.
    if (data.isEmpty()) return std::nullopt;
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!state) return std::nullopt;

    // Decode straight into the result, growing it geometrically up to one byte past the cap
    // (reaching that byte means the output is too large).
    QByteArray out;
    // With 1,000 input bytes and a cap of 100,000, the buffer starts at 65,536 bytes, and the
    // first doubling is clipped to 100,001.
    out.resize(std::min(max_output + 1, std::max<qsizetype>(data.size() * 8, 64 * 1024)));
    // The whole input is offered at once, and the decoder advances these two across passes, so it
    // resumes where it stopped.
    size_t available_in = size_t(data.size());
    auto next_in = reinterpret_cast<const uint8_t*>(data.constData());
    qsizetype produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() > max_output) return std::nullopt;
            out.resize(std::min(max_output + 1, out.size() * 2));
        }
        size_t available_out = size_t(out.size() - produced);
        // Recomputed on each pass because resize may move the buffer.
        auto next_out = reinterpret_cast<uint8_t*>(out.data() + produced);
        const BrotliDecoderResult rc = BrotliDecoderDecompressStream(
            state.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        produced = out.size() - qsizetype(available_out);
        switch (rc) {
        case BROTLI_DECODER_RESULT_SUCCESS:
            // The stream can end on the very pass that fills the extra byte, so the cap is tested
            // here too.
            if (produced > max_output) return std::nullopt;
            out.resize(produced);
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
    // A raw stream has no header to recognise, so it is tried only after the zlib reading fails.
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
