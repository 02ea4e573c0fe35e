// test-label: unit
#include "network_test_env.h"
#include "scripts/network/aio_network.h"
#include "scripts/network/cdn_network.h"
#include "scripts/network/config_network.h"
#include "scripts/network/oss_network.h"
#include "scripts/network/user_network.h"
#include "test_support.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

using namespace quorb::test;

namespace {

// Names the operations for the `op` column. The enum is unscoped so that its values convert to the
// int that the column and call() use. A new value needs a case in call() and a row in
// requests_data().
enum Op {
    LOGIN, LOGIN_TX, LOGIN_APPLE, LOGIN_ANDROID, PUSH_TOKEN, GALLERY, GALLERY_SIZED, WALLET,
    ENTITLEMENT, CHECKIN_STATUS, CHECKIN, COLLECT, UNCOLLECT, COLLECTIONS, CONFIG,
    CDN_TASK_SETTING, CDN_RECOMMENDS, CDN_GALLERY_NEW, CDN_PATH
};

// Turns an operation number into the real call with fixed arguments. The rows of requests_data()
// repeat those arguments in the expected path, query or body, so the two have to be changed
// together.
QCoro::Task<VxResponse> call(int op) {
    switch (op) {
    case LOGIN: return UserNetwork::login("dev-1");
    // The second argument adds "transaction_id" to the body; the plain login must not send that
    // key at all.
    case LOGIN_TX: return UserNetwork::login("dev-1", "tx-9");
    case LOGIN_APPLE: return UserNetwork::login_for_apple("jws-text");
    case LOGIN_ANDROID: return UserNetwork::login_for_android("dev-2");
    case PUSH_TOKEN: return UserNetwork().register_push_token("push-1");
    // 24 is an item offset, not a page number: it goes out as "offset=24", with the default size
    // of 12.
    case GALLERY: return UserNetwork::gallery(24);
    case GALLERY_SIZED: return UserNetwork::gallery(0, 5);
    case WALLET: return UserNetwork::user_wallet();
    case ENTITLEMENT: return UserNetwork::user_entitlement();
    case CHECKIN_STATUS: return UserNetwork::user_checkin_status();
    case CHECKIN: return UserNetwork::user_checkin();
    case COLLECT: return UserNetwork::collect_img("https://img.example/a.png");
    case UNCOLLECT: return UserNetwork::del_collect_img("https://img.example/a.png");
    case COLLECTIONS: return UserNetwork::get_collections(0);
    // The name holds a space on purpose, to check that it survives the trip through the URL: the
    // service must see "ui flags" again as one path segment.
    case CONFIG: return ConfigNetwork::configs("ui flags");
    case CDN_TASK_SETTING: return CDNNetwork::get_cnd_data(CDNNetwork::CDNType::TASK_SETTING);
    case CDN_RECOMMENDS: return CDNNetwork::get_cnd_data(CDNNetwork::CDNType::RECOMMENDS);
    case CDN_GALLERY_NEW: return CDNNetwork::get_cnd_data(CDNNetwork::CDNType::GALLERY_NEW);
    // Takes a relative path, whose slash must stay a separator and not be escaped.
    case CDN_PATH: return CDNNetwork().get_data("gallery/index_1.json");
    }
    // Reached only for a number that is not in Op, since each enumerator returns above. Such a row
    // would send a wallet request and fail on its path, unless it expected exactly that.
    return UserNetwork::user_wallet();
}

// JSON written with single quotes, to keep the tables readable.
QByteArray q(const char* text) { return QByteArray(text).replace('\'', '"'); }

// The multipart field names of a raw form body, in wire order.
QStringList field_order(const QByteArray& body) {
    QStringList names;
    // "name=" has to follow "form-data; " directly and the capture stops at the next quote, so a
    // later filename attribute is not picked up: a part named "file" gives "file", whatever its
    // filename says.
    static const QRegularExpression re(QStringLiteral("Content-Disposition: form-data; name=\"([^\"]+)\""),
                                       QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the image bytes inside the body cannot upset the
    // conversion or shift the matches.
    auto it = re.globalMatch(QString::fromLatin1(body));
    while (it.hasNext()) names.append(it.next().captured(1));
    return names;
}

} // namespace

// Checks the user, config, content and storage clients by what the fake service receives.
// requests() covers one request per operation, form_names() the names derived from a storage key,
// and the two upload tests the path from a grant to a stored file. Each test that goes over the
// network makes its own FakeEnv and signs in first, so the presence or absence of the login token
// can be checked.
class TestUserNetwork : public QObject {
    Q_OBJECT
private slots:

    // Each operation's request as the service receives it.
    void requests_data() {
        // An empty `body` means that no body at all may be sent, which is different from the "{}"
        // of the check-in row.
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("login") << int(LOGIN) << QByteArray("POST") << "/api/user/login" << "" << q("{'device_id':'dev-1'}");
        QTest::newRow("login with a transaction") << int(LOGIN_TX) << QByteArray("POST") << "/api/user/login" << ""
                                                  << q("{'device_id':'dev-1','transaction_id':'tx-9'}");
        QTest::newRow("apple login") << int(LOGIN_APPLE) << QByteArray("POST") << "/api/user/apple/login" << ""
                                     << q("{'jws_representation':'jws-text'}");
        QTest::newRow("android login") << int(LOGIN_ANDROID) << QByteArray("POST") << "/api/user/android/login" << ""
                                       << q("{'device_id':'dev-2'}");
        QTest::newRow("push token") << int(PUSH_TOKEN) << QByteArray("POST") << "/api/user/register_push_token" << ""
                                    << q("{'category':'apn','token':'push-1'}");
        // The default page sizes differ between lists: 12 here, 20 for the collections.
        QTest::newRow("gallery, default size") << int(GALLERY) << QByteArray("GET") << "/api/gallery" << "offset=24&size=12" << QByteArray();
        QTest::newRow("gallery, sized") << int(GALLERY_SIZED) << QByteArray("GET") << "/api/gallery" << "offset=0&size=5" << QByteArray();
        QTest::newRow("wallet") << int(WALLET) << QByteArray("GET") << "/api/user/wallet" << "" << QByteArray();
        QTest::newRow("entitlement") << int(ENTITLEMENT) << QByteArray("GET") << "/api/user/entitlement" << "" << QByteArray();
        QTest::newRow("check-in status") << int(CHECKIN_STATUS) << QByteArray("GET") << "/api/user/checkin" << "" << QByteArray();
        // "{}" is not empty as bytes, so this row takes the JSON comparison in requests() and not
        // the check for an absent body.
        QTest::newRow("check-in") << int(CHECKIN) << QByteArray("POST") << "/api/user/checkin" << "" << QByteArray("{}");
        QTest::newRow("collect") << int(COLLECT) << QByteArray("POST") << "/api/user/collections/image" << ""
                                 << q("{'image':'https://img.example/a.png'}");
        // The DELETE carries its image address in a JSON body just as the POST does; the path
        // alone does not say which image is meant.
        QTest::newRow("uncollect") << int(UNCOLLECT) << QByteArray("DELETE") << "/api/user/collections/image" << ""
                                   << q("{'image':'https://img.example/a.png'}");
        QTest::newRow("collections, default size") << int(COLLECTIONS) << QByteArray("GET") << "/api/user/collections/image"
                                                   << "offset=0&size=20" << QByteArray();
        QTest::newRow("config") << int(CONFIG) << QByteArray("GET") << "/api/config/ui flags" << "" << QByteArray();
        // Content files lie under "/cdn/v1/" and not "/api/", and requests() derives from this
        // that they must arrive without authorization.
        QTest::newRow("task setting file") << int(CDN_TASK_SETTING) << QByteArray("GET") << "/cdn/v1/task_setting.json" << "" << QByteArray();
        QTest::newRow("recommendations file") << int(CDN_RECOMMENDS) << QByteArray("GET") << "/cdn/v1/recommends.json" << "" << QByteArray();
        QTest::newRow("new gallery file") << int(CDN_GALLERY_NEW) << QByteArray("GET") << "/cdn/v1/gallery_new.json" << "" << QByteArray();
        QTest::newRow("content path") << int(CDN_PATH) << QByteArray("GET") << "/cdn/v1/gallery/index_1.json" << "" << QByteArray();
    }
    void requests() {
        QFETCH(int, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        FakeEnv env;
        // Signing in matters even for the content rows: only with a token at hand does a request
        // without one show that it was held back.
        env.sign_in();
        // Accepts any method on any path, so a wrong route is reported by the comparisons below,
        // with both values, and not as a failed call.
        env.fake.script_reply("*", "^/", fake::Reply::ok());
        QVERIFY(run(call(op)).success);
        const auto reqs = env.fake.requests();
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].method, method);
        QCOMPARE(reqs[0].path, path);
        QCOMPARE(reqs[0].query.toString(), query);
        // Bodies are compared as parsed objects, so key order and spacing do not matter.
        if (body.isEmpty())
            QVERIFY(reqs[0].body.isEmpty());
        else
            QCOMPARE(reqs[0].json(), QJsonDocument::fromJson(body).object());
        // Checks both directions at once: the header must be there for "/api/" paths and must be
        // absent for all others.
        QCOMPARE(reqs[0].headers.contains("authorization"), path.startsWith("/api/"));
    }

    void form_names_data() {
        // `type` and `file_name` are both worked out from the storage key, which is the one field
        // the test fills in.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file_name");
        // The extension is cut off but its dot stays: "abc.png" splits into "abc." and "png", so
        // joining the two gives the name back.
        QTest::newRow("png") << "uploads/2025/abc.png" << "png" << "abc.";
        QTest::newRow("no extension") << "uploads/2025/abc" << "" << "abc";
        // The dot belongs to the folder, so only the part after the last slash may be searched for
        // an extension.
        QTest::newRow("dot only in a folder") << "up.loads/abc" << "" << "abc";
        // The last dot decides: "photo.final.jpeg" gives "photo.final." and "jpeg".
        QTest::newRow("two dots") << "a/photo.final.jpeg" << "jpeg" << "photo.final.";
    }
    void form_names() {
        QFETCH(QString, key);
        QFETCH(QString, type);
        QFETCH(QString, file_name);
        OssInfo info;
        info.key = key;
        QCOMPARE(info.extension(), type);
        QCOMPARE(info.file_name(), file_name);
    }

    // Grant, form in its order, upload; the storage checks the form against its grant.
    void upload_round_trip() {
        FakeEnv env;
        // Kept for the last check, which looks for this very token in the upload.
        const QString token = env.sign_in();
        const VxResponse grant = run(AioNetwork::api_get_request("task/tmp_token/oss?format=png"));
        QVERIFY(grant.success);
        // The fields sit two levels down, in "data" and then "oss_token". A level that is not
        // there gives an empty object and no error, so the check on `url` below is what catches a
        // changed layout.
        const QJsonObject oss_token = grant.json().value("data").toObject().value("oss_token").toObject();
        const OssInfo info = OssInfo::from_json(oss_token);
        QVERIFY(!info.url.isEmpty());
        QCOMPARE(info.key, oss_token.value("key").toString());
        QCOMPARE(info.x_oss_signature_version, oss_token.value("x_oss_signature_version").toString());

        const QByteArray png = fake::FakeService::make_image("png");
        // Drops the grant request, so that entry 0 of the log is the upload itself.
        env.fake.clear_requests();
        const VxResponse up = run(OssNetwork::upload_img(info, png));
        // Prints the storage's answer on failure, which tells more than the bare flag.
        QVERIFY2(up.success, qPrintable(up.string()));
        QCOMPARE(up.status_code, 200);
        QCOMPARE(env.fake.uploads().value(info.key), png);

        // value(0) gives a default request when the log is empty, so that case ends in a failed
        // comparison and not in an out-of-range access.
        const fake::Request r = env.fake.requests().value(0);
        QCOMPARE(r.method, QByteArray("POST"));
        // Compares the sequence as well as the names: "file" comes last, after the grant's fields
        // and the two names derived from the key.
        QCOMPARE(field_order(r.body),
                 (QStringList{"key", "policy", "x-oss-signature-version", "x-oss-credential", "x-oss-date",
                              "x-oss-signature", "x-oss-security-token", "success_action_status", "type",
                              "file_name", "file"}));
        QCOMPARE(r.form.value("type"), QByteArray("png"));
        // The form asks the storage to answer 200 on success, which is the status compared above.
        QCOMPARE(r.form.value("success_action_status"), QByteArray("200"));
        QCOMPARE(r.file, png);
        QCOMPARE(r.file_field, QStringLiteral("file"));
        // The upload is authorised by the signed form fields alone. Neither the login token nor
        // the app's own user agent may go to the storage host, whether in a header or, for the
        // token, in the body.
        QVERIFY(!r.headers.contains("authorization"));
        // Passes when the header is absent or differs from the app's value; a default set by the
        // network library is acceptable.
        QVERIFY(!r.headers.contains("user-agent") || r.header("user-agent") != Env::USER_AGENT.toUtf8());
        QVERIFY(!r.body.contains(token.toUtf8()));
    }

    void upload_with_a_wrong_grant_fails() {
        FakeEnv env;
        env.sign_in();
        const VxResponse grant = run(AioNetwork::api_get_request("task/tmp_token/oss?format=png"));
        OssInfo info = OssInfo::from_json(grant.json().value("data").toObject().value("oss_token").toObject());
        // Only the signature is altered, so the rest of the grant is still good and the refusal
        // can be put down to this field.
        info.x_oss_signature = "0000";
        QVERIFY(!run(OssNetwork::upload_img(info, "bytes")).success);
        const OssInfo empty = OssInfo::from_json(QJsonObject());   // a grant without "oss_token"
        QVERIFY(empty.url.isEmpty() && empty.key.isEmpty());
        QVERIFY(!run(OssNetwork::upload_img(empty, "bytes")).success);
        // Covers both attempts: neither may have stored anything, whatever the caller was told.
        QVERIFY(env.fake.uploads().isEmpty());
    }
};

QTEST_MAIN(TestUserNetwork)
#include "tst_user_network.moc"
