// test-label: unit
#include "engine/vx_qml.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/vx_constants.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTranslator>
#include <QtTest>

namespace {

// The cost of a category in one of the built-in tables, as a positive number of credits.
int local_cost(const QString& table, const QString& category) {
    // The path is price, then table, then a list of rows. An unknown table gives an empty list and
    // so a cost of 0, the same as a category that is not in the table.
    const QVariantList rows = VxConstants::LocalEntitlement.value("price").toMap().value(table).toList();
    // Amounts are stored as debits, so a row of -25 comes back as 25. The first row with the
    // category decides.
    for (const QVariant& r : rows)
        if (r.toMap().value("category").toString() == category)
            return qAbs(r.toMap().value("amount").toInt());
    return 0;
}

} // namespace

// Pins the built-in tables that other code looks up by name, number or position. The data-driven
// tests check single lookups, the others check sizes, order and sign, and the last two check that
// the enumerations work from QML and that the text keys have translations.
class TestConstants : public QObject {
    Q_OBJECT
private slots:
    void page_names_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("layout");
        QTest::newRow("main") << int(PageContants::MAIN) << "main"
                              << "scenes/main/main";
        QTest::newRow("task detail") << int(PageContants::TASK_DETAIL) << "task_detail"
                                     << "scenes/task_detail/task_detail";
        // A page may have a name and no layout. scene_path then gives an empty string, which a
        // caller has to handle before loading anything.
        QTest::newRow("settings has no layout") << int(PageContants::SETTINGS) << "settings"
                                                << "";
        QTest::newRow("login has no layout") << int(PageContants::LOGIN) << "login"
                                             << "";
        QTest::newRow("widget page") << int(PageContants::TASK_SETTING) << "task_setting"
                                     << "widgets/task/task_setting";
        QTest::newRow("last") << int(PageContants::DEBUG_ENTRY) << "debug_entry"
                              << "widgets/settings/debug_entry";
    }

    void page_names() {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QString, layout);
        // Name and number must convert both ways. The layout is checked from page to path alone,
        // because two pages can share one path.
        QCOMPARE(PageContants::page_name(page), name);
        QCOMPARE(PageContants::page_from_name(name), page);
        QCOMPARE(PageContants::scene_path(page), layout);
    }

    void page_table_shape() {
        // These two sizes differ because not each page has a layout. Renumbering DEBUG_ENTRY or
        // adding a path fails here.
        QCOMPARE(int(PageContants::DEBUG_ENTRY), 24);
        QCOMPARE(PageContants::SCENE_PATHS.size(), 23);
        // Lookups that yield a page report a miss as -1, while those that yield text report it as
        // an empty string.
        QCOMPARE(PageContants::page_from_name("no_such_page"), -1);
        QCOMPARE(PageContants::page_name(99), QString());
        // CREATE and NEW_CREATE share one layout, which maps back to CREATE.
        QCOMPARE(PageContants::scene_path(PageContants::CREATE),
                 PageContants::scene_path(PageContants::NEW_CREATE));
        // The way back is therefore not exact: NEW_CREATE to path to page ends at CREATE.
        QCOMPARE(PageContants::page_from_scene_path("scenes/create/new_create"), int(PageContants::CREATE));
        QCOMPARE(PageContants::page_from_scene_path("scenes/none"), -1);
        QCOMPARE(PageContants::PAGE_LOADING_HINT.value(PageContants::TASK_DETAIL),
                 QStringLiteral("LOC_PAGE_LOAD_HINT"));
        QCOMPARE(PageContants::PAGE_LOADING_HINT.value(PageContants::TASK_PLACE),
                 QStringLiteral("LOC_PAGE_LOAD_NORMAL"));
        // Together with the two lookups above, the size proves that no other page has a loading
        // hint. A lookup of such a page gives an empty string.
        QCOMPARE(PageContants::PAGE_LOADING_HINT.size(), 2);
    }

    void create_types_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::newRow("image_to_model") << "image_to_model" << int(VxConstants::IMAGE_TO_MODEL);
        QTest::newRow("animate_rig") << "animate_rig" << int(VxConstants::ANIMATE_RIG);
        // This text is a valid price category further down, but not a create type, so it takes the
        // fallback like any unknown word.
        QTest::newRow("unknown falls back") << "mesh_segmentation" << int(VxConstants::TEXT_TO_MODEL);
        QTest::newRow("empty falls back") << "" << int(VxConstants::TEXT_TO_MODEL);
    }

    void create_types() {
        QFETCH(QString, text);
        QFETCH(int, type);
        QCOMPARE(int(VxConstants::string_to_create_type(text)), type);
    }

    void create_type_strings() {
        QCOMPARE(VxConstants::create_type_to_string(VxConstants::ANIMATE_RIG), QStringLiteral("animate_rig"));
        // The two directions treat the unknown differently: an unknown number gives no text,
        // whereas an unknown text gives TEXT_TO_MODEL.
        QCOMPARE(VxConstants::create_type_to_string(42), QString());
        // Two types sharing one text would fail here, since the text can lead back to one of them
        // at most. So would a type whose text is not recognised, unless it is the fallback type
        // itself.
        for (auto it = VxConstants::CreateTypeDic.constBegin(); it != VxConstants::CreateTypeDic.constEnd();
             ++it)
            QCOMPARE(VxConstants::string_to_create_type(it.value()), it.key());
    }

    // Expected values are positive credits, as local_cost returns them. For the same
    // image_to_model category the standard, HD and ultra tables give 25, 35 and 40.
    void built_in_costs_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("credits");
        QTest::newRow("standard") << "task"
                                  << "image_to_model" << 25;
        QTest::newRow("hd") << "task_hd"
                            << "image_to_model" << 35;
        QTest::newRow("ultra") << "task_ultra"
                               << "image_to_model" << 40;
        QTest::newRow("hd ultra") << "task_hd_ultra"
                                  << "text_to_model" << 50;
        QTest::newRow("segmentation") << "task"
                                      << "mesh_segmentation" << 25;
        // A 0 means that no built-in price was found, not that the work is free of charge by
        // table. local_cost cannot tell a missing table from an empty one.
        QTest::newRow("no image generation table") << "generate_image"
                                                   << "gpt_4o" << 0;
        QTest::newRow("other is empty") << "other"
                                        << "image_to_model" << 0;
    }

    void built_in_costs() {
        QFETCH(QString, table);
        QFETCH(QString, category);
        QFETCH(int, credits);
        QCOMPARE(local_cost(table, category), credits);
    }

    // local_cost drops the sign, so a positive amount would pass built_in_costs unnoticed. A row
    // without an amount reads as 0 and fails here too.
    void built_in_amounts_are_debits() {
        const QVariantMap price = VxConstants::LocalEntitlement.value("price").toMap();
        for (const QVariant& table : price)
            for (const QVariant& r : table.toList())
                QVERIFY(r.toMap().value("amount").toInt() < 0);
    }

    void styles() {
        // Checked before the loop, because at(i) needs the index to be in range and a failed
        // comparison leaves the test.
        QCOMPARE(VxConstants::ImageStyles.size(), 7);
        for (int i = 0; i < 7; ++i) {
            const QVariantMap s = VxConstants::ImageStyles.at(i).toMap();
            // Titles count from 1 and the list from 0: index 0 is LOC_IMG_STYLE_1, index 6 is
            // LOC_IMG_STYLE_7, the one style that uses gpt_4o.
            QCOMPARE(s.value("title").toString(), QString("LOC_IMG_STYLE_%1").arg(i + 1));
            QCOMPARE(s.value("model_version").toString(),
                     i == 6 ? QStringLiteral("gpt_4o") : QStringLiteral("gemini_2.5_flash_image_preview"));
            const int length = int(s.value("prompt").toString().size());
            QVERIFY2(length >= 57 && length <= 85, qPrintable(QString::number(length)));
        }
        QCOMPARE(VxConstants::PlaceStyleList.size(), 2);
        for (const QVariant& row : VxConstants::PlaceStyleList) {
            const QString extra = row.toMap().value("extra").toString();
            // Both checks together mean one placeholder, at the very end, so the text put in for
            // it follows the whole style description.
            QVERIFY(extra.endsWith("%s"));
            QCOMPARE(extra.count("%s"), 1);
        }
    }

    void tables() {
        QCOMPARE(VxConstants::ModelVersionList.size(), 4);
        QCOMPARE(VxConstants::ModelVersions.value("Z8-20260311").toMap().value("title").toString(),
                 QStringLiteral("LOC_VERSION_Z_8"));
        // Position matters in the lists, so entries are checked by index. ModelVersions, in
        // contrast, is looked up by its version text.
        QCOMPARE(VxConstants::ModelVersionList.at(2).toMap().value("model_version").toString(),
                 QStringLiteral("v3.1-20260211"));
        QCOMPARE(VxConstants::ImageModels.at(1).toMap().value("model_version").toString(),
                 QStringLiteral("gemini_2.5_flash_image_preview"));
        QCOMPARE(VxConstants::TaskPlaces.size(), 6);
        // Index 5 is the sixth place, hence cover-06 in the file name.
        QCOMPARE(VxConstants::TaskPlaces.at(5).toMap().value("cover").toString(),
                 QStringLiteral("assets/imgs/task/place/cover-06.jpg"));
        QCOMPARE(VxConstants::ANIM_TIME.value("SLIDE"), 0.5);
        QCOMPARE(VxConstants::ANIM_TIME.value("SLIDE_BUTTON"), 0.4);
        QVERIFY(!VxConstants::PRIVACY_URL.isEmpty());
        QVERIFY(!VxConstants::TERMS_URL.isEmpty());
        QVERIFY(!VxConstants::USER_TERMS_URL.isEmpty());
    }

    // Layouts name pages and list kinds by their enumerations.
    void enumerations_reach_layouts() {
        QQmlEngine engine;
        // Must run before the component is compiled, or the import of Quorb in the text below
        // could not be resolved.
        vx::prepare_qml_engine(engine);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nimport Quorb\nQtObject { property int page: PageContants.TASK_DETAIL;"
            " property int list: VxConstants.MARKS }",
            QUrl());
        // create returns null when the text does not compile, for instance over an unknown import,
        // and errorString then says why. The caller owns the object.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("page").toInt(), int(PageContants::TASK_DETAIL));
        QCOMPARE(object->property("list").toInt(), int(VxConstants::MARKS));
    }

    // Every translation key the tables name has an English text.
    void keys_have_english_texts() {
        QTranslator english;
        QVERIFY(english.load(":/assets/translations/foundation_en.qm"));
        // qtTrId searches the translators installed in the application, so loading the file is not
        // enough.
        QCoreApplication::installTranslator(&english);
        QStringList keys(PageContants::PAGE_LOADING_HINT.values());
        // A row that lacks one of the fields adds an empty string, which then fails the LOC_ check
        // below instead of being passed over.
        auto collect = [&keys](const QVariantList& rows, std::initializer_list<const char*> fields) {
            for (const QVariant& r : rows)
                for (const char* f : fields)
                    keys << r.toMap().value(f).toString();
        };
        collect(VxConstants::ModelVersionList, {"title", "desc", "speed"});
        collect(VxConstants::ImageModels, {"title", "desc"});
        collect(VxConstants::ImageStyles, {"title"});
        collect(VxConstants::PlaceStyleList, {"title"});
        for (const QString& key : keys) {
            QVERIFY(key.startsWith("LOC_"));
            // qtTrId returns the key itself when it finds no text, so a result equal to the key
            // means a missing translation.
            QVERIFY2(qtTrId(qPrintable(key)) != key, qPrintable(key));
        }
        // An early return from a failed check skips this line, but the destructor of QTranslator
        // also takes it out of the application.
        QCoreApplication::removeTranslator(&english);
    }
};

// Starts a QCoreApplication without a GUI. That is enough for the QML engine and the translator,
// as no window is made.
QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
