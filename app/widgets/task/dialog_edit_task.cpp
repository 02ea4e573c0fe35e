#include "widgets/task/dialog_edit_task.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/scene_preloader.h"
#include "prefab/vx_route.h"
#include "scenes/task_detail/task_detail.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/dialog/vx_dialog_base.h"
#include "widgets/home/home_news_item.h"

#include <QDebug>
#include <QJsonArray>
#include <QQmlEngine>

namespace {

QJsonObject first_of_type(const QJsonArray& sub_tasks, const QString& sub_type) {
    for (const QJsonValue& v : sub_tasks)
        if (v.toObject().value("sub_type").toString() == sub_type) return v.toObject();
    return {};
}

// The task of a detail answer, or an empty object.
QJsonObject answered_task(const VxResponse& res) {
    if (!res.success) return {};
    return res.json().value("data").toObject().value("tasks").toArray().at(0).toObject();
}

} // namespace

DialogEditTask::DialogEditTask(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

DialogEditTask::~DialogEditTask() {
    disconnect(_bus);
    disconnect(_anim_changed);
}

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

    _bus = connect(VxUISignals::inst(), &VxUISignals::vx_on_background_pick, this, &DialogEditTask::_on_background_pick);
    if (_row_background) connect(_row_background, &VxAbstractButton::pressed, this, &DialogEditTask::on_background);
    if (_row_texture) connect(_row_texture, &VxAbstractButton::pressed, this, &DialogEditTask::on_texture);
    if (_row_animation) connect(_row_animation, &VxAbstractButton::pressed, this, &DialogEditTask::on_animation);
    if (auto* label = vx::find_node<VxLabel>(this, QStringLiteral("label_binding")))
        label->set_text(qtTrId("LOC_BONE_BINDING") + QStringLiteral("..."));
    if (_task) {
        _anim_changed = connect(_task, &TaskInfo::on_anim_changed, this, &DialogEditTask::_show_rig_state);
        _show_rig_state();
    }
    if (_is_feature_item && _row_animation) {
        _row_animation->set_disabled(true);
        _row_animation->setOpacity(0.4);
    }
    _load_cover();
}

void DialogEditTask::on_detach() {
    disconnect(_bus);
    disconnect(_anim_changed);
}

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
    if (url.isEmpty() || _cover->status() != VxImage::DEFAULT) co_return;
    QPointer<DialogEditTask> self(this);
    QPointer<TaskInfo> task = _task;
    const QString task_id = _task->task_id;
    auto current = [&] {
        return self && task && self->_task == task && task->task_id == task_id &&
               task->output.value("rendered_image").toString() == url;
    };
    _cover->no_material = _task->is_z8();
    _cover->set_status(VxImage::LOADING);
    QString path;
    for (int attempt = 0; attempt < COVER_ATTEMPTS && path.isEmpty(); ++attempt) {
        if (attempt > 0) {
            co_await TaskInfo::sleep_for(COVER_RETRY_SEC);
            if (!current()) co_return;
        }
        path = co_await AssetManager::inst()->aio_download(url, task_id, AssetManager::COVER);
        if (!current()) co_return;
    }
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

void DialogEditTask::on_background() {
    if (!_task || _task->task_id.isEmpty()) return;
    const QVariantMap params{{QStringLiteral("from_task_detail"), true}, {QStringLiteral("task_id"), _task->task_id}};
    UtilIO::close_dialog(DIALOG_NAME);
    VxRoute::inst()->push(PageContants::EDIT_BACKGROUND_LIST, params);
}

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

void DialogEditTask::on_texture() {
    if (!_task) return;
    if (!_task->supported_sub_task_type.contains(QStringLiteral("texture_model"))) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_TEXTURE_MODEL_NOT_SUPPORTED"));
        return;
    }
    QVariantMap params{{QStringLiteral("task_info"), QVariant::fromValue(static_cast<QObject*>(_task.data()))},
                       {QStringLiteral("from_task_detail"), true}};
    const QString image = _task->input.value("image").toVariant().toString();
    if (_task->is_z8() && image.startsWith(QLatin1String("http"))) params.insert(QStringLiteral("image_url"), image);
    UtilIO::close_dialog(DIALOG_NAME);
    VxRoute::inst()->push(PageContants::EDIT_TEX_GENERATION, params);
}

void DialogEditTask::on_animation() {
    if (!_task || _task->task_id.isEmpty() || _flow_running) return;
    _show_anim_flow();
}

void DialogEditTask::_decided(AnimStep step) {
    _last_step = step;
    emit anim_flow_done(step);
}

QCoro::Task<> DialogEditTask::_show_anim_flow() {
    QPointer<DialogEditTask> self(this);
    QPointer<TaskInfo> task = _task;
    _flow_running = true;
    struct Done {
        QPointer<DialogEditTask> self;
        ~Done() {
            if (self) self->_flow_running = false;
        }
    } done{self};

    if (task->rig_status == QLatin1String("success")) co_return _enter_anim_mode();
    if (task->sub_tasks.isEmpty() && !task->subs_loaded) {
        VxModal::inst()->show_loading();
        const VxResponse res = co_await TaskNetwork().task_detail(task->task_id);
        VxModal::inst()->hide_loading();
        if (!self || !task) co_return;
        const QJsonObject json = res.json();
        if (json.isEmpty()) {
            VxModal::inst()->show_toast(QStringLiteral("LOC_TOAST_UNKNOWN_ERROR"), VxToast::ERROR);
            co_return _decided(AnimStep::LOAD_FAILED);
        }
        task->subs_loaded = true;
        const QJsonObject data = json.value("data").toObject();
        if (data.contains("sub_tasks")) task->sub_tasks = data.value("sub_tasks").toArray();
    }
    const QJsonArray subs = task->sub_tasks;
    if (subs.isEmpty()) {
        co_await _open_pre_rig_dialog();
        co_return;
    }
    if (!first_of_type(subs, QStringLiteral("animate_retarget")).isEmpty()) co_return _enter_anim_mode();

    // The rig, else the rig check, decides from its answer; without one, from its record.
    static const QStringList stages{QStringLiteral("animate_rig"), QStringLiteral("animate_prerigcheck")};
    for (const QString& sub_type : stages) {
        const QJsonObject record = first_of_type(subs, sub_type);
        if (record.isEmpty()) continue;
        const QString id = record.value("task_id").toString();
        VxModal::inst()->show_loading();
        const VxResponse res = co_await TaskNetwork().task_detail(id);
        VxModal::inst()->hide_loading();
        if (!self || !task) co_return;
        const QJsonObject answered = answered_task(res);
        const bool success = answered.value("status").toString() == QLatin1String("success");
        const QJsonObject output = answered.value("output").toObject();
        if (!answered.isEmpty() && success && sub_type == QLatin1String("animate_rig")) co_return _enter_anim_mode();
        if (!answered.isEmpty() && success && sub_type == QLatin1String("animate_prerigcheck") &&
            (!output.value("riggable").toBool(false) || output.value("rig_type").toString() != QLatin1String("biped"))) {
            VxModal::inst()->show_toast(QStringLiteral("LOC_RIG_NOT_SUPPORT"), VxToast::ERROR);
            co_return _decided(AnimStep::NOT_RIGGABLE);
        }
        co_await _open_pre_rig_dialog(answered.isEmpty() ? record : answered, id);
        co_return;
    }
    co_await _open_pre_rig_dialog();
}

void DialogEditTask::_enter_anim_mode() {
    VxRoute* route = VxRoute::inst();
    auto* page = qobject_cast<TaskDetail*>(route->get_scene(PageContants::TASK_DETAIL));
    if (!page || !page->task_model() || !_task || page->task_model()->task_id() != _task->task_id) {
        _decided(AnimStep::NONE);
        return;
    }
    const QString task_id = _task->task_id;
    QPointer<TaskModel> viewer = page->task_model();
    _decided(AnimStep::ANIM_MODE);
    UtilIO::close_dialog(DIALOG_NAME);
    if (viewer)
        viewer->handle_is_anim({{QStringLiteral("task_id"), task_id},
                                {QStringLiteral("task_model_type"), int(VxConstants::View)},
                                {QStringLiteral("is_anim"), true}});
}

QCoro::Task<> DialogEditTask::_open_pre_rig_dialog(QJsonObject task_data, QString task_id) {
    QPointer<DialogEditTask> self(this);
    _offered_data = task_data;
    _offered_id = task_id;
    QQmlEngine* engine = qmlEngine(this);
    co_await ScenePreloader::warm_dialog(PRE_RIG_KEY, PRE_RIG_LAYOUT, VxRoute::inst()->root());
    if (!self) co_return;
    auto info = std::make_shared<DialogInfo>();
    info->mask_closeable = true;
    info->params = {{QStringLiteral("task_info"), QVariant::fromValue(static_cast<QObject*>(_task.data()))},
                    {QStringLiteral("task_data"), task_data.toVariantMap()},
                    {QStringLiteral("task_id"), task_id},
                    {QStringLiteral("from_task_detail"), true}};
    QQuickItem* item = VxLayoutLoader::of(engine).instantiate(PRE_RIG_LAYOUT, {}, false);
    auto* dialog = qobject_cast<VxDialogBase*>(item);
    if (!dialog) {
        delete item;
        _decided(AnimStep::NONE);
        co_return;
    }
    dialog->set_info(info);
    // The sheet stays open beneath it.
    UtilIO::show_dialog(dialog, PRE_RIG_KEY);
    _decided(AnimStep::RIG_OFFER);
}
