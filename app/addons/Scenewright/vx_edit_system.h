#pragma once

#include "addons/Scenewright/vx_asset_3d.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuaternion>
#include <QSharedPointer>

class VXEntity3D;
class VXInputManager;

// Placement and editing on the stage: a picked asset waits for a tap on the ground, a tap on a
// model selects it, a long press on a selected model drags it over the ground, and the toolbar
// turns, scales, tilts (detail rotation) or deletes the selection.
class VXEditSystem : public QObject {
    Q_OBJECT
public:
    enum EVXEditMode { NONE, EDIT_ENTITY, DETAIL_ENTITY };
    Q_ENUM(EVXEditMode)

    static VXEditSystem* get_instance();

    // Connects the input manager (attached first).
    void setup();
    void reset_last_edit_entity_scale() { _last_scale = 1.0f; }

    void change_current_selected_asset(const QSharedPointer<VXAsset3D>& asset);
    QSharedPointer<VXAsset3D> current_selected_asset;

    bool has_selection() const { return !get_selected_entities().isEmpty(); }
    QList<VXEntity3D*> get_selected_entities() const;
    EVXEditMode current_edit_mode = NONE;
    bool is_long_press_drag_mode = false;
    void safe_switch_edit_mode(EVXEditMode mode, VXEntity3D* entity);
    // Deselects everything (the entities stay).
    void clear_all_edit_entity();
    VXInputManager* input_customer_edit() const;

    // From the input manager.
    void on_tap(const QPointF& scene_position);
    bool can_long_press(const QPointF& scene_position) const;
    void begin_long_press_drag(const QPointF& scene_position);
    void long_press_drag_to(const QPointF& scene_position);
    void end_long_press_drag();

    // The toolbar.
    void rotate_selected(float degrees);                 // about the vertical axis
    void scale_selected(float factor);
    void detail_rotate_selected(const QQuaternion& turn); // applied after the current one
    void delete_selected();
    void done();

signals:
    void on_edit_mode_changed(int mode);
    void on_asset_selected(const QSharedPointer<VXAsset3D>& asset);
    void signal_entity_selected_state_changed(VXEntity3D* entity, bool selected);
    void on_long_press_drag_started();
    void on_long_press_drag_ended();
    // A tap on the ground placed the pending asset.
    void entity_placed(VXEntity3D* entity);

private:
    explicit VXEditSystem(QObject* parent);
    void select_only(VXEntity3D* entity);
    QList<QPointer<VXEntity3D>> _selected;
    QPointer<VXEntity3D> _dragged;
    QVector3D _drag_offset;
    float _last_scale = 1.0f;
};
