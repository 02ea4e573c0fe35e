// test-label: unit
#include "engine/vx_translations.h"
#include "test_support.h"

#include <QtTest>

namespace {
// Loads the fixture translations from a resource directory and checks which language takes effect,
// what text an id resolves to through qtTrId, and which files are loaded. The loaded set belongs
// to VxTranslations itself and outlives a test function, so it is unloaded after each one.
const QString kDir = QStringLiteral(":/test_translations");
}

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row too, also after a failed one, so no row sees the
    // files of the row before.
    void cleanup() { VxTranslations::unload(); }

    void keys_resolve_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("in_effect");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("english") << "en"
                                 << "en"
                                 << "LOC_FIXTURE_HELLO"
                                 << "Hello";
        QTest::newRow("german") << "de"
                                << "de"
                                << "LOC_FIXTURE_HELLO"
                                << "Hallo";
        // The fallback works per key: German stays in effect although this text comes from the
        // English file.
        QTest::newRow("german falls back to english") << "de"
                                                      << "de"
                                                      << "LOC_FIXTURE_ONLY_ENGLISH"
                                                      << "Only in English";
        QTest::newRow("language without files is english") << "fr"
                                                           << "en"
                                                           << "LOC_FIXTURE_HELLO"
                                                           << "Hello";
        // qtTrId returns the id itself when no loaded file knows it.
        QTest::newRow("unknown key shows itself") << "de"
                                                  << "de"
                                                  << "LOC_FIXTURE_NO_SUCH_KEY"
                                                  << "LOC_FIXTURE_NO_SUCH_KEY";
    }
    void keys_resolve() {
        QFETCH(QString, language);
        QFETCH(QString, in_effect);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(VxTranslations::load(language, kDir), in_effect);
        QCOMPARE(VxTranslations::language(), in_effect);
        QCOMPARE(qtTrId(qPrintable(key)), text);
    }

    void english_is_the_base_of_every_file() {
        VxTranslations::load("de", kDir);
        const QStringList files = VxTranslations::loaded_files();
        // For German both files are loaded, English first as the base and German after it.
        QCOMPARE(files.size(), 2);
        QVERIFY(files.first().endsWith("fixture_en.qm"));
        QVERIFY(files.last().endsWith("fixture_de.qm"));
        // Loading again replaces, not stacks.
        VxTranslations::load("en", kDir);
        // Stacking would leave three files here, the two from before and the new one.
        QCOMPARE(VxTranslations::loaded_files().size(), 1);
        QCOMPARE(qtTrId("LOC_FIXTURE_HELLO"), QString("Hello"));
    }

    void automatic_follows_the_system_locale() {
        QCOMPARE(VxTranslations::locale_of("automatic"), QLocale::system());
        // An empty setting counts as automatic.
        QCOMPARE(VxTranslations::locale_of(""), QLocale::system());
        QCOMPARE(VxTranslations::locale_of("de").language(), QLocale::German);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
