// Generation tasks: creation with credit charges, the detail and list answers, deletion, and
// the scripted walk of each task through its states on the test-driven task clock.

#include "fake_files.h"
#include "fake_service_impl.h"

#include <QJsonDocument>

namespace fake {

namespace {

// Types that make a model of their own. Together with sub_types this decides how file_task checks
// a body, and generate_image is in neither list, so it is tested by name wherever it matters.
const QStringList model_types = {"image_to_model", "text_to_model", "texture_model", "mesh_segmentation"};
const QStringList sub_types = {"convert_model", "animate_prerigcheck", "animate_rig", "animate_retarget"};
// Accepted model_version values for generate_image. The same strings are the categories of the
// "generate_image" price table, so a name added here without a price row would cost 0.
const QStringList image_models = {"flux.1_kontext_pro", "gemini_2.5_flash_image_preview", "flux.1_dev",
                                  "gpt_4o"};
// Compared case-sensitively with the body's format, so "gltf" is refused while "GLTF" passes.
const QStringList formats = {"GLTF", "USDZ", "FBX", "OBJ", "STL", "3MF"};

} // namespace

// On the task clock a task is queued from 0 to 2 seconds, running from 2 to 8 and successful from
// 8 on. The last step's 0 has no effect, because state_of holds the last step without end.
TaskScript default_task_script() {
    TaskScript s;
    s.steps = {{QStringLiteral("queued"), 2}, {QStringLiteral("running"), 6}, {QStringLiteral("success"), 0}};
    return s;
}

namespace {

bool is_url(const QString& s) {
    return s.startsWith(QLatin1String("http://")) || s.startsWith(QLatin1String("https://"));
}

} // namespace

// The counter fills both the first and the last group, so number 7 gives
// fa4e0007-0000-4000-8000-000000000007. Having it in the first group matters to task_record, which
// names a model by the first eight characters of its id.
QString FakeService::Impl::new_task_id() {
    const int n = next_task++;
    return QStringLiteral("fa4e%1-0000-4000-8000-%2").arg(n, 4, 10, QLatin1Char('0')).arg(n, 12, 10, QLatin1Char('0'));
}

// Picks a price table and a category, then looks the pair up in the current entitlement. A table
// or category that isn't there gives 0, so the task is free.
int FakeService::Impl::cost_of(const QJsonObject& body) const {
    const QString type = body.value("task_type").toString();
    QString table = QStringLiteral("task");
    QString category = type;
    if (type == QLatin1String("image_to_model") || type == QLatin1String("text_to_model")) {
        const bool hd = body.value("texture_quality").toString() == QLatin1String("detailed");
        const bool ultra = body.value("geometry_quality").toString() == QLatin1String("detailed");
        // For image and text models the two quality settings pick the table. With both "detailed"
        // it is task_hd_ultra, 50 credits under the rows of full_entitlement, against 25 with
        // neither. Other types stay in "task" whatever quality they ask for.
        table = hd && ultra ? QStringLiteral("task_hd_ultra")
                : hd        ? QStringLiteral("task_hd")
                : ultra     ? QStringLiteral("task_ultra")
                            : QStringLiteral("task");
    } else if (type == QLatin1String("generate_image")) {
        table = QStringLiteral("generate_image");
        category = body.value("model_version").toString();
    }
    int cost = 0;
    // Rows hold charges as negative amounts, hence the qAbs. The scan doesn't stop at a match, so
    // the last row of a repeated category decides.
    for (const QJsonValue& row : entitlement.value("price").toObject().value(table).toArray()) {
        if (row.toObject().value("category").toString() == category)
            cost = qAbs(row.toObject().value("amount").toInt());
    }
    return cost;
}

// Checks a body and files it as a task, returning the new id, or an empty string with *error
// filled when it is refused. The task and the charge are stored only after the checks have passed,
// so a refusal leaves tasks and balances as they were. Routes pass charge as true;
// FakeService::create_task passes false and skips the balance.
QString FakeService::Impl::file_task(const QJsonObject& body, const QString& user_id, bool charge,
                                     Reply* error) {
    // Lets each check refuse in one statement: it fills the error when the caller gave one and
    // returns the empty id.
    auto refuse = [&](int code, const QString& message) {
        if (error)
            *error = Reply::error(code, message);
        return QString();
    };
    const QString type = body.value("task_type").toString();
    const bool is_model = model_types.contains(type);
    const bool is_sub = sub_types.contains(type);
    if (!is_model && !is_sub && type != QLatin1String("generate_image"))
        return refuse(4000, QStringLiteral("unknown task_type"));

    Task t;
    // Drawn before the checks, so a refused body still uses up a number and the ids of filed tasks
    // can have gaps.
    t.id = new_task_id();
    t.user_id = user_id;
    t.task_type = type;
    t.is_sub = is_sub;
    t.input = body;
    // Two times are kept: the task clock, from which state_of works out progress, and the real
    // time, which is shown as the creation date.
    t.created_at = clock;
    t.created_utc = QDateTime::currentDateTimeUtc();

    // The picture is required for image_to_model and texture_model. For generate_image it is
    // optional, and an empty string there counts as no picture.
    if (type == QLatin1String("image_to_model") || type == QLatin1String("texture_model") ||
        (type == QLatin1String("generate_image") && body.contains("image"))) {
        const QString image = body.value("image").toString();
        if (image.isEmpty() && type != QLatin1String("generate_image"))
            return refuse(4000, QStringLiteral("image is required"));
        // An input image is an object key of an upload made here, or a full URL.
        if (!image.isEmpty() && !is_url(image) && !uploads.contains(image))
            return refuse(4006, QStringLiteral("image not found"));
    }
    if (type == QLatin1String("text_to_model") && body.value("prompt").toString().isEmpty())
        return refuse(4000, QStringLiteral("prompt is required"));
    if (type == QLatin1String("generate_image") && !image_models.contains(body.value("model_version").toString()))
        return refuse(4000, QStringLiteral("unknown model_version"));
    // The original must be a live task of the same user and not itself a sub-task, so sub-tasks
    // can't be chained. Missing, deleted and foreign originals get the same answer.
    if (type == QLatin1String("texture_model") || type == QLatin1String("mesh_segmentation") || is_sub) {
        const QString original = body.value("original_model_task_id").toString();
        const auto it = tasks.constFind(original);
        if (original.isEmpty() || it == tasks.constEnd() || it->deleted || it->is_sub || it->user_id != user_id)
            return refuse(4006, QStringLiteral("original task not found"));
        // Only sub-tasks keep the link. texture_model and mesh_segmentation need an original too,
        // but they become models of their own and don't appear in sub_tasks_of.
        if (is_sub)
            t.original = original;
    }
    if (type == QLatin1String("convert_model")) {
        if (!formats.contains(body.value("format").toString()))
            return refuse(4000, QStringLiteral("unknown format"));
        // The format is read back from here by output_of for the file name and by sub_task_file
        // for the contents.
        t.extra = QJsonObject{{"format", body.value("format")}, {"type", type}};
    }
    if (type == QLatin1String("animate_rig") && body.value("rig_type").toString().isEmpty())
        return refuse(4000, QStringLiteral("rig_type is required"));
    if (type == QLatin1String("animate_retarget")) {
        const QString one = body.value("animation").toString();
        const QJsonArray many = body.value("animations").toArray();
        if (one.isEmpty() && many.isEmpty())
            return refuse(4000, QStringLiteral("animation is required"));
        const QString format = body.value("format").toString(QStringLiteral("GLTF"));
        if (!formats.contains(format))
            return refuse(4000, QStringLiteral("unknown format"));
        // "animation" holds the single name when given, else the first of the list. A body with
        // only ["walk", "run"] stores "walk" here and the whole list under "animations", which
        // sub_task_file prefers.
        t.extra = QJsonObject{{"format", format}, {"type", type},
                              {"animation", one.isEmpty() ? many.first() : QJsonValue(one)}};
        if (!many.isEmpty())
            t.extra.insert("animations", many);
    }
    if (type == QLatin1String("animate_prerigcheck") || type == QLatin1String("animate_rig"))
        t.extra = QJsonObject{{"type", type}};
    // A model task without a version gets the default one, except mesh_segmentation, whose version
    // stays empty. A version that is set is also written into the stored input as "model", so the
    // input in the task record can hold more than the body sent.
    if (is_model) {
        t.model_version = body.value("model_version").toString();
        if (t.model_version.isEmpty() && type != QLatin1String("mesh_segmentation"))
            t.model_version = QStringLiteral("v3.1-20260211");
        if (!t.model_version.isEmpty())
            t.input.insert("model", t.model_version);
    } else if (type == QLatin1String("generate_image")) {
        t.model_version = body.value("model_version").toString();
    }

    // A limit of 0 or less turns this off. Sub-tasks are neither counted nor held back. Activity
    // is worked out at the current task clock, so advancing the clock can free a place: with a
    // limit of 2 and two tasks running, a third is refused until one of them finishes.
    if (concurrent_limit > 0 && !is_sub) {
        int active = 0;
        for (const Task& other : tasks)
            active += (other.user_id == user_id && !other.is_sub && !other.deleted && is_active(other)) ? 1 : 0;
        if (active >= concurrent_limit)
            return refuse(4202, QStringLiteral("concurrent task limit reached"));
    }
    // Comes after the other checks, so a request that fails one of them costs nothing. A balance
    // equal to the cost is enough: 25 credits pay for a 25-credit task and leave 0.
    if (charge) {
        const int cost = cost_of(body);
        User& u = user(user_id);
        if (u.balance < cost)
            return refuse(4017, QStringLiteral("insufficient user balance"));
        u.balance -= cost;
        t.charged = cost;
    }
    // The task keeps its own script, so a later set_type_script or change of the default applies
    // to new tasks and leaves this one alone.
    t.script = script_for(t);
    // Both containers must get the id: tasks finds a task by id, while task_order keeps the order
    // of creation. gallery and sub_tasks_of walk the order and look each id up in tasks.
    tasks.insert(t.id, t);
    task_order.append(t.id);
    return t.id;
}

// A script set for the task's type wins over the default one.
const TaskScript& FakeService::Impl::script_for(const Task& task) const {
    const auto it = type_scripts.constFind(task.task_type);
    return it != type_scripts.constEnd() ? it.value() : default_script;
}

// Works the state out afresh from the task clock on each call, so advancing the clock needs no
// update of the tasks. A state forced by set_task_status comes before the script, and a forced
// "success" reports 100 whatever progress was given.
void FakeService::Impl::state_of(const Task& task, QString* status, int* progress) const {
    if (task.forced) {
        *status = task.forced_status;
        *progress = task.forced_status == QLatin1String("success") ? 100 : task.forced_progress;
        return;
    }
    const QList<TaskScript::Step>& steps = task.script.steps;
    // A script without steps means the task is done as soon as it is filed.
    if (steps.isEmpty()) {
        *status = QStringLiteral("success");
        *progress = 100;
        return;
    }
    const double elapsed = clock - task.created_at;
    double start = 0;
    for (int i = 0; i < steps.size(); ++i) {
        const TaskScript::Step& s = steps[i];
        // The last step holds for good, whatever its length. An earlier step of 0 seconds is
        // passed over, because the elapsed time can't be below its end. Five seconds into the
        // default script, the running step started at 2 and lasts 6, so progress is (5 - 2) / 6 =
        // 50. While running it is capped at 99, and a running step without a length reports 50.
        const bool last = i == steps.size() - 1;
        if (last || elapsed < start + s.seconds) {
            *status = s.status;
            if (s.status == QLatin1String("success"))
                *progress = 100;
            else if (s.status == QLatin1String("running"))
                *progress = s.seconds > 0 ? qBound(0, int((elapsed - start) / s.seconds * 100.0), 99) : 50;
            else
                *progress = 0;
            return;
        }
        start += s.seconds;
    }
}

// Used for the concurrency limit. "pending" counts as active as well, so a script or a forced
// status may use it and still hold a place.
bool FakeService::Impl::is_active(const Task& task) const {
    QString status;
    int progress = 0;
    state_of(task, &status, &progress);
    return status == QLatin1String("queued") || status == QLatin1String("running") ||
           status == QLatin1String("pending");
}

QString FakeService::Impl::file_url(const Task& task, const QString& name) const {
    return q->cdn_base() + QStringLiteral("/files/") + task.id + '/' + name;
}

// The output depends on the state: a successful task gets the addresses its type calls for, a
// failed one just the script's output, and one in any other state an empty object.
QJsonObject FakeService::Impl::output_of(const Task& task) const {
    QString status;
    int progress = 0;
    state_of(task, &status, &progress);
    // A failed task carries only what its script says (a rig check that failed on its verdict).
    if (status == QLatin1String("failed"))
        return task.script.output;
    if (status != QLatin1String("success"))
        return {};
    QJsonObject out;
    const QString& type = task.task_type;
    if (model_types.contains(type)) {
        out = QJsonObject{{"model", file_url(task, "model.glb")},
                          {"pbr_model", file_url(task, "pbr_model.glb")},
                          {"rendered_image", file_url(task, "rendered.webp")}};
        // Generation tasks also carry the display model the viewer prefers.
        if (type == QLatin1String("image_to_model") || type == QLatin1String("text_to_model"))
            out.insert("corv_model", file_url(task, "corv_model.glb"));
    } else if (type == QLatin1String("generate_image")) {
        out = QJsonObject{{"generated_image", file_url(task, "generated.png")},
                          {"rendered_image", file_url(task, "generated.png")}};
    } else if (type == QLatin1String("convert_model")) {
        out = QJsonObject{{"model", file_url(task, "converted." + converted_extension(task.extra.value("format").toString()))}};
    } else if (type == QLatin1String("animate_prerigcheck")) {
        out = QJsonObject{{"riggable", true}, {"rig_type", "biped"}};
    } else if (type == QLatin1String("animate_rig")) {
        out = QJsonObject{{"model", file_url(task, "rigged.glb")}, {"rig_type", "biped"}};
    } else if (type == QLatin1String("animate_retarget")) {
        out = QJsonObject{{"model", file_url(task, "animated." + converted_extension(task.extra.value("format").toString()))}};
    }
    // Merged last so that a script can override single keys. An output of {"riggable": false} on a
    // rig check replaces the true above and leaves rig_type as it is.
    for (auto it = task.script.output.begin(); it != task.script.output.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// The full record used by task_detail, gallery and FakeService::task. State and output are both
// worked out at the current clock, so the two agree.
QJsonObject FakeService::Impl::task_record(const Task& task) const {
    QString status;
    int progress = 0;
    state_of(task, &status, &progress);
    const QJsonObject output = output_of(task);
    const bool done = status == QLatin1String("success");
    int left = 0;
    // Whole seconds to the end of the script's first running step, rounded down. With the default
    // script at 5 seconds this is 2 + 6 - 5 = 3. A forced "running" still uses the script's times,
    // and the result stops at 0.
    if (status == QLatin1String("running")) {
        double start = 0;
        for (const TaskScript::Step& s : task.script.steps) {
            if (s.status == QLatin1String("running")) {
                left = qMax(0, int(start + s.seconds - (clock - task.created_at)));
                break;
            }
            start += s.seconds;
        }
    }
    // A size is reported only for a finished task whose model is a GLB, so a conversion to FBX
    // shows 0.
    const bool model_file = done && output.value("model").toString().endsWith(QLatin1String(".glb"));
    // Built once for its length alone; the same number serves all records.
    static const qsizetype glb_size = build_glb(false).size();
    QJsonObject r{
        {"task_id", task.id},
        {"status", status},
        {"create_time", task.created_utc.toString(Qt::ISODate)},
        {"type", task.task_type},
        {"model_version", task.model_version},
        {"progress", progress},
        {"output", output},
        {"running_left_time", left},
        {"input", task.input},
        {"model_size", model_file ? double(glb_size) : 0.0},
        {"name", task.is_sub ? QString() : QStringLiteral("model_%1").arg(task.id.left(8))},
        {"queuing_num", status == QLatin1String("queued") ? 1 : 0},
        {"model", done ? output.value("model").toString() : QString()},
        {"pbr_model", done ? output.value("pbr_model").toString() : QString()},
        {"updata_time", double(task.created_utc.toSecsSinceEpoch()) + (clock - task.created_at)},
        {"supported_sub_task_type",
         model_types.contains(task.task_type)
             ? QJsonArray{"convert_model", "texture_model", "animate_prerigcheck", "animate_rig", "animate_retarget"}
             : QJsonArray()},
    };
    if (status == QLatin1String("failed") && !task.script.error_message.isEmpty())
        r.insert("error_message", task.script.error_message);
    return r;
}

// The shorter record for sub-tasks. It adds the link to the original and "extra", which holds the
// format and clips that were asked for.
QJsonObject FakeService::Impl::sub_task_record(const Task& task) const {
    QString status;
    int progress = 0;
    state_of(task, &status, &progress);
    return QJsonObject{
        {"task_id", task.id},
        {"sub_type", task.task_type},
        {"original_task_id", task.original},
        {"status", status},
        {"progress", progress},
        {"output", output_of(task)},
        {"extra", task.extra},
        {"create_time", task.created_utc.toString(Qt::ISODate)},
    };
}

// Lists the live sub-tasks of one model in order of creation. An unknown id gives an empty array.
QJsonArray FakeService::Impl::sub_tasks_of(const QString& model_task_id) const {
    QJsonArray out;
    for (const QString& id : task_order) {
        const Task& t = tasks[id];
        if (t.is_sub && !t.deleted && t.original == model_task_id)
            out.append(sub_task_record(t));
    }
    return out;
}

// The same err serves both steps: authorize fills it for a bad token and file_task for a refused
// body, and an empty id tells that it was filled.
Reply FakeService::Impl::create_task_route(const Request& request) {
    Reply err;
    const QString user_id = authorize(request, &err);
    if (user_id.isEmpty())
        return err;
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    if (!doc.isObject())
        return Reply::error(4000, QStringLiteral("body must be a JSON object"));
    const QString id = file_task(doc.object(), user_id, true, &err);
    if (id.isEmpty())
        return err;
    return Reply::ok(QJsonObject{{"task_ids", QJsonArray{id}}});
}

Reply FakeService::Impl::task_detail(const Request& request, const QString& id) {
    Reply err;
    const QString user_id = authorize(request, &err);
    if (user_id.isEmpty())
        return err;
    // Has to come before the lookup, which reads both tasks and public_tasks.
    ensure_public_tasks();
    const auto it = tasks.constFind(id);
    // Another user's task is answered like a missing one, unless it is public. A sub-task can be
    // asked for by its own id, and its list of sub-tasks is then empty.
    if (it == tasks.constEnd() || it->deleted || (it->user_id != user_id && !public_tasks.contains(id)))
        return Reply::error(4006, QStringLiteral("task not found"));
    return Reply::ok(QJsonObject{{"tasks", QJsonArray{task_record(*it)}},
                                 {"sub_tasks", it->is_sub ? QJsonArray() : sub_tasks_of(id)}});
}

// Only the owner can delete, so a public task of someone else gives 4006, as does deleting twice.
// No credits are returned.
Reply FakeService::Impl::delete_task(const Request& request, const QString& id) {
    Reply err;
    const QString user_id = authorize(request, &err);
    if (user_id.isEmpty())
        return err;
    auto it = tasks.find(id);
    if (it == tasks.end() || it->deleted || it->user_id != user_id)
        return Reply::error(4006, QStringLiteral("task not found"));
    // Marks the task and leaves it in tasks and task_order, so each listing must test the flag.
    // Sub-tasks of a deleted model aren't marked with it.
    it->deleted = true;
    return Reply::ok();
}

// --- public task API ---

void FakeService::set_task_script(const TaskScript& script) { _d->default_script = script; }

void FakeService::set_task_script(const QString& task_id, const TaskScript& script) {
    auto it = _d->tasks.find(task_id);
    if (it == _d->tasks.end()) {
        qWarning().noquote() << "fake: set_task_script for an unknown task" << task_id;
        return;
    }
    // The new script starts now.
    it->script = script;
    // Resetting the start matters: otherwise a task filed 10 seconds ago would be past a
    // default-length script at once. The forced state is dropped for a like reason, since it would
    // hide the new script.
    it->created_at = _d->clock;
    it->forced = false;
}

// Reaches tasks filed from now on, because each task took its script when it was filed.
void FakeService::set_type_script(const QString& task_type, const TaskScript& script) {
    _d->type_scripts.insert(task_type, script);
}

QString FakeService::create_task(const QJsonObject& body, const QString& user_id) {
    Reply err;
    // Makes sure the owner has a user record, since file_task looks the user up only when it
    // charges.
    _d->user(user_id);
    const QString id = _d->file_task(body, user_id, false, &err);
    if (id.isEmpty())
        qWarning().noquote() << "fake: create_task refused:" << err.body;
    return id;
}

void FakeService::set_concurrent_task_limit(int limit) { _d->concurrent_limit = limit; }

// Negative steps count as 0, so the clock can't run backwards and a task can't return to an
// earlier step.
void FakeService::advance_tasks(double seconds) { _d->clock += qMax(0.0, seconds); }

double FakeService::task_clock() const { return _d->clock; }

// Looks by id alone, without a user, and still finds deleted tasks. An unknown id gives an empty
// object.
QJsonObject FakeService::task(const QString& task_id) const {
    const auto it = _d->tasks.constFind(task_id);
    return it == _d->tasks.constEnd() ? QJsonObject() : _d->task_record(*it);
}

QStringList FakeService::task_ids() const { return _d->task_order; }

// The forced state stays, however far the clock moves, until set_task_script for this id clears
// it. An unknown id is ignored here without a warning.
void FakeService::set_task_status(const QString& task_id, const QString& status, int progress) {
    auto it = _d->tasks.find(task_id);
    if (it == _d->tasks.end())
        return;
    it->forced = true;
    it->forced_status = status;
    it->forced_progress = qBound(0, progress, 100);
}

} // namespace fake
