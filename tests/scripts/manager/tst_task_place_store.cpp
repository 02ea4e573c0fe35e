// test-label: unit
// The saved-scene store: paging over store shapes, saves, updates and deletions read back from
// disk, the migration of the single-file store, and the faults it must not have (reused page
// names, re-migration, half writes, overwritten or foreign files, paging that shifts).
#include "engine/vx_serialized_file.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/manager/vx_cache.h"
#include "engine/vx_paths.h"
#include "test_support.h"

#include <QColor>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using quorb::test::ScopedDataDir;
using Store = TaskPlacePaginationManager;

namespace {

QVariantMap scene(qint64 id) {
    return {{"id", QString::number(id)}, {"bg_index", 1}, {"light_index", 0}, {"cover", "c.jpg"},
            {"list", QVariantList{}}, {"tasks", QVariantList{}}};
}

QString dir_file(const QString& name) { return VxCache::cache_dir() + "/" + name; }

QStringList ids_of(const QVariantList& scenes) {
    QStringList out;
    for (const QVariant& s : scenes) out << s.toMap().value("id").toString();
    return out;
}

// Writes pages of the given sizes straight to disk (ids count down from 1000, newest first) and
// the index naming them; the store then reads them as a fresh store would.
QStringList put_pages(const QList<int>& sizes) {
    QDir().mkpath(VxCache::cache_dir());
    QStringList names;
    int id = 1000;
    for (int p = 0; p < sizes.size(); ++p) {
        const QString name = QStringLiteral("myTaskPlace_page_%1.data").arg(9000 - p);
        QVariantList scenes;
        for (int i = 0; i < sizes[p]; ++i) scenes << scene(id--);
        vx::write_serialized(dir_file(name), {{"scenes", scenes}});
        names << name;
    }
    vx::write_serialized(dir_file(Store::INDEX_FILE_NAME), {{"list", names}});
    Store::inst()->clear_cache();
    return names;
}

QVariantMap index_on_disk() { return vx::read_serialized(dir_file(Store::INDEX_FILE_NAME)).data; }

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 g_ms = 1700000000000;

} // namespace

class TestTaskPlaceStore : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopedDataDir> _dir;
    Store* store() { return Store::inst(); }

private slots:
    void init() {
        _dir = std::make_unique<ScopedDataDir>();
        vx::set_data_dir(_dir->path());
        g_ms = 1700000000000;
        Store::set_clock([] { return g_ms; });
        store()->clear_cache();
    }
    void cleanup() {
        Store::set_clock(nullptr);
        _dir.reset();
    }

    void loads_data() {
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<int>("page_index");
        QTest::addColumn<int>("scenes");
        QTest::addColumn<bool>("has_more");
        QTest::addColumn<int>("next_index");
        QTest::newRow("4/3/10: the first load reads on to ten") << QList<int>{4, 3, 10} << 0 << 17 << false << 3;
        QTest::newRow("10/10: one page") << QList<int>{10, 10} << 0 << 10 << true << 1;
        QTest::newRow("10/10, then page 1") << QList<int>{10, 10} << 1 << 10 << false << 2;
        QTest::newRow("4/3/10, page 1: one page") << QList<int>{4, 3, 10} << 1 << 3 << true << 2;
        QTest::newRow("past the end") << QList<int>{10, 10} << 5 << 0 << false << 5;
        QTest::newRow("empty") << QList<int>{} << 0 << 0 << false << 0;
    }
    void loads() {
        QFETCH(QList<int>, pages);
        QFETCH(int, page_index);
        QFETCH(int, scenes);
        QFETCH(bool, has_more);
        QFETCH(int, next_index);
        const QStringList names = put_pages(pages);
        const QVariantMap answer = store()->load_scenes_paginated(page_index);
        QCOMPARE(answer.value("scenes").toList().size(), scenes);
        QCOMPARE(answer.value("has_more").toBool(), has_more);
        QCOMPARE(answer.value("next_page_index").toInt(), next_index);
        QCOMPARE(answer.value("next_page").toString(), has_more ? names.value(next_index) : QString());
        int before = 0;
        for (int p = 0; p < page_index && p < pages.size(); ++p) before += pages[p];
        if (scenes > 0) QCOMPARE(ids_of(answer.value("scenes").toList()).first(), QString::number(1000 - before));
    }

    // Saves, updates and deletions, each read back by a store that forgot its caches.
    void save_update_delete_read_back() {
        QVERIFY(!QDir(VxCache::cache_dir()).exists());
        for (int i = 1; i <= 11; ++i) {
            ++g_ms;
            QVERIFY(store()->save_scene(scene(i)));
        }
        store()->clear_cache();
        QCOMPARE(store()->get_page_count(), 2);
        QVariantMap first = store()->load_scenes_paginated();
        // The eleventh scene opened a page of its own at the front.
        QCOMPARE(ids_of(first.value("scenes").toList()).first(), QString("11"));
        QCOMPARE(ids_of(store()->get_all_scenes()),
                 (QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));

        QVariantMap changed = scene(4);
        changed.insert("light_index", 5);
        QVERIFY(store()->save_scene(changed, false));
        store()->clear_cache();
        QCOMPARE(store()->get_scene("4").value("light_index").toInt(), 5);
        QCOMPARE(store()->get_total_scene_count(), 11);

        // An update of a scene no page holds is stored as new.
        QTest::ignoreMessage(QtWarningMsg, "WARN: scene 77 not found, treating as new");
        QVERIFY(store()->save_scene(scene(77), false));
        QCOMPARE(ids_of(store()->get_all_scenes()).first(), QString("77"));

        // A page of one deleted: its file and its index entry go.
        const QString front = index_on_disk().value("list").toStringList().first();
        QVERIFY(store()->delete_scene("77"));
        QVERIFY(store()->delete_scene("11"));
        QVERIFY(!QFile::exists(dir_file(front)));
        store()->clear_cache();
        QCOMPARE(store()->get_page_count(), 1);
        QVERIFY(store()->delete_scene("5"));
        store()->clear_cache();
        QCOMPARE(ids_of(store()->get_all_scenes()), (QStringList{"10", "9", "8", "7", "6", "4", "3", "2", "1"}));
        QVERIFY(!store()->delete_scene("5"));
        QTest::ignoreMessage(QtWarningMsg, "ERR: scene_data must have id");
        QVERIFY(!store()->save_scene({{"bg_index", 1}}));
    }

    // A clock that does not move still gives every page a name of its own.
    void frozen_clock_migrates_23_scenes() {
        QVariantMap old;
        for (int i = 1; i <= 22; ++i) old.insert(QString("k%1").arg(i), scene(1700000000 + i));
        old.insert("odd", QVariantMap{{"id", "not a number"}});
        QDir().mkpath(VxCache::cache_dir());
        vx::write_serialized(dir_file(Store::OLD_FILE_NAME), old);
        store()->check_and_migrate();
        const QStringList pages = index_on_disk().value("list").toStringList();
        QCOMPARE(pages, (QStringList{"myTaskPlace_page_1700000000000.data", "myTaskPlace_page_1700000000001.data",
                                     "myTaskPlace_page_1700000000002.data"}));
        QVERIFY(index_on_disk().value("migrated").toBool());
        store()->clear_cache();
        const QStringList ids = ids_of(store()->get_all_scenes());
        QCOMPARE(ids.size(), 23);
        QCOMPARE(ids.first(), QString("1700000022"));
        QCOMPARE(ids.last(), QString("not a number"));
        QCOMPARE(store()->load_scenes_paginated(2).value("scenes").toList().size(), 3);
        QVERIFY(QFile::exists(dir_file(Store::OLD_FILE_NAME)));

        // A save after the migration: the front page is full, so the next free millisecond.
        QVERIFY(store()->save_scene(scene(1800000000)));
        QCOMPARE(index_on_disk().value("list").toStringList().first(), QString("myTaskPlace_page_1700000000003.data"));
    }

    // Deleting every migrated scene and starting again brings none of them back.
    void deleted_migrated_scenes_stay_deleted() {
        QVariantMap old;
        for (int i = 1; i <= 3; ++i) old.insert(QString::number(i), scene(i));
        QDir().mkpath(VxCache::cache_dir());
        vx::write_serialized(dir_file(Store::OLD_FILE_NAME), old);
        store()->check_and_migrate();
        QCOMPARE(store()->get_total_scene_count(), 3);
        for (const char* id : {"1", "2", "3"}) QVERIFY(store()->delete_scene(id));
        // A later write keeps the mark.
        QVERIFY(store()->save_scene(scene(9)));
        QVERIFY(store()->delete_scene("9"));
        store()->clear_cache();
        store()->check_and_migrate();
        QCOMPARE(store()->get_total_scene_count(), 0);
        QVERIFY(index_on_disk().value("migrated").toBool());
    }

    void migration_skips_what_is_not_old() {
        QTest::ignoreMessage(QtInfoMsg, "Data is already in new format, skipping migration");
        store()->migrate_from_old_format({{"list", QVariantList{scene(1)}}});
        store()->migrate_from_old_format({});
        QCOMPARE(store()->get_page_count(), 0);
        // An index with pages: no migration.
        put_pages({2});
        vx::write_serialized(dir_file(Store::OLD_FILE_NAME), {{"5", scene(5)}});
        store()->check_and_migrate();
        QCOMPARE(store()->get_total_scene_count(), 2);
    }

    // A front page that exists but cannot be read is left alone: the new scene opens a new page.
    void unreadable_front_page_is_never_overwritten_data() {
        QTest::addColumn<QVariant>("bad");
        QTest::newRow("garbage bytes") << QVariant();
        QTest::newRow("a value that is not plain") << QVariant(QColor(Qt::red));
    }
    void unreadable_front_page_is_never_overwritten() {
        QFETCH(QVariant, bad);
        const QStringList names = put_pages({3});
        const QString front = dir_file(names.first());
        if (bad.isValid()) {
            QVariantList scenes{scene(1000), scene(999)};
            scenes[1] = QVariantMap{{"id", "999"}, {"cover", bad}};
            vx::write_serialized(front, {{"scenes", scenes}});
        } else {
            QFile f(front);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("not a serialized file");
        }
        const QByteArray before = bytes_of(front);
        store()->clear_cache();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: failed to open page file "));
        QVERIFY(store()->save_scene(scene(2000)));
        QCOMPARE(bytes_of(front), before);
        const QStringList pages = index_on_disk().value("list").toStringList();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.last(), names.first());
    }

    // Names the store did not make are never opened, written or deleted.
    void foreign_index_entries_are_left_alone() {
        QDir().mkpath(VxCache::cache_dir());
        const QString outside = _dir->path() + "/x";
        vx::write_serialized(outside, {{"scenes", QVariantList{scene(5)}}});
        const QByteArray before = bytes_of(outside);
        vx::write_serialized(dir_file(Store::INDEX_FILE_NAME), {{"list", QStringList{"../x", "myTaskPlace_page_1.data/../../x"}}});
        store()->clear_cache();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WARN: index entry \\.\\./x is not a page file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WARN: index entry myTaskPlace_page_1.data/"));
        QCOMPARE(store()->get_total_scene_count(), 0);
        QVERIFY(!store()->delete_scene("5"));
        QVERIFY(store()->save_scene(scene(6)));
        QCOMPARE(bytes_of(outside), before);
        QCOMPARE(index_on_disk().value("list").toStringList().size(), 1);
        QVERIFY(Store::is_page_name("myTaskPlace_page_123.data"));
        QVERIFY(!Store::is_page_name("myTaskPlace_page_.data"));
        QVERIFY(!Store::is_page_name("myTaskPlace_page_12a.data"));
    }

    // A name already on disk (a page the index lost) is skipped as well.
    void page_names_skip_files_on_disk() {
        QDir().mkpath(VxCache::cache_dir());
        QFile f(dir_file("myTaskPlace_page_1700000000000.data"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(store()->save_scene(scene(1)));
        QCOMPARE(index_on_disk().value("list").toStringList(), QStringList{"myTaskPlace_page_1700000000001.data"});
        QCOMPARE(QFileInfo(dir_file("myTaskPlace_page_1700000000000.data")).size(), 0);
    }

    // An index that cannot be read is rebuilt from the pages on disk, newest first, so the next
    // save does not orphan every scene.
    void unreadable_index_keeps_the_pages() {
        const QStringList names = put_pages({10, 4});
        QFile f(dir_file(Store::INDEX_FILE_NAME));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("damaged");
        f.close();
        store()->clear_cache();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: failed to open index file "));
        QVERIFY(store()->save_scene(scene(5000)));
        store()->clear_cache();
        QCOMPARE(store()->get_total_scene_count(), 15);
        QCOMPARE(index_on_disk().value("list").toStringList().mid(1), names);
    }

    // A failed index write takes its new page back; the store reports the failure.
    void failed_index_write_reports_and_rolls_back() {
        QVERIFY(QDir().mkpath(dir_file(Store::INDEX_FILE_NAME)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: cannot open "));
        QVERIFY(!store()->save_scene(scene(1)));
        QCOMPARE(QDir(VxCache::cache_dir()).entryList({"myTaskPlace_page_*"}, QDir::Files), QStringList());
        QCOMPARE(store()->get_total_scene_count(), 0);
    }

    // Between two loads a scene is saved (a new front page) and a page is emptied: paging by the
    // page's name shows every scene once.
    void paging_follows_pages_that_move() {
        const QStringList names = put_pages({10, 1, 10});
        const QVariantMap first = store()->load_scenes_paginated();
        QCOMPARE(first.value("next_page").toString(), names[1]);
        const QStringList single = ids_of(store()->load_scenes_paginated(1).value("scenes").toList());
        QVERIFY(store()->delete_scene(single.first()));
        QVERIFY(store()->save_scene(scene(5000)));
        const QVariantMap second = store()->load_scenes_paginated(first.value("next_page_index").toInt(),
                                                                  first.value("next_page").toString());
        QCOMPARE(ids_of(second.value("scenes").toList()), ids_of(store()->load_scenes_paginated(2).value("scenes").toList()));
        QCOMPARE(ids_of(second.value("scenes").toList()).first(), QString("989"));
        QVERIFY(!second.value("has_more").toBool());
        // By position alone the front pages would come again.
        QCOMPARE(ids_of(store()->load_scenes_paginated(1).value("scenes").toList()).first(), QString("1000"));
    }

    // A kill in the middle of saves leaves every page and the index whole.
    void killed_mid_save_keeps_every_scene_data() {
        QTest::addColumn<int>("delay_us");
        for (const int us : {0, 300, 3000}) QTest::newRow(qPrintable(QStringLiteral("%1 us").arg(us))) << us;
    }
    void killed_mid_save_keeps_every_scene() {
        QFETCH(int, delay_us);
        const auto child = quorb::test::kill_child_mid_write({_dir->path()}, _dir->path(), 2, delay_us);
        QVERIFY(child.killed_mid_write);
        int reported = 0;
        for (const QString& line : child.lines)
            if (line.startsWith("saved ")) reported = line.mid(6).toInt();
        store()->clear_cache();
        const int n = store()->get_total_scene_count();
        QVERIFY2(n == reported || n == reported + 1, qPrintable(QString("stored %1, child said %2").arg(n).arg(reported)));
        for (const QString& page : index_on_disk().value("list").toStringList())
            QCOMPARE(vx::read_serialized(dir_file(page)).status, vx::SerializedStatus::Ok);
    }

    void registry_shares_records() {
        TaskPlaceInfoManager* registry = TaskPlaceInfoManager::inst();
        QVERIFY(!registry->get_info("s1"));
        TaskPlaceInfo* info = registry->update_info("s1", scene(1));
        QCOMPARE(registry->get_info("s1"), info);
        QSignalSpy updates(info, &TaskPlaceInfo::on_update);
        QCOMPARE(registry->update_info("s1", {{"light_index", 3.0}}), info);
        QCOMPARE(updates.size(), 1);
        QCOMPARE(info->light_index, 3);
        TaskPlaceInfo own;
        registry->register_info("s2", &own);
        QCOMPARE(registry->get_info("s2"), &own);
    }
};

// The child: saves scenes with a large record one after another, telling each.
static int store_child(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    vx::set_data_dir(QString::fromLocal8Bit(argv[2]));
    QVariantList big;
    for (int i = 0; i < 2000; ++i) big << QVariantMap{{"id", QString::number(i)}, {"transform", QVariantMap{{"x", i * 0.5}}}};
    // The watch starts with a page on disk, so the first write it sees replaces one.
    for (int i = 1; i < 100000; ++i) {
        QVariantMap s = scene(i);
        s.insert("list", big);
        if (!TaskPlacePaginationManager::inst()->save_scene(s)) return 1;
        std::printf("saved %d\n", i);
        std::fflush(stdout);
        if (i == 2) QThread::msleep(200);
    }
    return 0;
}

QUORB_TEST_MAIN_WITH_CHILD(TestTaskPlaceStore, store_child)
#include "tst_task_place_store.moc"
