#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

// The fields of a multipart upload, in the order they go on the wire (storage services check the
// order: the file comes last).
using AioForm = QList<QPair<QString, QByteArray>>;

// One request as the system hands it to the HTTP client.
struct AioRequest {
    QJsonObject body;        // sent as JSON; GETs send no body at all
    QVariantMap headers;     // name -> value
    QByteArray file;         // the file part of a multipart upload
    QString file_name;       // the file part's file name ("file" when empty)
    // Multipart fields. A field named "file" is where the file part goes; without one the file
    // part is appended after the fields.
    AioForm form;
    std::optional<double> timeout;   // seconds, for the whole request; unset: the client's default
                                     // (0: none)
    // Seconds without a byte moving either way after which the request is given up (0: none).
    // Downloads and uploads use it in place of a whole-request time-out, so a large file on a
    // slow link still arrives.
    double idle_timeout = 0;
    // Most bytes of body the client accepts (0: no limit); a longer answer fails.
    qint64 max_body = 0;
    // Where redirects may lead. Unset: any http(s) URL that is no less safe (never from https to
    // http), and only the request's own origin while it carries "Authorization". Set (API
    // requests: the API base): only that base's origin, and "Authorization" goes along only to
    // URLs that may carry the token (`aio_origin::is_api_origin`); a hop outside them drops it.
    QUrl redirect_scope;

    bool is_multipart() const { return !form.isEmpty() || !file.isEmpty(); }
};
