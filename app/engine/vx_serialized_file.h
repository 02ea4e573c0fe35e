#pragma once

#include "engine/vx_compress.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace vx {

// A serialized file: one QVariantMap written with QDataStream and compressed with gzip.
// Records are stored as maps of their named fields and rebuilt by their own code.
enum class SerializedStatus { Ok, Missing, CannotOpen, Undecodable };

struct SerializedRead {
    SerializedStatus status = SerializedStatus::Missing;
    QVariantMap data;
};

// Reads a serialized file. A missing file, a file that cannot be opened, a truncated or
// otherwise undecodable one each give their status and an empty map; nothing throws.
SerializedRead read_serialized(const QString& path);

// Writes atomically: the data goes to a temporary file beside the target that replaces it only
// once complete, so a kill mid-save leaves the previous file. Returns false when the file
// cannot be written (the previous file is then untouched).
bool write_serialized(const QString& path, const QVariantMap& data);

// The same without the atomic rename: for measuring what atomicity costs.
bool write_serialized_plain(const QString& path, const QVariantMap& data);

// gzip helpers shared with the serialized files. `gunzip` stops at `max_output` bytes of
// output and then fails.
QByteArray gzip(const QByteArray& data, int level = 6);
std::optional<QByteArray> gunzip(const QByteArray& data, qsizetype max_output = kMaxInflatedSize);

} // namespace vx
