/*
 * Shows one task as a square card that follows its record from queue to finished cover, and acts
 * on a press according to the list it sits in. _try_bind connects the card to the record once;
 * after that, record changes run _apply_state and _apply_rig, which share the loading row and the
 * rig label. A finished task has its cover fetched when the card is on screen, by a coroutine that
 * rechecks after its waits that the card still wants the picture. A task that ends in any other
 * way takes its card away, and _removed stops later updates.
 */
#include "widgets/task/task_item.h"

#include "addons/modal/vx_modal.h"
#include "prefab/pay_handler.h"
#include "prefab/report_handler.h"
#include "prefab/vx_route.h"
#include "scenes/task_place/task_place.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/task/task_pages.h"

#include <QCoroSignal>

using VxConstants::ListType;

TaskItem::TaskItem(QQuickItem* parent) : VxBtnBase(parent), _cache(new AssetManager(this)) {}

TaskItem::~TaskItem() {
    // The connections are cut while the members still exist, so a late signal cannot reach a card
    // that is half destroyed.
    for (const auto& c : std::as_const(_record)) disconnect(c);
}

// An object of another type counts as no record, which leaves the id empty. Signals are not
// connected here but in _try_bind, so the record has to be set before the card binds.
void TaskItem::set_info(QObject* info) {
    _info = qobject_cast<TaskInfo*>(info);
    _task_id = _info ? _info->task_id : QString();
    emit settings_changed();
}

bool TaskItem::_is_pick_list() const {
    return type == VxConstants::EDIT_SELECT_MODELS || type == VxConstants::EDIT_SELECT_MARKS;
}

int TaskItem::score() const {
    return _info ? TaskPlace::calculate_score(_info->input, !already_selected) : 0;
}

void TaskItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // Square (lists size their items by the implicit height).
    if (new_geometry.width() != old_geometry.width()) {
        setImplicitHeight(new_geometry.width());
        setHeight(new_geometry.width());
    }
}

bool TaskItem::_on_screen() const { return _notifier && _notifier->is_on_screen(); }

void TaskItem::on_ready() {
    _panel = vx::find_node<QQuickItem>(this, QStringLiteral("ContentPanel"));
    _cover = vx::find_node<VxImage>(this, QStringLiteral("TextureCover"));
    _notifier = vx::find_node<VxOnScreenNotifier>(this, QStringLiteral("OnScreenNotifier"));
    _loading = vx::find_node<QQuickItem>(this, QStringLiteral("LoadingView"));
    _loading_row = vx::find_node<QQuickItem>(this, QStringLiteral("LoadingWrapper"));
    _progress_bar = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressBar"));
    _status = vx::find_node<VxLabel>(this, QStringLiteral("LabelStatus"));
    _loading_label = vx::find_node<VxLabel>(this, QStringLiteral("LabelLoading"));
    _score_row = vx::find_node<QQuickItem>(this, QStringLiteral("ScoreWrapper"));
    _score_label = vx::find_node<VxLabel>(this, QStringLiteral("LabelScore"));
    _kind = vx::find_node<VxLabel>(this, QStringLiteral("LabelKind"));
    _rig_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("RigWrapper"));
    _rig_icon = vx::find_node<QQuickItem>(this, QStringLiteral("TextureRig"));
    _selected_mask = vx::find_node<QQuickItem>(this, QStringLiteral("SelectedMask"));
    _star = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnStar"));
    if (width() > 0) {
        setImplicitHeight(width());
        setHeight(width());
    }

    if (_loading_label) _loading_label->set_text(qtTrId("LOC_BONE_BINDING") + QStringLiteral("..."));
    if (_notifier) connect(_notifier, &VxOnScreenNotifier::screen_entered, this, &TaskItem::_load_cover);
    // Toggles made by code may arrive here as well as real presses. _quiet_star is raised around
    // those calls so that showing a mark is not taken for a request to change it.
    if (_star) connect(_star, &VxAbstractButton::toggled, this, [this](bool on) {
            if (!_quiet_star) _on_star(on);
        });

    _try_bind();
}

void TaskItem::on_attach() {
    VxBtnBase::on_attach();
    _try_bind();
}

// The card binds to its record once it is both ready and in the tree (with every field set).
void TaskItem::_try_bind() {
    // Ready and attached can come in either order, so on_ready and on_attach both call this.
    // _bound lets one call through until on_detach clears it.
    if (_bound || !is_ready() || !is_inside_tree()) return;
    _bound = true;
    const bool pick = _is_pick_list();
    if (_score_row) _score_row->setVisible(pick);
    if (pick) {
        if (_cover) _cover->set_fill_mode(VxTexture::FIT);
        if (_rig_wrapper) _rig_wrapper->setSize(QSizeF(40, 40));
        if (_rig_icon) _rig_icon->setSize(QSizeF(36, 36));
    }
    // A card without a record still counts as bound: it hides the rig parts and waits for nothing.
    if (!_info) {
        if (_rig_icon) _rig_icon->setVisible(false);
        if (_loading_label) _loading_label->setVisible(false);
        return;
    }
    // The handles are kept so that detaching or removing the card can cut exactly these two
    // connections.
    _record = {connect(_info, &TaskInfo::on_changed, this, &TaskItem::_apply_state),
               connect(_info, &TaskInfo::on_anim_changed, this, &TaskItem::_apply_rig)};
    if (_loading) _loading->setVisible(!_info->is_success());

    switch (type) {
    case VxConstants::MARKS:
        if (_star) {
            _star->setVisible(true);
            _quiet_star = true;
            _star->set_button_pressed(true);
            _quiet_star = false;
            _star_look(true);
        }
        break;
    case VxConstants::MINE:
        if (_star) _star->setVisible(true);
        break;
    case VxConstants::EDIT_SELECT_MODELS:
    case VxConstants::EDIT_SELECT_MARKS:
        if (_star) _star->setVisible(false);
        if (_selected_mask) _selected_mask->setVisible(already_selected);
        if (_score_label) _score_label->set_text(QString::asprintf("%d", score()));
        break;
    default:
        if (_star) _star->setVisible(false);
        break;
    }
    _apply_state();
    // _apply_state may have removed the card because its task had failed. Going on would start
    // polling for a task that has already ended.
    if (_removed) return;
    _apply_rig();
    if (_info && !_info->is_success()) _info->start_polling(2.0, false);
}

void TaskItem::on_detach() {
    VxBtnBase::on_detach();
    for (const auto& c : std::as_const(_record)) disconnect(c);
    _record.clear();
    // Clearing the flag lets a card that returns to the tree bind and connect again. Without it
    // the card would stay deaf to its record.
    _bound = false;
}

void TaskItem::show_thumb() {
    // The placeholder is set only while the cover has no texture, so it cannot replace a picture
    // that is already there.
    if (!_info || !_cover || _cover->has_texture() || _info->output.isEmpty() || !_on_screen()) return;
    const QVariantMap thumb = _info->output.value(QStringLiteral("thumb_hash")).toObject().toVariantMap();
    if (!thumb.isEmpty()) _cover->set_thumb(thumb);
}

void TaskItem::_star_look(bool on) {
    if (_star) _star->setProperty("tint", on ? STAR_ON : STAR_OFF);
}

// Reads _info unchecked, so callers must have tested it first. Both the state and the rig handler
// do so before they come here.
void TaskItem::_show_rig_progress() {
    if (_loading_row) _loading_row->setVisible(true);
    if (_loading) _loading->setVisible(false);
    if (_progress_bar) _progress_bar->setProperty("value", _info->rig_progress);
    if (_status) _status->set_text(QStringLiteral("LOC_BONE_BINDING"));
    if (_loading_label) _loading_label->setVisible(true);
}

void TaskItem::_apply_state() {
    // Status is sorted three ways: success shows the cover or the rig progress, running, queued or
    // empty shows the task's own progress, and anything else falls through to the removal at the
    // end. A new status that means work in progress must be added to the middle group, or its
    // cards will vanish.
    if (!_info || _removed) return;
    show_thumb();
    if ((type == VxConstants::MINE || type == VxConstants::MARKS) && _star) {
        _star->setVisible(true);
        _quiet_star = true;
        _star->set_button_pressed(_info->is_marked);
        _quiet_star = false;
        _star_look(_info->is_marked);
    }
    const QString status = _info->status;
    if (status == QLatin1String("success")) {
        // A finished model can still be rigging. The loading row then stays up with rig_progress,
        // while the cover loads behind it.
        if (_info->rig_status == QLatin1String("loading")) {
            _show_rig_progress();
            if (_star && (type == VxConstants::MINE || type == VxConstants::MARKS)) _star->setVisible(true);
        } else {
            for (QQuickItem* item : {_loading_row.data(), _loading.data()})
                if (item) item->setVisible(false);
            if (_loading_label) _loading_label->setVisible(false);
        }
        if (_on_screen()) _load_cover();
        return;
    }
    // Not ended yet (an empty status too).
    if (status == QLatin1String("running") || status == QLatin1String("queued") || status.isEmpty()) {
        if (_loading_row) _loading_row->setVisible(true);
        if (_loading) _loading->setVisible(true);
        if (_progress_bar) _progress_bar->setProperty("value", _info->progress);
        if (_status) _status->set_text(status == QLatin1String("running") ? QStringLiteral("LOC_RUNNING") : QStringLiteral("LOC_QUEUED"));
        if (_loading_label) _loading_label->setVisible(false);
        return;
    }
    // Only a task that ended without success gets here; the wallet is requested again before the
    // card goes.
    PayHandler::inst()->get_wallet();
    _remove();
}

void TaskItem::_apply_rig() {
    if (!_info || _removed) {
        if (_rig_icon) _rig_icon->setVisible(false);
        if (_loading_label) _loading_label->setVisible(false);
        return;
    }
    // Until the task itself succeeds, the loading row belongs to _apply_state, so rig changes
    // touch it only when done is true. With the task running and the rig loading, for example,
    // just the rig icon is hidden.
    const bool done = _info->is_success();
    const QString rig = _info->rig_status;
    if (rig == QLatin1String("loading")) {
        if (done) _show_rig_progress();
        if (_rig_icon) _rig_icon->setVisible(false);
        return;
    }
    if (done) {
        if (_loading_row) _loading_row->setVisible(false);
        if (_loading_label) _loading_label->setVisible(false);
    }
    if (_rig_icon) _rig_icon->setVisible(rig == QLatin1String("success"));
}

void TaskItem::_load_cover() {
    show_thumb();
    // Only an untouched cover starts a download. This runs on each entry to the screen and on
    // state changes, so without the status test the same picture would be requested repeatedly; a
    // failed cover is not retried from here either.
    if (!_info || !_cover || _cover->status() != VxImage::DEFAULT || !_info->is_success()) return;
    const QString url = _info->output.value(QStringLiteral("rendered_image")).toString();
    if (url.isEmpty()) return;
    // The record's own type wins, and the request's task_type fills in when it is empty. An empty
    // type with "texture_model" in the input gives the label "Texture"; unlisted types read
    // "Model".
    const QString task_type = _info->type.isEmpty() ? _info->input.value(QStringLiteral("task_type")).toString() : _info->type;
    if (_kind)
        _kind->set_text(task_type == QLatin1String("mesh_segmentation") ? QStringLiteral("Segmentation")
                        : task_type == QLatin1String("texture_model")   ? QStringLiteral("Texture")
                                                                        : QStringLiteral("Model"));
    _download(url);
}

// The address is taken by value because the coroutine outlives the caller's local string.
QCoro::Task<> TaskItem::_download(QString url) {
    QPointer<TaskItem> self(this);
    QPointer<TaskInfo> info(_info);
    const QString task_id = _task_id;
    if (_info->is_z8()) _cover->no_material = true;
    _cover->set_status(VxImage::LOADING);
    // The test captures copies and weak pointers, so it can run after the card is gone, and it
    // looks at self before reading _info. It also fails when the card has another record or the
    // record names another image, which keeps an old download off the wrong card.
    auto still_wanted = [self, info, task_id, url] {
        return self && info && self->_info == info && info->task_id == task_id
               && info->output.value(QStringLiteral("rendered_image")).toString() == url;
    };
    const QString path = co_await _cache->download_retrying(url, task_id, AssetManager::COVER, still_wanted);
    if (!still_wanted()) co_return;
    // Decoding waits for the lists to rest, so scrolling stays smooth.
    while (VxUISignals::inst()->is_list_moving) {
        // The card may be destroyed or given another record during this wait, so the test is
        // repeated after it. The loop then looks at the flag again, as the list may have started
        // moving once more.
        co_await qCoro(VxUISignals::inst(), &VxUISignals::vx_list_stopped);
        if (!still_wanted()) co_return;
    }
    // A failed download (empty path) and a file that cannot be decoded both give a null image, and
    // so share the failure branch below.
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    if (!_cover) co_return;
    if (image.isNull()) {
        _cover->set_status(VxImage::FAILED);
        co_return;
    }
    _cover->change_img(image);
}

void TaskItem::on_press() {
    VxBtnBase::on_press();
    // _last_press moves only when a press is accepted, so a burst of quick presses does not keep
    // extending the blocked time.
    if (UtilTime::in_diff_tick(_last_press, 500)) return;
    _last_press = UtilTime::get_current_tick();
    if (!_info || !_info->is_success()) return;
    // The arguments are a local copy, so the reports sent after the page is popped or the dialog
    // closed do not read the card's fields.
    const QVariantMap args{{QStringLiteral("task_id"), _task_id}};
    VxUISignals* bus = VxUISignals::inst();
    switch (type) {
    case VxConstants::EDIT_MINE:
    case VxConstants::EDIT_MARKS:
        if (event_apply_pick_mode)
            emit bus->vx_on_model_pick_for_event_apply(_task_id);
        else
            emit bus->vx_on_model_pick_for_edit(_task_id);
        VxRoute::inst()->pop();
        ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("edit_task_btn_task"), args);
        return;
    case VxConstants::MINE:
    case VxConstants::MARKS:
        TaskPages::open(PageContants::TASK_DETAIL, args);
        return;
    case VxConstants::EDIT_SELECT_MODELS:
    case VxConstants::EDIT_SELECT_MARKS:
        // The score must fit into what the scene has left. With a total of 100 and 80 in use, a
        // score of 30 is refused because 30 > 20, while exactly 20 passes.
        if (score() > scene_total_score - scene_current_score) {
            VxModal::inst()->show_toast(QStringLiteral("LOC_FACES_NOT_ENOUGH"), VxToast::ERROR);
            return;
        }
        emit bus->vx_on_model_pick_for_place(_task_id);
        VxModal::inst()->close_dialog(QStringLiteral("task_select_models"));
        ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("place_select_model"), args);
        return;
    default:
        return;
    }
}

void TaskItem::_on_star(bool on) {
    _star_look(on);
    // The tint follows the button in any case, but a value the record already holds is neither
    // stored nor announced again.
    if (!_info || _info->is_marked == on) return;
    TaskManager::inst()->set_task_marked(_task_id, on);
    emit VxUISignals::inst()->vx_marks_changed(_task_id, on);
}

void TaskItem::_remove() {
    if (_removed) return;
    // The flag is set and the connections are cut before the node is freed, so a further record
    // change cannot start a second removal.
    _removed = true;
    for (const auto& c : std::as_const(_record)) disconnect(c);
    vx::free_node(this);
}
