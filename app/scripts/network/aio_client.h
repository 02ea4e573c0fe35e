#pragma once

#include "scripts/network/aio_promise.h"
#include "scripts/network/aio_request.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

// The asynchronous HTTP client: QNetworkAccessManager behind a promise.
// - `execute` starts the request at once and returns its promise, which finishes exactly once;
//   any number of requests may be in flight.
// - The caller's headers go out as given. When the caller sets "Accept-Encoding" the manager
//   leaves the body alone, so `data` stays as the server compressed it.
// - The whole-request time-out covers the request from `execute` on, queueing and redirects
//   included: a timer aborts it. The idle time-out counts from `execute` and from every byte
//   sent or received. A request given up by either, or for a body over its limit, fails with
//   status 0 and no body.
// - Only http and https URLs are fetched; anything else fails without a request.
// - Redirects are followed here, by the request's `redirect_scope` (see AioRequest), at most
//   MAX_REDIRECTS of them. 303, and 301/302 of a POST, go on as a GET without a body. A redirect
//   that is not followed ends the request as a failed answer with its 3xx status.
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
    static constexpr int MAX_REDIRECTS = 10;

    // How a request now at `from` takes a redirect to `to`, by its scope and whether it still
    // carries "Authorization".
    enum class Hop { REFUSE, FOLLOW, FOLLOW_WITHOUT_TOKEN };
    static Hop redirect_hop(const QUrl& from, const QUrl& to, const QUrl& scope, bool carries_token);

private:
    friend class AioExchange;

    QNetworkAccessManager _manager;
    double _default_timeout = DEFAULT_TIMEOUT;
    int _in_flight = 0;
};
