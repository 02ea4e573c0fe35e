#include "scripts/network/aio_client.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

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

AioResponse response_of(QNetworkReply* reply, qint64 duration) {
    AioResponse response;
    response.success = reply->error() == QNetworkReply::NoError;
    response.status_code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen()) response.data = reply->readAll();   // an aborted reply is closed
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    response.duration = duration;
    return response;
}

} // namespace

AioClient::AioClient(QObject* parent) : QObject(parent) {
    // Time-outs are ours (whole request), not the manager's inactivity time-out.
    _manager.setTransferTimeout(0);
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

    QNetworkRequest req(target);
    bool has_authorization = false;
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        req.setRawHeader(it.key().toLatin1(), it.value().toString().toUtf8());
        if (it.key().compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0)
            has_authorization = true;
    }
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     has_authorization ? QNetworkRequest::SameOriginRedirectPolicy
                                       : QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply* reply = nullptr;
    if (request.is_multipart()) {
        QHttpMultiPart* multi = build_multipart(request);
        reply = method == "POST" ? _manager.post(req, multi)
                                 : _manager.sendCustomRequest(req, method, multi);
        multi->setParent(reply);
    } else if (method == "GET") {
        reply = _manager.get(req);
    } else {
        const QByteArray body = QJsonDocument(request.body).toJson(QJsonDocument::Compact);
        reply = _manager.sendCustomRequest(req, method, body);
    }

    ++_in_flight;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();

    const double seconds = request.timeout.value_or(_default_timeout);
    if (seconds > 0) {
        auto* timer = new QTimer(reply);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, reply, [reply] { reply->abort(); });
        timer->start(int(std::min(seconds * 1000.0, 2147483647.0)));
    }

    connect(reply, &QNetworkReply::downloadProgress, promise.data(), &AioPromise::progress);
    connect(reply, &QNetworkReply::finished, this, [this, reply, promise, clock] {
        --_in_flight;
        const AioResponse response = response_of(reply, clock->elapsed());
        reply->deleteLater();
        promise->complete(response);
    });
    return promise;
}
