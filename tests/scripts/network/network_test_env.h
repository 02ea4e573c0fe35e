#pragma once

// What the network tests share: the fake service on loopback with the app's bases pointed at it,
// a fresh modal layer and context token per test, the console captured, and a way to run a
// coroutine to its end.

#include "addons/modal/vx_modal.h"
#include "fake_service.h"
#include "scripts/network/aio_network.h"
#include "scripts/env.h"
#include "scripts/vx_context.h"

#include <QCoroTask>
#include <QStringList>
#include <QtTest>

#include <brotli/encode.h>

namespace quorb::test {

// Runs a task to its end on a nested event loop.
template<typename T>
T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

// Collects every console line written while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        _lines().clear();
        _previous = qInstallMessageHandler(&ConsoleCapture::handler);
    }
    ~ConsoleCapture() { qInstallMessageHandler(_previous); }
    QStringList lines() const { return _lines(); }
    QStringList lines_with(const QString& part) const { return _lines().filter(part); }

private:
    static QStringList& _lines() {
        static QStringList lines;
        return lines;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message) {
        _lines().append(message);
    }
    QtMessageHandler _previous = nullptr;
};

inline QByteArray brotli(const QByteArray& data) {
    QByteArray out(qsizetype(BrotliEncoderMaxCompressedSize(size_t(data.size()))) + 16, Qt::Uninitialized);
    size_t size = size_t(out.size());
    if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, size_t(data.size()),
                               reinterpret_cast<const uint8_t*>(data.constData()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        return {};
    out.resize(qsizetype(size));
    return out;
}

// One fake per test; the bases follow it, the token is reset, the modal layer is fresh.
class FakeEnv {
public:
    FakeEnv() {
        if (!fake.start() || !fake.start_second_port()) qFatal("the fake service did not start");
        Env::BASE_URL = fake.api_base();
        Env::CDN_URL = fake.cdn_base();
        Env::USER_AGENT = QStringLiteral("quorb-mobile/test/1.0/en");
        VxContext::inst()->account_token.clear();
        VxModal::reset();
    }
    ~FakeEnv() {
        // Requests a test left running (a balance refresh after a flow, a held answer) end here,
        // with their coroutines, so none outlives its test or the process.
        fake.stop();
        if (!QTest::qWaitFor([] { return AioNetwork::inst()->in_flight() == 0; }, 5000))
            qWarning("requests still in flight after the fake stopped");
        VxContext::inst()->account_token.clear();
        VxModal::reset();
    }
    // Signs the context in with a fresh token of the fake.
    QString sign_in(const QString& user = QStringLiteral("user-1")) {
        const QString token = fake.issue_token(user);
        VxContext::inst()->account_token = token;
        return token;
    }
    QStringList toast_keys() const {
        QStringList keys;
        for (const auto& t : VxModal::inst()->shown_toasts()) keys.append(t.key);
        return keys;
    }

    fake::FakeService fake;
};

} // namespace quorb::test
