// test-label: unit
#include "engine/vx_compress.h"
#include "engine/vx_serialized_file.h"
#include "network_test_env.h"
#include "scripts/network/aio_network.h"
#include "scripts/network/content_decoding.h"
#include "test_support.h"

#include <QtTest>

using namespace quorb::test;
using Headers = QList<QPair<QByteArray, QByteArray>>;

namespace {
// The "ë" takes two bytes in UTF-8, so reading the body in a wrong character set changes the name
// and fails the comparison.
const QByteArray JSON = R"({"code":0,"data":{"name":"Zoë"}})";
}

// Checks how VxResponse turns received bytes into text and JSON. text_and_json() compares a live
// and a replayed answer for many header and body pairs, decoded_once() covers the sharing and
// renewal of the decoded result, and the last two tests cover the size cap and cut streams. The
// rule throughout is that a body which cannot be decoded is kept as it came.
class TestVxResponse : public QObject {
    Q_OBJECT
private slots:
    // Each row is answered by the fake over HTTP and read as the caller sees it; the same bytes
    // and headers, replayed as a cached answer, must read the same.
    void text_and_json_data() {
        // `text` is what string() must return; `has_json` tells whether json() must hold anything.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has_json");

        const QString t = QString::fromUtf8(JSON);
        const Headers json_type{{"Content-Type", "application/json"}};
        // Works on a copy of `json_type`, so one row's extra header does not leak into the next.
        auto with = [&](const QByteArray& name, const QByteArray& value) {
            Headers h = json_type;
            h.append({name, value});
            return h;
        };
        QTest::newRow("plain JSON") << JSON << json_type << t << true;
        QTest::newRow("gzip") << vx::gzip(JSON) << with("Content-Encoding", "gzip") << t << true;
        QTest::newRow("gzip, value in capitals") << vx::gzip(JSON) << with("Content-Encoding", "GZIP") << t << true;
        QTest::newRow("gzip, name in lower case") << vx::gzip(JSON) << with("content-encoding", "gzip") << t << true;
        QTest::newRow("gzip, name in capitals") << vx::gzip(JSON) << with("CONTENT-ENCODING", "Gzip") << t << true;
        QTest::newRow("br") << brotli(JSON) << with("Content-Encoding", "br") << t << true;
        QTest::newRow("deflate (zlib)") << vx::deflate(JSON, vx::ZlibFormat::Zlib)
                                        << with("Content-Encoding", "deflate") << t << true;
        // Same label as the row above but without the zlib wrapper: both forms must be recognised
        // from the bytes.
        QTest::newRow("deflate (raw)") << vx::deflate(JSON, vx::ZlibFormat::Raw)
                                       << with("Content-Encoding", "deflate") << t << true;
        // The label is wrong here, so decoding fails and the plain bytes are used, which still
        // parse.
        QTest::newRow("gzip header over plain bytes") << JSON << with("Content-Encoding", "gzip") << t << true;
        // Falls back in the same way, but now the raw bytes are compressed, so the text is
        // unreadable and there is no JSON.
        QTest::newRow("br header over gzip bytes") << vx::gzip(JSON) << with("Content-Encoding", "br")
                                                   << QString::fromUtf8(vx::gzip(JSON)) << false;
        QTest::newRow("unknown encoding") << JSON << with("Content-Encoding", "zstd") << t << true;
        QTest::newRow("content type with charset, capitals")
            << JSON << Headers{{"content-type", "Application/JSON; charset=utf-8"}} << t << true;
        // The bytes are valid JSON, yet json() must be empty: the content type decides, not the
        // look of the body.
        QTest::newRow("text content type") << JSON << Headers{{"Content-Type", "text/plain"}} << t << false;
        QTest::newRow("no content type") << JSON << Headers{} << t << false;
        // json() returns an object, so a valid array counts as no JSON while the text stays
        // readable.
        QTest::newRow("JSON array") << QByteArray("[1,2]") << json_type << "[1,2]" << false;
        QTest::newRow("malformed JSON") << QByteArray("{\"code\":") << json_type << "{\"code\":" << false;
        QTest::newRow("empty body") << QByteArray() << json_type << QString() << false;
    }
    void text_and_json() {
        QFETCH(QByteArray, body);
        QFETCH(Headers, headers);
        QFETCH(QString, text);
        QFETCH(bool, has_json);

        FakeEnv env;
        fake::Reply reply = fake::Reply::raw(body, QByteArray());
        // Replaces whatever headers raw() set, so the row has full control of the content type.
        reply.headers = headers;
        env.fake.script_reply("GET", "/cdn/v1/row.json", reply);
        const VxResponse net = run(AioNetwork::cdn_get_request("row.json"));
        QVERIFY(net.success);
        QCOMPARE(net.data, body);   // kept as received until read

        QVariantMap cached_headers;
        // Names keep the row's spelling, so the replayed answer finds "content-encoding" only if
        // its lookup ignores case.
        for (const auto& [name, value] : headers) cached_headers.insert(name, QString::fromLatin1(value));
        const VxResponse cached(true, 200, body, cached_headers);

        for (const VxResponse& res : {net, cached}) {
            QCOMPARE(res.string(), text);
            QCOMPARE(!res.json().isEmpty(), has_json);
            if (has_json) QCOMPARE(res.json().value("data").toObject().value("name").toString(), QStringLiteral("Zoë"));
        }
    }

    // A body is decoded once: later reads, and copies made after the first, share the result;
    // a changed body or encoding label is read afresh.
    void decoded_once() {
        // Marked as failed with status 402, since error bodies have to be readable too.
        VxResponse res(false, 402, vx::gzip(JSON),
                       {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}});
        const QByteArray first = res.decoded_data();
        QCOMPARE(first, JSON);
        QCOMPARE(res.json().value("data").toObject().value("name").toString(), QStringLiteral("Zoë"));
        const VxResponse copy = res;
        // Compares addresses, not contents: equal pointers mean one shared buffer. `first` keeps
        // that buffer alive, so its address cannot be reused by a second decoding.
        QVERIFY(res.decoded_data().constData() == first.constData());
        QVERIFY(copy.decoded_data().constData() == first.constData());

        res.data = vx::gzip(R"({"code":4017})");
        QCOMPARE(res.json().value("code").toInt(), 4017);
        // The copy still holds the old body, whose code is 0.
        QCOMPARE(copy.json().value("code").toInt(), 0);
        // The length stays the same, so a result kept by size alone would go unnoticed. A gzip
        // stream ends with the length of the original data; changing its last byte makes that
        // check fail, and the raw bytes come back.
        res.data[res.data.size() - 1] = char(res.data.back() ^ 0x55);   // in place: a damaged trailer
        QCOMPARE(res.decoded_data(), res.data);
        // A failed decoding must not stick once the body is good again.
        res.data = vx::gzip(JSON);
        QCOMPARE(res.decoded_data(), JSON);
        res.header.insert("Content-Encoding", "br");
        QCOMPARE(res.decoded_data(), res.data);   // gzip bytes under a "br" label stay raw
        QCOMPARE(copy.string(), QString::fromUtf8(JSON));
    }

    // A small body that inflates past the cap is not inflated: the raw bytes are the text.
    void decompression_is_capped() {
        // Just 1024 bytes over the cap, and a single repeated letter, so the packed form stays
        // below 1 MiB.
        const QByteArray huge(vx::kMaxInflatedSize + 1024, 'a');
        const QByteArray gz = vx::gzip(huge, 1);
        QVERIFY(gz.size() < 1 << 20);
        QVERIFY(!content_decoding::decode(gz, "gzip"));   // the default cap: 64 MiB
        const VxResponse res(true, 200, gz, {{"Content-Encoding", "gzip"}});
        QCOMPARE(res.decoded_data(), gz);

        const QByteArray small(100000, 'b');
        for (const QByteArray& encoding : {QByteArray("gzip"), QByteArray("br"), QByteArray("deflate")}) {
            const QByteArray packed = encoding == "br" ? brotli(small)
                : encoding == "gzip"                   ? vx::gzip(small)
                                                       : vx::deflate(small, vx::ZlibFormat::Zlib);
            // The cap is inclusive: 100000 bytes fail with a cap of 99999 and pass with 100000,
            // for all three encodings.
            QVERIFY2(!content_decoding::decode(packed, encoding, small.size() - 1), encoding);
            QCOMPARE(content_decoding::decode(packed, encoding, small.size()).value_or(QByteArray()), small);
        }
    }

    void truncated_streams_fail_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("gzip") << QByteArray("gzip");
        QTest::newRow("br") << QByteArray("br");
        QTest::newRow("deflate") << QByteArray("deflate");
    }
    void truncated_streams_fail() {
        QFETCH(QByteArray, encoding);
        // The run of 4096 equal letters makes the data long enough to cut, and the JSON behind it
        // belongs to the part that must not go missing silently.
        const QByteArray data = QByteArray(4096, 'x') + JSON;
        const QByteArray full = encoding == "br" ? brotli(data)
            : encoding == "gzip"               ? vx::gzip(data)
                                               : vx::deflate(data, vx::ZlibFormat::Zlib);
        // The whole stream has to decode first; otherwise the failure of its half would prove
        // nothing.
        QCOMPARE(content_decoding::decode(full, encoding).value_or(QByteArray()), data);
        // Half a stream must give no value at all, not the part that could be unpacked.
        QVERIFY(!content_decoding::decode(full.left(full.size() / 2), encoding));
    }
};

QTEST_MAIN(TestVxResponse)
#include "tst_vx_response.moc"
