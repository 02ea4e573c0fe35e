// test-label: unit
#include "scripts/data/price_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/user_network.h"
#include "test_support.h"
#include "../network/network_test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Goes through the real JSON parser, so that numbers get the variant types a parsed answer would
// have. Malformed text gives an empty map, which then acts like a missing price object, so a
// typing error here shows up as a cost of 0.
QVariantMap map(const char* json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

QVariantMap local_price() { return VxConstants::LocalEntitlement.value(QStringLiteral("price")).toMap(); }

// The order matters: service_terms_fill_six_tables pairs these names by index with its list of
// dictionaries.
const QStringList TABLES = {"other", "task", "task_hd", "task_ultra", "task_hd_ultra", "generate_image"};

} // namespace

// All tests work on the one TaskManager instance: deal_price() loads its tables, and get_price()
// or get_model_price() reads them back. Tables and settings outlive a test, so cleanup() empties
// both after each row, and each test applies the prices it needs before it looks anything up.
class TestPriceTables : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        // An empty price object clears the tables, so a row cannot pass on prices left behind by
        // the one before it.
        TaskManager::inst()->deal_price(QVariantMap());
        TaskManager::inst()->task_setting = TaskSettingsInfo();
    }

    // One price object applied, one lookup.
    void get_price_data() {
        QTest::addColumn<QVariantMap>("price");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("cost");

        // Amounts are stored as negative numbers and costs come out positive: -25 is read as 25.
        // The same category has a different cost in each of the four task tables.
        QTest::newRow("built-in standard") << local_price() << "task" << "image_to_model" << 25;
        QTest::newRow("built-in hd") << local_price() << "task_hd" << "image_to_model" << 35;
        QTest::newRow("built-in ultra") << local_price() << "task_ultra" << "image_to_model" << 40;
        QTest::newRow("built-in hd ultra") << local_price() << "task_hd_ultra" << "image_to_model" << 50;
        QTest::newRow("built-in has no image generation")
            << local_price() << "generate_image" << "gpt_4o" << 0;
        QTest::newRow("unknown table") << local_price() << "tasks" << "image_to_model" << 0;
        QTest::newRow("unknown category") << local_price() << "task" << "animate_rig" << 0;
        // Terms that name one table leave the others empty; the built-in prices do not fill the
        // gap, so the hd lookup gives 0.
        const QVariantMap only_task =
            map(R"({"task":[{"price_id":"a","amount":-25,"category":"image_to_model"}]})");
        QTest::newRow("only task given: task read") << only_task << "task" << "image_to_model" << 25;
        QTest::newRow("only task given: hd empty") << only_task << "task_hd" << "image_to_model" << 0;
        // Two entries for "x", -25 and then -7: the second replaces the first, the amounts are not
        // added, and the cost is 7.
        QTest::newRow("later entry of a category wins")
            << map(R"({"task":[{"amount":-25,"category":"x"},{"amount":-7,"category":"x"}]})")
            << "task" << "x" << 7;
        QTest::newRow("any JSON number")
            << map(R"({"generate_image":[{"amount":-6.0,"category":"gpt_4o"}]})")
            << "generate_image" << "gpt_4o" << 6;
        QTest::newRow("amount of the wrong type costs nothing")
            << map(R"({"task":[{"amount":"-25","category":"image_to_model"}]})")
            << "task" << "image_to_model" << 0;
        QTest::newRow("unknown keys ignored")
            << map(R"({"bonus":[{"amount":-9,"category":"image_to_model"}]})")
            << "task" << "image_to_model" << 0;
        QTest::newRow("no price object") << QVariantMap() << "task" << "image_to_model" << 0;
    }

    void get_price() {
        QFETCH(QVariantMap, price);
        QFETCH(QString, table);
        QFETCH(QString, category);
        QFETCH(int, cost);
        TaskManager::inst()->deal_price(price);
        // Unknown tables and unknown categories give 0 and no error, so a caller cannot tell a
        // misspelt name from something that is free.
        QCOMPARE(TaskManager::inst()->get_price(table, category), cost);
    }

    // The one rule for a model generation: the table follows HD texture and ultra geometry,
    // never the model version.
    void model_price_by_settings_data() {
        QTest::addColumn<bool>("hd");
        QTest::addColumn<bool>("ultra");
        QTest::addColumn<QString>("model_version");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("cost");
        QTest::newRow("standard") << false << false << "v3.1-20260211" << "task" << 25;
        QTest::newRow("hd") << true << false << "v3.1-20260211" << "task_hd" << 35;
        QTest::newRow("ultra") << false << true << "v3.1-20260211" << "task_ultra" << 40;
        QTest::newRow("hd ultra") << true << true << "v3.1-20260211" << "task_hd_ultra" << 50;
        // The same settings as the first two rows with another model version, and the same tables
        // and costs are expected.
        QTest::newRow("z8 standard") << false << false << "Z8-20260311" << "task" << 25;
        QTest::newRow("z8 hd") << true << false << "Z8-20260311" << "task_hd" << 35;
    }

    void model_price_by_settings() {
        QFETCH(bool, hd);
        QFETCH(bool, ultra);
        QFETCH(QString, model_version);
        QFETCH(QString, table);
        QFETCH(int, cost);
        TaskManager* m = TaskManager::inst();
        m->deal_price(local_price());
        // All three settings are written in every row, so the result depends on nothing but the
        // row itself.
        m->task_setting.hd_texture = hd;
        m->task_setting.is_ultra = ultra;
        m->task_setting.model_version = model_version;
        // The table name is checked apart from the cost, so a failure shows whether the choice of
        // table or the price in it is wrong.
        QCOMPARE(TaskManager::model_price_table(m->task_setting), table);
        QCOMPARE(m->get_model_price(), cost);
    }

    // The account terms as the service answers them fill all six tables, each entry keyed by its
    // category; applying other terms replaces every table whole.
    void service_terms_fill_six_tables() {
        // Declared before the environment and therefore destroyed after it, so the data folder
        // outlives whatever still uses it.
        quorb::test::ScopedDataDir data;
        quorb::test::FakeEnv env;
        env.sign_in();
        const VxResponse res = quorb::test::run(UserNetwork::user_entitlement());
        QVERIFY(res.success);
        const QJsonObject price = res.json().value("data").toObject().value("price").toObject();
        QCOMPARE(price.keys().size(), 6);

        TaskManager* m = TaskManager::inst();
        m->deal_price(price);
        // The same order as TABLES; moving an entry in one list without the other compares a
        // dictionary with the wrong rows.
        const QList<const TaskManager::PriceDic*> dics = {
            &m->other_price_dic,   &m->task_price_dic,          &m->task_hd_price_dic,
            &m->task_ultra_price_dic, &m->task_hd_ultra_price_dic, &m->generate_img_dic};
        for (int i = 0; i < TABLES.size(); ++i) {
            const QJsonArray rows = price.value(TABLES[i]).toArray();
            // Without this check an empty table would pass, since the loop over its rows would
            // compare nothing.
            QVERIFY2(!rows.isEmpty(), qPrintable(TABLES[i]));
            // Equal sizes also mean that no category occurs twice within a table of the answer,
            // because duplicates would share one entry.
            QCOMPARE(dics[i]->size(), rows.size());
            for (const QJsonValue& row : rows) {
                const QJsonObject r = row.toObject();
                const PriceInfo p = dics[i]->value(r.value("category").toString());
                QCOMPARE(p.price_id, r.value("price_id").toString());
                // The stored amount keeps its sign; get_price() drops it, which the next check
                // covers.
                QCOMPARE(p.amount, r.value("amount").toInt());
                QCOMPARE(m->get_price(TABLES[i], p.category), qAbs(p.amount));
            }
        }
        QCOMPARE(m->get_price("task", "animate_rig"), 20);
        QCOMPARE(m->get_price("generate_image", "gemini_2.5_flash_image_preview"), 6);

        // The built-in terms contain neither of the next two tables, so finding them empty shows
        // that old entries are removed and not merged. "animate_rig" likewise falls from 20 back
        // to 0.
        m->deal_price(local_price());
        QVERIFY(m->other_price_dic.isEmpty());
        QVERIFY(m->generate_img_dic.isEmpty());
        QCOMPARE(m->task_price_dic.size(), 4);
        QCOMPARE(m->get_price("task", "animate_rig"), 0);
    }
};

// No window system is needed, but the request to the fake service needs an event loop, which the
// core application created here provides.
QTEST_GUILESS_MAIN(TestPriceTables)
#include "tst_price_tables.moc"
