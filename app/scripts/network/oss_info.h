#pragma once

#include <QJsonObject>
#include <QString>

// A temporary upload grant: the "oss_token" object inside "data" of the grant answer. Keys that
// name a field are copied; others are ignored; a missing key leaves its field empty.
struct OssInfo {
    QString cdn_host;                  // public base; the object is at cdn_host + "/" + key
    QString bucket;
    QString key;                       // object key under which the file is stored
    QString policy;
    QString region;
    QString security_token;
    QString url;                       // storage endpoint the form is posted to
    QString x_oss_credential;
    QString x_oss_date;
    QString x_oss_signature;
    QString x_oss_signature_version;

    static OssInfo from_json(const QJsonObject& oss_token);

    // The text after the last dot of the key's last path segment; empty without a dot.
    QString extension() const;
    // The key's last path segment with every occurrence of the extension removed (the dot
    // before it stays): "a/b/photo.png" gives "photo.".
    QString file_name() const;
};
