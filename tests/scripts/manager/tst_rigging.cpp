// test-label: unit
#include "platform/secret_store/memory_secret_store.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/rigging_pipeline.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/vx_context.h"
#include "test_support.h"
#include "../network/network_test_env.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QTimer>
#include <QJsonArray>
#include <QtTest>

#include <chrono>
#include <memory>

Q_DECLARE_METATYPE(fake::TaskScript)
Q_DECLARE_METATYPE(fake::Reply)

using quorb::test::run;

namespace {

// The scaled clock: each 2-second wait moves the fake's task clock on by as much and lets the
// event loop run once.
fake::FakeService* g_fake = nullptr;

QCoro::Task<> scaled_sleep(double seconds) {
    if (g_fake) g_fake->advance_tasks(seconds);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// queued 2 s, running `running` s, then `end`, with keys written over the output.
fake::TaskScript script(const QString& end, const QJsonObject& output = {}, double running = 4) {
    fake::TaskScript s;
    s.steps = {{"queued", 2}, {"running", running}, {end, 0}};
    s.output = output;
    return s;
}

constexpr int WAIT_MS = 15000;

// Runs the event loop until `done` holds (false after WAIT_MS). Unlike QTest::qWaitFor it does
// not sleep between rounds, so the in-process fake answers at once.
template <typename F>
bool wait_until(F done) {
    QDeadlineTimer deadline(WAIT_MS);
    QTimer tick;   // wakes the loop so the deadline is seen while nothing else happens
    tick.start(20);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

class TestRigging : public QObject {
    Q_OBJECT

    std::unique_ptr<quorb::test::ScopedDataDir> _data;
    std::unique_ptr<quorb::test::FakeEnv> _env;

    fake::FakeService& fake() { return _env->fake; }
    TaskManager* manager() { return TaskManager::inst(); }

    // A finished model task at the fake, loaded into the store.
    QString loaded_model() {
        const QString id = fake().create_task({{"task_type", "image_to_model"}, {"image", "https://img.example/a.jpg"}});
        fake().advance_tasks(60);
        const VxResponse res = run(TaskNetwork().task_detail(id));
        manager()->load_data(res.json().value("data").toObject().value("tasks").toArray());
        return id;
    }

    // POST "task" bodies of one task type that reached the fake.
    int creations(const QString& task_type) {
        int n = 0;
        for (const fake::Request& r : fake().requests_to("/api/task"))
            n += r.method == "POST" && r.json().value("task_type").toString() == task_type ? 1 : 0;
        return n;
    }
    int fetches(const QString& task_id) { return int(fake().requests_to("/api/task/" + task_id).size()); }

    QString cached(const QString& model, const char* key) {
        return VxContext::inst()->rigging_tasks_cache.value(model).toMap().value(key).toString();
    }

    // The next run of the app: a fresh store and pipelines, the context read back from its file.
    void restart() {
        manager()->reset();
        VxContext* ctx = VxContext::inst();
        ctx->rigging_tasks_cache.clear();
        ctx->task_dic.clear();
        ctx->load();
    }

    static bool ended(TaskInfo* info) {
        return info->rig_status == QLatin1String("success") || info->rig_status == QLatin1String("failed");
    }

private slots:
    void initTestCase() {
        SecretStore::install(std::make_unique<MemorySecretStore>());
        TaskInfo::set_sleeper(&scaled_sleep);
    }
    void cleanupTestCase() { TaskInfo::set_sleeper(nullptr); }

    void init() {
        _data = std::make_unique<quorb::test::ScopedDataDir>();
        _env = std::make_unique<quorb::test::FakeEnv>();
        _env->sign_in();
        g_fake = &fake();
        manager()->reset();
        VxContext::inst()->rigging_tasks_cache.clear();
        VxContext::inst()->task_dic.clear();
    }

    void cleanup() {
        manager()->reset();
        g_fake = nullptr;
        _env.reset();
        _data.reset();
    }

    void overall_progress_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("stage_progress");
        QTest::addColumn<int>("overall");
        QTest::newRow("check at 40") << "pre_rig" << 40 << 20;
        QTest::newRow("check at 99") << "pre_rig" << 99 << 49;
        QTest::newRow("rig at 0") << "rig" << 0 << 50;
        QTest::newRow("rig at 40") << "rig" << 40 << 70;
        QTest::newRow("rig at 100") << "rig" << 100 << 100;
    }

    void overall_progress() {
        QFETCH(QString, stage);
        QFETCH(int, stage_progress);
        QFETCH(int, overall);
        QCOMPARE(RiggingPipeline::overall_progress(stage, stage_progress), overall);
    }

    // The pipeline row by row: the scripted rig check and rig, the balance, and what the record,
    // the toasts and the requests show at the end.
    void state_machine_data() {
        QTest::addColumn<fake::TaskScript>("check");
        QTest::addColumn<fake::TaskScript>("rig");
        QTest::addColumn<int>("balance");
        QTest::addColumn<bool>("no_task_id");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("rig_requests");
        const fake::TaskScript ok = script("success");
        const QString fail = "LOC_FAIL_TO_RIG";
        const QString not_support = "LOC_RIG_NOT_SUPPORT";
        const QString balance = "LOC_TOAST_INSUFFICIENT_USER_BALANCE";

        QTest::newRow("rigged") << ok << ok << 1000 << false << "success" << QStringList() << 1;
        QTest::newRow("check says not riggable") << script("success", {{"riggable", false}}) << ok << 1000
                                                 << false << "failed" << QStringList{not_support} << 0;
        QTest::newRow("check without rig type") << script("success", {{"rig_type", ""}}) << ok << 1000 << false
                                                << "failed" << QStringList{fail} << 0;
        QTest::newRow("check with another rig type") << script("success", {{"rig_type", "quadruped"}}) << ok
                                                     << 1000 << false << "failed" << QStringList{not_support} << 0;
        QTest::newRow("check failed without a biped") << script("failed") << ok << 1000 << false << "failed"
                                                      << QStringList{not_support} << 0;
        QTest::newRow("check failed saying not riggable")
            << script("failed", {{"riggable", false}, {"rig_type", "biped"}}) << ok << 1000 << false << "failed"
            << QStringList{not_support} << 0;
        QTest::newRow("check failed on a riggable biped")
            << script("failed", {{"riggable", true}, {"rig_type", "biped"}}) << ok << 1000 << false << "failed"
            << QStringList{fail} << 0;
        QTest::newRow("check cancelled") << script("cancelled") << ok << 1000 << false << "failed"
                                         << QStringList{fail} << 0;
        QTest::newRow("rig failed") << ok << script("failed") << 1000 << false << "failed" << QStringList{fail} << 1;
        QTest::newRow("rig cancelled") << ok << script("cancelled") << 1000 << false << "failed"
                                       << QStringList{fail} << 1;
        QTest::newRow("check refused: balance") << ok << ok << 0 << false << "failed" << QStringList{balance} << 0;
        QTest::newRow("rig refused: balance") << ok << ok << 5 << false << "failed" << QStringList{balance} << 1;
        QTest::newRow("creation answer without an id") << ok << ok << 1000 << true << "failed"
                                                       << QStringList{fail} << 0;
    }

    void state_machine() {
        QFETCH(fake::TaskScript, check);
        QFETCH(fake::TaskScript, rig);
        QFETCH(int, balance);
        QFETCH(bool, no_task_id);
        QFETCH(QString, status);
        QFETCH(QStringList, toasts);
        QFETCH(int, rig_requests);
        fake().set_type_script("animate_prerigcheck", check);
        fake().set_type_script("animate_rig", rig);
        fake().set_balance("user-1", balance);
        if (no_task_id) fake().script_reply("POST", "task", fake::Reply::ok(QJsonObject{{"task_ids", QJsonArray()}}));
        const QString model = loaded_model();
        TaskInfo* info = manager()->get_info(model);
        QList<int> progress;
        connect(info, &TaskInfo::on_anim_changed, this, [&progress, info] { progress << info->rig_progress; });

        manager()->start_pre_rig(model);
        QCOMPARE(info->rig_status, QStringLiteral("loading"));
        QVERIFY(wait_until([info] { return ended(info); }));

        QCOMPARE(info->rig_status, status);
        QCOMPARE(_env->toast_keys(), toasts);
        QCOMPARE(creations("animate_rig"), rig_requests);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        // The pipeline is over: nothing of it is left to resume.
        QVERIFY(manager()->rigging()->stage_table().isEmpty());
        QVERIFY(!manager()->rigging()->is_running(model));
        auto next = std::make_unique<VxContext>();
        next->load();
        QVERIFY(next->rigging_tasks_cache.isEmpty());

        if (status == "success") {
            QCOMPARE(info->rig_progress, 100);
            QVERIFY(progress.contains(50));
            QVERIFY(std::any_of(progress.begin(), progress.end(), [](int p) { return p > 0 && p < 50; }));
            QVERIFY(std::any_of(progress.begin(), progress.end(), [](int p) { return p > 50 && p < 100; }));
            // The sub-task list is the service's after the rig.
            QVERIFY(info->subs_loaded);
            QStringList kinds;
            for (const QJsonValue& v : info->sub_tasks) kinds << v.toObject().value("sub_type").toString();
            QCOMPARE(kinds, QStringList({"animate_prerigcheck", "animate_rig"}));
            QCOMPARE(fake().balance("user-1"), 1000 - 25);
        } else if (rig_requests == 1 && balance > 5) {
            QVERIFY(info->rig_progress >= 50);   // a failure keeps the progress reached
        }
    }

    // Rigging is paid: starts while a pipeline runs send nothing, and a start without a record
    // does nothing.
    void second_start_is_ignored() {
        const QString model = loaded_model();
        TaskInfo* info = manager()->get_info(model);
        manager()->start_pre_rig("fa4e9999-0000-4000-8000-000000009999");
        QCOMPARE(creations("animate_prerigcheck"), 0);
        manager()->start_pre_rig(model);
        QList<int> progress;
        connect(info, &TaskInfo::on_anim_changed, this, [&progress, info] { progress << info->rig_progress; });
        manager()->start_pre_rig(model);   // the rig check request is still on its way
        QVERIFY(progress.isEmpty());       // returned at once: nothing announced, nothing reset
        QVERIFY(wait_until([&] { return info->rig_progress > 0; }));
        manager()->start_pre_rig(model);   // the rig check runs
        QVERIFY(wait_until([info] { return ended(info); }));

        QCOMPARE(info->rig_status, QStringLiteral("success"));
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QVERIFY(!progress.contains(0));
        QCOMPARE(creations("animate_prerigcheck"), 1);
        QCOMPARE(creations("animate_rig"), 1);
        QCOMPARE(fake().balance("user-1"), 1000 - 25);
    }

    // Quit during a stage and start again: the same stage task is followed to its end, with the
    // model's record loaded by the restore or already in the store; nothing is requested (or
    // paid) twice.
    void restart_resumes_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("record_loaded");
        QTest::newRow("mid check") << "pre_rig" << false;
        QTest::newRow("mid check, record in the store") << "pre_rig" << true;
        QTest::newRow("mid rig") << "rig" << false;
        QTest::newRow("mid rig, record in the store") << "rig" << true;
    }

    void restart_resumes() {
        QFETCH(QString, stage);
        QFETCH(bool, record_loaded);
        const bool rig = stage == "rig";
        const char* id_key = rig ? "rig_task_id" : "pre_rig_task_id";
        fake().set_type_script(rig ? "animate_rig" : "animate_prerigcheck", script("success", {}, 1000));
        const QString model = loaded_model();
        manager()->start_pre_rig(model);
        QVERIFY(wait_until([&] { return cached(model, "stage") == stage && !cached(model, id_key).isEmpty(); }));
        const QString stage_task = cached(model, id_key);

        restart();
        QVERIFY(!manager()->get_info(model));
        QCOMPARE(cached(model, "stage"), stage);
        QCOMPARE(cached(model, id_key), stage_task);
        const int fetches_before = fetches(stage_task);
        if (record_loaded) {
            const VxResponse res = run(TaskNetwork().task_detail(model));
            const QJsonObject data = res.json().value("data").toObject();
            manager()->load_data(data.value("tasks").toArray(), false, data.value("sub_tasks").toArray());
        }

        manager()->restore_rigging_tasks();
        if (record_loaded) QCOMPARE(manager()->get_info(model)->rig_status, QStringLiteral("loading"));
        QVERIFY(wait_until([&] { return manager()->get_info(model) != nullptr; }));
        TaskInfo* info = manager()->get_info(model);
        QCOMPARE(info->rig_status, QStringLiteral("loading"));
        QVERIFY(wait_until([&] { return info->rig_progress > (rig ? 50 : 0); }));
        QVERIFY(fetches(stage_task) > fetches_before);
        fake().set_task_status(stage_task, "success");
        QVERIFY(wait_until([info] { return ended(info); }));

        QCOMPARE(info->rig_status, QStringLiteral("success"));
        QCOMPARE(info->rig_progress, 100);
        QCOMPARE(creations("animate_prerigcheck"), 1);
        QCOMPARE(creations("animate_rig"), 1);
        QCOMPARE(fake().balance("user-1"), 1000 - 25);
        QVERIFY(_env->toast_keys().isEmpty());
        restart();
        QVERIFY(VxContext::inst()->rigging_tasks_cache.isEmpty());
    }

    // The stage task is gone at the service: the pipeline fails with its own message and is not
    // resumed at the next start.
    void stage_task_not_found_fails() {
        fake().set_type_script("animate_prerigcheck", script("success", {}, 1000));
        const QString model = loaded_model();
        TaskInfo* info = manager()->get_info(model);
        manager()->start_pre_rig(model);
        QVERIFY(wait_until([&] { return !cached(model, "pre_rig_task_id").isEmpty(); }));
        fake().script_reply("GET", "task/" + cached(model, "pre_rig_task_id"),
                            fake::Reply::error(4006, "task not found"));
        QVERIFY(wait_until([info] { return ended(info); }));

        QCOMPARE(info->rig_status, QStringLiteral("failed"));
        QCOMPARE(_env->toast_keys(), QStringList{"LOC_FAIL_TO_RIG"});
        restart();
        QVERIFY(VxContext::inst()->rigging_tasks_cache.isEmpty());
        fake().clear_requests();
        manager()->restore_rigging_tasks();
        QTest::qWait(20);
        QVERIFY(fake().requests().isEmpty());
    }

    // Other failed fetches are retried every 2 seconds; each error code is shown once.
    void failed_fetches_retry() {
        fake().set_type_script("animate_prerigcheck", script("success", {}, 1000));
        const QString model = loaded_model();
        TaskInfo* info = manager()->get_info(model);
        manager()->start_pre_rig(model);
        QVERIFY(wait_until([&] { return !cached(model, "pre_rig_task_id").isEmpty(); }));
        const QString check_id = cached(model, "pre_rig_task_id");
        const int before = fetches(check_id);
        fake().script_reply("GET", "task/" + check_id, fake::Reply::error(5000, "busy"), 4);
        QVERIFY(wait_until([&] { return fetches(check_id) >= before + 5; }));
        QCOMPARE(info->rig_status, QStringLiteral("loading"));
        fake().set_task_status(check_id, "success");
        QVERIFY(wait_until([info] { return ended(info); }));

        QCOMPARE(info->rig_status, QStringLiteral("success"));
        QCOMPARE(_env->toast_keys(), QStringList{"LOC_TOAST_UNKNOWN_SERVER_ERROR"});
    }

    // Entries that cannot resume are dropped at start-up without a word: a model the service no
    // longer knows, and a stage that names no task (whose model keeps its state).
    void restore_drops_what_cannot_resume() {
        const QString model = loaded_model();
        VxContext* ctx = VxContext::inst();
        ctx->rigging_tasks_cache.insert("fa4e9999-0000-4000-8000-000000009999",
                                        QVariantMap{{"pre_rig_task_id", "fa4e9998-0000-4000-8000-000000009998"},
                                                    {"stage", "pre_rig"}});
        ctx->rigging_tasks_cache.insert(model, QVariantMap{{"pre_rig_task_id", ""}, {"stage", "pre_rig"}});
        ctx->save();
        manager()->restore_rigging_tasks();
        QVERIFY(wait_until([ctx] { return ctx->rigging_tasks_cache.isEmpty(); }));

        QCOMPARE(manager()->get_info(model)->rig_status, QString());
        QVERIFY(_env->toast_keys().isEmpty());
        restart();
        QVERIFY(ctx->rigging_tasks_cache.isEmpty());
    }

    // A paid rig still running at the service survives a start-up that cannot fetch its model
    // (offline, a server error, an answer without the task): the fetch is tried again every
    // 2 seconds, silently, until the model arrives and the rig is followed to its end.
    void restore_survives_failed_model_fetches_data() {
        QTest::addColumn<fake::Reply>("failure");
        QTest::newRow("offline (connection dropped)") << fake::Reply::dropped();
        QTest::newRow("server error 5000") << fake::Reply::error(5000, "busy");
        QTest::newRow("HTTP 503 without envelope") << fake::Reply::http_error(503);
        QTest::newRow("answer without the task") << fake::Reply::ok(QJsonObject{{"tasks", QJsonArray()}});
    }

    void restore_survives_failed_model_fetches() {
        QFETCH(fake::Reply, failure);
        fake().set_type_script("animate_rig", script("success", {}, 1000));
        const QString model = loaded_model();
        manager()->start_pre_rig(model);
        QVERIFY(wait_until([&] { return cached(model, "stage") == "rig" && !cached(model, "rig_task_id").isEmpty(); }));
        const QString rig_task = cached(model, "rig_task_id");

        restart();
        const int before = fetches(model);
        fake().script_reply("GET", "task/" + model, failure, 3);
        manager()->restore_rigging_tasks();
        QVERIFY(wait_until([&] { return manager()->get_info(model) != nullptr; }));
        QVERIFY(fetches(model) - before > 2);   // tried again (a dropped one is also resent)
        QCOMPARE(cached(model, "rig_task_id"), rig_task);
        TaskInfo* info = manager()->get_info(model);
        QCOMPARE(info->rig_status, QStringLiteral("loading"));
        fake().set_task_status(rig_task, "success");
        QVERIFY(wait_until([info] { return ended(info); }));

        QCOMPARE(info->rig_status, QStringLiteral("success"));
        QCOMPARE(creations("animate_rig"), 1);
        QVERIFY(_env->toast_keys().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRigging)
#include "tst_rigging.moc"
