/*
 * Builds error records and prints them to the console as warnings. report_network_err() gets its
 * text from network_detail(), which sends input and response through shown() to mask the values
 * under secret keys, and then passes it on to report(). report() prints the detail it is given as
 * it stands, so masking belongs to the network path alone.
 */
#include "scripts/utils/err_handler.h"

#include "scripts/vx_device_info.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kRedacted = QStringLiteral("<redacted>");

// Matches any part of the lower-cased name: "Access_Token" is hidden, and so is "token_count". A
// new part in this list must be written in lower case, or it can never match.
bool is_secret_key(const QString& key) {
    const QString k = key.toLower();
    for (const char* part : {"token", "device_id", "transaction_id", "jws", "authorization", "password", "secret"})
        if (k.contains(QLatin1String(part))) return true;
    return false;
}

QJsonValue redacted(const QJsonValue& value) {
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        // The value under a secret key is replaced whole, even when it is an object or an array;
        // other values are searched further down. {"a":{"token":"x"},"n":1} becomes
        // {"a":{"token":"<redacted>"},"n":1}.
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = is_secret_key(it.key()) ? QJsonValue(kRedacted) : redacted(it.value());
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& v : value.toArray()) out.append(redacted(v));
        return out;
    }
    return value;
}

QString shown(const QVariant& value) {
    QJsonValue json;
    // Text and bytes are parsed first, so that a JSON body arriving as text is masked like a map.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QByteArray text = value.toByteArray();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError) return value.toString();
        json = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    } else {
        json = QJsonValue::fromVariant(value);
    }
    json = redacted(json);
    if (json.isObject()) return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Indented)).trimmed();
    if (json.isArray()) return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Indented)).trimmed();
    // A single value has no key to judge it by, so the original is printed.
    return value.toString();
}

} // namespace

ErrData ErrData::now(const QString& script_name, const QString& function_name, const QString& detail) {
    // The values follow the order in which ErrData declares its fields. All six are strings, so
    // reordering the fields would mix them up without a compile error.
    return ErrData{QDateTime::currentDateTime().toString(Qt::ISODate), device_model_name(), VxDeviceInfo::os_name(),
                   script_name, function_name, detail};
}

QString ErrData::device_model_name() { return QStringLiteral("GenericDevice"); }

QString ErrData::to_string() const {
    // Concatenated, not .arg()-chained: a detail holding "%1" must come out as it stands.
    return QStringLiteral("========ERR========\n") + time + QLatin1Char(' ') + os_model_name + QLatin1Char('-') +
           os_name + QLatin1Char('\n') + script_name + QLatin1Char('.') + function_name + QLatin1Char('\n') + detail +
           QLatin1Char('\n');
}

QString ErrData::to_json() const {
    // QJsonObject keeps its keys sorted, so the output starts with "detail", whatever the order
    // here.
    const QJsonObject out{{QStringLiteral("time"), time},
                          {QStringLiteral("os_model_name"), os_model_name},
                          {QStringLiteral("os_name"), os_name},
                          {QStringLiteral("script_name"), script_name},
                          {QStringLiteral("function_name"), function_name},
                          {QStringLiteral("detail"), detail}};
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Indented));
}

void ErrHandler::report(const QString& script_name, const QString& function_name, const QString& detail) {
    // Without noquote() the text would be printed in quotes with its line breaks escaped.
    qWarning().noquote() << ErrData::now(script_name, function_name, detail).to_string();
}

QString ErrHandler::network_detail(const QString& rest_path, const QVariant& input, const QVariant& response) {
    return QStringLiteral("restful_api: ") + rest_path + QStringLiteral("\n\ninput: \n") + shown(input) +
           QStringLiteral("\n\nresponse: \n") + shown(response) + QLatin1Char('\n');
}

void ErrHandler::report_network_err(const QString& script_name, const QString& function_name,
                                    const QString& rest_path, const QVariant& input, const QVariant& response) {
    report(script_name, function_name, network_detail(rest_path, input, response));
}
