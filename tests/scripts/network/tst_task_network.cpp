// test-label: unit
#include "scripts/env.h"
#include "scripts/network/task_network.h"
#include "test_support.h"
#include "fake_service.h"

#include "addons/modal/vx_modal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

namespace {

// Text that does not parse gives an empty object without any warning, so a typing error in a
// literal surfaces as a body mismatch in the row that uses it.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }

// The "LOC_" keys of the toasts the modal layer showed.
QStringList toast_keys() {
    // The modal layer keeps its records across calls, so the list covers everything since the last
    // clear_records().
    QStringList keys;
    for (const auto& t : VxModal::inst()->shown_toasts()) keys << t.key;
    return keys;
}

using Call = std::function<QCoro::Task<VxResponse>(const TaskNetwork&)>;

// The calls of the table, by name. Arguments are copied into each call.
const QMap<QString, Call>& calls() {
    // Built on the first use and shared by all rows. The keys are what the `call` column of
    // requests_data() must spell exactly.
    static const QMap<QString, Call> table{
        {"generate_task", [](const TaskNetwork& n) {
             return n.generate_task(obj(R"({"task_type":"texture_model","original_model_task_id":"m1","image":"k.png"})"));
         }},
        {"convert_model", [](const TaskNetwork& n) { return n.convert_model("m1", "USDZ"); }},
        {"pre_rig_check", [](const TaskNetwork& n) { return n.pre_rig_check("m1"); }},
        {"anim_rig biped", [](const TaskNetwork& n) { return n.anim_rig("m1", "biped"); }},
        {"anim_rig quadruped", [](const TaskNetwork& n) { return n.anim_rig("m1", "quadruped"); }},
        {"anim_retartget", [](const TaskNetwork& n) { return n.anim_retartget("m1", "preset:biped:afraid"); }},
        {"anims_retartget", [](const TaskNetwork& n) {
             // The plural call takes a list and an output format, and the row checks that both
             // reach the body.
             return n.anims_retartget("m1", {"preset:biped:afraid", "preset:biped:walk"}, "FBX");
         }},
        {"generate_img defaults", [](const TaskNetwork& n) { return n.generate_img("flux.1_dev"); }},
        {"generate_img with image", [](const TaskNetwork& n) {
             // The `true` is the T-pose switch: the matching row expects "t_pose":true while
             // "sketch_to_render" stays false.
             return n.generate_img("gpt_4o", true, "a red fox", "dir/k.jpeg");
         }},
        {"delete_task", [](const TaskNetwork& n) { return n.delete_task("t-9"); }},
        {"task_detail", [](const TaskNetwork& n) { return n.task_detail("t-9"); }},
        {"get_oss_config default", [](const TaskNetwork& n) { return n.get_oss_config(); }},
        {"get_oss_config png", [](const TaskNetwork& n) { return n.get_oss_config("PNG"); }},
    };
    return table;
}

} // namespace

// Calls each TaskNetwork operation against a local fake service and compares what arrives there
// with a table. calls() maps a row's name to the operation, requests() runs it and checks method,
// path, query and body, and refused_without_sending() checks that bad values stop before the
// network. The service and its scripted replies are set up once for the class, while the request
// log is emptied before each row.
class TestTaskNetwork : public QObject {
    Q_OBJECT
    fake::FakeService _fake;

private slots:
    // Runs once, before the first row. The base URL has to point at the started service before any
    // call is made.
    void initTestCase() {
        QVERIFY(_fake.start());
        Env::BASE_URL = _fake.api_base();
        // One reply serves all the rows that post to "/api/task": they differ in the body sent,
        // and the answer matters only in being a success.
        _fake.script_reply("POST", "/api/task", fake::Reply::ok(obj(R"({"task_ids":["new-1"]})")));
        // The id "t-9" here must match the one used in calls(), otherwise the delete and detail
        // rows get no scripted reply.
        _fake.script_reply("DELETE", "/api/task/t-9", fake::Reply::ok());
        _fake.script_reply("GET", "/api/task/t-9", fake::Reply::ok(obj(R"({"tasks":[],"sub_tasks":[]})")));
        _fake.script_reply("GET", "/api/task/tmp_token/oss", fake::Reply::ok(obj(R"({"oss_token":{}})")));
    }

    // Empties the log of requests but leaves the scripted replies in place; requests() relies on
    // both when it expects success and exactly one entry.
    void init() { _fake.clear_requests(); }

    // Every request as the service receives it. The whole body is compared, so a key that must
    // be absent fails the row when it is sent.
    void requests_data() {
        // `call` is a key of calls(). The remaining columns describe the request expected on the
        // wire.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QJsonObject>("body");

        QTest::newRow("generate_task sends the caller's body")
            << "generate_task" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"task_type":"texture_model","original_model_task_id":"m1","image":"k.png"})");
        // The format goes out as the caller wrote it, in capitals, unlike the extension of an
        // upload grant.
        QTest::newRow("convert_model")
            << "convert_model" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"task_type":"convert_model","original_model_task_id":"m1","format":"USDZ"})");
        // The task type on the wire is spelled differently from the method name, so renaming the
        // method must not change this string.
        QTest::newRow("pre_rig_check")
            << "pre_rig_check" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"task_type":"animate_prerigcheck","original_model_task_id":"m1"})");
        // Paired with the next row: "biped" leaves "animation_model_version" out, "quadruped" adds
        // it.
        QTest::newRow("anim_rig biped: no animation model version")
            << "anim_rig biped" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"task_type":"animate_rig","original_model_task_id":"m1","rig_type":"biped"})");
        QTest::newRow("anim_rig other rig type")
            << "anim_rig quadruped" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"task_type":"animate_rig","original_model_task_id":"m1","rig_type":"quadruped","animation_model_version":"v2.0-20250506"})");
        // A single animation travels as a string under "animation", with no "format"; the plural
        // call below uses an array under "animations" and adds the format.
        QTest::newRow("anim_retartget")
            << "anim_retartget" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"task_type":"animate_retarget","original_model_task_id":"m1","animation":"preset:biped:afraid","animate_in_place":true})");
        QTest::newRow("anims_retartget")
            << "anims_retartget" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"task_type":"animate_retarget","original_model_task_id":"m1","animations":["preset:biped:afraid","preset:biped:walk"],"animate_in_place":true,"format":"FBX"})");
        // The switches and the prompt are sent even at their defaults, while "image" is left out
        // altogether when there is none.
        QTest::newRow("generate_img defaults: empty prompt, no image")
            << "generate_img defaults" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"model_version":"flux.1_dev","task_type":"generate_image","prompt":"","t_pose":false,"sketch_to_render":false})");
        QTest::newRow("generate_img with an image")
            << "generate_img with image" << QByteArray("POST") << "/api/task" << ""
            << obj(R"({"model_version":"gpt_4o","task_type":"generate_image","prompt":"a red fox","t_pose":true,"sketch_to_render":false,"image":"dir/k.jpeg"})");
        QTest::newRow("delete_task: an empty object")
            << "delete_task" << QByteArray("DELETE") << "/api/task/t-9" << "" << QJsonObject();
        QTest::newRow("task_detail")
            << "task_detail" << QByteArray("GET") << "/api/task/t-9" << "" << QJsonObject();
        // The upload grant is a GET, so the format travels in the query and the body column stays
        // empty.
        QTest::newRow("upload grant: jpeg by default")
            << "get_oss_config default" << QByteArray("GET") << "/api/task/tmp_token/oss" << "format=jpeg"
            << QJsonObject();
        // The table passes "PNG" and the service must see "format=png".
        QTest::newRow("upload grant: extension lower-cased")
            << "get_oss_config png" << QByteArray("GET") << "/api/task/tmp_token/oss" << "format=png"
            << QJsonObject();
    }

    void requests() {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QJsonObject, body);

        // The temporary TaskNetwork lives until the end of this full expression, and waitFor()
        // returns only when the task is done, so the call never outlasts its object. A name absent
        // from calls() yields an empty std::function, which throws when invoked.
        const VxResponse res = QCoro::waitFor(calls().value(call)(TaskNetwork()));
        QVERIFY(res.success);
        const auto reqs = _fake.requests();
        // Exactly one: a retry or an extra lookup would fail the row even if the first request
        // were right.
        QCOMPARE(reqs.size(), 1);
        // Refers into `reqs`, which therefore has to stay alive, unchanged, to the end of the
        // test.
        const fake::Request& r = reqs.first();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        QCOMPARE(r.query.toString(), query);
        // For GET the `body` column is not compared; it is enough that no body, or an empty
        // object, was sent.
        if (method != "GET") QCOMPARE(r.json(), body);
        else QVERIFY(r.body.isEmpty() || r.json().isEmpty());
    }

    // Values that would change the request's route or query are refused without sending.
    void refused_without_sending_data() {
        // `kind` picks the call to make and `value` is its one argument.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        // Put into the query unchecked, this would read as "format=png&x=1" and add a second
        // parameter.
        QTest::newRow("extension with a query") << "ext" << "png&x=1";
        QTest::newRow("extension too long") << "ext" << "jpeg2k";
        QTest::newRow("empty extension") << "ext" << "";
        QTest::newRow("extension with a dot") << "ext" << ".png";
        // Joined to "/api/task/", this would resolve to "/api/user/wallet", an entirely different
        // route.
        QTest::newRow("task id climbing up") << "detail" << "../user/wallet";
        // The slash would make two path segments out of one id.
        QTest::newRow("task id with a slash") << "delete" << "a/b";
        // With an empty id the path would end at the collection instead of naming one task.
        QTest::newRow("empty task id") << "detail" << "";
        // In a regular expression "$" also matches just before a final newline, so a check
        // anchored that way would accept "png\n". These rows pin down that the whole value is
        // examined.
        QTest::newRow("extension with a trailing newline") << "ext" << "png\n";
        QTest::newRow("task id with a trailing newline") << "detail" << "abc\n";
        // Repeated for deletion because each call takes the id on its own, and a check in one
        // proves nothing about the other.
        QTest::newRow("task id with a trailing newline, deleted") << "delete" << "abc\n";
    }

    void refused_without_sending() {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        const TaskNetwork net;
        // Any kind other than "ext" and "detail" ends up in delete_task(), so a new kind needs its
        // own branch here.
        const VxResponse res = QCoro::waitFor(kind == "ext"      ? net.get_oss_config(value)
                                              : kind == "detail" ? net.task_detail(value)
                                                                 : net.delete_task(value));
        QVERIFY(!res.success);
        // Status 0 means that there was no HTTP answer, which sets a local refusal apart from an
        // error sent by the service.
        QCOMPARE(res.status_code, 0);
        QCOMPARE(_fake.requests().size(), 0);
    }

    // The detail call passes `handle_error` through to the error-code table.
    void detail_error_toast_follows_handle_error() {
        _fake.script_reply("GET", "/api/task/t-err",
                           fake::Reply::error(5000));
        // init() does not touch the modal layer's records, so toasts from earlier tests have to be
        // dropped here.
        VxModal::inst()->clear_records();
        const TaskNetwork net;
        // The silent call comes first: the list is still empty after it, and the single key after
        // the second call can then only come from the default setting.
        QVERIFY(!QCoro::waitFor(net.task_detail("t-err", false)).success);
        QCOMPARE(toast_keys(), QStringList());
        QVERIFY(!QCoro::waitFor(net.task_detail("t-err")).success);
        QCOMPARE(toast_keys(), QStringList{"LOC_TOAST_UNKNOWN_SERVER_ERROR"});
    }
};

// A core application is enough, as no window or item is created here.
QTEST_GUILESS_MAIN(TestTaskNetwork)
#include "tst_task_network.moc"
