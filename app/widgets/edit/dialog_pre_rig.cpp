/*
 * Offers a paid rig for one task, follows its progress and leads into animation mode once it
 * succeeds. The task's `rig_status` is the single source of state: _draw_state derives the whole
 * look from it, at opening, after a tap and on each change signal. Success can arrive through a
 * tap or through the signal, and both take the same path: lead on once, wait a frame, close.
 */
#include "widgets/edit/dialog_pre_rig.h"

#include "engine/vx_frame_clock.h"
#include "prefab/vx_route.h"
#include "scenes/task_detail/task_detail.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "widgets/account/credit_view.h"
#include "widgets/vx_button/vx_button.h"

#include <QQuickWindow>

namespace {

const QString LOADING = QStringLiteral("loading");
const QString SUCCESS = QStringLiteral("success");

} // namespace

DialogPreRig::DialogPreRig(QQuickItem* parent) : VxDialogBase(parent) {}

// Cut while the members still exist; QObject's own destructor would do it after they are gone.
DialogPreRig::~DialogPreRig() { disconnect(_anim_changed); }

// One tap pays for both stages, so the price shown is the sum of the rig check and the rig.
int DialogPreRig::rig_price() {
    TaskManager* manager = TaskManager::inst();
    return manager->get_price(QStringLiteral("task"), QStringLiteral("animate_prerigcheck")) +
           manager->get_price(QStringLiteral("task"), QStringLiteral("animate_rig"));
}

void DialogPreRig::set_info(DialogInfoPtr info) {
    VxDialogBase::set_info(std::move(info));
    // Reset first, so a null info or one without a task leaves nothing of the previous one behind.
    _task = nullptr;
    _from_task_detail = false;
    if (!_info) return;
    _task = qobject_cast<TaskInfo*>(_info->params.value(QStringLiteral("task_info")).value<QObject*>());
    _from_task_detail = _info->params.value(QStringLiteral("from_task_detail"), false).toBool();
}

void DialogPreRig::on_ready() {
    _btn_rig = vx::find_node<VxButton>(this, QStringLiteral("BtnRig"));
    _btn_close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose"));
    _credit = vx::find_node<CreditView>(this, QStringLiteral("CreditView"));
    _group_progress = vx::find_node<QQuickItem>(this, QStringLiteral("GroupProgress"));
    _progress_bar = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressBar"));
    // The price is set before the opening animation starts.
    _price = rig_price();
    if (_credit) _credit->set_price(_price);
    if (_btn_rig && _credit) _btn_rig->set_right_view(_credit);
    if (_btn_close) connect(_btn_close, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    if (auto* mask = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnMask")))
        connect(mask, &VxAbstractButton::pressed, this, [this] {
            if (_info && _info->mask_closeable) on_dismiss();
        });
    if (_btn_rig) connect(_btn_rig, &VxAbstractButton::pressed, this, &DialogPreRig::on_rig);
    // The stored connection prevents a second one if on_ready runs again; on_detach clears it, so
    // a dialog that re-enters the tree can connect anew.
    if (_task && !_anim_changed)
        _anim_changed = connect(_task, &TaskInfo::on_anim_changed, this, &DialogPreRig::_on_anim_changed);
    _draw_state();
    // Last, because it starts the show: the nodes are found and the state is drawn by then.
    VxDialogBase::on_ready();
}

void DialogPreRig::on_detach() {
    // A closed dialog leaves the pipeline running; the sheet and the header keep following it.
    disconnect(_anim_changed);
    _anim_changed = {};
    VxDialogBase::on_detach();
}

void DialogPreRig::on_rig() {
    // A tap is ignored without a task, during the hide and while a rig is running, so a double tap
    // starts no second one.
    if (!_task || is_closing() || _task->rig_status == LOADING) return;
    if (_task->rig_status == SUCCESS) {
        // Already rigged: no second, paid rig.
        _lead_to_anim_mode();
        _close_after_frame();
        return;
    }
    TaskManager::inst()->start_pre_rig(_task->task_id);
    // The pipeline announces "loading" at once; a model it refused stays as it was.
    _draw_state();
}

void DialogPreRig::_draw_state() {
    const QString status = _task ? _task->rig_status : QString();
    const bool loading = status == LOADING;
    const bool rigged = status == SUCCESS;
    if (_group_progress) _group_progress->setVisible(loading);
    // Written while loading only, so the bar keeps its last value in other states.
    if (_progress_bar && loading) _progress_bar->setProperty("value", _task->rig_progress);
    if (_btn_rig) {
        _btn_rig->set_is_loading(loading);
        // Enabled again when a rig can be started, for example after a failed one. While loading
        // or once rigged, the disabled state is not touched here.
        if (!loading && !rigged) _btn_rig->change_disabled(false);
    }
    // The price shows exactly when a tap would start a paid rig.
    if (_credit) _credit->setVisible(!loading && !rigged);
}

void DialogPreRig::_on_anim_changed() {
    _draw_state();
    // Progress updates arrive here too and just redraw. `_led` ignores a success signalled again.
    if (!_task || _task->rig_status != SUCCESS || _led) return;
    _lead_to_anim_mode();
    _close_after_frame();
}

void DialogPreRig::_lead_to_anim_mode() {
    if (!_task || _led) return;
    // Set before navigating, so a change signal raised on the way cannot lead on a second time.
    _led = true;
    const QString task_id = _task->task_id;
    const QVariantMap params{{QStringLiteral("task_id"), task_id},
                             {QStringLiteral("task_model_type"), int(VxConstants::View)},
                             {QStringLiteral("is_anim"), true}};
    VxRoute* route = VxRoute::inst();
    if (_from_task_detail) {
        UtilIO::close_dialog(EDIT_SHEET_NAME);
        auto* page = qobject_cast<TaskDetail*>(route->get_scene(PageContants::TASK_DETAIL));
        // The open detail page is switched in place if it still shows this task; a page with
        // another task is left alone. Outside the detail page a new one is pushed.
        if (page && page->task_model() && page->task_model()->task_id() == task_id)
            page->task_model()->handle_is_anim(params);
    } else {
        route->push(PageContants::TASK_DETAIL, params);
    }
    emit led_to_anim_mode();
}

// Callers do not await it; it runs on by itself. The dialog may be freed during that frame, hence
// the guarded pointer, and if a close has begun by then, _on_close ignores this one.
QCoro::Task<> DialogPreRig::_close_after_frame() {
    QPointer<DialogPreRig> self(this);
    co_await VxFrameClock::inst().wait_frames(1);
    if (self) self->_on_close(CLOSE);
}
