/*
 * Turns a raw response body into decompressed bytes, text and a JSON object when they are asked
 * for. string() and json() both reach _decoded(), which keeps its result in the mutable _cache,
 * and json() stores its parsed object in that same entry. Const readers therefore write to the
 * object.
 */
#include "scripts/network/vx_response.h"

#include "scripts/network/content_decoding.h"

#include <QJsonDocument>

QString VxResponse::header_value(QStringView name) const {
    // A QVariantMap lookup is case-sensitive, hence the scan. If two names differ only in case,
    // the first in key order wins.
    for (auto it = header.cbegin(); it != header.cend(); ++it) {
        if (QStringView(it.key()).compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return QString();
}

VxResponse::Decoded& VxResponse::_decoded() const {
    const QString encoding = header_value(u"content-encoding").trimmed().toLower();
    // `source` shares the buffer of the `data` it came from, so a changed `data` (which then
    // detaches or is another array) never has the same address.
    if (_cache && _cache->source.constData() == data.constData()
        && _cache->source.size() == data.size() && _cache->encoding == encoding)
        return *_cache;
    // bytes starts as the raw body, so a failed or empty decode below leaves that in place.
    Decoded fresh{data, encoding, data, std::nullopt};
    if (!data.isEmpty() && !encoding.isEmpty()) {
        const auto decoded = content_decoding::decode(data, encoding.toLatin1());
        if (decoded && !decoded->isEmpty()) fresh.bytes = *decoded;
    }
    _cache = std::move(fresh);
    return *_cache;
}

QByteArray VxResponse::decoded_data() const {
    if (data.isEmpty()) return data;
    return _decoded().bytes;
}

QString VxResponse::string() const {
    if (data.isEmpty()) return QString();
    return QString::fromUtf8(decoded_data());
}

bool VxResponse::is_json() const {
    return !data.isEmpty()
        && header_value(u"content-type").contains(QLatin1String("application/json"),
                                                  Qt::CaseInsensitive);
}

QJsonObject VxResponse::json() const {
    if (!is_json()) return QJsonObject();
    Decoded& decoded = _decoded();
    if (!decoded.json) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(decoded.bytes, &error);
        // The empty object is stored on failure too, so a bad body, or an array such as [1,2], is
        // parsed once and not at each read.
        decoded.json = error.error == QJsonParseError::NoError && doc.isObject() ? doc.object()
                                                                                 : QJsonObject();
    }
    return *decoded.json;
}
