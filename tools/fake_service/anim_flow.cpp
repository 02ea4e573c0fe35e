// The animation flow's models: one finished model per row of the client's decision (rig offer
// or animation mode), the rig requests and their charges, and the models of the local run.

#include "fake_service_impl.h"

namespace fake {

// Goes through create_task like a client's request and then forces the status, so the task has the
// usual fields. An empty id means that create_task gave no task, and callers must test for it
// before they hang sub-tasks on it.
QString FakeService::Impl::finished_model(const QString& user_id, const QString& model_version) {
    const QString id = q->create_task(QJsonObject{{"task_type", "image_to_model"},
                                                  {"image", q->cdn_base() + QStringLiteral("/img/seed_input.png")},
                                                  {"model_version", model_version}},
                                      user_id);
    if (!id.isEmpty()) q->set_task_status(id, QStringLiteral("success"));
    return id;
}

// Makes a task that hangs on model_id through original_model_task_id. One set of fields serves
// each type used here. Despite the name, the status is the caller's choice: the RigRunning row
// passes "running".
QString FakeService::Impl::finished_sub(const QString& model_id, const QString& user_id, const QString& type,
                                        const QString& status, const QJsonObject& output) {
    const QString id = q->create_task(QJsonObject{{"task_type", type},
                                                  {"original_model_task_id", model_id},
                                                  {"rig_type", "biped"},
                                                  {"animation", "preset:biped:walk"},
                                                  {"format", "GLTF"}},
                                      user_id);
    if (id.isEmpty()) return id;
    if (output.isEmpty()) {
        // A running task stands at 40 percent; with any other status the progress passed is 0.
        q->set_task_status(id, status, status == QLatin1String("running") ? 40 : 0);
    } else {
        // An output can't be given to set_task_status, so it goes in by a script whose single step
        // is the wanted status.
        TaskScript s;
        s.steps = {{status, 0}};
        s.output = output;
        q->set_task_script(id, s);
    }
    return id;
}

// Builds the tasks behind one row, then returns the model's id and hands the deciding sub-task's
// id out through sub_task_id. That id is empty for DetailFailing, which makes no sub-task. If the
// model can't be made, the early return leaves *sub_task_id untouched.
QString FakeService::anim_flow_model(AnimFlowRow row, const QString& user_id, QString* sub_task_id) {
    const QString model = _d->finished_model(user_id, QStringLiteral("v3.1-20260211"));
    if (model.isEmpty()) return model;
    const QString rig = QStringLiteral("animate_rig");
    const QString check = QStringLiteral("animate_prerigcheck");
    const QString ok = QStringLiteral("success");
    QString sub;
    switch (row) {
    case AnimFlowRow::Rigged:
        // The check's id is dropped on purpose: the sub-task reported for this row is the rig.
        _d->finished_sub(model, user_id, check, ok);
        sub = _d->finished_sub(model, user_id, rig, ok);
        break;
    case AnimFlowRow::RetargetOnly:
        sub = _d->finished_sub(model, user_id, QStringLiteral("animate_retarget"), ok);
        break;
    case AnimFlowRow::RigSucceeded:
        sub = _d->finished_sub(model, user_id, rig, ok);
        break;
    case AnimFlowRow::RigRunning:
    case AnimFlowRow::RigFailing:
    case AnimFlowRow::RigEmptyTasks:
        // These three rows share a running rig and differ only in what a GET of that rig answers:
        // its real state, error 5000, or a good reply with empty task lists.
        sub = _d->finished_sub(model, user_id, rig, QStringLiteral("running"));
        if (row == AnimFlowRow::RigFailing)
            script_reply("GET", QStringLiteral("task/") + sub, Reply::error(5000, QStringLiteral("internal error")));
        if (row == AnimFlowRow::RigEmptyTasks)
            script_reply("GET", QStringLiteral("task/") + sub,
                         Reply::ok(QJsonObject{{"tasks", QJsonArray()}, {"sub_tasks", QJsonArray()}}));
        break;
    case AnimFlowRow::CheckNotRiggable:
        // Only the riggable flag differs from CheckRiggableBiped, so the outcome can't be put down
        // to the rig type.
        sub = _d->finished_sub(model, user_id, check, ok, QJsonObject{{"riggable", false}, {"rig_type", "biped"}});
        break;
    case AnimFlowRow::CheckNotBiped:
        // The reverse case: riggable, with the rig type as the only difference.
        sub = _d->finished_sub(model, user_id, check, ok, QJsonObject{{"riggable", true}, {"rig_type", "quadruped"}});
        break;
    case AnimFlowRow::CheckRiggableBiped:
        sub = _d->finished_sub(model, user_id, check, ok, QJsonObject{{"riggable", true}, {"rig_type", "biped"}});
        break;
    case AnimFlowRow::DetailFailing:
        // The failing reply is set on the model's own id, not on a sub-task's.
        script_reply("GET", QStringLiteral("task/") + model, Reply::error(5000, QStringLiteral("internal error")));
        break;
    }
    if (sub_task_id) *sub_task_id = sub;
    return model;
}

// Counts logged posts by the task_type in their body; the answer they got isn't looked at.
int FakeService::rig_posts() const {
    int n = 0;
    for (const Request& r : _d->log) {
        if (r.method != "POST" || r.path != QLatin1String("/api/task")) continue;
        const QString type = r.json().value("task_type").toString();
        // The conditional takes the whole "or" expression, so a post adds 1 for either type.
        n += type == QLatin1String("animate_prerigcheck") || type == QLatin1String("animate_rig") ? 1 : 0;
    }
    return n;
}

// Sums what was charged on the tasks themselves, across all users, where rig_posts counts
// requests.
int FakeService::rig_charges() const {
    int credits = 0;
    for (const Impl::Task& t : _d->tasks)
        if (t.task_type == QLatin1String("animate_prerigcheck") || t.task_type == QLatin1String("animate_rig"))
            credits += t.charged;
    return credits;
}

QStringList FakeService::Impl::seed_anim_tasks(const QString& user_id) {
    QStringList ids;
    const QString rigged = finished_model(user_id, QStringLiteral("v3.1-20260211"));
    // Without this test the sub-tasks would be made with an empty original_model_task_id.
    if (!rigged.isEmpty()) {
        finished_sub(rigged, user_id, QStringLiteral("animate_prerigcheck"), QStringLiteral("success"));
        finished_sub(rigged, user_id, QStringLiteral("animate_rig"), QStringLiteral("success"));
        ids << rigged;
    }
    // One model per version with no sub-tasks, next to the rigged one. The list returned holds at
    // most three ids, all of models.
    for (const char* version : {"v3.1-20260211", "Z8-20260311"}) {
        const QString id = finished_model(user_id, QString::fromLatin1(version));
        if (!id.isEmpty()) ids << id;
    }
    return ids;
}

} // namespace fake
