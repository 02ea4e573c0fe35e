// What the app's persisted state costs: saving and loading the context file with 200 and 2,000
// task records (every writer saves the whole file right after its change), writing and reading
// a cache file of about 1 MB, and what the atomic write (temporary file, sync, rename) costs
// against writing the file in place. A context save hands a snapshot to the writer thread:
// "save ms" is what the GUI thread pays, "write ms" the writer thread's whole write after it.
// Each figure is the median of several rounds; ratios are against baselines measured in the
// same run.

#include "engine/vx_paths.h"
#include "engine/vx_serialized_file.h"
#include "platform/secret_store/memory_secret_store.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/vx_context.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A task record as the task manager files it: input, output and a few sub-tasks.
QVariantMap task_record(int i) {
    // Both numbers are hex and padded with zeros: i = 10 gives
    // "0f3c000a-8a2b-4c1d-9e77-000000013556", since 10 * 7919 is 0x13556. Different i give
    // different ids, which matters because the records are filed in maps under this id.
    const QString id = QStringLiteral("0f3c%1-8a2b-4c1d-9e77-%2")
                           .arg(i, 4, 16, QChar('0'))
                           .arg(i * 7919, 12, 16, QChar('0'));
    const QString cdn = QStringLiteral("https://cdn.example.invalid/tasks/") + id;
    QVariantList subs;
    for (int s = 0; s < 3; ++s)
        subs << QVariantMap{{"task_id", id + QStringLiteral("-s%1").arg(s)},
                            {"type", s == 0 ? "animate_prerigcheck" : "convert_model"},
                            {"status", "success"},
                            {"progress", 100}};
    // The values vary with i so that the records differ: every fifth one (0, 5, 10...) is
    // "running" at 42, the others "success" at 100. The products are plain int; the largest, i *
    // 104729, fits for i up to 20505, well above the 2,000 records used here.
    return {
        {"task_id", id},
        {"status", i % 5 ? "success" : "running"},
        {"type", "image_to_model"},
        {"model_version", "v3.1-20260211"},
        {"progress", i % 5 ? 100 : 42},
        {"create_time", 1760000000 + i * 37},
        {"queuing_num", 0},
        {"is_marked", i % 9 == 0},
        {"input", QVariantMap{{"task_type", "image_to_model"},
                              {"file", QVariantMap{{"type", "jpg"}, {"file_token", id + "/input.jpg"}}},
                              {"face_limit", 50000},
                              {"texture_size", 2048},
                              {"pbr", false}}},
        {"output", QVariantMap{{"model", cdn + "/model.glb?sig=" + QString::number(i * 104729, 36)},
                               {"rendered_image", cdn + "/render.webp"},
                               {"pbr_model", cdn + "/pbr.glb"}}},
        {"sub_tasks", subs},
    };
}

// Home-feed-like entries with random ids and URLs, until the serialized file is about 1 MB.
QVariantMap cache_data(const QString& probe_path) {
    // The size is measured on a real file, not estimated from the map: after each batch of 200
    // items the whole map is written to probe_path and its size read back. The result is thus the
    // first batch to reach 1,048,576 bytes and may exceed it by up to one batch. The size is the
    // only way out of the loop, so probe_path must be writable.
    QVariantMap data;
    QVariantList items;
    auto* rng = QRandomGenerator::global();
    int batch = 0;
    while (true) {
        for (int i = 0; i < 200; ++i, ++batch) {
            const QString token =
                QString::number(rng->generate64(), 36) + QString::number(rng->generate64(), 36);
            items << QVariantMap{{"id", token},
                                 {"title", QStringLiteral("Featured work %1").arg(batch)},
                                 {"cover", "https://cdn.example.invalid/featured/" + token + ".webp"},
                                 {"author", QString::number(rng->generate(), 16)},
                                 {"likes", int(rng->bounded(100000))},
                                 {"thumb_hash", QByteArray::number(rng->generate64(), 16).repeated(3)}};
        }
        // Replaces the whole list, so each probe write holds all batches so far rather than the
        // last one alone. batch is not reset between passes, which keeps the titles numbered on.
        data["list"] = items;
        vx::write_serialized_plain(probe_path, data);
        if (QFileInfo(probe_path).size() >= 1024 * 1024) return data;
    }
}

// Times each call of work separately and returns the middle of the sorted times: index 15 of 31,
// 10 of 21, 5 of 11. With an even count it would be the upper of the two middle values. rounds
// must be at least 1. Whatever work does is counted, so callers prepare their data beforehand.
double median_ms(int rounds, const std::function<void()>& work) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Where a write's time goes: the binary serialization and the compression, both in memory.
void print_breakdown(const char* name, const QVariantMap& data, int rounds) {
    QByteArray raw;
    const double serialize = median_ms(rounds, [&] {
        // Each round starts from an empty array, so the cost of growing it is part of every
        // measurement and not just of the first.
        raw.clear();
        QDataStream out(&raw, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << data;
    });
    QByteArray packed;
    // Compresses the bytes left by the last serialization round, so the serialization has to be
    // measured first.
    const double compress = median_ms(rounds, [&] { packed = vx::gzip(raw); });
    std::printf("  %-26s serialize %7.2f ms (%.0f KB), gzip %7.2f ms (%.0f KB)\n", name, serialize,
                raw.size() / 1024.0, compress, packed.size() / 1024.0);
}

// Medians in milliseconds for one number of tasks. The read, parse and rebuild figures come from a
// load repeated by hand in its own rounds, so their sum need not equal load_ms.
struct ContextFigures {
    double save_ms, write_ms, load_ms, atomic_ms, plain_ms;
    double read_ms, parse_ms, rebuild_ms, free_ms; // where a load goes
    qint64 file_bytes;
};

// Fills one context, saves it, then times in turn the save call, the whole write, the load, the
// steps of a load and the two ways of writing a file. The later parts read the context file that
// the earlier saves left behind, so the order matters.
ContextFigures measure_context(int tasks, int rounds) {
    VxContext ctx;
    for (int i = 0; i < tasks; ++i) {
        const QVariantMap r = task_record(i);
        ctx.task_dic.insert(r.value("task_id").toString(), r);
    }
    ctx.account_token = QStringLiteral("bench-token");
    ctx.save();
    auto& writer = vx::SerializedWriter::inst();
    // The first save is left out of the figures; waiting here keeps its write from running into
    // the first measurement.
    writer.wait_idle();
    ContextFigures f{};
    // Each save finds the writer idle and the state just changed, as after a user's action.
    {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            writer.wait_idle();
            ctx.open_times += 1;
            // Replaces the value under an existing key, so the map keeps its size: in round 3,
            // record 3 is stored under the key of record 0. The size check near the end relies on
            // this. The insertion is done before the timer starts, so its cost stays out of
            // save_ms.
            ctx.task_dic.insert(ctx.task_dic.firstKey(), task_record(r)); // a task's answer merged
            QElapsedTimer t;
            t.start();
            ctx.save();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        f.save_ms = times[times.size() / 2];
    }
    // The last save of the loop above may still be being written; without this wait the first
    // round below would count that write too.
    writer.wait_idle();
    // Each round covers the save call and the wait until the writer is idle again, so write_ms
    // includes the part that the calling thread pays.
    f.write_ms = median_ms(rounds, [&ctx, &writer] {
        ctx.save();
        writer.wait_idle();
    });
    {
        // The load alone: the app never frees its context.
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            auto* fresh = new VxContext;
            QElapsedTimer t;
            t.start();
            fresh->load();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            delete fresh;
        }
        std::sort(times.begin(), times.end());
        f.load_ms = times[times.size() / 2];
    }
    {
        QVector<double> read, parse, rebuild, release;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            QFile file(VxContext::file_path());
            file.open(QIODevice::ReadOnly);
            const QByteArray raw = *vx::gunzip(file.readAll());
            read << t.nsecsElapsed() / 1e6;
            t.restart();
            auto* fresh = new VxContext;
            QDataStream in(raw);
            in.setVersion(QDataStream::Qt_6_4);
            // Two 32-bit values stand before the map in the stream. They are read only to reach
            // the map, in this order, and are not checked here.
            quint32 magic, format;
            QVariantMap map;
            in >> magic >> format >> map;
            parse << t.nsecsElapsed() / 1e6;
            t.restart();
            fresh->task_dic = map.value("task_dic").toMap();
            // toMap() shares its data with the map just decoded. Clearing that map leaves the
            // fresh context as the only owner of the records, so the delete below really frees
            // them; otherwise free_ms would measure little more than a dropped reference.
            map.clear();
            rebuild << t.nsecsElapsed() / 1e6;
            t.restart();
            delete fresh;
            release << t.nsecsElapsed() / 1e6;
        }
        // Takes the vector by value, so sorting leaves the caller's list in its order.
        auto mid = [](QVector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        f.read_ms = mid(read);
        f.parse_ms = mid(parse);
        f.rebuild_ms = mid(rebuild);
        f.free_ms = mid(release);
    }
    // Every write round ended with the writer idle and nothing has been saved since, so this is
    // the size of a finished file.
    f.file_bytes = QFileInfo(VxContext::file_path()).size();
    writer.wait_idle();
    VxContext loaded;
    loaded.load();
    // Checks that as many records come back as were put in. A mismatch is only reported on stderr;
    // the figures are still returned.
    if (loaded.task_dic.size() != tasks) std::fprintf(stderr, "context lost records!\n");
    // The whole map, as save builds it, written both ways.
    const QVariantMap payload{{"task_dic", ctx.task_dic}};
    // A file of its own, so these writes don't touch the context file. Both ways write the same
    // payload to the same path, which leaves the manner of writing as the difference between them.
    const QString path = vx::data_path("atomic_vs_plain.data");
    f.atomic_ms = median_ms(rounds, [&] { vx::write_serialized(path, payload); });
    f.plain_ms = median_ms(rounds, [&] { vx::write_serialized_plain(path, payload); });
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + "/bench-data-XXXXXX"); // on the real disk, not tmpfs
    if (!dir.isValid()) return 1;
    // Has to come before the first data_path() call and the first context, so that the files land
    // in the temporary directory, which is removed when main returns.
    vx::set_data_dir(dir.path());
    SecretStore::install(std::make_unique<MemorySecretStore>());

    std::printf("data directory: %s\n\n", qPrintable(dir.path()));
    std::printf("%-28s %10s %10s %10s %10s %12s %12s %8s\n", "case", "file KB", "save ms", "write ms",
                "load ms", "atomic ms", "in-place ms", "ratio");
    // Odd numbers of rounds give a true middle value. The large case has ten times the records and
    // makes do with fewer rounds.
    const ContextFigures small = measure_context(200, 31);
    const ContextFigures large = measure_context(2000, 11);
    for (const auto& [name, f] :
         {std::pair{"context, 200 tasks", small}, std::pair{"context, 2,000 tasks", large}})
        std::printf("%-28s %10.1f %10.3f %10.2f %10.2f %12.2f %12.2f %8.2f\n", name, f.file_bytes / 1024.0,
                    f.save_ms, f.write_ms, f.load_ms, f.atomic_ms, f.plain_ms, f.atomic_ms / f.plain_ms);

    const QVariantMap feed = cache_data(vx::data_path("probe.data"));
    VxCache cache;
    cache.set_migration_check({});
    const double cache_save = median_ms(21, [&] { cache.save(CacheKeys::HOME, feed); });
    // Reads back what the save rounds above stored, so the saves must run first. An empty answer
    // is reported, since its time would say nothing about reading 1 MB.
    const double cache_load = median_ms(21, [&] {
        if (cache.get_cache(CacheKeys::HOME).isEmpty()) std::fprintf(stderr, "cache read failed!\n");
    });
    const QString path = vx::data_path("cache_plain.data");
    const double atomic = median_ms(21, [&] { vx::write_serialized(path, feed); });
    const double plain = median_ms(21, [&] { vx::write_serialized_plain(path, feed); });
    // The "-" fills the "write ms" column: for the cache only the whole save call is timed.
    std::printf("%-28s %10.1f %10.2f %10s %10.2f %12.2f %12.2f %8.2f\n", "cache file, ~1 MB",
                QFileInfo(cache.mapped_path(CacheKeys::HOME)).size() / 1024.0, cache_save, "-", cache_load,
                atomic, plain, atomic / plain);

    std::printf("\nwhere the time goes:\n");
    for (const auto& [name, f] :
         {std::pair{"context load, 200 tasks", small}, std::pair{"context load, 2,000 tasks", large}})
        std::printf("  %-26s read+gunzip %6.2f ms, decode %6.2f ms, rebuild %6.2f ms (freeing it: %.2f ms)\n", name,
                    f.read_ms, f.parse_ms, f.rebuild_ms, f.free_ms);
    {
        QVariantMap tasks;
        // The keys are "0" to "1999" instead of the 36-character ids used in measure_context, so
        // the raw size comes out a little smaller than with the real keys; the records are the
        // same.
        for (int i = 0; i < 2000; ++i)
            tasks.insert(QString::number(i), task_record(i));
        print_breakdown("context, 2,000 tasks", {{"task_dic", tasks}}, 11);
    }
    print_breakdown("cache file, ~1 MB", feed, 11);

    // A cost that grows in step with the records shows as 10.0x; a fixed part in it pulls the
    // factor below that.
    std::printf("\ngrowth from 200 to 2,000 tasks (10x the records): file %.1fx, GUI-thread save %.1fx, "
                "write %.1fx, load %.1fx\n",
                double(large.file_bytes) / small.file_bytes, large.save_ms / small.save_ms,
                large.write_ms / small.write_ms, large.load_ms / small.load_ms);
    // The extra cost in percent: 3 ms atomic against 2 ms in place gives (1.5 - 1) * 100, printed
    // as +50%. The sign is always printed, so a faster atomic write would show as a negative
    // figure.
    std::printf("atomic write over in-place write: %+.0f%% (200 tasks), %+.0f%% (2,000 tasks), %+.0f%% (1 MB "
                "cache)\n",
                (small.atomic_ms / small.plain_ms - 1) * 100, (large.atomic_ms / large.plain_ms - 1) * 100,
                (atomic / plain - 1) * 100);
    return 0;
}
