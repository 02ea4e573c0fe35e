// test-label: unit
// The fake's animation-flow models: what each row's detail answers hold (the sub-task the
// client decides on, its status and verdict, or the failing answer), the rig requests and their
// charges, and the local run's seeded models.
#include "fake_http_client.h"
#include "fake_service.h"
#include "test_support.h"

#include <QJsonArray>

using fake::FakeService;
using Row = FakeService::AnimFlowRow;

// Builds a model in the fake for each animation-flow row, then fetches the model and its decisive
// sub-task over HTTP and compares them with the row's expectations. Two further tests cover the
// counters behind rig requests and the models seeded for a local run. Every test function and data
// row gets its own fake and a token for "user-1", so counters and balance start afresh.
Q_DECLARE_METATYPE(FakeService::AnimFlowRow)

class TestFakeAnimFlow : public QObject, FakeStage {
    Q_OBJECT

    Answer get(const QString& id) { return call(*_nam, "GET", _fake->api_base() + "/task/" + id, {}, bearer(_token)); }

private slots:
    void init() { open_stage(this); }
    // Also fails the test if a request reached the fake without a route, so a mistyped path cannot
    // pass unnoticed.
    void cleanup() { close_stage(); }

    void rows_data() {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QStringList>("sub_types");   // the model's sub-tasks, in order
        // "error" and "none" are marks of this table, not task statuses: the first expects a
        // failing answer, the second a good answer with an empty task list.
        QTest::addColumn<QString>("sub_status");      // the decisive sub-task's own answer
        QTest::addColumn<QJsonObject>("verdict");     // keys of its output
        QTest::newRow("rigged") << Row::Rigged << QStringList{"animate_prerigcheck", "animate_rig"} << "success" << QJsonObject{{"rig_type", "biped"}};
        QTest::newRow("retarget only") << Row::RetargetOnly << QStringList{"animate_retarget"} << "success" << QJsonObject();
        QTest::newRow("rig succeeded") << Row::RigSucceeded << QStringList{"animate_rig"} << "success" << QJsonObject{{"rig_type", "biped"}};
        QTest::newRow("rig running") << Row::RigRunning << QStringList{"animate_rig"} << "running" << QJsonObject();
        QTest::newRow("rig detail failing") << Row::RigFailing << QStringList{"animate_rig"} << "error" << QJsonObject();
        QTest::newRow("rig detail without tasks") << Row::RigEmptyTasks << QStringList{"animate_rig"} << "none" << QJsonObject();
        // The three check rows share type and status and differ only in the output: not riggable,
        // riggable but a quadruped, and a riggable biped.
        QTest::newRow("check: not riggable") << Row::CheckNotRiggable << QStringList{"animate_prerigcheck"} << "success" << QJsonObject{{"riggable", false}};
        QTest::newRow("check: not a biped") << Row::CheckNotBiped << QStringList{"animate_prerigcheck"} << "success" << QJsonObject{{"riggable", true}, {"rig_type", "quadruped"}};
        QTest::newRow("check: a riggable biped") << Row::CheckRiggableBiped << QStringList{"animate_prerigcheck"} << "success" << QJsonObject{{"riggable", true}, {"rig_type", "biped"}};
        QTest::newRow("model detail failing") << Row::DetailFailing << QStringList() << "" << QJsonObject();
    }
    void rows() {
        QFETCH(Row, row);
        QFETCH(QStringList, sub_types);
        QFETCH(QString, sub_status);
        QFETCH(QJsonObject, verdict);
        QString sub;
        // Returns the model's id and puts the id of the decisive sub-task into sub.
        const QString model = _fake->anim_flow_model(row, "user-1", &sub);
        QVERIFY(!model.isEmpty());
        const Answer answer = get(model);
        // Here the model's own detail fails, so no sub-task id is handed out and the rest does not
        // apply. code() is -1 for a body without a code, which counts as failing too.
        if (row == Row::DetailFailing) {
            QVERIFY(answer.code() != 0);
            QVERIFY(sub.isEmpty());
            return;
        }
        QCOMPARE(answer.code(), 0);
        // The model itself has succeeded in every remaining row, even where its rig is running or
        // failing; the difference lies in the sub-task.
        QCOMPARE(answer.data().value("tasks").toArray().at(0).toObject().value("status").toString(), QStringLiteral("success"));
        QStringList listed;
        for (const QJsonValue& v : answer.data().value("sub_tasks").toArray()) listed << v.toObject().value("sub_type").toString();
        QCOMPARE(listed, sub_types);
        QVERIFY(!sub.isEmpty());
        const Answer detail = get(sub);
        // The model still lists this sub-task, as checked above; only its own detail fails.
        if (sub_status == "error") {
            QVERIFY(detail.code() != 0);
            return;
        }
        QCOMPARE(detail.code(), 0);
        const QJsonArray tasks = detail.data().value("tasks").toArray();
        if (sub_status == "none") {
            QVERIFY(tasks.isEmpty());
            return;
        }
        const QJsonObject task = tasks.at(0).toObject();
        QCOMPARE(task.value("status").toString(), sub_status);
        // Only the keys named in the row are compared, so other output may be present. For the
        // quadruped row these are riggable = true and rig_type = "quadruped"; an empty verdict
        // compares nothing.
        for (auto it = verdict.begin(); it != verdict.end(); ++it)
            QCOMPARE(task.value("output").toObject().value(it.key()), it.value());
        if (row == Row::RetargetOnly)
            QCOMPARE(task.value("type").toString(), QStringLiteral("animate_retarget"));
    }

    // Rig requests are counted whether accepted or not; charges only for the accepted ones.
    void rig_posts_and_charges() {
        const QString model = _fake->anim_flow_model(Row::CheckRiggableBiped);
        QCOMPARE(_fake->rig_posts(), 0);
        QCOMPARE(_fake->rig_charges(), 0);
        const QJsonObject check{{"task_type", "animate_prerigcheck"}, {"original_model_task_id", model}};
        QCOMPARE(call(*_nam, "POST", _fake->api_base() + "/task", json_body(check), bearer(_token)).code(), 0);
        QCOMPARE(call(*_nam, "POST", _fake->api_base() + "/task",
                      json_body({{"task_type", "animate_rig"}, {"original_model_task_id", model}, {"rig_type", "biped"}}),
                      bearer(_token)).code(), 0);
        // Refused: no rig type.
        QVERIFY(call(*_nam, "POST", _fake->api_base() + "/task",
                     json_body({{"task_type", "animate_rig"}, {"original_model_task_id", model}}), bearer(_token)).code() != 0);
        // The pre-rig check, the accepted rig and the refused rig make three, so a check counts as
        // a rig request as well.
        QCOMPARE(_fake->rig_posts(), 3);
        // 25 is the total for the two accepted requests; the refused one adds nothing.
        QCOMPARE(_fake->rig_charges(), 25);
        QCOMPARE(_fake->balance("user-1"), 1000 - 25);
    }

    // The local run's models: the two samples, then a rigged, an unrigged and a Z8 one.
    void seeded_models() {
        const QStringList ids = _fake->seed_tasks();
        // The tests below pick models by position, so the order of the seeded ids matters: 2 is
        // rigged, 3 is unrigged and 4 is the Z8 one.
        QCOMPARE(ids.size(), 5);
        QStringList rigs;
        // Type and status are joined into one string, so a single comparison covers the order, the
        // types and the statuses.
        for (const QJsonValue& v : get(ids.at(2)).data().value("sub_tasks").toArray())
            rigs << v.toObject().value("sub_type").toString() + '=' + v.toObject().value("status").toString();
        QCOMPARE(rigs, (QStringList{"animate_prerigcheck=success", "animate_rig=success"}));
        QVERIFY(get(ids.at(3)).data().value("sub_tasks").toArray().isEmpty());
        QVERIFY(get(ids.at(4)).data().value("tasks").toArray().at(0).toObject().value("model_version").toString().startsWith("Z8"));
        // The seeded rig is there from the start and was not requested, so it costs nothing.
        QCOMPARE(_fake->rig_charges(), 0);
    }
};

QTEST_MAIN(TestFakeAnimFlow)
#include "tst_fake_anim_flow.moc"
