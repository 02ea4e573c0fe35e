#pragma once

// A blocking HTTP helper for the fake's own tests: one request through QNetworkAccessManager,
// waited for on the test's event loop.

#include "fake_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

struct Answer {
    int status = 0;
    QByteArray body;
    QMap<QByteArray, QByteArray> headers;   // lower-case names
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    bool finished = false;

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    int code() const { return json().value("code").toInt(-1); }
    QJsonObject data() const { return json().value("data").toObject(); }
};

inline Answer read_answer(QNetworkReply* reply) {
    Answer a;
    a.finished = reply->isFinished();
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    a.error = reply->error();
    for (const auto& h : reply->rawHeaderPairs())
        a.headers.insert(h.first.toLower(), h.second);
    return a;
}

inline QNetworkReply* start(QNetworkAccessManager& nam, const QByteArray& method, const QString& url,
                            const QByteArray& body = {},
                            const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
    QNetworkRequest request{QUrl(url)};
    bool has_type = false;
    for (const auto& h : headers) {
        request.setRawHeader(h.first, h.second);
        has_type = has_type || h.first.toLower() == "content-type";
    }
    if (!body.isEmpty() && !has_type)
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return nam.sendCustomRequest(request, method, body);
}

inline Answer call(QNetworkAccessManager& nam, const QByteArray& method, const QString& url,
                   const QByteArray& body = {}, const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
    QNetworkReply* reply = start(nam, method, url, body, headers);
    if (!reply->isFinished()) {
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(10000);
    }
    const Answer a = read_answer(reply);
    reply->deleteLater();
    return a;
}

inline QList<QPair<QByteArray, QByteArray>> bearer(const QString& token) {
    return {{"Authorization", "Bearer " + token.toUtf8()}};
}

inline QByteArray json_body(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A test's own started fake, a network manager for it and the token of "user-1": made in the
// test's init(), and checked and freed in its cleanup(), where nothing may have reached the fake
// without a route.
class FakeStage {
protected:
    void open_stage(QObject* owner) {
        _fake = new fake::FakeService(owner);
        QVERIFY(_fake->start());
        _nam = new QNetworkAccessManager(owner);
        _token = _fake->issue_token("user-1");
    }
    void close_stage() {
        QVERIFY(_fake->unrouted().isEmpty());
        delete _nam;
        delete _fake;
    }

    fake::FakeService* _fake = nullptr;
    QNetworkAccessManager* _nam = nullptr;
    QString _token;
};
