/*
 * Takes a press through sign-in, a check of the task's supported types and a look for a whole file
 * on disk; failing that, a ConversionJob does the work and its finished signal ends the share. The
 * _sharing flag ties the steps together: it turns away a second press and, because _set_sharing
 * ignores a repeated value, pairs one show_loading with one hide_loading.
 */
#include "widgets/task/task_btn_share.h"

#include "addons/modal/vx_modal.h"
#include "prefab/account_handler.h"
#include "prefab/share_handler.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/converted_model_files.h"
#include "scripts/utils/util_io.h"

#include <QFileInfo>

TaskBtnShare::TaskBtnShare(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

TaskBtnShare::~TaskBtnShare() {
    // A share cut off by the page's end leaves no overlay behind.
    if (_sharing) VxModal::inst()->hide_loading();
}

void TaskBtnShare::_set_sharing(bool on) {
    if (_sharing == on) return;
    _sharing = on;
    if (on)
        VxModal::inst()->show_loading();
    else
        VxModal::inst()->hide_loading();
    emit sharing_changed();
}

void TaskBtnShare::on_share() { _on_share(); }

QCoro::Task<> TaskBtnShare::_on_share() {
    if (!info || !_viewer || _viewer->get_model_path().isEmpty() || _sharing) co_return;
    QPointer<TaskBtnShare> self(this);
    const bool signed_in = co_await AccountHandler::inst()->on_login();
    // The button can be destroyed while sign-in is pending, so self is tested before members are
    // read. Another press may also have started a share meanwhile, hence the second look at
    // _sharing.
    if (!self || !signed_in || _sharing || !info) co_return;
    if (!info->supported_sub_task_type.contains(QStringLiteral("convert_model"))) {
        VxModal::inst()->show_toast(FAIL_TOAST);
        co_return;
    }
    // A GLB on disk goes at once, but only a whole one: a short file is fetched again.
    const QJsonObject first = ConvertedModelFiles::first_record(info->sub_tasks, QStringLiteral("GLTF"));
    const QString path = ConvertedModelFiles::plain_path(first.value("task_id").toString(), QStringLiteral("GLTF"));
    if (!path.isEmpty() && QFileInfo::exists(path) && !UtilIO::is_corrupted(path)) {
        _set_sharing(true);
        ShareHandler::inst()->on_download(path);
        _set_sharing(false);
        co_return;
    }
    _set_sharing(true);
    auto* job = new ConversionJob(ConversionJob::for_share(info->task_id), this);
    connect(job, &ConversionJob::finished, this, &TaskBtnShare::_on_job_finished);
    _job = job;
    job->start();
}

void TaskBtnShare::_on_job_finished(ConversionJob::Outcome outcome) {
    auto* job = qobject_cast<ConversionJob*>(sender());
    // Only the job now held in _job may end the share; a signal from another one is ignored.
    if (!job || job != _job) return;
    _job = nullptr;
    // The job is still emitting finished here, so deletion waits for the event loop, which also
    // keeps job->path() readable below.
    job->deleteLater();
    if (outcome != ConversionJob::Outcome::LOADED) {
        _fail();
        return;
    }
    _set_sharing(false);
    ShareHandler::inst()->on_download(job->path());
}

void TaskBtnShare::_fail() {
    _set_sharing(false);
    VxModal::inst()->show_toast(FAIL_TOAST);
}
