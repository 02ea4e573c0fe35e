/*
 * Merges partial answers about one task into a long-lived record and keeps fetching until the task
 * ends. A single refresh and the polling loop both go through _refresh, which fetches the task and
 * passes its record to update_data; that applies the merge rules and then emits the signals.
 * _refreshing keeps two fetches from overlapping, and _poll_generation tells a loop whether it is
 * still the current one. A wait or a signal may outlive the record, so the coroutines test a
 * QPointer before they touch fields again.
 */
#include "scripts/data/task_info.h"

#include "scripts/data/vx_constants.h"
#include "scripts/network/aio_network.h"
#include "scripts/network/task_network.h"
#include "scripts/utils/util_comm.h"

#include <QCoroTimer>
#include <QPointer>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

constexpr int CODE_RESOURCE_NOT_FOUND = 4006;
const QString DELETED = QStringLiteral("deleted");

// Shared by all records; while it is null, sleep_for uses the real timer.
TaskInfo::Sleeper g_sleeper = nullptr;

// A JSON number as a whole number (3.0 and 3 alike; fractions are cut off). Anything else, or a
// number out of range, is not an integer field's value.
std::optional<qint64> whole_number(const QJsonValue& v, qint64 lo, qint64 hi) {
    if (!v.isDouble()) return std::nullopt;
    const double d = std::trunc(v.toDouble());
    // For the int range, 2147483647.9 has been cut to 2147483647 and passes, while 2147483648 is
    // refused. The test must precede the cast, which is undefined for values that do not fit.
    if (!std::isfinite(d) || d < double(lo) || d > double(hi)) return std::nullopt;
    return qint64(d);
}

std::optional<int> int_value(const QJsonValue& v) {
    const auto n = whole_number(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

// Writes every key of `top` over `base`; true when that changed `base`. Equal values are not
// written, so an unchanged dictionary is never copied (the common case of a list refresh).
bool overlay(QJsonObject& base, const QJsonObject& top, bool keep_model_urls) {
    // Keys that `top` lacks stay: {a:1, b:2} overlaid with {b:3, c:4} gives {a:1, b:3, c:4} and
    // true. Nested objects are replaced whole, not merged.
    bool changed = false;
    for (auto it = top.begin(); it != top.end(); ++it) {
        const QJsonValue v = it.value();
        if (keep_model_urls && v.isString() && v.toString().isEmpty()
            && (it.key() == QLatin1String("corv_model") || it.key() == QLatin1String("model")
                || it.key() == QLatin1String("pbr_model")))
            continue;   // a known model URL is never erased by an empty one
        // A missing key reads as undefined, which differs from null, so a null for a new key is
        // stored and counts as a change.
        if (base.value(it.key()) == v) continue;
        base.insert(it.key(), v);
        changed = true;
    }
    return changed;
}

// A retarget is taken as proof of a finished rig whatever its own status; a rig task counts only
// once it succeeded.
bool shows_finished_rig(const QJsonArray& subs) {
    for (const QJsonValue& v : subs) {
        const QJsonObject sub = v.toObject();
        const QString sub_type = sub.value("sub_type").toString();
        if (sub_type == QLatin1String("animate_retarget")) return true;
        if (sub_type == QLatin1String("animate_rig")
            && sub.value("status").toString() == QLatin1String("success"))
            return true;
    }
    return false;
}

// Collects what a merge changed, so that update_data can emit its signals once at the end instead
// of once per field.
struct MergeState {
    bool changed = false;
    bool rig_changed = false;
    bool subs_changed = false;
};

template <typename T>
void take(T& field, const T& value, MergeState& st, bool rig_field = false) {
    // An equal value leaves the flags alone, so an answer that repeats known data wakes no
    // listener.
    if (field == value) return;
    field = value;
    st.changed = true;
    if (rig_field) st.rig_changed = true;
}

} // namespace

TaskInfo::TaskInfo(QObject* parent) : QObject(parent) {}

TaskInfo::~TaskInfo() = default;

bool TaskInfo::is_active_status(const QString& s) {
    return s == QLatin1String("queued") || s == QLatin1String("running")
        || s == QLatin1String("pending");
}

// Any non-empty word outside the active ones counts as ended, including one this code does not
// know. An empty status is neither active nor ended, so a record that has only an id can still be
// polled.
bool TaskInfo::is_ended_status(const QString& s) { return !s.isEmpty() && !is_active_status(s); }

void TaskInfo::update_data(const QVariantMap& data) { update_data(QJsonObject::fromVariantMap(data)); }

// Keys missing from `data` leave their fields alone, and a value of the wrong JSON type is skipped
// without stopping the rest. With status "running" and progress 40, an answer of "running" and 30
// changes nothing and emits nothing.
void TaskInfo::update_data(const QJsonObject& data) {
    if (data.isEmpty()) return;
    MergeState st;

    for (auto it = data.begin(); it != data.end(); ++it) {
        const QString& key = it.key();
        const QJsonValue v = it.value();

        if (key == QLatin1String("sub_tasks")) {
            if (!v.isArray()) continue;
            const QJsonArray next = v.toArray();
            // Compared in full: a change further down the list (a conversion or retarget that
            // finished) must reach the listeners.
            if (next != sub_tasks) {
                st.changed = true;
                st.subs_changed = true;
            }
            sub_tasks = next;
        } else if (key == QLatin1String("supported_sub_task_type")) {
            if (!v.isArray()) continue;
            const QJsonArray next = v.toArray();
            // The comparison only decides about the signal; the new list is stored either way.
            if (!UtilComm::safe_array_compare(supported_sub_task_type.toVariantList(), next.toVariantList()))
                st.changed = true;
            supported_sub_task_type = next;
        } else if (key == QLatin1String("input")) {
            if (!v.isObject()) continue;
            // In `input` the key "model" is compared with a model version (see is_z8), not used as
            // a URL, so empty texts may overwrite here.
            if (overlay(input, v.toObject(), false)) st.changed = true;
        } else if (key == QLatin1String("output")) {
            if (!v.isObject()) continue;
            // Output gathers over several answers: a key that a later answer omits keeps its
            // value.
            if (overlay(output, v.toObject(), true)) st.changed = true;
        } else if (key == QLatin1String("status")) {
            if (!v.isString()) continue;
            const QString next = v.toString();
            // An empty status says nothing; an ended task never becomes active again.
            if (next.isEmpty()) continue;
            // A late "running" after "success" is dropped, but a change between two ended
            // statuses, such as "failed" to "success", goes through.
            if (is_ended_status(status) && is_active_status(next)) continue;
            take(status, next, st);
        } else if (key == QLatin1String("progress")) {
            const auto next = int_value(v);
            if (!next || *next < progress) continue;   // progress never goes back
            take(progress, *next, st);
        } else if (key == QLatin1String("model_version")) {
            if (!v.isString() || v.toString().isEmpty()) continue;
            take(model_version, v.toString(), st);
        } else if (key == QLatin1String("task_id") || key == QLatin1String("create_time")
                   || key == QLatin1String("type") || key == QLatin1String("name")
                   || key == QLatin1String("model") || key == QLatin1String("pbr_model")
                   || key == QLatin1String("rig_status")) {
            if (!v.isString()) continue;
            QString& field = key == QLatin1String("task_id")       ? task_id
                           : key == QLatin1String("create_time")   ? create_time
                           : key == QLatin1String("type")          ? type
                           : key == QLatin1String("name")          ? name
                           : key == QLatin1String("model")         ? model
                           : key == QLatin1String("pbr_model")     ? pbr_model
                                                                   : rig_status;
            // `field` is a reference to the chosen member, so comparing addresses tells whether
            // the rig signal is due as well. Empty texts are stored here, unlike for status and
            // model_version.
            take(field, v.toString(), st, &field == &rig_status);
        } else if (key == QLatin1String("running_left_time") || key == QLatin1String("queuing_num")
                   || key == QLatin1String("rig_progress")) {
            // These numbers may fall as well as rise, so they have no check like the one for
            // progress.
            const auto next = int_value(v);
            if (!next) continue;
            int& field = key == QLatin1String("running_left_time") ? running_left_time
                       : key == QLatin1String("queuing_num")       ? queuing_num
                                                                   : rig_progress;
            take(field, *next, st, &field == &rig_progress);
        } else if (key == QLatin1String("model_size")) {
            // Half the range keeps the limits exact enough: the largest qint64 rounds up to 2^63
            // as a double, which would pass the comparison and then not fit the cast.
            const auto next = whole_number(v, std::numeric_limits<qint64>::min() / 2,
                                           std::numeric_limits<qint64>::max() / 2);
            if (!next) continue;
            take(model_size, *next, st);
        } else if (key == QLatin1String("updata_time")) {
            if (!v.isDouble()) continue;
            take(updata_time, v.toDouble(), st);
        } else if (key == QLatin1String("subs_loaded") || key == QLatin1String("is_marked")) {
            if (!v.isBool()) continue;
            take(key == QLatin1String("subs_loaded") ? subs_loaded : is_marked, v.toBool(), st);
        }
        // any other key names no field
    }

    // Runs after the loop because it needs the merged rig_status and sub_tasks together. When one
    // answer carries rig_status "running" and a changed list with a successful rig, the list wins
    // and the rig ends at "success" and 100.
    if (st.subs_changed && rig_status != QLatin1String("success") && shows_finished_rig(sub_tasks)) {
        rig_status = QStringLiteral("success");
        rig_progress = 100;
        st.rig_changed = true;
    }

    // Emitted last, so listeners see the whole merge and not a half-updated record. A changed rig
    // field sets both flags and so sends both signals.
    if (st.changed) emit on_changed();
    if (st.rig_changed) emit on_anim_changed();
}

// rig_status, rig_progress and is_marked are not written. When a record is rebuilt through
// update_data, a finished rig can be worked out again from sub_tasks.
QJsonObject TaskInfo::to_dict() const {
    return {{"task_id", task_id},
            {"status", status},
            {"create_time", create_time},
            {"type", type},
            {"model_version", model_version},
            {"progress", progress},
            {"output", output},
            {"running_left_time", running_left_time},
            {"input", input},
            {"model_size", model_size},
            {"name", name},
            {"queuing_num", queuing_num},
            {"model", model},
            {"pbr_model", pbr_model},
            {"updata_time", updata_time},
            {"supported_sub_task_type", supported_sub_task_type},
            {"sub_tasks", sub_tasks},
            {"subs_loaded", subs_loaded}};
}

// Either the request in `input` names the model together with the image task type, or
// model_version matches and the task type is the same or unknown. A matching model_version with
// another task type gives false.
bool TaskInfo::is_z8() const {
    const QString task_type = input.value("task_type").toString();
    if (!input.isEmpty() && input.value("model").toString() == VxConstants::Z8_MODEL_VERSION
        && task_type == QLatin1String("image_to_model"))
        return true;
    return model_version == VxConstants::Z8_MODEL_VERSION
        && (task_type.isEmpty() || task_type == QLatin1String("image_to_model"));
}

TaskNetwork& TaskInfo::_network() {
    // Created at the first fetch and kept for the later ones.
    if (!_net) _net = std::make_unique<TaskNetwork>();
    return *_net;
}

QCoro::Task<std::optional<VxResponse>> TaskInfo::refresh_detail(bool include_sub_tasks) {
    // Errors are left to the network call here; the polling loop passes false and reports them
    // itself through handle_error_once.
    return _refresh(include_sub_tasks, true);
}

QCoro::Task<std::optional<VxResponse>> TaskInfo::_refresh(bool include_sub_tasks, bool handle_error) {
    // An empty result means that no fetch was made, which callers must tell apart from a failed
    // answer.
    if (task_id.isEmpty() || _refreshing) co_return std::nullopt;
    _refreshing = true;
    QPointer<TaskInfo> self(this);
    // Copied into the coroutine's frame, so the request does not depend on the record while it
    // waits.
    const QString id = task_id;

    VxResponse res = co_await _network().task_detail(id, handle_error);
    // Must come before any field is touched, _refreshing included, because the record may have
    // been destroyed during the wait.
    if (!self) co_return res;   // the record is gone: nothing left to merge into

    const QJsonObject json = res.json();
    if (json.contains("code") && json.value("code").toInt() == CODE_RESOURCE_NOT_FOUND) {
        // The service no longer knows the task: it ends here, whatever the merge rules say. A
        // task deleted meanwhile is gone as the user asked, and stays "deleted".
        _refreshing = false;
        if (status != DELETED) {
            status = QStringLiteral("failed");
            // _refreshing is already cleared, since a listener may free the record here; nothing
            // after this line touches it.
            emit on_changed();
        }
        co_return res;
    }

    if (res.success) {
        // The sub-tasks sit beside the task list in the answer. They are copied into the first
        // task's object so that one update_data call merges both and signals once.
        const QJsonObject data = json.value("data").toObject();
        const QJsonArray tasks = data.value("tasks").toArray();
        if (!tasks.isEmpty()) {
            QJsonObject record = tasks.first().toObject();
            if (include_sub_tasks && data.contains("sub_tasks"))
                record.insert("sub_tasks", data.value("sub_tasks"));
            update_data(record);   // listeners may free the record
        }
    }
    // Tested again because the signals of update_data have run since the last check.
    if (self) _refreshing = false;
    co_return res;
}

// Does nothing when a loop is already running, the id is empty or refused, or the task has ended.
// Otherwise it fetches at once and then waits interval_sec after each fetch, so the time a fetch
// takes comes on top.
QCoro::Task<> TaskInfo::start_polling(double interval_sec, bool include_sub_tasks) {
    if (task_id.isEmpty() || !TaskNetwork::is_safe_task_id(task_id) || _polling
        || is_ended_status(status))
        co_return;
    _polling = true;
    // Suppose loop 1 is stopped while it sleeps and a new start makes loop 2. Loop 1 wakes, finds
    // generation 2 instead of 1 and leaves without clearing _polling, which now belongs to loop 2.
    const quint64 generation = ++_poll_generation;
    QPointer<TaskInfo> self(this);

    // Every step starts by asking again whether it is still wanted: the record may have been
    // stopped, or stopped and replaced by a new loop (another generation, which then owns the
    // flag), or have ended meanwhile (deleted, or merged from another answer).
    for (;;) {
        if (!self || _poll_generation != generation) co_return;
        if (!_polling || is_ended_status(status)) break;
        // Gives an empty result when another refresh is under way; the loop then just waits for
        // its next turn.
        const auto res = co_await _refresh(include_sub_tasks, false);
        if (!self) co_return;
        // A task deleted while its fetch ran answers 4006: that is no error to show.
        if (res && status != DELETED) AioNetwork::handle_error_once(*res, _reported_codes);
        // Leaves without a last wait once the merged answer has ended the task.
        if (!self || is_ended_status(status)) break;
        co_await sleep_for(interval_sec);
    }
    // Clears the flag only for the loop that still owns it.
    if (self && _poll_generation == generation) _polling = false;
}

// Only lowers the flag: a fetch under way still merges its answer, and a sleeping loop notices
// when it wakes.
void TaskInfo::stop_polling() { _polling = false; }

// Applies to the later waits of all records; null brings the real timer back.
void TaskInfo::set_sleeper(Sleeper sleeper) { g_sleeper = sleeper; }

QCoro::Task<> TaskInfo::sleep_for(double seconds) {
    if (g_sleeper) {
        co_await g_sleeper(seconds);
        co_return;
    }
    // 1.5 becomes 1500 ms, parts of a millisecond are cut off and a negative time counts as 0.
    co_await QCoro::sleepFor(std::chrono::milliseconds(qint64(std::max(0.0, seconds) * 1000.0)));
}
