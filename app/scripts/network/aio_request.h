#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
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

    bool is_multipart() const { return !form.isEmpty() || !file.isEmpty(); }
};
