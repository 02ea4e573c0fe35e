/*
 * Runs a task's animation list: it keeps the entries in the shared cache, shows them as tiles, and
 * gets each animation made, polled, downloaded and put into the viewer. A chosen animation goes
 * through handle_anim_from_dialog() to a retarget task, then _poll_anim_walk_result(),
 * _load_anim_model() and _on_anim_imported(); a pressed tile joins that path at
 * _switch_to_anim_by_task_id(). `_is_rigging` blocks user actions during this work, and most
 * failures end in _fail(), which drops the entry and brings the default model back. The panel can
 * vanish at each wait, so the coroutines check a guarded pointer before touching members again.
 */
#include "widgets/task/task_anim_actions.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gltf_animation_player.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_mesh_geometry.h"
#include "engine/vx_skeleton_lines.h"
#include "prefab/gesture_handler.h"
#include "prefab/scene_preloader.h"
#include "prefab/task/task_controller.h"
#include "prefab/vx_route.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/data/biped_data.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/network/vx_response.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_label.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/dialog/vx_dialog_base.h"
#include "widgets/edit/task_anim_item.h"
#include "widgets/task/task_loading_3d.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantAnimation>

namespace {

const QString ITEMS = QStringLiteral("items");
const QString DATA = QStringLiteral("data");
const QString SUB_TASK = QStringLiteral("sub_task");
const QString TYPE = QStringLiteral("type");
const QString TASK_ID = QStringLiteral("task_id");
const QString RETARGET = QStringLiteral("animate_retarget");

// A cached item looks like {data: {type: "preset:walk"}, sub_task: {task_id: "t9"}}; here the key
// is "preset:walk" and the sub id "t9". A missing level gives an empty string, which callers treat
// as not known.
QString key_of(const QVariant& item) { return item.toMap().value(DATA).toMap().value(TYPE).toString(); }
QString sub_id_of(const QVariant& item) { return item.toMap().value(SUB_TASK).toMap().value(TASK_ID).toString(); }
QString animation_of(const QVariantMap& sub) { return sub.value(QStringLiteral("extra")).toMap().value(QStringLiteral("animation")).toString(); }

// The first task of a task detail answer.
QJsonObject first_task(const QJsonObject& json) {
    // An answer without tasks gives an empty object, so callers can read fields from it without
    // checking first.
    return json.value(DATA).toObject().value(QStringLiteral("tasks")).toArray().first().toObject();
}

} // namespace

TaskAnimActions::TaskAnimActions(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

TaskAnimActions::~TaskAnimActions() = default;

// The viewer may be bound before or after on_ready(); whichever comes second runs _setup().
void TaskAnimActions::set_task_model(TaskModel* model) {
    _task_model = model;
    // A viewer bound after the panel was readied.
    if (model && is_ready()) _setup();
    emit task_model_changed();
}

QString TaskAnimActions::_task_id() const { return _task_model ? _task_model->task_id() : QString(); }

QList<TaskAnimItem*> TaskAnimActions::anim_items() const {
    QList<TaskAnimItem*> out;
    // Builds a fresh list without null entries, so callers need no check of their own on each
    // tile.
    for (const auto& item : _anim_items)
        if (item) out.append(item);
    return out;
}

void TaskAnimActions::on_ready() {
    if (auto* add = vx::find_node<VxAbstractButton>(this, QStringLiteral("btn_add_anim")))
        connect(add, &VxAbstractButton::pressed, this, &TaskAnimActions::_on_add_anim);
    if (auto* download = vx::find_node<VxAbstractButton>(this, QStringLiteral("btn_download")))
        connect(download, &VxAbstractButton::pressed, this, &TaskAnimActions::_on_download);
    if (_task_model) {
        _setup();
        return;
    }
    // The viewer binds itself once it is ready, after its children; a panel still unbound a
    // moment later stays inert.
    QPointer<TaskAnimActions> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->_task_model) qWarning() << "TaskAnimActions: no viewer bound";
    });
}

void TaskAnimActions::_setup() {
    // `_network` doubles as the mark that setup has run, so a second call does nothing. The
    // coroutines use it unchecked, which makes _setup() a precondition for them.
    if (_network) return;
    if (!_bus_connected) {
        _bus_connected = true;
        connect(VxUISignals::inst(), &VxUISignals::vx_task_detail_add_anim, this, &TaskAnimActions::_on_bus_add_anim);
    }
    _network = std::make_unique<TaskNetwork>();
    _group = new VxButtonGroup(this);
    _group->set_allow_unpress(false);
    _group->set_report_repeats(true); // a tap on the playing tile pauses or resumes it
    connect(_group, &VxButtonGroup::pressed, this, [this](VxAbstractButton* btn) { _on_item_pressed(btn); });
    set_frame_enabled(false);
    _update_list_interactable();
}

// --- the animation cache ---

QVariantList TaskAnimActions::_items(const QString& task_id) const {
    VxContext* ctx = VxContext::inst();
    // The first read creates an empty record for the task. The list returned is a copy: a change
    // to it counts only once it is passed to _store_items().
    if (!ctx->task_anim_cache.contains(task_id)) ctx->task_anim_cache.insert(task_id, QVariantMap{{ITEMS, QVariantList()}});
    return ctx->task_anim_cache.value(task_id).toMap().value(ITEMS).toList();
}

QVariantList TaskAnimActions::cache_items(const QString& task_id) const { return _items(task_id); }

void TaskAnimActions::_store_items(const QString& task_id, const QVariantList& items) {
    // Starts from the existing record so that other keys in it survive. This changes the cache in
    // memory only; callers run _save() afterwards.
    QVariantMap record = VxContext::inst()->task_anim_cache.value(task_id).toMap();
    record.insert(ITEMS, items);
    VxContext::inst()->task_anim_cache.insert(task_id, record);
}

void TaskAnimActions::_save() { VxContext::inst()->save(); }

// --- the list ---

void TaskAnimActions::_load_anim_list(bool filter_empty_sub_task) {
    const QString task_id = _task_id();
    if (task_id.isEmpty()) return;
    // Each load frees all tiles and builds new ones, so no plain tile pointer may be kept across
    // this call. What survives is the selected type, by which the new tile is found again.
    for (const auto& item : std::as_const(_anim_items))
        if (item) vx::free_node(item);
    _anim_items.clear();
    QVariantList items = _items(task_id);
    // An entry without a sub task is one whose animation has no task recorded yet. Loads that
    // follow an add pass false to keep it visible; the others pass true and drop it for good. With
    // walk {t9} and run {}, true leaves only walk, and the shorter list is saved.
    if (filter_empty_sub_task) {
        const qsizetype before = items.size();
        items.removeIf([](const QVariant& item) { return item.toMap().value(SUB_TASK).toMap().isEmpty(); });
        if (items.size() != before) {
            _store_items(task_id, items);
            _save();
        }
    }
    // Joining the group can make tiles report presses; with this flag up, _on_item_pressed()
    // ignores them, so rebuilding the list does not start loading a model.
    _suppress_item_pressed = true;
    for (const QVariant& item : std::as_const(items))
        _create_anim_item(item.toMap().value(DATA).toMap(), item.toMap().value(SUB_TASK).toMap());
    _suppress_item_pressed = false;
    _update_anim_hint();
    if (!_selected_anim_type.isEmpty()) _select_later(_selected_anim_type);
}

TaskAnimItem* TaskAnimActions::_create_anim_item(QVariantMap anim_data, const QVariantMap& sub_task) {
    // Entries added after a retarget carry only the type. The full row, title included, is looked
    // up here; a type the table does not know keeps its bare data.
    if (anim_data.contains(TYPE) && !anim_data.contains(QStringLiteral("title"))) {
        const QVariantMap row = BipedData::find(anim_data.value(TYPE).toString());
        if (!row.isEmpty()) anim_data = row;
    }
    QQuickItem* grid = vx::find_node<QQuickItem>(this, QStringLiteral("list_view"));
    QQmlEngine* engine = qmlEngine(this);
    if (!grid || !engine) return nullptr;
    auto* item = qobject_cast<TaskAnimItem*>(VxLayoutLoader::of(engine).instantiate(TaskAnimItem::LAYOUT, {}, false));
    if (!item) return nullptr;
    item->set_data(anim_data);
    item->set_sub_task(sub_task);
    item->set_button_group(_group);
    QPointer<TaskAnimActions> self(this);
    // The callback keeps its own copy of the data, completed above, and checks that the panel
    // still exists.
    item->on_del = [self, anim_data] {
        if (self) self->_on_delete_item(anim_data);
    };
    vx::add_child(grid, item);
    _anim_items.append(item);
    // The newest tile counts as current only for now: _select_anim_type() moves this to the tile
    // of the chosen type, or to null if there is none.
    _current_anim_item = item;
    return item;
}

int TaskAnimActions::get_anim_count() const {
    int n = 0;
    // Only tiles inside the tree count, so the hint, the empty state and the limit follow what is
    // on show rather than the cache.
    for (const auto& item : _anim_items)
        if (item && item->is_inside_tree()) ++n;
    return n;
}

void TaskAnimActions::_update_anim_hint() {
    const int count = get_anim_count();
    if (auto* hint = vx::find_node<VxLabel>(this, QStringLiteral("label_anim_hint")))
        hint->set_text(qtTrId("LOC_ANIMATION_ADDED").arg(count));
    if (auto* empty = vx::find_node<QQuickItem>(this, QStringLiteral("label_empty"))) empty->setVisible(count == 0);
    if (auto* grid = vx::find_node<QQuickItem>(this, QStringLiteral("list_view"))) grid->setVisible(count != 0);
    if (auto* add = vx::find_node<VxAbstractButton>(this, QStringLiteral("btn_add_anim"))) {
        const bool full = count >= MAX_ANIMS;
        add->set_disabled(full);
        add->setProperty("modulate", full ? QColor(0xff, 0xff, 0xff, 0x66) : QColor(Qt::white));
    }
}

void TaskAnimActions::_set_list_interactable(bool enabled) {
    if (auto* grid = vx::find_node<QQuickItem>(this, QStringLiteral("list_view"))) grid->setEnabled(enabled);
    for (TaskAnimItem* item : anim_items()) item->change_disable(enabled);
}

void TaskAnimActions::_update_list_interactable() {
    if (!_task_model) return;
    // Two separate things lock the list: a running task and a running download. Both must be over
    // before it opens again.
    _set_list_interactable(!_is_rigging && !_task_model->is_downloading());
}

void TaskAnimActions::set_is_rigging(bool rigging) {
    // While this is true, presses, deletes, new picks and the download sheet are ignored. A path
    // that sets it must therefore reach a set_is_rigging(false) on each way out, or the panel
    // stays locked.
    _is_rigging = rigging;
    emit toggle_rigging(rigging);
    _update_list_interactable();
}

void TaskAnimActions::_select_anim_type(const QString& anim_type) {
    if (anim_type.isEmpty()) return;
    _selected_anim_type = anim_type;
    // Moves the highlight only: the flag keeps the press handler from treating it as a tap and
    // loading the model. The type is remembered even when no tile carries it, so a later reload
    // can still select it.
    _suppress_item_pressed = true;
    _current_anim_item = nullptr;
    for (TaskAnimItem* item : anim_items()) {
        const bool on = item->anim_type() == anim_type;
        item->set_button_pressed(on);
        if (on) _current_anim_item = item;
    }
    _suppress_item_pressed = false;
}

void TaskAnimActions::_select_later(const QString& anim_type) {
    QPointer<TaskAnimActions> self(this);
    // Waits for the next turn of the event loop, so the selection runs after the caller has
    // finished rebuilding the tiles. The type is copied because the member may change before then.
    QTimer::singleShot(0, this, [self, anim_type] {
        if (self) self->_select_anim_type(anim_type);
    });
}

void TaskAnimActions::clear_selection() {
    _selected_anim_type.clear();
    _current_anim_item = nullptr;
    _suppress_item_pressed = true;
    for (TaskAnimItem* item : anim_items()) item->set_button_pressed(false);
    _suppress_item_pressed = false;
}

void TaskAnimActions::init_data() {
    _load_anim_list(true);
    _update_anim_hint();
    set_is_rigging(false);
}

void TaskAnimActions::toggle_show(bool is_show) {
    if (_show_tween) _show_tween->stop();
    // Hiding takes effect at once; only showing is animated. Stopping the tween first keeps a
    // half-finished slide from moving the hidden panel.
    if (!is_show) {
        setVisible(false);
        return;
    }
    if (isVisible()) return;
    QQuickItem* screen = parentItem();
    // Without a sized parent there is no target to slide to, so the panel stays hidden until a
    // later call.
    if (!screen || screen->width() <= 0 || screen->height() <= 0) return;
    // The panel ends in the bottom right corner. With an 800 high parent and a 300 high panel it
    // slides from y = 1100, fully below the edge, up to 500. It is moved there before it becomes
    // visible, so it does not flash at its old place.
    const QPointF to(screen->width() - width(), screen->height() - height());
    setPosition(QPointF(to.x(), screen->height() + height()));
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(position());
    tween->setEndValue(to);
    tween->setDuration(450);
    tween->setEasingCurve(QEasingCurve::InOutCubic);
    connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPosition(v.toPointF()); });
    tween->start(QAbstractAnimation::DeleteWhenStopped);
    _show_tween = tween;
    setVisible(true);
    _update_list_interactable();
}

void TaskAnimActions::_enter_anim_loading_state() {
    if (!_task_model) return;
    if (TaskLoading3D* effect = _task_model->ensure_task_loading()) {
        effect->set_visible(true);
        effect->set_tape_visible(true);
        effect->set_progress_value(0.0);
    }
    // The progress goes back to zero for each run, as polling and download then fill the same bar
    // from the start.
    _task_model->reset_anim_progress();
    _task_model->hide_default_model_view();
}

QStringList TaskAnimActions::_get_exist_anim_types() const {
    QStringList keys;
    // Joins the cached types and those of the tiles, first seen first and without repeats. Either
    // side can hold a type the other lacks, and both must stop it from being added twice.
    for (const QVariant& item : _items(_task_id())) {
        const QString key = key_of(item);
        if (!key.isEmpty() && !keys.contains(key)) keys << key;
    }
    for (TaskAnimItem* item : anim_items()) {
        const QString key = item->anim_type();
        if (!key.isEmpty() && !keys.contains(key)) keys << key;
    }
    return keys;
}

bool TaskAnimActions::_has_anim_type(const QString& anim_type) const {
    return !anim_type.isEmpty() && _get_exist_anim_types().contains(anim_type);
}

// --- the picker ---

void TaskAnimActions::open_select_anim_dialog() {
    // At the limit nothing more can be added, so the panel itself is shown instead of the picker.
    if (get_anim_count() >= MAX_ANIMS) {
        toggle_show(true);
        return;
    }
    _on_add_anim();
}

void TaskAnimActions::_on_add_anim() {
    if (_is_rigging || (_task_model && _task_model->is_downloading()) || VxModal::inst()->is_dialog_show(PICKER_KEY)) return;
    _open_picker();
}

QCoro::Task<> TaskAnimActions::_open_picker() {
    QPointer<TaskAnimActions> self(this);
    // The panel gives way to the picker before the wait. Once hidden it must be brought back on
    // each path: here through the failed build or through the dialog's destruction.
    toggle_show(false);
    co_await ScenePreloader::warm_dialog(PICKER_KEY, PICKER_LAYOUT, VxRoute::inst()->root());
    if (!self) co_return;
    auto info = std::make_shared<DialogInfo>();
    info->mask_closeable = true;
    TaskInfo* task = TaskManager::inst()->get_info(_task_id());
    info->params = {{QStringLiteral("task_info"), QVariant::fromValue(static_cast<QObject*>(task))},
                    {QStringLiteral("from_task_detail"), true},
                    {TASK_ID, _task_id()},
                    {QStringLiteral("exist_anim_types"), _get_exist_anim_types()}};
    QQmlEngine* engine = qmlEngine(this);
    QQuickItem* item = engine ? VxLayoutLoader::of(engine).instantiate(PICKER_LAYOUT, {}, false) : nullptr;
    auto* dialog = qobject_cast<VxDialogBase*>(item);
    // The layout may yield nothing or something that is not a dialog. Deleting is right in both
    // cases, since deleting null does nothing.
    if (!dialog) {
        delete item;
        toggle_show(true);
        co_return;
    }
    dialog->set_info(info);
    // However it closes, the panel comes back.
    connect(dialog, &QObject::destroyed, this, [self] {
        if (self) self->toggle_show(true);
    });
    UtilIO::show_dialog(dialog, PICKER_KEY);
}

void TaskAnimActions::_on_bus_add_anim(const QString& task_id, const QVariantMap& anim_data) {
    // The signal comes from a shared object and may concern another task, so the id is compared
    // first. A type already present is left out, so one pick does not add the same animation
    // twice.
    if (task_id != _task_id() || anim_data.isEmpty() || _has_anim_type(anim_data.value(TYPE).toString())) return;
    handle_anim_from_dialog(anim_data, {});
}

// Two ways in: with an empty `sub_task` the animation still has to be made, so it is listed and
// sent to retargeting; with one, its task exists and is only polled. Parameters are taken by value
// because they are read after waits, when the caller's objects may be gone.
QCoro::Task<> TaskAnimActions::handle_anim_from_dialog(QVariantMap anim_data, QVariantMap sub_task) {
    QPointer<TaskAnimActions> self(this);
    if (_task_id().isEmpty()) co_return;
    const QString key = anim_data.value(TYPE).toString();
    if (sub_task.isEmpty()) {
        if (key.isEmpty()) co_return;
        if (!_has_anim_type(key)) {
            _add_anim_to_list(anim_data, {});
            co_await VxFrameClock::inst().wait_frames(2);
            // Both the panel and its viewer can go away during the two frames, and the next line
            // needs both.
            if (!self || !_task_model) co_return;
            // The loading state builds a fresh effect.
            _task_model->free_task_loading();
        }
        _enter_anim_loading_state();
        _set_list_interactable(false);
        // One retarget per type at a time: a second request for "preset:walk" during the first
        // stops here instead of creating another task. The mark is removed once the first returns,
        // whatever its result.
        if (_retarget_inflight.value(key)) co_return;
        _retarget_inflight.insert(key, true);
        co_await _on_anim_retarget(key);
        if (!self) co_return;
        _retarget_inflight.remove(key);
        // Passes false so that entries still without a task stay in the list.
        _load_anim_list(false);
        co_return;
    }
    _load_anim_list(true);
    const QString sub_id = sub_task.value(TASK_ID).toString();
    if (sub_id.isEmpty()) co_return;
    bool listed = false;
    for (TaskAnimItem* item : anim_items()) listed = listed || item->anim_type() == key;
    if (!listed) _add_anim_to_list(anim_data, sub_task);
    _enter_anim_loading_state();
    _set_list_interactable(false);
    // Nothing here unlocks the panel again; the poll does so at its end, through
    // _load_anim_model() or _fail().
    set_is_rigging(true);
    co_await _poll_anim_walk_result(sub_id);
}

void TaskAnimActions::_add_anim_to_list(const QVariantMap& anim_data, const QVariantMap& sub_task) {
    if (anim_data.isEmpty()) return;
    const QString task_id = _task_id();
    const QString key = anim_data.value(TYPE).toString();
    QVariantList items = _items(task_id);
    bool found = false;
    // A type already cached keeps its entry, sub task included; only a new one is stored, and it
    // goes to the front. The reload and the selection happen either way, so adding a known type
    // simply selects it.
    for (const QVariant& item : std::as_const(items)) found = found || key_of(item) == key;
    if (!found) {
        items.prepend(QVariantMap{{DATA, anim_data}, {SUB_TASK, sub_task}});
        _store_items(task_id, items);
        _save();
    }
    _load_anim_list(false);
    if (!key.isEmpty()) {
        _selected_anim_type = key;
        _select_later(key);
    }
}

// Takes the data by value because the reload below frees the tile whose callback holds the
// original.
void TaskAnimActions::_on_delete_item(QVariantMap anim_data) {
    const QString task_id = _task_id();
    if (_is_rigging || task_id.isEmpty()) return;
    const QString key = anim_data.value(TYPE).toString();
    QVariantList items = _items(task_id);
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (key_of(items[i]) == key) {
            items.removeAt(i);
            break;
        }
    }
    _store_items(task_id, items);
    _save();
    _load_anim_list(true);
    // Only when the deleted animation was the chosen one does the viewer go back to the default
    // model; deleting another leaves the shown one alone.
    if (key == _selected_anim_type) {
        clear_selection();
        _hide_anim_model();
        if (_task_model) {
            _task_model->set_anim_model_active(false);
            _task_model->show_default_model_view();
        }
    }
}

void TaskAnimActions::_on_download() {
    const QString task_id = _task_id();
    if (_is_rigging || task_id.isEmpty()) return;
    QStringList keys;
    // Takes the types from the tiles, in list order and without repeats, so the sheet offers what
    // the user sees.
    for (TaskAnimItem* item : anim_items())
        if (!item->anim_type().isEmpty() && !keys.contains(item->anim_type())) keys << item->anim_type();
    if (keys.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"));
        return;
    }
    auto info = std::make_shared<DialogInfo>();
    info->title = qtTrId("LOC_MODEL_FORMAT_RICHTXT");
    info->custom_content = QStringLiteral("widgets/task/dialog_download");
    info->mask_closeable = false;
    info->params = {{TASK_ID, task_id}, {QStringLiteral("is_anim_download"), true}, {QStringLiteral("anim_types"), keys}};
    UtilIO::show_bottom_dialog(info, QStringLiteral("model_format"));
}

// --- retarget tasks ---

QString TaskAnimActions::sent_anim_key(const QString& anim_type, const QString& rig_type) {
    // For a biped rig the key gets the rig's prefix: "preset:walk" becomes "preset:biped:walk". A
    // key that already has it, one that does not start with "preset:", and keys for other rigs
    // pass unchanged.
    static const QString preset = QStringLiteral("preset:"), biped = QStringLiteral("preset:biped:");
    if (rig_type == QLatin1String("biped") && anim_type.startsWith(preset) && !anim_type.startsWith(biped))
        return biped + anim_type.mid(preset.size());
    return anim_type;
}

// Finds the cheapest way to the animation. It makes sure the sub tasks are known, reads the rig
// type from the first rig task that succeeded, and with the resulting key looks for a retarget
// task that already exists. If there is one, it is polled; only otherwise is a new task started.
QCoro::Task<> TaskAnimActions::_on_anim_retarget(QString anim_type) {
    QPointer<TaskAnimActions> self(this);
    if (_is_rigging) co_return;
    const QString task_id = _task_id();
    TaskInfo* task = TaskManager::inst()->get_info(task_id);
    // An empty list may just mean that it was not fetched yet, so the detail is asked for first.
    // The task is looked up again after load_data(), since it may not have been known before.
    if (!task || task->sub_tasks.isEmpty()) {
        const VxResponse res = co_await _network->task_detail(task_id);
        if (!self) co_return;
        const QJsonObject json = res.json();
        if (res.success && !json.isEmpty()) {
            const QJsonObject data = json.value(DATA).toObject();
            const QJsonArray tasks = data.value(QStringLiteral("tasks")).toArray();
            if (!tasks.isEmpty()) TaskManager::inst()->load_data(tasks);
            task = TaskManager::inst()->get_info(task_id);
            if (data.contains(QStringLiteral("sub_tasks")) && task) task->sub_tasks = data.value(QStringLiteral("sub_tasks")).toArray();
        }
    }
    QPointer<TaskInfo> info(task);
    if (!info) co_return;
    QString rig_type;
    // Loops over a copy, because each rig task costs a request and the task's own list can change
    // during the wait.
    const QJsonArray subs = info->sub_tasks;
    for (const QJsonValue& v : subs) {
        const QJsonObject sub = v.toObject();
        const QString id = sub.value(TASK_ID).toString();
        if (sub.value(QStringLiteral("sub_type")).toString() != QLatin1String("animate_rig") || id.isEmpty()) continue;
        const VxResponse res = co_await _network->task_detail(id);
        if (!self) co_return;
        const QJsonObject first = first_task(res.json());
        if (res.success && !res.json().isEmpty() && first.value(QStringLiteral("status")).toString() == QLatin1String("success")) {
            rig_type = first.value(QStringLiteral("output")).toObject().value(QStringLiteral("rig_type")).toString();
            break;
        }
    }
    // The key can differ from the picked type, and from here on it is the one that is compared,
    // sent and stored.
    const QString key = sent_anim_key(anim_type, rig_type);
    if (!info) co_return;
    for (const QJsonValue& v : info->sub_tasks) {
        const QVariantMap sub = v.toObject().toVariantMap();
        // The animation name must match exactly, prefix included: a task for "preset:walk" is not
        // reused for "preset:biped:walk".
        if (sub.value(QStringLiteral("sub_type")).toString() != RETARGET || animation_of(sub) != key) continue;
        const QString id = sub.value(TASK_ID).toString();
        if (id.isEmpty()) continue;
        set_is_rigging(true);
        const bool ok = co_await _poll_anim_walk_result(id);
        if (!self) co_return;
        if (ok) _add_anim_to_list(QVariantMap{{TYPE, key}}, sub);
        co_return;
    }
    co_await _start_anim_process(key);
}

QCoro::Task<> TaskAnimActions::_start_anim_process(QString anim_type) {
    QPointer<TaskAnimActions> self(this);
    const QString task_id = _task_id();
    set_is_rigging(true);
    if (_task_model) {
        if (TaskLoading3D* effect = _task_model->ensure_task_loading()) {
            effect->set_visible(true);
            effect->set_tape_visible(true);
            effect->set_progress_value(0.0);
        }
        _task_model->hide_default_model_view();
    }
    _set_list_interactable(false);
    const VxResponse res = co_await _network->anim_retartget(task_id, anim_type);
    if (!self) co_return;
    const QJsonObject json = res.json();
    // A, B: the access layer has shown its own toast for an answer with an error code.
    if (!res.success || json.isEmpty() || json.value(QStringLiteral("code")).toInt() != 0) {
        // No task id exists yet, so the entry is found by its type.
        _fail(Removal::BY_TYPE, anim_type, true, false);
        co_return;
    }
    const QString anim_task_id = json.value(DATA).toObject().value(QStringLiteral("task_ids")).toArray().first().toString();
    if (anim_task_id.isEmpty()) {
        _fail(Removal::BY_TYPE, anim_type, false, false);
        co_return;
    }
    if (TaskInfo* task = TaskManager::inst()->get_info(task_id)) {
        bool known = false;
        // The new task is noted locally under its id. The poll later finds its record that way,
        // and another pick of the same type finds the task instead of starting a second one. An id
        // already listed is not added again.
        for (const QJsonValue& v : std::as_const(task->sub_tasks)) known = known || v.toObject().value(TASK_ID).toString() == anim_task_id;
        if (!known) {
            const QJsonObject sub{{QStringLiteral("sub_type"), RETARGET},
                                  {TASK_ID, anim_task_id},
                                  {QStringLiteral("original_task_id"), task_id},
                                  {QStringLiteral("extra"), QJsonObject{{TYPE, RETARGET}, {QStringLiteral("animation"), anim_type}, {QStringLiteral("format"), QStringLiteral("GLTF")}}}};
            task->sub_tasks.append(sub);
            _update_sub_task_in_cache(anim_task_id, sub.toVariantMap());
        }
    }
    co_await _poll_anim_walk_result(anim_task_id);
}

// Asks for the task again and again until it ends, and returns true only if the model file was
// then fetched. It cleans up after its own failures, so callers need not call _fail() for a false
// result. False also means that the panel went away.
QCoro::Task<bool> TaskAnimActions::_poll_anim_walk_result(QString anim_task_id) {
    QPointer<TaskAnimActions> self(this);
    for (;;) {
        const VxResponse res = co_await _network->task_detail(anim_task_id);
        if (!self) co_return false;
        const QJsonObject json = res.json();
        // This code is final and is checked before the general failure test, which would otherwise
        // keep asking. Other failed or empty answers are taken as passing trouble and repeated
        // after POLL_SEC.
        if (json.value(QStringLiteral("code")).toInt() == 4006) {
            _fail(Removal::BY_TASK, anim_task_id, false, false);
            co_return false;
        }
        const QJsonArray tasks = json.value(DATA).toObject().value(QStringLiteral("tasks")).toArray();
        if (!res.success || json.isEmpty() || tasks.isEmpty()) {
            co_await TaskInfo::sleep_for(POLL_SEC);
            if (!self) co_return false;
            continue;
        }
        const QJsonObject task = tasks.first().toObject();
        // Making the animation fills the first fifth of the bar: a progress of 50 gives 0.2 * 50 /
        // 100 = 0.1. The download fills the rest.
        if (task.contains(QStringLiteral("progress")) && _task_model)
            _task_model->set_anim_loading_progress(0.2 * task.value(QStringLiteral("progress")).toDouble() / 100.0);
        const QString status = task.value(QStringLiteral("status")).toString();
        if (status == QLatin1String("success")) {
            QVariantMap found;
            // Looks up the full sub task record, which names the animation; the polled answer is
            // matched to it by id. Without a record the model still loads, but nothing is added to
            // the list or selected.
            if (TaskInfo* info = TaskManager::inst()->get_info(_task_id()))
                for (const QJsonValue& v : std::as_const(info->sub_tasks))
                    if (v.toObject().value(TASK_ID).toString() == anim_task_id) {
                        found = v.toObject().toVariantMap();
                        break;
                    }
            if (!found.isEmpty()) _update_sub_task_in_cache(anim_task_id, found);
            const bool loaded = co_await _load_anim_model(anim_task_id, task);
            if (!self) co_return false;
            // A failed load has removed its item already: it is not listed again.
            const QString animation = loaded ? animation_of(found) : QString();
            if (!animation.isEmpty()) {
                bool listed = false;
                for (TaskAnimItem* item : anim_items()) listed = listed || item->anim_type() == animation;
                if (!listed) _add_anim_to_list(QVariantMap{{TYPE, animation}}, found);
                _selected_anim_type = animation;
                _select_later(animation);
            }
            _set_list_interactable(true);
            co_return loaded;
        }
        // Only these two states mean that waiting makes sense; any other, an empty one included,
        // ends in failure.
        if (status != QLatin1String("running") && status != QLatin1String("queued")) {
            _fail(Removal::BY_TASK, anim_task_id, false, false);
            co_return false;
        }
        co_await TaskInfo::sleep_for(POLL_SEC);
        if (!self) co_return false;
    }
}

QCoro::Task<> TaskAnimActions::_switch_to_anim_by_task_id(QString anim_task_id) {
    QPointer<TaskAnimActions> self(this);
    // Opens an animation whose task already exists. It asks once and acts on the state: a finished
    // task is loaded, one still in progress goes to the poll, and other answers return to the
    // default model. Only the answer checked for 4006 and a failed load remove the entry here; a
    // missing answer keeps it, so the user can tap again.
    _set_list_interactable(false);
    set_is_rigging(true);
    const VxResponse res = co_await _network->task_detail(anim_task_id);
    if (!self) co_return;
    const QJsonObject json = res.json();
    // Captures `this` directly, which holds because it is called only after the check above, with
    // no wait in between.
    auto quiet_end = [this] {
        set_is_rigging(false);
        if (_task_model) _task_model->show_default_model_view();
        _set_list_interactable(true);
    };
    // J (an error answer that carries its code comes before the quiet end of one without).
    if (json.value(QStringLiteral("code")).toInt() == 4006) {
        set_is_rigging(false);
        _remove_anim_item_by_task_id(anim_task_id);
        VxModal::inst()->show_toast(FAIL_TOAST, VxToast::ERROR);
        if (_task_model) _task_model->show_default_model_view();
        _set_list_interactable(true);
        co_return;
    }
    // I: no answer.
    if (!res.success || json.isEmpty()) {
        quiet_end();
        co_return;
    }
    const QJsonArray tasks = json.value(DATA).toObject().value(QStringLiteral("tasks")).toArray();
    if (tasks.isEmpty()) {
        quiet_end();
        co_return;
    }
    const QJsonObject task = tasks.first().toObject();
    const QString status = task.value(QStringLiteral("status")).toString();
    if (status == QLatin1String("success")) {
        co_await _load_anim_model(anim_task_id, task);
        if (!self) co_return;
        _set_list_interactable(true);
        set_is_rigging(false);
    } else if (status == QLatin1String("running") || status == QLatin1String("queued")) {
        // Leaves the panel locked: the poll unlocks it when it ends.
        co_await _poll_anim_walk_result(anim_task_id);
    } else {
        quiet_end();
    }
}

void TaskAnimActions::_update_sub_task_in_cache(const QString& anim_task_id, const QVariantMap& sub_task) {
    const QString task_id = _task_id();
    if (task_id.isEmpty()) return;
    const QString animation = animation_of(sub_task);
    QVariantList items = _items(task_id);
    qsizetype at = -1;
    // Looks for the id first and then for the type. A fresh entry has no id yet: for {walk, no sub
    // task} and task "t9" the first pass finds nothing and the second finds walk. Both loops stop
    // once `at` is set, so an id match wins.
    for (qsizetype i = 0; i < items.size() && at < 0; ++i)
        if (sub_id_of(items[i]) == anim_task_id) at = i;
    for (qsizetype i = 0; i < items.size() && at < 0 && !animation.isEmpty(); ++i)
        if (key_of(items[i]) == animation) at = i;
    if (at >= 0) {
        QVariantMap item = items[at].toMap();
        item.insert(SUB_TASK, sub_task);
        items[at] = item;
        _store_items(task_id, items);
    }
    _save();
    // The tiles hold their own copy of the sub task, so the same two-step search runs over them;
    // otherwise the next press would still see an empty one.
    TaskAnimItem* tile = nullptr;
    for (TaskAnimItem* item : anim_items())
        if (!tile && item->sub_task().value(TASK_ID).toString() == anim_task_id) tile = item;
    for (TaskAnimItem* item : anim_items())
        if (!tile && !animation.isEmpty() && item->anim_type() == animation) tile = item;
    if (tile) tile->set_sub_task(sub_task);
}

void TaskAnimActions::_remove_anim_item_by_task_id(const QString& anim_task_id) {
    const QString task_id = _task_id();
    if (task_id.isEmpty()) return;
    QVariantList items = _items(task_id);
    bool removed = false;
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (sub_id_of(items[i]) == anim_task_id) {
            items.removeAt(i);
            removed = true;
            break;
        }
    _store_items(task_id, items);
    QString remembered;
    if (TaskInfo* task = TaskManager::inst()->get_info(task_id)) {
        // The task's own record goes too; if it stayed, the next pick of this animation would find
        // the ended task and poll it instead of starting a new one. Its animation name is kept for
        // the step below.
        for (qsizetype i = task->sub_tasks.size() - 1; i >= 0; --i) {
            const QJsonObject sub = task->sub_tasks.at(i).toObject();
            if (sub.value(QStringLiteral("sub_type")).toString() == RETARGET && sub.value(TASK_ID).toString() == anim_task_id) {
                remembered = animation_of(sub.toVariantMap());
                task->sub_tasks.removeAt(i);
                break;
            }
        }
    }
    _save();
    // The cached entry may not have received its task id yet. Then the name found in the task's
    // record removes it by type, and that method reloads the list itself.
    if (!removed && !remembered.isEmpty()) {
        _remove_anim_item_by_type(remembered);
        return;
    }
    _load_anim_list(true);
}

void TaskAnimActions::_remove_anim_item_by_type(const QString& anim_type) {
    const QString task_id = _task_id();
    QVariantList items = _items(task_id);
    // Removes one entry at most, searching from the end. The reload with true also drops other
    // entries that have no sub task.
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (key_of(items[i]) == anim_type) {
            items.removeAt(i);
            break;
        }
    _store_items(task_id, items);
    _save();
    _load_anim_list(true);
}

// The common way out of a failure: unlock, remove the entry by type or by task id, show the toast,
// restore the default model. `toast_if_free` holds the toast back while another is showing, so a
// message from the failed request is not covered; `clear` also drops the selection. A caller in a
// coroutine returns right after it.
void TaskAnimActions::_fail(Removal removal, const QString& key, bool toast_if_free, bool clear) {
    set_is_rigging(false);
    if (removal == Removal::BY_TYPE) _remove_anim_item_by_type(key);
    else _remove_anim_item_by_task_id(key);
    _hide_anim_model();
    if (!toast_if_free || !VxModal::inst()->is_toast_showing()) VxModal::inst()->show_toast(FAIL_TOAST, VxToast::ERROR);
    if (_task_model) _task_model->load_default_model_after_anim_failed();
    if (clear) clear_selection();
    _set_list_interactable(true);
}

QCoro::Task<> TaskAnimActions::_on_item_pressed(VxAbstractButton* btn) {
    QPointer<TaskAnimActions> self(this);
    // The list can be rebuilt during the waits below, which frees the tile; the guarded pointer
    // shows that.
    QPointer<TaskAnimItem> tile = qobject_cast<TaskAnimItem*>(btn);
    if (!tile || _suppress_item_pressed || _is_rigging) co_return;
    const QString key = tile->anim_type();
    // Worked out before the two members are overwritten, as afterwards each tap would look like a
    // repeat.
    const bool repeated = tile == _current_anim_item && key == _selected_anim_type;
    _current_anim_item = tile;
    _selected_anim_type = key;
    const QString task_id = _task_id();
    if (tile->sub_task().isEmpty()) {
        TaskInfo* task = TaskManager::inst()->get_info(task_id);
        // `subs_loaded` records that an answer came, so a task that has no sub tasks is not asked
        // about on each tap. After a failed request it stays unset and the next tap tries again.
        if (task && task->sub_tasks.isEmpty() && !task->subs_loaded) {
            const VxResponse res = co_await _network->task_detail(task_id);
            if (!self || !tile) co_return;
            if (res.success && !res.data.isEmpty()) {
                const QJsonObject data = res.json().value(DATA).toObject();
                TaskManager::inst()->load_data(data.value(QStringLiteral("tasks")).toArray(), false,
                                               data.value(QStringLiteral("sub_tasks")).toArray());
                task = TaskManager::inst()->get_info(task_id);
                if (task) task->subs_loaded = true;
            }
        }
        if (task && !task->sub_tasks.isEmpty() && !key.isEmpty()) {
            // Gives the tile the matching retarget record and writes it to the cache, so later
            // taps skip this search.
            for (const QJsonValue& v : std::as_const(task->sub_tasks)) {
                const QVariantMap sub = v.toObject().toVariantMap();
                if (sub.value(QStringLiteral("sub_type")).toString() != RETARGET || animation_of(sub) != key) continue;
                tile->set_sub_task(sub);
                if (!sub.value(TASK_ID).toString().isEmpty()) _update_sub_task_in_cache(sub.value(TASK_ID).toString(), sub);
                break;
            }
        }
        // Last resort when the task's own list has no match: the id in the cached entry. Only the
        // first entry of this type is looked at.
        if (tile->sub_task().isEmpty()) {
            for (const QVariant& item : _items(task_id)) {
                if (key_of(item) != key) continue;
                const QString id = sub_id_of(item);
                if (!id.isEmpty()) {
                    _enter_anim_loading_state();
                    co_await _switch_to_anim_by_task_id(id);
                    co_return;
                }
                break;
            }
        }
    }
    // A second tap on the chosen tile pauses or resumes what is loaded rather than fetching it
    // again.
    if (repeated) {
        _toggle_current_anim_play_state(tile);
        co_return;
    }
    const QString id = tile->sub_task().value(TASK_ID).toString();
    // Without a task id there is nothing to load, and the model on show stays.
    if (id.isEmpty()) co_return;
    _hide_anim_model();
    _enter_anim_loading_state();
    co_await _switch_to_anim_by_task_id(id);
}

// --- the animated model ---

QCoro::Task<bool> TaskAnimActions::_load_anim_model(QString anim_task_id, QJsonObject task_data) {
    QPointer<TaskAnimActions> self(this);
    const QJsonObject output = task_data.value(QStringLiteral("output")).toObject();
    QString url = output.value(QStringLiteral("model")).toString();
    // "model" is preferred and "pbr_model" is used only when it is empty. If both are empty there
    // is nothing to download, which counts as a failure.
    if (url.isEmpty()) url = output.value(QStringLiteral("pbr_model")).toString();
    if (url.isEmpty()) {
        _fail(Removal::BY_TASK, anim_task_id, false, true); // F
        co_return false;
    }
    // Held apart from the panel, because the viewer may outlive it: the downloading flag is
    // cleared before the check on `self`, or a closed panel would leave the viewer marked as busy.
    QPointer<TaskModel> viewer = _task_model;
    if (viewer) {
        viewer->hide_default_model_view();
        viewer->_show_loading_state();
        viewer->set_is_downloading(true);
    }
    // Carries the bar on from the 0.2 that polling reached: half the bytes give 0.2 + 0.8 * 0.5 =
    // 0.6. A total of 0 or less is replaced by 1 to avoid dividing by zero.
    AssetManager::Progress progress{this, [viewer](qint64 received, qint64 total) {
                                        if (viewer)
                                            viewer->set_anim_loading_progress(0.2 + 0.8 * double(received) / double(total > 0 ? total : 1));
                                    }};
    const QString path = co_await AssetManager::inst()->aio_download(url, anim_task_id, AssetManager::MODEL, progress);
    if (viewer) viewer->set_is_downloading(false);
    if (!self) co_return false;
    if (path.isEmpty()) {
        _fail(Removal::BY_TASK, anim_task_id, false, true); // G
        co_return false;
    }
    // Only starts the import. The true returned below means that the file arrived, not that the
    // model is visible; _on_anim_imported() settles that later and handles its own failure.
    _replace_model_with_animation(path, anim_task_id);
    set_is_rigging(false);
    co_return true;
}

void TaskAnimActions::on_frame(double) {
    // The lines follow the bones while they exist.
    if (!_lines || !_lines->update()) set_frame_enabled(false);
}

void TaskAnimActions::_hide_anim_model() {
    if (_anim_model_node) vx3d::set_visible(_anim_model_node, false);
}

void TaskAnimActions::_free_anim_model() {
    // The player and the lines work on nodes below `_anim_model_node`, so they go first and the
    // node last.
    if (_anim_player) _anim_player->pause();
    delete _anim_player.data();
    _lines.reset();
    set_frame_enabled(false);
    if (_anim_model_node) delete _anim_model_node.data();
    _anim_model_node = nullptr;
}

void TaskAnimActions::_replace_model_with_animation(const QString& file_path, const QString& anim_task_id) {
    // Remembered so that a failed import can remove the right entry; it is cleared when the import
    // ends.
    _current_anim_task_id = anim_task_id;
    _free_anim_model();
    if (_task_model && _task_model->model_wrapper()) {
        TaskController* wrapper = _task_model->model_wrapper();
        vx3d::set_visible(wrapper->_origin_model, false);
        for (QObject* node : wrapper->origin_nodes()) vx3d::set_visible(node, false);
    }
    if (_task_model) _task_model->_show_loading_state();
    // Numbers each import. If number 5 finishes after number 6 was started, its tag no longer
    // matches and its scene is deleted, so a slow old file cannot replace the newer choice.
    const quint64 tag = ++_import_tag;
    const QString ext = QFileInfo(file_path).suffix().toLower();
    if (ext != QLatin1String("glb") && ext != QLatin1String("gltf")) {
        // Another file type is reported as an import without a scene, and one turn later, so
        // callers see the same order of events as with a real import.
        QTimer::singleShot(0, this, [this, tag] { _on_anim_imported(nullptr, tag); });
        return;
    }
    UtilIO::load_glb_async(file_path, this, [this, tag](QObject* scene, int, const QString&) { _on_anim_imported(scene, tag); });
}

// Takes over the scene: it either deletes it or hangs it under a new container. A null scene means
// that the import failed.
void TaskAnimActions::_on_anim_imported(QObject* scene, quint64 tag) {
    // An older import than the latest is freed unseen.
    if (tag != _import_tag || !parentItem() || !_task_model || !_task_model->model_wrapper()) {
        delete scene;
        return;
    }
    if (!scene) {
        if (!_current_anim_task_id.isEmpty()) {
            // Copied and cleared before _fail(), so the id is spent by the time the list is
            // rebuilt.
            const QString id = _current_anim_task_id;
            _current_anim_task_id.clear();
            _fail(Removal::BY_TASK, id, false, true); // H
            emit anim_model_shown(false);
        }
        return;
    }
    TaskModel* viewer = _task_model;
    QObject* wrapper = viewer->wrapper_node();
    scene->setObjectName(QStringLiteral("task_anim"));
    // The extra node carries the offset that centres the model, so the imported scene keeps its
    // own transform. It also serves as the single handle by which the whole model is hidden or
    // deleted.
    QObject* container = vx3d::create(qmlEngine(viewer), QStringLiteral("Node"));
    if (!container) {
        delete scene;
        return;
    }
    container->setObjectName(QStringLiteral("anim_container"));
    vx3d::set_parent(container, wrapper);
    vx3d::set_parent(scene, container);
    _anim_model_node = container;
    vx3d::set_visible(wrapper, true);

    QObject* mesh = nullptr;
    for (QObject* node : vx3d::walk(scene))
        if (!mesh && vx3d::is_model(node)) mesh = node;
    if (mesh) {
        // Measures the first mesh found and takes it for the whole model. The container is lowered
        // by half its height: a figure from y = 0 to 1.8 moves to -0.9, which puts its middle at
        // the origin.
        if (auto data = VxMeshGeometry::data_of(mesh)) {
            if (GestureHandler* gesture = viewer->gesture_handler()) {
                const double arm = viewer->spring_arm_3d() ? viewer->spring_arm_3d()->property("spring_length").toDouble() : 0.0;
                gesture->set_y_move_limits_from_model_aabb(data->min, data->max, arm);
            }
            vx3d::set_position(container, QVector3D(0, -(data->max.y() - data->min.y()) / 2.0f, 0));
        }
    }
    if (GestureHandler* gesture = viewer->gesture_handler()) gesture->disable = false;
    QList<VxSkeletonLines::Joint> joints = VxSkeletonLines::joints_of(scene);
    // A scene without joints gets no lines and needs no frame updates. The node for the lines
    // starts hidden.
    if (!joints.isEmpty()) {
        QObject* space = vx3d::create(qmlEngine(viewer), QStringLiteral("Node"));
        if (space) {
            space->setObjectName(QStringLiteral("skeleton_visualization"));
            vx3d::set_visible(space, false);
            vx3d::set_parent(space, container);
            auto* view = vx::find_node<QQuickItem>(viewer, QStringLiteral("view_3d"));
            _lines = std::make_unique<VxSkeletonLines>(space, view, viewer->camera_3d(), joints);
            set_frame_enabled(true);
        }
    }
    if (QObject* plane = viewer->ref_plane()) vx3d::set_visible(plane, false);
    _apply_anim_material(scene);
    auto* player = new GltfAnimationPlayer(scene, container);
    // Stays null for a file without clips, so the code below does not try to play one; the model
    // is still shown.
    _anim_player = player->animation_list().isEmpty() ? nullptr : player;
    QPointer<TaskAnimActions> self(this);
    QPointer<QObject> shown(container);
    // The lambda captures nothing and takes its pointers as parameters, because a coroutine keeps
    // copies of its parameters while the lambda object itself is gone after this statement.
    // Captures would be read after their end.
    [](QPointer<TaskAnimActions> self, QPointer<QObject> shown) -> QCoro::Task<> {
        co_await VxFrameClock::inst().wait_frames(2);
        // If another model took over in these two frames, the loading effect belongs to that one
        // and must stay.
        if (!self || !self->_task_model || self->_anim_model_node != shown) co_return;
        if (TaskLoading3D* effect = self->_task_model->task_loading()) effect->set_visible(false);
    }(self, shown);
    viewer->set_anim_model_active(true, container);
    viewer->_on_revert();
    if (viewer->model_wrapper()) viewer->model_wrapper()->auto_rotate = false;
    if (_anim_player) _play_animation_on_player(_anim_player);
    _current_anim_task_id.clear();
    emit anim_model_shown(true);
}

// Gives the imported meshes the viewer's shared material, so they follow the same look settings as
// the default model. Without a shared material only the layers are changed.
void TaskAnimActions::_apply_anim_material(QObject* root) {
    QObject* shared = _task_model ? _task_model->model_material() : nullptr;
    for (QObject* node : vx3d::walk(root)) {
        if (!vx3d::is_model(node)) continue;
        // Layer 2 as well as its own.
        node->setProperty("layers", node->property("layers").toInt() | 0x2);
        if (!shared) continue;
        QList<QObject*> mats = vx3d::materials(node);
        // Only the first slot is replaced, and only when it holds a principled material; meshes
        // with another kind keep theirs.
        if (mats.isEmpty() || !mats[0] || !mats[0]->inherits("QQuick3DPrincipledMaterial")) continue;
        // The textures are taken over first, while the imported material is still at hand in the
        // list.
        _task_model->use_imported_textures(mats[0]);
        mats[0] = shared;
        vx3d::set_materials(node, mats);
        shared->setProperty("progress", 1.0);
        shared->setProperty("env_color", _task_model->_env_color);
    }
}

void TaskAnimActions::_play_animation_on_player(GltfAnimationPlayer* player) {
    if (!player) return;
    const QString clip = GltfAnimationPlayer::preferred_clip(player->animation_list());
    if (clip.isEmpty()) return;
    player->set_looping(true);
    // Our player plays a known clip at once, so there is no start to check a frame later.
    player->play(clip);
}

void TaskAnimActions::_toggle_current_anim_play_state(TaskAnimItem* item) {
    if (!_anim_model_node) return;
    if (!_anim_player) {
        // Made on demand when the import left no player. The model node is its parent, so it is
        // deleted with the model at the latest. Without clips it is dropped again and the tile's
        // state stays as it is.
        auto* player = new GltfAnimationPlayer(_anim_model_node, _anim_model_node);
        if (player->animation_list().isEmpty()) {
            delete player;
            return;
        }
        _anim_player = player;
    }
    // Three cases: a playing clip is paused, a chosen but resting clip is played again, and a
    // player without a clip starts the preferred one. The tile is told only after that, so it does
    // not change when there was nothing to play.
    if (_anim_player->is_playing()) _anim_player->pause();
    else if (!_anim_player->current_animation().isEmpty()) _anim_player->play(_anim_player->current_animation());
    else _play_animation_on_player(_anim_player);
    if (item) item->chagne_status();
}
