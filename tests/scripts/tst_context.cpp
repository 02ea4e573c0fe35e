// test-label: unit
#include "engine/vx_paths.h"
#include "engine/vx_serialized_file.h"
#include "platform/secret_store/file_secret_store.h"
#include "platform/secret_store/memory_secret_store.h"
#include "scripts/data/account_info.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <cstdio>

using quorb::test::ScopedDataDir;

namespace {

// A context as a fresh run of the app sees it.
std::unique_ptr<VxContext> loaded_context() {
    // The task settings live in the TaskManager singleton, not in the context, and outlast any
    // context. Without the reset, values from an earlier step would look as if they had been
    // loaded.
    TaskManager::inst()->task_setting = TaskSettingsInfo();
    auto ctx = std::make_unique<VxContext>();
    ctx->load();
    return ctx;
}

void write_file(const QString& path, const QByteArray& bytes) {
    // The target may lie in a subdirectory that does not exist yet, such as model/ in the sweep
    // test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Task records that compress poorly, so a save writes about a megabyte.
QVariantMap bulky_tasks() {
    QVariantMap tasks;
    auto* rng = QRandomGenerator::global();
    for (int i = 0; i < 300; ++i) {
        QByteArray noise(2048, Qt::Uninitialized);
        rng->fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        tasks.insert(QStringLiteral("t%1").arg(i),
                     QVariantMap{{"task_id", i}, {"output", QString::fromLatin1(noise.toHex())}});
    }
    return tasks;
}

// The children of the kill and quit tests ("<exe> --child <mode> <data dir>"), on the real save
// path: "save" saves state 1, 2, 3, ... for ever, printing "saved N" once state N is written;
// "quit" saves one state and returns from main at once.
int context_child(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    const QByteArray mode = argv[2];
    vx::set_data_dir(QString::fromLocal8Bit(argv[3]));
    // Installed before the context loads, since load and save read and write the token through the
    // installed store. The memory store keeps the child away from the platform's own.
    SecretStore::install(std::make_unique<MemorySecretStore>());
    VxContext ctx;
    ctx.load();
    QVariantMap tasks = bulky_tasks();
    for (int n = 1; n < 1000000; ++n) {
        tasks.insert(QStringLiteral("state"), QVariantMap{{"n", n}});
        // The same n goes into task_dic and open_times, so the parent can check that both parts of
        // the file come from one save.
        ctx.task_dic = tasks;
        ctx.open_times = n;
        ctx.save();
        // Leaves without waiting for the writer. Whether the state still reaches the disk is then
        // up to the end of the application, which is what the quit test is about.
        if (mode == "quit") return 0;
        // save returns before the file is written. Without this wait "saved N" would be printed
        // too early, and the file could be more than one state away from the number reported.
        vx::SerializedWriter::inst().wait_for(VxContext::file_path());
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

// Covers how VxContext loads and saves its state: the file itself, the token that is kept in the
// SecretStore instead, the task settings held by TaskManager, and what is left when a file is
// damaged or a process killed. Saves go through the writer thread of SerializedWriter, so tests
// that look at the disk directly wait for it first.
class TestContext : public QObject {
    Q_OBJECT
    MemorySecretStore* _secrets = nullptr;

private slots:
    // Qt Test calls this before each test function and each data row, so no token or setting
    // carries over from one to the next.
    void init() {
        auto store = std::make_unique<MemorySecretStore>();
        // Taken before the move, because install takes ownership. The pointer is good for as long
        // as this store stays installed, so a test that installs another one must not use it.
        _secrets = store.get();
        SecretStore::install(std::move(store));
        TaskManager::inst()->task_setting = TaskSettingsInfo();
    }

    void first_start_gives_defaults() {
        ScopedDataDir dir;
        auto ctx = loaded_context();
        QCOMPARE(ctx->language, QStringLiteral("automatic"));
        QCOMPARE(ctx->guide_show, false);
        QVERIFY(ctx->scene_preload_lock.isEmpty());
        // An empty lock matches no version, so a fresh installation needs the preload.
        QVERIFY(ctx->needs_scene_preload());
        QVERIFY(ctx->account_token.isEmpty());
        QCOMPARE(ctx->app_version, QStringLiteral(QUORB_APP_VERSION));
        QCOMPARE(TaskManager::inst()->task_setting, TaskSettingsInfo());
        QCOMPARE(ctx->account_info->credits(), 0.0);
    }

    void round_trip() {
        ScopedDataDir dir;
        {
            auto ctx = loaded_context();
            ctx->account_token = QStringLiteral("secret-token");
            ctx->task_dic = {{"t1", QVariantMap{{"task_id", "t1"}, {"status", "queued"}}}};
            ctx->language = "de";
            ctx->guide_show = true;
            ctx->open_times = 7;
            ctx->login_env = "Sandbox";
            ctx->last_transaction_id = "tx-1";
            // The half second shows that the time is kept as a floating-point number; an integer
            // would drop it.
            ctx->first_open_time = 1700000000.5;
            ctx->checkin_data = {{"day", 3}};
            ctx->rewarded_ad_watch_count = 2;
            ctx->loaded_pages = {"scenes/task_detail/task_detail"};
            ctx->loaded_dialog = {"dialog_pre_rig"};
            ctx->collect_imgs = {"https://x/a.png"};
            ctx->uncollect_imgs = {"https://x/b.png"};
            ctx->img_create_model = "gpt_4o";
            ctx->t_pose = true;
            ctx->rigging_tasks_cache = {{"t1", QVariantMap{{"stage", 2}}}};
            ctx->model_generate_count = 4;
            ctx->image_dic = {{"run-time", 1}};
            // Set on the singleton, yet written by the context's save. loaded_context resets the
            // settings before loading, so the 12345 found later must come from the file.
            TaskManager::inst()->task_setting.face_limit = 12345;
            TaskManager::inst()->task_setting.pbr = true;
            ctx->save();
        }
        // There is no wait between the save above and this load, so a load has to see the values
        // of a save whose write may still be under way.
        auto ctx = loaded_context();
        QCOMPARE(ctx->account_token, QStringLiteral("secret-token"));
        QCOMPARE(ctx->task_dic.value("t1").toMap().value("status").toString(), QStringLiteral("queued"));
        QCOMPARE(ctx->language, QStringLiteral("de"));
        QCOMPARE(ctx->guide_show, true);
        QCOMPARE(ctx->open_times, 7);
        QCOMPARE(ctx->login_env, QStringLiteral("Sandbox"));
        QCOMPARE(ctx->last_transaction_id, QStringLiteral("tx-1"));
        QCOMPARE(ctx->first_open_time, 1700000000.5);
        QCOMPARE(ctx->checkin_data.value("day").toInt(), 3);
        QCOMPARE(ctx->rewarded_ad_watch_count, 2);
        QCOMPARE(ctx->loaded_pages, QStringList{"scenes/task_detail/task_detail"});
        QCOMPARE(ctx->loaded_dialog, QStringList{"dialog_pre_rig"});
        QCOMPARE(ctx->collect_imgs, QStringList{"https://x/a.png"});
        QCOMPARE(ctx->uncollect_imgs, QStringList{"https://x/b.png"});
        QCOMPARE(ctx->img_create_model, QStringLiteral("gpt_4o"));
        QCOMPARE(ctx->t_pose, false); // always written as false
        QCOMPARE(ctx->rigging_tasks_cache.value("t1").toMap().value("stage").toInt(), 2);
        QCOMPARE(ctx->model_generate_count, 4);
        QVERIFY(ctx->image_dic.isEmpty()); // run-time only
        QCOMPARE(TaskManager::inst()->task_setting.face_limit, 12345);
        QCOMPARE(TaskManager::inst()->task_setting.pbr, true);
    }

    void file_holds_exactly_its_keys_and_no_token() {
        ScopedDataDir dir;
        auto ctx = loaded_context();
        ctx->account_token = QStringLiteral("secret-token");
        ctx->save();
        const auto read = vx::read_serialized(VxContext::file_path());
        QCOMPARE(read.status, vx::SerializedStatus::Ok);
        // The count includes "token", whose key stays in the file with an empty value. A new saved
        // member changes this number.
        QCOMPARE(read.data.size(), 27);
        QVERIFY(read.data.contains("token"));
        QCOMPARE(read.data.value("token").toString(), QString());
        QCOMPARE(_secrets->read(VxContext::TOKEN_SECRET), QStringLiteral("secret-token"));
        QFile raw(VxContext::file_path());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!vx::gunzip(raw.readAll())->contains(QStringLiteral("secret-token").toUtf8()));
    }

    void unchanged_token_is_not_rewritten() {
        ScopedDataDir dir;
        auto ctx = loaded_context();
        ctx->account_token = "a";
        ctx->save();
        ctx->save();
        ctx->open_times = 3;
        ctx->save();
        // Three saves, one write to the store: the first stores "a", the second changes nothing
        // and the third changes open_times alone.
        QCOMPARE(_secrets->write_count(), 1);
        ctx->account_token.clear(); // signing out removes it from the store
        ctx->save();
        // Removing the token counts as a write as well, which takes the count from 1 to 2.
        QCOMPARE(_secrets->write_count(), 2);
        QVERIFY(_secrets->read(VxContext::TOKEN_SECRET).isEmpty());
    }

    void token_survives_a_restart_through_the_store() {
        ScopedDataDir dir;
        SecretStore::install(std::make_unique<FileSecretStore>(dir.file("secrets.bin")));
        {
            auto ctx = loaded_context();
            ctx->account_token = "persisted";
            ctx->save();
        }
        // A new store object on the same file, so the token has to come from the disk and not from
        // the memory of the first one.
        SecretStore::install(std::make_unique<FileSecretStore>(dir.file("secrets.bin")));
        QCOMPARE(loaded_context()->account_token, QStringLiteral("persisted"));
    }

    void token_left_in_file_moves_to_store() {
        ScopedDataDir dir;
        QVERIFY(
            vx::write_serialized(VxContext::file_path(), {{"token", "old-file-token"}, {"open_times", 2}}));
        auto ctx = loaded_context();
        // load accepts a token it finds in the file. The save that follows puts it into the store
        // and writes the file again with an empty value, and both are checked below.
        QCOMPARE(ctx->account_token, QStringLiteral("old-file-token"));
        ctx->save();
        QCOMPARE(_secrets->read(VxContext::TOKEN_SECRET), QStringLiteral("old-file-token"));
        QCOMPARE(vx::read_serialized(VxContext::file_path()).data.value("token").toString(), QString());
    }

    void old_file_without_some_keys() {
        ScopedDataDir dir;
        // An older build's file: a few keys only, settings without the newer fields.
        QVERIFY(vx::write_serialized(VxContext::file_path(),
                                     {{"guide_show", true},
                                      {"open_times", 9},
                                      {"task_setting", QVariantMap{{"face_limit", 30000}, {"unknown", 1}}}}));
        // Keys missing from the file must leave the defaults in place, and the unknown key inside
        // the settings must do no harm.
        auto ctx = loaded_context();
        QCOMPARE(ctx->guide_show, true);
        QCOMPARE(ctx->open_times, 9);
        QCOMPARE(ctx->language, QStringLiteral("automatic"));
        QCOMPARE(ctx->first_open_time, 0.0);
        QVERIFY(ctx->collect_imgs.isEmpty());
        QVERIFY(ctx->task_dic.isEmpty());
        const TaskSettingsInfo& s = TaskManager::inst()->task_setting;
        QCOMPARE(s.face_limit, 30000);
        // Not in the stored settings, so it takes its default, while face_limit next to it keeps
        // the stored 30000.
        QCOMPARE(s.z8_face_limit, 5000);
        QCOMPARE(s.model_version, QStringLiteral("v3.1-20260211"));
        QCOMPARE(s.texture_size, 2048);
        QCOMPARE(s.license, QStringLiteral("CC0"));
    }

    void z8_face_limit_rule_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("loaded");
        // A stored 0 turns into the default of 5000, whereas another value such as 8000 is taken
        // as it is.
        QTest::newRow("0 means not set") << 0 << 5000;
        QTest::newRow("kept") << 8000 << 8000;
    }

    void z8_face_limit_rule() {
        QFETCH(int, stored);
        QFETCH(int, loaded);
        ScopedDataDir dir;
        QVERIFY(vx::write_serialized(
            VxContext::file_path(),
            {{"task_setting", QVariantMap{{"z8_face_limit", stored}, {"face_limit", 0}}}}));
        // The context is dropped at once. What is checked next is its effect on the TaskManager
        // singleton.
        loaded_context();
        QCOMPARE(TaskManager::inst()->task_setting.z8_face_limit, loaded);
        QCOMPARE(TaskManager::inst()->task_setting.face_limit, 0); // only Z8 has the rule
    }

    void damaged_file_gives_defaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Builds one valid file and returns its bytes. They are read inside the lambda because the
        // temporary directory is deleted when it returns.
        const QByteArray good = [] {
            QTemporaryDir tmp;
            QVariantMap m{{"open_times", 5}, {"language", "fr"}};
            // A hundred entries of 80 characters make the file long enough for its first half to
            // be a stream cut off in the middle of the data.
            for (int i = 0; i < 100; ++i)
                m.insert(QString("pad%1").arg(i), QString(80, QChar('a' + i % 26)));
            vx::write_serialized(tmp.filePath("f"), m);
            QFile f(tmp.filePath("f"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QTest::newRow("truncated") << good.left(good.size() / 2) << "ERR: cannot decode";
        // Begins with the two bytes that mark gzip data, so a check of the beginning alone would
        // accept it; the failure has to come from unpacking.
        QTest::newRow("garbage") << QByteArray("\x1f\x8b garbage that is no gzip") << "ERR: cannot decode";
        QTest::newRow("empty file") << QByteArray() << "ERR: cannot decode";
        // Unpacks without error, but the content is no serialized map, so this row tests the step
        // after unpacking.
        QTest::newRow("gzip of no map") << vx::gzip("plain text") << "ERR: cannot decode";
    }

    void damaged_file_gives_defaults() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        ScopedDataDir dir;
        // Stored before the load, to show that a damaged file costs the user the settings but not
        // the sign-in.
        _secrets->write(VxContext::TOKEN_SECRET, "kept-in-store");
        write_file(VxContext::file_path(), bytes);
        // Anchored at the start and open at the end, so the text that follows the given words is
        // not compared.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(message)));
        auto ctx = loaded_context();
        // The undamaged file held 5 and "fr". Defaults here mean that nothing was taken over from
        // the readable part of a cut-off file.
        QCOMPARE(ctx->open_times, 0);
        QCOMPARE(ctx->language, QStringLiteral("automatic"));
        QCOMPARE(ctx->app_version, QStringLiteral(QUORB_APP_VERSION));
        QCOMPARE(ctx->account_token, QStringLiteral("kept-in-store")); // the file no longer holds it
    }

    void unreadable_file_gives_defaults() {
        ScopedDataDir dir;
        QVERIFY(QDir().mkpath(VxContext::file_path())); // a directory where the file should be
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: cannot open "));
        auto ctx = loaded_context();
        QCOMPARE(ctx->language, QStringLiteral("automatic"));
        QCOMPARE(ctx->app_version, QStringLiteral(QUORB_APP_VERSION));
        // Saving cannot replace a directory: reported, nothing thrown, members keep the change.
        ctx->open_times = 4;
        // An ignoreMessage call covers one message, so the failing save needs its own besides the
        // one for the load.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: cannot open "));
        ctx->save();
        // The warning comes from the writer thread. Without the wait the test could end before it
        // arrives and fail for the missing message.
        vx::SerializedWriter::inst().wait_idle(); // the writer thread says so
        QCOMPARE(ctx->open_times, 4);
    }

    void interrupted_save_leaves_previous_file() {
        ScopedDataDir dir;
        {
            auto ctx = loaded_context();
            ctx->open_times = 1;
            ctx->save();
        }
        // The file is opened directly below, past the writer, so the save has to be on disk by
        // then.
        vx::SerializedWriter::inst().wait_idle();
        // A save killed before its rename leaves only its temporary file beside the target.
        QFile complete(VxContext::file_path());
        QVERIFY(complete.open(QIODevice::ReadOnly));
        const QByteArray bytes = complete.readAll();
        complete.close();
        // The name is the target's plus a random-looking ending, and the content a third of a real
        // file. The load must read the target and not this one.
        write_file(VxContext::file_path() + ".Ab12Cd", bytes.left(bytes.size() / 3));
        auto ctx = loaded_context();
        QCOMPARE(ctx->open_times, 1);
        // Saving twice leaves one complete file with the latest values.
        ctx->open_times = 2;
        ctx->save();
        ctx->open_times = 3;
        ctx->save();
        // Two saves in quick succession may not overtake each other: state 3 has to win over state
        // 2.
        QCOMPARE(loaded_context()->open_times, 3);
    }

    // A kill at any moment of real saves leaves a whole file: the one written last, or the one
    // being written when the kill came after its rename; never a cut-off one.
    void killed_mid_save_leaves_a_whole_file_data() {
        QTest::addColumn<int>("delay_us");
        // The delays, in microseconds, spread the kill over different stages of a write, from its
        // very beginning to 30 ms later.
        for (const int us : {0, 300, 3000, 30000})
            QTest::newRow(qPrintable(QStringLiteral("%1 us into a write").arg(us))) << us;
    }

    void killed_mid_save_leaves_a_whole_file() {
        QFETCH(int, delay_us);
        ScopedDataDir dir;
        const auto child =
            quorb::test::kill_child_mid_write({"save", dir.path()}, dir.path(), 2, delay_us);
        QVERIFY(child.killed_mid_write);
        int reported = 0;
        for (const QString& line : child.lines)
            if (line.startsWith("saved ")) reported = line.mid(6).toInt();
        // At least two saves were finished before the kill, so there was a whole earlier file that
        // a careless write could have destroyed.
        QVERIFY(reported >= 2);
        // Read directly and not through a context, because load answers a damaged file with
        // defaults and would hide the status checked here.
        const auto read = vx::read_serialized(VxContext::file_path());
        QCOMPARE(read.status, vx::SerializedStatus::Ok);
        const int n = read.data.value("open_times").toInt();
        // With 7 as the last number reported, the file may hold 7, or 8 if the kill came after the
        // rename but before the line was printed.
        QVERIFY2(n == reported || n == reported + 1, qPrintable(QString("file %1, child said %2").arg(n).arg(reported)));
        const QVariantMap tasks = read.data.value("task_dic").toMap();
        // Both numbers were set from the same n, so a difference would mean a file mixed from two
        // saves.
        QCOMPARE(tasks.value("state").toMap().value("n").toInt(), n);
        QCOMPARE(tasks.size(), 301);
    }

    // A save returns before its write; the application's end waits for it.
    void quitting_waits_for_the_last_write() {
        ScopedDataDir dir;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // Runs this same executable again, which ends up in context_child with the mode "quit".
        child.start(QCoreApplication::applicationFilePath(), {"--child", "quit", dir.path()});
        // Returns false after 30 seconds, so a child that hangs while it waits for its writer
        // fails the test instead of blocking it.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        const auto read = vx::read_serialized(VxContext::file_path());
        QCOMPARE(read.status, vx::SerializedStatus::Ok);
        // The quit mode leaves in its first round, so the state is 1, with the 300 bulky records
        // and "state" making up 301.
        QCOMPARE(read.data.value("open_times").toInt(), 1);
        QCOMPARE(read.data.value("task_dic").toMap().size(), 301);
    }

    // The temporary files of saves that earlier runs could not finish go at the next start; a
    // temporary file of this run, and files that only look alike, stay.
    void start_up_sweeps_stale_temporary_files() {
        ScopedDataDir dir;
        // The pattern is a file name, eight hex digits and ".part", both in the data directory
        // itself and in its subdirectories.
        const QStringList stale{"global_context.data.0badf00d.part", "data_cache/home.data.12345678.part",
                                "model/abc.glb.deadbeef.part"};
        // Near misses: no digits at all, seven digits instead of eight, and the plain file. The
        // last name fits the pattern exactly, so its age alone can save it.
        const QStringList kept{"model/abc.glb.part", "model/abc.glb.1234567.part", "model/abc.glb",
                               "global_context.data.cafe0123.part" /* this run's */};
        for (const QString& name : stale + kept) write_file(dir.file(name), "x");
        const QDateTime hour_ago = QDateTime::currentDateTimeUtc().addSecs(-3600);
        // mid(0, 3) makes the three near misses old too, so they survive for their names and not
        // for being new. The fourth keeps its current time.
        for (const QString& name : stale + kept.mid(0, 3)) {
            QFile f(dir.file(name));
            // setFileTime works on an open file only. ReadWrite opens it without cutting off its
            // content.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(hour_ago, QFileDevice::FileModificationTime));
        }
        loaded_context();
        // The files are looked at once the writer has nothing left to do, so work that the load
        // handed to its thread is finished as well.
        vx::SerializedWriter::inst().wait_idle();
        for (const QString& name : stale) QVERIFY2(!QFile::exists(dir.file(name)), qPrintable(name));
        for (const QString& name : kept) QVERIFY2(QFile::exists(dir.file(name)), qPrintable(name));
    }

    void scene_preload_lock() {
        ScopedDataDir dir;
        {
            auto ctx = loaded_context();
            QVERIFY(ctx->needs_scene_preload());
            ctx->update_scene_preload_lock();
            QVERIFY(!ctx->needs_scene_preload());
        }
        // No save is called in this test, so update_scene_preload_lock must have written the file
        // itself.
        QCOMPARE(vx::read_serialized(VxContext::file_path()).data.value("scene_preload_lock").toString(),
                 QStringLiteral(QUORB_APP_VERSION));
        auto ctx = loaded_context();
        QVERIFY(!ctx->needs_scene_preload());
        // The lock holds the version that did the preload. After an update the two differ, and the
        // preload is due again.
        ctx->app_version = "99.0.0"; // a build with another version
        QVERIFY(ctx->needs_scene_preload());
    }

    void app_version_per_platform_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("version");
        // The two mobile platforms have version numbers of their own in Env, and the remaining
        // rows use the version of the build.
        QTest::newRow("iOS") << int(DevicePlatform::IOS) << Env::IOS_VERSION;
        QTest::newRow("Android") << int(DevicePlatform::ANDROID) << Env::ANDROID_VERSION;
        QTest::newRow("Windows") << int(DevicePlatform::WINDOWS) << QStringLiteral(QUORB_APP_VERSION);
        QTest::newRow("macOS") << int(DevicePlatform::MAC) << QStringLiteral(QUORB_APP_VERSION);
        QTest::newRow("others") << int(DevicePlatform::OTHERS) << QStringLiteral(QUORB_APP_VERSION);
    }

    void app_version_per_platform() {
        QFETCH(int, platform);
        QFETCH(QString, version);
        // The platform is passed in, so each row can be checked on whatever system the tests run
        // on.
        QCOMPARE(VxContext::app_version_for(platform), version);
    }

    void balance_signals_every_assignment() {
        AccountInfo info;
        QSignalSpy spy(&info, &AccountInfo::on_wallet_changed);
        info.set_credits(15);
        info.set_credits(15);
        // Setting 15 twice gives two signals. Listeners may count on one for each assignment, so
        // set_credits must not skip an unchanged value.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(info.credits(), 15.0);
    }
};

// Passes context_child along for the kill and quit tests. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QUORB_TEST_MAIN_WITH_CHILD(TestContext, context_child)
#include "tst_context.moc"
