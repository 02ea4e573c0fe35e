// test-label: unit
#include "../scripts/network/network_test_env.h"
#include "engine/vx_serialized_file.h"
#include "platform/device_id/fixed_device_id.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/store_identity/recording_store_identity.h"
#include "prefab/account_handler.h"
#include "prefab/checkin_dialog_factory.h"
#include "prefab/login_retry_view.h"
#include "prefab/pay_handler.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/user_network.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_ui_signals.h"
#include "test_support.h"

#include <QDateTime>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace quorb::test;

namespace {

// FixedDeviceId is installed with this value, so a sign-in outside iOS must send exactly it as
// device_id.
const QString DEVICE = QStringLiteral("device-abc");
// The identity the store double answers with. An iOS sign-in sends it as jws_representation, and
// it becomes last_transaction_id when the account changed.
const QString JWS = QStringLiteral("jws-A");
// Differs from the tokens the scripts issue ("new-token", "late"), so one comparison tells whether
// a sign-in replaced it.
const QString HELD_TOKEN = QStringLiteral("held-token");
const QString IMAGE = QStringLiteral("https://img.example/a.png");

// Takes the place of the retry view and keeps the callback it is given, so a test can trigger the
// retry by calling it, without any click. Only the callback of the latest build is kept.
class RecordingRetryView : public LoginRetryView {
public:
    QQuickItem* build(std::function<void()> on_retry) override {
        ++builds;
        retry = std::move(on_retry);
        // A bare item is enough, since the tests look at the counter and the callback. The double
        // keeps no pointer to the item.
        return new QQuickItem();
    }
    int builds = 0;
    std::function<void()> retry;
};

// Keeps the info of each build, so check_status() can look at the parameters after the dialog was
// opened.
class RecordingCheckinFactory : public CheckinDialogFactory {
public:
    QQuickItem* build(const DialogInfoPtr& info) override {
        infos.append(info);
        return new QQuickItem();
    }
    QList<DialogInfoPtr> infos;
};

// How the store answers an iOS sign-in.
enum Store { NOT_ASKED, ANSWER, ERROR, NO_AUTH, TIMEOUT, HELD_IDENTITY };
// How the service answers the sign-in request.
enum Login { TOKEN, NO_TOKEN, HTTP_ERROR };

// Reduces requests to their paths in the order given, so a test can compare a whole sequence at
// once and an extra, missing or reordered request shows up.
QStringList paths(const QList<fake::Request>& requests) {
    QStringList out;
    for (const auto& r : requests) out.append(r.path);
    return out;
}

// Reads the context file from disk instead of asking the VxContext in memory: a value found here
// proves that it was saved, not just set.
QVariantMap stored_context() {
    return vx::read_serialized(VxContext::file_path()).data;
}

} // namespace

// Drives AccountHandler against a fake HTTP service and recording doubles for the store, the
// device id, the secrets and the dialogs. Handler, context and modal are singletons that outlive a
// test, so init() resets by hand whatever state a sign-in or check-in depends on. A new test that
// changes other process-wide state has to add its reset there or in cleanup().
class TestAccountHandler : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> _dir;
    std::unique_ptr<FakeEnv> _env;
    // This pointer and the three below do not own their objects: init() hands each double to
    // install() and keeps the bare address. They may be used only while that double stays
    // installed.
    RecordingStoreIdentity* _store = nullptr;
    RecordingRetryView* _retry = nullptr;
    RecordingCheckinFactory* _checkin = nullptr;
    MemorySecretStore* _secrets = nullptr;

    // Shares its name with the namespace. A name before :: is looked up among namespaces and types
    // only, so fake::Reply still means the namespace inside this class, while fake() calls this
    // method.
    fake::FakeService& fake() { return _env->fake; }

private slots:
    // QtTest runs this before each test function and again before each row of a data table, so no
    // row sees what the row before it left behind.
    void init() {
        // Has to come first: the context loaded further down takes its file from the data
        // directory.
        _dir = std::make_unique<ScopedDataDir>();
        _env = std::make_unique<FakeEnv>();
        // Production is the fake's main port, staging its second one.
        qputenv("QUORB_API_BASE", fake().api_base().toUtf8());
        qputenv("QUORB_STAGING_API_BASE", (fake().second_base_url() + "/api").toUtf8());
        // Static, and moved to the staging base by the sandbox tests, so it is put back here for
        // each test.
        Env::BASE_URL = fake().api_base();
        // The default for tests that name no platform: they sign in with the device id and never
        // need a store answer.
        Env::PLATFORM = DevicePlatform::OTHERS;

        auto secrets = std::make_unique<MemorySecretStore>();
        // The address is taken before the move, because the unique_ptr is null afterwards. The
        // other doubles below follow the same pattern.
        _secrets = secrets.get();
        SecretStore::install(std::move(secrets));
        VxContext::inst()->load(); // no file yet: the token is read from the fresh store
        DeviceId::install(std::make_unique<FixedDeviceId>(DEVICE));
        auto store = std::make_unique<RecordingStoreIdentity>();
        _store = store.get();
        StoreIdentity::install(std::move(store));
        auto retry = std::make_unique<RecordingRetryView>();
        _retry = retry.get();
        LoginRetryView::install(std::move(retry));
        auto checkin = std::make_unique<RecordingCheckinFactory>();
        _checkin = checkin.get();
        CheckinDialogFactory::install(std::move(checkin));

        // load() ran on an empty directory, but the singleton may still hold fields of an earlier
        // test, so each one the tests compare is cleared explicitly.
        VxContext* c = VxContext::inst();
        c->account_token.clear();
        c->last_transaction_id.clear();
        c->login_env.clear();
        c->image_dic.clear();
        c->checkin_data.clear();
        // Zero is the state of a fresh install, which get_check_status() treats differently from
        // an old time; see the first rows of check_status_data().
        c->last_checkin_time = 0;
        c->collect_imgs.clear();
        c->uncollect_imgs.clear();
        // An identity left over here would let an iOS sign-in skip the store, and the request
        // counts of the store double would no longer match.
        PayHandler::inst()->transaction_id.clear();
        PayHandler::inst()->terms_held = false;
        // Left true, it would make each on_login() return false at once, as busy_and_held_token()
        // shows.
        AccountHandler::inst()->is_submitting = false;
        // Takes back the 1 ms wait of the time-out tests, which would otherwise cut short the
        // store answers of later ones.
        AccountHandler::set_store_wait_ms(AccountHandler::DEFAULT_STORE_WAIT_MS);
    }

    // Runs after a failed test too, so what a test replaces for the whole process is undone here
    // and not at the end of the test, where a failed check would skip it.
    void cleanup() {
        // check_status() freezes the clock; later tests need the real one.
        UtilTime::reset_clock();
        Env::PLATFORM = DevicePlatform::OTHERS;
        LoginRetryView::install(nullptr);
        CheckinDialogFactory::install(nullptr);
        // Reverse of the order in init(): the environment goes while its data directory still
        // exists.
        _env.reset();
        _dir.reset();
        qunsetenv("QUORB_API_BASE");
        qunsetenv("QUORB_STAGING_API_BASE");
    }

    // One table over platform x change of the store account x outcome.
    void sign_in_data() {
        // The enums travel as int, which QtTest can store in a column without registering a type;
        // sign_in() casts them back. Column names and types must match the QFETCH lines there.
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("last_tx");   // stored identity of the last sign-in
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("login");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("login_path"); // empty: no sign-in request
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<int>("announced");      // vx_on_login
        QTest::addColumn<int>("retry_views");

        const int O = int(DevicePlatform::OTHERS), A = int(DevicePlatform::ANDROID), I = int(DevicePlatform::IOS);
        const QString login = "/api/user/login", android = "/api/user/android/login", apple = "/api/user/apple/login";
        //                                                   platform last_tx    store            login           ok     path     cleared announced retry
        QTest::newRow("others, same account")            << O << ""        << int(NOT_ASKED) << int(TOKEN)      << true  << login   << false << 1 << 0;
        // Outside iOS the new identity is the empty string, so a stored "old-tx" counts as another
        // account and "" as the same one.
        QTest::newRow("others, other account")           << O << "old-tx"  << int(NOT_ASKED) << int(TOKEN)      << true  << login   << true  << 1 << 0;
        QTest::newRow("others, answer without token")    << O << ""        << int(NOT_ASKED) << int(NO_TOKEN)   << false << login   << false << 0 << 1;
        // Another account, yet nothing is cleared: local data goes only after a sign-in that
        // succeeded.
        QTest::newRow("others, http error")              << O << "old-tx"  << int(NOT_ASKED) << int(HTTP_ERROR) << false << login   << false << 0 << 1;
        // Compare with the first row: for the same account, OTHERS announces the login once, while
        // Android and iOS stay silent.
        QTest::newRow("android, same account")           << A << ""        << int(NOT_ASKED) << int(TOKEN)      << true  << android << false << 0 << 0;
        QTest::newRow("android, other account")          << A << "old-tx"  << int(NOT_ASKED) << int(TOKEN)      << true  << android << true  << 1 << 0;
        QTest::newRow("android, answer without token")   << A << "old-tx"  << int(NOT_ASKED) << int(NO_TOKEN)   << false << android << false << 0 << 1;
        QTest::newRow("android, http error")             << A << ""        << int(NOT_ASKED) << int(HTTP_ERROR) << false << android << false << 0 << 1;
        QTest::newRow("ios, same account")               << I << JWS       << int(ANSWER)    << int(TOKEN)      << true  << apple   << false << 0 << 0;
        QTest::newRow("ios, other account")              << I << "jws-old" << int(ANSWER)    << int(TOKEN)      << true  << apple   << true  << 1 << 0;
        // With the identity already in PayHandler the store is not asked, but the request and the
        // outcome are those of the row above.
        QTest::newRow("ios, identity held for the run")  << I << "jws-old" << int(HELD_IDENTITY) << int(TOKEN)  << true  << apple   << true  << 1 << 0;
        QTest::newRow("ios, answer without token")       << I << "jws-old" << int(ANSWER)    << int(NO_TOKEN)   << false << apple   << false << 0 << 1;
        QTest::newRow("ios, http error")                 << I << JWS       << int(ANSWER)    << int(HTTP_ERROR) << false << apple   << false << 0 << 1;
        // In the three store failures the service is never reached and no retry view is built.
        // TOKEN is set to show that the service would have accepted the sign-in, so the failure
        // can only come from the store.
        QTest::newRow("ios, store error")                << I << "jws-old" << int(ERROR)     << int(TOKEN)      << false << ""      << false << 0 << 0;
        QTest::newRow("ios, store: not signed in")       << I << "jws-old" << int(NO_AUTH)   << int(TOKEN)      << false << ""      << false << 0 << 0;
        QTest::newRow("ios, store time-out")             << I << "jws-old" << int(TIMEOUT)   << int(TOKEN)      << false << ""      << false << 0 << 0;
    }
    // Sets up one row, signs in once and then checks the outcome in every place it reaches: return
    // value, signals, requests, context in memory and on disk, secret store, image cache and
    // dialogs.
    void sign_in() {
        QFETCH(int, platform);
        QFETCH(QString, last_tx);
        QFETCH(int, store);
        QFETCH(int, login);
        QFETCH(bool, ok);
        QFETCH(QString, login_path);
        QFETCH(bool, cleared);
        QFETCH(int, announced);
        QFETCH(int, retry_views);

        Env::PLATFORM = DevicePlatform(platform);
        VxContext* c = VxContext::inst();
        c->account_token = HELD_TOKEN; // forced: a held token must survive a failed sign-in
        c->last_transaction_id = last_tx;
        // Writes the held token to the secret store and last_tx to the file, so the rows that fail
        // have a known stored state to be compared with.
        c->save();
        // Put both in memory and in the cache, since a change of account has to empty the two of
        // them.
        const QVariantMap images{{"t1", QVariantMap{{"url", "https://img.example/t1.png"}}}};
        c->image_dic = images;
        VxCache::inst()->save(CacheKeys::CREATE_IMAGE, images);

        switch (Store(store)) {
        case ANSWER: _store->set_auto_answer(JWS, QString()); break;
        case ERROR: _store->set_auto_failure(RecordingStoreIdentity::Auto::Error); break;
        case NO_AUTH: _store->set_auto_failure(RecordingStoreIdentity::Auto::NoAuthentication); break;
        case TIMEOUT: AccountHandler::set_store_wait_ms(1); break; // the store never answers
        case HELD_IDENTITY: PayHandler::inst()->transaction_id = JWS; break;
        case NOT_ASKED: break;
        }
        // TOKEN needs no script, because the fake's own sign-in answers it. NO_TOKEN is a
        // successful reply that carries a user but no token, which must still count as a failed
        // sign-in.
        if (login == NO_TOKEN)
            fake().script_reply("POST", "^/api/user/", fake::Reply::ok(QJsonObject{{"user", QJsonObject{{"user_id", "u"}}}}));
        else if (login == HTTP_ERROR)
            fake().script_reply("POST", "^/api/user/", fake::Reply::http_error(502, "bad gateway"));

        AccountHandler* handler = AccountHandler::inst();
        // Spies record only what is emitted after they are made, so both are set up before the
        // sign-in starts.
        QSignalSpy finished(handler, &AccountHandler::login_finished);
        QSignalSpy on_login(VxUISignals::inst(), &VxUISignals::vx_on_login);

        QCOMPARE(run(handler->on_login(true)), ok);

        QCOMPARE(handler->is_submitting, false);
        // Emitted once for each sign-in that ran, whether it worked or not, so whoever waits for
        // it is released on failure as well.
        QCOMPARE(finished.size(), 1);
        // Shown once and gone again, also when the store or the service failed.
        QCOMPARE(VxModal::inst()->loading_shows(), 1);
        QVERIFY(!VxModal::inst()->is_loading());
        // Two cases leave the store alone: platforms other than iOS, and an identity already held.
        const bool asks_store = store != NOT_ASKED && store != HELD_IDENTITY;
        QCOMPARE(_store->request_count(), asks_store ? 1 : 0);
        // The identity stays held for the run, whatever the sign-in made of it.
        QCOMPARE(PayHandler::inst()->transaction_id, store == ANSWER || store == HELD_IDENTITY ? JWS : QString());

        QStringList expected;
        if (!login_path.isEmpty()) expected << login_path;
        // The entitlement request comes before the wallet. For "others, same account" the whole
        // list is /api/user/login, /api/user/entitlement, /api/user/wallet.
        if (ok) expected << "/api/user/entitlement" << "/api/user/wallet"; // the wallet is not awaited
        // Retries until the list matches, since the wallet request may reach the fake only after
        // on_login() has returned.
        QTRY_COMPARE(paths(fake().requests()), expected);
        if (!login_path.isEmpty()) {
            // The list compared above puts the sign-in first, so this is its body and not that of
            // a follow-up request.
            const QJsonObject body = fake().requests().first().json();
            if (platform == int(DevicePlatform::IOS))
                QCOMPARE(body, (QJsonObject{{"jws_representation", JWS}}));
            else
                QCOMPARE(body, (QJsonObject{{"device_id", DEVICE}}));
        }

        if (ok) {
            QVERIFY(c->account_token != HELD_TOKEN);
            // The fake knows the user of this token, so it was issued by the service and not made
            // up or left over.
            QVERIFY(!fake().user_of_token(c->account_token).isEmpty());
            // Index 1 is the entitlement request. Its bearer is the new token, so the token has to
            // be in place before that request goes out.
            QCOMPARE(fake().requests()[1].bearer(), c->account_token);
            // The token lives in the secret store, never in the context file.
            QCOMPARE(_secrets->read(VxContext::TOKEN_SECRET), c->account_token);
            // An absent key and an empty value both read as an empty string here, and either is
            // accepted.
            QCOMPARE(stored_context().value("token").toString(), QString());
            QVERIFY(PayHandler::inst()->terms_held);
        } else {
            // The failed sign-in was a forced one, and still the old token stays both in memory
            // and in the secret store.
            QCOMPARE(c->account_token, HELD_TOKEN);
            QCOMPARE(_secrets->read(VxContext::TOKEN_SECRET), HELD_TOKEN);
        }

        // What last_transaction_id becomes on a change of account: JWS on iOS, empty elsewhere.
        const QString new_tx = platform == int(DevicePlatform::IOS) ? JWS : QString();
        // Example: "ios, other account" goes from "jws-old" to JWS, while "ios, http error" keeps
        // what it had. In a successful row without a change, old and new are equal.
        QCOMPARE(c->last_transaction_id, cleared ? new_tx : last_tx);
        QCOMPARE(stored_context().value("last_transaction_id").toString(), c->last_transaction_id);
        QCOMPARE(c->image_dic.isEmpty(), cleared);
        QCOMPARE(VxCache::inst()->get_cache(CacheKeys::CREATE_IMAGE).isEmpty(), cleared);
        // The file must be there in exactly the rows that clear, so it is created by the change of
        // account and not by every sign-in.
        QCOMPARE(QFile::exists(VxCache::cache_dir() + "/mine.data"), cleared);
        QCOMPARE(on_login.size(), announced);

        QCOMPARE(_retry->builds, retry_views);
        // The retry view is opened without a dialog name, so the expected list holds one empty
        // string, which is not the same as an empty list.
        QCOMPARE(VxModal::inst()->dialog_names(), retry_views ? QStringList{QString()} : QStringList());
    }

    // The retry view starts the same sign-in again.
    void retry_signs_in_again() {
        // The last argument limits the script to one reply: the first sign-in gets the 503, and
        // the retry reaches the fake's normal answer.
        fake().script_reply("POST", "user/login", fake::Reply::http_error(503), 1);
        AccountHandler* handler = AccountHandler::inst();
        // The second argument turns the loading display off; the retry has to remember that
        // choice.
        QVERIFY(!run(handler->on_login(false, false)));
        QCOMPARE(VxModal::inst()->loading_shows(), 0);
        QCOMPARE(_retry->builds, 1);
        QVERIFY(_retry->retry);

        // Made after the failed sign-in, so the only signal it can catch is that of the retry.
        QSignalSpy finished(handler, &AccountHandler::login_finished);
        _retry->retry();
        QVERIFY(finished.wait());
        QVERIFY(!AccountHandler::is_not_login());
        QCOMPARE(VxModal::inst()->loading_shows(), 0); // the same change_loading
        QCOMPARE(fake().requests_to("/api/user/login").size(), 2);
    }

    // Callers that arrive during a sign-in get false at once, without a request.
    void busy_and_held_token() {
        AccountHandler* handler = AccountHandler::inst();
        // Stays in place until the held reply is released, which gives the later busy checks their
        // meaning.
        VxContext::inst()->account_token = HELD_TOKEN;
        QSignalSpy finished(handler, &AccountHandler::login_finished);
        QVERIFY(run(handler->on_login()));        // a token is held: nothing to do
        QVERIFY(fake().requests().isEmpty());
        QCOMPARE(VxModal::inst()->loading_shows(), 0);
        // A call that has nothing to do is not a sign-in: no signal, no loading display, no
        // request.
        QCOMPARE(finished.size(), 0);

        // The reply is kept back until release_held(), which freezes the first sign-in halfway for
        // as long as the test needs.
        fake().script("POST", "user/login", [](const fake::Request&) {
            return fake::Reply::held(fake::Reply::ok(QJsonObject{{"token", QJsonObject{{"token_str", "new-token"}}}}));
        });
        // The task is kept, not awaited, so the test can go on while this sign-in is pending.
        auto first = handler->on_login(true);
        // Only once the fake holds the request is the sign-in known to be waiting for the service.
        QTRY_COMPARE(fake().held_count(), 1);
        QVERIFY(handler->is_submitting);
        QVERIFY(!run(handler->on_login(true)));
        // The old token is still held, and an unforced call with a held token returned true above.
        // False here proves that the busy test comes first.
        QVERIFY(!run(handler->on_login(false)));  // busy comes before the token test
        QCOMPARE(fake().requests_to("/api/user/login").size(), 1);
        // The calls turned away emit nothing, or listeners would take the running sign-in for
        // finished.
        QCOMPARE(finished.size(), 0);

        fake().release_held();
        QVERIFY(QCoro::waitFor(std::move(first)));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(VxContext::inst()->account_token, QStringLiteral("new-token"));
        QCOMPARE(fake().requests_to("/api/user/login").size(), 1);
    }

    // A handler freed while it waits drops what arrives later.
    void owner_gone_while_waiting_data() {
        QTest::addColumn<bool>("at_store");
        QTest::newRow("waiting for the store") << true;
        QTest::newRow("waiting for the service") << false;
    }
    // Stops a sign-in at one of its two waits, deletes the handler there, then delivers the
    // answer. The coroutine must still end, return false and leave the context alone.
    void owner_gone_while_waiting() {
        QFETCH(bool, at_store);
        VxContext::inst()->account_token = HELD_TOKEN;
        // Only iOS asks the store; the other row keeps OTHERS and goes straight to the service.
        if (at_store) Env::PLATFORM = DevicePlatform::IOS;
        fake().script("POST", "^/api/user/", [](const fake::Request&) {
            return fake::Reply::held(fake::Reply::ok(QJsonObject{{"token", QJsonObject{{"token_str", "late"}}}}));
        });
        // An instance of its own, because the shared one from inst() must not be deleted.
        auto* handler = new AccountHandler();
        auto task = handler->on_login(true);
        // Deleting before the sign-in has reached its wait would test another moment, so the
        // arrival is awaited first.
        if (at_store)
            QTRY_COMPARE(_store->request_count(), 1);
        else
            QTRY_COMPARE(fake().held_count(), 1);
        delete handler;
        if (at_store)
            _store->answer(JWS, QString());
        else
            fake().release_held();
        // The task outlives the handler and is waited for here, so a coroutine that never resumed
        // would show as a hang.
        QVERIFY(!QCoro::waitFor(std::move(task)));
        QCOMPARE(VxContext::inst()->account_token, HELD_TOKEN);
        // The loading display must go even though the handler that showed it no longer exists.
        QVERIFY(!VxModal::inst()->is_loading());
        QVERIFY(fake().requests_to("/api/user/entitlement").isEmpty());
        // Tells most in the store row: the late identity must not start a request. The service row
        // signs in on another path anyway.
        QCOMPARE(fake().requests_to("/api/user/apple/login").size(), 0);
    }

    // A store answer from the sandbox moves the sign-in to the staging host.
    void ios_sandbox_signs_in_on_staging() {
        Env::PLATFORM = DevicePlatform::IOS;
        _store->set_auto_answer(JWS, "Sandbox");
        // No force is needed, since init() left the token empty.
        QVERIFY(run(AccountHandler::inst()->on_login()));
        const auto logins = fake().requests_to("/api/user/apple/login");
        QCOMPARE(logins.size(), 1);
        // Both hosts are the same fake, so the port is what tells them apart.
        QCOMPARE(logins[0].port, fake().second_port());
        QCOMPARE(Env::BASE_URL, fake().second_base_url() + "/api");
        QCOMPARE(VxContext::inst()->login_env, QStringLiteral("Sandbox"));
        QCOMPARE(stored_context().value("login_env").toString(), QStringLiteral("Sandbox"));
        QCOMPARE(PayHandler::inst()->transaction_id, JWS);
    }

    // A token that is not a plain bearer token is refused: the sign-in fails, the held token
    // stays, and no later request carries what it would have injected.
    void malformed_tokens_refused_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("ok");
        // Written into a header as it stands, the line break would end that header and begin a new
        // one named X-Evil.
        QTest::newRow("line break and a header") << "t\r\nX-Evil: 1" << false;
        QTest::newRow("bare line feed") << "t\nX-Evil: 1" << false;
        QTest::newRow("space") << "two words" << false;
        // The escape keeps the character independent of the encoding of the source file.
        QTest::newRow("not ASCII") << QStringLiteral("t\u00f6ken") << false;
        // The equals sign is accepted at the end only; compare the last row, which ends in two of
        // them.
        QTest::newRow("padding inside") << "ab=cd" << false;
        // Made of an allowed letter throughout, so nothing but the length can be the reason for
        // refusal.
        QTest::newRow("too long") << QString(4097, 'a') << false;
        QTest::newRow("every allowed sign") << "aZ09-._~+/==" << true;
    }
    void malformed_tokens_refused() {
        QFETCH(QString, token);
        QFETCH(bool, ok);
        VxContext::inst()->account_token = HELD_TOKEN;
        // Puts the held token into the secret store, where the refused rows expect to find it
        // again.
        VxContext::inst()->save();
        fake().script_reply("POST", "user/login",
                            fake::Reply::ok(QJsonObject{{"token", QJsonObject{{"token_str", token}}}}));
        // The token under test comes from a script, not from the fake's own sign-in, so the
        // requests that carry it are answered by script too.
        fake().script_reply("GET", "^/api/", fake::Reply::ok());
        QCOMPARE(run(AccountHandler::inst()->on_login(true)), ok);
        QCOMPARE(VxContext::inst()->account_token, ok ? token : HELD_TOKEN);
        QCOMPARE(_secrets->read(VxContext::TOKEN_SECRET), ok ? token : HELD_TOKEN);
        QCOMPARE(_retry->builds, ok ? 0 : 1);

        // Sends one more request after the sign-in, because a bad token would do its harm only
        // when it is used.
        run(UserNetwork::user_wallet());
        const fake::Request last = fake().requests().last();
        QCOMPARE(last.path, QStringLiteral("/api/user/wallet"));
        // Looked up in lower case, unlike the spelling in the rows above.
        QVERIFY(!last.headers.contains("x-evil"));
        QCOMPARE(last.bearer(), ok ? token : HELD_TOKEN);
    }

    // The sign-in that stopped waiting for the store leaves no request outstanding: a purchase
    // failure later in the run is not taken for the store's answer, which would move a sandbox
    // run to the production host. A late identity is still kept.
    void store_time_out_leaves_nothing_pending() {
        Env::PLATFORM = DevicePlatform::IOS;
        AccountHandler* handler = AccountHandler::inst();
        // Starts the run on staging, so a wrong move to production can be seen.
        handler->change_url("Sandbox");
        AccountHandler::set_store_wait_ms(1);   // the store does not answer in time
        QVERIFY(!run(handler->on_login(true)));
        QCOMPARE(_store->request_count(), 1);

        // Arrives when nobody waits for the store any more. Taken for an answer to the sign-in, it
        // would reset the base URL.
        _store->fail("purchase failed");
        QCOMPARE(Env::BASE_URL, Env::staging_api_base());
        QCOMPARE(VxContext::inst()->login_env, QStringLiteral("Sandbox"));
        _store->answer(JWS, "Sandbox");
        // Held from now on, so a later sign-in need not ask the store, as in the "identity held"
        // row of sign_in().
        QCOMPARE(PayHandler::inst()->transaction_id, JWS);
        QCOMPARE(Env::BASE_URL, Env::staging_api_base());
    }

    void change_url_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("env");
        QTest::addColumn<bool>("staging");
        QTest::addColumn<QString>("stored");
        const int O = int(DevicePlatform::OTHERS), A = int(DevicePlatform::ANDROID), I = int(DevicePlatform::IOS);
        QTest::newRow("sandbox") << O << "Sandbox" << true << "Sandbox";
        QTest::newRow("ios sandbox") << I << "Sandbox" << true << "Sandbox";
        QTest::newRow("empty") << O << "" << false << "";
        // Only "Sandbox" leads to staging in this table; another name is stored as given but keeps
        // the production base.
        QTest::newRow("production name") << I << "Production" << false << "Production";
        // Nothing is stored either, so the name cannot take effect later through the context file.
        QTest::newRow("android ignores sandbox") << A << "Sandbox" << false << "";
    }
    void change_url() {
        QFETCH(int, platform);
        QFETCH(QString, env);
        QFETCH(bool, staging);
        QFETCH(QString, stored);
        Env::PLATFORM = DevicePlatform(platform);
        QSignalSpy changed(Env::inst(), &Env::base_url_changed);
        AccountHandler::inst()->change_url(env);
        QCOMPARE(Env::BASE_URL, staging ? Env::staging_api_base() : Env::production_api_base());
        // The signal tells of a real change: init() already set the production base, so choosing
        // production again emits nothing.
        QCOMPARE(changed.size(), staging ? 1 : 0);
        QCOMPARE(VxContext::inst()->login_env, stored);
        QCOMPARE(stored_context().value("login_env").toString(), stored);
        // Back to production: the base changes once more.
        AccountHandler::inst()->change_url(QString());
        QCOMPARE(Env::BASE_URL, Env::production_api_base());
        // Staging rows count one change there and one back, two in all; the rows that never left
        // production stay at 0.
        QCOMPARE(changed.size(), staging ? 2 : 0);
    }

    // Each row gives the time of the last decision and the service's record, and expects whether
    // the dialog opens, with which record, and what is remembered. The words in "shown" and
    // "last_after" are keys that check_status() turns into values.
    void check_status_data() {
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("signed_in");
        QTest::addColumn<double>("last");      // last_checkin_time before
        QTest::addColumn<int>("num");          // the service's record; -1: the request fails
        QTest::addColumn<bool>("today_done");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("shown");    // "": none, "empty", "stored", "server"
        QTest::addColumn<QString>("last_after"); // "same", "now", "one"
        QTest::addColumn<bool>("record_stored");

        // Now is 00:30 UTC; 00:00:05 is today, 23:59:59 the evening before is another day.
        const double today = double(QDateTime(QDate(2025, 3, 10), QTime(0, 0, 5), Qt::UTC).toSecsSinceEpoch());
        // Only 31 minutes before the frozen now, yet another UTC day. A rule of "24 hours passed"
        // or a local-time day could get this row wrong.
        const double yesterday = double(QDateTime(QDate(2025, 3, 9), QTime(23, 59, 59), Qt::UTC).toSecsSinceEpoch());
        //                                                       force  signed last     num  done   opened req shown     after   stored
        QTest::newRow("fresh install offers nothing")         << false << true  << 0.0  << 2 << false << false << 0 << ""       << "one"  << false;
        // Follows on from the row above, which turns 0 into 1: read as a time, 1 is a second in
        // 1970, so the next check asks the service.
        QTest::newRow("marker 1 counts as another day")       << false << true  << 1.0  << 2 << false << true  << 1 << "server" << "now"  << true;
        QTest::newRow("decided today")                        << false << true  << today << 2 << false << false << 0 << ""      << "same" << false;
        QTest::newRow("late yesterday (UTC) asks")            << false << true  << yesterday << 3 << false << true << 1 << "server" << "now" << true;
        // The service is asked, but its record is not kept and the time stays, so the day is not
        // marked as decided.
        QTest::newRow("checked in today already")             << false << true  << yesterday << 3 << true << false << 1 << ""    << "same" << false;
        // The record is kept and the day marked although no dialog opens, so the same day does not
        // ask again.
        QTest::newRow("seventh day: stored, not shown")       << false << true  << yesterday << 7 << false << false << 1 << ""   << "now"  << true;
        // The time stays as it was, so a later check on this day can try again.
        QTest::newRow("request fails")                        << false << true  << yesterday << -1 << false << false << 1 << ""  << "same" << false;
        // Without a user there is nothing to ask; the dialog opens with an empty record and the
        // day counts as decided.
        QTest::newRow("signed out, new day")                  << false << false << yesterday << 2 << false << true << 0 << "empty" << "now" << false;
        QTest::newRow("signed out, same day")                 << false << false << today << 2 << false << false << 0 << ""      << "same" << false;
        QTest::newRow("forced, decided today")                << true  << true  << today << 2 << false << true  << 0 << "stored" << "same" << false;
        QTest::newRow("forced, new day")                      << true  << true  << yesterday << 1 << false << true << 1 << "server" << "now" << true;
        // Forced, the dialog opens even without an answer, with an empty record and not the stored
        // one, and the time stays.
        QTest::newRow("forced, request fails")                << true  << true  << yesterday << -1 << false << true << 1 << "empty" << "same" << false;
        // Differs from the unforced signed-out row: the stored record is shown and the time is
        // left alone.
        QTest::newRow("forced, signed out")                   << true  << false << yesterday << 2 << false << true << 0 << "stored" << "same" << false;
    }
    void check_status() {
        QFETCH(bool, force);
        QFETCH(bool, signed_in);
        QFETCH(double, last);
        QFETCH(int, num);
        QFETCH(bool, today_done);
        QFETCH(bool, opened);
        QFETCH(int, requests);
        QFETCH(QString, shown);
        QFETCH(QString, last_after);
        QFETCH(bool, record_stored);

        const qint64 now_ms = QDateTime(QDate(2025, 3, 10), QTime(0, 30), Qt::UTC).toMSecsSinceEpoch();
        // The clock stays installed until cleanup(), after this function has returned, so now_ms
        // is captured by value; a reference would dangle.
        UtilTime::set_clock({[now_ms] { return now_ms; }, [] { return qint64(0); }});
        // No row has 4 as the service's number, so the stored record cannot be mistaken for the
        // service's.
        const QVariantMap stored_record{{"num", 4}, {"today_checkin", true}};
        VxContext* c = VxContext::inst();
        c->checkin_data = stored_record;
        c->last_checkin_time = last;
        // Rows without a user keep the empty token from init().
        if (signed_in) _env->sign_in("user-1");
        if (num >= 0)
            fake().set_checkin("user-1", num, today_done);
        else
            fake().script_reply("GET", "user/checkin", fake::Reply::error(5000));

        QCOMPARE(run(AccountHandler::inst()->get_check_status(force)), opened);
        QCOMPARE(fake().requests_to("/api/user/checkin").size(), requests);

        const QVariantMap server_record{{"num", num}, {"today_checkin", today_done}};
        if (shown.isEmpty()) {
            QVERIFY(_checkin->infos.isEmpty());
            QVERIFY(VxModal::inst()->dialog_names().isEmpty());
        } else {
            QCOMPARE(_checkin->infos.size(), 1);
            const QVariantMap expected = shown == "empty" ? QVariantMap()
                                       : shown == "stored" ? stored_record : server_record;
            QCOMPARE(_checkin->infos[0]->params, expected);
            QCOMPARE(_checkin->infos[0]->mask_closeable, false);
            QCOMPARE(VxModal::inst()->dialog_names(), QStringList{CheckinDialogFactory::DIALOG_NAME});
        }
        // The clock counts milliseconds and last_checkin_time seconds, hence the division by 1000.
        const double expected_last = last_after == "now" ? double(now_ms / 1000) : last_after == "one" ? 1.0 : last;
        QCOMPARE(c->last_checkin_time, expected_last);
        QCOMPARE(c->checkin_data, record_stored ? server_record : stored_record);
        // In the "same" rows nothing need have been saved, so the file is compared only where the
        // time changed.
        if (last_after != "same")
            QCOMPARE(stored_context().value("last_checkin_time").toDouble(), expected_last);
        QVERIFY(!VxModal::inst()->is_loading());
    }

    void toggle_collection_data() {
        QTest::addColumn<bool>("collect");
        QTest::addColumn<bool>("on_server");    // the image is in the service's collection
        QTest::addColumn<bool>("fails");        // the service answers an error
        QTest::addColumn<QStringList>("collected");
        QTest::addColumn<QStringList>("uncollected");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QStringList>("collected_after");
        QTest::addColumn<QStringList>("uncollected_after");
        // A second image that no row touches; it shows that only IMAGE moves between the lists.
        const QString b = QStringLiteral("https://img.example/b.png");
        // IMAGE leaves the un-collected list and is added at the end of the collected one: {b}
        // becomes {b, IMAGE}.
        QTest::newRow("collect") << true << false << false << QStringList{b} << QStringList{IMAGE}
                                 << true << QStringList{b, IMAGE} << QStringList{};
        QTest::newRow("remove") << false << true << false << QStringList{IMAGE, b} << QStringList{}
                                << true << QStringList{b} << QStringList{IMAGE};
        // IMAGE is on both lists at the start and must be on the un-collected one just once
        // afterwards.
        QTest::newRow("remove, already un-collected") << false << true << false << QStringList{IMAGE} << QStringList{IMAGE}
                                                      << true << QStringList{} << QStringList{IMAGE};
        QTest::newRow("collect fails") << true << false << true << QStringList{b} << QStringList{IMAGE}
                                       << false << QStringList{b} << QStringList{IMAGE};
        // No error is scripted: the image was never put on the service, and the fake itself
        // refuses to remove it.
        QTest::newRow("remove of an unknown image fails") << false << false << false << QStringList{IMAGE} << QStringList{}
                                                          << false << QStringList{IMAGE} << QStringList{};
    }
    void toggle_collection() {
        QFETCH(bool, collect);
        QFETCH(bool, on_server);
        QFETCH(bool, fails);
        QFETCH(QStringList, collected);
        QFETCH(QStringList, uncollected);
        QFETCH(bool, success);
        QFETCH(QStringList, collected_after);
        QFETCH(QStringList, uncollected_after);
        _env->sign_in("user-1");
        // Needs the signed-in user from the line above, and must run before an error is scripted
        // for the same path.
        if (on_server) QVERIFY(run(UserNetwork::collect_img(IMAGE)).success);
        if (fails) fake().script_reply("*", "user/collections/image", fake::Reply::error(5000));
        VxContext* c = VxContext::inst();
        c->collect_imgs = collected;
        c->uncollect_imgs = uncollected;
        // Saves the starting lists, so the failing rows can show that the file still has them.
        c->save();
        // Drops the requests of the setup, so the one counted below is the toggle's own.
        fake().clear_requests();

        const VxResponse response = run(AccountHandler::inst()->toggle_collection_img(IMAGE, collect));
        QCOMPARE(response.success, success);
        const auto reqs = fake().requests();
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].method, collect ? QByteArray("POST") : QByteArray("DELETE"));
        QCOMPARE(reqs[0].json(), (QJsonObject{{"image", IMAGE}}));
        QCOMPARE(c->collect_imgs, collected_after);
        QCOMPARE(c->uncollect_imgs, uncollected_after);
        // Both lists must have reached the file as well, or a restart would bring the old state
        // back.
        QCOMPARE(stored_context().value("collect_imgs").toStringList(), collected_after);
        QCOMPARE(stored_context().value("uncollect_imgs").toStringList(), uncollected_after);
    }
};

// The recording doubles create QQuickItems, so this test uses the main with a GUI application
// object and not the guiless one.
QTEST_MAIN(TestAccountHandler)
#include "tst_account_handler.moc"
