// test-label: unit
#include "scripts/data/biped_data.h"
#include "scripts/utils/util_io.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Tests the file helpers against real files. Each test makes its own temporary directory, which is
// deleted with its contents at the end of the slot, so no row finds a file left by another.
class TestUtilIO : public QObject {
    Q_OBJECT
private slots:
    // The limit is 1000 bytes: 999 counts as corrupted, 1000 does not. A missing file is treated
    // like an empty one of size 0.
    void is_corrupted_data() {
        QTest::addColumn<int>("size"); // -1: no file
        QTest::addColumn<bool>("corrupted");
        QTest::newRow("999 bytes") << 999 << true;
        QTest::newRow("1000 bytes") << 1000 << false;
        QTest::newRow("missing") << -1 << true;
        QTest::newRow("empty") << 0 << true;
    }

    void is_corrupted() {
        QFETCH(int, size);
        QFETCH(bool, corrupted);
        QTemporaryDir dir;
        const QString path = dir.filePath("model.glb");
        // An ASCII letter takes one byte in UTF-8, so the number of characters is the file size.
        // With -1 nothing is written and the path stays free.
        if (size >= 0) QVERIFY(UtilIO::write_content(path, QString(size, QLatin1Char('x'))));
        // The expected message has to be announced before the call that prints it, and Qt Test
        // fails the row if it does not come. It must match to the letter, hence the same path and
        // the size -1 raised to 0.
        if (corrupted)
            QTest::ignoreMessage(
                QtDebugMsg,
                qPrintable(QString("%1 is corrupted with file size %2").arg(path).arg(qMax(size, 0))));
        QCOMPARE(UtilIO::is_corrupted(path), corrupted);
        QCOMPARE(UtilIO::get_size(path), qint64(qMax(size, 0)));
    }

    void content_round_trip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        QVERIFY(UtilIO::write_content(path, "first"));
        // The second write must replace the first text, not add to it. The ü takes two bytes in
        // UTF-8, so the 16 characters become 17 bytes, which the raw read below checks.
        QVERIFY(UtilIO::write_content(path, QStringLiteral("zweite Fassung ü")));
        QCOMPARE(UtilIO::read_content(path), QStringLiteral("zweite Fassung ü"));
        QCOMPARE(UtilIO::get_file_data(path), QStringLiteral("zweite Fassung ü").toUtf8());
    }

    void failures_are_empty_values() {
        QTemporaryDir dir;
        const QString missing = dir.filePath("none");
        QCOMPARE(UtilIO::read_content(missing), QString());
        // Of the calls on missing paths here, get_file_data is the one for which a warning is
        // expected.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("File does not exist: " + missing));
        QCOMPARE(UtilIO::get_file_data(missing), QByteArray());
        // Writing does not make missing folders; it reports false instead.
        QVERIFY(!UtilIO::write_content(dir.filePath("no/such/folder/f"), "x"));
        QCOMPARE(UtilIO::get_size(missing), qint64(0));
    }

    // The built-in background thumbnails: pictures (or their packaging descriptors) whose names
    // begin with "thumbnail", of the four picture types in any case, in listing order; folders
    // and other names are skipped, and a missing folder gives none.
    void background_thumbnails() {
        QTemporaryDir dir;
        // Each name tests one rule: .import is stripped but the capitals of JPG stay, task_1 fails
        // on the prefix and gif on the type. The picture thumbnail_5.jpeg and its descriptor lead
        // to the same path, which may be listed just once.
        for (const char* name : {"thumbnail_1.png", "thumbnail_2.JPG.import", "thumbnail_3.webp", "task_1.jpg",
                                 "thumbnail_4.gif", "thumbnail_5.jpeg.import", "thumbnail_5.jpeg", "notes.txt"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // The name of this folder passes both the prefix and the type test, so it is left out only
        // if folders themselves are skipped.
        QVERIFY(QDir(dir.path()).mkdir("thumbnail_dir.png"));
        const QString base = dir.path() + "/";
        QCOMPARE(UtilIO::load_all_background_images_thumbnail_path(dir.path()),
                 (QStringList{base + "thumbnail_1.png", base + "thumbnail_2.JPG", base + "thumbnail_3.webp",
                              base + "thumbnail_5.jpeg"}));
        QCOMPARE(UtilIO::load_all_background_images_thumbnail_path(dir.filePath("missing")), QStringList());
    }

    // The preset animations: 97 rows, each given by its name, the hyphen of "press-up" kept.
    void biped_catalogue() {
        const QVariantList& rows = BipedData::List1();
        QCOMPARE(rows.size(), 97);
        QCOMPARE(rows.first().toMap().value("type").toString(), QString("preset:biped:afraid"));
        QCOMPARE(rows.last().toMap().value("type").toString(), QString("preset:biped:wave_goodbye_02"));
        const QVariantMap press = BipedData::find("preset:biped:press-up");
        QCOMPARE(press, (QVariantMap{{"title", "LOC_PRESS-UP"}, {"type", "preset:biped:press-up"},
                                     {"cover", "/anim/biped/press-up.png"}, {"video", "/anim/biped/press-up.mp4"}}));
        // An unknown type gives an empty map, not a row with empty fields.
        QVERIFY(BipedData::find("preset:biped:moonwalk").isEmpty());
        // A set drops duplicates, so 97 entries in it prove that no two rows share a type and a
        // lookup by type has one possible answer.
        QSet<QString> types;
        for (const QVariant& r : rows) types.insert(r.toMap().value("type").toString());
        QCOMPARE(types.size(), 97);
    }
};

QTEST_GUILESS_MAIN(TestUtilIO)
#include "tst_util_io.moc"
