#pragma once

#include "scripts/data/rig_stage_info.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class TaskManager;
class TaskNetwork;
class VxResponse;

// Rigging of model tasks in two service tasks: the rig check, then the rig. Each stage task is
// followed every 2 seconds; both map onto one progress 0-100 on the model's live record
// (`rig_status`, `rig_progress`, `on_anim_changed`). The stage is kept in the context's rigging
// cache, so a pipeline resumes after a restart at the same stage and task. Pipelines of
// different models run side by side; one model has at most one.
class RiggingPipeline : public QObject {
    Q_OBJECT
public:
    static inline const QString FAIL_TO_RIG = QStringLiteral("LOC_FAIL_TO_RIG");
    static inline const QString RIG_NOT_SUPPORT = QStringLiteral("LOC_RIG_NOT_SUPPORT");
    static inline const QString BIPED = QStringLiteral("biped");
    // Seconds between two fetches of a stage task.
    static constexpr double FOLLOW_INTERVAL = 2.0;

    explicit RiggingPipeline(TaskManager* manager);
    ~RiggingPipeline() override;

    // Starts the pipeline of a model the store holds. Nothing happens without a record, or while
    // a pipeline of that model runs.
    void start_pre_rig(const QString& model_task_id);
    // Resumes every pipeline of the rigging cache that does not run yet. A model the store lacks
    // is fetched first, again every 2 seconds until the service answers; only its 4006 (the
    // model is gone) drops the pipeline.
    void restore_rigging_tasks();

    bool is_running(const QString& model_task_id) const { return _runs.contains(model_task_id); }
    // Model task id -> where its pipeline stands.
    const QHash<QString, RigStageInfo>& stage_table() const { return _stages; }

    // Stops a model's pipeline (it ends at its next step, silently) and drops its stage from the
    // table and the rigging cache, without saving the context: the caller saves.
    void forget(const QString& model_task_id);

    // The pipeline's progress for a stage task's progress: 0-50 for the rig check, 50-100 for
    // the rig.
    static int overall_progress(const QString& stage, int stage_progress);

private:
    enum class Follow { ENDED, NOT_FOUND, GONE };
    struct FollowResult {
        Follow outcome = Follow::GONE;
        QString status;
        QJsonObject output;
    };

    QCoro::Task<> _run_start(QString model_id, quint64 run);
    QCoro::Task<> _run_restore(QString model_id, quint64 run);
    // The stages from `stage` on, to success or failure.
    QCoro::Task<> _run_stages(QString model_id, quint64 run, QString stage);
    // Fetches the stage task until it has ended.
    QCoro::Task<FollowResult> _follow(QString model_id, quint64 run, QString stage, QString task_id);
    QCoro::Task<> _succeed(QString model_id, quint64 run);

    bool _is_current(const QString& model_id, quint64 run) const;
    // The first id of a task creation answer, when it is one the app may follow.
    static QString _created_task_id(const VxResponse& response);
    // The error-code table for a failed fetch, once per pipeline and code.
    void _report_fetch_error(const QString& model_id, const VxResponse& response);
    void _set_progress(const QString& model_id, const QString& stage, int stage_progress);
    void _save_stage(const QString& model_id, const RigStageInfo& stage);
    // Ends a pipeline: drops the run, the stage and the cache entry (saving when one was removed).
    void _finish(const QString& model_id);
    void _fail(const QString& model_id, const QString& message);

    TaskManager* _manager;
    QHash<QString, RigStageInfo> _stages;
    QHash<QString, quint64> _runs;                // model id -> token of its running pipeline
    QHash<quint64, QSet<int>> _reported_codes;    // run token -> error codes already shown
    quint64 _next_run = 0;
};
