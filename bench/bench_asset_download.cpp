// 200 parallel downloads of 1 MB files from the loopback fake: through the download cache
// (request, shared-flight table, temporary file and rename) against QNetworkAccessManager alone
// fetching the same files and writing each to disk as it arrives. Each round starts with empty
// folders, so every file is really downloaded and written; the ratio is cache time over plain
// time (medians). Two more rows put the cost of the disk in view: the plain fetch keeping the
// bodies in memory, and the plain fetch writing each file synced before its rename (QSaveFile),
// which the cache did before its files became replaceable (a kill still never leaves a cut-off
// file under a final name; a power cut may, and the file is then fetched again).

#include "engine/vx_paths.h"
#include "fake_service.h"
#include "scripts/manager/asset_manager.h"
#include "bench_support.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

using bench::median;

namespace {

constexpr int FILES = 200;
constexpr int FILE_SIZE = 1 << 20;
constexpr int ROUNDS = 5;

QString file_url(const fake::FakeService& fake, int round, int i) {
    return fake.cdn_base() + QStringLiteral("/bench/r%1/f%2.bin").arg(round).arg(i);
}

enum class Sink { Memory, File, SyncedFile };

// Each timed round starts with nothing dirty in the page cache: the writes of one round would
// otherwise slow the next one down while the kernel flushes them.
void settle_disk() { ::sync(); }

double plain_round(QNetworkAccessManager& nam, const fake::FakeService& fake, int round, Sink sink) {
    QTemporaryDir dir;
    settle_disk();
    QElapsedTimer clock;
    clock.start();
    int left = FILES;
    qint64 bytes = 0;
    QEventLoop loop;
    for (int i = 0; i < FILES; ++i) {
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(file_url(fake, round, i))));
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, i] {
            const QByteArray body = reply->readAll();
            const QString path = dir.filePath(QStringLiteral("f%1.bin").arg(i));
            if (sink == Sink::File) {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly)) bytes += file.write(body);
            } else if (sink == Sink::SyncedFile) {
                QSaveFile file(path);
                if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit())
                    bytes += body.size();
            } else {
                bytes += body.size();
            }
            reply->deleteLater();
            if (--left == 0) loop.quit();
        });
    }
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    if (bytes != qint64(FILES) * FILE_SIZE) std::fprintf(stderr, "plain: short read\n");
    return ms;
}

double cache_round(const fake::FakeService& fake, int round) {
    QTemporaryDir dir;
    vx::set_data_dir(dir.path());
    AssetManager cache;
    settle_disk();
    QElapsedTimer clock;
    clock.start();
    std::vector<QCoro::Task<QString>> tasks;
    tasks.reserve(FILES);
    for (int i = 0; i < FILES; ++i)
        tasks.push_back(cache.aio_download(file_url(fake, round, i), QStringLiteral("f%1").arg(i),
                                           AssetManager::MODEL));
    int stored = 0;
    for (auto& task : tasks) stored += QCoro::waitFor(task).isEmpty() ? 0 : 1;
    const double ms = clock.nsecsElapsed() / 1e6;
    if (stored != FILES) std::fprintf(stderr, "cache: %d of %d stored\n", stored, FILES);
    vx::set_data_dir(QString());
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The request log line of every download would drown the report: warnings only.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    fake::FakeService fake;
    if (!fake.start()) {
        std::fprintf(stderr, "the fake service did not start\n");
        return 1;
    }
    QByteArray body(FILE_SIZE, Qt::Uninitialized);
    for (int i = 0; i < FILE_SIZE; ++i) body[i] = char((i * 131) ^ (i >> 7));
    fake.script_reply("GET", QStringLiteral("^/cdn/v1/bench/r\\d+/f\\d+\\.bin$"),
                      fake::Reply::raw(body, "application/octet-stream"));

    QNetworkAccessManager nam;
    // One warm-up round of each: connections, first-use allocations.
    plain_round(nam, fake, 0, Sink::File);
    cache_round(fake, 1);

    std::vector<double> memory, plain, synced, cached;
    for (int r = 0; r < ROUNDS; ++r) {
        const int base = 2 + 4 * r;
        plain.push_back(plain_round(nam, fake, base, Sink::File));
        cached.push_back(cache_round(fake, base + 1));
        memory.push_back(plain_round(nam, fake, base + 2, Sink::Memory));
        synced.push_back(plain_round(nam, fake, base + 3, Sink::SyncedFile));
    }
    const double p = median(plain);
    const double c = median(cached);
    std::printf("asset download: %d parallel files of %d bytes, median of %d rounds\n", FILES,
                FILE_SIZE, ROUNDS);
    std::printf("  QNetworkAccessManager, files to disk:       %8.1f ms\n", p);
    std::printf("  download cache:                             %8.1f ms\n", c);
    std::printf("  ratio (cache / plain):                      %8.2f\n", c / p);
    std::printf("  QNetworkAccessManager, bodies in memory:    %8.1f ms\n", median(memory));
    std::printf("  QNetworkAccessManager, synced atomic files: %8.1f ms\n", median(synced));
    return 0;
}
