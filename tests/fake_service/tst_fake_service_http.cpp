// test-label: unit
// The fake's HTTP side: envelope, unrouted detection, scripted failures, encodings, held and
// dropped answers, and the signed object-storage form.
#include "fake_http_client.h"
#include "fake_service.h"
#include "test_support.h"

#include <QHttpMultiPart>
#include <QImage>

#include <brotli/decode.h>
#include <zlib.h>

// Sends real HTTP requests to a fake service started for each test and checks both sides: the
// answer as the client receives it, and the fake's own record of requests, grants, uploads and
// held answers. Scripted replies take the place of built-in routes for failures, encodings, delays
// and dropped connections. The upload test follows one object from its grant through the signed
// form to its converted download. Helpers decode compressed bodies independently of the network
// manager.
Q_DECLARE_METATYPE(fake::Reply)

using fake::FakeService;
using fake::Reply;

namespace {

// Unpacks a complete zlib or gzip stream in one call; window_bits selects the container. Gives an
// empty array when the set-up fails, the data is bad or cut short, or the output does not fit into
// 1 MiB. An empty result therefore means failure to the tests, whose bodies are not empty.
QByteArray inflate(const QByteArray& in, int window_bits) {
    z_stream zs{};
    if (inflateInit2(&zs, window_bits) != Z_OK)
        return {};
    QByteArray out(1 << 20, Qt::Uninitialized);
    // zlib declares its input pointer non-const but does not write through it, so the cast leaves
    // the shared byte array untouched.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    // The :: picks zlib's function, not this helper of the same name. With Z_FINISH, success is
    // Z_STREAM_END alone; Z_OK would mean that something is still left to do.
    const int rc = ::inflate(&zs, Z_FINISH);
    out.resize(int(zs.total_out));
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// Undoes a Content-Encoding by its header value. A name it does not know returns the body
// unchanged, while a failed decoding returns an empty array.
QByteArray decode(const QByteArray& body, const QByteArray& encoding) {
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (encoding == "gzip")
        return inflate(body, 16 + MAX_WBITS);
    // In HTTP "deflate" means the zlib container, so the window bits stay positive; a negative
    // value would select a raw stream.
    if (encoding == "deflate")
        return inflate(body, MAX_WBITS);
    if (encoding == "br") {
        // Goes in as the capacity of the buffer and comes back as the decoded length, which the
        // resize below relies on.
        size_t size = 1 << 20;
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        if (BrotliDecoderDecompress(size_t(body.size()), reinterpret_cast<const uint8_t*>(body.constData()),
                                    &size, reinterpret_cast<uint8_t*>(out.data())) != BROTLI_DECODER_RESULT_SUCCESS)
            return {};
        out.resize(qsizetype(size));
        return out;
    }
    return body;
}

} // namespace

// Has its own set-up instead of FakeStage, whose cleanup rejects any unrouted request; one test
// here makes such a request on purpose. Tests that need the list to be empty check it themselves.
class TestFakeServiceHttp : public QObject {
    Q_OBJECT

    FakeService* _fake = nullptr;
    QNetworkAccessManager* _nam = nullptr;

    // Takes the path without a leading slash and with its query, if it has one.
    QString api(const QString& path) const { return _fake->api_base() + '/' + path; }

private slots:
    // Runs before every test function and data row, so scripted replies, tokens and recorded
    // requests do not carry over.
    void init() {
        _fake = new FakeService(this);
        QVERIFY(_fake->start());
        _nam = new QNetworkAccessManager(this);
    }

    void cleanup() {
        // The client goes before the server, so its open connections end while the fake still
        // exists.
        delete _nam;
        delete _fake;
    }

    void envelope_and_unrouted() {
        // Not signed in: the wallet is empty and the terms are the default ones, both code 0.
        Answer wallet = call(*_nam, "GET", api("user/wallet"));
        QCOMPARE(wallet.status, 200);
        QCOMPARE(wallet.code(), 0);
        QCOMPARE(wallet.data().value("wallet").toArray().size(), 0);
        QVERIFY(!wallet.headers.value("content-type").isEmpty());
        Answer terms = call(*_nam, "GET", api("user/entitlement"));
        QCOMPARE(terms.code(), 0);
        QVERIFY(terms.data().value("price").toObject().contains("task_hd"));

        // A call that needs the token refuses without one.
        Answer checkin = call(*_nam, "GET", api("user/checkin"));
        // A refusal shows twice: as the HTTP status and as the code in the envelope.
        QCOMPARE(checkin.status, 401);
        QCOMPARE(checkin.code(), 4019);

        // Sign-in answers a token that then opens the user area.
        Answer login = call(*_nam, "POST", api("user/login"), json_body({{"device_id", "dev-1"}}));
        QCOMPARE(login.code(), 0);
        const QString token = login.data().value("token").toObject().value("token_str").toString();
        QVERIFY(!token.isEmpty());
        QCOMPARE(_fake->user_of_token(token), QStringLiteral("user-1"));
        QCOMPARE(call(*_nam, "GET", api("user/checkin"), {}, bearer(token)).code(), 0);
        Answer w2 = call(*_nam, "GET", api("user/wallet"), {}, bearer(token));
        // The same path as the first call, but the token now selects a user whose balance is 1000.
        QCOMPARE(w2.data().value("wallet").toArray().at(0).toObject().value("balance").toInt(), 1000);
        QVERIFY(_fake->unrouted().isEmpty());

        // Nothing expects this one: 404, and it is on the list.
        QTest::ignoreMessage(QtWarningMsg, "fake: unrouted request GET /api/user/nothing");
        Answer none = call(*_nam, "GET", api("user/nothing"));
        QCOMPARE(none.status, 404);
        QCOMPARE(_fake->unrouted(), QStringList{"GET /api/user/nothing"});
        // Two wallet calls, one for the terms, two check-ins, the sign-in and the unrouted one
        // make seven; a request without a route is recorded too.
        QCOMPARE(_fake->requests().size(), 7);
        QCOMPARE(_fake->requests_to("/api/user/checkin").size(), 2);
        // Index 0 is the refused check-in without a token, index 1 the one that followed the
        // sign-in.
        QCOMPARE(_fake->requests_to("/api/user/checkin").at(1).bearer(), token);
    }

    void scripted_failures_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("status");
        QTest::newRow("4019") << 4019 << 401;
        QTest::newRow("4006") << 4006 << 404;
        QTest::newRow("4017") << 4017 << 402;
        QTest::newRow("4201") << 4201 << 429;
        QTest::newRow("4202") << 4202 << 429;
        QTest::newRow("4301") << 4301 << 403;
        QTest::newRow("5000") << 5000 << 500;
        // A code without a status of its own is sent as 400.
        QTest::newRow("unlisted") << 4999 << 400;
    }

    void scripted_failures() {
        QFETCH(int, code);
        QFETCH(int, status);
        // The last argument limits the script to one answer; while it lasts it goes before the
        // built-in route.
        _fake->script_reply("GET", "/api/user/wallet", Reply::error(code, "nope"), 1);
        Answer a = call(*_nam, "GET", api("user/wallet"));
        QCOMPARE(a.status, status);
        QCOMPARE(a.code(), code);
        QCOMPARE(a.json().value("message").toString(), QStringLiteral("nope"));
        QVERIFY(a.error != QNetworkReply::NoError);
        // Used up: the built-in route answers again.
        QCOMPARE(call(*_nam, "GET", api("user/wallet")).code(), 0);
    }

    void error_bodies_data() {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("http error, no envelope")
            << Reply::http_error(502, "bad gateway") << 502 << QByteArray("bad gateway") << QByteArray("text/plain");
        QTest::newRow("malformed json")
            << Reply::raw("{\"code\": 0, \"data\": {", "application/json") << 200
            << QByteArray("{\"code\": 0, \"data\": {") << QByteArray("application/json");
        // The reply names a type, yet none is expected at the client, because there is no body for
        // it to describe.
        QTest::newRow("empty 200") << Reply::raw({}, "application/json") << 200 << QByteArray() << QByteArray();
    }

    void error_bodies() {
        QFETCH(Reply, reply);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        // Matches any method and every path below /api/config/, so it covers the request for
        // config/x. Without a count it stays in place.
        _fake->script_reply("*", "^/api/config/", reply);
        Answer a = call(*_nam, "GET", api("config/x"));
        QCOMPARE(a.status, status);
        QCOMPARE(a.body, body);
        QCOMPARE(a.headers.value("content-type"), type);
    }

    void encodings_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("br") << int(Reply::Encoding::br) << QByteArray("br");
        QTest::newRow("gzip") << int(Reply::Encoding::gzip) << QByteArray("gzip");
        QTest::newRow("deflate") << int(Reply::Encoding::deflate) << QByteArray("deflate");
    }

    void encodings() {
        QFETCH(int, encoding);
        QFETCH(QByteArray, name);
        // 500 similar entries make the body large and repetitive, so the size check below holds
        // for each encoding.
        QByteArray text;
        for (int i = 0; i < 500; ++i)
            text += "{\"n\": " + QByteArray::number(i) + "}, ";
        // Each entry ends with a comma, so the closing {} is needed to keep the list valid JSON.
        const QByteArray body = "{\"code\":0,\"data\":{\"list\":[" + text + "{}]}}";
        // Accept-Encoding set by hand: QNAM then leaves the body as it came.
        const QList<QPair<QByteArray, QByteArray>> offer = {{"Accept-Encoding", "br, gzip, deflate"}};

        _fake->script_reply("GET", "/api/config/scripted",
                            Reply::raw(body, "application/json").with_encoding(Reply::Encoding(encoding)));
        Answer a = call(*_nam, "GET", api("config/scripted"), {}, offer);
        QCOMPARE(a.headers.value("content-encoding"), name);
        // These three checks belong together: the bytes differ, they are fewer, and they decode to
        // exactly the scripted body. The header alone would not prove that anything was
        // compressed.
        QVERIFY(a.body != body);
        QVERIFY(a.body.size() < body.size());
        QCOMPARE(decode(a.body, name), body);

        // Answer-wide encoding: only when the request offers it.
        _fake->set_answer_encoding(Reply::Encoding(encoding));
        Answer built_in = call(*_nam, "GET", api("user/entitlement"), {}, offer);
        QCOMPARE(built_in.headers.value("content-encoding"), name);
        // The body arrives still packed because of the hand-set header, so json() could not read
        // it directly.
        QVERIFY(QJsonDocument::fromJson(decode(built_in.body, name)).object().contains("data"));
        Answer plain = call(*_nam, "GET", api("user/entitlement"), {}, {{"Accept-Encoding", "identity"}});
        QVERIFY(!plain.headers.contains("content-encoding"));
        QCOMPARE(plain.code(), 0);

        // A lying header: says gzip, sends the raw bytes.
        Reply liar = Reply::raw(body, "application/json");
        // Sets only the header; the body itself is sent as it is.
        liar.wrong_encoding = name;
        _fake->script_reply("GET", "/api/config/liar", liar);
        Answer l = call(*_nam, "GET", api("config/liar"), {}, offer);
        QCOMPARE(l.headers.value("content-encoding"), name);
        QCOMPARE(l.body, body);
        // Each of the three decoders has to refuse plain JSON text.
        QVERIFY(decode(l.body, name).isEmpty());
    }

    void held_delayed_and_dropped() {
        _fake->script_reply("GET", "/api/config/held", Reply::held(Reply::ok(QJsonObject{{"v", 1}})), 1);
        // Uses start() because call() would sit waiting for an answer that comes only after the
        // release.
        QNetworkReply* held = start(*_nam, "GET", api("config/held"));
        // The request leaves only once the event loop runs, so the count is polled. Releasing
        // before it reaches 1 would find nothing to release.
        QTRY_COMPARE(_fake->held_count(), 1);
        // Other connections go on while one answer is held.
        QCOMPARE(call(*_nam, "GET", api("user/wallet")).code(), 0);
        QVERIFY(!held->isFinished());
        // Returns how many answers were let go, here the one.
        QCOMPARE(_fake->release_held(), 1);
        QTRY_VERIFY(held->isFinished());
        const Answer a = read_answer(held);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.data().value("v").toInt(), 1);
        held->deleteLater();

        // A held answer whose client gave up is skipped at release.
        _fake->script_reply("GET", "/api/config/abandoned", Reply::held(Reply::ok()), 1);
        QNetworkReply* gone = start(*_nam, "GET", api("config/abandoned"));
        QTRY_COMPARE(_fake->held_count(), 1);
        gone->abort();
        gone->deleteLater();
        // The fake learns of the abort when the connection closes, again through the event loop.
        // After that there is nothing left to release.
        QTRY_COMPARE(_fake->held_count(), 0);
        QCOMPARE(_fake->release_held(), 0);

        _fake->script_reply("GET", "/api/config/slow", Reply::ok().with_delay(30), 1);
        QCOMPARE(call(*_nam, "GET", api("config/slow")).status, 200);

        // Dropped: the connection closes without an answer (QNAM retries, so it drops every time).
        _fake->script_reply("GET", "/api/config/drop", Reply::dropped());
        Answer d = call(*_nam, "GET", api("config/drop"));
        // call() gives up after ten seconds, and status would be 0 then too; this tells a closed
        // connection from a timeout.
        QVERIFY(d.finished);
        QCOMPARE(d.status, 0);
        QCOMPARE(d.error, QNetworkReply::RemoteHostClosedError);
        // How often the request is repeated is up to the network manager, so only a lower bound is
        // checked.
        QVERIFY(_fake->requests_to("/api/config/drop").size() >= 1);
        // The server is fine afterwards.
        QCOMPARE(call(*_nam, "GET", api("user/wallet")).code(), 0);
    }

    // The same host on another port is a different origin. Both ports record into one list, so the
    // test can see which port received the token.
    void second_port_is_another_origin() {
        QVERIFY(_fake->start_second_port());
        QVERIFY(_fake->second_port() != _fake->port());
        const QString token = _fake->issue_token();
        call(*_nam, "GET", _fake->second_base_url() + "/cdn/v1/img/cover.png");
        call(*_nam, "GET", api("user/wallet"), {}, bearer(token));
        const QList<fake::Request> r = _fake->requests();
        // Each call waits for its answer, so the list has the order of the calls: the image first,
        // then the wallet.
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].port, _fake->second_port());
        QVERIFY(r[0].bearer().isEmpty());
        QCOMPARE(r[1].port, _fake->port());
        QCOMPARE(r[1].bearer(), token);
    }

    void upload_form_data() {
        QTest::addColumn<QString>("spoil");   // form field to change, "" for none
        QTest::addColumn<bool>("with_token");
        QTest::addColumn<int>("status");
        QTest::newRow("grant form") << QString() << false << 200;
        QTest::newRow("other key") << "key" << false << 403;
        QTest::newRow("wrong signature") << "x-oss-signature" << false << 403;
        QTest::newRow("wrong policy") << "policy" << false << 403;
        QTest::newRow("wrong security token") << "x-oss-security-token" << false << 403;
        // A leading '-' removes the field instead of changing it.
        QTest::newRow("missing date") << "-x-oss-date" << false << 403;
        // A wrong type is a bad request, 400, whereas a changed key, policy, signature or security
        // token is forbidden, 403.
        QTest::newRow("wrong type") << "type" << false << 400;
        QTest::newRow("bearer token sent along") << QString() << true << 400;
    }

    // Gets a grant, fills the form from it, spoils at most one field, posts it with an image and
    // compares the status. A refused form must store nothing; an accepted one is fetched back in
    // another format.
    void upload_form() {
        QFETCH(QString, spoil);
        QFETCH(bool, with_token);
        QFETCH(int, status);
        const QString token = _fake->issue_token();
        Answer g = call(*_nam, "GET", api("task/tmp_token/oss?format=png"), {}, bearer(token));
        QCOMPARE(g.code(), 0);
        const QJsonObject grant = g.data().value("oss_token").toObject();
        QCOMPARE(_fake->grants().size(), 1);
        const QString key = grant.value("key").toString();
        QVERIFY(key.endsWith(".png"));
        // The part of the key after its last slash; the form sends it as the name of the file.
        const QString last = key.section('/', -1);

        // The form spells the names with dashes where the grant uses underscores, and the security
        // token has no x_oss prefix in the grant. file_name loses three characters but keeps the
        // dot: "abc.png" gives "abc.".
        QList<QPair<QString, QString>> fields = {
            {"key", key},
            {"policy", grant.value("policy").toString()},
            {"x-oss-signature-version", grant.value("x_oss_signature_version").toString()},
            {"x-oss-credential", grant.value("x_oss_credential").toString()},
            {"x-oss-date", grant.value("x_oss_date").toString()},
            {"x-oss-signature", grant.value("x_oss_signature").toString()},
            {"x-oss-security-token", grant.value("security_token").toString()},
            {"success_action_status", "200"},
            {"type", "png"},
            {"file_name", last.left(last.size() - 3)},
        };
        for (int i = 0; i < fields.size(); ++i) {
            if (spoil == fields[i].first)
                fields[i].second += "x";
            // Stepping i back after the removal keeps the loop from skipping the field that moves
            // into this place. An empty spoil matches neither condition.
            if (spoil == '-' + fields[i].first)
                fields.removeAt(i--);
        }
        const QByteArray png = FakeService::make_image("png", 32, 32);
        auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(value.toUtf8());
            multi->append(part);
        }
        // The file goes in after all other fields, as object storage expects of such a form.
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(last));
        file.setHeader(QNetworkRequest::ContentTypeHeader, "image/png");
        file.setBody(png);
        multi->append(file);
        QNetworkRequest request{QUrl(grant.value("url").toString())};
        // The form carries its own signature, so a bearer token on top is refused with 400 even
        // though every field is right.
        if (with_token)
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        QNetworkReply* reply = _nam->post(request, multi);
        // The parts have to live until the request is sent. With the reply as parent they are
        // freed together with it.
        multi->setParent(reply);
        QTRY_VERIFY(reply->isFinished());
        const Answer a = read_answer(reply);
        reply->deleteLater();
        QCOMPARE(a.status, status);

        const fake::Request seen = _fake->requests().last();
        // Holds for refused uploads as well: the request is recorded whole before the status
        // matters.
        QCOMPARE(seen.file, png);
        QCOMPARE(seen.file_name, last);
        QCOMPARE(seen.form.value("success_action_status"), QByteArray("200"));
        if (status != 200) {
            QVERIFY(_fake->uploads().isEmpty());
            // Refusals come as XML here, not in the JSON envelope of the API.
            QVERIFY(a.headers.value("content-type").contains("xml"));
            return;
        }
        QCOMPARE(_fake->uploads().value(key), png);
        // The stored object, converted by the image service's query.
        Answer webp = call(*_nam, "GET", grant.value("cdn_host").toString() + '/' + key +
                                             "?x-oss-process=image/format,webp");
        QCOMPARE(webp.status, 200);
        QCOMPARE(webp.headers.value("content-type"), QByteArray("image/webp"));
        QImage image;
        // Naming the format makes the load fail if the stored PNG came back unconverted. It needs
        // Qt's WebP image plugin.
        QVERIFY(image.loadFromData(webp.body, "WEBP"));
        QCOMPARE(image.size(), QSize(32, 32));
    }

    void grant_format_is_checked() {
        const QString token = _fake->issue_token();
        // %2F is an encoded slash, so the format asked for is "pn/g"; it must not get into the
        // key.
        QCOMPARE(call(*_nam, "GET", api("task/tmp_token/oss?format=pn%2Fg"), {}, bearer(token)).code(), 4000);
        QCOMPARE(call(*_nam, "GET", api("task/tmp_token/oss?format=toolongext"), {}, bearer(token)).code(), 4000);
        Answer def = call(*_nam, "GET", api("task/tmp_token/oss"), {}, bearer(token));
        // Without a format the key ends in .jpeg.
        QVERIFY(def.data().value("oss_token").toObject().value("key").toString().endsWith(".jpeg"));
        QVERIFY(_fake->unrouted().isEmpty());
    }

    void content_network_files_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("task setting") << "task_setting.json" << "data";
        QTest::newRow("recommends") << "recommends.json" << "recommends";
        QTest::newRow("new gallery") << "gallery_new.json" << "gallery";
        QTest::newRow("gallery index") << "gallery/index.json" << "list";
        QTest::newRow("image page") << "recommend/r1.json" << "images";
    }

    void content_network_files() {
        QFETCH(QString, path);
        QFETCH(QString, key);
        Answer a = call(*_nam, "GET", _fake->cdn_base() + '/' + path);
        QCOMPARE(a.status, 200);
        QVERIFY(a.json().contains(key));

        // A data dir file wins over the built-in one.
        QTemporaryDir dir;
        // Opening a file does not create its directories. "gallery/index.json" needs
        // cdn/v1/gallery, while "recommends.json" has no directory part and needs only cdn/v1.
        QDir().mkpath(dir.filePath("cdn/v1/" + path.section('/', 0, -2)));
        QFile f(dir.filePath("cdn/v1/" + path));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"own\": true}");
        // Closing writes out the buffered bytes before the fake reads the file.
        f.close();
        // Takes effect on the running fake: the same address that gave the built-in file now gives
        // this one.
        _fake->set_data_dir(dir.path());
        QCOMPARE(call(*_nam, "GET", _fake->cdn_base() + '/' + path).json().value("own").toBool(), true);
        QVERIFY(_fake->unrouted().isEmpty());
    }
};

// A core application is enough here, since QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestFakeServiceHttp)
#include "tst_fake_service_http.moc"
