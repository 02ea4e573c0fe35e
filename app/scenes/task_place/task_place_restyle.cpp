/*
 * Follows one image task to its end and keeps the button text in step. start subscribes to the
 * task and then calls on_task_changed itself; that handler ignores a running task and drops an
 * ended one before it signals the outcome.
 */
#include "scenes/task_place/task_place_restyle.h"

#include "scripts/data/task_info.h"
#include "scripts/manager/task_manager.h"

bool TaskPlaceRestyle::start(const QVariantMap& task_data) {
    const QString id = task_data.value(QStringLiteral("task_id")).toString();
    if (id.isEmpty()) return false;
    TaskInfo* info = TaskManager::inst()->get_info(id);
    if (!info) return false;
    if (_task && _task != info) forget();
    _task = info;
    set_text(TEXT_CHECK);
    connect(info, &TaskInfo::on_changed, this, &TaskPlaceRestyle::on_task_changed, Qt::UniqueConnection);
    if (!info->is_polling()) info->start_polling(POLL_SECONDS, false);
    // It may have ended already.
    on_task_changed();
    return true;
}

void TaskPlaceRestyle::on_task_changed() {
    if (!_task || !TaskInfo::is_ended_status(_task->status)) return;
    const bool ok = _task->status == QLatin1String("success");
    // The status is read before this because _task is null afterwards. Slots of succeeded or
    // failed therefore see is_pending() false and may call start again.
    forget();
    set_text(TEXT_RENDERING);
    if (ok) emit succeeded();
    else emit failed();
}

void TaskPlaceRestyle::forget() {
    if (_task) disconnect(_task, nullptr, this, nullptr);
    _task.clear();
}

void TaskPlaceRestyle::set_text(const QString& text) {
    if (text == _text) return;
    _text = text;
    emit button_text_changed(text);
}
