// test-label: unit
#include "scripts/utils/util_str.h"

#include <QtTest>

// Tests the text helpers with tables of input and expected output. None of the slots keeps state,
// so rows can be added or moved freely.
class TestUtilStr : public QObject {
    Q_OBJECT
private slots:
    // The name keeps its final dot, so name and extension put together give the file name again:
    // "cover." and "png" make "cover.png".
    void file_names_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("query removed, dot kept") << "https://cdn.x/a/b/cover.png?x=1"
                                                 << "cover."
                                                 << "png";
        // Only the end of the name is cut. Removing every "png" would leave "cover." here.
        QTest::newRow("only the trailing extension") << "https://cdn.x/a/pngcover.png"
                                                     << "pngcover."
                                                     << "png";
        QTest::newRow("name equal to extension") << "https://cdn.x/png.png"
                                                 << "png."
                                                 << "png";
        // The last dot decides, so "tar" belongs to the name and "gz" is the extension.
        QTest::newRow("double extension") << "files/b.tar.gz"
                                          << "b.tar."
                                          << "gz";
        // The dot of v1.2 lies before the last slash and must not be taken for the start of an
        // extension.
        QTest::newRow("dot only in a folder") << "https://cdn.x/v1.2/video"
                                              << "video"
                                              << "";
        // The query has to go before the last slash is looked for; otherwise the result would be
        // z.jpg and not a.webp.
        QTest::newRow("slash inside the query") << "https://x/a.webp?path=/y/z.jpg"
                                                << "a."
                                                << "webp";
        // With nothing after the dot the extension is empty, but the name still keeps the dot,
        // unlike a name that has none.
        QTest::newRow("trailing dot") << "https://x/file."
                                      << "file."
                                      << "";
        QTest::newRow("capital extension") << "https://x/M.GLB"
                                           << "M."
                                           << "GLB";
        QTest::newRow("bare name") << "readme"
                                   << "readme"
                                   << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void file_names() {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(UtilStr::get_file_name(url), name);
        QCOMPARE(UtilStr::get_file_extension(url), extension);
    }

    void distinct_files_keep_distinct_names() {
        // The names are "png_a." and "_a.". If every "png" were removed, both would become "_a."
        // and files saved under them would collide.
        QVERIFY(UtilStr::get_file_name("https://x/png_a.png") != UtilStr::get_file_name("https://x/_a.png"));
    }

    // Units change at each factor of 1024. Plain bytes are shown without a decimal, larger units
    // with one: 1536 / 1024 gives "1.5 KB".
    void format_file_size_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1.5 GB") << qint64(1610612736) << "1.5 GB";
        // The 1 is made a qint64 before the shift, because shifting a 32-bit int by 40 is
        // undefined.
        QTest::newRow("1 TB") << (qint64(1) << 40) << "1.0 TB";
        // TB is the largest unit, so the number grows instead: 2^51 / 2^40 is 2048.
        QTest::newRow("2048 TB") << (qint64(1) << 51) << "2048.0 TB";
    }

    void format_file_size() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(UtilStr::format_file_size(bytes), text);
    }

    void format_number_data() {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1,000";
        QTest::newRow("1234567") << qint64(1234567) << "1,234,567";
        QTest::newRow("negative") << qint64(-1234) << "-1,234";
        // The minus sign must not count as a digit when groups of three are formed, or this would
        // come out as "-,123".
        QTest::newRow("negative three digits") << qint64(-123) << "-123";
    }

    void format_number() {
        QFETCH(qint64, number);
        QFETCH(QString, text);
        QCOMPARE(UtilStr::format_number(number), text);
    }
};

QTEST_GUILESS_MAIN(TestUtilStr)
#include "tst_util_str.moc"
