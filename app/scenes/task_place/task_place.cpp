/*
 * Runs the page where generated models are placed on a ground, lit, photographed, saved and
 * exported. Selection, entities, camera control and touch input live in shared add-on singletons.
 * The page points them at its own stage when it becomes ready, and empties and releases them when
 * it is detached. The ground loads only after a slide-in has ended: first its layout, then its
 * glTF model, then a floor material for ground 1. A reopened scene goes from the params to
 * _save.place_info and becomes entities after the first show. Which controls are visible is worked
 * out again from selection and loading state, while the photo view suspends that and a loading
 * timeout can bring the header back.
 */
#include "scenes/task_place/task_place.h"

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_edit_system.h"
#include "addons/Scenewright/vx_entity_3d.h"
#include "addons/Scenewright/vx_entity_manager.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "addons/Scenewright/vx_input_manager.h"
#include "addons/Scenewright/widgets/edit_entity_view/edit_entity_view.h"
#include "addons/modal/vx_modal.h"
#include "engine/vx_3d.h"
#include "engine/vx_view_capture.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gltf_builder.h"
#include "engine/vx_layout_loader.h"
#include "prefab/report_handler.h"
#include "prefab/scene_preloader.h"
#include "prefab/vx_route.h"
#include "scenes/task_place/task_place_3d.h"
#include "scenes/task_place/task_place_export.h"
#include "scenes/task_place/task_place_restyle.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_header.h"
#include "widgets/place/task_select_models.h"
#include "widgets/task/dialog_generate_options.h"

#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSequentialAnimationGroup>
#include <QSet>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

// --- budget (also used by the model cards) ---------------------------------------------------------

int TaskPlace::calculate_score(const QJsonObject& input, bool include_texture) {
    // The score is one point per 10000 faces plus the texture's share. With 25000 faces, 2.5
    // rounds to 3, and the default 2048 texture adds 16, which gives 19.
    const double faces = input.value(QStringLiteral("face_limit")).toDouble(0);
    // std::round rounds halves away from zero.
    const int face_score = int(std::round(faces / 10000.0));
    // Without a texture share the result is held at 1 or more, so a repeated small model still
    // costs something: 4000 faces round to 0 and score 1. The textured path needs no such floor,
    // as a texture scores at least 1.
    if (!include_texture) return std::max(face_score, 1);
    int texture_size = input.value(QStringLiteral("texture_size")).toInt(2048);
    // Detailed quality overrides the requested size, so a 1024 texture marked detailed scores 16
    // and not 4.
    if (input.value(QStringLiteral("texture_quality")).toString() == QLatin1String("detailed")) texture_size = 2048;
    const int texture_score = texture_size == 2048 ? 16 : texture_size == 1024 ? 4 : 1;
    return texture_score + face_score;
}

// A task placed several times pays for its texture once and for its faces each time. Two copies of
// a 20000-face model with a 2048 texture score 18 + 2 = 20. Deleted entities, entities without a
// task and tasks unknown to the manager add nothing.
int TaskPlace::calculate_scene_score(const QList<QPointer<VXEntity3D>>& entities) {
    int score = 0;
    QSet<QString> counted;
    for (const QPointer<VXEntity3D>& e : entities) {
        if (!e || !e->asset || e->asset->task_id.isEmpty()) continue;
        const TaskInfo* info = TaskManager::inst()->get_info(e->asset->task_id);
        if (!info) continue;
        // This has to be read before the insert below, which would make every entity look like a
        // repeat.
        const bool first = !counted.contains(info->task_id);
        counted.insert(info->task_id);
        score += calculate_score(info->input, first);
    }
    return score;
}

// Gives each task id once, in the order of first placement.
QStringList TaskPlace::placed_task_ids(const QList<QPointer<VXEntity3D>>& entities) {
    QStringList ids;
    for (const QPointer<VXEntity3D>& e : entities)
        if (e && e->asset && !e->asset->task_id.isEmpty() && !ids.contains(e->asset->task_id)) ids.append(e->asset->task_id);
    return ids;
}

// Turns a finished task into something the edit system can place. The result is null when there is
// no task info or no model address, and callers must test for it.
QSharedPointer<VXAsset3D> TaskPlace::asset_of(const TaskInfo* info) {
    if (!info) return {};
    QString url;
    // The order of the keys is the order of preference: the first one present in the output
    // decides the address.
    for (const char* key : {"corv_model", "model", "pbr_model"}) {
        if (info->output.contains(QLatin1String(key))) {
            url = info->output.value(QLatin1String(key)).toString();
            break;
        }
    }
    if (url.isEmpty()) return {};
    auto asset = QSharedPointer<VXAsset3D>::create();
    // Both ids carry the task id. The budget and placed_task_ids use it to trace an entity back to
    // its task.
    asset->id = asset->task_id = info->task_id;
    asset->name = info->name;
    asset->model_url = url;
    asset->faces = info->input.value(QStringLiteral("face_limit")).toInt();
    return asset;
}

// --- tables ------------------------------------------------------------------------------------------

TaskPlace::GroundPreset TaskPlace::ground_preset(int index) {
    // Half the side of the square in which the camera may pan, one value for each ground from 1 to
    // 6.
    static const double pan[] = {6, 6, 7, 8, 7, 6};
    // An index outside 1 to 6 gives an empty preset. Callers then set no sky material, load no
    // ground and leave the pan limit off, since its value is 0.
    if (index < 1 || index > 6) return {};
    // The number is padded to two digits: index 3 gives bg_03, ground_preset_03 and a pan limit of
    // 7.
    const QString n = QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
    return {QStringLiteral("scenes/task_place/background/bg_") + n,
            QStringLiteral("scenes/task_place/background/ground_preset_") + n, pan[index - 1]};
}

// Light indexes count from 0, unlike ground indexes, which count from 1. An index outside the
// table gives a zero vector, which _on_light turns into black, so no ambient light is added.
QVector4D TaskPlace::ambient_of(int light_index) {
    static const QVector4D table[] = {{1.0f, 1.0f, 1.0f, 1},     {0.29f, 0.529f, 0.633f, 1}, {0.541f, 0.688f, 0.78f, 1},
                                      {0.835f, 0.607f, 0.463f, 1}, {0.922f, 0.547f, 0.487f, 1}, {0.097f, 0.299f, 0.574f, 1}};
    if (light_index < 0 || light_index > 5) return {};
    return table[light_index];
}

// The factor scales the opening camera position for the cover picture. Values below 1 bring the
// camera nearer the origin: with ground 2 a start at (0, 4, 10) becomes (0, 2, 5). Unknown grounds
// keep the distance.
double TaskPlace::cover_distance_factor(int bg_index) {
    static const double factors[] = {0.8, 0.5, 0.6, 1, 1, 0.6};
    return bg_index >= 1 && bg_index <= 6 ? factors[bg_index - 1] : 1.0;
}

// --- page --------------------------------------------------------------------------------------------

TaskPlace::TaskPlace(QQuickItem* parent) : VxPageBase(parent) {}

TaskPlace::~TaskPlace() {
    // The poll callback holds a bare pointer to this page, so it must be removed if the page goes
    // while a ground layout is still loading. A value of -1 means that no poll is registered.
    if (_ground_poll >= 0) VxFrameClock::inst().remove_callback(_ground_poll);
}

// Returns the shared controller that moves the camera, not the camera node. _on_save tests it
// before it starts.
QObject* TaskPlace::camera_3d() const { return VXGameManager::get_instance()->current_camera_controller; }

void TaskPlace::set_params(const QVariantMap& params) { VxPageBase::set_params(params); }

VxAbstractButton* TaskPlace::_button(const char* name) const {
    return vx::find_node<VxAbstractButton>(this, QString::fromLatin1(name));
}

QList<QPointer<VXEntity3D>> TaskPlace::_entity_list() const { return VXEntityManager::get_instance()->entity_list; }

void TaskPlace::on_ready() {
    // These names must match the node names in the page's layout. The code for lights, grid and
    // controls tests its pointers for null, so it copes with a layout that leaves one out.
    _stage = vx::find_node<QObject>(this, QStringLiteral("stage"));
    _task_place_3d = vx::find_node<TaskPlace3D>(this, QStringLiteral("task_place_3d"));
    _camera_rig = vx::find_node<QObject>(this, QStringLiteral("camera_rig"));
    _main_camera = vx::find_node<QObject>(this, QStringLiteral("main_camera"));
    _bg_mesh = vx::find_node<QObject>(this, QStringLiteral("bg_mesh"));
    _bg_flat = vx::find_node<QQuickItem>(this, QStringLiteral("bg_flat"));
    _light_group = vx::find_node<QObject>(this, QStringLiteral("light_group"));
    _environment = vx::find_node<QObject>(this, QStringLiteral("world_environment"));
    _view = vx::find_node<QQuickItem>(this, QStringLiteral("view_3d"));
    _grid = vx::find_node<HorizonGrid>(this, QStringLiteral("horizon_grid"));
    _voronoi = vx::find_node<VoronoiLight>(this, QStringLiteral("voronoi_light"));
    _header = vx::find_node<VxHeader>(this, QStringLiteral("header"));
    _action_bar = vx::find_node<QQuickItem>(this, QStringLiteral("action_bar"));
    _btn_add = vx::find_node<QQuickItem>(this, QStringLiteral("btn_add"));
    _place_hint = vx::find_node<QQuickItem>(this, QStringLiteral("place_hint"));
    _btn_reimg = vx::find_node<QQuickItem>(this, QStringLiteral("btn_reimg"));
    if (_place_hint) _place_hint->setVisible(false);
    if (_grid) _grid->set_shown(false);

    // 1. Unsaved until the first save.
    _save.current_scene_id = -1;
    VXEditSystem::get_instance()->reset_last_edit_entity_scale();
    // 2. Ground and light, then the buttons.
    _choose_ground_and_light();
    _connect_buttons();
    connect(this, &VxPageBase::on_anim_start, this, &TaskPlace::_on_anim_start);
    connect(this, &VxPageBase::on_anim_finished, this, &TaskPlace::_on_anim_finished);
    // 3. The page base, then the add-on (never for the preloader's warm-up copy: the add-on's
    // singletons belong to the live page).
    VxPageBase::on_ready();
    if (ScenePreloader::is_warmup_instance(this)) return;
    _setup_placement_system();
    // 4. Deferred: the hint, the add button and the photo button follow the add-on's state.
    QMetaObject::invokeMethod(this, [this] {
        if (VXEditSystem::get_instance()->current_selected_asset) _show_place_hint();
        else _hide_place_hint();
        _update_add_button_visibility();
        _update_reimg_button_state();
    }, Qt::QueuedConnection);
}

void TaskPlace::on_attach() {
    VxPageBase::on_attach();
    if (ScenePreloader::is_warmup_instance(this)) return;
    // The connection lasts only while the page is attached, so a detached page that is still alive
    // does not react to a pick.
    _pick_connection = connect(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_place, this,
                               &TaskPlace::_on_model_pick_for_place);
}

void TaskPlace::on_detach() {
    VxPageBase::on_detach();
    // A warm-up copy has no connection here. Disconnecting a default handle does nothing and
    // returns false, so this can come before the test.
    disconnect(_pick_connection);
    if (ScenePreloader::is_warmup_instance(this)) return;
    _cleanup_placement_system();
}

void TaskPlace::_connect_buttons() {
    // Pairs button names with handlers that take no argument. A name that the layout does not have
    // is skipped.
    const struct {
        const char* name;
        void (TaskPlace::*run)();
    } buttons[] = {{"btn_add", &TaskPlace::_on_add},          {"btn_more", &TaskPlace::_on_more},
                   {"btn_reimg", &TaskPlace::_on_reimg},      {"btn_export", &TaskPlace::_on_save_scene},
                   {"btn_light", &TaskPlace::_on_light},      {"btn_reset", &TaskPlace::_on_btn_reset_pressed}};
    for (const auto& b : buttons)
        if (VxAbstractButton* button = _button(b.name)) connect(button, &VxAbstractButton::pressed, this, b.run);
    // Saving and closing are coroutines, so lambdas start them and drop the returned task. A QCoro
    // task starts at once and runs on to its end without being held.
    if (VxAbstractButton* save = _button("btn_save"))
        connect(save, &VxAbstractButton::pressed, this, [this] { _on_save(false); });
    if (_header && _header->btn_back())
        connect(_header->btn_back(), &VxAbstractButton::pressed, this, [this] { _on_close(); });
    if (QQuickItem* more = vx::find_node<QQuickItem>(this, QStringLiteral("btn_more")))
        more->setProperty("txt", qtTrId("LOC_MORE").remove(QStringLiteral("...")));
}

// --- stage -------------------------------------------------------------------------------------------

void TaskPlace::_choose_ground_and_light() {
    // The page opens in one of three ways: with scene data, with only a ground index, or with
    // neither, when _bg_index keeps its initial value. Only scene data brings a saved light;
    // otherwise the light is 0.
    const QVariantMap p = params();
    int light = 0;
    if (p.contains(QStringLiteral("data"))) {
        const QVariant data = p.value(QStringLiteral("data"));
        auto* info = qobject_cast<TaskPlaceInfo*>(data.value<QObject*>());
        // The data may be a TaskPlaceInfo object or a plain map. A map is unpacked into a new info
        // object owned by the page, while an object passed in keeps the owner it had.
        if (!info && data.canConvert<QVariantMap>()) {
            info = new TaskPlaceInfo(this);
            info->update_data(data.toMap());
        }
        // A non-null place_info marks a reopened scene: the first show restores its entities from
        // it.
        _save.place_info = info;
        if (info) {
            _bg_index = info->bg_index;
            light = info->light_index;
        }
    } else if (p.contains(QStringLiteral("index"))) {
        _bg_index = p.value(QStringLiteral("index")).toInt();
    }
    const GroundPreset preset = ground_preset(_bg_index);
    // The sky material on the background mesh, and its colour on the flat background.
    if (!preset.material.isEmpty() && _bg_mesh) {
        _bg_material = VxLayoutLoader::of(qmlEngine(this)).instantiate_object(preset.material);
        if (_bg_material) {
            _bg_material->setParent(_bg_mesh);
            vx3d::set_materials(_bg_mesh, {_bg_material});
        }
    }
    // The flat background covers the stage during slides, so it takes the sky's colour and the
    // change to the 3D view is less visible.
    if (_bg_material && _bg_flat) _bg_flat->setProperty("bg_color", _bg_material->property("bg_color"));
    // _on_light steps to the next light before it applies anything, so the index starts one lower:
    // a saved light of 3 is stored as 2 and becomes 3 in the call below.
    _light_index = light - 1;
    _on_light();
    // The turning spot light is wider and shorter on the street.
    if (_voronoi && _bg_index == 4) {
        // The angle is doubled from its present value, so this must run once per page; a second
        // run would double it again.
        _voronoi->set_spot_angle(_voronoi->spot_angle() * 2);
        _voronoi->set_range(10);
    }
    if (_voronoi) _voronoi->set_running(true);
}

void TaskPlace::_on_light() {
    const QList<QObject*> presets = _light_group ? vx3d::children(_light_group) : QList<QObject*>();
    // Serves both the light button and the first set-up. Each call moves on one preset and wraps
    // to 0 after the last. A saved index beyond the presets also ends at 0, as does a page without
    // presets.
    ++_light_index;
    if (_light_index >= presets.size() || _light_index < 0) _light_index = 0;
    const QVector4D ambient = ambient_of(_light_index);
    for (int i = 0; i < presets.size(); ++i) {
        const bool shown = i == _light_index;
        vx3d::set_visible(presets[i], shown);
        // The visible preset's lights carry the ambient colour (once: ambient adds up per light).
        const QList<QObject*> lights = vx3d::children(presets[i]);
        // Each light is written on every change, hidden presets included, so the ambient colour
        // given on an earlier turn is cleared. Only the first light of the visible preset gets a
        // colour other than black.
        for (int j = 0; j < lights.size(); ++j) {
            const QVector4D c = shown && j == 0 ? ambient : QVector4D(0, 0, 0, 1);
            lights[j]->setProperty("ambientColor", QColor::fromRgbF(c.x(), c.y(), c.z(), 1));
        }
    }
    // The floor of ground 1 depends on the light. If the ground has not loaded yet the call
    // returns early, and the end of the load makes it again.
    _apply_ground_one_rule();
    emit stage_changed();
}

void TaskPlace::_apply_ground_one_rule() {
    // Called after each light change and at the end of the ground load, because either may come
    // last. Other grounds keep the materials they were built with.
    if (_bg_index != 1 || !_bg_ground) return;
    QObject* floor = nullptr;
    // The first model found under the ground counts as the floor, so the order of nodes in the
    // ground's file matters here.
    for (QObject* n : vx3d::walk(_bg_ground))
        if (vx3d::is_model(n)) {
            floor = n;
            break;
        }
    if (!floor) return;
    QObject* material = vx3d::create(vx3d::engine_of(floor), QStringLiteral("PrincipledMaterial"));
    if (!material) return;
    // The floor as parent also marks the material as one made here. The clean-up at the end of
    // this method relies on that to tell it from the file's own.
    material->setParent(floor);
    // The board keeps its grid picture; the light decides its shading and tone.
    const QList<QObject*> old = vx3d::materials(floor);
    if (!old.isEmpty() && old.first()) material->setProperty("baseColorMap", old.first()->property("baseColorMap"));
    // Only light 0 shades the floor. Under the others it is drawn unlit in a fixed, lighter grey.
    const bool lit = _light_index == 0;
    material->setProperty("lighting", lit ? 1 : 0); // FragmentLighting : NoLighting
    material->setProperty("baseColor", lit ? QColor(QStringLiteral("#949494")) : QColor(QStringLiteral("#d6d6d6")));
    material->setProperty("metalness", 0.0);
    material->setProperty("roughness", 0.9);
    vx3d::set_materials(floor, {material});
    // The previous rule's material goes (the file's own stays with its assets).
    for (QObject* m : old)
        if (m && m->parent() == floor) m->deleteLater();
}

void TaskPlace::_on_anim_start(bool is_show) {
    if (is_show) _resume_placement_input();
    else _pause_placement_input();
    // A fade that is still running must stop before the flat background is made opaque, or its
    // next step would lower the opacity again in the middle of the slide.
    if (_bg_fade) _bg_fade->stop();
    if (_bg_flat) {
        _bg_flat->setVisible(true);
        _bg_flat->setOpacity(1.0);
    }
}

void TaskPlace::_on_anim_finished(bool is_show) {
    // Only a show goes further; after a hide the flat background stays opaque for the next
    // slide-in.
    if (!is_show) return;
    if (_bg_flat) {
        auto* tween = new QVariantAnimation(this);
        tween->setStartValue(_bg_flat->opacity());
        tween->setEndValue(0.0);
        tween->setDuration(100);
        // The animation's callbacks hold a guarded pointer and test it, as the item may be
        // destroyed while the fade is running.
        const QPointer<QQuickItem> flat(_bg_flat);
        connect(tween, &QVariantAnimation::valueChanged, this, [flat](const QVariant& v) {
            if (flat) flat->setOpacity(v.toReal());
        });
        connect(tween, &QVariantAnimation::finished, this, [flat] {
            if (flat) flat->setVisible(false);
        });
        tween->start(QAbstractAnimation::DeleteWhenStopped);
        _bg_fade = tween;
    }
    if (ScenePreloader::is_warmup_instance(this)) return;
    // These tests keep a page that is shown again from loading its ground twice. After a failed
    // load both flags are clear, so the next show tries again.
    if (!_bg_ground && !_ground_loading && !ground_preset(_bg_index).layout.isEmpty()) _start_ground_load();
    // Saved entities are restored on the first show only; doing it on later shows would place the
    // scene's models again.
    if (_first_show_done) return;
    _first_show_done = true;
    if (_save.place_info) _load_scene_data(_save.place_info->to_dict());
}

void TaskPlace::_start_ground_load() {
    const QString layout = ground_preset(_bg_index).layout;
    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    // Gives up when the loader refuses the layout and has no status for it. This happens before
    // the flag and the loading sign are set, so nothing has to be undone.
    if (!loader.load(layout) && loader.status(layout) == VxLayoutLoader::Status::None) return;
    _ground_loading = true;
    VxModal::inst()->show_loading();
    // The layout compiles on Qt's loader thread; its status is looked at once a frame.
    _ground_poll = VxFrameClock::inst().add_callback(this, [this, layout](double) {
        const VxLayoutLoader::Status status = VxLayoutLoader::of(qmlEngine(this)).status(layout);
        if (status == VxLayoutLoader::Status::Loading) return;
        // The poll is removed before the result is handled, so the ground is finished once. The -1
        // tells the destructor that nothing is left to remove.
        VxFrameClock::inst().remove_callback(_ground_poll);
        _ground_poll = -1;
        // Any status other than Loading and Loaded counts as a failure and goes on to the log line
        // below.
        if (status == VxLayoutLoader::Status::Loaded) {
            _finish_ground_load();
            return;
        }
        qDebug().noquote() << "TaskPlace: the ground layout" << layout << "did not load";
        _ground_loading = false;
        VxModal::inst()->hide_loading();
    });
}

void TaskPlace::_finish_ground_load() {
    const QString layout = ground_preset(_bg_index).layout;
    if (!_bg_ground && _stage) {
        _bg_ground = VxLayoutLoader::of(qmlEngine(this)).instantiate_object(layout);
        if (_bg_ground) vx3d::set_parent(_bg_ground, _stage);
    }
    // Without a ground node the next stage does not run, so the flag and the loading sign are
    // cleared here. When the node exists, the done callback of _build_ground_model clears them.
    if (!_bg_ground) {
        _ground_loading = false;
        VxModal::inst()->hide_loading();
        return;
    }
    _build_ground_model();
}

void TaskPlace::_build_ground_model() {
    // The ground's model reads on the glTF worker and is built here under the ground node.
    const QString path = _bg_ground->property("model_path").toString();
    // The read may outlast the page, so both callbacks reach it through this guarded pointer and
    // test it first.
    const QPointer<TaskPlace> self(this);
    // Every outcome ends here while the page lives: no model path, a failed read or a finished
    // model. The floor rule must follow the attaching of the model because it searches under the
    // ground node. The signal comes last, when the loading flag is already clear, and it is also
    // sent after a failure.
    auto done = [self] {
        if (!self) return;
        self->_ground_loading = false;
        VxModal::inst()->hide_loading();
        self->_apply_ground_one_rule();
        emit self->ground_loaded();
    };
    if (path.isEmpty()) {
        done();
        return;
    }
    UtilIO::load_glb_async(path, this, [self, done](QObject* root, int, const QString& error) {
        if (!self) {
            // The page that would have taken the model is gone, so the callback deletes the node
            // tree itself.
            delete root;
            return;
        }
        if (root && self->_bg_ground) vx3d::set_parent(root, self->_bg_ground);
        else if (!root) qDebug().noquote() << "TaskPlace: the ground model did not load:" << error;
        done();
    });
}

std::shared_ptr<const VxGltfScene> TaskPlace::_ground_scene() const {
    if (!_bg_ground) return nullptr;
    // The ground's glTF data hangs on one of the nodes below it; the first node that has any
    // answers. The result is null until the model has been attached, and stays null if its read
    // failed.
    for (QObject* n : vx3d::walk(_bg_ground))
        if (const auto assets = VxGltfAssets::of(n)) return assets->scene();
    return nullptr;
}

// Remembers the opening view for the reset button and the cover picture. It has to run after the
// rig has been placed and turned at the end of hosting; otherwise both would return to a view the
// user never saw.
void TaskPlace::_save_initial_camera_state() {
    VXCameraController* controller = VXGameManager::get_instance()->current_camera_controller;
    if (!controller || !_camera_rig) return;
    _initial_position = vx3d::scene_transform(_camera_rig).column(3).toVector3D();
    const QVector3D euler = vx3d::rotation(_camera_rig).toEulerAngles();
    // Only pitch and yaw are kept. Roll is set to 0, so the reset view has a level horizon.
    _initial_rotation = QVector3D(euler.x(), euler.y(), 0);
    if (_main_camera) _initial_fov = _main_camera->property("fieldOfView").toDouble();
}

void TaskPlace::_on_btn_reset_pressed() {
    VXCameraController* controller = VXGameManager::get_instance()->current_camera_controller;
    if (!controller) return;
    // The controller's target and the rig both take the saved position. With only one of them
    // changed, the rig and its target would disagree after the reset.
    controller->target_position = _initial_position;
    if (_camera_rig) vx3d::set_position(_camera_rig, _initial_position);
    controller->target_look_at_target_position = QVector3D();
    controller->target_rotation = _initial_rotation;
    controller->calculate_look_at_target_rotation(true);
    if (_main_camera) _main_camera->setProperty("fieldOfView", _initial_fov);
}

// --- hosting -----------------------------------------------------------------------------------------

void TaskPlace::_setup_placement_system() {
    // 1. Touches reach the stage.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
    // 2. The game manager.
    VXGameManager* game = VXGameManager::get_instance();
    game->set_current_scene_root(_stage);
    game->current_camera = _main_camera;
    game->view = _view;
    // The controller is made once and handed on from page to page. Clean-up takes its nodes away
    // but leaves the object, so each page must give it its own rig and camera here.
    if (!game->current_camera_controller) game->current_camera_controller = new VXCameraController(game);
    VXCameraController* controller = game->current_camera_controller;
    controller->set_node(_camera_rig);
    controller->set_main_camera(_main_camera);
    // Scales movement to a page width of 750: a page 1500 wide gives 0.5, one 375 wide gives 2. A
    // page without a width yet gets 1, which avoids a division by zero.
    controller->relative_factor = width() > 0 ? 750.0 / width() : 1.0;
    if (_task_place_3d) _task_place_3d->apply(controller);
    const GroundPreset preset = ground_preset(_bg_index);
    // The limits form a square around the origin: ground 4 allows -8 to 8 on x and z. A limit of
    // 0, from an unknown ground, switches the check off instead of pinning the camera.
    controller->enable_pan_limit = preset.pan_limit > 0;
    controller->pan_limit_min_x = controller->pan_limit_min_z = -preset.pan_limit;
    controller->pan_limit_max_x = controller->pan_limit_max_z = preset.pan_limit;
    // The rig starts where the layout put it, looking at the middle of the ground.
    if (_camera_rig) {
        controller->target_position = vx3d::position(_camera_rig);
        controller->target_look_at_target_position = QVector3D();
        controller->calculate_look_at_target_rotation(true);
    }
    // The root also tells which page owns the entities: _place_scene_entities compares it with its
    // own stage before restoring a scene.
    VXEntityManager::get_instance()->set_root(_stage);
    // 3. The input manager, over the whole page, under the controls.
    VXInputManager* input = VXInputManager::get_instance();
    // The input manager is shared and moves between pages. The test keeps a repeated set-up from
    // inserting it and connecting its resize handler twice.
    if (input->parentItem() != this) {
        QQuickItem* above = _view ? _view : nullptr;
        const QList<QQuickItem*> kids = childItems();
        // Finds the sibling just after the 3D view: with children background, view and header, the
        // index is 2, the header. If the view is last, value() gives null. If the view is not a
        // direct child, indexOf gives -1 and the first child is used.
        const int at = above ? int(kids.indexOf(above)) + 1 : 0;
        vx::add_child(this, input, kids.value(at));
        QMetaObject::invokeMethod(this, [this] {
            VXInputManager* in = VXInputManager::get_instance();
            // The call is queued, so another page may have taken the input manager by the time it
            // runs; its size is then that page's concern.
            if (in->parentItem() != this) return;
            in->setPosition({0, 0});
            in->setSize(size());
        }, Qt::QueuedConnection);
        // The input manager is the context object of this connection, which lets clean-up break it
        // by naming the two objects.
        connect(this, &QQuickItem::heightChanged, input, [this] {
            VXInputManager::get_instance()->setSize(size());
        });
    }
    // 4. The edit system (the input manager is in the tree now).
    VXEditSystem* edit = VXEditSystem::get_instance();
    edit->setup();
    input->set_active(true);
    // 5. The toolbar, once.
    if (!_edit_entity_view) {
        // The toolbar's guide is switched on only for a new scene; a reopened one comes with data
        // in the params.
        const bool new_scene = !params().contains(QStringLiteral("data"));
        QQuickItem* item = VxLayoutLoader::of(qmlEngine(this)).instantiate(EditEntityView::LAYOUT, {{QStringLiteral("show_guide"), new_scene}});
        _edit_entity_view = qobject_cast<EditEntityView*>(item);
        // A layout that builds some other type is of no use here and nothing else owns the item,
        // so it is deleted.
        if (item && !_edit_entity_view) delete item;
        if (_edit_entity_view) {
            _edit_entity_view->setSize(size());
            _edit_entity_view->setVisible(false);
            vx::add_child(this, _edit_entity_view);
            connect(this, &QQuickItem::heightChanged, _edit_entity_view, [this] {
                if (_edit_entity_view) _edit_entity_view->setSize(size());
            });
        }
    }
    // 6. The edit system's signals, once.
    if (_edit_connections.isEmpty()) {
        _edit_connections = {
            connect(edit, &VXEditSystem::on_edit_mode_changed, this, &TaskPlace::_on_edit_mode_changed),
            connect(edit, &VXEditSystem::on_asset_selected, this, &TaskPlace::_on_asset_selected),
            connect(edit, &VXEditSystem::signal_entity_selected_state_changed, this, &TaskPlace::_on_entity_selected_state_changed),
            connect(edit, &VXEditSystem::on_long_press_drag_started, this, &TaskPlace::_on_long_press_drag_started),
            connect(edit, &VXEditSystem::on_long_press_drag_ended, this, &TaskPlace::_on_long_press_drag_ended),
        };
        VXEntityManager* manager = VXEntityManager::get_instance();
        _edit_connections << connect(manager, &VXEntityManager::entity_created, this, &TaskPlace::_on_entity_created)
                          << connect(manager, &VXEntityManager::entity_loaded, this, &TaskPlace::_on_entity_loading_completed)
                          << connect(manager, &VXEntityManager::entities_changed, this, [this] {
                                 // The first call refreshes the photo button too, but it returns
                                 // early while the photo view is open. The second keeps the
                                 // button's state right in that case.
                                 _update_add_button_visibility();
                                 _update_reimg_button_state();
                             })
                          << connect(manager, &VXEntityManager::entity_failed, this, [this](VXEntity3D* e) {
                                 // A reopened model that fails is simply missing; a new one says so.
                                 if (!e || !e->property("restored").toBool())
                                     VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"), VxToast::ERROR);
                             });
    }
    // 7.
    _save_initial_camera_state();
}

void TaskPlace::_cleanup_placement_system() {
    // 1.
    _cancel_loading_timer();
    // 2.
    for (const QMetaObject::Connection& c : std::as_const(_edit_connections)) disconnect(c);
    _edit_connections.clear();
    VXEditSystem* edit = VXEditSystem::get_instance();
    edit->safe_switch_edit_mode(VXEditSystem::NONE, nullptr);
    edit->clear_all_edit_entity();
    edit->change_current_selected_asset(nullptr);
    // This must come before the input manager leaves the page, because the pause acts only while
    // the page is its parent.
    _pause_placement_input();
    // 3. Every entity goes, then the list's empty entries, last first.
    VXEntityManager* manager = VXEntityManager::get_instance();
    for (VXEntity3D* e : manager->entities()) manager->delete_entity(e);
    // Going from the last entry to the first means that a removal does not shift the entries still
    // to be looked at.
    for (qsizetype i = manager->entity_list.size() - 1; i >= 0; --i)
        if (!manager->entity_list[i]) manager->entity_list.removeAt(i);
    // 4. The add-on's nodes leave the page; they stay alive for the next one.
    VXGameManager* game = VXGameManager::get_instance();
    // The next page may have hosted itself before this one is detached. The shared pointers are
    // cleared only while they still belong to this page's stage.
    if (game->current_scene_root() == _stage.data()) {
        game->set_current_scene_root(nullptr);
        game->current_camera = nullptr;
        game->view = nullptr;
        if (game->current_camera_controller) {
            game->current_camera_controller->set_node(nullptr);
            game->current_camera_controller->set_main_camera(nullptr);
        }
        manager->set_root(nullptr);
    }
    VXInputManager* input = VXInputManager::get_instance();
    // The input manager follows the same rule: it is taken out only if it is still here, along
    // with its resize connection.
    if (input->parentItem() == this) {
        disconnect(this, nullptr, input, nullptr);
        vx::remove_child(input);
    }
    // 5.
    _edit_photo_view = nullptr;
}

void TaskPlace::_pause_placement_input() {
    VXInputManager* input = VXEditSystem::get_instance()->input_customer_edit();
    // Only the page that holds the input manager may switch it. During a slide between two pages
    // the other page's call does nothing, and neither does that of a warm-up copy.
    if (!input || input->parentItem() != this) return;
    input->set_active(false);
    input->reset_state();
}

void TaskPlace::_resume_placement_input() {
    VXInputManager* input = VXEditSystem::get_instance()->input_customer_edit();
    if (!input || input->parentItem() != this) return;
    input->set_active(true);
}

// Needs at least one entity that has finished loading. The photo button depends on it, so it stays
// disabled while the only model is still on its way.
bool TaskPlace::_has_valid_entities() const {
    for (const QPointer<VXEntity3D>& e : _entity_list())
        if (e && !e->is_loading) return true;
    return false;
}

namespace {
bool any_loading(const QList<QPointer<VXEntity3D>>& list) {
    for (const QPointer<VXEntity3D>& e : list)
        if (e && e->is_loading) return true;
    return false;
}
// Unlike _has_valid_entities this also counts entities that are still loading. The list holds
// guarded pointers, so entries can be null and have to be passed over.
bool any_valid(const QList<QPointer<VXEntity3D>>& list) {
    for (const QPointer<VXEntity3D>& e : list)
        if (e) return true;
    return false;
}
} // namespace

bool TaskPlace::is_edit_mode() const {
    const VXEditSystem* edit = VXEditSystem::get_instance();
    // Editing covers three states: an asset waiting to be put down, a selected entity, and a model
    // still loading. Each of them hides the add button and the action bar.
    return edit->current_selected_asset || edit->has_selection() || any_loading(_entity_list());
}

bool TaskPlace::is_loading_timer_running() const { return _loading_timeout_timer && _loading_timeout_timer->isActive(); }

void TaskPlace::_update_add_button_visibility() {
    // While the photo view is open it has hidden the controls and noted their earlier state, so
    // showing any of them here would put them on top of it.
    if (_is_edit_photo_active) return;
    const bool loading = any_loading(_entity_list());
    // A running timer is left alone, so frequent updates during a load do not push the timeout
    // further away.
    if (loading && !is_loading_timer_running()) _start_loading_timer();
    else if (!loading && _loading_timeout_timer) _cancel_loading_timer();
    const bool editing = is_edit_mode();
    if (_btn_add) _btn_add->setVisible(!editing);
    if (_action_bar) _action_bar->setVisible(!editing);
    // After a loading timeout the header stays visible although the page still counts as editing.
    if (_header) _header->setVisible(!editing || _is_header_shown_due_to_timeout);
    _update_reimg_button_state();
}

void TaskPlace::_update_reimg_button_state() {
    if (!_btn_reimg) return;
    const bool usable = _has_valid_entities();
    _btn_reimg->setProperty("disabled", !usable);
    _btn_reimg->setOpacity(usable ? 1.0 : 0.5); // modulate "#ffffff80" / "#fff"
}

void TaskPlace::_start_loading_timer() {
    // Clearing the old timer first means that at most one exists, and a late timeout from an
    // earlier load cannot arrive.
    _cancel_loading_timer();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(int(LOADING_TIMEOUT_SECONDS * 1000));
    connect(timer, &QTimer::timeout, this, &TaskPlace::_on_loading_timeout);
    timer->start();
    _loading_timeout_timer = timer;
}

void TaskPlace::_cancel_loading_timer() {
    if (_loading_timeout_timer) {
        _loading_timeout_timer->stop();
        _loading_timeout_timer->deleteLater();
        _loading_timeout_timer = nullptr;
    }
    // Cancelling also withdraws the header's exception. The header itself does not change here;
    // the next visibility update hides it if editing goes on.
    _is_header_shown_due_to_timeout = false;
}

void TaskPlace::_on_loading_timeout() {
    if (_loading_timeout_timer) {
        // The timer is the sender of the signal being handled, so it is deleted later and not
        // inside its own call.
        _loading_timeout_timer->deleteLater();
        _loading_timeout_timer = nullptr;
    }
    // The state may have changed since the timer started: with the photo view open or no model
    // loading, the header keeps its present state.
    if (_is_edit_photo_active) return;
    if (!any_loading(_entity_list())) return;
    // The user can leave with the back button while a model is slow to load.
    if (_header) _header->setVisible(true);
    _is_header_shown_due_to_timeout = true;
}

void TaskPlace::_on_edit_mode_changed(int mode) {
    if (!_edit_entity_view) return;
    VXEditSystem* edit = VXEditSystem::get_instance();
    // value(0) gives null for an empty selection, where indexing would be out of range.
    VXEntity3D* first = edit->get_selected_entities().value(0);
    auto follow = [this](VXEntity3D* e) {
        if (!_grid) return;
        _grid->set_current_editing_entity(e);
        _grid->set_shown(true);
    };
    // During a long-press drag only the grid follows the entity. The toolbar and the page's
    // controls are left to the drag handlers.
    if (edit->is_long_press_drag_mode) {
        follow(first);
        return;
    }
    if (mode == VXEditSystem::EDIT_ENTITY || mode == VXEditSystem::DETAIL_ENTITY) {
        follow(first);
        bool loading = false;
        // The toolbar waits until every selected entity has loaded. _on_entity_loading_completed
        // calls this handler again, so the toolbar opens then.
        for (VXEntity3D* e : edit->get_selected_entities()) loading = loading || e->is_loading;
        if (!loading && !_edit_entity_view->isVisible()) {
            _edit_entity_view->_internal_open({});
            // The header was brought back only because loading took too long. Now that the
            // selection is loaded and its toolbar opens, the header goes again.
            if (_is_header_shown_due_to_timeout) {
                _is_header_shown_due_to_timeout = false;
                if (_header && !_is_edit_photo_active) _header->setVisible(false);
            }
        }
    } else {
        if (_edit_entity_view->isVisible()) _edit_entity_view->_internal_close();
        if (_grid) {
            _grid->set_current_editing_entity(nullptr);
            _grid->set_shown(false);
        }
    }
    _update_add_button_visibility();
}

void TaskPlace::_on_asset_selected(const QSharedPointer<VXAsset3D>& asset) {
    if (asset) _show_place_hint();
    else _hide_place_hint();
    _update_add_button_visibility();
}

void TaskPlace::_on_entity_selected_state_changed(VXEntity3D*, bool) { _update_add_button_visibility(); }

void TaskPlace::_on_long_press_drag_started() {
    // The toolbar is hidden but not closed, so the end of the drag can simply show it again.
    if (_edit_entity_view && _edit_entity_view->isVisible()) _edit_entity_view->setVisible(false);
}

void TaskPlace::_on_long_press_drag_ended() {
    VXEditSystem* edit = VXEditSystem::get_instance();
    // The drag may have ended without a selection or in another mode, and then the toolbar stays
    // hidden.
    if (!_edit_entity_view || edit->current_edit_mode != VXEditSystem::EDIT_ENTITY || !edit->has_selection() ||
        _edit_entity_view->isVisible())
        return;
    _edit_entity_view->setVisible(true);
    // The focus call is queued, so it runs after the toolbar has become visible. It is dropped if
    // the toolbar is destroyed first.
    QMetaObject::invokeMethod(_edit_entity_view, &EditEntityView::focus_on_entities, Qt::QueuedConnection);
}

// The update is queued because a direct call would come before loading has begun: it would find
// nothing loading, start no timer and leave the add button visible.
void TaskPlace::_on_entity_created(VXEntity3D* entity) {
    if (entity) entity->show_loading_animation();
    // It starts loading right after it is made.
    QMetaObject::invokeMethod(this, &TaskPlace::_update_add_button_visibility, Qt::QueuedConnection);
}

void TaskPlace::_on_entity_loading_completed(VXEntity3D*) {
    // The timer is dropped even if other models are still loading. The update below then starts a
    // new one, so each finished model gives the rest a full timeout.
    _cancel_loading_timer();
    _update_add_button_visibility();
    // A model selected while it loaded gets its toolbar now.
    VXEditSystem* edit = VXEditSystem::get_instance();
    if (edit->has_selection()) _on_edit_mode_changed(edit->current_edit_mode);
}

void TaskPlace::_show_place_hint() {
    if (_is_edit_photo_active || !_place_hint) return;
    _place_hint->setVisible(true);
    // The hint may be asked for again while it is showing; its running fade then goes on and no
    // second one is stacked on it.
    if (_hint_tween) return;
    // A looping fade: to 0.5 over a second, back to 0.9 over the next.
    auto* group = new QSequentialAnimationGroup(this);
    const QPointer<QQuickItem> hint(_place_hint);
    for (const auto& [from, to] : {std::pair{0.9, 0.5}, std::pair{0.5, 0.9}}) {
        auto* a = new QVariantAnimation(group);
        a->setStartValue(from);
        a->setEndValue(to);
        a->setDuration(1000);
        connect(a, &QVariantAnimation::valueChanged, this, [hint](const QVariant& v) {
            if (hint) hint->setOpacity(v.toReal());
        });
        group->addAnimation(a);
    }
    group->setLoopCount(-1);
    group->start(QAbstractAnimation::DeleteWhenStopped);
    _hint_tween = group;
}

void TaskPlace::_hide_place_hint() {
    if (_is_edit_photo_active || !_place_hint) return;
    // The fade loops without end, so it has to be stopped here or it would go on changing the
    // hidden hint.
    if (_hint_tween) _hint_tween->stop();
    _place_hint->setVisible(false);
}

void TaskPlace::_open_edit_entity_view() {
    if (_edit_entity_view && !_edit_entity_view->isVisible()) _edit_entity_view->_internal_open({});
}

void TaskPlace::_close_edit_entity_view() {
    if (!_edit_entity_view || !_edit_entity_view->isVisible()) return;
    _edit_entity_view->_internal_close();
    _edit_entity_view->setVisible(false);
}

void TaskPlace::_disable_node_processing(QObject* node) {
    if (!node) return;
    // findChildren follows QObject ownership and leaves out the starting node, so the node is
    // added in front of the list below.
    const QList<QObject*> all = node->findChildren<QObject*>();
    for (QObject* o : QList<QObject*>{node} + all) {
        if (auto* item = qobject_cast<QQuickItem*>(o))
            if (VxNode* n = VxNode::of(item)) n->set_processing_enabled(false);
        if (auto* camera = qobject_cast<VXCameraController*>(o)) {
            // A controller keeps its own pointers to rig and camera, so switching off node
            // processing is not enough; they are taken away as well.
            camera->set_node(nullptr);
            camera->set_main_camera(nullptr);
        }
    }
}

// --- budget and picking ------------------------------------------------------------------------------

int TaskPlace::_calculate_scene_score() const { return calculate_scene_score(_entity_list()); }

void TaskPlace::_on_add() { TaskSelectModels::open_for_scene(_entity_list()); }

void TaskPlace::_on_model_pick_for_place(const QString& task_id) {
    const TaskInfo* info = TaskManager::inst()->get_info(task_id);
    if (!info) return;
    // A task without a model address selects nothing, but the click is reported all the same.
    if (const QSharedPointer<VXAsset3D> asset = asset_of(info)) {
        VXEditSystem::get_instance()->change_current_selected_asset(asset);
        _show_place_hint();
    }
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("place_task"), {{QStringLiteral("task_id"), task_id}});
}

// --- saving and reopening ----------------------------------------------------------------------------

QCoro::Task<QImage> TaskPlace::_take_cover() {
    if (!_view || !_stage || !_main_camera || !window()) co_return QImage();
    // The cover is a square with whole-pixel sides: a view of 390.5 by 844 gives 390. A side below
    // 2 gives no picture.
    const qreal side = std::floor(std::min(_view->width(), _view->height()));
    if (side < 2) co_return QImage();
    // A second view draws the stage into its own square, opaque on the ground's colour, from the
    // cover camera: the opening view's, pulled back by the ground's factor.
    vx3d::CaptureRequest request;
    request.view = _view;
    request.scene_root = _stage;
    request.source_camera = _main_camera;
    request.host = this;
    // The square starts at the view's top left corner, converted to the page's coordinates because
    // the page is the host.
    request.rect = QRectF(mapFromItem(_view, QPointF(0, 0)), QSizeF(side, side));
    request.pixel_size = QSize(int(side), int(side));
    request.frames = cover_wait_frames;
    request.grab_frames = COVER_GRAB_FRAMES;
    request.clear_color = _bg_flat ? _bg_flat->property("bg_color").value<QColor>() : QColor(Qt::white);
    const float distance = float(cover_distance_factor(_bg_index));
    request.place_camera = [this, distance](QObject* camera) {
        // The saved opening view is used and not the present one, so covers are framed alike
        // wherever the user has moved the camera, and the user's own view stays put.
        camera->setProperty("fieldOfView", _initial_fov);
        vx3d::set_position(camera, _initial_position * distance);
        vx3d::set_rotation(camera, QQuaternion::fromEulerAngles(_initial_rotation.x(), _initial_rotation.y(), 0));
    };
    co_return co_await vx3d::capture_view(std::move(request));
}

QCoro::Task<bool> TaskPlace::_on_save(bool from_close) {
    const QPointer<TaskPlace> self(this);
    // 1.-3. A scene deleted from its options sheet is not written back by the leave.
    const auto deleted = [this] { return _save.place_info && _save.place_info->status == QLatin1String("delete"); };
    // _saving turns away a second save while the first waits for its cover, for example when save
    // and back are pressed in quick succession.
    if (_saving || !_stage || !camera_3d() || deleted()) co_return false;
    const QList<QPointer<VXEntity3D>> list = _entity_list();
    // A scene with a model still loading is not saved, and the user gets no message.
    if (any_loading(list)) co_return false;
    if (!any_valid(list)) {
        // Leaving an empty page is normal, so only the save button reports it.
        if (!from_close) VxModal::inst()->show_toast(QStringLiteral("LOC_EDIT_EMPTY_ERROR"), VxToast::ERROR);
        co_return false;
    }
    _saving = true;
    // 4.-10. The cover; a failed one keeps the scene's previous cover.
    QImage image = co_await _take_cover();
    // The page may have been destroyed during the wait. No member may be touched before this test,
    // not even _saving.
    if (!self) co_return false;
    if (deleted()) {
        _saving = false;
        co_return false;
    }
    // One time stamp serves both as the cover's name and as the time handed to the save.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QString cover;
    if (!image.isNull() && !image.size().isEmpty()) {
        if (image.format() != QImage::Format_RGBA8888) image = image.convertToFormat(QImage::Format_RGBA8888);
        cover = AssetManager::inst()->save_image(image, QString::number(now), AssetManager::MY_TASK_COVER);
        _show_flash_effect();
    }
    // 11.-13. and the scene data.
    const bool ok = TaskPlaceScene::save(_save, _entity_list(), cover, _light_index, _bg_index, now);
    _saving = false;
    if (ok) VxModal::inst()->show_toast(QStringLiteral("LOC_EDIT_SAVE_SUCCESS"));
    else VxModal::inst()->show_toast(QStringLiteral("LOC_SAVE_FAILED"), VxToast::ERROR);
    emit saved(ok);
    co_return ok;
}

QCoro::Task<> TaskPlace::_on_close() {
    // The router has started the slide-out; the page stays until this save is over.
    const std::shared_ptr<void> hold = hold_free();
    // The hold is a local of this coroutine, so it lasts until the awaited save has ended,
    // whatever its result.
    co_await _on_save(true);
}

void TaskPlace::_show_flash_effect() {
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) return;
    QQmlComponent component(engine);
    component.setData("import QtQuick\nRectangle { color: \"white\" }", QUrl());
    auto* flash = qobject_cast<QQuickItem*>(component.create());
    if (!flash) return;
    flash->setOpacity(0);
    flash->setZ(1000);
    flash->setSize(size());
    // A disabled item takes no input, so the flash does not block touches although it covers the
    // page.
    flash->setEnabled(false);
    // The first call puts the flash on the page and the second gives the page ownership, so it is
    // destroyed with the page if the animation does not finish.
    flash->setParentItem(this);
    flash->setParent(this);
    // The animation belongs to the flash, so deleting the flash at the end removes both. It rises
    // to 0.8 in 50 ms and falls back in 150 ms.
    auto* group = new QSequentialAnimationGroup(flash);
    for (const auto& [from, to, ms] : {std::tuple{0.0, 0.8, 50}, std::tuple{0.8, 0.0, 150}}) {
        auto* a = new QVariantAnimation(group);
        a->setStartValue(from);
        a->setEndValue(to);
        a->setDuration(ms);
        connect(a, &QVariantAnimation::valueChanged, flash, [flash](const QVariant& v) { flash->setOpacity(v.toReal()); });
        group->addAnimation(a);
    }
    connect(group, &QAbstractAnimation::finished, flash, &QObject::deleteLater);
    group->start();
}

void TaskPlace::_load_scene_data(const QVariantMap& data) {
    const QString id = data.value(QStringLiteral("id")).toString();
    // With an empty id the scene keeps -1 and still counts as unsaved.
    if (!id.isEmpty()) _save.current_scene_id = id.toLongLong();
    if (data.contains(QStringLiteral("bg_index"))) _bg_index = data.value(QStringLiteral("bg_index")).toInt();
    if (data.value(QStringLiteral("list")).toList().isEmpty()) return;
    // The lambda keeps its own copy of the data, as the caller's map is a temporary that is gone
    // when the queued call runs.
    QMetaObject::invokeMethod(this, [this, data] { _place_scene_entities(data); }, Qt::QueuedConnection);
}

void TaskPlace::_place_scene_entities(const QVariantMap& data) {
    // The page may have been detached since the call was queued. The root is then null or another
    // page's stage, and the models must not be placed there.
    if (!_stage || VXEntityManager::get_instance()->root() != _stage.data()) return;
    // Each reopened model downloads (the cache answers at once) and then builds; one that fails
    // is dropped without a message and the next save leaves it out.
    const QList<VXEntity3D*> placed = TaskPlaceScene::restore(data);
    // The entity_failed handler reads this mark to tell a reopened model from a newly placed one.
    for (VXEntity3D* e : placed) e->setProperty("restored", true);
    _update_add_button_visibility();
    emit scene_placed();
}

// --- export, options, photo --------------------------------------------------------------------------

void TaskPlace::_on_save_scene() {
    TaskPlaceExport::Ground ground;
    ground.scene = _ground_scene();
    if (_bg_ground) {
        // The file's nodes below the ground node, placed as the ground is.
        for (QObject* n : vx3d::walk(_bg_ground))
            if (VxGltfAssets::of(n)) {
                // The matrix is that of the parent of the node with the glTF data, so the file's
                // own root transform is not counted twice. Without a loaded model the matrix keeps
                // its default.
                ground.matrix = vx3d::scene_transform(vx3d::parent_of(n));
                break;
            }
    }
    TaskPlaceExport::export_stage(_entity_list(), ground, this);
}

void TaskPlace::_on_more() {
    DialogGenerateOptions::open_for_place(_save.place_info, VXEntityManager::get_instance()->get_total_faces());
}

void TaskPlace::_on_reimg() {
    if (!_has_valid_entities()) return;
    // One restyle runs at a time; a further press only shows a hint until the pending one is over.
    if (_restyle && _restyle->is_pending()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_IMG_CREATING_HINT"));
        return;
    }
    // The photo view is built on first use and then kept, so its signals are connected once.
    if (!_edit_photo_view) {
        const QString layout = EditPhotoView::layout_path(VxDeviceInfo::inst()->is_pad);
        QQuickItem* item = VxLayoutLoader::of(qmlEngine(this)).instantiate(layout, {}, false);
        auto* view = qobject_cast<EditPhotoView*>(item);
        if (!view) {
            delete item;
            return;
        }
        view->setSize(size());
        vx::add_child(this, view);
        _edit_photo_view = view;
        connect(view, &EditPhotoView::reimg_started, this, &TaskPlace::_on_reimg_started);
        connect(view, &EditPhotoView::closed, this, &TaskPlace::_on_edit_photo_closed);
    }
    // The flag is set before the controls are hidden, so from here on visibility updates leave
    // them alone until the view closes.
    _is_edit_photo_active = true;
    _main_ui_prev_visible.clear();
    for (QQuickItem* c : {_action_bar.data(), _btn_add.data(), static_cast<QQuickItem*>(_header.data()), _place_hint.data()}) {
        if (!c) continue;
        // The earlier state is noted for each control, so one that was already hidden, such as the
        // place hint, does not appear when the view closes.
        _main_ui_prev_visible.insert(c, c->isVisible());
        c->setVisible(false);
    }
    _pause_placement_input();
    _edit_photo_view->_internal_open();
}

void TaskPlace::_on_edit_photo_closed() {
    _resume_placement_input();
    for (auto it = _main_ui_prev_visible.cbegin(); it != _main_ui_prev_visible.cend(); ++it) {
        // Keys are the page's own controls, alive as long as the page.
        for (QQuickItem* c : {_action_bar.data(), _btn_add.data(), static_cast<QQuickItem*>(_header.data()), _place_hint.data()})
            if (c == it.key()) c->setVisible(it.value());
    }
    _main_ui_prev_visible.clear();
    // From here on visibility updates work again; until the next one the controls keep the state
    // they had when the view opened.
    _is_edit_photo_active = false;
}

void TaskPlace::_on_reimg_started(const QVariantMap& task_data) {
    // The restyle object is made once, and its signals are connected with it. Later runs reuse it,
    // so a message does not show twice.
    if (!_restyle) {
        _restyle = new TaskPlaceRestyle(this);
        connect(_restyle, &TaskPlaceRestyle::button_text_changed, this, [this](const QString& key) {
            if (_btn_reimg) _btn_reimg->setProperty("txt", qtTrId(key.toUtf8().constData()));
        });
        connect(_restyle, &TaskPlaceRestyle::failed, this,
                [] { VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_CREATE"), VxToast::ERROR); });
    }
    _restyle->start(task_data);
}
