#include "scripts/network/vx_response.h"

#include "scripts/network/content_decoding.h"

#include <QJsonDocument>

QString VxResponse::header_value(QStringView name) const {
    for (auto it = header.cbegin(); it != header.cend(); ++it) {
        if (QStringView(it.key()).compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return QString();
}

QByteArray VxResponse::decoded_data() const {
    if (data.isEmpty()) return data;
    const QByteArray encoding = header_value(u"content-encoding").trimmed().toLower().toLatin1();
    if (encoding.isEmpty()) return data;
    const auto decoded = content_decoding::decode(data, encoding);
    if (!decoded || decoded->isEmpty()) return data;
    return *decoded;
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
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(decoded_data(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return QJsonObject();
    return doc.object();
}
