// test-label: unit
#include "engine/vx_paths.h"
#include "platform/secret_store/memory_secret_store.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/rigging_pipeline.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/task_network.h"
#include "scripts/network/user_network.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "test_support.h"
#include "../network/network_test_env.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QtTest>

#include <chrono>
#include <memory>

using quorb::test::run;

namespace {

// What the files hold, read by fresh instances as the next run of the app would.
QVariantMap disk_cache(CacheKeys key) {
    // A new VxCache is used instead of VxCache::inst(), so a dictionary changed in memory but not
    // yet written shows up here as missing or old.
    VxCache fresh;
    return fresh.get_cache(key);
}

// The caller owns the result, and loading it leaves the dictionaries of VxContext::inst() as they
// are, so a test can compare memory and disk side by side.
std::unique_ptr<VxContext> disk_context() {
    auto ctx = std::make_unique<VxContext>();
    ctx->load();
    return ctx;
}

// The parent directory is made first because QFile::open does not create it. QVERIFY needs a void
// function, and a failed open is recorded and ends this helper, not the test that called it.
void touch(const QString& relative) {
    const QString path = vx::data_path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2000, 'x'));
}

// Polling loops wait 10 ms instead of 2 s.
QCoro::Task<> short_sleep(double) { co_await QCoro::sleepFor(std::chrono::milliseconds(10)); }

// The order is kept, so comparing two results checks the sequence of the sub-tasks as well as
// which ones are there.
QJsonArray ids_of(const QJsonArray& subs) {
    QJsonArray ids;
    for (const QJsonValue& v : subs) ids.append(v.toObject().value("task_id"));
    return ids;
}

} // namespace

// Tests for TaskManager against an in-process fake service. The usual path is to create a task at
// the fake, move its clock with advance_tasks, fetch the answer and hand it to load_data, then
// compare the live record, the VxContext dictionaries and the files. The data directory and the
// fake are new for each test, but TaskManager and VxContext are singletons shared by all of them,
// so init() has to empty them.
class TestTaskManager : public QObject {
    Q_OBJECT

    std::unique_ptr<quorb::test::ScopedDataDir> _data;
    // Declared after _data so that it is also destroyed first, the same order cleanup() uses.
    std::unique_ptr<quorb::test::FakeEnv> _env;

    // Valid only between init() and cleanup(), which build and destroy the environment behind it.
    fake::FakeService& fake() { return _env->fake; }

    // An empty id means the fake refused the body. The test is not failed here, so the warning is
    // what links a later failure on an empty id to its cause.
    QString create(const QJsonObject& body) {
        const QString id = fake().create_task(body);
        if (id.isEmpty()) qWarning() << "the fake refused" << body;
        return id;
    }
    // With the fake's default timing the task starts as queued; the tests below find it running
    // after 5 fake seconds and at success after 60.
    QString create_model() {
        return create({{"task_type", "image_to_model"}, {"image", "https://img.example/a.jpg"}});
    }

    // The task detail answer's "data".
    QJsonObject detail(const QString& id) {
        const VxResponse res = run(TaskNetwork().task_detail(id));
        return res.json().value("data").toObject();
    }
    // Asks the fake anew on each call, so it shows the task as it is at that moment and adds to
    // the request count. The answer's sub-tasks are left out, which makes a load of this record
    // alone the "not supplied" case of load_data.
    QJsonObject record(const QString& id) { return detail(id).value("tasks").toArray().first().toObject(); }

    // The user's task list answer's "data".
    QJsonObject task_list() {
        const VxResponse res = run(UserNetwork::gallery(0, 50));
        return res.json().value("data").toObject();
    }

private slots:
    // Qt Test calls this once before the first init(), so the store is in place when init() signs
    // in.
    void initTestCase() { SecretStore::install(std::make_unique<MemorySecretStore>()); }

    void init() {
        _data = std::make_unique<quorb::test::ScopedDataDir>();
        _env = std::make_unique<quorb::test::FakeEnv>();
        _env->sign_in();
        // What an earlier test left in the singletons would change the outcome of the next: an id
        // already in the store, for instance, is not filed among the created images.
        TaskManager::inst()->reset();
        VxContext* ctx = VxContext::inst();
        ctx->task_dic.clear();
        ctx->image_dic.clear();
        ctx->download_dic.clear();
        ctx->marks_dic.clear();
        ctx->rigging_tasks_cache.clear();
        ctx->task_anim_cache.clear();
    }

    void cleanup() {
        // Restored here and not at the end of the test that sets it, because a failed check
        // returns from the test early.
        TaskInfo::set_sleeper(nullptr);
        // The records, and the loops that follow them, are let go while the fake still stands; the
        // environment and then the directory go after that.
        TaskManager::inst()->reset();
        _env.reset();
        _data.reset();
    }

    // Every load of one id, from any answer, hands out the same record, so a merge made through
    // one load reaches the listeners of the others.
    void one_record_per_id() {
        const QString a = create_model();
        // The second task is there to show that loading an answer about one task leaves the
        // records of the others in the store.
        const QString b = create_model();
        TaskManager* m = TaskManager::inst();

        const QJsonObject list = task_list();
        const QList<TaskInfo*> first = m->load_data(list.value("tasks").toArray(), false,
                                                    list.value("sub_tasks").toArray());
        QCOMPARE(first.size(), 2);
        QCOMPARE(m->store_size(), 2);
        TaskInfo* info = m->get_info(a);
        QVERIFY(info);
        QCOMPARE(info->status, QStringLiteral("queued"));
        int changed = 0;
        // Connected after the first load, so only the merge below is counted.
        connect(info, &TaskInfo::on_changed, this, [&changed] { ++changed; });

        fake().advance_tasks(5);   // running, about half way
        const QJsonObject d = detail(a);
        const QList<TaskInfo*> second = m->load_data(d.value("tasks").toArray(), false,
                                                     d.value("sub_tasks").toArray());
        // Compares pointers: the merge has to update the existing object, since listeners are
        // connected to it and would not hear a replacement.
        QCOMPARE(second.first(), info);
        QCOMPARE(m->get_info(a), info);
        QCOMPARE(info->status, QStringLiteral("running"));
        QVERIFY(info->progress > 0);
        // Status and progress both changed, yet the merge announces them with one signal.
        QCOMPARE(changed, 1);
        QCOMPARE(m->store_size(), 2);
        // The detail answer did not mention b, whose record stays. Asking for an unknown id gives
        // null.
        QVERIFY(m->get_info(b) && m->get_info(b) != info);
        QVERIFY(!m->get_info("unknown"));
        // Every record is kept in the task dictionary under its id.
        QCOMPARE(VxContext::inst()->task_dic.value(a).toMap().value("status").toString(),
                 QStringLiteral("running"));
    }

    // Which records a create flow files among the created images, with the cache file read back.
    void filing_data() {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("from_create");
        QTest::addColumn<bool>("known_before");
        QTest::addColumn<bool>("filed");
        const QJsonObject image{{"task_type", "image_to_model"}, {"image", "https://img.example/a.jpg"}};
        const QJsonObject text{{"task_type", "text_to_model"}, {"prompt", "a fox"}};
        const QJsonObject gen{{"task_type", "generate_image"}, {"model_version", "gpt_4o"}, {"prompt", "a fox"}};
        QTest::newRow("image to model from a create flow") << image << true << false << true;
        QTest::newRow("generated image from a create flow") << gen << true << false << true;
        QTest::newRow("text to model is not filed") << text << true << false << false;
        QTest::newRow("not from a create flow") << image << false << false << false;
        QTest::newRow("already known is not filed again") << image << true << true << false;
    }

    void filing() {
        QFETCH(QJsonObject, body);
        QFETCH(bool, from_create);
        QFETCH(bool, known_before);
        QFETCH(bool, filed);
        TaskManager* m = TaskManager::inst();
        const QString id = create(body);
        // This first load does not come from a create flow, so it stores the record without filing
        // it. The load below does, but finds the id known and files nothing.
        if (known_before) m->load_data(QJsonArray{record(id)});

        m->load_data(QJsonArray{record(id)}, from_create);
        QCOMPARE(VxContext::inst()->image_dic.contains(id), filed);
        // No save is called in this test, so load_data itself has to write the file when it files
        // a record.
        QCOMPARE(disk_cache(CacheKeys::CREATE_IMAGE).contains(id), filed);
        if (!filed) return;

        // A later load of any kind refreshes the filed entry, on disk too.
        fake().advance_tasks(60);
        // Loaded without the create flag: the refresh depends on the entry being filed already. It
        // was written as queued, and 60 fake seconds later the file has to say success.
        m->load_data(QJsonArray{record(id)});
        QCOMPARE(disk_cache(CacheKeys::CREATE_IMAGE).value(id).toMap().value("status").toString(),
                 QStringLiteral("success"));
        QCOMPARE(disk_cache(CacheKeys::CREATE_IMAGE).size(), 1);
    }

    // A list handed over without sub-tasks (bookmarks, created images) leaves a live record's
    // sub-task list as it is; a supplied list, even an empty one, replaces it.
    void sub_tasks_supplied_or_not_data() {
        QTest::addColumn<QString>("handover");
        QTest::addColumn<int>("expected");
        QTest::newRow("not supplied") << "none" << 2;
        QTest::newRow("not supplied, stale stored copy") << "stale copy" << 2;
        QTest::newRow("supplied and empty") << "empty" << 0;
        QTest::newRow("supplied for other tasks only") << "other" << 0;
        QTest::newRow("supplied with one of its own") << "one" << 1;
    }

    // Sets up two conversions of the model and one of another, then loads the model's record again
    // in the way the row names. The live record starts with 2 sub-tasks and must end with the
    // expected number.
    void sub_tasks_supplied_or_not() {
        QFETCH(QString, handover);
        QFETCH(int, expected);
        TaskManager* m = TaskManager::inst();
        const QString model = create_model();
        const QString other = create_model();
        fake().advance_tasks(60);
        create({{"task_type", "convert_model"}, {"original_model_task_id", model}, {"format", "FBX"}});
        create({{"task_type", "convert_model"}, {"original_model_task_id", model}, {"format", "OBJ"}});
        create({{"task_type", "convert_model"}, {"original_model_task_id", other}, {"format", "STL"}});

        const QJsonObject list = task_list();
        const QJsonArray all_subs = list.value("sub_tasks").toArray();
        // The list holds the sub-tasks of both models, 3 in all; load_data gives each record its
        // own, so this model gets 2.
        m->load_data(list.value("tasks").toArray(), false, all_subs);
        TaskInfo* info = m->get_info(model);
        QVERIFY(info);
        QCOMPARE(info->sub_tasks.size(), 2);
        const QJsonArray live_ids = ids_of(info->sub_tasks);

        QJsonObject rec = record(model);
        // Splits the three by the model they came from: two in own, one in others.
        QJsonArray own, others;
        for (const QJsonValue& v : all_subs)
            (v.toObject().value("original_task_id").toString() == model ? own : others).append(v);
        // This branch and the "empty" one differ only in whether the third argument is passed, so
        // load_data must tell an omitted list from an empty one: the first keeps 2 sub-tasks, the
        // second leaves 0.
        if (handover == "none") {
            m->load_data(QJsonArray{rec});
        } else if (handover == "stale copy") {
            // The empty list sits inside the record itself and does not count as supplied, so the
            // live record keeps its 2.
            rec.insert("sub_tasks", QJsonArray());
            m->load_data(QJsonArray{rec});
        } else if (handover == "empty") {
            m->load_data(QJsonArray{rec}, false, QJsonArray());
        } else if (handover == "other") {
            // The list is supplied but names no sub-task of this model, so after filtering it has
            // the same effect as an empty one: 0.
            m->load_data(QJsonArray{rec}, false, others);
        } else {
            m->load_data(QJsonArray{rec}, false, QJsonArray{own.first()});
        }
        QCOMPARE(m->get_info(model), info);
        QCOMPARE(info->sub_tasks.size(), expected);
        if (expected == 2) QCOMPARE(ids_of(info->sub_tasks), live_ids);
        // The stored copy shows what the live record holds.
        QCOMPARE(VxContext::inst()->task_dic.value(model).toMap().value("sub_tasks").toList().size(),
                 expected);
    }

    // Follows a bookmark through the live record, marks_dic and the cache file, across a simulated
    // restart and until it is removed.
    void bookmarks() {
        TaskManager* m = TaskManager::inst();
        VxContext* ctx = VxContext::inst();

        // Nothing known of the task: nothing is stored.
        m->set_task_marked("fa4e9999-0000-4000-8000-000000009999", true);
        QVERIFY(ctx->marks_dic.isEmpty());
        QVERIFY(disk_cache(CacheKeys::MARKS).isEmpty());

        const QString id = create_model();
        m->load_data(QJsonArray{record(id)});
        TaskInfo* info = m->get_info(id);
        int changed = 0;
        connect(info, &TaskInfo::on_changed, this, [&changed] { ++changed; });
        m->set_task_marked(id, true);
        // Setting the mark it already has changes nothing and must stay silent, so the count below
        // is 1 and not 2.
        m->set_task_marked(id, true);
        QVERIFY(info->is_marked);
        QCOMPARE(changed, 1);
        QCOMPARE(disk_cache(CacheKeys::MARKS).value(id), ctx->task_dic.value(id));

        // The next run: the bookmark dictionary comes from its file and marks the loaded record.
        m->reset();
        // Taking the dictionary from the file makes the mark on the reloaded record depend on what
        // was saved, not on what memory still held.
        ctx->marks_dic = disk_cache(CacheKeys::MARKS);
        m->load_data(QJsonArray{record(id)});
        // Fetched again because reset() emptied the store that the earlier pointer came from.
        info = m->get_info(id);
        QVERIFY(info->is_marked);

        m->set_task_marked(id, false);
        QVERIFY(!info->is_marked);
        QVERIFY(!disk_cache(CacheKeys::MARKS).contains(id));
    }

    // A deletion at the service announces itself before the record turns "deleted", then every
    // local trace goes: dictionaries, cache files, the context file, rigging and animation
    // entries, downloaded files. Another task's traces stay.
    void deletion_clears_every_trace() {
        TaskManager* m = TaskManager::inst();
        VxContext* ctx = VxContext::inst();
        const QString gone = create_model();
        const QString kept = create_model();
        // Loaded as coming from a create flow, so both tasks are filed among the created images
        // and the deletion has an entry to remove there.
        m->load_data(QJsonArray{record(gone), record(kept)}, true);
        m->set_task_marked(gone, true);
        m->set_task_marked(kept, true);
        ctx->download_dic.insert(gone, QVariantList{0});
        ctx->download_dic.insert(kept, QVariantList{2});
        // The entries put straight into the dictionaries reach the disk only through this save and
        // the context's save below. Without them the check that the kept task is still in the
        // files would fail.
        VxCache::inst()->save(CacheKeys::DOWNLOAD_MODEL, ctx->download_dic);
        // Only the deleted task gets a rigging and an animation entry, so both dictionaries can be
        // expected to be entirely empty afterwards.
        ctx->rigging_tasks_cache.insert(gone, QVariantMap{{"pre_rig_task_id", "x"}, {"stage", "pre_rig"}});
        ctx->task_anim_cache.insert(gone, QVariantMap{{"anims", QVariantList()}});
        ctx->save();
        for (const QString& f : {"cover/" + gone + ".webp", "model/" + gone + ".glb", "model/" + kept + ".glb"})
            touch(f);

        TaskInfo* info = m->get_info(gone);
        QStringList seen;
        // The status is read when the signal arrives, so "queued" in the recorded text proves that
        // the announcement came before the record changed.
        connect(VxUISignals::inst(), &VxUISignals::vx_delete_task_server, this,
                [&seen, info](const QString& id) { seen << "bus " + id + " " + info->status; });
        connect(info, &TaskInfo::on_changed, this, [&seen, info] { seen << "changed " + info->status; });

        const VxResponse res = run(m->delete_task_and_clear_cache(gone));
        // The signal object outlives this function while the lambda refers to its local variables.
        // The disconnect stands before the checks because a failed one returns at once.
        disconnect(VxUISignals::inst(), nullptr, this, nullptr);
        QVERIFY(res.success);
        QCOMPARE(seen, QStringList({"bus " + gone + " queued", "changed deleted"}));
        QVERIFY(!m->get_info(gone));
        QVERIFY(m->get_info(kept));

        // Requiring the kept task in each file shows that one entry was taken out, not that the
        // file was emptied or lost.
        for (CacheKeys key : {CacheKeys::CREATE_IMAGE, CacheKeys::MARKS, CacheKeys::DOWNLOAD_MODEL}) {
            const QVariantMap d = disk_cache(key);
            QVERIFY2(!d.contains(gone) && d.contains(kept), qPrintable(QString::number(int(key))));
        }
        const auto next = disk_context();
        QVERIFY(!next->task_dic.contains(gone) && next->task_dic.contains(kept));
        QVERIFY(next->rigging_tasks_cache.isEmpty());
        QVERIFY(next->task_anim_cache.isEmpty());
        QVERIFY(!QFile::exists(vx::data_path("cover/" + gone + ".webp")));
        QVERIFY(!QFile::exists(vx::data_path("model/" + gone + ".glb")));
        QVERIFY(QFile::exists(vx::data_path("model/" + kept + ".glb")));
        QVERIFY(m->rigging()->stage_table().isEmpty());
        // 4006 is the service's "task not found" code, so the task is gone there too.
        QCOMPARE(run(TaskNetwork().task_detail(gone, false)).json().value("code").toInt(), 4006);
    }

    void failed_deletion_changes_nothing() {
        TaskManager* m = TaskManager::inst();
        VxContext* ctx = VxContext::inst();
        const QString id = create_model();
        m->load_data(QJsonArray{record(id)}, true);
        m->set_task_marked(id, true);
        ctx->save();
        // Replaces the answer to the DELETE request with an error, so the task stays at the
        // service.
        fake().script_reply("DELETE", "task/" + id, fake::Reply::error(5000, "busy"));
        int announced = 0;
        connect(VxUISignals::inst(), &VxUISignals::vx_delete_task_server, this, [&announced] { ++announced; });

        const VxResponse res = run(m->delete_task_and_clear_cache(id));
        disconnect(VxUISignals::inst(), nullptr, this, nullptr);
        QVERIFY(!res.success);
        // The service is asked first, and the announcement and the clean-up follow only on
        // success. After an error the record, the dictionaries and the files all keep the task.
        QCOMPARE(announced, 0);
        QCOMPARE(m->get_info(id)->status, QStringLiteral("queued"));
        QVERIFY(disk_cache(CacheKeys::CREATE_IMAGE).contains(id));
        QVERIFY(disk_cache(CacheKeys::MARKS).contains(id));
        QVERIFY(disk_context()->task_dic.contains(id));
    }

    // Dropping a task from the device only: every local trace goes, read back from disk, and
    // the service is not told.
    void clear_cache_stays_on_the_device() {
        TaskManager* m = TaskManager::inst();
        const QString id = create_model();
        m->load_data(QJsonArray{record(id)}, true);
        m->set_task_marked(id, true);
        // Puts the task into the context file first; otherwise the check that it is gone from
        // there would pass without proving anything.
        VxContext::inst()->save();
        // Drops the requests made during setup, so one found after clear_cache can only have come
        // from it.
        fake().clear_requests();

        m->clear_cache(id);
        QVERIFY(fake().requests().isEmpty());
        QVERIFY(!m->get_info(id));
        QVERIFY(!disk_cache(CacheKeys::CREATE_IMAGE).contains(id));
        QVERIFY(!disk_cache(CacheKeys::MARKS).contains(id));
        QVERIFY(!disk_context()->task_dic.contains(id));
        QCOMPARE(record(id).value("task_id").toString(), id);   // still at the service
    }

    // A task that leaves the device, cleared there or deleted at the service, takes its record
    // along: the loop following it stops quietly (no 4006 "failed", no toast), the record is
    // freed once the current event is over, and a later load of the id makes one live record.
    void left_record_is_freed_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("cleared on the device") << false;
        QTest::newRow("deleted at the service") << true;
    }

    void left_record_is_freed() {
        QFETCH(bool, deleted);
        TaskInfo::set_sleeper(&short_sleep);
        TaskManager* m = TaskManager::inst();
        const QString id = create_model();
        const QString path = "/api/task/" + id;
        m->load_data(QJsonArray{record(id)});
        // A QPointer turns null when its object is destroyed, which lets the test see the record
        // being freed without touching freed memory.
        QPointer<TaskInfo> info = m->get_info(id);
        QStringList statuses;
        connect(info, &TaskInfo::on_changed, this, [&statuses, info] { statuses << info->status; });
        info->start_polling();
        // One of the three requests was made by record() above, so the polling loop has fetched at
        // least twice.
        QTRY_VERIFY(fake().requests_to(path).size() >= 3);   // it is followed

        if (deleted) QVERIFY(run(m->delete_task_and_clear_cache(id)).success);
        else m->clear_cache(id);
        QVERIFY(!m->get_info(id));
        // The store forgets the id at once but the object goes later, so this has to run the event
        // loop while it waits.
        QTRY_VERIFY(info.isNull());
        const qsizetype fetched = fake().requests_to(path).size();
        // 100 ms is about ten rounds of the 10 ms sleeper, enough for a loop that was still alive
        // to add requests to the count.
        QTest::qWait(100);
        QCOMPARE(fake().requests_to(path).size(), fetched);
        // A deletion tells the listeners once with "deleted"; clearing on the device tells them
        // nothing.
        QCOMPARE(statuses, deleted ? QStringList{"deleted"} : QStringList());
        QVERIFY(_env->toast_keys().isEmpty());
        // A deleted task cannot be fetched again, so the reload is tried only for the cleared one.
        if (deleted) return;

        m->load_data(QJsonArray{record(id)});
        int live = 0;
        // Counts the manager's child objects instead of asking the store, which gives one record
        // per id and could not reveal an older one left behind.
        for (const TaskInfo* t : m->findChildren<TaskInfo*>()) live += t->task_id == id ? 1 : 0;
        QCOMPARE(live, 1);
        QCOMPARE(m->get_info(id)->status, QStringLiteral("queued"));
    }

    void settings_labels_data() {
        QTest::addColumn<QString>("model_version");
        QTest::addColumn<int>("face_limit");
        QTest::addColumn<int>("z8_face_limit");
        QTest::addColumn<bool>("hd");
        QTest::addColumn<int>("texture_size");
        QTest::addColumn<int>("faces");
        QTest::addColumn<QString>("label");
        QTest::newRow("defaults") << "v3.1-20260211" << 50000 << 5000 << false << 2048 << 50000 << "2048x2048";
        QTest::newRow("unset face limit") << "v3.1-20260211" << 0 << 0 << false << 1024 << 50000 << "1024x1024";
        QTest::newRow("z8 unset") << "Z8-20260311" << 20000 << 0 << false << 512 << 5000 << "512x512";
        QTest::newRow("z8 set") << "Z8-20260311" << 20000 << 8000 << false << 512 << 8000 << "512x512";
        QTest::newRow("hd whatever the size") << "v3.1-20260211" << 30000 << 0 << true << 1024 << 30000 << "LOC_HD_TEXTURES";
        QTest::newRow("size 0 becomes 2048") << "v3.1-20260211" << 30000 << 0 << false << 0 << 30000 << "2048x2048";
    }

    // A model version starting with Z8 takes its limit from z8_face_limit and falls back to 5000;
    // the others take face_limit and fall back to 50000. In the "z8 unset" row the 20000 in
    // face_limit is therefore ignored and the result is 5000.
    void settings_labels() {
        QFETCH(QString, model_version);
        QFETCH(int, face_limit);
        QFETCH(int, z8_face_limit);
        QFETCH(bool, hd);
        QFETCH(int, texture_size);
        QFETCH(int, faces);
        QFETCH(QString, label);
        TaskManager* m = TaskManager::inst();
        // The settings belong to the shared manager, so they are copied here and put back at the
        // end.
        const TaskSettingsInfo before = m->task_setting;
        m->task_setting.model_version = model_version;
        m->task_setting.face_limit = face_limit;
        m->task_setting.z8_face_limit = z8_face_limit;
        m->task_setting.hd_texture = hd;
        m->task_setting.texture_size = texture_size;
        QCOMPARE(m->get_current_face_limit(), faces);
        QCOMPARE(m->get_current_texture_label(), label);
        // Reading the values has a side effect: a texture size of 0 is replaced by 2048 in the
        // setting itself, not just in the label. With HD on the label does not depend on the size,
        // so that case is left out.
        if (texture_size <= 0 && !hd) QCOMPARE(m->task_setting.texture_size, 2048);
        m->task_setting = before;
    }
};

// Starts the tests with a QCoreApplication: the coroutines, timers and deferred deletions need an
// event loop, but no display is required.
QTEST_GUILESS_MAIN(TestTaskManager)
#include "tst_task_manager.moc"
