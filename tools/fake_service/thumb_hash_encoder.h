#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>

namespace fake {

// The fake's own ThumbHash encoder (the published format), for the thumb-hash records it puts
// beside its pictures. The picture is first scaled to fit 100 by 100.
QByteArray thumb_hash_encode(const QImage& image);
// {"hash": [bytes], "width": w, "height": h} of a picture, its size scaled to fit 100 by 100.
QJsonObject thumb_hash_record(const QImage& image);

} // namespace fake
