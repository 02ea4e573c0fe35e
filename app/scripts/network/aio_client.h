#pragma once

#include "scripts/network/aio_promise.h"
#include "scripts/network/aio_request.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

// The asynchronous HTTP client: QNetworkAccessManager behind a promise.
// - `execute` starts the request at once and returns its promise, which finishes exactly once;
//   any number of requests may be in flight.
// - The caller's headers go out as given. When the caller sets "Accept-Encoding" the manager
//   leaves the body alone, so `data` stays as the server compressed it.
// - The time-out covers the whole request, queueing included: a timer aborts it.
// - Only http and https URLs are fetched; anything else fails without a request.
// - A request that carries "Authorization" follows redirects only within its own origin.
class AioClient : public QObject {
    Q_OBJECT
public:
    explicit AioClient(QObject* parent = nullptr);

    // method: "GET", "POST", "PUT" or "DELETE".
    AioPromisePtr execute(const QString& url, const QByteArray& method, const AioRequest& request);

    // Time-out of requests that set none, in seconds (0: none).
    double default_timeout() const { return _default_timeout; }
    void set_default_timeout(double seconds) { _default_timeout = seconds; }

    int in_flight() const { return _in_flight; }
    QNetworkAccessManager* manager() { return &_manager; }

    static constexpr double DEFAULT_TIMEOUT = 60.0;

private:
    QNetworkAccessManager _manager;
    double _default_timeout = DEFAULT_TIMEOUT;
    int _in_flight = 0;
};
