// test-label: unit
// The HTTP client's network thread must be gone before the application object starts dying.
// Qt's event delivery on that thread reads the application object, which its destructor clears
// and then takes apart; a socket event delivered there meanwhile (the fake closing its
// connections at exit, say) crashed about one run in a few hundred. A race cannot be shown on
// demand, so this checks the order that rules it out: from a post routine registered before the
// client exists (so run after the client's own), while the application object is still whole,
// the client and its thread must already be gone.
//
// Its own main: the check runs inside the application's destructor.
#include "fake_service.h"
#include "scripts/network/aio_network.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>

#include <cstdio>

namespace {

QPointer<AioClient> g_client;
bool g_checked = false;
bool g_client_gone = false;
bool g_thread_gone = false;

// Whether a thread of QNetworkAccessManager (named after it, cut to 15 characters) still runs.
bool network_thread_running() {
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QNetworkAccessM")) return true;
    }
    return false;
}

void check_at_teardown() {
    g_checked = QCoreApplication::instance() != nullptr;
    g_client_gone = g_client.isNull();
    // A joined thread may take a moment to leave the process's task list.
    const QDeadlineTimer deadline(2000);
    while (network_thread_running() && !deadline.hasExpired()) QThread::msleep(5);
    g_thread_gone = !network_thread_running();
}

} // namespace

int main(int argc, char** argv) {
    {
        QCoreApplication app(argc, argv);
        qAddPostRoutine(&check_at_teardown);

        fake::FakeService fake;
        if (!fake.start()) {
            std::puts("FAIL: the fake service did not start");
            return 1;
        }
        fake.script_reply("GET", "/cdn/v1/ping.json", fake::Reply::json(QJsonObject{{"ok", true}}));
        const VxResponse res = QCoro::waitFor(AioNetwork::cdn_get_request(fake.cdn_base() + "/ping.json"));
        g_client = AioNetwork::inst();
        if (!res.success || !network_thread_running()) {
            std::puts("FAIL: no request went through the client's network thread");
            return 1;
        }
        // The fake goes first (it is declared last), closing the kept-alive connection while the
        // client's thread still holds it; then the application object.
    }
    std::printf("post routine ran with the application whole: %d; client gone: %d; its thread gone: %d\n",
                g_checked, g_client_gone, g_thread_gone);
    if (!g_checked || !g_client_gone || !g_thread_gone) {
        std::puts("FAIL: the client outlived the application object's post routines");
        return 1;
    }
    std::puts("PASS");
    return 0;
}
