// test-label: unit
#include "engine/vx_serialized_file.h"
#include "test_support.h"

#include <QFile>
#include <QtTest>

class TestSerializedFile : public QObject {
    Q_OBJECT
private slots:
    void round_trip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.data");
        QVariantMap m{{"a", 1}, {"b", QStringList{"x", "y"}}, {"c", QVariantMap{{"d", 2.5}}}};
        QVERIFY(vx::write_serialized(path, m));
        const auto r = vx::read_serialized(path);
        QCOMPARE(r.status, vx::SerializedStatus::Ok);
        QCOMPARE(r.data, m);
    }

    void damaged_files_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("truncate_to");
        QTest::newRow("garbage") << QByteArray("not a gzip file at all") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("gzip of garbage") << vx::gzip("hello world") << -1;
        QTest::newRow("truncated") << QByteArray() << 20;
    }

    void damaged_files() {
        QFETCH(QByteArray, content);
        QFETCH(int, truncate_to);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.data");
        if (truncate_to >= 0) {
            QVariantMap m;
            for (int i = 0; i < 200; ++i) m[QString::number(i)] = QString(100, QChar('a' + i % 26));
            QVERIFY(vx::write_serialized(path, m));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(truncate_to));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const auto r = vx::read_serialized(path);
        QCOMPARE(r.status, vx::SerializedStatus::Undecodable);
        QVERIFY(r.data.isEmpty());
    }

    void missing_file() {
        QTemporaryDir dir;
        QCOMPARE(vx::read_serialized(dir.filePath("none")).status, vx::SerializedStatus::Missing);
    }

    void gunzip_caps_output() {
        const QByteArray big(4 << 20, 'z');
        const QByteArray packed = vx::gzip(big);
        QVERIFY(packed.size() < 64 * 1024);
        QVERIFY(!vx::gunzip(packed, 1 << 20).has_value());
        QCOMPARE(vx::gunzip(packed, 8 << 20).value(), big);
    }
};

QTEST_GUILESS_MAIN(TestSerializedFile)
#include "tst_serialized_file.moc"
