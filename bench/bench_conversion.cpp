// A conversion round through ConversionJob against the loopback fake (request, polls with the
// waits at 0, a 5 MB download through the download cache, the file on disk, the download
// dictionary written) against QNetworkAccessManager alone fetching the same converted file to
// disk. Each round converts a new model, so every file is really requested and downloaded; the
// ratio is job time over plain time (medians).

#include "fake_service.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/conversion_job.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/vx_context.h"
#include "bench_support.h"

#include <QCoroTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using bench::median;

namespace {

constexpr int ROUNDS = 15;
constexpr qint64 FILE_SIZE = 5 << 20;

fake::FakeService* g_fake = nullptr;

// The polls' waits at 0: the fake's task clock moves on at once.
QCoro::Task<> no_wait(double seconds) {
    if (g_fake) g_fake->advance_tasks(seconds);
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

template <class F> void spin_until(F done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QString finished_model(fake::FakeService& fake) {
    const QString id = fake.create_task({{"task_type", "image_to_model"}, {"image", "https://img.example/a.jpg"}});
    fake.set_task_status(id, QStringLiteral("success"));
    QJsonObject json;
    bool done = false;
    [&]() -> QCoro::Task<> {
        const VxResponse res = co_await TaskNetwork().task_detail(id);
        json = res.json();
        done = true;
    }();
    spin_until([&] { return done; });
    TaskManager::inst()->load_data(json.value("data").toObject().value("tasks").toArray(), false, QJsonArray());
    return id;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir data;
    qputenv("QUORB_DATA_DIR", data.path().toUtf8());
    QCoreApplication app(argc, argv);
    fake::FakeService fake;
    if (!fake.start()) return 1;
    g_fake = &fake;
    fake.set_converted_size(FILE_SIZE);
    Env::BASE_URL = fake.api_base();
    Env::CDN_URL = fake.cdn_base();
    SecretStore::install(std::make_unique<MemorySecretStore>());
    VxContext::inst()->account_token = fake.issue_token();
    TaskInfo::set_sleeper(&no_wait);

    QNetworkAccessManager nam;
    std::vector<double> job_ms, plain_ms;
    for (int round = 0; round < ROUNDS; ++round) {
        const QString model = finished_model(fake);
        QElapsedTimer clock;
        clock.start();
        ConversionJob job(ConversionJob::for_sheet(model, VxConstants::FBX));
        bool done = false;
        QObject::connect(&job, &ConversionJob::finished, [&] { done = true; });
        job.start();
        spin_until([&] { return done; });
        job_ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (job.outcome() != ConversionJob::Outcome::LOADED || QFileInfo(job.path()).size() != FILE_SIZE) {
            std::fprintf(stderr, "conversion failed: %d\n", int(job.outcome()));
            return 1;
        }
        // The same file, fetched and written by hand.
        const QString url = fake.task(job.sub_task_id()).value("output").toObject().value("model").toString();
        QTemporaryDir dir;
        QFile out(dir.filePath("plain.fbx"));
        out.open(QIODevice::WriteOnly);
        clock.restart();
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(url)));
        QObject::connect(reply, &QIODevice::readyRead, [&] { out.write(reply->readAll()); });
        spin_until([&] { return reply->isFinished(); });
        out.write(reply->readAll());
        out.close();
        plain_ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        reply->deleteLater();
        if (QFileInfo(out.fileName()).size() != FILE_SIZE) {
            std::fprintf(stderr, "plain fetch failed\n");
            return 1;
        }
    }
    const double job = median(job_ms), plain = median(plain_ms);
    std::printf("conversion round (5 MB, %d rounds, medians)\n", ROUNDS);
    std::printf("  ConversionJob (request, polls, cache download, record): %8.2f ms\n", job);
    std::printf("  QNetworkAccessManager fetch to disk:                    %8.2f ms\n", plain);
    std::printf("  ratio job / plain: %.2f\n", job / plain);
    TaskInfo::set_sleeper(nullptr);
    return 0;
}
