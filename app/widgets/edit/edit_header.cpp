/*
 * Holds one chosen task record and draws the header's cover and rig state from it. Choosing and
 * clearing both go through _follow, which swaps the record and raises _cover_run, and then reset
 * the cover and redraw the rig; a choice also starts the cover download. The buttons are wired
 * once the nodes are ready, while the bus is heard only between attach and detach. Downloads and
 * the animation flow are coroutines, so after a wait they check that the header still exists and
 * that the choice is still the same before they act.
 */
#include "widgets/edit/edit_header.h"

#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"

#include <QQmlEngine>

EditHeader::EditHeader(QQuickItem* parent) : QQuickItem(parent), VxNode(this), _assets(new AssetManager(this)) {}

EditHeader::~EditHeader() {
    disconnect(_anim_changed);
    for (const auto& c : std::as_const(_bus)) disconnect(c);
}

// The record is held by a guarded pointer, so a deleted record counts as no model, as does one
// without an id.
bool EditHeader::has_model() const { return _task && !_task->task_id.isEmpty(); }

// A node the layout lacks leaves a null pointer, which is why the methods test each node before
// using it.
void EditHeader::on_ready() {
    _cover = vx::find_node<VxImage>(this, QStringLiteral("Cover"));
    _cover_container = vx::find_node<QQuickItem>(this, QStringLiteral("CoverContainer"));
    _empty_group = vx::find_node<QQuickItem>(this, QStringLiteral("EmptyGroup"));
    _binding_group = vx::find_node<QQuickItem>(this, QStringLiteral("BindingGroup"));
    _progress_group = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressGroup"));
    _progress_bar = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressBar"));
    _icon_rig = vx::find_node<QQuickItem>(this, QStringLiteral("IconRig"));
    _breath = findChild<QObject*>(QStringLiteral("SelectModelBreath"));
    if (auto* label = vx::find_node<VxLabel>(this, QStringLiteral("LabelBinding")))
        label->set_text(qtTrId("LOC_BONE_BINDING") + QStringLiteral("..."));

    const QList<std::pair<const char*, void (EditHeader::*)()>> buttons{
        {"BtnModelPicker", &EditHeader::on_model_picker}, {"BtnDelete", &EditHeader::on_delete},
        {"BtnBackground", &EditHeader::on_background},     {"BtnTexture", &EditHeader::on_texture},
        {"RowAnimation", &EditHeader::on_animation}};
    for (const auto& [name, slot] : buttons)
        if (auto* button = vx::find_node<VxAbstractButton>(this, QString::fromLatin1(name)))
            connect(button, &VxAbstractButton::pressed, this, slot);
    // Sets the starting state: the empty group shows, and the binding, progress and rig nodes are
    // hidden.
    _hide_cover();
    _redraw_rig();
}

void EditHeader::on_attach() {
    VxUISignals* bus = VxUISignals::inst();
    // The connections are kept so that on_detach can drop them; otherwise a second attach would
    // make each signal arrive twice.
    _bus << connect(bus, &VxUISignals::vx_on_model_pick_for_edit, this, &EditHeader::choose)
         << connect(bus, &VxUISignals::vx_on_background_pick, this, &EditHeader::_on_background_pick)
         << connect(bus, &VxUISignals::vx_delete_task_server, this, &EditHeader::_on_delete_task_server);
}

void EditHeader::on_detach() {
    for (const auto& c : std::as_const(_bus)) disconnect(c);
    _bus.clear();
    disconnect(_anim_changed);
}

// --- the choice --------------------------------------------------------------------------------

void EditHeader::choose(const QString& task_id) {
    // Must come first, since the calls below read the new _task and the cover load notes the run
    // number raised here.
    _follow(TaskManager::inst()->get_info(task_id));
    // The earlier model's cover goes at once: a failed download never shows it for this one.
    _hide_cover();
    _redraw_rig();
    _load_cover();
}

void EditHeader::clear_choice() {
    _follow(nullptr);
    _hide_cover();
    _redraw_rig();
}

// The run number rises even when the same model is chosen again. A download begun as run 3 then
// finds 4 and gives up, leaving the cover to the load started by the new choice.
void EditHeader::_follow(TaskInfo* task) {
    disconnect(_anim_changed);
    _anim_changed = {};
    _task = task;
    ++_cover_run;
    if (_task) _anim_changed = connect(_task, &TaskInfo::on_anim_changed, this, &EditHeader::_redraw_rig);
}

// Deletions of other tasks pass by; only the chosen one empties the header.
void EditHeader::_on_delete_task_server(const QString& task_id) {
    if (_task && _task->task_id == task_id) clear_choice();
}

void EditHeader::_hide_cover() {
    if (_cover_container) _cover_container->setVisible(false);
    if (_cover) {
        _cover->clear_img();
        _cover->set_status(VxImage::DEFAULT);
    }
    if (_empty_group) _empty_group->setVisible(true);
}

// Without a model the status is empty, which hides all the rig nodes. A status of "loading"
// implies a model, so _task can be read for the progress. Any status other than "loading" or
// "success" also shows nothing.
void EditHeader::_redraw_rig() {
    const QString status = has_model() ? _task->rig_status : QString();
    const bool loading = status == QLatin1String("loading");
    if (_binding_group) _binding_group->setVisible(loading);
    if (_progress_group) _progress_group->setVisible(loading);
    if (_progress_bar && loading) _progress_bar->setProperty("value", _task->rig_progress);
    if (_icon_rig) _icon_rig->setVisible(status == QLatin1String("success"));
}

// Each early return leaves the header as _hide_cover set it, with the empty group visible. The
// cover nodes are switched only once a decoded picture is in hand.
QCoro::Task<> EditHeader::_load_cover() {
    if (!has_model() || !_task->is_success()) co_return;
    const QString url = _task->output.value("rendered_image").toString();
    if (url.isEmpty()) co_return;
    QPointer<EditHeader> self(this);
    // The id and run are copied because _task may point to another record, or to none, after the
    // wait.
    const QString task_id = _task->task_id;
    const int run = _cover_run;
    // The run goes on only while the header shows the same model with the same cover address.
    auto current = [&] {
        // The header itself is tested first, because the rest reads its members. The download gets
        // this same check, so it can tell between attempts that its result is no longer wanted.
        return self && self->_cover_run == run && self->has_model() && self->_task->task_id == task_id &&
               self->_task->output.value("rendered_image").toString() == url;
    };
    const QString path = co_await _assets->download_retrying(url, task_id, AssetManager::COVER, current, COVER_ATTEMPTS,
                                                             COVER_RETRY_SEC);
    // current() has to come before any use of a member here, as the header may have been deleted
    // during the download.
    if (!current() || path.isEmpty()) co_return;
    const QImage image(path);
    if (image.isNull() || !current() || !_cover) co_return;
    _cover->no_material = _task->is_z8();
    _cover->change_img(image);
    _cover->set_status(VxImage::LOADED);
    if (_cover_container) _cover_container->setVisible(true);
    if (_empty_group) _empty_group->setVisible(false);
    emit cover_shown();
}

// --- controls ----------------------------------------------------------------------------------

void EditHeader::_play_breath() {
    // The animation is held as a plain QObject, so it is started by method name. Restarting makes
    // a tap during the animation play it from the beginning.
    if (_breath) QMetaObject::invokeMethod(_breath, "restart");
}

void EditHeader::on_model_picker() { VxRoute::inst()->push(PageContants::EDIT_TASK_MY_MODELS); }

// Only the choice is dropped; the task itself is not deleted.
void EditHeader::on_delete() { clear_choice(); }

void EditHeader::on_background() {
    if (!has_model()) return _play_breath();
    // The picked picture comes back over the bus to _on_background_pick.
    VxRoute::inst()->push(PageContants::EDIT_BACKGROUND_LIST);
}

void EditHeader::on_texture() {
    if (!has_model()) return _play_breath();
    // The record travels as a QObject pointer under "task_info", the key and type that
    // EditTexGeneration::set_params reads.
    VxRoute::inst()->push(PageContants::EDIT_TEX_GENERATION,
                          {{QStringLiteral("task_info"), QVariant::fromValue(static_cast<QObject*>(_task.data()))}});
}

void EditHeader::on_animation() {
    if (!has_model()) return _play_breath();
    // One flow at a time: a second tap while one runs would push or open twice.
    if (_flow_running) return;
    _run_anim_flow();
}

QCoro::Task<> EditHeader::_run_anim_flow() {
    QPointer<EditHeader> self(this);
    QPointer<TaskInfo> task = _task;
    // Set before the first wait, so a tap during the decision already finds the flow running.
    _flow_running = true;
    const AnimFlow::Decision decision = co_await AnimFlow::decide(task);
    if (!self) co_return;
    // A model cleared or replaced meanwhile gets nothing opened.
    const bool same = task && _task == task;
    if (same && decision.step == AnimFlow::Step::ANIM_MODE) {
        _open_detail_for_anim();
    }
    AnimFlow::Step step = same ? decision.step : AnimFlow::Step::NONE;
    if (step == AnimFlow::Step::RIG_OFFER) {
        const QVariantMap no_extra;
        VxDialogBase* dialog =
            co_await AnimFlow::open_pre_rig(task, decision.task_data, decision.task_id, no_extra, qmlEngine(this));
        if (!self) co_return;
        // Without a dialog nothing was offered, so the step is reported as NONE.
        if (!dialog) step = AnimFlow::Step::NONE;
    }
    // Cleared before the signal, so a listener to anim_flow_done sees the flow as finished and may
    // start another.
    _flow_running = false;
    _last_step = step;
    emit anim_flow_done(_last_step);
}

// Reads _task unchecked, so the caller must have made sure of a live model, as _run_anim_flow does
// with its comparison.
void EditHeader::_open_detail_for_anim() {
    VxRoute::inst()->push(PageContants::TASK_DETAIL, {{QStringLiteral("task_id"), _task->task_id},
                                                      {QStringLiteral("task_model_type"), int(VxConstants::View)},
                                                      {QStringLiteral("is_anim"), true},
                                                      {QStringLiteral("show_select_anim"), true}});
}

void EditHeader::_on_background_pick(const QImage& image) {
    if (!has_model() || image.isNull()) return;
    // Replaces the current page where the other actions push, so going back from the detail page
    // does not lead to the background list.
    VxRoute::inst()->replace(PageContants::TASK_DETAIL,
                             {{QStringLiteral("task_id"), _task->task_id},
                              {QStringLiteral("task_model_type"), int(VxConstants::Background)},
                              {QStringLiteral("edit_background"), image},
                              {QStringLiteral("show_axis_btn"), true}});
}
