#pragma once

#include "engine/vx_compress.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Decoding of HTTP bodies by their content encoding. Each decoder stops at `max_output` bytes of
// output (64 MiB by default) and then fails.
namespace content_decoding {

// Brotli stream to bytes; nullopt when the data is damaged, truncated or too large.
std::optional<QByteArray> brotli_decompress(const QByteArray& data,
                                            qsizetype max_output = vx::kMaxInflatedSize);

// "deflate" as HTTP means it (a zlib stream); a raw deflate stream, which some servers send
// under that name, is accepted too.
std::optional<QByteArray> deflate_decompress(const QByteArray& data,
                                             qsizetype max_output = vx::kMaxInflatedSize);

// Decodes `data` by a content encoding already trimmed and in lower case ("br", "gzip",
// "deflate"). nullopt for another encoding or when decoding fails.
std::optional<QByteArray> decode(const QByteArray& data, QByteArrayView encoding,
                                 qsizetype max_output = vx::kMaxInflatedSize);

} // namespace content_decoding
