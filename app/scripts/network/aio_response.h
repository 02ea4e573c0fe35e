#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QVariantMap>

// What the HTTP client hands back for one finished request. `success` is false for a transport
// failure and for an HTTP error status; an error answer still carries its status, headers and
// body. `headers` keeps the names as the server sent them (HTTP/2 sends them in lower case), so
// readers look names up without regard to case.
struct AioResponse {
    bool success = false;
    int status_code = 0;
    QByteArray data;
    QVariantMap headers;
    qint64 duration = 0;   // whole milliseconds from start to end
};

Q_DECLARE_METATYPE(AioResponse)
