#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

// The result of every network call, and of list sources that replay cached JSON as if it came
// from the network. `data` is the body as received (still compressed when the server compressed
// it); `string` and `json` are computed from `data` and `header` at the first read, and the
// decoded body and the parsed object are kept (and go with copies made after it) for as long as
// `data` and its "content-encoding" stay as they were; the content type is tested at every read.
class VxResponse {
    Q_GADGET
    Q_PROPERTY(bool success MEMBER success)
    Q_PROPERTY(int status_code MEMBER status_code)
    Q_PROPERTY(QByteArray data MEMBER data)
    Q_PROPERTY(QVariantMap header MEMBER header)
    Q_PROPERTY(QString string READ string)
    Q_PROPERTY(QJsonObject json READ json)
public:
    VxResponse() = default;
    // Status 4 is the client's state for a failed connection, not an HTTP status.
    explicit VxResponse(bool success, int status_code = 4, QByteArray data = QByteArray(),
                        QVariantMap header = QVariantMap())
        : success(success), status_code(status_code), data(std::move(data)),
          header(std::move(header)) {}

    bool success = false;
    int status_code = 0;
    QByteArray data;
    QVariantMap header;   // names as the server or the caller gave them

    // The value of a header, its name compared without regard to case; empty when absent.
    QString header_value(QStringView name) const;

    // The body decompressed by its "content-encoding" (br, gzip, deflate; value compared in
    // lower case). The raw body when there is no such header, another encoding, or the body
    // does not decode (damaged, or more than 64 MiB of output).
    QByteArray decoded_data() const;
    // decoded_data() as UTF-8; empty when `data` is empty.
    QString string() const;
    // The body parsed as JSON when its "content-type" contains "application/json" and it holds
    // an object; an empty object in every other case.
    QJsonObject json() const;
    // Whether the body is labelled as JSON (the test of `json`), for callers that parse the
    // bytes themselves (to keep the server's key order).
    bool is_json() const;

private:
    struct Decoded {
        QByteArray source;     // the `data` it was computed from (sharing its buffer)
        QString encoding;      // and the "content-encoding" it was decoded by
        QByteArray bytes;      // decoded_data()
        std::optional<QJsonObject> json;
    };
    // The kept result for the current `data` and encoding, computed when missing or stale.
    Decoded& _decoded() const;
    mutable std::optional<Decoded> _cache;
};

Q_DECLARE_METATYPE(VxResponse)
