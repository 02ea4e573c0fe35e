// test-label: unit
#include "network_test_env.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_performance_trace_service.h"
#include "scripts/network/aio_network.h"
#include "scripts/network/aio_origin.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

using namespace quorb::test;

// Checks AioNetwork and the AioClient under it, partly as pure functions on URLs and partly with
// real HTTP against a fake on loopback. A networked test builds a FakeEnv first, since its
// constructor resets bases and token, then scripts replies, runs the coroutine to its end and
// compares both the answer and the requests the fake recorded. Most cases are rows of a `_data`
// slot, and a row starts with a new FakeEnv where one is used. The AioNetwork instance, its
// time-outs and the analytics registry outlive a test, so whatever changes them has to put them
// back.
class TestAioNetwork : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every data row, not just after every test. The "no plugin" row of
    // the trace test depends on it: the row before it registers a service in the process-wide
    // registry.
    void cleanup() { AnalyticsRegistry::clear(); }

    // The base comes without a trailing slash, so joining has to add exactly one: ".../api" and
    // "user/wallet" give ".../api/user/wallet". A path that already has an http or https scheme
    // ignores the base.
    void join_url_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("relative") << "user/wallet" << "https://api.example/api/user/wallet";
        QTest::newRow("query kept") << "gallery?offset=24&size=12" << "https://api.example/api/gallery?offset=24&size=12";
        QTest::newRow("https unchanged") << "https://other.example/x.json" << "https://other.example/x.json";
        QTest::newRow("http unchanged") << "http://127.0.0.1:9/a" << "http://127.0.0.1:9/a";
    }
    void join_url() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(AioNetwork::join_url(QStringLiteral("https://api.example/api"), path), expected);
    }

    // The token may travel only if scheme, host, port and path prefix all match the base. The rows
    // change one of these at a time, so a failing row names the part of the rule that broke.
    void token_origin_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("carries");
        const QString b = QStringLiteral("https://api.example/api");
        QTest::newRow("below the base") << b << "https://api.example/api/user/wallet" << true;
        QTest::newRow("the base itself") << b << "https://api.example/api" << true;
        QTest::newRow("host in capitals") << b << "https://API.example/api/x" << true;
        // QUrl::port() gives -1 for a URL without a port, so a plain comparison would see -1
        // against 443 and withhold the token. The default port of the scheme has to be filled in
        // on both sides.
        QTest::newRow("explicit default port") << b << "https://api.example:443/api/x" << true;
        QTest::newRow("other host") << b << "https://cdn.example/api/x" << false;
        QTest::newRow("other port") << b << "https://api.example:8443/api/x" << false;
        QTest::newRow("plain http") << b << "http://api.example/api/x" << false;
        QTest::newRow("outside the prefix") << b << "https://api.example/cdn/x" << false;
        // As a plain string "/apix/y" starts with "/api". The prefix therefore has to end at a
        // slash or at the end of the path.
        QTest::newRow("prefix of a word") << b << "https://api.example/apix/y" << false;
        // The path resolves to "/admin", which is outside the prefix although the text begins with
        // "/api/". Dot segments have to be resolved before the prefix is compared.
        QTest::newRow("dot segments") << b << "https://api.example/api/../admin" << false;
        // The host here really is api.example and "evil" is only a user name, yet a URL with user
        // info is refused outright.
        QTest::newRow("user info") << b << "https://evil@api.example/api/x" << false;
        // URL and base match in full, but over plain http the token would cross the network
        // readable. Only a loopback base is exempt, which is what lets the fake receive tokens at
        // all.
        QTest::newRow("http base, not loopback") << "http://api.example/api" << "http://api.example/api/x" << false;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/api" << "http://127.0.0.1:8080/api/x" << true;
        QTest::newRow("loopback other port") << "http://127.0.0.1:8080/api" << "http://127.0.0.1:8081/api/x" << false;
    }
    void token_origin() {
        QFETCH(QString, base);
        QFETCH(QString, url);
        QFETCH(bool, carries);
        QCOMPARE(aio_origin::is_api_origin(QUrl(url), QUrl(base)), carries);
    }

    // The headers that reach the service, over real HTTP, by target and token.
    void request_headers_data() {
        QTest::addColumn<QString>("target");   // "main", "second", "cdn-path", "cdn"
        QTest::addColumn<bool>("signed_in");
        QTest::addColumn<bool>("expect_token");
        QTest::newRow("api path, signed in") << "main" << true << true;
        QTest::newRow("api path, no token") << "main" << false << false;
        QTest::newRow("full URL of a foreign origin") << "second" << true << false;
        // The content base shares host and port with the API base on the fake, so only the path,
        // /cdn/v1 against /api, keeps the token back in this row.
        QTest::newRow("full URL outside the API prefix") << "cdn-path" << true << false;
        QTest::newRow("content network") << "cdn" << true << false;
    }
    void request_headers() {
        QFETCH(QString, target);
        QFETCH(bool, signed_in);
        QFETCH(bool, expect_token);
        FakeEnv env;
        // Signing in has to follow the construction of FakeEnv, which clears the token.
        const QString token = signed_in ? env.sign_in() : QString();
        env.fake.script_reply("GET", "^/", fake::Reply::ok());

        VxResponse res;
        if (target == "main")
            res = run(AioNetwork::api_get_request(QStringLiteral("user/wallet")));
        else if (target == "second")
            res = run(AioNetwork::api_get_request(env.fake.second_base_url() + "/api/user/wallet"));
        else if (target == "cdn-path")
            res = run(AioNetwork::api_get_request(env.fake.cdn_base() + "/a.json"));
        else
            res = run(AioNetwork::cdn_get_request(QStringLiteral("a.json")));
        QVERIFY(res.success);

        const auto reqs = env.fake.requests();
        // A failed QCOMPARE returns from the test, so this also guards first() below against an
        // empty list. Exactly one request means nothing was retried or sent ahead.
        QCOMPARE(reqs.size(), 1);
        const fake::Request& r = reqs.first();
        QCOMPARE(r.port, target == "second" ? env.fake.second_port() : env.fake.port());
        QCOMPARE(r.headers.contains("authorization"), expect_token);
        if (expect_token) QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
        QCOMPARE(r.header("user-agent"), QByteArray("quorb-mobile/test/1.0/en"));
        QCOMPARE(r.header("accept-encoding"), QByteArray("br, gzip, deflate"));
        QCOMPARE(r.header("content-type"), QByteArray("application/json"));
        QVERIFY(r.body.isEmpty());   // a GET sends no body
    }

    // A held token that is no plain bearer token (one from an older store) never becomes a
    // header: the request goes without it rather than with headers of the server's making.
    void malformed_held_token_not_sent() {
        FakeEnv env;
        // Written out raw, the line break would end the Authorization header and turn the rest
        // into a second header named X-Evil. Both names are checked below, since dropping only one
        // of them would not be enough.
        VxContext::inst()->account_token = QStringLiteral("t\r\nX-Evil: 1");
        env.fake.script_reply("GET", "^/", fake::Reply::ok());
        // Success is required as well: an unusable token must not fail the request, which goes out
        // as if nobody were signed in.
        QVERIFY(run(AioNetwork::api_get_request(QStringLiteral("user/wallet"))).success);
        const fake::Request r = env.fake.requests().value(0);
        QVERIFY(!r.headers.contains("authorization"));
        QVERIFY(!r.headers.contains("x-evil"));
    }

    void methods_and_bodies_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("POST") << QByteArray("POST") << QByteArray(R"({"a":1})");
        QTest::newRow("PUT") << QByteArray("PUT") << QByteArray(R"({"a":1})");
        QTest::newRow("DELETE with a body") << QByteArray("DELETE") << QByteArray(R"({"a":1})");
        // An empty JSON object is still a body: the two bytes "{}" have to arrive, not an empty
        // POST.
        QTest::newRow("POST of an empty body") << QByteArray("POST") << QByteArray("{}");
    }
    void methods_and_bodies() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        FakeEnv env;
        env.fake.script_reply("*", "/api/thing", fake::Reply::ok());
        // The text is parsed and then serialised again by the client, and the result is compared
        // byte for byte. This works because the rows are written in compact form, without spaces.
        const QJsonObject json = QJsonDocument::fromJson(body).object();
        VxResponse res;
        if (method == "POST") res = run(AioNetwork::api_post_request("thing", json));
        if (method == "PUT") res = run(AioNetwork::api_put_request("thing", json));
        if (method == "DELETE") res = run(AioNetwork::api_delete_request("thing", json));
        QVERIFY(res.success);
        const auto r = env.fake.requests().value(0);
        QCOMPARE(r.method, method);
        QCOMPARE(r.body, body);
    }

    // The log line names target, URL, duration and status, and never a header or a body. A
    // percent-encoded URL (every signed one) is logged as it is, with the real figures.
    void request_log_line() {
        FakeEnv env;
        const QString token = env.sign_in();
        // The script names the path alone, while the request also carries a query. The 30 ms delay
        // gives the logged duration a known lower bound, so a figure that was never measured shows
        // up.
        env.fake.script_reply("POST", "/api/user/login",
                              fake::Reply::ok(QJsonObject{{"echo", "x"}}).with_delay(30));
        // Installed after sign-in, so only output from here on is searched. While it lives,
        // messages are collected and not passed on to the previous handler.
        ConsoleCapture console;
        // The URL contains %2, %3 and %1, which QString::arg() takes for place markers. If the log
        // line were built with chained arg() calls, the duration or the status would land inside
        // the URL instead of in its own field.
        const QString path = QStringLiteral("user/login?Expires=1&Signature=ab%2Bcd%3D%1");
        const auto res = run(AioNetwork::api_post_request(path, {{"device_id", "secret-device-77"}}));
        QVERIFY(res.success);
        const QStringList lines = console.lines_with(QStringLiteral("🚀[api]"));
        QCOMPARE(lines.size(), 1);
        // The pattern has a single marker and a single arg() call, so the markers inside the
        // inserted URL are not looked at again. Escaping is needed for the "?" and the dots, and
        // the anchors reject anything added before or after the expected text.
        const QRegularExpression line(
            QStringLiteral("^🚀\\[api\\]: %1, \\[duration\\]: (\\d+)ms, \\[status\\]: 200$")
                .arg(QRegularExpression::escape(env.fake.api_base() + "/" + path)));
        const QRegularExpressionMatch match = line.match(lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
        QVERIFY(match.captured(1).toInt() >= 30);
        // All captured lines are searched, not just the request line, so a token or body printed
        // by any other message fails the test too.
        const QString all = console.lines().join('\n');
        QVERIFY(!all.contains(token));
        QVERIFY(!all.contains(QStringLiteral("secret-device-77")));
    }

    // Where a redirect of a request may lead, over real HTTP: API requests stay on the API's
    // origin and keep the token below its path prefix only; the content network goes anywhere.
    void redirects_data() {
        QTest::addColumn<QString>("kind");       // "api-get", "api-post", "sign-in" (no token), "cdn"
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("target");     // "prefix", "outside", "second", "self"
        QTest::addColumn<int>("requests");       // requests the fake sees in all
        QTest::addColumn<bool>("token_at_target");
        QTest::addColumn<QByteArray>("method_at_target");
        QTest::addColumn<bool>("body_at_target");
        QTest::addColumn<bool>("success");
        QTest::newRow("API, inside the prefix") << "api-get" << 302 << "prefix" << 2 << true << QByteArray("GET") << false << true;
        QTest::newRow("API, same origin outside the prefix: no token") << "api-get" << 302 << "outside" << 2 << false << QByteArray("GET") << false << true;
        // In the rows that fail, the three columns about the target are mere fillers, because the
        // test returns before it reads them.
        QTest::newRow("API, another origin: not followed") << "api-get" << 302 << "second" << 1 << false << QByteArray() << false << false;
        QTest::newRow("sign-in, another origin: not re-posted") << "sign-in" << 307 << "second" << 1 << false << QByteArray() << false << false;
        QTest::newRow("307 keeps method and body") << "api-post" << 307 << "prefix" << 2 << true << QByteArray("POST") << true << true;
        QTest::newRow("308 outside the prefix keeps the body, not the token") << "api-post" << 308 << "outside" << 2 << false << QByteArray("POST") << true << true;
        QTest::newRow("303 goes on as a GET") << "api-post" << 303 << "prefix" << 2 << true << QByteArray("GET") << false << true;
        QTest::newRow("content network, another origin") << "cdn" << 302 << "second" << 2 << false << QByteArray("GET") << false << true;
        // The first request plus MAX_REDIRECTS followed hops make MAX_REDIRECTS + 1 requests. The
        // redirect that answers the last of them is not followed any more.
        QTest::newRow("a loop ends") << "api-get" << 302 << "self" << AioClient::MAX_REDIRECTS + 1 << false << QByteArray() << false << false;
    }
    void redirects() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, target);
        QFETCH(int, requests);
        QFETCH(bool, token_at_target);
        QFETCH(QByteArray, method_at_target);
        QFETCH(bool, body_at_target);
        QFETCH(bool, success);
        FakeEnv env;
        const QString token = kind == "sign-in" ? QString() : env.sign_in();
        const QByteArray method = kind == "api-get" || kind == "cdn" ? "GET" : "POST";
        const QString from = kind == "cdn" ? "/cdn/v1/moved.json" : kind == "sign-in" ? "/api/user/login" : "/api/moved";
        // For "self" the target is the request's own path, which makes the loop. "second" takes
        // the same branch for a moment and is replaced on the next line.
        QString to = env.fake.base_url() + (target == "prefix" ? "/api/there" : target == "outside" ? "/cdn/v1/there.json" : from);
        if (target == "second") to = env.fake.second_base_url() + (kind == "cdn" ? "/cdn/v1/there.json" : "/api/there");
        env.fake.script_reply("*", "^/", fake::Reply::ok(QJsonObject{{"at", "target"}}));
        // The catch-all above matches this path too, so this script has to take precedence for its
        // own method and path. It also has to answer repeatedly, or the loop row would end after
        // one hop.
        env.fake.script_reply(method, from, fake::Reply::raw("", "text/plain", status).with_header("Location", to.toUtf8()));

        const QJsonObject body{{"device_id", "secret-device-77"}};
        VxResponse res;
        // The POST helper takes a path relative to the API base, so mid(5) cuts the leading
        // "/api/": "/api/user/login" becomes "user/login".
        if (kind == "cdn") res = run(AioNetwork::cdn_get_request("moved.json"));
        else if (method == "GET") res = run(AioNetwork::api_get_request("moved"));
        else res = run(AioNetwork::api_post_request(from.mid(5), body));

        QCOMPARE(res.success, success);
        const auto seen = env.fake.requests();
        QCOMPARE(seen.size(), requests);
        // The first request shows the starting point: API calls carry the token if there is one,
        // while the content network gets none although the context is signed in.
        QCOMPARE(seen.first().bearer(), kind == "cdn" ? QString() : token);
        if (!success) {
            // A redirect that is not followed reaches the caller as a failure with the redirect's
            // own status, for example 307, and not with the 0 of a transport failure.
            QCOMPARE(res.status_code, status);
            // Every recorded request came in on the main port, so neither the token nor the
            // sign-in body reached the other origin.
            for (const auto& r : seen) QCOMPARE(r.port, env.fake.port());
            return;
        }
        QCOMPARE(res.status_code, 200);
        QCOMPARE(res.json().value("data").toObject().value("at").toString(), QStringLiteral("target"));
        const fake::Request& last = seen.last();
        QCOMPARE(last.port, target == "second" ? env.fake.second_port() : env.fake.port());
        QCOMPARE(last.path, QUrl(to).path());
        QCOMPARE(last.method, method_at_target);
        QCOMPARE(last.headers.contains("authorization"), token_at_target);
        // The comparison works in both directions: a 307 or 308 has to deliver the same object
        // again, and a hop that turned into a GET has to arrive with nothing in it.
        QCOMPARE(last.json(), body_at_target ? body : QJsonObject());
    }

    // The rules of a single hop that the fake cannot show (it has no https).
    void redirect_hop_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("token");
        QTest::addColumn<int>("hop");
        // REFUSE ends the chain, FOLLOW goes on unchanged, and FOLLOW_WITHOUT_TOKEN goes on but
        // drops the Authorization header. An empty scope in the rows stands for a request that is
        // not tied to the API base.
        const int R = int(AioClient::Hop::REFUSE), F = int(AioClient::Hop::FOLLOW),
                  W = int(AioClient::Hop::FOLLOW_WITHOUT_TOKEN);
        const QString api = "https://api.example/api";
        // Refused even without a token or a scope: a chain that began on https may not fall back
        // to http.
        QTest::newRow("https to http") << "https://cdn.example/a" << "http://cdn.example/a" << "" << false << R;
        QTest::newRow("https to https elsewhere") << "https://cdn.example/a" << "https://oss.example/b" << "" << false << F;
        QTest::newRow("not http") << "https://cdn.example/a" << "file:///etc/passwd" << "" << false << R;
        QTest::newRow("token, unscoped, same origin") << "https://x.example/a" << "https://x.example/b" << "" << true << F;
        // Without a scope the token belongs to the origin it was first sent to. Leaving that
        // origin is refused, not followed with the token removed.
        QTest::newRow("token, unscoped, elsewhere") << "https://x.example/a" << "https://y.example/a" << "" << true << R;
        QTest::newRow("API, below the prefix") << api + "/a" << api + "/b" << api << true << F;
        // The target resolves to "/admin": same origin, outside the prefix. Such a hop is allowed,
        // but the token stays behind.
        QTest::newRow("API, dot segments out of the prefix") << api + "/a" << api + "/../admin" << api << true << W;
        QTest::newRow("API, other port") << api + "/a" << "https://api.example:8443/api/b" << api << true << R;
        // No token is involved here, yet the hop is refused. This is the sign-in case, where the
        // body itself must not leave the API's origin.
        QTest::newRow("API, down to http") << api + "/a" << "http://api.example/api/b" << api << false << R;
    }
    void redirect_hop() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, scope);
        QFETCH(bool, token);
        QFETCH(int, hop);
        QCOMPARE(int(AioClient::redirect_hop(QUrl(from), QUrl(to), QUrl(scope), token)), hop);
    }

    // Transport failures reach the caller as failed answers with status 0; no toast is shown.
    void transport_failures_data() {
        QTest::addColumn<int>("kind");   // 0 dropped, 1 refused port, 2 not http
        QTest::newRow("dropped connection") << 0;
        QTest::newRow("nothing listens") << 1;
        QTest::newRow("file URL never fetched") << 2;
    }
    void transport_failures() {
        QFETCH(int, kind);
        FakeEnv env;
        env.fake.script_reply("GET", "/api/user/wallet", fake::Reply::dropped());
        VxResponse res;
        if (kind == 0) {
            res = run(AioNetwork::api_get_request("user/wallet"));
        } else if (kind == 1) {
            // The URL is read while the second port is still open. Once the fake stops, the same
            // address has no listener and the connection is refused.
            const QString dead = env.fake.second_base_url();
            // FakeEnv's destructor stops the fake once more, so stop() has to bear being called
            // twice.
            env.fake.stop();
            res = run(AioNetwork::api_get_request(dead + "/api/user/wallet"));
        } else {
            // This goes through cdn_promise directly, so no base is put in front of the URL. On
            // Linux the file normally exists, and a client that did fetch it would return data and
            // fail the checks below.
            res = run(AioNetwork::safe_await_promise("file:///etc/hostname", "cdn",
                                                     AioNetwork::cdn_promise("file:///etc/hostname")));
        }
        QVERIFY(!res.success);
        QCOMPARE(res.status_code, 0);
        QVERIFY(res.data.isEmpty());
        QVERIFY(env.toast_keys().isEmpty());
    }

    void no_promise_gives_failed_answer_without_log() {
        ConsoleCapture console;
        // A null promise stands for a request that was never started, so there is neither a status
        // nor a duration to log.
        const auto res = run(AioNetwork::safe_await_promise("https://x.example", "api", AioPromisePtr()));
        QVERIFY(!res.success);
        QCOMPARE(res.status_code, 0);
        QVERIFY(console.lines_with(QStringLiteral("🚀")).isEmpty());
    }

    // The time-out covers the whole request: an answer held past it fails the request.
    void time_out_aborts_whole_request() {
        FakeEnv env;
        env.fake.script_reply("GET", "/cdn/v1/slow.json", fake::Reply::held(fake::Reply::ok()));
        // A client of its own keeps the in-flight count apart from the shared instance. Declared
        // after env, it is destroyed before the fake.
        AioClient client;
        AioRequest request;
        // The unit is seconds, so this is 50 ms.
        request.timeout = 0.05;
        auto promise = client.execute(env.fake.cdn_base() + "/slow.json", "GET", request);
        const AioResponse res = run(promise->wait());
        QVERIFY(promise->is_completed());
        QVERIFY(!res.success);
        QCOMPARE(res.status_code, 0);
        QCOMPARE(client.in_flight(), 0);
        // The answer is let go only after all checks, so it cannot have been what ended the
        // request.
        env.fake.release_held();
    }

    // API requests keep their whole-request time-out; downloads and uploads instead give up
    // only after a while without a byte, so a slow body that keeps coming arrives.
    void transfer_time_outs_data() {
        QTest::addColumn<QString>("kind");     // "api", "download", "upload"
        QTest::addColumn<bool>("stalls");      // the body stops half-way; else it trickles
        QTest::addColumn<bool>("success");
        QTest::newRow("API, slow body: whole time-out") << "api" << false << false;
        QTest::newRow("download, slow body arrives") << "download" << false << true;
        QTest::newRow("download, stalled body given up") << "download" << true << false;
        QTest::newRow("upload, slow answer arrives") << "upload" << false << true;
        QTest::newRow("upload, stalled answer given up") << "upload" << true << false;
    }
    void transfer_time_outs() {
        QFETCH(QString, kind);
        QFETCH(bool, stalls);
        QFETCH(bool, success);
        FakeEnv env;
        // A trickled body takes about 0.6 s, a piece every 60 ms: longer than the whole-request
        // limit (0.25 s), each gap far below the idle one (0.6 s).
        AioNetwork::set_transfer_idle_timeout(0.6);
        AioNetwork::inst()->set_default_timeout(0.25);
        const QByteArray body(400, 'x');
        fake::Reply answer = fake::Reply::raw(body, "application/octet-stream");
        // The stalling body sends 100 of its 400 bytes and then goes silent. The trickling one
        // sends ten pieces of 40 bytes, 60 ms apart.
        if (stalls) answer.with_stall_after(100);
        else answer.with_trickle(40, 60);
        env.fake.script_reply("*", "^/", answer);
        // Without its own limit a stalled request would wait here until this drops it.
        QTimer::singleShot(6000, &env.fake, [&env] { env.fake.stop(); });

        QElapsedTimer clock;
        clock.start();
        VxResponse res;
        // The same slow body goes through three routes. The API call fails at 0.25 s although
        // bytes keep coming, while the other two measure only the gaps. For the upload it is the
        // answer that trickles or stalls.
        if (kind == "api")
            res = run(AioNetwork::api_get_request("file.bin"));
        else if (kind == "download")
            res = run(AioNetwork::safe_await_promise("u", "cdn", AioNetwork::cdn_promise(env.fake.cdn_base() + "/file.bin")));
        else
            res = run(AioNetwork::oss_upload_request(env.fake.oss_base() + "/bucket", "photo", {{"key", "a/b.png"}, {"file", ""}}));
        // Both limits go back before the first check. A failing QCOMPARE leaves the function at
        // once, and the short limits would then stay on the shared instance for every later test.
        AioNetwork::set_transfer_idle_timeout(AioNetwork::TRANSFER_IDLE_TIMEOUT);
        AioNetwork::inst()->set_default_timeout(AioClient::DEFAULT_TIMEOUT);

        QCOMPARE(res.success, success);
        // A transfer that was given up hands over nothing, not even the 100 bytes that had
        // arrived.
        QCOMPARE(res.data, success ? body : QByteArray());
        QCOMPARE(res.status_code, success ? 200 : 0);
        // The bound lies below the 6 s rescue timer, so passing means the request ended by its own
        // limit and not because the fake was stopped.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // The idle limit is 0.6 s, and 50 ms are left for timer slack. Ending earlier would mean
        // that the 0.25 s whole-request limit had been applied.
        if (stalls) QVERIFY(clock.elapsed() >= 550);
        QCOMPARE(AioNetwork::inst()->in_flight(), 0);
    }

    // A download waiting for a free connection (six per host) has sent nothing yet: its idle
    // time starts when it leaves the queue, so it still arrives after six stalled ones end.
    void queued_download_waits_for_its_connection() {
        FakeEnv env;
        AioNetwork::set_transfer_idle_timeout(0.4);
        fake::Reply stalled = fake::Reply::raw(QByteArray(400, 'x'), "application/octet-stream");
        stalled.with_stall_after(100);
        env.fake.script_reply("GET", "^/cdn/v1/stalled", stalled);
        env.fake.script_reply("GET", "^/cdn/v1/queued", fake::Reply::raw("arrived", "application/octet-stream"));
        // The fake is also the timer's context object, so a test that ends earlier takes the timer
        // with it and the captured reference is never used after env is gone.
        QTimer::singleShot(6000, &env.fake, [&env] { env.fake.stop(); });

        QList<AioPromisePtr> stalls;
        for (int i = 0; i < 6; ++i)
            stalls.append(AioNetwork::cdn_promise(env.fake.cdn_base() + QStringLiteral("/stalled%1.bin").arg(i)));
        // Created after the six that occupy the connections, so it has to wait for about 0.4 s
        // until they are given up. If its idle time ran from creation, it would expire together
        // with them.
        const AioPromisePtr queued = AioNetwork::cdn_promise(env.fake.cdn_base() + "/queued.bin");
        const AioResponse res = run(queued->wait());
        AioNetwork::set_transfer_idle_timeout(AioNetwork::TRANSFER_IDLE_TIMEOUT);

        QVERIFY(res.success);
        QCOMPARE(res.data, QByteArray("arrived"));
        // These promises may be long finished by now; awaiting them still gives their result. It
        // confirms that the six really stalled, without which the queue would not have been
        // tested.
        for (const auto& p : stalls) QVERIFY(!run(p->wait()).success);
        QCOMPARE(AioNetwork::inst()->in_flight(), 0);
    }

    // API and content-network JSON answers stop at their size limit, whether announced by a
    // length or arriving in chunks; downloads have no such limit.
    void body_limit_data() {
        QTest::addColumn<QString>("kind");     // "api", "cdn", "download"
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("success");
        const qint64 cap = AioNetwork::MAX_API_BODY;
        // The limit is inclusive: a body of exactly MAX_API_BODY bytes arrives, one byte more
        // fails.
        QTest::newRow("API, at the limit") << "api" << false << cap << true;
        QTest::newRow("API, announced over the limit") << "api" << false << cap + 1 << false;
        // A chunked answer carries no length in advance, so the excess shows only by counting the
        // bytes as they come in.
        QTest::newRow("API, chunked over the limit") << "api" << true << cap + 1 << false;
        QTest::newRow("content network, chunked over the limit") << "cdn" << true << cap + 1 << false;
        QTest::newRow("download over it") << "download" << true << cap + 1 << true;
    }
    void body_limit() {
        QFETCH(QString, kind);
        QFETCH(bool, chunked);
        QFETCH(qint64, size);
        QFETCH(bool, success);
        FakeEnv env;
        // The body is nothing but spaces and parses to no JSON object, yet the row at the limit
        // expects success. Success here depends on status and transfer, not on the content.
        fake::Reply answer = fake::Reply::raw(QByteArray(size, ' '), "application/json");
        if (chunked) answer.with_chunked();
        env.fake.script_reply("GET", "^/", answer);
        VxResponse res;
        if (kind == "api") res = run(AioNetwork::api_get_request("big"));
        else if (kind == "cdn") res = run(AioNetwork::cdn_get_request("big.json"));
        else res = run(AioNetwork::safe_await_promise("u", "cdn", AioNetwork::cdn_promise(env.fake.cdn_base() + "/big.bin")));
        QCOMPARE(res.success, success);
        QCOMPARE(res.data.size(), success ? size : 0);
        // The server did answer 200, but an aborted body is reported like a transport failure,
        // with status 0 and no data.
        QCOMPARE(res.status_code, success ? 200 : 0);
        QVERIFY(env.toast_keys().isEmpty());
    }

    void many_requests_in_flight() {
        FakeEnv env;
        env.fake.script_reply("GET", "^/cdn/v1/n", fake::Reply::ok().with_delay(20));
        AioClient client;
        QList<AioPromisePtr> promises;
        for (int i = 0; i < 16; ++i)
            promises.append(client.execute(env.fake.cdn_base() + QStringLiteral("/n%1.json").arg(i), "GET", {}));
        // The 20 ms delay keeps all of them open while they are counted. With six connections per
        // host, ten of the sixteen are still queued, and those count as in flight too.
        QCOMPARE(client.in_flight(), 16);
        for (const auto& p : promises) QVERIFY(run(p->wait()).success);
        QCOMPARE(client.in_flight(), 0);
        QCOMPARE(env.fake.requests().size(), 16);
    }

    // A finished promise can be awaited again by whoever shares it.
    void promise_reads_after_finish() {
        FakeEnv env;
        env.fake.script_reply("GET", "/cdn/v1/f.bin", fake::Reply::raw("abc", "application/octet-stream"));
        auto promise = AioNetwork::cdn_promise(env.fake.cdn_base() + "/f.bin");
        // The spy has to be attached before the first run(): progress is reported while the event
        // loop turns, and a later spy would miss it.
        QSignalSpy progress(promise.data(), &AioPromise::progress);
        const auto first = run(AioNetwork::safe_await_promise("u", "cdn", promise));
        const auto again = run(AioNetwork::safe_await_promise("u", "cdn", promise));
        QCOMPARE(first.data, QByteArray("abc"));
        QCOMPARE(again.data, QByteArray("abc"));
        QVERIFY(!progress.isEmpty());
    }

    void traces_with_the_plugin_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("Firebase present") << true;
        QTest::newRow("no plugin") << false;
    }
    void traces_with_the_plugin() {
        QFETCH(bool, present);
        FakeEnv env;
        auto traces = std::make_shared<RecordingPerformanceTraceService>();
        if (present) AnalyticsRegistry::register_performance("Firebase", traces);
        // A 404 with a body of five bytes shows that the trace gets the real status and size of a
        // failed answer as well.
        env.fake.script_reply("GET", "/cdn/v1/t.json", fake::Reply::raw("12345", "text/plain", 404));
        const auto res = run(AioNetwork::cdn_get_request("t.json"));
        QCOMPARE(res.status_code, 404);
        // Asked after the request, so the request's own trace stays the first one, "trace-1".
        // Without a service the id is empty, and the request above still had to work.
        QCOMPARE(AioNetwork::get_trace_id("u").isEmpty(), !present);
        if (!present) return;
        // The trace is started under the full joined URL, not under the relative path the caller
        // passed.
        QCOMPARE(traces->started.value(0), env.fake.cdn_base() + "/t.json");
        QCOMPARE(traces->stopped.size(), 1);
        QCOMPARE(traces->stopped[0].trace_id, QStringLiteral("trace-1"));
        QCOMPARE(traces->stopped[0].status_code, 404);
        QCOMPARE(traces->stopped[0].response_bytes, 5);
    }

    // Each request reads the API base when it starts.
    void base_switch_applies_to_later_requests() {
        FakeEnv env;
        env.fake.script_reply("GET", "^/", fake::Reply::ok());
        // Set after FakeEnv has pointed the base at the main port. It needs no restoring, because
        // the next FakeEnv sets it again.
        Env::BASE_URL = env.fake.second_base_url() + "/api";
        QVERIFY(run(AioNetwork::api_get_request("user/wallet")).success);
        QCOMPARE(env.fake.requests().value(0).port, env.fake.second_port());
    }
};

// Supplies main() with the application object that the nested event loops need, and runs the
// private slots as tests, pairing each with its `_data` slot by name. The include after it is
// needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAioNetwork)
#include "tst_aio_network.moc"
