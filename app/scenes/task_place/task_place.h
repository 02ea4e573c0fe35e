#pragma once


#include "addons/Scenewright/widgets/edit_entity_view/edit_entity_view.h"
#include "scenes/task_place/task_place_3d.h"
#include "scenes/task_place/task_place_restyle.h"
#include "scripts/data/task_info.h"
#include "scenes/task_place/task_place_scene.h"
#include "widgets/common/vx_header.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/place/edit_photo_view.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QAbstractAnimation;
class QTimer;
class QVariantAnimation;

class TaskPlaceInfo;
class VXCameraController;
class VXEntity3D;
class VxAbstractButton;
class VxGltfScene;
struct VXAsset3D;

// The scene-composition page: a 3D stage on one of six grounds under one of six light presets,
// on which the user places generated models through the placement add-on, edits them with its
// toolbar, saves the scene with a square cover (leaving saves too) and exports it as one GLB.
//
// Nodes: the stage "stage" (with its "task_place_3d", the camera rig "camera_rig" with
// "main_camera", the sky "bg_mesh", the "light_group", the grid "horizon_grid" and the turning
// spot light "voronoi_light"), the 3D view "view_3d" with its "world_environment", the flat
// background "bg_flat", the header "header", the action bar "action_bar" (light, reset, photo,
// export, more and save buttons), the add button "btn_add" and the place hint "place_hint".
//
// The model budget: a scene holds models up to TOTAL_SCORE points; each model costs points by
// its face limit and texture size, and further copies of a model already in the scene cost only
// their faces. The model cards of the pick lists use the same rule.
class TaskPlace : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int current_bg_index READ current_bg_index NOTIFY stage_changed)
    Q_PROPERTY(int light_index READ light_index NOTIFY stage_changed)
    Q_PROPERTY(QObject* camera_3d READ camera_3d CONSTANT)

public:
    static constexpr int TOTAL_SCORE = 200;
    static constexpr double LOADING_TIMEOUT_SECONDS = 5.0;
    static constexpr int COVER_WAIT_FRAMES = 3;
    // Frames the cover's grab may take once asked for; none drawn by then (no GPU) gives up.
    static constexpr int COVER_GRAB_FRAMES = 30;

    // One ground preset: its sky material, its ground layout and the camera's pan box (x and z).
    struct GroundPreset {
        QString material;
        QString layout;
        double pan_limit = 0; // 0: none
    };
    // Grounds 1 to 6; any other index has no material, layout or pan limit.
    static GroundPreset ground_preset(int index);
    static QVector4D ambient_of(int light_index);
    // The cover camera's distance factor by ground (1 for any other).
    static double cover_distance_factor(int bg_index);

    explicit TaskPlace(QQuickItem* parent = nullptr);
    ~TaskPlace() override;

    // The points of one model, from its task input ("face_limit", "texture_size",
    // "texture_quality"): the faces in ten thousands (rounded), plus 16 for a 2048 texture
    // ("detailed" quality counts as 2048), 4 for 1024 and 1 for any other size; without the
    // texture the faces alone, but at least 1.
    static int calculate_score(const QJsonObject& task_info_input, bool include_texture = true);
    // The score of a stage's entities: the first copy of each task costs its full score, every
    // further copy its faces only. Freed entities, entities without asset or task id, and tasks
    // the task store does not hold count nothing.
    static int calculate_scene_score(const QList<QPointer<VXEntity3D>>& entities);
    // The distinct task ids of the entities, in their order (tasks the store lacks included).
    static QStringList placed_task_ids(const QList<QPointer<VXEntity3D>>& entities);
    // The asset a picked or reopened task places: its model is the output's "corv_model", else
    // "model", else "pbr_model"; its faces the input's "face_limit". Null without a model URL.
    static QSharedPointer<VXAsset3D> asset_of(const TaskInfo* info);

    // --- stage ---
    int current_bg_index() const { return _bg_index; }
    int light_index() const { return _light_index; }
    bool is_ground_loading() const { return _ground_loading; }
    QObject* bg_ground() const { return _bg_ground; }
    QObject* camera_3d() const;
    TaskPlace3D* stage_3d() const { return _task_place_3d; }
    HorizonGrid* horizon_grid() const { return _grid; }
    VoronoiLight* voronoi_light() const { return _voronoi; }
    QObject* world_environment() const { return _environment; }
    QObject* light_group() const { return _light_group; }
    QQuickItem* bg_flat() const { return _bg_flat; }
    Q_INVOKABLE void _on_light();
    Q_INVOKABLE void _on_btn_reset_pressed();
    void _save_initial_camera_state();
    QVector3D initial_position() const { return _initial_position; }
    QVector3D initial_rotation() const { return _initial_rotation; }
    double initial_fov() const { return _initial_fov; }

    // --- hosting and edit states ---
    EditEntityView* edit_entity_view() const { return _edit_entity_view; }
    VxHeader* header() const { return _header; }
    QQuickItem* action_bar() const { return _action_bar; }
    QQuickItem* add_button() const { return _btn_add; }
    QQuickItem* place_hint() const { return _place_hint; }
    QQuickItem* photo_button() const { return _btn_reimg; }
    bool is_loading_timer_running() const;
    bool _is_header_shown_due_to_timeout = false;
    bool _is_edit_photo_active = false;
    Q_INVOKABLE bool _has_valid_entities() const;
    bool is_edit_mode() const;
    void _update_add_button_visibility();
    void _update_reimg_button_state();
    void _pause_placement_input();
    void _resume_placement_input();
    void _show_place_hint();
    void _hide_place_hint();
    void _open_edit_entity_view();
    void _close_edit_entity_view();
    static void _disable_node_processing(QObject* node);
    // The timer's expiry (tests call it instead of waiting 5 s).
    void _on_loading_timeout();

    // --- budget and picking ---
    int _calculate_scene_score() const;
    Q_INVOKABLE void _on_add();
    void _on_model_pick_for_place(const QString& task_id);

    // --- saving and reopening ---
    TaskPlaceInfo* place_info() const { return _save.place_info; }
    qint64 current_scene_id() const { return _save.current_scene_id; }
    // Resolves to whether the scene reached the disk (false when nothing was saved).
    QCoro::Task<bool> _on_save(bool from_close = false);
    QCoro::Task<> _on_close();
    void _load_scene_data(const QVariantMap& data);
    Q_INVOKABLE void _show_flash_effect();
    bool is_saving() const { return _saving; }
    // Frames the cover view draws before its picture is taken (tests lengthen the save).
    int cover_wait_frames = COVER_WAIT_FRAMES;
    // The cover of the opening view: a square picture of the stage from the initial camera
    // moved by the ground's factor, drawn by a second view; null when nothing was drawn.
    QCoro::Task<QImage> _take_cover();

    // --- export, options, photo ---
    Q_INVOKABLE void _on_save_scene();
    Q_INVOKABLE void _on_more();
    Q_INVOKABLE void _on_reimg();
    Q_INVOKABLE void _on_reimg_started(const QVariantMap& task_data);
    Q_INVOKABLE void _on_edit_photo_closed();
    EditPhotoView* edit_photo_view() const { return _edit_photo_view; }
    TaskPlaceRestyle* restyle() const { return _restyle; }

    void set_params(const QVariantMap& params) override;
    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

signals:
    void stage_changed();
    void ground_loaded();
    // A save ran to its end (saved or not).
    void saved(bool ok);
    // The scene's models were placed after reopening.
    void scene_placed();

private:
    void _choose_ground_and_light();
    void _apply_ground_one_rule();
    void _start_ground_load();
    void _finish_ground_load();
    void _build_ground_model();
    void _on_anim_start(bool is_show);
    void _on_anim_finished(bool is_show);
    void _setup_placement_system();
    void _cleanup_placement_system();
    void _connect_buttons();
    void _on_edit_mode_changed(int mode);
    void _on_asset_selected(const QSharedPointer<VXAsset3D>& asset);
    void _on_entity_selected_state_changed(VXEntity3D* entity, bool selected);
    void _on_long_press_drag_started();
    void _on_long_press_drag_ended();
    void _on_entity_loading_completed(VXEntity3D* entity);
    void _on_entity_created(VXEntity3D* entity);
    void _start_loading_timer();
    void _cancel_loading_timer();
    void _place_scene_entities(const QVariantMap& data);
    std::shared_ptr<const VxGltfScene> _ground_scene() const;
    QList<QPointer<VXEntity3D>> _entity_list() const;
    VxAbstractButton* _button(const char* name) const;

    // Stage.
    QPointer<QObject> _stage;
    QPointer<TaskPlace3D> _task_place_3d;
    QPointer<QObject> _camera_rig;
    QPointer<QObject> _main_camera;
    QPointer<QObject> _bg_mesh;
    QPointer<QObject> _bg_material;
    QPointer<QQuickItem> _bg_flat;
    QPointer<QObject> _light_group;
    QPointer<QObject> _environment;
    QPointer<QQuickItem> _view;
    QPointer<HorizonGrid> _grid;
    QPointer<VoronoiLight> _voronoi;
    QPointer<QObject> _bg_ground;
    QPointer<QVariantAnimation> _bg_fade;
    int _bg_index = 0;
    int _light_index = 0;
    bool _ground_loading = false;
    int _ground_poll = -1;
    bool _first_show_done = false;
    QVector3D _initial_position;
    QVector3D _initial_rotation; // pitch, yaw
    double _initial_fov = 45;

    // Hosting.
    QPointer<EditEntityView> _edit_entity_view;
    QPointer<VxHeader> _header;
    QPointer<QQuickItem> _action_bar;
    QPointer<QQuickItem> _btn_add;
    QPointer<QQuickItem> _place_hint;
    QPointer<QQuickItem> _btn_reimg;
    QPointer<QTimer> _loading_timeout_timer;
    QPointer<QAbstractAnimation> _hint_tween;
    QList<QMetaObject::Connection> _edit_connections;
    QMetaObject::Connection _pick_connection;
    QMetaObject::Connection _created_connection;

    // Saving.
    TaskPlaceScene::SaveState _save;
    bool _saving = false;

    // Photo.
    QPointer<EditPhotoView> _edit_photo_view;
    QHash<QQuickItem*, bool> _main_ui_prev_visible;
    QPointer<TaskPlaceRestyle> _restyle;
};
