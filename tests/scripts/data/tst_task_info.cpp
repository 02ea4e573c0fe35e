// test-label: unit
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/vx_context.h"
#include "scripts/network/task_network.h"
#include "test_support.h"
#include "fake_service.h"

#include "addons/modal/vx_modal.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QtTest>

#include <chrono>

namespace {

QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }

// The "LOC_" keys of the toasts the modal layer showed.
QStringList toast_keys() {
    QStringList keys;
    for (const auto& t : VxModal::inst()->shown_toasts()) keys << t.key;
    return keys;
}

// What a listener can see of a record.
QJsonObject state(const TaskInfo& t) {
    QJsonObject s = t.to_dict();
    s.insert("rig_status", t.rig_status);
    s.insert("rig_progress", t.rig_progress);
    s.insert("is_marked", t.is_marked);
    return s;
}

// The scaled clock of the polling tests: each wait moves the fake's task clock on by the asked
// interval and lets the event loop run once. While a test closes the gate, every wait also lasts
// until the test opens it (all waiting loops at once), so a test can act while a loop waits.
class WaitGate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

fake::FakeService* g_fake = nullptr;
QList<double> g_waits;
WaitGate* g_gate = nullptr;
bool g_gate_closed = false;
int g_waiting = 0;   // loops waiting at the closed gate

QCoro::Task<> scaled_sleep(double seconds) {
    g_waits.append(seconds);
    if (g_gate_closed && g_gate) {
        ++g_waiting;
        co_await qCoro(g_gate, &WaitGate::opened);
        --g_waiting;
    }
    if (g_fake) g_fake->advance_tasks(seconds);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

fake::Reply detail_reply(const QJsonObject& task, const QJsonArray& subs = {}) {
    return fake::Reply::ok(QJsonObject{{"tasks", QJsonArray{task}}, {"sub_tasks", subs}});
}

} // namespace

class TestTaskInfo : public QObject {
    Q_OBJECT
    quorb::test::ScopedDataDir _data;
    fake::FakeService _fake;
    WaitGate _gate;

    int fetches(const QString& path) const { return int(_fake.requests_to(path).size()); }
    // Lets every waiting loop go on, then gives them time to take their next step.
    static void open_gate() {
        emit g_gate->opened();
        QTest::qWait(50);
    }

private slots:
    void initTestCase() {
        QVERIFY(_fake.start());
        Env::BASE_URL = _fake.api_base();
        VxContext::inst()->account_token = _fake.issue_token();
        g_fake = &_fake;
        g_gate = &_gate;
        TaskInfo::set_sleeper(&scaled_sleep);
    }

    void init() {
        _fake.clear_scripts();
        _fake.clear_requests();
        VxModal::inst()->clear_records();
        g_waits.clear();
    }

    void cleanup() {
        // No loop of a test may wait on into the next one.
        g_gate_closed = false;
        emit _gate.opened();
        QTRY_COMPARE(g_waiting, 0);
    }

    void cleanupTestCase() {
        TaskInfo::set_sleeper(nullptr);
        g_fake = nullptr;
        g_gate = nullptr;
    }

    // One merge into a record that holds `before`; `expect` lists the fields checked afterwards,
    // `emitted` the signals of that merge, in order.
    void merge_rules_data() {
        QTest::addColumn<QJsonObject>("before");
        QTest::addColumn<QJsonObject>("incoming");
        QTest::addColumn<QJsonObject>("expect");
        QTest::addColumn<QStringList>("emitted");
        const QStringList none;
        const QStringList changed{"changed"};
        const QStringList anim{"anim"};

        QTest::newRow("ended keeps its status against an active one")
            << obj(R"({"status":"success"})") << obj(R"({"status":"running"})")
            << obj(R"({"status":"success"})") << none;
        QTest::newRow("ended moves to another ended status")
            << obj(R"({"status":"success"})") << obj(R"({"status":"failed"})")
            << obj(R"({"status":"failed"})") << changed;
        QTest::newRow("active moves on")
            << obj(R"({"status":"queued"})") << obj(R"({"status":"running"})")
            << obj(R"({"status":"running"})") << changed;
        QTest::newRow("empty status ignored on an ended task")
            << obj(R"({"status":"success"})") << obj(R"({"status":""})")
            << obj(R"({"status":"success"})") << none;
        QTest::newRow("empty status ignored on an active task")
            << obj(R"({"status":"running"})") << obj(R"({"status":""})")
            << obj(R"({"status":"running"})") << none;
        QTest::newRow("progress never goes back")
            << obj(R"({"progress":60})") << obj(R"({"progress":55})")
            << obj(R"({"progress":60})") << none;
        QTest::newRow("progress goes on")
            << obj(R"({"progress":60})") << obj(R"({"progress":70})")
            << obj(R"({"progress":70})") << changed;
        QTest::newRow("integer fields take any JSON number")
            << obj(R"({"progress":10})") << obj(R"({"progress":70.0,"queuing_num":3.0,"model_size":1024.0})")
            << obj(R"({"progress":70,"queuing_num":3,"model_size":1024})") << changed;
        QTest::newRow("empty model URL never erases")
            << obj(R"({"output":{"model":"m.glb","corv_model":"c.glb","pbr_model":"p.glb"}})")
            << obj(R"({"output":{"model":"","corv_model":"","pbr_model":"","rendered_image":"r.png"}})")
            << obj(R"({"output":{"model":"m.glb","corv_model":"c.glb","pbr_model":"p.glb","rendered_image":"r.png"}})")
            << changed;
        QTest::newRow("new model URL replaces")
            << obj(R"({"output":{"model":"m.glb"}})") << obj(R"({"output":{"model":"n.glb"}})")
            << obj(R"({"output":{"model":"n.glb"}})") << changed;
        QTest::newRow("input keeps keys the new input lacks")
            << obj(R"({"input":{"task_type":"image_to_model"}})")
            << obj(R"({"input":{"image":"k.jpeg","face_limit":50000}})")
            << obj(R"({"input":{"task_type":"image_to_model","image":"k.jpeg","face_limit":50000}})")
            << changed;
        QTest::newRow("empty model version ignored")
            << obj(R"({"model_version":"v3.1-20260211"})") << obj(R"({"model_version":""})")
            << obj(R"({"model_version":"v3.1-20260211"})") << none;
        QTest::newRow("sub-task change in the fourth entry is seen")
            << obj(R"({"sub_tasks":[{"task_id":"a"},{"task_id":"b"},{"task_id":"c"},{"task_id":"d","status":"running"}]})")
            << obj(R"({"sub_tasks":[{"task_id":"a"},{"task_id":"b"},{"task_id":"c"},{"task_id":"d","status":"success"}]})")
            << obj(R"({"sub_tasks":[{"task_id":"a"},{"task_id":"b"},{"task_id":"c"},{"task_id":"d","status":"success"}]})")
            << changed;
        QTest::newRow("other lists compare their first three entries, and are replaced")
            << obj(R"({"supported_sub_task_type":["a","b","c","d"]})")
            << obj(R"({"supported_sub_task_type":["a","b","c","e"]})")
            << obj(R"({"supported_sub_task_type":["a","b","c","e"]})") << none;
        QTest::newRow("wrong types ignored")
            << obj(R"({"name":"n","progress":10,"model_size":5,"status":"running","is_marked":true,"input":{"a":1},"output":{"model":"m"},"sub_tasks":[{"task_id":"s"}],"updata_time":1.5})")
            << obj(R"({"name":5,"progress":"80","model_size":"x","status":null,"is_marked":"false","input":"i","output":[1],"sub_tasks":{"x":1},"updata_time":"now","task_id":7})")
            << obj(R"({"name":"n","progress":10,"model_size":5,"status":"running","is_marked":true,"input":{"a":1},"output":{"model":"m"},"sub_tasks":[{"task_id":"s"}],"updata_time":1.5,"task_id":""})")
            << none;
        QTest::newRow("keys naming no field ignored")
            << obj(R"({"name":"n"})") << obj(R"({"is_success":true,"extra":1})")
            << obj(R"({"name":"n"})") << none;
        QTest::newRow("a retarget in any status finishes the rig, rig signal only")
            << obj(R"({})") << obj(R"({"sub_tasks":[{"sub_type":"animate_retarget","status":"queued"}]})")
            << obj(R"({"rig_status":"success","rig_progress":100})") << QStringList{"changed", "anim"};
        QTest::newRow("a rig that failed does not")
            << obj(R"({})") << obj(R"({"sub_tasks":[{"sub_type":"animate_rig","status":"failed"}]})")
            << obj(R"({"rig_status":"","rig_progress":0})") << changed;
        QTest::newRow("status and rig state: record signal first")
            << obj(R"({"status":"running"})") << obj(R"({"status":"success","rig_status":"loading"})")
            << obj(R"({"status":"success","rig_status":"loading"})") << QStringList{"changed", "anim"};
        QTest::newRow("equal values: no signal")
            << obj(R"({"status":"running","progress":5,"name":"n"})")
            << obj(R"({"status":"running","progress":5,"name":"n"})")
            << obj(R"({"status":"running","progress":5,"name":"n"})") << none;
    }

    void merge_rules() {
        QFETCH(QJsonObject, before);
        QFETCH(QJsonObject, incoming);
        QFETCH(QJsonObject, expect);
        QFETCH(QStringList, emitted);

        TaskInfo t;
        t.update_data(before);
        QStringList seen;
        connect(&t, &TaskInfo::on_changed, this, [&] { seen << "changed"; });
        connect(&t, &TaskInfo::on_anim_changed, this, [&] { seen << "anim"; });
        t.update_data(incoming);

        const QJsonObject s = state(t);
        for (auto it = expect.begin(); it != expect.end(); ++it)
            QCOMPARE(s.value(it.key()), it.value());
        QCOMPARE(seen, emitted);
    }

    // The rig state derived from sub-tasks counts as a rig change, not as a record change.
    void rig_from_unchanged_record() {
        TaskInfo t;
        t.update_data(obj(R"({"sub_tasks":[{"sub_type":"animate_rig","status":"running"}]})"));
        QStringList seen;
        connect(&t, &TaskInfo::on_changed, this, [&] { seen << "changed"; });
        connect(&t, &TaskInfo::on_anim_changed, this, [&] { seen << "anim"; });
        t.update_data(obj(R"({"sub_tasks":[{"sub_type":"animate_rig","status":"success"}]})"));
        QCOMPARE(t.rig_status, QString("success"));
        QCOMPARE(t.rig_progress, 100);
        QCOMPARE(seen, (QStringList{"changed", "anim"}));
        seen.clear();
        t.update_data(obj(R"({"sub_tasks":[{"sub_type":"animate_rig","status":"success"}]})"));
        QCOMPARE(seen, QStringList());
    }

    void z8_data() {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("z8");
        QTest::newRow("Z8 input model") << obj(R"({"input":{"model":"Z8-20260311","task_type":"image_to_model"}})") << true;
        QTest::newRow("Z8 model, image generation") << obj(R"({"input":{"model":"Z8-20260311","task_type":"generate_image"}})") << false;
        QTest::newRow("Z8 version, no input") << obj(R"({"model_version":"Z8-20260311"})") << true;
        QTest::newRow("Z8 version, text task") << obj(R"({"model_version":"Z8-20260311","input":{"task_type":"text_to_model"}})") << false;
        QTest::newRow("other version") << obj(R"({"model_version":"v3.1-20260211"})") << false;
    }

    void z8() {
        QFETCH(QJsonObject, record);
        QFETCH(bool, z8);
        TaskInfo t;
        t.update_data(record);
        QCOMPARE(t.is_z8(), z8);
    }

    // A task made at the fake walks queued -> running -> success on the scaled clock; the loop
    // waits 2 s between fetches, progress only rises, and it stops once the task has ended.
    void polling_follows_a_task_to_its_end() {
        const QString id = _fake.create_task(obj(R"({"task_type":"text_to_model","prompt":"a cat"})"));
        QVERIFY(!id.isEmpty());

        TaskInfo t;
        t.task_id = id;
        QStringList statuses;
        QList<int> progress;
        connect(&t, &TaskInfo::on_changed, this, [&] {
            if (statuses.isEmpty() || statuses.last() != t.status) statuses << t.status;
            progress << t.progress;
        });
        t.start_polling();
        QVERIFY(t.is_polling());
        QTRY_VERIFY(!t.is_polling());

        QCOMPARE(t.status, QString("success"));
        QCOMPARE(statuses.first(), QString("queued"));
        QVERIFY(statuses.contains("running"));
        QCOMPARE(statuses.last(), QString("success"));
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QVERIFY(!g_waits.isEmpty());
        for (double w : g_waits) QCOMPARE(w, 2.0);
        QCOMPARE(_fake.requests_to("/api/task/" + id).size(), g_waits.size() + 1);

        // An ended task is not polled again.
        _fake.clear_requests();
        t.start_polling();
        QVERIFY(!t.is_polling());
        QCOMPARE(_fake.requests_to("/api/task/" + id).size(), 0);
    }

    // A fetch that keeps failing is polled on, but each error code shows its toast once.
    void failing_fetch_toasts_once_per_code() {
        const QString path = "/api/task/t-fail";
        // Scripts answer newest first, so they are added in reverse order of use: a running
        // answer, three 5000s, two 4019s, a dropped connection, then success for good.
        _fake.script_reply("GET", path, detail_reply(obj(R"({"task_id":"t-fail","status":"success","progress":100})")));
        _fake.script_reply("GET", path, fake::Reply::dropped(), 1);
        _fake.script_reply("GET", path, fake::Reply::error(4019), 2);
        _fake.script_reply("GET", path, fake::Reply::error(5000), 3);
        _fake.script_reply("GET", path, detail_reply(obj(R"({"task_id":"t-fail","status":"running","progress":40})")), 1);
        TaskInfo t;
        t.task_id = "t-fail";
        QList<int> progress;
        connect(&t, &TaskInfo::on_changed, this, [&] { progress << t.progress; });
        t.start_polling();
        QTRY_VERIFY(!t.is_polling());
        QCOMPARE(_fake.requests_to(path).size(), 8);
        QCOMPARE(t.status, QString("success"));
        QCOMPARE(progress, (QList<int>{40, 100}));

        const QStringList toasts = toast_keys();
        QCOMPARE(toasts.count("LOC_TOAST_UNKNOWN_SERVER_ERROR"), 1);
        QCOMPARE(toasts.count("LOC_TOAST_UNAUTHORIZED"), 1);
        QCOMPARE(toasts.size(), 2);
    }

    // 4006: the service no longer knows the task; it ends as "failed" with one toast.
    void not_found_marks_failed() {
        const QString path = "/api/task/t-gone";
        _fake.script_reply("GET", path, fake::Reply::error(4006));
        TaskInfo t;
        t.task_id = "t-gone";
        t.update_data(obj(R"({"status":"running","progress":30})"));
        int changes = 0;
        connect(&t, &TaskInfo::on_changed, this, [&] { ++changes; });
        t.start_polling();
        QTRY_VERIFY(!t.is_polling());
        QCOMPARE(t.status, QString("failed"));
        QCOMPARE(changes, 1);
        QCOMPARE(_fake.requests_to(path).size(), 1);
        QCOMPARE(toast_keys(), QStringList{"LOC_TOAST_RESOURCE_NOT_FOUND"});
    }

    // A stopped loop ends after its current step; a loop stopped and started again while the old
    // one waits is the only one left once the old one wakes: one fetch per interval, one wait.
    void stop_and_restart_polling() {
        const QString path = "/api/task/t-loop";
        _fake.script_reply("GET", path, detail_reply(obj(R"({"task_id":"t-loop","status":"running","progress":10})")));
        TaskInfo t;
        t.task_id = "t-loop";
        g_gate_closed = true;
        t.start_polling();
        QTRY_COMPARE(g_waiting, 1);
        QCOMPARE(fetches(path), 1);

        t.stop_polling();
        QVERIFY(!t.is_polling());
        t.start_polling();   // the new loop fetches at once, the old one still waits
        QVERIFY(t.is_polling());
        QTRY_COMPARE(g_waiting, 2);
        QCOMPARE(fetches(path), 2);

        open_gate();         // the old loop sees it was replaced and leaves
        QCOMPARE(fetches(path), 3);
        QCOMPARE(g_waiting, 1);
        QVERIFY(t.is_polling());

        t.stop_polling();    // ends after the wait, without another fetch
        open_gate();
        QCOMPARE(g_waiting, 0);
        QCOMPARE(fetches(path), 3);
        QVERIFY(!t.is_polling());
        QCOMPARE(t.status, QString("running"));
    }

    // A task deleted while it is polled stays "deleted": the loop fetches nothing after its wait,
    // and the 4006 of a fetch that was under way is no failure and shows no toast.
    void deleted_while_polled_data() {
        QTest::addColumn<bool>("fetch_in_flight");
        QTest::newRow("deleted while the loop waits") << false;
        QTest::newRow("deleted while its fetch is under way") << true;
    }

    void deleted_while_polled() {
        QFETCH(bool, fetch_in_flight);
        const QString path = "/api/task/t-del";
        if (fetch_in_flight)
            _fake.script_reply("GET", path, fake::Reply::held(fake::Reply::error(4006)));
        else
            _fake.script_reply("GET", path, detail_reply(obj(R"({"task_id":"t-del","status":"running","progress":10})")), 1);
        TaskInfo t;
        t.task_id = "t-del";
        t.update_data(obj(R"({"status":"queued"})"));
        QStringList statuses;
        connect(&t, &TaskInfo::on_changed, this, [&] { statuses << t.status; });
        g_gate_closed = true;
        t.start_polling();
        if (fetch_in_flight) QTRY_COMPARE(_fake.held_count(), 1);
        else QTRY_COMPARE(g_waiting, 1);

        // What the task manager does once the service has deleted the task; from now on the
        // service answers 4006.
        t.status = QStringLiteral("deleted");
        emit t.on_changed();
        _fake.script_reply("GET", path, fake::Reply::error(4006));
        if (fetch_in_flight) _fake.release_held();
        else open_gate();
        QTRY_VERIFY(!t.is_polling());
        QTest::qWait(20);

        QCOMPARE(t.status, QString("deleted"));
        QCOMPARE(statuses.last(), QString("deleted"));
        QCOMPARE(statuses.count("failed"), 0);
        QCOMPARE(fetches(path), 1);
        QCOMPARE(g_waiting, 0);
        QVERIFY(toast_keys().isEmpty());
    }

    // One request in flight per record; a second caller gets nothing at once.
    void refresh_is_single_flight() {
        const QString path = "/api/task/t-one";
        _fake.script_reply("GET", path, fake::Reply::held(detail_reply(obj(R"({"task_id":"t-one","status":"running","progress":10})"))));
        TaskInfo t;
        t.task_id = "t-one";
        auto first = t.refresh_detail();
        const auto second = QCoro::waitFor(t.refresh_detail());
        QVERIFY(!second.has_value());
        QTRY_COMPARE(_fake.held_count(), 1);
        _fake.release_held();
        const auto res = QCoro::waitFor(std::move(first));
        QVERIFY(res.has_value() && res->success);
        QCOMPARE(t.progress, 10);
        QCOMPARE(_fake.requests_to(path).size(), 1);
    }

    // With sub-tasks asked for, the answer's list becomes the record's.
    void refresh_takes_sub_tasks_when_asked() {
        const QJsonArray subs{QJsonObject{{"task_id", "s1"}, {"sub_type", "animate_rig"}, {"status", "success"}}};
        _fake.script_reply("GET", "/api/task/t-subs", detail_reply(obj(R"({"task_id":"t-subs","status":"success"})"), subs));
        TaskInfo t;
        t.task_id = "t-subs";
        QVERIFY(QCoro::waitFor(t.refresh_detail(false))->success);
        QVERIFY(t.sub_tasks.isEmpty());
        QVERIFY(QCoro::waitFor(t.refresh_detail(true))->success);
        QCOMPARE(t.sub_tasks, subs);
        QCOMPARE(t.rig_status, QString("success"));
    }

    // A record freed while its fetch is in flight or while it waits ends its loop quietly.
    void record_freed_mid_poll() {
        const QString path = "/api/task/t-freed";
        _fake.script_reply("GET", path, fake::Reply::held(detail_reply(obj(R"({"task_id":"t-freed","status":"running"})"))));
        auto* t = new TaskInfo;
        t->task_id = "t-freed";
        t->start_polling();
        QTRY_COMPARE(_fake.held_count(), 1);
        delete t;
        _fake.release_held();
        QTest::qWait(20);
        QCOMPARE(_fake.requests_to(path).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTaskInfo)
#include "tst_task_info.moc"
