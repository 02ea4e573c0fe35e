#pragma once

#include <QByteArray>
#include <optional>

namespace vx {

// zlib streams shared by the serialized files and the network layer. Every decoder stops at
// `max_output` bytes of output and then fails, so a small hostile body cannot exhaust memory.
inline constexpr qsizetype kMaxInflatedSize = qsizetype(64) << 20;

enum class ZlibFormat {
    Gzip,   // RFC 1952 (gzip header and trailer)
    Zlib,   // RFC 1950 (zlib header), what HTTP "deflate" is meant to be
    Raw,    // RFC 1951 without any header, what some servers send as "deflate"
};

// Inflates one complete stream. nullopt when the data is empty, damaged, truncated or inflates to
// more than `max_output` bytes.
std::optional<QByteArray> inflate(const QByteArray& data, ZlibFormat format,
                                  qsizetype max_output = kMaxInflatedSize);

// Compresses into the given format (level as zlib counts it). Empty on failure.
QByteArray deflate(const QByteArray& data, ZlibFormat format, int level = 6);

} // namespace vx
