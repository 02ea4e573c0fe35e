#include "scripts/network/aio_client.h"

#include "scripts/network/aio_origin.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

QHttpPart text_part(const QString& name, const QByteArray& value) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      QStringLiteral("form-data; name=\"%1\"").arg(name).toUtf8());
    part.setBody(value);
    return part;
}

QHttpPart file_part(const QString& name, const QString& file_name, const QByteArray& bytes) {
    QHttpPart part;
    QString safe_name = file_name.isEmpty() ? QStringLiteral("file") : file_name;
    safe_name.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    part.setRawHeader("Content-Disposition",
                      QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                          .arg(name, safe_name)
                          .toUtf8());
    part.setRawHeader("Content-Type", "application/octet-stream");
    part.setBody(bytes);
    return part;
}

QHttpMultiPart* build_multipart(const AioRequest& request) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    bool file_written = false;
    for (const auto& [name, value] : request.form) {
        if (name == QLatin1String("file")) {
            multi->append(file_part(name, request.file_name,
                                    request.file.isEmpty() ? value : request.file));
            file_written = true;
        } else {
            multi->append(text_part(name, value));
        }
    }
    if (!file_written && !request.file.isEmpty())
        multi->append(file_part(QStringLiteral("file"), request.file_name, request.file));
    return multi;
}

bool is_redirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

AioResponse response_of(QNetworkReply* reply, qint64 duration) {
    AioResponse response;
    response.status_code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect that was not followed is no answer to the request.
    response.success = reply->error() == QNetworkReply::NoError
                       && !(response.status_code >= 300 && response.status_code < 400);
    if (reply->isOpen()) response.data = reply->readAll();   // an aborted reply is closed
    if (response.success && reply->operation() != QNetworkAccessManager::HeadOperation) {
        // Qt can report a body cut short as complete (seen once in a few thousand runs: it
        // resent a request whose connection closed mid-body and handed over half the body).
        // A body that is not as long as its announced length is no answer. Qt drops the length
        // header when it decodes a body itself, so a present one counts the bytes as kept.
        bool announced = false;
        const qint64 length = reply->rawHeader("Content-Length").toLongLong(&announced);
        if (announced && length != response.data.size()) response.success = false;
    }
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    response.duration = duration;
    return response;
}

int timer_ms(double seconds) { return int(std::min(seconds * 1000.0, 2147483647.0)); }

} // namespace

// One request from `execute` to its end, across its redirects. A child of the client.
class AioExchange : public QObject {
public:
    AioExchange(AioClient* client, QUrl url, QByteArray method, AioRequest request,
                AioPromisePtr promise)
        : QObject(client), _client(client), _url(std::move(url)), _method(std::move(method)),
          _request(std::move(request)), _promise(std::move(promise)) {
        _carries_token = std::any_of(_request.headers.keyBegin(), _request.headers.keyEnd(),
                                     [](const QString& name) { return is_authorization(name); });
        _clock.start();
        const double whole = _request.timeout.value_or(client->default_timeout());
        if (whole > 0) {
            _whole.setSingleShot(true);
            connect(&_whole, &QTimer::timeout, this, [this] { give_up("time-out"); });
            _whole.start(timer_ms(whole));
        }
        if (_request.idle_timeout > 0) {
            // One timer, re-armed only when it fires: restarting it at every piece of a body
            // would cost more than the transfer (hundreds of pieces per file).
            _idle.setSingleShot(true);
            connect(&_idle, &QTimer::timeout, this, [this] {
                const qint64 limit = timer_ms(_request.idle_timeout);
                const qint64 quiet = _since_byte.elapsed();
                // A request still queued for a connection (six per host) has had no chance to
                // move a byte: its quiet time starts when it leaves the queue.
                if (!_on_the_wire) _idle.start(int(limit));
                else if (quiet >= limit) give_up("no byte for too long");
                else _idle.start(int(limit - quiet));
            });
            _idle.start(timer_ms(_request.idle_timeout));
        }
        _since_byte.start();
        ++_client->_in_flight;
        send();
    }

private:
    static bool is_authorization(const QString& name) {
        return name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0;
    }

    void send() {
        QNetworkRequest req(_url);
        // Redirects are ours to judge (see `on_finished`).
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
        for (auto it = _request.headers.cbegin(); it != _request.headers.cend(); ++it) {
            if (!_carries_token && is_authorization(it.key())) continue;
            req.setRawHeader(it.key().toLatin1(), it.value().toString().toUtf8());
        }
        QNetworkAccessManager* manager = _client->manager();
        QNetworkReply* reply = nullptr;
        if (_method == "GET") {
            reply = manager->get(req);
        } else if (_request.is_multipart()) {
            QHttpMultiPart* multi = build_multipart(_request);
            reply = _method == "POST" ? manager->post(req, multi)
                                      : manager->sendCustomRequest(req, _method, multi);
            multi->setParent(reply);
        } else {
            const QByteArray body = QJsonDocument(_request.body).toJson(QJsonDocument::Compact);
            reply = manager->sendCustomRequest(req, _method, body);
        }
        _reply = reply;
        _on_the_wire = false;

        connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { touch(); });
        connect(reply, &QNetworkReply::requestSent, this, [this] { touch(); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
            touch();
            const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (_request.max_body > 0 && announced > _request.max_body) give_up("body too large");
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
            touch();
            if (_request.max_body > 0 && received > _request.max_body) {
                give_up("body too large");
                return;
            }
            emit _promise->progress(received, total);
        });
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent) {
            if (sent > 0) touch();
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply] { on_finished(reply); });
        _since_byte.restart();
    }

    // A sign of this hop on a connection: connecting, the request sent, or a byte either way.
    void touch() {
        _on_the_wire = true;
        _since_byte.restart();
    }

    // Ends the request as failed; the reply's `finished` completes the promise.
    void give_up(const char* why) {
        if (_given_up || !_reply) return;
        _given_up = true;
        _idle.stop();
        _whole.stop();
        qWarning().noquote() << QStringLiteral("aio: request given up (%1)").arg(QLatin1String(why));
        _reply->abort();
    }

    void on_finished(QNetworkReply* reply) {
        if (reply != _reply) return;
        _reply = nullptr;
        reply->deleteLater();
        if (_given_up) {
            AioResponse failed;
            failed.duration = _clock.elapsed();
            finish(failed);
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && is_redirect(status) && follow(reply, status))
            return;
        finish(response_of(reply, _clock.elapsed()));
    }

    // Goes on to the redirect's target when the rules allow it; false when they do not.
    bool follow(QNetworkReply* reply, int status) {
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (location.isEmpty()) return false;
        const QUrl target = reply->url().resolved(location);
        const auto hop = AioClient::redirect_hop(reply->url(), target, _request.redirect_scope,
                                                 _carries_token);
        if (hop == AioClient::Hop::REFUSE) {
            qWarning().noquote() << QStringLiteral("aio: a redirect (%1) is not followed").arg(status);
            return false;
        }
        if (_hops >= AioClient::MAX_REDIRECTS) {
            qWarning().noquote() << QStringLiteral("aio: too many redirects");
            return false;
        }
        ++_hops;
        if (hop == AioClient::Hop::FOLLOW_WITHOUT_TOKEN) _carries_token = false;
        if (status == 303 || ((status == 301 || status == 302) && _method == "POST")) {
            _method = QByteArrayLiteral("GET");
            _request.body = QJsonObject();
            _request.form.clear();
            _request.file.clear();
        }
        _url = target;
        send();
        return true;
    }

    void finish(const AioResponse& response) {
        _whole.stop();
        _idle.stop();
        --_client->_in_flight;
        const AioPromisePtr promise = _promise;
        deleteLater();
        promise->complete(response);
    }

    AioClient* _client;
    QUrl _url;
    QByteArray _method;
    AioRequest _request;
    AioPromisePtr _promise;
    bool _carries_token = false;
    bool _given_up = false;
    bool _on_the_wire = false;   // this hop has a connection (connecting, sent, or a byte seen)
    int _hops = 0;
    QElapsedTimer _clock;
    QElapsedTimer _since_byte;   // since the last byte either way, or the start of a hop
    QTimer _whole;
    QTimer _idle;
    QPointer<QNetworkReply> _reply;
};

AioClient::AioClient(QObject* parent) : QObject(parent) {
    // Time-outs are ours (see AioExchange), not the manager's.
    _manager.setTransferTimeout(0);
}

AioClient::Hop AioClient::redirect_hop(const QUrl& from, const QUrl& to, const QUrl& scope,
                                       bool carries_token) {
    const QString scheme = to.scheme().toLower();
    if (!to.isValid() || to.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return Hop::REFUSE;
    if (from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"))
        return Hop::REFUSE;
    if (!scope.isEmpty()) {
        if (!aio_origin::same_origin(to, scope)) return Hop::REFUSE;
        return carries_token && !aio_origin::is_api_origin(to, scope) ? Hop::FOLLOW_WITHOUT_TOKEN
                                                                      : Hop::FOLLOW;
    }
    if (carries_token && !aio_origin::same_origin(to, from)) return Hop::REFUSE;
    return Hop::FOLLOW;
}

AioPromisePtr AioClient::execute(const QString& url, const QByteArray& method,
                                 const AioRequest& request) {
    AioPromisePtr promise(new AioPromise(), &QObject::deleteLater);
    const QUrl target(url);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || target.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Never a request to a file or another scheme, whatever a URL from server data says.
        QTimer::singleShot(0, promise.data(), [promise] { promise->complete(AioResponse{}); });
        return promise;
    }
    new AioExchange(this, target, method, request, promise);
    return promise;
}
