#pragma once

#include "engine/vx_node.h"
#include "prefab/gesture_handler.h"
#include "prefab/task/task_controller.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/task/axis_actions.h"
#include "widgets/task/task_anim_actions.h"
#include "widgets/task/task_detail_normal_actions.h"
#include "widgets/task/task_loading_3d.h"

#include <QCoroTask>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

class QAbstractAnimation;
class QQmlEngine;
class TaskInfo;

// The 3D viewer of the task detail page: it takes the page's parameters, finds and downloads
// the task's model file, imports it, gives it the viewer's shared material and plays the reveal;
// around the model it keeps the stage (light rigs, a picture background, the reflecting floor,
// the gyroscope tilt, the slow turn, the view reset and the low-frame-rate hint), the bottom bar
// of model actions, the axis buttons and the animation panel.
//
// Its layout ("scenes/task_detail/task_model") holds the 3D scene as nodes named as below: the
// scene proper is the node `model_world` (lights, the model wrapper and the loading effect),
// which both the main view and the reflection's offscreen view `sub_viewport` draw; the floor
// `ref_plane` and the picture background `image_bg` belong to the main view only.
class TaskModel : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int light_setup_index READ light_setup_index WRITE set_light_setup_index NOTIFY light_changed)
    Q_PROPERTY(QVector3D angle_max MEMBER angle_max NOTIFY settings_changed)
    Q_PROPERTY(bool dragable MEMBER dragable NOTIFY settings_changed)
    Q_PROPERTY(bool is_downloading READ is_downloading WRITE set_is_downloading NOTIFY downloading_changed)
    Q_PROPERTY(QString task_id READ task_id NOTIFY task_changed)

public:
    struct Rig {
        QColor ambient;
        double energy;
    };
    // The light rigs' ambient light, by index.
    static const QList<Rig>& rigs();
    static inline const QString SHARED_MATERIAL = QStringLiteral("scenes/task_detail/shaders/m_pbr_model");
    static inline const QString FAIL_TOAST = QStringLiteral("LOC_FAIL_TO_LOAD_DATA");
    static constexpr double NO_BYTE_TIMEOUT = 30.0;

    explicit TaskModel(QQuickItem* parent = nullptr);
    ~TaskModel() override;

    // --- settings (layout) ---
    QVector3D angle_max{0.12f, 0.2f, 0.05f}; // radians, per axis
    bool dragable = true;                     // not read

    // --- state ---
    QPointer<TaskInfo> info;
    int task_model_type = 0; // VxConstants::TaskModelType
    QString _model_path;
    QPointer<QObject> _mesh_instance;
    double _downloading_delay = 1.5;
    bool _download_started = false;
    bool _is_rigged = false;
    bool _is_anim = false;
    bool _show_axis_btn = false;
    bool _is_feature_item = false;
    QColor _env_color = Qt::white;
    bool _show_ref_plane = true;
    bool _start_rotate = false;
    int fps_low_counts = 0;
    bool _fps_check_started = false;
    bool _fps_hint_shown = false;
    bool _has_anim_model = false;
    QPointer<QObject> _anim_container_node;

    // The load under way: each load (and its no-byte timer) has its own number.
    quint64 load_generation() const { return _load_generation; }

    QString task_id() const { return _task_id; }
    void set_task_id(const QString& id);
    bool is_downloading() const { return _is_downloading; }
    void set_is_downloading(bool on);
    int light_setup_index() const { return _light_setup_index; }
    void set_light_setup_index(int index);

    // --- nodes of the layout ---
    QObject* model_world() const { return _model_world; }
    TaskController* model_wrapper() const { return _wrapper; }
    QObject* wrapper_node() const;
    QObject* spring_arm_3d() const { return _spring_arm; }
    QObject* camera_3d() const { return _camera; }
    QObject* camera_ref() const { return _camera_ref; }
    QObject* ref_plane() const { return _ref_plane; }
    QObject* image_bg() const { return _image_bg; }
    QObject* world_environment() const { return _environment; }
    QObject* light_setup() const { return _light_setup; }
    GestureHandler* gesture_handler() const { return _gesture; }
    TaskDetailNormalActions* actions_wrapper() const { return _actions; }
    QQuickItem* actions_right_wrapper() const { return _right; }
    AxisActions* axis_actions() const { return _axis; }
    TaskAnimActions* task_anim_actions() const { return _anim_panel; }
    VxAbstractButton* btn_change() const { return _btn_change; }
    VxAbstractButton* btn_rig() const { return _btn_rig; }
    VxAbstractButton* btn_light() const { return _btn_light; }
    VxAbstractButton* btn_revert() const { return _btn_revert; }
    QQuickItem* fps_hint() const { return _fps_hint; }
    TaskLoading3D* task_loading() const { return _task_loading; }
    // Swaps in another animation panel (tests use a recording one); the old one is freed.
    void set_anim_panel(TaskAnimActions* panel);

    // The shared model material of an engine (one instance serves every model surface).
    static QObject* shared_material(QQmlEngine* engine);
    QObject* model_material() const;

    // --- loading (the page calls these) ---
    QCoro::Task<> init_data(QVariantMap params);
    QCoro::Task<> load_data(QVariantMap params);
    QString get_model_path() const { return _model_path; }
    Q_INVOKABLE void load_glb(const QString& path);
    TaskLoading3D* ensure_task_loading();
    // Frees the loading effect, so that the next ensure_task_loading() builds a fresh one.
    void free_task_loading();
    // Puts the textures of an imported material on the shared model material (the animated
    // model's path: no reveal, and the colour settings of the last default model kept).
    void use_imported_textures(QObject* imported);

    // --- stage ---
    Q_INVOKABLE void _on_change_light();
    // The picture background: shown behind the model, it also lights it.
    void set_image_bg_tex(const QImage& texture);
    static QColor average_color(const QImage& image);
    void _set_reflection(QObject* mesh);
    Q_INVOKABLE void update_ref_plane();
    Q_INVOKABLE void _on_revert();

    // --- controls and animation mode ---
    Q_INVOKABLE void handle_is_anim(QVariantMap params);
    void set_anim_model_active(bool active, QObject* container = nullptr);
    void set_anim_loading_progress(double value);
    void reset_anim_progress();
    void load_default_model_after_anim_failed();
    void show_default_model_view();
    void hide_default_model_view();
    void _show_loading_state();
    void _on_start_anim();

    void on_ready() override;
    void on_detach() override;
    void on_frame(double dt) override;
    bool on_input(const VxInputEvent& event) override;

signals:
    void light_changed();
    void settings_changed();
    void downloading_changed();
    void task_changed();
    // The reveal of the current model has ended.
    void reveal_finished();
    // A load ended in its failure state (toast shown, loader gone).
    void load_failed();

private:
    QCoro::Task<> _load_model();
    QString _choose_model_url() const;
    void _on_download_progress(quint64 generation, qint64 received, qint64 total);
    void _on_glb_loaded(quint64 generation, QObject* scene, int error, const QString& message);
    void _fail_load(quint64 generation, const QString& why);
    void _process_node(QObject* node, const QMatrix4x4& transform, bool untextured);
    void _apply_material(QObject* mesh, bool untextured);
    void _schedule_reveal(bool untextured);
    void _end_reveal(quint64 generation);
    void _tween_param(QObject* target, const char* name, const QVariant& from, const QVariant& to, double seconds,
                      QPointer<QAbstractAnimation>* keep, std::function<void()> done = {});
    void _sample_fps();
    void _on_toggle_change(bool on);
    void _update_skeleton();
    QObject* _anim_container() const;
    void _set_texture_param(QObject* material, const char* name, QObject* texture);
    QVector3D _mesh_aabb_size(QObject* mesh, QVector3D* min = nullptr, QVector3D* max = nullptr) const;
    void _clear_shared_textures();

    QString _task_id;
    bool _is_downloading = false;
    int _light_setup_index = 0;
    quint64 _load_generation = 0;

    QPointer<QObject> _model_world, _spring_arm, _camera, _camera_ref, _ref_plane, _image_bg, _environment,
        _light_setup;
    QPointer<TaskController> _wrapper;
    QPointer<GestureHandler> _gesture;
    QPointer<TaskDetailNormalActions> _actions;
    QPointer<QQuickItem> _right;
    QPointer<AxisActions> _axis;
    QPointer<TaskAnimActions> _anim_panel;
    QPointer<VxAbstractButton> _btn_change, _btn_rig, _btn_light, _btn_revert;
    QPointer<QQuickItem> _fps_hint;
    QPointer<TaskLoading3D> _task_loading;
    QPointer<QObject> _bg_texture;    // the Quick 3D texture of the picture background
    QPointer<QObject> _probe_texture; // the same picture as the scene's sky
    QPointer<QAbstractAnimation> _progress_tween, _wire_tween, _bg_tween;
    // The drag that turns the model: the pointer it follows (-2: none; -1 is the mouse) and where
    // it was last.
    int _drag_point = -2;
    QPointF _drag_last;
    bool _drag_anchored = false;
    bool _reveal_scheduled = false;
};
