// The server access layer against the libraries and the HTTP client it wraps.
//
// 1. Decoding a 1 MB JSON answer sent with br and with gzip: VxResponse's first read of its
//    decoded body (header lookup, decoder, output cap) against libbrotli's and zlib's one-shot
//    calls alone on the same bytes. The first `json()` of a fresh answer (decode and parse) and a
//    later read of the same answer (kept) are reported beside it, for scale.
// 2. 1,000 small API GETs ("user/wallet") to the in-process loopback fake, one after another
//    and all in flight at once: AioNetwork (URL, headers, token check, promise, coroutine, log
//    line, error table) against bare QNetworkAccessManager requests with the same headers.
// Ratios are layer time over baseline time, medians of several rounds in the same run.

#include "fake_service.h"
#include "scripts/env.h"
#include "scripts/network/aio_network.h"
#include "scripts/vx_context.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <brotli/decode.h>
#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Both round counts are odd, so the median is a real sample with as many above it as below: index
// 15 of 31, index 2 of 5.
constexpr int DECODE_ROUNDS = 31;
constexpr int REQUESTS = 1000;
constexpr int HTTP_ROUNDS = 5;

// Takes its samples by value, so sorting leaves the caller's vector in the order of the rounds.
// Needs at least one sample; with an even count it gives the upper of the two middle ones.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs `f` once on the calling thread, so work that finishes in an event loop counts only if `f`
// itself waits for it. Nanoseconds over 1e6 keep the fraction of a millisecond.
double time_ms(const std::function<void()>& f) {
    QElapsedTimer clock;
    clock.start();
    f();
    return clock.nsecsElapsed() / 1e6;
}

QByteArray one_mb_json() {
    QJsonArray items;
    QByteArray json;
    // The size tested is that of the last serialization, which happens only at multiples of 256,
    // so the loop can stop only right after one. The result therefore holds every item appended (0
    // to 256k, 256k + 1 in all) and ends somewhat above 1 MB.
    for (int i = 0; json.size() < (1 << 20); ++i) {
        items.append(QJsonObject{{"task_id", QStringLiteral("task-%1").arg(i)},
                                 {"status", i % 3 ? "success" : "running"},
                                 {"progress", i % 101},
                                 {"prompt", QStringLiteral("a small robot number %1 holding a lantern").arg(i)},
                                 {"cover", QStringLiteral("https://cdn.example/v1/covers/%1.webp").arg(i)}});
        // Serializing the whole array for each item would make the set-up quadratic; one time in
        // 256 is enough to notice the limit.
        if (i % 256 == 0)
            json = QJsonDocument(QJsonObject{{"code", 0}, {"data", QJsonObject{{"tasks", items}}}}).toJson(QJsonDocument::Compact);
    }
    return json;
}

QByteArray brotli_encode(const QByteArray& data) {
    QByteArray out(qsizetype(BrotliEncoderMaxCompressedSize(size_t(data.size()))), Qt::Uninitialized);
    // Goes in as the room in `out` and comes back as the bytes written, which the resize below
    // trims to.
    size_t size = size_t(out.size());
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, size_t(data.size()),
                          reinterpret_cast<const uint8_t*>(data.constData()), &size,
                          reinterpret_cast<uint8_t*>(out.data()));
    out.resize(qsizetype(size));
    return out;
}

QByteArray gzip_encode(const QByteArray& data) {
    z_stream zs{};
    // 15 is the largest window and the added 16 asks for a gzip header and trailer instead of
    // zlib's own, to match the "gzip" content encoding the answer is labelled with.
    deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the level and wrapper set just above, so it is asked for after the
    // init. With that much room a single Z_FINISH call can write the whole stream.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// The libraries alone: one-shot decoding into a fresh buffer of the known size (a caller that
// knew the size would allocate one too).
qsizetype brotli_alone(const QByteArray& packed, QByteArray& buffer) {
    // In and out again: the buffer's capacity before the call, the decoded length after it, which
    // the caller compares with the length of the JSON.
    size_t size = size_t(buffer.size());
    BrotliDecoderDecompress(size_t(packed.size()), reinterpret_cast<const uint8_t*>(packed.constData()), &size,
                            reinterpret_cast<uint8_t*>(buffer.data()));
    return qsizetype(size);
}

// Same contract as `brotli_alone`, so both fit `Row::alone`. The window bits must ask for gzip as
// in `gzip_encode`, or inflate would reject the header.
qsizetype zlib_alone(const QByteArray& packed, QByteArray& buffer) {
    z_stream zs{};
    inflateInit2(&zs, 15 + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    zs.avail_in = uInt(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
    zs.avail_out = uInt(buffer.size());
    inflate(&zs, Z_FINISH);
    const auto size = qsizetype(zs.total_out);
    inflateEnd(&zs);
    return size;
}

void bench_decoding() {
    const QByteArray json = one_mb_json();
    struct Row {
        const char* name;
        QByteArray packed;
        std::function<qsizetype(const QByteArray&, QByteArray&)> alone;
    };
    // The name does double duty: it labels the printed row and is sent as the Content-Encoding
    // that makes VxResponse pick its decoder.
    const Row rows[] = {{"br", brotli_encode(json), brotli_alone}, {"gzip", gzip_encode(json), zlib_alone}};
    std::printf("decoding a %.2f MB JSON answer (medians of %d)\n", json.size() / 1048576.0, DECODE_ROUNDS);
    for (const Row& row : rows) {
        // Copies made before any read decode afresh.
        const VxResponse unread(true, 200, row.packed,
                                {{"Content-Encoding", QString::fromLatin1(row.name)}, {"Content-Type", "application/json"}});
        std::vector<double> layer, alone, parse, again;
        for (int i = 0; i < DECODE_ROUNDS; ++i) {
            const VxResponse res = unread;
            // A second unread copy, so that the parse timing below includes a decode of its own
            // and doesn't profit from the one `res` has just done.
            const VxResponse other = unread;
            qsizetype got = 0;
            layer.push_back(time_ms([&] { got = res.decoded_data().size(); }));
            if (got != json.size()) std::fprintf(stderr, "%s: layer decoded %lld bytes\n", row.name, qlonglong(got));
            alone.push_back(time_ms([&] {
                // Allocated inside the timed part, and anew in each round, because the layer also
                // has to come up with a buffer for its output.
                QByteArray buffer(json.size(), Qt::Uninitialized);
                got = row.alone(row.packed, buffer);
            }));
            if (got != json.size()) std::fprintf(stderr, "%s: library decoded %lld bytes\n", row.name, qlonglong(got));
            parse.push_back(time_ms([&] { got = other.json().size(); }));
            // Same object as the line before, so this measures the kept result. Swapping the two
            // lines would swap what they measure.
            again.push_back(time_ms([&] { got = other.json().size(); }));
        }
        const double l = median(layer), a = median(alone);
        std::printf("  %-4s %7.1f KB  layer %6.2f ms  library alone %6.2f ms  ratio %.2f   (decode + JSON parse %.2f ms, a later read %.3f ms)\n",
                    row.name, row.packed.size() / 1024.0, l, a, l / a, median(parse), median(again));
    }
}

// Setting Accept-Encoding by hand also turns off Qt's automatic decompression, so the baseline's
// `readAll` returns the body as it was sent.
QNetworkRequest bare_request(const QString& url, const QString& token) {
    QNetworkRequest req{QUrl(url)};
    req.setRawHeader("User-Agent", Env::USER_AGENT.toUtf8());
    req.setRawHeader("Accept-Encoding", "br, gzip, deflate");
    req.setRawHeader("Content-Type", "application/json");
    req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return req;
}

double bare_sequential(QNetworkAccessManager& nam, const QString& url, const QString& token) {
    return time_ms([&] {
        for (int i = 0; i < REQUESTS; ++i) {
            // A fresh loop per request holds the next one back until this reply has finished. The
            // connection is made before `exec`, and the reply can only finish once events are
            // processed, so the quit isn't missed.
            QEventLoop loop;
            QNetworkReply* reply = nam.get(bare_request(url, token));
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            if (reply->error() != QNetworkReply::NoError) std::fprintf(stderr, "bare: request failed\n");
            reply->readAll();
            reply->deleteLater();
        }
    });
}

double bare_parallel(QNetworkAccessManager& nam, const QString& url, const QString& token) {
    return time_ms([&] {
        QEventLoop loop;
        int left = REQUESTS;
        for (int i = 0; i < REQUESTS; ++i) {
            QNetworkReply* reply = nam.get(bare_request(url, token));
            // `reply` is captured by value since it changes with each pass; `left` and `loop` by
            // reference, as they outlive the callbacks. No callback runs before `loop.exec()`, so
            // the count can't reach 0 while requests are still being started. A failed request
            // also emits `finished` and is counted.
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
                reply->readAll();
                reply->deleteLater();
                if (--left == 0) loop.quit();
            });
        }
        loop.exec();
    });
}

// Awaits each answer before asking for the next, so one request is in flight at a time. Returns
// how many succeeded, REQUESTS if all did.
QCoro::Task<int> layer_sequential_task() {
    int ok = 0;
    for (int i = 0; i < REQUESTS; ++i) {
        const VxResponse res = co_await AioNetwork::api_get_request(QStringLiteral("user/wallet"));
        ok += res.success;
    }
    co_return ok;
}

double layer_sequential() {
    return time_ms([&] {
        // `waitFor` runs an event loop until the coroutine is done, which stands in for the
        // application's loop that `main` never enters.
        if (QCoro::waitFor(layer_sequential_task()) != REQUESTS) std::fprintf(stderr, "layer: request failed\n");
    });
}

double layer_parallel() {
    return time_ms([&] {
        std::vector<QCoro::Task<VxResponse>> tasks;
        tasks.reserve(REQUESTS);
        // QCoro tasks start running when called, not when awaited, so this loop sends everything
        // before the first wait.
        for (int i = 0; i < REQUESTS; ++i) tasks.push_back(AioNetwork::api_get_request(QStringLiteral("user/wallet")));
        // Waiting in order costs nothing extra: answers that came during an earlier wait are ready
        // at once, and the total is the time until the last one.
        for (auto& t : tasks) {
            if (!QCoro::waitFor(std::move(t)).success) std::fprintf(stderr, "layer: request failed\n");
        }
    });
}

// Drops debug and info messages but lets warnings and worse through to stderr, so trouble during a
// run stays visible. The layer still pays for building its log line.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

void bench_round_trips() {
    fake::FakeService fake;
    if (!fake.start()) {
        std::fprintf(stderr, "fake service did not start\n");
        return;
    }
    // The settings come before any request: `bare_request` reads the same user agent, and both
    // sides send the same token to the same endpoint, so the ratio compares like with like.
    Env::BASE_URL = fake.api_base();
    Env::USER_AGENT = QStringLiteral("quorb-mobile/bench/1.0/en");
    const QString token = fake.issue_token();
    VxContext::inst()->account_token = token;
    const QString url = fake.api_base() + QStringLiteral("/user/wallet");
    // One manager for all rounds, so the bare side can reuse its open connections instead of
    // paying for a new set-up each time.
    QNetworkAccessManager nam;
    // The request log line is part of the layer's cost; it goes nowhere here.
    const QtMessageHandler previous = qInstallMessageHandler(quiet);

    std::vector<double> bs, ls, bp, lp;
    // The four variants take turns within each round, so a machine that slows down midway affects
    // layer and baseline alike.
    for (int round = 0; round < HTTP_ROUNDS; ++round) {
        bs.push_back(bare_sequential(nam, url, token));
        ls.push_back(layer_sequential());
        bp.push_back(bare_parallel(nam, url, token));
        lp.push_back(layer_parallel());
        // Each round leaves 4,000 requests in the fake's record; clearing it, outside the timed
        // parts, keeps later rounds from running against a growing one.
        fake.clear_requests();
    }
    qInstallMessageHandler(previous);
    std::printf("%d small API GETs to the loopback fake (medians of %d)\n", REQUESTS, HTTP_ROUNDS);
    std::printf("  one after another: layer %7.1f ms  bare QNAM %7.1f ms  ratio %.2f\n", median(ls), median(bs),
                median(ls) / median(bs));
    std::printf("  all in flight:     layer %7.1f ms  bare QNAM %7.1f ms  ratio %.2f\n", median(lp), median(bp),
                median(lp) / median(bp));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);   // the error table's modal layer is a Quick item
    bench_decoding();
    bench_round_trips();
    return 0;
}
