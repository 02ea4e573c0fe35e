/*
 * Fills the edit sheet from one task and turns a press on a row into a page change or a switch of
 * the viewer's mode. set_params picks the task; on_ready, which has to come after it, finds the
 * nodes, wires the rows and starts the cover download. The background and texture rows close the
 * sheet and push a page, while the animation row waits for AnimFlow and reports the outcome
 * through _decided. The sheet can go away during a co_await, so the coroutines hold a QPointer to
 * it and test that before touching members.
 */
#include "widgets/task/dialog_edit_task.h"

#include "addons/modal/vx_modal.h"
#include "prefab/vx_route.h"
#include "scenes/task_detail/task_detail.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/home/home_news_item.h"

#include <QQmlEngine>


DialogEditTask::DialogEditTask(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

// on_detach may have cut both connections already. Disconnecting a handle that is no longer
// connected does nothing but return false.
DialogEditTask::~DialogEditTask() {
    disconnect(_bus);
    disconnect(_anim_changed);
}

// Without a "task_id" the call changes nothing, the feature flag included.
void DialogEditTask::set_params(const QVariantMap& params) {
    if (!params.contains(QStringLiteral("task_id"))) return;
    _task = TaskManager::inst()->get_info(params.value(QStringLiteral("task_id")).toString());
    _is_feature_item = params.value(QStringLiteral("is_feature_item"), false).toBool();
}

void DialogEditTask::on_ready() {
    _cover = vx::find_node<VxImage>(this, QStringLiteral("cover"));
    _row_background = vx::find_node<HomeNewsItem>(this, QStringLiteral("row_background"));
    _row_texture = vx::find_node<HomeNewsItem>(this, QStringLiteral("row_texture"));
    _row_animation = vx::find_node<HomeNewsItem>(this, QStringLiteral("row_animation"));
    _binding_group = vx::find_node<QQuickItem>(this, QStringLiteral("binding_group"));
    _binding_progress = vx::find_node<QQuickItem>(this, QStringLiteral("binding_progress"));
    _icon_rig = vx::find_node<QQuickItem>(this, QStringLiteral("icon_rig"));

    // The pick comes over a shared bus, so the handler itself checks that the page on top shows
    // this task.
    _bus = connect(VxUISignals::inst(), &VxUISignals::vx_on_background_pick, this, &DialogEditTask::_on_background_pick);
    if (_row_background) connect(_row_background, &VxAbstractButton::pressed, this, &DialogEditTask::on_background);
    if (_row_texture) connect(_row_texture, &VxAbstractButton::pressed, this, &DialogEditTask::on_texture);
    if (_row_animation) connect(_row_animation, &VxAbstractButton::pressed, this, &DialogEditTask::on_animation);
    if (auto* label = vx::find_node<VxLabel>(this, QStringLiteral("label_binding")))
        label->set_text(qtTrId("LOC_BONE_BINDING") + QStringLiteral("..."));
    // The signal only tells of later changes, so the present rig state is drawn once by hand.
    if (_task) {
        _anim_changed = connect(_task, &TaskInfo::on_anim_changed, this, &DialogEditTask::_show_rig_state);
        _show_rig_state();
    }
    if (_is_feature_item && _row_animation) {
        _row_animation->set_disabled(true);
        _row_animation->setOpacity(0.4);
    }
    // The returned task is not kept: a QCoro coroutine starts at once and carries on by itself
    // after its first wait.
    _load_cover();
}

void DialogEditTask::on_detach() {
    disconnect(_bus);
    disconnect(_anim_changed);
}

// A status of "loading" shows the progress group and "success" the icon; any other value hides
// both. Progress is written only while loading, so the hidden bar keeps its last value.
void DialogEditTask::_show_rig_state() {
    if (!_task) return;
    const QString status = _task->rig_status;
    const bool loading = status == QLatin1String("loading");
    if (_binding_group) _binding_group->setVisible(loading);
    if (_binding_progress && loading) _binding_progress->setProperty("value", _task->rig_progress);
    if (_icon_rig) _icon_rig->setVisible(status == QLatin1String("success"));
}

QCoro::Task<> DialogEditTask::_load_cover() {
    if (!_task || !_cover || !_task->is_success()) co_return;
    const QString url = _task->output.value("rendered_image").toString();
    // A cover that has left DEFAULT is already loading or finished, so a second call does not
    // start another download.
    if (url.isEmpty() || _cover->status() != VxImage::DEFAULT) co_return;
    QPointer<DialogEditTask> self(this);
    QPointer<TaskInfo> task = _task;
    const QString task_id = _task->task_id;
    // Compares the present state with the copies taken before the wait. A different task, a
    // changed id or a new image URL makes the download stale. `self` has to be tested first, since
    // the other checks read through it.
    auto current = [&] {
        return self && task && self->_task == task && task->task_id == task_id &&
               task->output.value("rendered_image").toString() == url;
    };
    _cover->no_material = _task->is_z8();
    _cover->set_status(VxImage::LOADING);
    // Makes use of COVER_ATTEMPTS (3) and COVER_RETRY_SEC (2.0), with `current` passed along as
    // the condition for the result still being wanted.
    const QString path = co_await AssetManager::inst()->download_retrying(url, task_id, AssetManager::COVER, current,
                                                                          COVER_ATTEMPTS, COVER_RETRY_SEC);
    // This check must come before `_cover` is read: `_cover` is a member, and the sheet may be
    // gone by now.
    if (!current()) co_return;
    if (!_cover) co_return;
    if (path.isEmpty()) {
        _cover->set_status(VxImage::FAILED);
        co_return;
    }
    const QImage image(path);
    if (current() && _cover) {
        _cover->change_img(image);
        _cover->set_status(VxImage::LOADED);
    }
}

// The id is copied into the parameters before the sheet closes, so no member is read afterwards.
void DialogEditTask::on_background() {
    if (!_task || _task->task_id.isEmpty()) return;
    const QVariantMap params{{QStringLiteral("from_task_detail"), true}, {QStringLiteral("task_id"), _task->task_id}};
    UtilIO::close_dialog(DIALOG_NAME);
    VxRoute::inst()->push(PageContants::EDIT_BACKGROUND_LIST, params);
}

// The image reaches the viewer only if the current page is the detail page of this same task.
// Otherwise it is dropped, yet the route is popped and the sheet closed all the same.
void DialogEditTask::_on_background_pick(const QImage& image) {
    if (!_task || image.isNull()) return;
    VxRoute* route = VxRoute::inst();
    if (auto* page = qobject_cast<TaskDetail*>(route->get_current_scene());
        page && route->is_current(PageContants::TASK_DETAIL) && page->_info && page->_info->task_id == _task->task_id &&
        page->task_model())
        page->task_model()->set_image_bg_tex(image);
    route->pop();
    UtilIO::close_dialog(DIALOG_NAME);
}

// An unsupported task gets a toast and the sheet stays open.
void DialogEditTask::on_texture() {
    if (!_task) return;
    if (!_task->supported_sub_task_type.contains(QStringLiteral("texture_model"))) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_TEXTURE_MODEL_NOT_SUPPORTED"));
        return;
    }
    // The cast makes the variant hold a plain QObject*, so a reader has to ask for that type and
    // cast back.
    QVariantMap params{{QStringLiteral("task_info"), QVariant::fromValue(static_cast<QObject*>(_task.data()))},
                       {QStringLiteral("from_task_detail"), true}};
    const QString image = _task->input.value("image").toVariant().toString();
    // Only a z8 task whose input image starts with "http" passes it on; a value such as
    // "photo.png" is left out.
    if (_task->is_z8() && image.startsWith(QLatin1String("http"))) params.insert(QStringLiteral("image_url"), image);
    UtilIO::close_dialog(DIALOG_NAME);
    VxRoute::inst()->push(PageContants::EDIT_TEX_GENERATION, params);
}

// `_flow_running` keeps a second press from starting another decision while the first is awaited.
void DialogEditTask::on_animation() {
    if (!_task || _task->task_id.isEmpty() || _flow_running) return;
    _show_anim_flow();
}

// The step is stored before the signal, so a listener calling last_anim_step() gets the new value.
void DialogEditTask::_decided(AnimStep step) {
    _last_step = step;
    emit anim_flow_done(step);
}

QCoro::Task<> DialogEditTask::_show_anim_flow() {
    QPointer<DialogEditTask> self(this);
    _flow_running = true;
    const AnimFlow::Decision decision = co_await AnimFlow::decide(_task);
    if (!self) co_return;
    switch (decision.step) {
    case AnimStep::ANIM_MODE: _enter_anim_mode(); break;
    // Awaiting here keeps `_flow_running` set until the rig dialog has opened or failed to.
    case AnimStep::RIG_OFFER: co_await _open_pre_rig_dialog(decision.task_data, decision.task_id); break;
    default: _decided(decision.step); break;
    }
    if (self) _flow_running = false;
}

// Looks the detail page up by name and requires its viewer to show this task. If not, the step is
// NONE and the sheet stays open.
void DialogEditTask::_enter_anim_mode() {
    VxRoute* route = VxRoute::inst();
    auto* page = qobject_cast<TaskDetail*>(route->get_scene(PageContants::TASK_DETAIL));
    if (!page || !page->task_model() || !_task || page->task_model()->task_id() != _task->task_id) {
        _decided(AnimStep::NONE);
        return;
    }
    // The id and the viewer are held in locals because closing the dialog may end this object;
    // nothing after close_dialog reads a member.
    const QString task_id = _task->task_id;
    QPointer<TaskModel> viewer = page->task_model();
    _decided(AnimStep::ANIM_MODE);
    UtilIO::close_dialog(DIALOG_NAME);
    if (viewer)
        viewer->handle_is_anim({{QStringLiteral("task_id"), task_id},
                                {QStringLiteral("task_model_type"), int(VxConstants::View)},
                                {QStringLiteral("is_anim"), true}});
}

// The data and id are taken by value, so the coroutine owns copies that stay valid across the
// wait.
QCoro::Task<> DialogEditTask::_open_pre_rig_dialog(QJsonObject task_data, QString task_id) {
    QPointer<DialogEditTask> self(this);
    _offered_data = task_data;
    _offered_id = task_id;
    // The sheet stays open beneath it.
    QVariantMap extra;
    extra.insert(QStringLiteral("from_task_detail"), true);
    VxDialogBase* dialog = co_await AnimFlow::open_pre_rig(_task, task_data, task_id, extra, qmlEngine(this));
    // A null dialog means that no offer was shown, which is reported as NONE.
    if (self) _decided(dialog ? AnimStep::RIG_OFFER : AnimStep::NONE);
}
