#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QVariant>
#include <QVariantMap>

// The ThumbHash placeholder decoder, written from the published format: a few bytes holding the
// average colour and a handful of cosine terms of luminance, two colour channels and (optionally)
// alpha. Thumb-hash records come from the service, so every read is bounds-checked: a record
// whose hash is too short for its header, or holds a value that is no byte, gives no picture.
class ThumbHash {
public:
    ThumbHash() = delete;

    static constexpr int DEFAULT_SIZE = 10;  // when the record names no size
    static constexpr int MAX_SIDE = 128;     // the longer side of a placeholder, at most

    // The hash bytes of a record's "hash" (a list of integers 0 to 255); false when the value is
    // missing, empty, or holds anything else.
    static bool hash_bytes(const QVariant& hash, QByteArray* out);
    // The size a record's placeholder is drawn at: its "width" and "height" when both are
    // positive (else 10 by 10), the longer side capped at 128, keeping the aspect.
    static QSize placeholder_size(const QVariantMap& record);
    // True when the record has a non-empty "hash".
    static bool has_hash(const QVariantMap& record);

    // The placeholder picture of a record; a null image when there is none to draw.
    static QImage decode_record(const QVariantMap& record);
    // The picture of the hash at a size; a null image for a malformed hash or a bad size.
    static QImage decode(const QByteArray& hash, QSize size);
    // The aspect ratio (width / height) the hash itself was encoded with, 0 when malformed.
    static double approximate_aspect(const QByteArray& hash);
};
