#pragma once

#include "scripts/network/aio_client.h"
#include "scripts/network/aio_promise.h"
#include "scripts/network/aio_request.h"
#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// Every network exchange of the app: API requests (JSON, bearer token, error toasts), content-
// network GETs (JSON headers, no token, no error handling) and object-storage uploads. Static
// operations only, no state but one test setting: each call reads the bases and the token when
// it starts.
//
// The bearer token goes only to the API's own origin: the scheme, host, port and path prefix of
// the current API base, and only over https or to a loopback host. A full URL from server data on
// another origin is sent without it. An API request follows redirects only on the origin it was
// sent to, and keeps the token only on a hop that may carry it.
//
// Time-outs: API requests keep the client's whole-request time-out, content-network JSON
// requests one of 120 s; downloads (`cdn_promise`) and uploads have none for the whole request
// but give up after `transfer_idle_timeout()` seconds without a byte. API and content-network
// JSON answers take at most MAX_API_BODY bytes as received.
class AioNetwork {
public:
    static constexpr double CDN_TIMEOUT = 120.0;
    static constexpr double TRANSFER_IDLE_TIMEOUT = 120.0;
    static constexpr qint64 MAX_API_BODY = 32LL * 1024 * 1024;

    // What the error-code table does besides its toast: everything, or all but the balance
    // refresh of 4017 (for the wallet request itself, which would otherwise refresh itself).
    enum class ErrorEffects { ALL, NO_BALANCE_REFRESH };

    // API requests. `handle_error` false skips the error-code table (GET only).
    static QCoro::Task<VxResponse> api_get_request(QString path, bool handle_error = true,
                                                   ErrorEffects effects = ErrorEffects::ALL);
    static QCoro::Task<VxResponse> api_post_request(QString path, QJsonObject body);
    static QCoro::Task<VxResponse> api_put_request(QString path, QJsonObject body);
    static QCoro::Task<VxResponse> api_delete_request(QString path, QJsonObject body);

    // A content-network GET of a path relative to the content-network base, or of a full URL.
    static QCoro::Task<VxResponse> cdn_get_request(QString path);

    // POSTs the form (with the file at its "file" field) to the storage URL, with no headers.
    // `headers` is accepted and ignored.
    static QCoro::Task<VxResponse> oss_upload_request(QString url, QByteArray file, AioForm form,
                                                      QVariantMap headers = QVariantMap());

    // Starts a content-network request on a full URL and returns its promise, without awaiting,
    // logging or tracing it (the model download cache does those itself).
    // `extra_headers` are laid over the JSON headers (the download cache asks for an identity
    // encoding so that files land on disk as sent).
    static AioPromisePtr cdn_promise(QString url, QByteArray method = QByteArrayLiteral("GET"),
                                     QJsonObject body = QJsonObject(),
                                     QVariantMap extra_headers = QVariantMap());

    // Awaits a promise, writes the request log line and wraps the response. No promise, or a
    // promise without a response, gives a failed response with status 0 and no log line.
    static QCoro::Task<VxResponse> safe_await_promise(QString url, QString log_target,
                                                      AioPromisePtr promise);

    // HTTP performance traces through the "Firebase" plugin, looked up at every call.
    static QString get_trace_id(const QString& url);
    static void stop_trace(const VxResponse& response, const QString& trace_id);

    // The error-code table: toasts and their further effects for a failed API answer that holds
    // JSON. Any other response passes untouched.
    static void handle_error(const VxResponse& response, ErrorEffects effects = ErrorEffects::ALL);
    // The table once per error code: a code already in `reported` passes silently, a new one is
    // added and handled. Pollers use it so that a retry does not repeat its toast.
    static void handle_error_once(const VxResponse& response, QSet<int>& reported);

    // The HTTP client itself, made on first use; freed (its network thread joined) from the
    // application object's destructor before that object comes apart.
    static AioClient* inst();

    // "%s/%s" of base and path, or the path itself when it begins with "http".
    static QString join_url(const QString& base, const QString& path);
    // The three JSON headers.
    static QVariantMap json_headers();
    // The JSON headers, and "Authorization" when a well-formed token is held and `url` may
    // carry it.
    static QVariantMap api_headers(const QString& url);
    // Whether `token` has the form of a bearer token (letters, digits, "-._~+/", then "=" padding;
    // at most 4096 characters), so it can go into a header as it stands.
    static bool is_bearer_token(const QString& token);

    // Seconds without a byte after which a download or an upload is given up; tests shorten it.
    static double transfer_idle_timeout();
    static void set_transfer_idle_timeout(double seconds);

private:
    static QCoro::Task<VxResponse> api_request(QByteArray method, QString path, QJsonObject body,
                                               bool handle_error, ErrorEffects effects);
};
