/*
 * Holds the edit state of the stage: the asset waiting to be placed, the selected entities, the
 * edit mode and a running long-press drag. Taps and drags arrive as scene positions, which the
 * game manager resolves to a ground point or an entity. Selection changes go through
 * select_only(), which reports them per entity, while the mode is a separate value changed by
 * safe_switch_edit_mode(). Leaving an edit therefore takes both steps, as done() shows.
 */
#include "addons/Scenewright/vx_edit_system.h"

#include "addons/Scenewright/vx_entity_manager.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "addons/Scenewright/vx_input_manager.h"

#include <QCoreApplication>

VXEditSystem::VXEditSystem(QObject* parent) : QObject(parent) {
    connect(VXEntityManager::get_instance(), &VXEntityManager::entities_changed, this, [this] {
        // A deleted or failed entity leaves the selection.
        const qsizetype before = _selected.size();
        _selected.removeIf([](const QPointer<VXEntity3D>& e) {
            return !e || !VXEntityManager::get_instance()->entity_list.contains(e);
        });
        // Ends the mode only when this very change emptied the selection; other list changes leave
        // it alone.
        if (_selected.size() != before && _selected.isEmpty() && current_edit_mode != NONE) safe_switch_edit_mode(NONE, nullptr);
    });
}

VXEditSystem* VXEditSystem::get_instance() {
    // The application object is the parent, so it has to exist before the first call for the
    // instance to be destroyed with it.
    static VXEditSystem* instance = new VXEditSystem(QCoreApplication::instance());
    return instance;
}

VXInputManager* VXEditSystem::input_customer_edit() const { return VXInputManager::get_instance(); }

void VXEditSystem::setup() { VXInputManager::get_instance()->set_edit_system(this); }

void VXEditSystem::change_current_selected_asset(const QSharedPointer<VXAsset3D>& asset) {
    current_selected_asset = asset;
    if (asset) clear_all_edit_entity();
    emit on_asset_selected(asset);
}

QList<VXEntity3D*> VXEditSystem::get_selected_entities() const {
    QList<VXEntity3D*> out;
    for (const QPointer<VXEntity3D>& e : _selected)
        if (e) out.append(e);
    return out;
}

// The entity is selected even when the mode stays the same, but the signal is sent only for a real
// change. A null entity leaves the selection as it is, also for NONE.
void VXEditSystem::safe_switch_edit_mode(EVXEditMode mode, VXEntity3D* entity) {
    if (entity) select_only(entity);
    if (mode == current_edit_mode) return;
    current_edit_mode = mode;
    emit on_edit_mode_changed(mode);
}

// The new selection is in place before any signal goes out, so listeners that query it see the
// final state. An entity that was already selected and stays so gets no signal.
void VXEditSystem::select_only(VXEntity3D* entity) {
    const QList<VXEntity3D*> before = get_selected_entities();
    _selected.clear();
    if (entity) _selected.append(entity);
    for (VXEntity3D* e : before)
        if (e != entity) emit signal_entity_selected_state_changed(e, false);
    if (entity && !before.contains(entity)) emit signal_entity_selected_state_changed(entity, true);
}

void VXEditSystem::clear_all_edit_entity() {
    if (is_long_press_drag_mode) end_long_press_drag();
    select_only(nullptr);
}

void VXEditSystem::on_tap(const QPointF& at) {
    VXGameManager* game = VXGameManager::get_instance();
    if (current_selected_asset) {
        QVector3D ground;
        // A tap that misses the ground keeps the asset pending for another try.
        if (!game->ground_point(at, &ground)) return;
        // The local pointer keeps the asset alive once the pending one is reset, so one pick
        // places one copy.
        const QSharedPointer<VXAsset3D> asset = current_selected_asset;
        current_selected_asset.reset();
        emit on_asset_selected(nullptr);
        VXEntity3D* e = VXEntityManager::get_instance()->create_entity3D_from_asset(asset, ground);
        if (!e) return;
        // A new copy takes the size last given with scale_selected().
        e->set_scale(QVector3D(_last_scale, _last_scale, _last_scale));
        emit entity_placed(e);
        // It may have failed at once (a missing file); then nothing is selected.
        if (VXEntityManager::get_instance()->entity_list.contains(e)) safe_switch_edit_mode(EDIT_ENTITY, e);
        return;
    }
    if (VXEntity3D* picked = game->pick_entity(at)) {
        // Tapping another model during detail editing stays in that mode; from NONE it starts
        // EDIT_ENTITY.
        safe_switch_edit_mode(current_edit_mode == DETAIL_ENTITY ? DETAIL_ENTITY : EDIT_ENTITY, picked);
        return;
    }
    clear_all_edit_entity();
    safe_switch_edit_mode(NONE, nullptr);
}

bool VXEditSystem::can_long_press(const QPointF& at) const {
    VXEntity3D* picked = VXGameManager::get_instance()->pick_entity(at);
    return picked && !current_selected_asset;
}

void VXEditSystem::begin_long_press_drag(const QPointF& at) {
    VXEntity3D* picked = VXGameManager::get_instance()->pick_entity(at);
    if (!picked) return;
    select_only(picked);
    if (current_edit_mode == NONE) safe_switch_edit_mode(EDIT_ENTITY, nullptr);
    QVector3D ground;
    // Remembers where the model was grabbed: with the model at x = 2 and the ground hit at 1.5,
    // the offset is 0.5, so dragging to 3 puts it at 3.5 without a jump. Without a ground hit the
    // offset is zero.
    _drag_offset = VXGameManager::get_instance()->ground_point(at, &ground) ? picked->global_position() - ground : QVector3D();
    _drag_offset.setY(0);
    _dragged = picked;
    is_long_press_drag_mode = true;
    emit on_long_press_drag_started();
    // Sent even when the mode is unchanged, after the drag flag is set, so listeners can read both
    // together.
    emit on_edit_mode_changed(current_edit_mode);
}

void VXEditSystem::long_press_drag_to(const QPointF& at) {
    QVector3D ground;
    if (!_dragged || !VXGameManager::get_instance()->ground_point(at, &ground)) return;
    QVector3D p = ground + _drag_offset;
    // The drag slides the model horizontally and keeps its height.
    p.setY(_dragged->global_position().y());
    _dragged->set_global_position(p);
}

void VXEditSystem::end_long_press_drag() {
    if (!is_long_press_drag_mode) return;
    is_long_press_drag_mode = false;
    _dragged.clear();
    emit on_long_press_drag_ended();
    emit on_edit_mode_changed(current_edit_mode);
}

void VXEditSystem::rotate_selected(float degrees) {
    // Multiplying from the left turns about the parent's vertical axis, whatever the entity's own
    // rotation.
    for (VXEntity3D* e : get_selected_entities())
        e->set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, degrees) * e->rotation());
}

void VXEditSystem::scale_selected(float factor) {
    for (VXEntity3D* e : get_selected_entities()) {
        // The x scale stands for all three axes. A scale of 8 times 1.5 stops at 10.
        const float s = std::clamp(e->scale().x() * factor, 0.1f, 10.0f);
        e->set_scale(QVector3D(s, s, s));
        _last_scale = s;
    }
}

void VXEditSystem::detail_rotate_selected(const QQuaternion& turn) {
    for (VXEntity3D* e : get_selected_entities()) e->set_detail_rotation_quat(turn * e->get_detail_rotation_quat());
}

void VXEditSystem::delete_selected() {
    // The list is copied and the selection emptied before deleting, so listeners hear of the
    // deselection while the entities still exist.
    const QList<VXEntity3D*> selected = get_selected_entities();
    select_only(nullptr);
    for (VXEntity3D* e : selected) VXEntityManager::get_instance()->delete_entity(e);
    safe_switch_edit_mode(NONE, nullptr);
}

void VXEditSystem::done() {
    clear_all_edit_entity();
    safe_switch_edit_mode(NONE, nullptr);
}
