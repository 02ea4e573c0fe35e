#include "scripts/network/aio_network.h"

#include "scripts/network/aio_origin.h"

#include "addons/modal/vx_modal.h"
#include "addons/modal/vx_toast.h"
#include "platform/analytics/analytics_registry.h"
#include "prefab/pay_handler.h"
#include "prefab/report_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/env.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/vx_context.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

const QString FIREBASE = QStringLiteral("Firebase");

VxResponse no_answer() { return VxResponse(false, 0); }

double idle_timeout_seconds = AioNetwork::TRANSFER_IDLE_TIMEOUT;

void close_top_dialog() {
    VxModal* modal = VxModal::inst();
    if (!modal->is_empty()) modal->close_dialog();
}

// Sends one request and awaits it inside a performance trace, with its log line.
QCoro::Task<VxResponse> traced_request(QString url, QByteArray method, AioRequest request,
                                       QString log_target) {
    const QString trace_id = AioNetwork::get_trace_id(url);
    AioPromisePtr promise = AioNetwork::inst()->execute(url, method, request);
    VxResponse response = co_await AioNetwork::safe_await_promise(url, log_target, promise);
    AioNetwork::stop_trace(response, trace_id);
    co_return response;
}

} // namespace

// The client's network thread must be gone before the application object starts dying: event
// delivery on that thread reads the application object, which its destructor clears and then
// takes apart, so a socket event under way at exit crashed. A child of the application would be
// freed too late (children go last); a post routine runs first in the application's destructor,
// while it is whole, and freeing the client there joins its thread.
AioClient* AioNetwork::inst() {
    static AioClient* client = nullptr;
    if (!client) {
        client = new AioClient();
        if (QCoreApplication::instance()) {
            qAddPostRoutine([] {
                delete client;
                client = nullptr;
            });
        }
    }
    return client;
}

QString AioNetwork::join_url(const QString& base, const QString& path) {
    if (path.startsWith(QLatin1String("http"))) return path;
    return QStringLiteral("%1/%2").arg(base, path);
}

QVariantMap AioNetwork::json_headers() {
    return {
        {QStringLiteral("User-Agent"), Env::USER_AGENT},
        {QStringLiteral("Accept-Encoding"), QStringLiteral("br, gzip, deflate")},
        {QStringLiteral("Content-Type"), QStringLiteral("application/json")},
    };
}

bool AioNetwork::is_bearer_token(const QString& token) {
    if (token.isEmpty() || token.size() > 4096) return false;
    qsizetype i = 0;
    for (; i < token.size(); ++i) {
        const char16_t c = token.at(i).unicode();
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                           || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'_'
                           || c == u'~' || c == u'+' || c == u'/';
        if (!plain) break;
    }
    if (i == 0) return false;
    for (; i < token.size(); ++i) {
        if (token.at(i) != QLatin1Char('=')) return false;
    }
    return true;
}

double AioNetwork::transfer_idle_timeout() { return idle_timeout_seconds; }

void AioNetwork::set_transfer_idle_timeout(double seconds) { idle_timeout_seconds = seconds; }

QVariantMap AioNetwork::api_headers(const QString& url) {
    QVariantMap headers = json_headers();
    const QString token = VxContext::inst()->account_token;
    if (is_bearer_token(token) && aio_origin::is_api_origin(QUrl(url), QUrl(Env::BASE_URL)))
        headers.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer %1").arg(token));
    return headers;
}

QString AioNetwork::get_trace_id(const QString& url) {
    const auto traces = AnalyticsRegistry::performance(FIREBASE);
    if (!traces) return QString();
    return traces->start_http_trace(url);
}

void AioNetwork::stop_trace(const VxResponse& response, const QString& trace_id) {
    if (trace_id.isEmpty()) return;
    const auto traces = AnalyticsRegistry::performance(FIREBASE);
    if (!traces) return;
    traces->stop_http_trace(trace_id, response.status_code, response.data.size());
}

QCoro::Task<VxResponse> AioNetwork::safe_await_promise(QString url, QString log_target,
                                                       AioPromisePtr promise) {
    if (!promise) co_return no_answer();
    // The coroutine frame holds `promise`, so it lives until it has finished.
    const AioResponse response = co_await promise->wait();
    // Never headers or bodies: they carry the token, the device id and the user's data.
    // One arg() call: a URL holding "%2B" or "%3D" is not scanned for placeholders again.
    qInfo().noquote() << QStringLiteral("🚀[%1]: %2, [duration]: %3ms, [status]: %4")
                             .arg(log_target, url, QString::number(response.duration),
                                  QString::number(response.status_code));
    co_return VxResponse(response.success, response.status_code, response.data, response.headers);
}

QCoro::Task<VxResponse> AioNetwork::api_request(QByteArray method, QString path, QJsonObject body,
                                                bool handle_error, ErrorEffects effects) {
    const QString url = join_url(Env::BASE_URL, path);
    AioRequest request;
    request.body = body;
    request.headers = api_headers(url);
    request.max_body = MAX_API_BODY;
    // Redirects stay on the origin the request went to: the API's own, with the token kept
    // below its path prefix only, or the origin of a full URL from server data.
    const QUrl base(Env::BASE_URL);
    const QUrl target(url);
    request.redirect_scope = aio_origin::same_origin(target, base) ? base : target;
    VxResponse response = co_await traced_request(url, std::move(method), std::move(request),
                                                  QStringLiteral("api"));
    if (handle_error) AioNetwork::handle_error(response, effects);
    co_return response;
}

QCoro::Task<VxResponse> AioNetwork::api_get_request(QString path, bool handle_error,
                                                    ErrorEffects effects) {
    return api_request(QByteArrayLiteral("GET"), std::move(path), QJsonObject(), handle_error,
                       effects);
}

QCoro::Task<VxResponse> AioNetwork::api_post_request(QString path, QJsonObject body) {
    return api_request(QByteArrayLiteral("POST"), std::move(path), std::move(body), true,
                       ErrorEffects::ALL);
}

QCoro::Task<VxResponse> AioNetwork::api_put_request(QString path, QJsonObject body) {
    return api_request(QByteArrayLiteral("PUT"), std::move(path), std::move(body), true,
                       ErrorEffects::ALL);
}

QCoro::Task<VxResponse> AioNetwork::api_delete_request(QString path, QJsonObject body) {
    return api_request(QByteArrayLiteral("DELETE"), std::move(path), std::move(body), true,
                       ErrorEffects::ALL);
}

QCoro::Task<VxResponse> AioNetwork::cdn_get_request(QString path) {
    const QString url = join_url(Env::CDN_URL, path);
    AioRequest request;
    request.headers = json_headers();
    request.timeout = CDN_TIMEOUT;
    request.max_body = MAX_API_BODY;
    return traced_request(url, QByteArrayLiteral("GET"), std::move(request), QStringLiteral("cdn"));
}

QCoro::Task<VxResponse> AioNetwork::oss_upload_request(QString url, QByteArray file, AioForm form,
                                                       QVariantMap headers) {
    Q_UNUSED(headers);
    AioRequest request;
    request.file = file;
    request.form = form;
    request.timeout = 0;   // a large photo on a slow link may take long, as long as it moves
    request.idle_timeout = transfer_idle_timeout();
    for (const auto& [name, value] : form) {
        if (name == QLatin1String("key")) request.file_name = QString::fromUtf8(value).section(QLatin1Char('/'), -1);
    }
    return traced_request(std::move(url), QByteArrayLiteral("POST"), std::move(request),
                          QStringLiteral("upload"));
}

AioPromisePtr AioNetwork::cdn_promise(QString url, QByteArray method, QJsonObject body,
                                      QVariantMap extra_headers) {
    AioRequest request;
    request.body = body;
    request.headers = json_headers();
    for (auto it = extra_headers.cbegin(); it != extra_headers.cend(); ++it) request.headers.insert(it.key(), it.value());
    request.timeout = 0;   // a large model on a slow link may take long, as long as it moves
    request.idle_timeout = transfer_idle_timeout();
    return inst()->execute(url, method, request);
}

void AioNetwork::handle_error_once(const VxResponse& response, QSet<int>& reported) {
    if (response.success) return;
    const QJsonObject json = response.json();
    if (json.isEmpty()) return;   // no envelope: the table would show nothing either
    const int code = json.value(QStringLiteral("code")).toInt();
    if (reported.contains(code)) return;
    reported.insert(code);
    handle_error(response);
}

void AioNetwork::handle_error(const VxResponse& response, ErrorEffects effects) {
    if (response.success) return;
    const QJsonObject json = response.json();
    if (json.isEmpty()) return;
    const int code = json.value(QStringLiteral("code")).toInt();
    qDebug().noquote() << QStringLiteral("❗[api]: %1").arg(code);

    VxModal* modal = VxModal::inst();
    auto toast = [modal](const char* key) { modal->show_toast(QString::fromLatin1(key), VxToast::ERROR); };
    switch (code) {
    case 4019: toast("LOC_TOAST_UNAUTHORIZED"); break;
    case 4006: toast("LOC_TOAST_RESOURCE_NOT_FOUND"); break;
    case 4017: {
        toast("LOC_TOAST_INSUFFICIENT_USER_BALANCE");
        close_top_dialog();
        MaxAdHandler* ads = MaxAdHandler::inst();
        const auto reason = MaxAdHandler::RewardPromptReason::INSUFFICIENT_CREDITS;
        if (ads->should_show_reward_prompt(reason)) ads->show_rewarded_ad_prompt(reason);
        ReportHandler::inst()->event_to_facebook(QStringLiteral("credits_exhausted"));
        const AccountInfo* account = VxContext::inst()->account_info;
        if (effects == ErrorEffects::ALL && account && account->credits() > 0)
            PayHandler::inst()->get_wallet();
        break;
    }
    case 4201: toast("LOC_REWARD_AD_DAILY_LIMIT"); break;
    case 4202:
        toast("LOC_TOAST_CONCURRENT_TASK_LIMIT_REACHED");
        close_top_dialog();
        break;
    case 4301: toast("LOC_TOAST_ACCESS_FORBIDDEN"); break;
    case 5000: toast("LOC_TOAST_UNKNOWN_SERVER_ERROR"); break;
    default: toast("LOC_TOAST_UNKNOWN_ERROR"); break;
    }
}
