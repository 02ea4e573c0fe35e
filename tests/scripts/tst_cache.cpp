// test-label: unit
#include "engine/vx_paths.h"
#include "engine/vx_serialized_file.h"
#include "scripts/manager/vx_cache.h"
#include "test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>

using quorb::test::ScopedDataDir;

namespace {

QString cache_file(const QString& name) {
    return VxCache::cache_dir() + "/" + name;
}

// A cache file whose dictionary names the file it came from.
void put(const QString& name) {
    QVERIFY(QDir().mkpath(VxCache::cache_dir()));
    QVERIFY(vx::write_serialized(cache_file(name), {{"from", name}}));
}

QString iso(qint64 seconds_from_now) {
    return QDateTime::currentDateTimeUtc().addSecs(seconds_from_now).toString(Qt::ISODate);
}

// The child of the kill test ("<exe> --child <data dir>"): saves the home feed again and again
// through the cache (about a megabyte that compresses poorly), printing "saved N" after each.
int cache_child(int argc, char** argv) {
    // The arguments are the executable, "--child" and the data directory, so a call without the
    // directory has argc 2 and ends with exit code 2.
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    // Comes before any use of the cache, so that the saves land in the directory the parent test
    // reads afterwards.
    vx::set_data_dir(QString::fromLocal8Bit(argv[2]));
    VxCache cache;
    cache.set_migration_check({});
    cache.load();
    QVariantList items;
    for (int i = 0; i < 300; ++i) {
        // Each item is 2048 random bytes, filled as 512 32-bit words and written out as 4096 hex
        // characters. 300 of them give 1,228,800 characters, which keeps a write going long enough
        // for a kill to land inside it.
        QByteArray noise(2048, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        items << QString::fromLatin1(noise.toHex());
    }
    for (int n = 1; n < 1000000; ++n) {
        // The counter travels inside the saved map, so the parent can tell which save the
        // surviving file came from.
        cache.save(CacheKeys::HOME, {{"n", n}, {"list", items}});
        std::printf("saved %d\n", n);
        // Output to a pipe is buffered. Without the flush a kill would swallow lines for saves
        // that had finished, and the parent's count would fall behind the file.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

// Runs VxCache against real files in a temporary data directory. Most tests compare what get_cache
// returns with the names found on disk, because a name carries both the key's prefix and an
// optional expiry time. A second VxCache on the same directory stands for the next start of the
// app.
class TestCache : public QObject {
    Q_OBJECT
private slots:
    // Files in the directory -> what each key reads, and which files load deletes.
    void load_maps_files_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QVariantMap>("expected"); // key number -> file read ("" for none)
        QTest::addColumn<QStringList>("deleted");
        // Map keys have to be strings, so the enum value is stored as its number in text and
        // load_maps_files turns it back into a CacheKeys.
        auto keys = [](std::initializer_list<std::pair<CacheKeys, const char*>> l) {
            QVariantMap m;
            for (const auto& [k, f] : l)
                m.insert(QString::number(int(k)), QString::fromLatin1(f));
            return m;
        };
        // "home" is also the start of the two other names. Were it tried first, homerecommend.data
        // would be taken for HOME.
        QTest::newRow("longest prefix first")
            << QStringList{"home.data", "homerecommend.data", "homegallery.data"}
            << keys({{CacheKeys::HOME, "home.data"},
                     {CacheKeys::HOME_RECOMMEND, "homerecommend.data"},
                     {CacheKeys::HOME_GALLERY, "homegallery.data"}})
            << QStringList{};
        QTest::newRow("every key") << QStringList{"mine.data", "image.data", "download.data", "marks.data",
                                                  "myTaskPlace.data"}
                                   << keys({{CacheKeys::MINE, "mine.data"},
                                            {CacheKeys::CREATE_IMAGE, "image.data"},
                                            {CacheKeys::DOWNLOAD_MODEL, "download.data"},
                                            {CacheKeys::MARKS, "marks.data"},
                                            {CacheKeys::MY_TASK_PLACE, "myTaskPlace.data"}})
                                   << QStringList{};
        // An hour either way is far more than the test takes, so neither file changes sides
        // between building the row and loading it.
        const QString past = "home_" + iso(-3600) + ".data";
        const QString future = "homegallery_" + iso(3600) + ".data";
        // The pointer from future.toLatin1() is valid until the end of this whole statement, and
        // keys() has copied the text into a QString by then.
        QTest::newRow("expiry past deleted, future mapped")
            << QStringList{past, future}
            << keys({{CacheKeys::HOME, ""}, {CacheKeys::HOME_GALLERY, future.toLatin1().constData()}})
            << QStringList{past};
        // Text after the underscore that is no date counts as expired, and the file goes. The
        // plain marks.data beside it has no expiry and still serves the key.
        QTest::newRow("unreadable expiry deleted")
            << QStringList{"marks_notadate.data", "marks.data"} << keys({{CacheKeys::MARKS, "marks.data"}})
            << QStringList{"marks_notadate.data"};
        // The first name begins with the prefix of MY_TASK_PLACE and has an underscore like an
        // expiry, yet it must be neither mapped to the key nor deleted as an unreadable date.
        QTest::newRow("saved-scene files untouched")
            << QStringList{"myTaskPlace_page_1700000000000.data", "QuorbTaskPlace.data", "unrelated.data"}
            << keys({{CacheKeys::MY_TASK_PLACE, ""}}) << QStringList{};
        QTest::newRow("stray temp file of a cut-short save ignored")
            << QStringList{"image.data", "image.data.Ab12Cd"}
            << keys({{CacheKeys::CREATE_IMAGE, "image.data"}}) << QStringList{};
    }

    void load_maps_files() {
        QFETCH(QStringList, files);
        QFETCH(QVariantMap, expected);
        QFETCH(QStringList, deleted);
        ScopedDataDir dir;
        for (const QString& f : files)
            put(f);
        VxCache cache;
        int checks = 0;
        // Has to be set before load, which is what calls it. With files present it runs exactly
        // once.
        cache.set_migration_check([&checks] { ++checks; });
        cache.load();
        QCOMPARE(checks, 1);
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            const auto key = CacheKeys(it.key().toInt());
            // put stored each file's own name under "from", so this shows which file the key was
            // mapped to. A key without a file gives an empty map and therefore an empty string.
            QCOMPARE(cache.get_cache(key).value("from").toString(), it.value().toString());
        }
        // Covers both directions: a file listed as deleted must be gone, and one not listed must
        // still be there.
        for (const QString& f : files)
            QCOMPARE(QFile::exists(cache_file(f)), !deleted.contains(f));
    }

    void first_start_skips_migration() {
        ScopedDataDir dir;
        VxCache cache;
        int checks = 0;
        cache.set_migration_check([&checks] { ++checks; });
        cache.load();
        // Nothing has been saved in this directory yet, so there is nothing to migrate and the
        // check is not called.
        QCOMPARE(checks, 0);
        QVERIFY(cache.get_cache(CacheKeys::HOME).isEmpty()); // no message either
    }

    void save_and_read_back() {
        ScopedDataDir dir;
        VxCache cache;
        const QVariantMap marks{{"t1", QVariantMap{{"task_id", "t1"}}},
                                {"t2", QVariantMap{{"task_id", "t2"}}}};
        cache.save(CacheKeys::MARKS, marks);
        QCOMPARE(cache.get_cache(CacheKeys::MARKS), marks);
        QVERIFY(QFile::exists(cache_file("marks.data")));
        // A fresh cache (the next start) finds it through its prefix.
        VxCache next;
        next.set_migration_check({});
        next.load();
        QCOMPARE(next.get_cache(CacheKeys::MARKS), marks);
    }

    void save_with_expiry_replaces_the_older_file() {
        ScopedDataDir dir;
        VxCache cache;
        // Kept in variables because iso reads the clock. A second call could fall into the next
        // second and name another file.
        const QString first = iso(3600), second = iso(7200);
        cache.save(CacheKeys::HOME, {{"v", 1}}, first);
        cache.save(CacheKeys::HOME, {{"v", 2}}, second);
        QVERIFY(!QFile::exists(cache_file("home_" + first + ".data")));
        QVERIFY(QFile::exists(cache_file("home_" + second + ".data")));
        QCOMPARE(cache.get_cache(CacheKeys::HOME).value("v").toInt(), 2);
    }

    void failed_write_keeps_previous_file() {
        ScopedDataDir dir;
        VxCache cache;
        const QString first = iso(3600), second = iso(7200);
        cache.save(CacheKeys::HOME, {{"v", 1}}, first);
        // The new name is taken by a directory, so the write fails.
        QVERIFY(QDir().mkpath(cache_file("home_" + second + ".data")));
        // Must stand before the save that logs the warning. The test also fails if the expected
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: cannot open "));
        cache.save(CacheKeys::HOME, {{"v", 2}}, second);
        // The older file may be removed, and the key pointed at the new name, after a successful
        // write and not before. Here both the file and the mapping stay with version 1.
        QVERIFY(QFile::exists(cache_file("home_" + first + ".data")));
        QCOMPARE(cache.get_cache(CacheKeys::HOME).value("v").toInt(), 1);
    }

    // A kill in the middle of real cache saves leaves the file of the last save or of the one
    // under way, whole.
    void killed_mid_save_leaves_a_whole_file_data() {
        QTest::addColumn<int>("delay_us");
        for (const int us : {0, 300, 3000})
            QTest::newRow(qPrintable(QStringLiteral("%1 us into a write").arg(us))) << us;
    }

    void killed_mid_save_leaves_a_whole_file() {
        QFETCH(int, delay_us);
        ScopedDataDir dir;
        const auto child = quorb::test::kill_child_mid_write({dir.path()}, dir.path(), 2, delay_us);
        QVERIFY(child.killed_mid_write);
        int reported = 0;
        // The last matching line wins. mid(6) skips "saved ", so "saved 12" gives 12.
        for (const QString& line : child.lines)
            if (line.startsWith("saved ")) reported = line.mid(6).toInt();
        VxCache next;
        next.set_migration_check({});
        next.load();
        const QVariantMap home = next.get_cache(CacheKeys::HOME);
        const int n = home.value("n").toInt();
        // The kill can fall between the replacing of the file and the printed line. If the child
        // last said 4, the file may hold 4 or 5.
        QVERIFY2(n == reported || n == reported + 1, qPrintable(QString("file %1, child said %2").arg(n).arg(reported)));
        QCOMPARE(home.value("list").toList().size(), 300);
    }

    void damaged_file_reads_empty() {
        ScopedDataDir dir;
        QVERIFY(QDir().mkpath(VxCache::cache_dir()));
        QFile f(cache_file("download.data"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("garbage");
        f.close();
        VxCache cache;
        // load is not called here, yet the expected warning shows that get_cache goes to the file
        // by itself.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: "));
        QVERIFY(cache.get_cache(CacheKeys::DOWNLOAD_MODEL).isEmpty());
    }

    void clear_all_empties_directory_and_map() {
        ScopedDataDir dir;
        // load leaves saved-scene files alone, but clear_all has to remove them too.
        put("myTaskPlace_page_1.data");
        VxCache cache;
        cache.save(CacheKeys::MINE, {{"a", 1}});
        cache.clear_all();
        QVERIFY(QDir(VxCache::cache_dir()).entryList(QDir::Files).isEmpty());
        QVERIFY(cache.mapped_path(CacheKeys::MINE).isEmpty());
        QVERIFY(cache.get_cache(CacheKeys::MINE).isEmpty());
    }
};

// Takes cache_child as well, so this same executable serves as the process that gets killed.
QUORB_TEST_MAIN_WITH_CHILD(TestCache, cache_child)
#include "tst_cache.moc"
