/*
 * Reads an upload grant from JSON into plain strings and derives a file name and extension from
 * its object key. Both derived values look only at the text after the last slash, so dots in
 * folder names do not count.
 */
#include "scripts/network/oss_info.h"

namespace {

QString text(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    // A number or other non-string value is not converted; it counts as missing.
    return value.isString() ? value.toString() : QString();
}

QString last_segment(const QString& key) { return key.section(QLatin1Char('/'), -1); }

} // namespace

OssInfo OssInfo::from_json(const QJsonObject& t) {
    OssInfo info;
    info.cdn_host = text(t, "cdn_host");
    info.bucket = text(t, "bucket");
    info.key = text(t, "key");
    info.policy = text(t, "policy");
    info.region = text(t, "region");
    info.security_token = text(t, "security_token");
    info.url = text(t, "url");
    info.x_oss_credential = text(t, "x_oss_credential");
    info.x_oss_date = text(t, "x_oss_date");
    info.x_oss_signature = text(t, "x_oss_signature");
    info.x_oss_signature_version = text(t, "x_oss_signature_version");
    return info;
}

QString OssInfo::extension() const {
    const QString segment = last_segment(key);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    // "photo.tar.gz" gives "gz"; "photo." gives an empty text, just like a name without a dot.
    return dot < 0 ? QString() : segment.mid(dot + 1);
}

QString OssInfo::file_name() const {
    QString segment = last_segment(key);
    const QString ext = extension();
    if (!ext.isEmpty()) segment.remove(ext);
    return segment;
}
