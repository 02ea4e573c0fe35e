/*
 * Ties the page's life to its 3D viewer. Parameters are stored by set_params; the end of the
 * slide-in, or new parameters on a live page, start _load_data, which finds or fetches the task
 * record and passes the parameters on to TaskModel. The background cover is opaque during a slide
 * and fades once the page has arrived. From attach to detach the page also listens for the
 * deletion of its task.
 */
#include "scenes/task_detail/task_detail.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/scene_preloader.h"
#include "prefab/vx_route.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_header.h"
#include "widgets/task/task_btn_share.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlEngine>
#include <QVariantAnimation>

TaskDetail::TaskDetail(QQuickItem* parent) : VxPageBase(parent) {}

TaskDetail::~TaskDetail() = default;

void TaskDetail::on_ready() {
    VxPageBase::on_ready();
    _task_model = vx::find_node<TaskModel>(this, QStringLiteral("task_model"));
    _task_share = vx::find_node<TaskBtnShare>(this, QStringLiteral("task_share"));
    _header = vx::find_node<VxHeader>(this, QStringLiteral("header"));
    _bg_normal = vx::find_node<QQuickItem>(this, QStringLiteral("bg_normal"));
    if (_task_model) _task_model->setVisible(false);
    if (_task_share) _task_share->set_viewer(_task_model);
    connect(this, &VxPageBase::on_anim_start, this, &TaskDetail::_on_anim_start);
    connect(this, &VxPageBase::on_anim_finished, this, &TaskDetail::_on_anim_finished);
}

void TaskDetail::on_attach() {
    VxPageBase::on_attach();
    // Kept so that on_detach can drop it: the sender is a singleton, and a page attached a second
    // time would otherwise hear each deletion twice.
    _delete_connection = connect(VxUISignals::inst(), &VxUISignals::vx_delete_task_server, this, &TaskDetail::_on_task_deleted);
}

void TaskDetail::on_detach() {
    disconnect(_delete_connection);
    // The rating prompt, once per installation, the first time a detail page is left on a phone.
    const bool phone = Env::PLATFORM == DevicePlatform::IOS || Env::PLATFORM == DevicePlatform::ANDROID;
    VxContext* context = VxContext::inst();
    if (_had_params && phone && !ScenePreloader::is_warmup_instance(this) && !context->loaded_dialog.contains(LIKE_DIALOG)) {
        // The prompt is recorded as shown after its layout could be built, so a failed build
        // leaves it for the next time.
        if (QQuickItem* dialog = VxLayoutLoader::of(qmlEngine(this)).instantiate(LIKE_LAYOUT)) {
            UtilIO::show_dialog(dialog);
            context->loaded_dialog.append(LIKE_DIALOG);
            context->save();
        }
    }
    VxPageBase::on_detach();
}

// Before the page is ready and in the tree the parameters are just stored, and _on_anim_finished
// loads them later.
void TaskDetail::set_params(const QVariantMap& params) {
    VxPageBase::set_params(params);
    if (!params.isEmpty()) _had_params = true;
    if (is_ready() && is_inside_tree()) _load_data();
}

void TaskDetail::_on_anim_start(bool) {
    // A fade still running would overwrite the opacity set next.
    if (_cover_tween) _cover_tween->stop();
    if (_bg_normal) _bg_normal->setOpacity(1.0);
}

void TaskDetail::_on_anim_finished(bool is_show) {
    if (!is_show) return;
    if (_bg_normal) {
        auto* tween = new QVariantAnimation(this);
        tween->setStartValue(_bg_normal->opacity());
        tween->setEndValue(0.0);
        tween->setDuration(100);
        connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            if (_bg_normal) _bg_normal->setOpacity(v.toReal());
        });
        tween->start(QAbstractAnimation::DeleteWhenStopped);
        // The tween deletes itself when it stops, and the QPointer then turns null by itself.
        _cover_tween = tween;
    }
    // The first load waits for the slide-in to end; popping back to the page loads nothing.
    if (_task_model && !_task_model->isVisible() && !params().isEmpty()) _load_data();
}

QCoro::Task<> TaskDetail::_load_data() {
    if (!_task_model) {
        qWarning() << "TaskDetail: the viewer node is missing";
        co_return;
    }
    // An instance built by the preloader warms the layout and must not fetch or load a task.
    if (ScenePreloader::is_warmup_instance(this)) co_return;
    // Visibility doubles as the mark that the first load has begun, which _on_anim_finished tests.
    _task_model->setVisible(true);
    const QVariantMap p = params();
    QString task_id;
    if (!p.isEmpty()) {
        task_id = p.value(QStringLiteral("task_id")).toString();
        if (_header) _header->set_event_args({{QStringLiteral("task_id"), task_id}});
        _info = TaskManager::inst()->get_info(task_id);
    }
    const QPointer<TaskDetail> self(this);
    if (!_info && !task_id.isEmpty()) {
        TaskNetwork net;
        const VxResponse answer = co_await net.task_detail(task_id);
        if (!self) co_return;
        const QJsonObject data = answer.json().value(QStringLiteral("data")).toObject();
        const QJsonArray tasks = data.value(QStringLiteral("tasks")).toArray();
        if (answer.success && !tasks.isEmpty()) {
            // The answer goes into the store first and the record is read back from there, so the
            // page works with the store's record.
            TaskManager::inst()->load_data(tasks, false, data.value(QStringLiteral("sub_tasks")).toArray());
            _info = TaskManager::inst()->get_info(task_id);
            // The answer carried the task's sub-tasks: the viewer need not fetch them again.
            if (_info) _info->subs_loaded = true;
        }
    }
    // After an unknown id and a failed fetch _info is null here; the viewer still gets the
    // parameters and can report the failure.
    if (_task_share) _task_share->info = _info;
    // init_data has no suspension point, so it has finished when the call returns, and load_data
    // finds the model type it sets.
    _task_model->init_data(p);
    co_await _task_model->load_data(p);
    if (self) emit data_loaded();
}

void TaskDetail::_on_task_deleted(const QString& task_id) {
    if (!_info || _info->task_id != task_id) return;
    VxRoute* route = VxRoute::inst();
    // The page on top pops itself; one lower in the stack is taken out by its path, leaving the
    // current page alone.
    if (route->get_current_scene() == this) route->pop();
    else route->remove_scene_from_stack(PageContants::scene_path(PageContants::TASK_DETAIL));
}
