// test-label: unit
#include "scripts/utils/util_io.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestUtilIO : public QObject {
    Q_OBJECT
private slots:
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
        if (size >= 0) QVERIFY(UtilIO::write_content(path, QString(size, QLatin1Char('x'))));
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
        QVERIFY(UtilIO::write_content(path, QStringLiteral("zweite Fassung ü")));
        QCOMPARE(UtilIO::read_content(path), QStringLiteral("zweite Fassung ü"));
        QCOMPARE(UtilIO::get_file_data(path), QStringLiteral("zweite Fassung ü").toUtf8());
    }

    void failures_are_empty_values() {
        QTemporaryDir dir;
        const QString missing = dir.filePath("none");
        QCOMPARE(UtilIO::read_content(missing), QString());
        QTest::ignoreMessage(QtWarningMsg, qPrintable("File does not exist: " + missing));
        QCOMPARE(UtilIO::get_file_data(missing), QByteArray());
        QVERIFY(!UtilIO::write_content(dir.filePath("no/such/folder/f"), "x"));
        QCOMPARE(UtilIO::get_size(missing), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestUtilIO)
#include "tst_util_io.moc"
