// test-label: unit
#include "../scripts/network/network_test_env.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/store_identity/recording_store_identity.h"
#include "prefab/pay_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/manager/task_manager.h"
#include "test_support.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace quorb::test;

namespace {

// The sizes of the six credit-cost tables: other, task, task_hd, task_ultra, task_hd_ultra,
// generate_image.
QList<int> table_sizes() {
    const TaskManager* m = TaskManager::inst();
    return {int(m->other_price_dic.size()), int(m->task_price_dic.size()), int(m->task_hd_price_dic.size()),
            int(m->task_ultra_price_dic.size()), int(m->task_hd_ultra_price_dic.size()),
            int(m->generate_img_dic.size())};
}

QJsonArray rows(const QList<QPair<QString, int>>& costs) {
    QJsonArray out;
    for (const auto& [category, cost] : costs)
        out.append(QJsonObject{{"price_id", "p-" + category}, {"amount", -cost}, {"category", category}});
    return out;
}

// Terms that an earlier application left in force.
void apply_marker_terms() {
    TaskManager::inst()->deal_price(QJsonObject{{"task", rows({{"marker", 99}})}});
}

} // namespace

class TestPayHandler : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> _dir;
    std::unique_ptr<FakeEnv> _env;

    fake::FakeService& fake() { return _env->fake; }

private slots:
    void init() {
        _dir = std::make_unique<ScopedDataDir>();
        _env = std::make_unique<FakeEnv>();
        SecretStore::install(std::make_unique<MemorySecretStore>());
        PayHandler::inst()->terms_held = false;
        VxContext::inst()->login_env.clear();
        TaskManager::inst()->deal_price(QVariantMap());
        VxContext::inst()->account_info->set_credits(9);
    }
    void cleanup() {
        _env.reset();
        _dir.reset();
        Env::PLATFORM = DevicePlatform::OTHERS;
    }

    // The balance is the sum of the whole parts of the wallet's balances.
    void wallet_data() {
        QTest::addColumn<QByteArray>("answer");  // "data" of the answer; empty: a failed answer
        QTest::addColumn<double>("credits");
        QTest::addColumn<int>("emitted");
        QTest::newRow("number, text, no balance") << QByteArray(R"({"wallet":[{"balance":12},{"balance":"3.9"},{}]})") << 15.0 << 1;
        QTest::newRow("decimal text") << QByteArray(R"({"wallet":[{"balance":"125.50"}]})") << 125.0 << 1;
        QTest::newRow("fraction cut toward zero") << QByteArray(R"({"wallet":[{"balance":7.99},{"balance":0.5}]})") << 7.0 << 1;
        QTest::newRow("text that is no number adds 0") << QByteArray(R"({"wallet":[{"balance":"abc"},{"balance":2}]})") << 2.0 << 1;
        QTest::newRow("empty wallet") << QByteArray(R"({"wallet":[]})") << 0.0 << 1;
        QTest::newRow("no wallet") << QByteArray(R"({})") << 0.0 << 1;
        QTest::newRow("failed answer keeps the balance") << QByteArray() << 9.0 << 0;
    }
    void wallet() {
        QFETCH(QByteArray, answer);
        QFETCH(double, credits);
        QFETCH(int, emitted);
        _env->sign_in();
        fake().script_reply("GET", "user/wallet",
                            answer.isEmpty() ? fake::Reply::error(5000)
                                             : fake::Reply::ok(QJsonDocument::fromJson(answer).object()));
        AccountInfo* account = VxContext::inst()->account_info;
        QSignalSpy changed(account, &AccountInfo::on_wallet_changed);
        run(PayHandler::inst()->get_wallet());
        QCOMPARE(account->credits(), credits);
        QCOMPARE(changed.size(), emitted);
    }

    // Every refresh emits, also with an unchanged sum; the fake's own account answers.
    void same_sum_emits_twice() {
        _env->sign_in("user-1");
        fake().set_balance("user-1", 40);
        AccountInfo* account = VxContext::inst()->account_info;
        QSignalSpy changed(account, &AccountInfo::on_wallet_changed);
        run(PayHandler::inst()->get_wallet());
        run(PayHandler::inst()->get_wallet());
        QCOMPARE(account->credits(), 40.0);
        QCOMPARE(changed.size(), 2);
    }

    // Fetched terms replace all six tables with their "price" (what a price object gives is the
    // lookup table of tst_price_tables); a failed fetch keeps the terms in force.
    void terms_data() {
        QTest::addColumn<QByteArray>("data");    // "data" of the terms answer; empty: a failed answer
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<bool>("held");
        const QByteArray only_task = QJsonDocument(QJsonObject{{"price", QJsonObject{{"task", rows({{"image_to_model", 25}})}}}}).toJson();
        QTest::newRow("price replaces the tables") << only_task << QList<int>{0, 1, 0, 0, 0, 0} << true;
        QTest::newRow("no price: all empty") << QByteArray(R"({"membership":"free"})") << QList<int>{0, 0, 0, 0, 0, 0} << true;
        QTest::newRow("failed answer keeps the tables") << QByteArray() << QList<int>{0, 1, 0, 0, 0, 0} << false;
    }
    void terms() {
        QFETCH(QByteArray, data);
        QFETCH(QList<int>, sizes);
        QFETCH(bool, held);
        _env->sign_in();
        apply_marker_terms();
        fake().script_reply("GET", "user/entitlement",
                            data.isEmpty() ? fake::Reply::error(5000)
                                           : fake::Reply::ok(QJsonDocument::fromJson(data).object()));
        PayHandler* pay = PayHandler::inst();
        QSignalSpy updated(pay, &PayHandler::entitlement_update);
        run(pay->get_user_entitlement());
        QCOMPARE(table_sizes(), sizes);
        QCOMPARE(pay->terms_held, held);
        QCOMPARE(updated.size(), held ? 1 : 0);
        QCOMPARE(TaskManager::inst()->get_price("task", "marker"), held ? 0 : 99);
    }

    // The start-up's terms step: up to three fetches with a token, the built-in terms without.
    void ensure_entitlement_data() {
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("held_before");
        QTest::addColumn<int>("failures");       // failed answers before the service's terms
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("source");     // "server", "local", "unchanged"
        QTest::newRow("no token: built-in terms, no request") << false << false << 0 << 0 << true << "local";
        QTest::newRow("first attempt") << true << false << 0 << 1 << true << "server";
        QTest::newRow("third attempt") << true << false << 2 << 3 << true << "server";
        QTest::newRow("three failures") << true << false << 3 << 3 << false << "unchanged";
        QTest::newRow("terms held already") << true << true << 0 << 0 << true << "unchanged";
    }
    void ensure_entitlement() {
        QFETCH(bool, token);
        QFETCH(bool, held_before);
        QFETCH(int, failures);
        QFETCH(int, requests);
        QFETCH(bool, held);
        QFETCH(QString, source);
        if (token) _env->sign_in();
        apply_marker_terms();
        PayHandler* pay = PayHandler::inst();
        pay->terms_held = held_before;
        if (failures) fake().script_reply("GET", "user/entitlement", fake::Reply::error(5000), failures);
        VxModal::inst()->show_toast(QStringLiteral("an earlier toast"));

        QCOMPARE(run(pay->ensure_entitlement()), held);
        QCOMPARE(fake().requests_to("/api/user/entitlement").size(), requests);
        QCOMPARE(pay->terms_held, held);
        TaskManager* m = TaskManager::inst();
        if (source == "unchanged") {
            QCOMPARE(table_sizes(), (QList<int>{0, 1, 0, 0, 0, 0}));
            QCOMPARE(m->get_price("task", "marker"), 99);
        } else if (source == "local") {
            QCOMPARE(table_sizes(), (QList<int>{0, 4, 3, 2, 2, 0}));
            QCOMPARE(m->get_price("task", "image_to_model"), 25);
            QCOMPARE(m->get_price("task_hd_ultra", "image_to_model"), 50);
        } else {
            // The fake's full terms.
            QCOMPARE(table_sizes(), (QList<int>{1, 8, 3, 2, 2, 4}));
            QCOMPARE(m->get_price("task_ultra", "image_to_model"), 40);
            QCOMPARE(m->get_price("generate_image", "flux.1_dev"), 4);
        }
        // Each attempt first hides the toast showing; only a failed last attempt leaves one.
        if (requests) QCOMPARE(VxModal::inst()->is_toast_showing(), !held);
    }

    // Store answers: the environment moves the base, an identity is kept, every answer
    // (failures too) is announced.
    void store_answers_data() {
        QTest::addColumn<int>("answer");        // 0 identity, 1 no authentication, 2 error, 3 empty
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("identity_after");
        QTest::addColumn<bool>("staging");
        QTest::newRow("identity from the sandbox") << 0 << "Sandbox" << "jws-new" << true;
        QTest::newRow("identity from production") << 0 << "" << "jws-new" << false;
        QTest::newRow("not signed in to the store") << 1 << "" << "jws-earlier" << false;
        QTest::newRow("store error") << 2 << "" << "jws-earlier" << false;
        QTest::newRow("empty answer keeps the identity") << 3 << "" << "jws-earlier" << false;
    }
    void store_answers() {
        QFETCH(int, answer);
        QFETCH(QString, env);
        QFETCH(QString, identity_after);
        QFETCH(bool, staging);
        qputenv("QUORB_API_BASE", fake().api_base().toUtf8());
        qputenv("QUORB_STAGING_API_BASE", (fake().second_base_url() + "/api").toUtf8());
        auto store = std::make_unique<RecordingStoreIdentity>();
        RecordingStoreIdentity* s = store.get();
        StoreIdentity::install(std::move(store));
        PayHandler* pay = PayHandler::inst();
        pay->transaction_id = QStringLiteral("jws-earlier");
        _env->sign_in(); // a held token does not make a store failure less of an answer
        QSignalSpy update(pay, &PayHandler::transaction_update);

        pay->get_app_transaction();
        QCOMPARE(s->request_count(), 1);
        switch (answer) {
        case 0: s->answer("jws-new", env); break;
        case 1: s->fail_no_authentication(); break;
        case 2: s->fail("purchase failed"); break;
        default: s->answer(QString(), QString()); break;
        }
        QCOMPARE(update.size(), 1);
        QCOMPARE(pay->transaction_id, identity_after);
        QCOMPARE(Env::BASE_URL, staging ? Env::staging_api_base() : Env::production_api_base());
        // A failure that answers no request (a purchase's) is not taken for an answer.
        s->fail("unrelated");
        QCOMPARE(update.size(), 1);

        pay->transaction_id.clear();
        StoreIdentity::install(nullptr);
        qunsetenv("QUORB_API_BASE");
        qunsetenv("QUORB_STAGING_API_BASE");
        Env::BASE_URL = fake().api_base();
    }

    // Without a store the answer still comes, as a deferred call.
    void no_store_answers_deferred() {
        StoreIdentity::install(nullptr); // the desktop default: no store
        PayHandler* pay = PayHandler::inst();
        QSignalSpy update(pay, &PayHandler::transaction_update);
        pay->get_app_transaction();
        QCOMPARE(update.size(), 0);
        QVERIFY(update.wait());
        QCOMPARE(pay->transaction_id, QString());
    }
};

QTEST_MAIN(TestPayHandler)
#include "tst_pay_handler.moc"
