/*
 * Turns presses on the bar into a dialog, a page or a change of display mode for the current task.
 * on_ready builds the buttons, connects them and then applies the task id that may already be set.
 * _mesh_status is the state behind the mode button: on_mesh_status steps it, and _apply_status
 * carries it to the model and to the button's look. Buttons and model are held by weak pointers
 * and checked before use, so a missing layout row or an unset model drops just that part.
 */
#include "widgets/task/task_detail_normal_actions.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/task/task_controller.h"
#include "prefab/vx_route.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/dialog/vx_dialog_base.h"
#include "widgets/vx_tab_view/vx_tab_item.h"
#include "widgets/vx_tab_view/vx_tab_item_info.h"

#include <QQmlEngine>
#include <QVariantAnimation>

TaskDetailNormalActions::TaskDetailNormalActions(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

TaskDetailNormalActions::~TaskDetailNormalActions() = default;

// The look belongs to the mode after `status`, not to `status` itself: UNTEXTURED (1) returns the
// wireframe icon because the next press leads to 2. The default branch serves TEXTURED and
// out-of-range values alike. A change in the order of MeshStatus has to be matched here.
TaskDetailNormalActions::ModeLook TaskDetailNormalActions::mode_look(int status) {
    switch (status) {
    case UNTEXTURED:
        return {QStringLiteral("assets/imgs/tab/icon-wireframe.png"), QStringLiteral("LOC_FRAME")};
    case WIREFRAME:
        return {QStringLiteral("assets/imgs/tab/icon-textured.png"), QStringLiteral("LOC_TEXTURE")};
    default:
        return {QStringLiteral("assets/imgs/tab/icon-untextured.png"), QStringLiteral("LOC_PLAIN")};
    }
}

VxTabItem* TaskDetailNormalActions::_add_item(const QString& name, const QString& icon, const QString& text) {
    QQuickItem* row = vx::find_node<QQuickItem>(this, QStringLiteral("items_row"));
    if (!row) return nullptr;
    QQuickItem* built = VxLayoutLoader::of(qmlEngine(this)).instantiate(VxTabItem::LAYOUT);
    auto* item = qobject_cast<VxTabItem*>(built);
    // A layout whose root is of another type is deleted here, since nothing owns it yet. When
    // nothing was built, the delete acts on null and does nothing.
    if (!item) {
        delete built;
        return nullptr;
    }
    item->setObjectName(name);
    // The QObject parent is the bar, which therefore owns the item, while add_child below puts it
    // into the row.
    item->setParent(this);
    auto* info = new VxTabItemInfo(item);
    info->content = text;
    info->icon = icon;
    info->icon_active = icon;
    info->anim_type = VxConstants::FADE;
    item->change_info(info);
    vx::add_child(row, item);
    return item;
}

void TaskDetailNormalActions::on_ready() {
    // The bar starts in textured mode, so the button first offers the untextured look.
    const ModeLook look = mode_look(TEXTURED);
    _btn_mesh_status = _add_item(QStringLiteral("btn_mesh_status"), look.icon, look.text);
    _btn_edit = _add_item(QStringLiteral("btn_edit"), QStringLiteral("assets/icons/viewer_edit.svg"), QStringLiteral("LOC_EDIT"));
    _btn_download = _add_item(QStringLiteral("btn_download"), QStringLiteral("assets/icons/viewer_download.svg"),
                              QStringLiteral("LOC_DOWNLOAD"));
    _btn_ar = _add_item(QStringLiteral("btn_ar"), QStringLiteral("assets/icons/viewer_ar.svg"), QStringLiteral("LOC_AR"));
    _btn_info = _add_item(QStringLiteral("btn_info"), QStringLiteral("assets/icons/viewer_info.svg"), QStringLiteral("LOC_INFO"));
    // The item is built on all platforms and merely hidden outside iOS, so btn_ar() is not null
    // there just because of the platform.
    if (_btn_ar) _btn_ar->setVisible(Env::PLATFORM == DevicePlatform::IOS);
    if (_btn_mesh_status) connect(_btn_mesh_status, &VxAbstractButton::pressed, this, &TaskDetailNormalActions::on_mesh_status);
    if (_btn_edit) connect(_btn_edit, &VxAbstractButton::pressed, this, &TaskDetailNormalActions::on_edit);
    if (_btn_download) connect(_btn_download, &VxAbstractButton::pressed, this, &TaskDetailNormalActions::on_download);
    if (_btn_info) connect(_btn_info, &VxAbstractButton::pressed, this, &TaskDetailNormalActions::on_info);
    if (_btn_ar) connect(_btn_ar, &VxAbstractButton::pressed, this, &TaskDetailNormalActions::on_ar);
    // The id can arrive before the buttons exist, in which case set_task_id found nothing to give
    // the arguments to. Running it again with the same id fills them in.
    set_task_id(_task_id);
}

void TaskDetailNormalActions::set_task_id(const QString& id) {
    _task_id = id;
    const QVariantMap args{{QStringLiteral("task_id"), id}};
    for (VxTabItem* item : {_btn_mesh_status.data(), _btn_edit.data(), _btn_download.data(), _btn_info.data()})
        if (item) item->set_event_args(args);
    emit changed();
}

bool TaskDetailNormalActions::is_tweening() const {
    // The animation deletes itself through the event loop after it stops, so the pointer can
    // outlive the movement for a moment. The state check covers that gap.
    return _tween && _tween->state() == QAbstractAnimation::Running;
}

void TaskDetailNormalActions::toggle_show(bool show) {
    // Two animations would both write y, so the running one ends first. Stopping it also triggers
    // its own deletion through DeleteWhenStopped.
    if (_tween) _tween->stop();
    if (!show) {
        setVisible(false);
        // Back to the textured model: from the last mode one step goes round to the first.
        _mesh_status = WIREFRAME;
        // Going through the press handler resets the model and the button together with the
        // number, and emits changed.
        on_mesh_status();
        return;
    }
    QQuickItem* screen = parentItem();
    const qreal screen_height = screen ? screen->height() : height();
    // With a screen 800 high and a bar 100 high, the slide starts at y = 900, fully out of sight,
    // and ends at 700, flush with the bottom edge. The position is set before the bar becomes
    // visible, otherwise it would flash at its old place. Without a parent the bar's own height
    // stands in, so it ends at y = 0.
    setY(screen_height + height());
    setVisible(true);
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(y());
    tween->setEndValue(screen_height - height());
    tween->setDuration(450);
    tween->setEasingCurve(QEasingCurve::InOutCubic);
    connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setY(v.toReal()); });
    tween->start(QAbstractAnimation::DeleteWhenStopped);
    _tween = tween;
}

void TaskDetailNormalActions::on_mesh_status() {
    // The modes go round: 0 to 1, 1 to 2, and 2 to 3 % 3 = 0. This relies on MeshStatus having
    // three values that count up from 0.
    _mesh_status = (_mesh_status + 1) % 3;
    _apply_status();
}

void TaskDetailNormalActions::_apply_status() {
    // Each case switches off the modes it does not want before switching on its own, so the two
    // toggles are never both asked to be on. Without a model the number and the button still move
    // on.
    if (model_wrapper) {
        switch (_mesh_status) {
        case TEXTURED:
            model_wrapper->toggle_untextured(false);
            model_wrapper->toggle_wireframe(false);
            break;
        case UNTEXTURED:
            model_wrapper->toggle_wireframe(false);
            model_wrapper->toggle_untextured(true);
            break;
        case WIREFRAME:
            model_wrapper->toggle_untextured(false);
            model_wrapper->toggle_wireframe(true);
            break;
        }
    }
    if (_btn_mesh_status) {
        const ModeLook look = mode_look(_mesh_status);
        auto* info = new VxTabItemInfo(_btn_mesh_status);
        info->content = look.text;
        info->icon = look.icon;
        info->icon_active = look.icon;
        info->anim_type = VxConstants::FADE;
        _btn_mesh_status->change_info(info);
    }
    emit changed();
}

void TaskDetailNormalActions::on_edit() {
    auto info = std::make_shared<DialogInfo>();
    info->title = QStringLiteral("[center]%1[/center]").arg(qtTrId("LOC_EDIT_BG_AND_TEXTURE"));
    info->hide_close = false;
    info->custom_content = QStringLiteral("widgets/task/dialog_edit_task");
    // Without a task model the dialog is told that this is not a feature item.
    info->params = {{QStringLiteral("task_id"), _task_id},
                    {QStringLiteral("is_feature_item"), task_model ? task_model->_is_feature_item : false}};
    UtilIO::show_bottom_dialog(info, QStringLiteral("dialog_edit_task"));
}

void TaskDetailNormalActions::on_download() {
    auto info = std::make_shared<DialogInfo>();
    info->title = qtTrId("LOC_MODEL_FORMAT_RICHTXT");
    info->custom_content = QStringLiteral("widgets/task/dialog_download");
    info->params = {{QStringLiteral("task_id"), _task_id}};
    info->mask_closeable = false;
    UtilIO::show_bottom_dialog(info, QStringLiteral("model_format"));
}

void TaskDetailNormalActions::on_info() {
    // The record travels as a plain QObject pointer inside the variant, which takes no ownership
    // of it.
    QVariantMap params{{QStringLiteral("info"), QVariant::fromValue(static_cast<QObject*>(TaskManager::inst()->get_info(_task_id)))},
                       {QStringLiteral("is_feature_item"), task_model ? task_model->_is_feature_item : false}};
    VxRoute::inst()->push(PageContants::GENERATIONS, params);
}

void TaskDetailNormalActions::on_ar() {
    // Hiding the button is not enough, because this method is invokable and can be called without
    // a press.
    if (Env::PLATFORM != DevicePlatform::IOS) return;
    // Built unreadied: it readies when the modal layer shows it, with its info set.
    QQuickItem* dialog = VxLayoutLoader::of(qmlEngine(this)).instantiate(QStringLiteral("widgets/task/dialog_ar"), {}, false);
    if (!dialog) return;
    auto info = std::make_shared<DialogInfo>();
    info->params = {{QStringLiteral("task_id"), _task_id}};
    info->mask_closeable = false;
    // The info has to be in place before show_dialog, as the dialog readies only then. A root that
    // is not a VxDialogBase is shown without it.
    if (auto* base = qobject_cast<VxDialogBase*>(dialog)) base->set_info(info);
    UtilIO::show_dialog(dialog, QStringLiteral("dialog_ar"));
}
