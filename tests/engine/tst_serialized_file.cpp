// test-label: unit
#include "engine/vx_serialized_file.h"
#include "test_support.h"

#include <QFile>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Runs the serialized-file functions and the shared background writer against a new temporary
// directory in each test. What is written is read back and judged by its status as well as its
// data, so refused, damaged and missing files are told apart. The writer is one instance for the
// whole process and its callbacks capture test locals by reference, so the tests that use it wait
// for it to go idle before they return.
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

    // A truncate_to of -1 writes content as it stands. Any other value ignores content and cuts a
    // properly written file to that many bytes.
    void damaged_files_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("truncate_to");
        QTest::newRow("garbage") << QByteArray("not a gzip file at all") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        // The gzip layer is valid here, so the failure has to come from decoding what was
        // inflated.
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
            // 200 entries of 100 characters keep the written file well over 20 bytes, so the
            // resize below shortens it. Entry 27 is filled with 'b', since 27 % 26 is 1.
            for (int i = 0; i < 200; ++i) m[QString::number(i)] = QString(100, QChar('a' + i % 26));
            QVERIFY(vx::write_serialized(path, m));
            QFile f(path);
            // ReadWrite keeps the contents. WriteOnly alone would empty the file on opening, and
            // the resize would then only pad it.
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

    // A state past what a read inflates is refused, and says so: the previous file stays (it
    // would load as defaults, and the next save would overwrite the last good state with them).
    void writer_refuses_what_a_read_would() {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.data");
        QVERIFY(vx::write_serialized(path, {{"v", 1}}));
        // The blob alone has the maximum size, so the key and the other entry push the state over
        // it. Equal bytes pack very small, so a limit on the packed size would not catch this.
        const QVariantMap huge{{"v", 2}, {"blob", QByteArray(vx::kMaxSerializedSize, 'z')}};
        // Has to be set before the call. It also checks the warning, because a message that never
        // arrives fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: .*f\\.data not saved: .* over the 64 MiB"));
        QCOMPARE(vx::write_serialized(path, huge).status, vx::WriteStatus::TooLarge);
        QCOMPARE(vx::read_serialized(path).data.value("v").toInt(), 1);
        // The same through the writer thread.
        std::atomic<int> status{-1};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: .*f\\.data not saved"));
        vx::SerializedWriter::inst().save(path, huge, vx::Durability::Synced,
                                          [&status](vx::WriteStatus s) { status = int(s); });
        // The callback writes to a local of this test, so it must have run before the status is
        // read and the function ends.
        vx::SerializedWriter::inst().wait_idle();
        QCOMPARE(status.load(), int(vx::WriteStatus::TooLarge));
        QCOMPARE(vx::read_serialized(path).data.value("v").toInt(), 1);
        // The refused saves leave no temporary file beside the good one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.data"});
    }

    // While the writer is busy, saves return at once; saves of one path queued meanwhile
    // collapse into the newest, which is written last; a read waits for the queued write.
    void writer_keeps_the_newest_state() {
        QTemporaryDir dir;
        const QString blocker = dir.filePath("blocker.data"), path = dir.filePath("f.data");
        std::mutex mutex;
        std::condition_variable cv;
        bool release = false, blocked = false;
        auto& writer = vx::SerializedWriter::inst();
        // This save's callback holds up the writer until release is set. Its wait gives up the
        // mutex, so the test thread can go on.
        writer.save(blocker, {{"b", 1}}, vx::Durability::Synced, [&](vx::WriteStatus) {
            std::unique_lock lock(mutex);
            blocked = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
        });
        {
            std::unique_lock lock(mutex);
            cv.wait(lock, [&] { return blocked; });
        }
        QList<int> written;
        std::mutex written_mutex;
        // v is captured by value because it changes with each turn; the list and its mutex are
        // shared by reference.
        for (int v = 1; v <= 50; ++v)
            writer.save(path, {{"v", v}}, vx::Durability::Synced, [&, v](vx::WriteStatus s) {
                std::lock_guard lock(written_mutex);
                if (s == vx::WriteStatus::Ok) written << v;
            });
        QVERIFY(!QFile::exists(path)); // nothing written yet: every save above returned at once
        {
            // Changed under the mutex, so the callback cannot miss it between testing its
            // condition and going to sleep.
            std::lock_guard lock(mutex);
            release = true;
        }
        cv.notify_all();
        QCOMPARE(vx::read_serialized(path).data.value("v").toInt(), 50);
        // After this no callback is running, so the list can be read without its mutex.
        writer.wait_idle();
        QCOMPARE(written, QList<int>{50});
    }

    void sweep_leaves_this_runs_files() {
        QTemporaryDir dir;
        // The accepted name has eight lower-case hex digits before ".part". Upper-case digits or a
        // missing suffix make it an ordinary file.
        QVERIFY(vx::is_temp_file_name("a.data.0123abcd.part"));
        QVERIFY(!vx::is_temp_file_name("a.data.0123ABCD.part"));
        QVERIFY(!vx::is_temp_file_name("a.0123abcd"));
        // A write of this run that is under way (its temporary file is new) is never swept.
        QFile fresh(dir.filePath("a.data.0123abcd.part"));
        QVERIFY(fresh.open(QIODevice::WriteOnly));
        fresh.close();
        QCOMPARE(vx::sweep_stale_temp_files(dir.path()), 0);
        QVERIFY(fresh.exists());
    }

    void gunzip_caps_output() {
        const QByteArray big(4 << 20, 'z');
        const QByteArray packed = vx::gzip(big);
        QVERIFY(packed.size() < 64 * 1024);
        // 4 MiB of output against a 1 MiB limit gives no value at all, not the first part; a limit
        // of 8 MiB gives the whole.
        QVERIFY(!vx::gunzip(packed, 1 << 20).has_value());
        QCOMPARE(vx::gunzip(packed, 8 << 20).value(), big);
    }
};

QTEST_GUILESS_MAIN(TestSerializedFile)
#include "tst_serialized_file.moc"
