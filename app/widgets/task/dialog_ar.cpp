/*
 * Runs the dialog that obtains a task's model as a USDZ file and opens it. on_ready() resolves the
 * nodes and starts _init_data(), which settles whether a file from an earlier conversion can be
 * used; after that change_download_status() drives both the look and the work. A press goes
 * through _submit(): in LOADED it hands _current_file to ShareHandler, otherwise it signs the user
 * in and enters LOADING, which starts a ConversionJob whose end comes back through
 * _on_job_finished(). Both coroutines check that the dialog still exists after a wait, before they
 * touch its members.
 */
#include "widgets/task/dialog_ar.h"

#include "addons/modal/vx_modal.h"
#include "prefab/account_handler.h"
#include "prefab/report_handler.h"
#include "prefab/share_handler.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/converted_model_files.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/utils/util_io.h"
#include "widgets/common/vx_label.h"
#include "widgets/task/dialog_conversion.h"
#include "widgets/vx_button/vx_bg_button.h"
#include "widgets/vx_button/vx_button.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {

const QString FAIL_TOAST = QStringLiteral("LOC_FAIL_TO_LOAD_DATA");
// Key of the format map and of the file path. The mark that a download took place is kept under
// VxConstants::USD instead, so the two must be used side by side.
const QString USDZ = QStringLiteral("USDZ");

// An empty path stands for "no file known" and fails first; the content check runs only on a file
// that exists.
bool is_intact(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path) && !UtilIO::is_corrupted(path); }

} // namespace

DialogAr::DialogAr(QQuickItem* parent) : VxDialogBase(parent) {}

DialogAr::~DialogAr() = default;

void DialogAr::on_ready() {
    _title = vx::find_node<VxLabel>(this, QStringLiteral("label_title"));
    _btn_ar = vx::find_node<VxButton>(this, QStringLiteral("btn_ar"));
    _progress = vx::find_node<QQuickItem>(this, QStringLiteral("progress_bar"));
    _btn_measuring = vx::find_node<VxButton>(this, QStringLiteral("btn_measuring"));
    _measuring_hint = vx::find_node<QQuickItem>(this, QStringLiteral("label_measuring_hint"));
    _hint_area = vx::find_node<QQuickItem>(this, QStringLiteral("hint_area"));
    _loading_view = vx::find_node<QQuickItem>(this, QStringLiteral("loading_view"));
    if (_hint_area) _hint_area->setOpacity(0.0);
    // Connected ahead of the base on_ready(), so a toggle started in there would be noticed too.
    connect(this, &VxDialogBase::start_toggle_show, this, [this](bool is_show) {
        if (!is_show) _fade_hint(false, 0);
    });
    VxDialogBase::on_ready();
    if (_btn_ar) connect(_btn_ar, &VxAbstractButton::pressed, this, &DialogAr::on_submit);
    if (auto* close = vx::find_node<VxBgButton>(this, QStringLiteral("btn_close")))
        connect(close, &VxBgButton::pressed, this, [this] { _on_close(CLOSE); });
    if (_btn_measuring) connect(_btn_measuring, &VxAbstractButton::pressed, this, &DialogAr::on_measuring);
    // Comes last: when no fetch is needed this runs straight on to change_download_status(), which
    // uses the nodes found above.
    _init_data();
}

void DialogAr::on_detach() {
    // The conversion ends with the dialog; a sub-task already asked for stays in the task's list.
    if (_job) {
        // deleteLater() leaves the job alive until the event loop runs again. With the slot
        // cleared, take_finished_conversion() turns away a finish signal that still arrives in
        // between.
        _job->deleteLater();
        _job = nullptr;
    }
    VxDialogBase::on_detach();
}

// The map does not follow the task by itself, so this has to run after each change of sub_tasks. A
// task that is gone gives the map of an empty list.
void DialogAr::_rebuild_format_map() {
    _format_map = ConvertedModelFiles::format_map(_task ? _task->sub_tasks : QJsonArray());
}

// Settles the opening state in up to three steps: fetch the sub-task list if it is unknown, look
// for the file at its plain path, then look for it under the url of the sub-task's output. Finding
// a file ends in LOADED; finding none ends in DEFAULT.
QCoro::Task<> DialogAr::_init_data() {
    QPointer<DialogAr> self(this);
    _task_id = _info ? _info->params.value(QStringLiteral("task_id")).toString() : QString();
    _task = TaskManager::inst()->get_info(_task_id);
    _rebuild_format_map();
    if (_title) _title->set_text(QStringLiteral("[center]%1[/center]").arg(qtTrId("LOC_AR_INFO")));

    // subs_loaded tells a task without sub-tasks from one whose list was never fetched. It lives
    // on the task record, so after one good answer an empty list is not requested again.
    if (!AccountHandler::is_not_login() && _task && _task->sub_tasks.isEmpty() && !_task->subs_loaded) {
        if (_loading_view) _loading_view->setVisible(true);
        // While this is set, _submit() ignores presses.
        _subs_loading = true;
        const VxResponse res = co_await TaskNetwork().task_detail(_task_id);
        // The dialog can be destroyed during the wait, so this test must stay ahead of every use
        // of a member.
        if (!self) co_return;
        _subs_loading = false;
        if (_loading_view) _loading_view->setVisible(false);
        const QJsonObject json = res.json();
        if (json.isEmpty()) {
            VxModal::inst()->show_toast(FAIL_TOAST);
            co_return;
        }
        // The task is held by a QPointer and may have gone during the wait, even though it was
        // there before.
        if (_task) {
            _task->subs_loaded = true;
            _task->sub_tasks = json.value("data").toObject().value("sub_tasks").toArray();
        }
        _rebuild_format_map();
    }

    // Without the mark no file is looked for, even if one happens to be on disk.
    if (!ConvertedModelFiles::has_download(_task_id, VxConstants::USD)) {
        change_download_status(VxConstants::DEFAULT);
        co_return;
    }
    const QJsonObject record = _format_map.value(USDZ);
    const QString sub_id = record.value("task_id").toString();
    // Only a whole file counts; a short one is fetched again on the next press.
    const QString path = ConvertedModelFiles::plain_path(sub_id, USDZ);
    if (!record.isEmpty() && is_intact(path)) {
        _current_file = path;
        change_download_status(VxConstants::LOADED);
        co_return;
    }
    // Marked as downloaded but not intact at the plain path: the sub-task's details give the url,
    // and the asset manager the path that belongs to it.
    if (!record.isEmpty() && ConvertedModelFiles::is_safe_sub_task_id(sub_id)) {
        if (_loading_view) _loading_view->setVisible(true);
        const VxResponse res = co_await TaskNetwork().task_detail(sub_id);
        if (!self) co_return;
        if (_loading_view) _loading_view->setVisible(false);
        const QJsonObject output = res.json().value("data").toObject().value("tasks").toArray().at(0).toObject().value("output").toObject();
        // "model" wins when it is filled; "pbr_model" is read only when it is empty.
        const QString url = output.value("model").toString().isEmpty() ? output.value("pbr_model").toString()
                                                                        : output.value("model").toString();
        const QString cached = url.isEmpty() ? QString()
                                             : AssetManager::inst()->get_info(url, sub_id, AssetManager::CONVERT_MODEL).save_to;
        if (is_intact(cached)) {
            _current_file = cached;
            change_download_status(VxConstants::LOADED);
            co_return;
        }
    }
    // Neither place had a whole file, so the mark goes as well; the next opening then stops at the
    // has_download() test and skips the second request.
    ConvertedModelFiles::remove_download(_task_id, VxConstants::USD);
    change_download_status(VxConstants::DEFAULT);
}

// Only the signal depends on a real change. For example, DEFAULT set twice repaints the button
// twice but emits status_changed once.
void DialogAr::change_download_status(int state) {
    const bool changed = state != _status;
    _status = state;
    const bool loading = state == VxConstants::LOADING;
    const bool loaded = state == VxConstants::LOADED;
    if (_btn_ar) _btn_ar->setVisible(!loading);
    if (_progress) {
        _progress->setVisible(loading);
        if (loading) _progress->setProperty("value", 0.0);
    }
    const bool measuring = loaded && Env::PLATFORM == DevicePlatform::IOS;
    if (_btn_measuring) _btn_measuring->setVisible(measuring);
    if (_measuring_hint) _measuring_hint->setVisible(measuring);
    // The button is hidden while loading, so its colour and text are left alone until the job
    // ends.
    if (_btn_ar && !loading) {
        _btn_ar->set_btn_color(loaded ? VxBtnConstants::GRAY
                               : state == VxConstants::FAILED ? VxBtnConstants::RED_BORDER
                                                              : VxBtnConstants::COLORFUL);
        _btn_ar->set_content(state == VxConstants::FAILED ? QStringLiteral("LOC_RE_DOWNLOAD") : QStringLiteral("LOC_TURN_ON_AR"));
    }
    if (loaded) _fade_hint(true, 300);
    if (changed) emit status_changed();
    // Stays at the end so that _status and the emptied bar are in place before the job can report
    // anything.
    if (loading) {
        start_dialog_conversion(this, _job, ConversionJob::for_ar(_task_id), _progress, &DialogAr::_on_job_finished);
    }
}

void DialogAr::_on_job_finished(ConversionJob::Outcome outcome) {
    // sender() identifies the job, so this works only as a slot called by the job's signal. The
    // slot is emptied here, yet the job stays readable below because its deletion is deferred.
    ConversionJob* job = take_finished_conversion(sender(), _job);
    if (!job) return;
    // The job may have added a sub-task to the task's list, so the map is read anew before the
    // outcome is applied.
    _rebuild_format_map();
    switch (outcome) {
    case ConversionJob::Outcome::LOADED:
        _current_file = job->path();
        change_download_status(VxConstants::LOADED);
        break;
    // No file to offer, but not shown as an error: the button returns to its first look without a
    // toast.
    case ConversionJob::Outcome::NO_URL:
        change_download_status(VxConstants::DEFAULT);
        break;
    case ConversionJob::Outcome::DOWNLOAD_FAILED:
        change_download_status(VxConstants::FAILED);
        VxModal::inst()->show_toast(FAIL_TOAST);
        break;
    default:
        change_download_status(VxConstants::FAILED);
        break;
    }
}

void DialogAr::on_submit() { _submit(); }

QCoro::Task<> DialogAr::_submit() {
    QPointer<DialogAr> self(this);
    const QVariantMap args{{QStringLiteral("task_id"), _task_id}};
    if (_status == VxConstants::LOADED) {
        if (Env::PLATFORM == DevicePlatform::IOS)
            ShareHandler::inst()->on_ar(_current_file);
        else
            ShareHandler::inst()->on_download(_current_file);
        ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("dialog_ar_btn_view"), args);
        ReportHandler::inst()->event_to_facebook(QStringLiteral("use_ar"), args);
        co_return;
    }
    // Not while the sub-task list is fetched (see the download sheet).
    if (_status == VxConstants::LOADING || _subs_loading || AccountHandler::inst()->is_submitting) co_return;
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("dialog_ar_btn_ar"), args);
    const bool signed_in = co_await AccountHandler::inst()->on_login();
    // Checked again because the state may have moved during sign-in. If two presses were both
    // waiting, the first sets LOADING and the second stops here instead of replacing the running
    // job.
    if (!self || !signed_in || _status == VxConstants::LOADING) co_return;
    change_download_status(VxConstants::LOADING);
}

void DialogAr::on_measuring() {
    if (_status == VxConstants::LOADED) ShareHandler::inst()->on_measuring(_current_file);
}

void DialogAr::_fade_hint(bool in, int delay_ms) {
    if (!_hint_area) return;
    // A fade still running would keep writing the same opacity, so it is stopped before the new
    // one starts.
    if (_hint_fade) _hint_fade->stop();
    auto* group = new QSequentialAnimationGroup(this);
    if (delay_ms > 0) group->addPause(delay_ms);
    // No start value is given, so the fade begins at the opacity the area has when its turn comes.
    // Shown with a delay of 300, the hint waits 300 ms and is fully visible after 400 ms.
    auto* fade = new QPropertyAnimation(_hint_area, "opacity", group);
    fade->setDuration(100);
    fade->setEndValue(in ? 1.0 : 0.0);
    group->addAnimation(fade);
    group->start(QAbstractAnimation::DeleteWhenStopped);
    _hint_fade = group;
}
