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
// operations only, no state: each call reads the bases and the token when it starts.
//
// The bearer token goes only to the API's own origin: the scheme, host, port and path prefix of
// the current API base, and only over https or to a loopback host. A full URL from server data on
// another origin is sent without it.
class AioNetwork {
public:
    static constexpr double CDN_TIMEOUT = 120.0;
    static constexpr double UPLOAD_TIMEOUT = 120.0;

    // API requests. `handle_error` false skips the error-code table (GET only).
    static QCoro::Task<VxResponse> api_get_request(QString path, bool handle_error = true);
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
    static void handle_error(const VxResponse& response);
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
    // The JSON headers, and "Authorization" when a token is held and `url` may carry it.
    static QVariantMap api_headers(const QString& url);
    // Whether a request to `url` may carry the bearer token (see the class comment).
    static bool is_api_origin(const QUrl& url, const QUrl& api_base);

private:
    static QCoro::Task<VxResponse> api_request(QByteArray method, QString path, QJsonObject body,
                                               bool handle_error);
};
