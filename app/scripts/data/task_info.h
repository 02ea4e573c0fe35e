#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class TaskNetwork;

// The one live record of a server task. Every page and card showing the task holds the same
// instance (handed out by the task manager), merges whatever arrives for the task by rules that
// never move it backwards, and follows it every 2 seconds until it has ended.
class TaskInfo : public QObject {
    Q_OBJECT
public:
    explicit TaskInfo(QObject* parent = nullptr);
    ~TaskInfo() override;

    // --- the task record's keys ---
    QString task_id;
    QString status;
    QString create_time;            // ISO-8601 UTC
    QString type;                   // the service's type word; copied, never interpreted
    QString model_version;
    int progress = 0;               // percent
    QJsonObject output;
    int running_left_time = 0;
    QJsonObject input;
    qint64 model_size = 0;          // bytes
    QString name;
    int queuing_num = 0;
    QString model;
    QString pbr_model;
    double updata_time = 0;
    QJsonArray supported_sub_task_type;
    QJsonArray sub_tasks;
    // --- local state ---
    bool subs_loaded = false;
    QString rig_status;             // "", "loading", "success", "failed"
    int rig_progress = 0;
    bool is_marked = false;

    bool is_success() const { return status == QLatin1String("success"); }

    // "queued", "running" and "pending" are active; an empty status has not ended either.
    static bool is_active_status(const QString& status);
    static bool is_ended_status(const QString& status);

    // Merges one dictionary (server answer, stored copy or local record). Keys that name no
    // field, and values of the wrong type, are ignored. Emits on_changed, then on_anim_changed.
    void update_data(const QJsonObject& data);
    void update_data(const QVariantMap& data);

    // The record's keys, plus "subs_loaded" (the form saved scenes keep).
    QJsonObject to_dict() const;

    // Fetches the detail answer and merges it. Nothing (at once) without a task id or while a
    // fetch of this record is under way; otherwise the response. A 4006 marks the task "failed".
    QCoro::Task<std::optional<VxResponse>> refresh_detail(bool include_sub_tasks = true);

    // Follows the task until it has ended, one fetch per interval, with no limit. One loop per
    // record; it belongs to the record, not to whoever started it.
    QCoro::Task<> start_polling(double interval_sec = 2.0, bool include_sub_tasks = false);
    // The loop ends after its current step.
    void stop_polling();
    bool is_polling() const { return _polling; }

    bool is_z8() const;

    // How waiting coroutines of the task area wait between two fetches. The default is a real
    // timer; tests install a scaled clock. A plain function so that no captured state can die
    // across a suspension.
    using Sleeper = QCoro::Task<> (*)(double seconds);
    static void set_sleeper(Sleeper sleeper);   // nullptr: back to the real timer
    static QCoro::Task<> sleep_for(double seconds);

signals:
    void on_changed();
    void on_anim_changed();

private:
    QCoro::Task<std::optional<VxResponse>> _refresh(bool include_sub_tasks, bool handle_error);
    TaskNetwork& _network();

    std::unique_ptr<TaskNetwork> _net;
    bool _refreshing = false;
    bool _polling = false;
    quint64 _poll_generation = 0;
    QSet<int> _reported_codes;   // error codes a failed poll has shown already
};
