/*
 * Runs one model conversion as a coroutine: it obtains a sub-task id, polls that sub-task until it
 * succeeds or the job ends, then downloads the resulting file through AssetManager. Callers pick a
 * preset of options, construct the job with it and call start, and the presets alone decide
 * timing, cleanup and reporting. Every ending goes through _finish, which stores the outcome,
 * invalidates the running coroutine and emits finished. The generation number and _running are
 * shared by the coroutine and the silence timer, so whichever ends the job first wins. After each
 * wait the coroutine must recheck both its own existence and that generation before touching
 * members.
 */
#include "scripts/manager/conversion_job.h"

#include "prefab/pay_handler.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/converted_model_files.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/aio_network.h"
#include "scripts/utils/util_io.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// The first sub-task id of a task creation answer; empty unless the answer is a success.
QString created_id(const VxResponse& res) {
    if (!res.success) return {};
    const QJsonObject json = res.json();
    // An answer without a numeric code reads as -1 and is refused, so only an explicit 0 counts as
    // success.
    if (json.isEmpty() || json.value("code").toInt(-1) != 0) return {};
    const QJsonArray ids = json.value("data").toObject().value("task_ids").toArray();
    return ids.isEmpty() ? QString() : ids.first().toString();
}

// Prefers "model" and falls back to "pbr_model"; the result is empty when neither holds text.
QString file_url(const QJsonObject& output) {
    const QString model = output.value("model").toString();
    return model.isEmpty() ? output.value("pbr_model").toString() : model;
}

} // namespace

namespace {
// Read when for_share builds its options, so a changed limit does not reach jobs whose options
// already exist.
int g_share_silence_ms = ConversionJob::SHARE_SILENCE_MS;
} // namespace

void ConversionJob::set_share_silence_ms(int ms) { g_share_silence_ms = ms; }
int ConversionJob::share_silence_ms() { return g_share_silence_ms; }

ConversionJob::Options ConversionJob::for_sheet(const QString& task_id, VxConstants::DownloadType type) {
    Options o;
    o.task_id = task_id;
    o.type = type;
    return o;
}

ConversionJob::Options ConversionJob::for_sheet_anim(const QString& task_id, VxConstants::DownloadType type,
                                                     const QStringList& anim_types) {
    Options o = for_sheet(task_id, type);
    o.anim = true;
    o.anim_types = anim_types;
    return o;
}

ConversionJob::Options ConversionJob::for_share(const QString& task_id) {
    Options o;
    o.task_id = task_id;
    o.type = VxConstants::GLB;
    o.first_poll_at_once = false;
    o.end_on_poll_failure = true;
    o.refresh_balance = false;
    o.report_progress = false;
    o.silence_limit_ms = g_share_silence_ms;
    return o;
}

ConversionJob::Options ConversionJob::for_ar(const QString& task_id) {
    Options o;
    o.task_id = task_id;
    o.type = VxConstants::USD;
    o.delete_small_file = false;
    return o;
}

// The timer is single-shot and restarted by each answer, so it measures the gap between answers,
// not the length of the whole job.
ConversionJob::ConversionJob(Options options, QObject* parent) : QObject(parent), _options(std::move(options)) {
    _silence.setSingleShot(true);
    connect(&_silence, &QTimer::timeout, this, [this] {
        if (_running) _finish(Outcome::TIMED_OUT);
    });
}

ConversionJob::~ConversionJob() = default;

QString ConversionJob::format() const { return ConvertedModelFiles::server_format(_options.type); }

TaskInfo* ConversionJob::_task() const { return TaskManager::inst()->get_info(_options.task_id); }

// A job cannot be restarted, even after it ended; another attempt needs a new object.
void ConversionJob::start() {
    if (_started) return;
    _started = true;
    _running = true;
    // Armed before _run, because _run may finish before it returns and _finish must then find the
    // timer to stop.
    if (_options.silence_limit_ms > 0) _silence.start(_options.silence_limit_ms);
    _run(++_generation);
}

void ConversionJob::_answered() {
    if (_running && _options.silence_limit_ms > 0) _silence.start(_options.silence_limit_ms);
}

// Only the first ending counts; later calls return at once. State is settled before the signal, so
// a handler sees is_running() false and the final outcome. The emit stays last because a handler
// may free the job.
void ConversionJob::_finish(Outcome outcome) {
    if (!_running) return;
    _running = false;
    ++_generation;   // a step still under way ends at its next check
    _silence.stop();
    _outcome = outcome;
    emit finished(outcome);
}

QCoro::Task<> ConversionJob::_run(quint64 gen) {
    // Tested before _alive after every wait, since _alive reads members that are gone once the job
    // is freed.
    QPointer<ConversionJob> self(this);
    const QString format = this->format();
    const QString task_id = _options.task_id;

    // --- 1. the sub-task: reused, or requested ---
    if (_options.anim) {
        if (_options.anim_types.isEmpty()) co_return _finish(Outcome::NO_ANIMATIONS);
        const VxResponse res = co_await _net.anims_retartget(task_id, _options.anim_types, format);
        if (!self || !_alive(gen)) co_return;
        _answered();
        _sub_task_id = created_id(res);
        if (_sub_task_id.isEmpty()) co_return _finish(Outcome::REQUEST_FAILED);
        // The task is looked up again after the wait instead of keeping a pointer across it, and
        // may be absent; the job then continues without a record.
        if (TaskInfo* task = _task()) {
            task->sub_tasks.append(ConvertedModelFiles::new_record(_sub_task_id, format, QStringLiteral("animate_retarget")));
        }
        if (_options.refresh_balance) PayHandler::inst()->get_wallet();
    } else {
        TaskInfo* task = _task();
        const QHash<QString, QJsonObject> map = ConvertedModelFiles::format_map(task ? task->sub_tasks : QJsonArray());
        // A reused sub-task is still polled, even if it finished earlier, and leaves the balance
        // alone because nothing new was requested.
        if (map.contains(format)) {
            _sub_task_id = map.value(format).value("task_id").toString();
        } else {
            const VxResponse res = co_await _net.convert_model(task_id, format);
            if (!self || !_alive(gen)) co_return;
            _answered();
            _sub_task_id = created_id(res);
            if (_sub_task_id.isEmpty()) co_return _finish(Outcome::REQUEST_FAILED);
            if (TaskInfo* live = _task()) live->sub_tasks.append(ConvertedModelFiles::new_record(_sub_task_id, format));
            if (_options.refresh_balance) PayHandler::inst()->get_wallet();
        }
    }
    // For a plain conversion the path is computed only as a check: an empty one means the id was
    // refused, otherwise the id itself names the file.
    const QString file_id = _options.anim
                                ? ConvertedModelFiles::anim_file_id(_sub_task_id, format, _options.anim_types)
                                : (ConvertedModelFiles::plain_path(_sub_task_id, format).isEmpty() ? QString() : _sub_task_id);
    if (file_id.isEmpty()) {
        qWarning().noquote() << "conversion: refused sub-task id for" << format;
        co_return _finish(Outcome::UNSAFE_ID);
    }

    // --- 2. the poll ---
    TaskInfo polled;
    polled.task_id = _sub_task_id;
    if (!_options.first_poll_at_once) {
        co_await TaskInfo::sleep_for(POLL_INTERVAL);
        if (!self || !_alive(gen)) co_return;
    }
    while (true) {
        const VxResponse res = co_await _net.task_detail(_sub_task_id, false);
        if (!self || !_alive(gen)) co_return;
        // Missing levels in the answer yield an empty array, so a malformed body takes the failure
        // branch below.
        const QJsonArray tasks = res.json().value("data").toObject().value("tasks").toArray();
        if (res.success && !tasks.isEmpty()) {
            _answered();
            polled.update_data(tasks.first().toObject());
            if (polled.status == QLatin1String("failed")) {
                if (TaskInfo* task = _task()) ConvertedModelFiles::remove_record(task->sub_tasks, _sub_task_id);
                co_return _finish(Outcome::SUB_TASK_FAILED);
            }
            if (polled.is_success()) break;
            // Polling fills the first fifth of the bar: a sub-task at 50 shows 10.
            if (_options.report_progress) emit progress(polled.progress * 0.2);
        } else {
            // An error with a JSON body still proves the server is responding, so it restarts the
            // silence limit; a poll without one lets it run on.
            if (!res.json().isEmpty()) _answered();
            AioNetwork::handle_error_once(res, _reported_codes);
            if (_options.end_on_poll_failure) co_return _finish(Outcome::POLL_FAILED);
        }
        co_await TaskInfo::sleep_for(POLL_INTERVAL);
        if (!self || !_alive(gen)) co_return;
    }

    // The finished sub-task keeps its output in the task's record, where the next opener reads it.
    if (TaskInfo* task = _task()) {
        for (qsizetype i = 0; i < task->sub_tasks.size(); ++i) {
            // This is a copy of the array's element, so the change must be written back with
            // replace.
            QJsonObject record = task->sub_tasks.at(i).toObject();
            if (record.value("task_id").toString() != _sub_task_id) continue;
            record.insert("output", polled.output);
            task->sub_tasks.replace(i, record);
        }
    }

    // --- 3. the file ---
    const QString url = file_url(polled.output);
    if (url.isEmpty()) co_return _finish(Outcome::NO_URL);
    AssetManager::Progress listener;
    // Ties the listener to this job, so the captured pointer is not used after the job is freed
    // even if the download continues.
    listener.owner = this;
    listener.on_progress = [this](qint64 received, qint64 total) {
        _answered();
        // An unknown total arrives as 0 and is skipped, which also avoids dividing by zero. With
        // 500 of 1000 bytes received the bar shows 60.
        if (_options.report_progress && total > 0) emit progress(20.0 + double(received) * 80.0 / double(total));
    };
    // A file already in the cache returns without any progress calls, so the bar can jump straight
    // to the end.
    const QString path = co_await AssetManager::inst()->aio_download(url, file_id, AssetManager::CONVERT_MODEL, listener);
    if (!self || !_alive(gen)) co_return;
    if (path.isEmpty() || !QFileInfo::exists(path)) co_return _finish(Outcome::DOWNLOAD_FAILED);
    if (UtilIO::is_corrupted(path)) {
        if (_options.delete_small_file) ConvertedModelFiles::delete_file(path);
        co_return _finish(Outcome::DOWNLOAD_FAILED);
    }
    // Set before _finish so that a handler of finished can already read path().
    _path = path;
    if (!_options.anim) ConvertedModelFiles::add_download(task_id, _options.type);
    _finish(Outcome::LOADED);
}
