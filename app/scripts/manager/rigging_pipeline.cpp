/*
 * Takes a model through two service tasks, a rig check and then the rig itself, polling each until
 * it ends and mirroring progress and outcome in the model's TaskInfo record. A start or a restore
 * enters a fresh run number in `_runs`; the coroutines carry that number and give up after a wait
 * once it is no longer the model's current one. The stage is saved to the context cache as soon as
 * the service has created its task, which is what a restore resumes from. Success and failure both
 * pass through `_finish`, which clears the run, the stage and the cache entry before listeners
 * hear the result.
 */
#include "scripts/manager/rigging_pipeline.h"

#include "addons/modal/vx_modal.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/aio_network.h"
#include "scripts/network/task_network.h"
#include "scripts/network/vx_response.h"
#include "scripts/vx_context.h"

#include <QJsonArray>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int CODE_RESOURCE_NOT_FOUND = 4006;

// Cuts toward zero and clamps, so 57.9 gives 57, 140 gives 100 and -3 gives 0. Anything that is
// not a JSON number gives 0, as does a non-finite value, which is ruled out before the cast
// because converting NaN to int is undefined.
int whole_progress(const QJsonValue& v) {
    if (!v.isDouble()) return 0;
    const double d = std::trunc(v.toDouble());
    return std::isfinite(d) ? int(std::clamp(d, 0.0, 100.0)) : 0;
}

} // namespace

// The manager is also the QObject parent, so it destroys the pipeline with itself; coroutines
// still waiting then find their `self` pointer null.
RiggingPipeline::RiggingPipeline(TaskManager* manager) : QObject(manager), _manager(manager) {}

RiggingPipeline::~RiggingPipeline() = default;

// Each stage fills one half of the bar, fractions cut: 75 in the check gives 37, 75 in the rig
// gives 50 + 37 = 87.
int RiggingPipeline::overall_progress(const QString& stage, int stage_progress) {
    const int half = int(std::clamp(stage_progress, 0, 100) * 0.5);
    return stage == RigStageInfo::RIG ? 50 + half : half;
}

// Compares the run number, not just the presence of the model: a model may be forgotten and
// started again while an old coroutine waits, and that coroutine must not act on the new run.
bool RiggingPipeline::_is_current(const QString& model_id, quint64 run) const {
    const auto it = _runs.constFind(model_id);
    return it != _runs.constEnd() && it.value() == run;
}

// An empty result stands for every kind of refusal, so callers need one test only. An answer
// without "code" is accepted; a "code" that is not a number reads as -1 and is refused like any
// other non-zero code.
QString RiggingPipeline::_created_task_id(const VxResponse& res) {
    if (!res.success) return {};
    const QJsonObject json = res.json();
    if (json.isEmpty() || (json.contains("code") && json.value("code").toInt(-1) != 0)) return {};
    const QJsonArray ids = json.value("data").toObject().value("task_ids").toArray();
    const QString id = ids.isEmpty() ? QString() : ids.first().toString();
    // The id becomes a request path and a cache entry: only a well-formed one is followed.
    return TaskNetwork::is_safe_task_id(id) ? id : QString();
}

// The codes already shown are kept per run, so a new run of the same model may show them again.
// Checking the run first avoids creating a set for a run that has ended, which nothing would
// remove.
void RiggingPipeline::_report_fetch_error(const QString& model_id, const VxResponse& res) {
    const auto run = _runs.constFind(model_id);
    if (run == _runs.constEnd()) return;
    AioNetwork::handle_error_once(res, _reported_codes[run.value()]);
}

void RiggingPipeline::_set_progress(const QString& model_id, const QString& stage, int stage_progress) {
    TaskInfo* record = _manager->get_info(model_id);
    if (!record) return;
    // Never backwards: an ended stage task answers 0, and a failure keeps the progress reached.
    const int overall = overall_progress(stage, stage_progress);
    // Equal values stop here too, so polls without progress emit no signal. After a check that
    // reached 100 (overall 50), a rig at 0 changes nothing and a rig at 10 moves the bar to 55.
    if (overall <= record->rig_progress) return;
    record->rig_progress = overall;
    emit record->on_anim_changed();
}

void RiggingPipeline::_save_stage(const QString& model_id, const RigStageInfo& stage) {
    _stages.insert(model_id, stage);
    VxContext* ctx = VxContext::inst();
    ctx->rigging_tasks_cache.insert(model_id, stage.to_dict());
    ctx->save();
}

// Ends the model's run without touching its record or saving the context; a coroutine of that run
// stops at its next `_is_current` test. The reported codes are keyed by run number, so they must
// go before the entry holding that number is erased.
void RiggingPipeline::forget(const QString& model_id) {
    if (const auto it = _runs.constFind(model_id); it != _runs.constEnd()) {
        _reported_codes.remove(it.value());
        _runs.erase(it);
    }
    _stages.remove(model_id);
    VxContext::inst()->rigging_tasks_cache.remove(model_id);
}

void RiggingPipeline::_finish(const QString& model_id) {
    VxContext* ctx = VxContext::inst();
    // Has to be read before `forget` removes the entry. A run that ends before its first stage was
    // saved leaves the cache unchanged and needs no save.
    const bool cached = ctx->rigging_tasks_cache.contains(model_id);
    forget(model_id);
    if (cached) ctx->save();
}

void RiggingPipeline::_fail(const QString& model_id, const QString& message) {
    // The pipeline is over before anyone hears of it, so a listener may start a new one.
    _finish(model_id);
    if (TaskInfo* record = _manager->get_info(model_id)) {
        record->rig_status = QStringLiteral("failed");
        emit record->on_anim_changed();
    }
    // A toast already on screen (the error-code toast of a refused request) wins.
    VxModal* modal = VxModal::inst();
    if (!modal->is_toast_showing()) modal->show_toast(message, VxToast::ERROR);
}

void RiggingPipeline::start_pre_rig(const QString& model_task_id) {
    TaskInfo* record = _manager->get_info(model_task_id);
    if (!record) return;
    // Rigging is paid: a second start must not send a second rig check.
    if (_runs.contains(model_task_id)) return;
    const quint64 run = ++_next_run;
    _runs.insert(model_task_id, run);
    record->rig_status = QStringLiteral("loading");
    record->rig_progress = 0;
    emit record->on_anim_changed();
    if (!_is_current(model_task_id, run)) return;   // a listener ended it already
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    _run_start(model_task_id, run);
}

// The id is taken by value because the coroutine outlives the caller's string. After each wait
// `self` is tested before `_is_current`, since that call already reads members of an object that
// may be gone.
QCoro::Task<> RiggingPipeline::_run_start(QString model_id, quint64 run) {
    QPointer<RiggingPipeline> self(this);
    TaskNetwork net;
    const VxResponse res = co_await net.pre_rig_check(model_id);
    if (!self || !_is_current(model_id, run)) co_return;
    const QString check_id = _created_task_id(res);
    if (check_id.isEmpty()) {
        _fail(model_id, FAIL_TO_RIG);
        co_return;
    }
    RigStageInfo stage;
    stage.pre_rig_task_id = check_id;
    stage.stage = RigStageInfo::PRE_RIG;
    _save_stage(model_id, stage);
    co_await _run_stages(model_id, run, RigStageInfo::PRE_RIG);
}

void RiggingPipeline::restore_rigging_tasks() {
    // Iterates over a copy: `_run_restore` runs synchronously up to its first wait and may call
    // `_finish`, which removes entries from the context's own map.
    const QVariantMap cache = VxContext::inst()->rigging_tasks_cache;
    if (cache.isEmpty()) return;
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it) {
        const QString model_id = it.key();
        if (_runs.contains(model_id)) continue;   // already followed in this run
        if (!_stages.contains(model_id)) _stages.insert(model_id, RigStageInfo::from_dict(it.value().toMap()));
        const quint64 run = ++_next_run;
        _runs.insert(model_id, run);
        _run_restore(model_id, run);
    }
}

QCoro::Task<> RiggingPipeline::_run_restore(QString model_id, quint64 run) {
    QPointer<RiggingPipeline> self(this);
    const RigStageInfo stage = _stages.value(model_id);
    const QString stage_task = stage.stage_task_id();
    // An entry that names no task to follow cannot resume; the model's record is left alone.
    if (stage_task.isEmpty() || !TaskNetwork::is_safe_task_id(stage_task)) {
        _finish(model_id);
        co_return;
    }

    // Without a record there is nothing to show the rig on, so the model is fetched and loaded
    // first.
    if (!_manager->get_info(model_id)) {
        if (!TaskNetwork::is_safe_task_id(model_id)) {
            _finish(model_id);
            co_return;
        }
        // The rig is paid and may still run at the service: only the service's word that the
        // model is gone (4006) drops it. Any other failed fetch (offline, a server error, an
        // answer without the task) is tried again every 2 seconds, silently.
        TaskNetwork net;
        QJsonObject data;
        QJsonArray tasks;
        for (;;) {
            const VxResponse res = co_await net.task_detail(model_id, false);
            if (!self || !_is_current(model_id, run)) co_return;
            const QJsonObject json = res.json();
            if (json.contains("code") && json.value("code").toInt() == CODE_RESOURCE_NOT_FOUND) {
                _finish(model_id);   // the model is gone at the service: forgotten without a word
                co_return;
            }
            data = json.value("data").toObject();
            tasks = data.value("tasks").toArray();
            if (res.success && !tasks.isEmpty()) break;
            co_await TaskInfo::sleep_for(FOLLOW_INTERVAL);
            if (!self || !_is_current(model_id, run)) co_return;
        }
        // Stays unset when the answer has no sub-task array, which keeps that case apart from an
        // empty list.
        std::optional<QJsonArray> subs;
        if (data.value("sub_tasks").isArray()) subs = data.value("sub_tasks").toArray();
        _manager->load_data(tasks, false, subs);
        if (!_manager->get_info(model_id)) {
            _finish(model_id);
            co_return;
        }
    }

    TaskInfo* record = _manager->get_info(model_id);
    record->rig_status = QStringLiteral("loading");
    emit record->on_anim_changed();
    if (!self || !_is_current(model_id, run)) co_return;
    // A restored rig stage goes straight to following the rig, so the check is not repeated and no
    // second rig is ordered.
    co_await _run_stages(model_id, run, stage.stage);
}

// Asks at once, then every FOLLOW_INTERVAL. A default result means the run is over and the caller
// must do nothing more; NOT_FOUND carries no status or output, and ENDED carries both, whether the
// task succeeded or not.
QCoro::Task<RiggingPipeline::FollowResult> RiggingPipeline::_follow(QString model_id, quint64 run,
                                                                     QString stage, QString task_id) {
    QPointer<RiggingPipeline> self(this);
    TaskNetwork net;
    // No limit and no back-off: a stage task that never ends is followed while the app runs.
    for (;;) {
        // Toasts of failed fetches are shown here, once per code, not at every retry.
        const VxResponse res = co_await net.task_detail(task_id, false);
        if (!self || !_is_current(model_id, run)) co_return FollowResult{};
        const QJsonObject json = res.json();
        if (json.contains("code") && json.value("code").toInt() == CODE_RESOURCE_NOT_FOUND)
            co_return FollowResult{Follow::NOT_FOUND, {}, {}};
        const QJsonArray tasks = json.value("data").toObject().value("tasks").toArray();
        // A failed fetch or an answer without a task says nothing about the stage, so it is
        // retried, not taken as an end.
        if (res.success && !json.isEmpty() && !tasks.isEmpty()) {
            const QJsonObject task = tasks.first().toObject();
            const QString status = task.value("status").toString();
            _set_progress(model_id, stage, whole_progress(task.value("progress")));
            // Setting the progress emits a signal, and a listener may have ended the run or
            // destroyed the pipeline meanwhile.
            if (!self || !_is_current(model_id, run)) co_return FollowResult{};
            if (TaskInfo::is_ended_status(status))
                co_return FollowResult{Follow::ENDED, status, task.value("output").toObject()};
        } else {
            _report_fetch_error(model_id, res);
        }
        co_await TaskInfo::sleep_for(FOLLOW_INTERVAL);
        if (!self || !_is_current(model_id, run)) co_return FollowResult{};
    }
}

// Entered at either stage: a passed check orders the rig, rewrites `stage_name` and falls through
// to the rig part below.
QCoro::Task<> RiggingPipeline::_run_stages(QString model_id, quint64 run, QString stage_name) {
    QPointer<RiggingPipeline> self(this);
    if (stage_name == RigStageInfo::PRE_RIG) {
        const QString check_id = _stages.value(model_id).pre_rig_task_id;
        const FollowResult check = co_await _follow(model_id, run, RigStageInfo::PRE_RIG, check_id);
        if (!self || !_is_current(model_id, run) || check.outcome == Follow::GONE) co_return;
        if (check.outcome == Follow::NOT_FOUND) {
            _fail(model_id, FAIL_TO_RIG);
            co_return;
        }
        const bool riggable = check.output.value("riggable").toBool(false);
        const QString rig_type = check.output.value("rig_type").toString();
        // The order decides the message: not riggable gives RIG_NOT_SUPPORT, riggable without a
        // type gives FAIL_TO_RIG, and a type other than BIPED gives RIG_NOT_SUPPORT again.
        if (check.status == QLatin1String("success")) {
            if (!riggable) {
                _fail(model_id, RIG_NOT_SUPPORT);
                co_return;
            }
            if (rig_type.isEmpty()) {
                _fail(model_id, FAIL_TO_RIG);
                co_return;
            }
            if (rig_type != BIPED) {
                _fail(model_id, RIG_NOT_SUPPORT);
                co_return;
            }
        } else if (check.status == QLatin1String("failed")) {
            // `contains` is needed because a missing "riggable" would also read as false.
            // FAIL_TO_RIG is thus left for a BIPED model that the check did not explicitly call
            // unriggable.
            const bool says_not_riggable =
                check.output.contains("riggable") && !check.output.value("riggable").toBool(false);
            _fail(model_id, says_not_riggable || rig_type != BIPED ? RIG_NOT_SUPPORT : FAIL_TO_RIG);
            co_return;
        } else {
            // Cancelled (or another ended status): the check gave no answer to go on with.
            _fail(model_id, FAIL_TO_RIG);
            co_return;
        }

        TaskNetwork net;
        const VxResponse res = co_await net.anim_rig(model_id, BIPED);
        if (!self || !_is_current(model_id, run)) co_return;
        const QString rig_id = _created_task_id(res);
        if (rig_id.isEmpty()) {
            _fail(model_id, FAIL_TO_RIG);
            co_return;
        }
        // Starts from the stored stage so the check's id is kept beside the rig's. Saving before
        // the first poll lets a restart follow this rig instead of ordering another.
        RigStageInfo stage = _stages.value(model_id);
        stage.rig_task_id = rig_id;
        stage.stage = RigStageInfo::RIG;
        _save_stage(model_id, stage);
        stage_name = RigStageInfo::RIG;
    }

    if (stage_name != RigStageInfo::RIG) {
        _finish(model_id);
        co_return;
    }
    const QString rig_id = _stages.value(model_id).rig_task_id;
    const FollowResult rig = co_await _follow(model_id, run, RigStageInfo::RIG, rig_id);
    if (!self || !_is_current(model_id, run) || rig.outcome == Follow::GONE) co_return;
    // Any ended status other than "success", a cancelled rig included, counts as a failure.
    if (rig.outcome == Follow::NOT_FOUND || rig.status != QLatin1String("success")) {
        _fail(model_id, FAIL_TO_RIG);
        co_return;
    }
    co_await _succeed(model_id, run);
}

// The run stays current and cached during the last fetch, so a second start is still refused and a
// restart would follow the ended rig again and arrive here. The rig counts as done even if this
// fetch fails; the sub-task list then stays as it was.
QCoro::Task<> RiggingPipeline::_succeed(QString model_id, quint64 run) {
    QPointer<RiggingPipeline> self(this);
    if (!_manager->get_info(model_id)) {
        _finish(model_id);
        co_return;
    }
    // The animation features read the sub-task list the service holds after the rig. The
    // record shows success together with that list, once the pipeline is over.
    TaskNetwork net;
    const VxResponse res = co_await net.task_detail(model_id, false);
    if (!self || !_is_current(model_id, run)) co_return;
    _finish(model_id);
    // Looked up again, not kept across the wait, because the record may have been removed in the
    // meantime.
    TaskInfo* record = _manager->get_info(model_id);
    if (!record) co_return;
    record->rig_status = QStringLiteral("success");
    record->rig_progress = 100;
    const QJsonObject data = res.json().value("data").toObject();
    if (res.success && data.value("sub_tasks").isArray()) {
        record->sub_tasks = data.value("sub_tasks").toArray();
        record->subs_loaded = true;
    }
    emit record->on_anim_changed();
}
