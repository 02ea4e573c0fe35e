/*
 * Shows one task's model on a 3D stage. load_data picks the record, _load_model downloads the
 * file, load_glb imports it, _on_glb_loaded hands it to the wrapper, and _apply_material puts on
 * the shared material whose "progress" _schedule_reveal runs from 0 to 1. Each _load_model takes a
 * new number from _load_generation, and loading callbacks with an older number drop out, so a slow
 * load cannot disturb a newer one. Around this stand the lights, the background picture, the
 * mirrored floor, turning the model, and the change between plain and animated model.
 */
#include "scenes/task_detail/task_model.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_3d.h"
#include "engine/vx_after.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_layout.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_mesh_geometry.h"
#include "platform/gyroscope/gyroscope.h"
#include "prefab/gesture_handler.h"
#include "prefab/report_handler.h"
#include "prefab/task/task_controller.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/env.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/task/axis_actions.h"
#include "widgets/task/task_anim_actions.h"
#include "widgets/task/task_detail_normal_actions.h"
#include "widgets/task/task_loading_3d.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantAnimation>
#include <QtQuick3D/qquick3dtexturedata.h>

#include <cmath>

namespace {

// Property names of the material's texture inputs. _set_texture_param derives a flag name from
// each, so each has to begin with "texture_".
const char* const TEXTURE_PARAMS[] = {"texture_albedo", "texture_metallic", "texture_roughness", "texture_normal"};

// A Quick 3D texture over a picture (its pixels handed over as texture data).
QObject* make_texture(QQmlEngine* engine, const QImage& image, QObject* owner) {
    // A null picture gives a null texture, which the callers set to mean "no picture".
    if (image.isNull()) return nullptr;
    QObject* texture = vx3d::create(engine, QStringLiteral("Texture"));
    if (!texture) return nullptr;
    texture->setParent(owner);
    // Four bytes a pixel leave no padding at the row ends, so the pixels can be handed over as one
    // block: 3 by 2 pixels are 24 bytes. The byte array copies them, so this local image may go.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    auto* data = new QQuick3DTextureData();
    data->setParent(texture);
    data->setSize(rgba.size());
    data->setFormat(QQuick3DTextureData::RGBA8);
    data->setTextureData(QByteArray(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes()));
    texture->setProperty("textureData", QVariant::fromValue(data));
    texture->setProperty("generateMipmaps", true);
    texture->setProperty("mipFilter", QStringLiteral("Linear"));
    return texture;
}

// Shows or hides a control together with the in-place layout that holds it, so a column of
// controls closes up round a hidden one.
void show_control(QQuickItem* item, bool on) {
    if (!item) return;
    item->setVisible(on);
    if (auto* holder = qobject_cast<VxLayout*>(item->parentItem())) holder->setVisible(on);
}

} // namespace

// One index serves both this table and the children of the light_setup node, so their order has to
// agree.
const QList<TaskModel::Rig>& TaskModel::rigs() {
    static const QList<Rig> table = {
        {QColor(Qt::white), 1.1},
        {QColor(QStringLiteral("#9299b7")), 2.5},
        {QColor(QStringLiteral("#ac977c")), 3.0},
        {QColor(QStringLiteral("#8492ab")), 3.0},
        {QColor(Qt::white), 1.1},
    };
    return table;
}

TaskModel::TaskModel(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

TaskModel::~TaskModel() = default;

// One material per QML engine, built on first use and owned by that engine. Viewers of the same
// engine share it, so what one sets shows in the others until it is set again; a failed build is
// tried again at the next call.
QObject* TaskModel::shared_material(QQmlEngine* engine) {
    static QHash<QQmlEngine*, QPointer<QObject>> materials;
    if (!engine) return nullptr;
    QPointer<QObject>& m = materials[engine];
    if (!m) {
        m = VxLayoutLoader::of(engine).instantiate_object(SHARED_MATERIAL);
        if (m) m->setParent(engine);
    }
    return m;
}

QObject* TaskModel::model_material() const {
    return shared_material(vx3d::engine_of(this));
}

QObject* TaskModel::wrapper_node() const {
    return _wrapper ? _wrapper->node() : nullptr;
}

void TaskModel::set_task_id(const QString& id) {
    _task_id = id;
    if (_actions) _actions->set_task_id(id);
    const QVariantMap args{{QStringLiteral("task_id"), id}};
    for (VxAbstractButton* b : {_btn_light.data(), _btn_revert.data()})
        if (b) b->setProperty("event_args", args);
    emit task_changed();
}

// The loading effect's tape, the animation panel's list and the listeners follow this flag. The
// signal goes out even when the value has not changed.
void TaskModel::set_is_downloading(bool on) {
    _is_downloading = on;
    if (TaskLoading3D* effect = ensure_task_loading()) effect->set_tape_visible(on);
    if (_anim_panel) _anim_panel->_update_list_interactable();
    emit downloading_changed();
}

// Builds the loading effect on first request. Until on_ready has found the model world, or when
// the layout cannot be built, the result is null, so callers test it.
TaskLoading3D* TaskModel::ensure_task_loading() {
    if (_task_loading) return _task_loading;
    if (!_model_world) return nullptr;
    QObject* root = VxLayoutLoader::of(vx3d::engine_of(this)).instantiate_object(TaskLoading3D::LAYOUT);
    // The layout's root is a different object from the effect found below it. Deleting, hiding and
    // parenting therefore act on the root.
    auto* effect = root ? root->findChild<TaskLoading3D*>() : nullptr;
    if (!effect) {
        delete root;
        return nullptr;
    }
    root->setObjectName(TaskLoading3D::NODE_NAME);
    vx3d::set_visible(root, false);
    vx3d::set_parent(root, _model_world);
    // The camera is handed over before on_ready runs. The effect is recorded after that, so a
    // build that failed above leaves nothing behind.
    effect->camera = _camera;
    effect->on_ready();
    _task_loading = effect;
    return effect;
}

// Puts a panel in the place of the current one: parent, position, size and visibility are copied
// before the old panel is freed, so the layout does not jump. The same panel again changes
// nothing.
void TaskModel::set_anim_panel(TaskAnimActions* panel) {
    if (_anim_panel == panel) return;
    if (_anim_panel) {
        QQuickItem* old = _anim_panel;
        panel->setParentItem(old->parentItem());
        panel->setPosition(old->position());
        panel->setSize(old->size());
        panel->setVisible(old->isVisible());
        vx::free_node(old);
    }
    _anim_panel = panel;
    panel->set_task_model(this);
    // The signal's value is ignored, because _update_skeleton asks the panel itself whether it is
    // rigging.
    connect(panel, &TaskAnimActions::toggle_rigging, this, [this](bool) { _update_skeleton(); });
}

void TaskModel::on_ready() {
    auto find = [this](const char* name) { return vx::find_node<QObject>(this, QString::fromLatin1(name)); };
    _model_world = find("model_world");
    _spring_arm = find("spring_arm_3d");
    _camera = find("camera_3d");
    _camera_ref = find("camera_ref");
    _ref_plane = find("ref_plane");
    _image_bg = find("image_bg");
    _environment = find("world_environment");
    _light_setup = find("light_setup");
    _wrapper = vx::find_node<TaskController>(this, QStringLiteral("task_controller"));
    _gesture = vx::find_node<GestureHandler>(this, QStringLiteral("gesture_handler"));
    _actions = vx::find_node<TaskDetailNormalActions>(this, QStringLiteral("actions_wrapper"));
    _right = vx::find_node<QQuickItem>(this, QStringLiteral("actions_right_wrapper"));
    _axis = vx::find_node<AxisActions>(this, QStringLiteral("axis_actions"));
    _btn_change = vx::find_node<VxAbstractButton>(this, QStringLiteral("btn_change"));
    _btn_rig = vx::find_node<VxAbstractButton>(this, QStringLiteral("btn_rig"));
    _btn_light = vx::find_node<VxAbstractButton>(this, QStringLiteral("btn_light"));
    _btn_revert = vx::find_node<VxAbstractButton>(this, QStringLiteral("btn_revert"));
    _fps_hint = vx::find_node<QQuickItem>(this, QStringLiteral("fps_hint"));
    if (auto* panel = vx::find_node<TaskAnimActions>(this, QStringLiteral("task_anim_actions"))) set_anim_panel(panel);

    // Everything that needs a model starts hidden. _on_start_anim brings in the controls after an
    // import, and _schedule_reveal the wrapper.
    vx3d::set_visible(wrapper_node(), false);
    for (QQuickItem* item : {static_cast<QQuickItem*>(_actions.data()), _right.data(), static_cast<QQuickItem*>(_axis.data()),
                             _fps_hint.data(), static_cast<QQuickItem*>(_anim_panel.data())})
        if (item) item->setVisible(false);
    show_control(_btn_change, false);
    show_control(_btn_rig, false);
    _show_ref_plane = true;
    if (_actions) {
        _actions->model_wrapper = _wrapper;
        _actions->task_model = this;
    }
    if (_btn_revert) connect(_btn_revert, &VxAbstractButton::pressed, this, &TaskModel::_on_revert);
    if (_btn_light) connect(_btn_light, &VxAbstractButton::pressed, this, &TaskModel::_on_change_light);
    if (_btn_rig) connect(_btn_rig, &VxAbstractButton::toggled, this, [this](bool) { _update_skeleton(); });
    if (_btn_change) connect(_btn_change, &VxAbstractButton::toggled, this, &TaskModel::_on_toggle_change);
    if (_axis && _wrapper) connect(_axis, &AxisActions::change_lock_type, _wrapper, &TaskController::change_lock_type);
    // A pinch ate the moves of the finger that turns: it starts again from where it is.
    if (_gesture) connect(_gesture, &GestureHandler::zoom_ended, this, [this] { _drag_anchored = false; });
    // The reflection follows the main camera whenever it moves (zoom, pan, tilt, reset).
    if (_spring_arm) {
        // The nodes are held as plain QObjects, so their property signals are connected by name,
        // at run time.
        for (const char* signal : {SIGNAL(rotationChanged()), SIGNAL(positionChanged()), SIGNAL(spring_lengthChanged())})
            connect(_spring_arm, signal, this, SLOT(update_ref_plane()));
    }
    if (_camera) connect(_camera, SIGNAL(fieldOfViewChanged()), this, SLOT(update_ref_plane()));
    // The stored index and the download flag may have been set before the nodes were found;
    // setting them again applies them to the nodes.
    set_light_setup_index(_light_setup_index);
    set_is_downloading(_is_downloading);
    _env_color = Qt::white;
    set_frame_enabled(true);
    set_input_enabled(true);
}

void TaskModel::on_detach() {
    // The shared material outlives the page: it must not keep this page's textures.
    if (_progress_tween) _progress_tween->stop();
    _clear_shared_textures();
}

void TaskModel::_clear_shared_textures() {
    QObject* m = model_material();
    for (const char* name : TEXTURE_PARAMS) _set_texture_param(m, name, nullptr);
}

void TaskModel::_set_texture_param(QObject* material, const char* name, QObject* texture) {
    if (!material) return;
    // The material's property holds an input object, and the texture is set on that object. A null
    // texture clears it.
    QObject* input = material->property(name).value<QObject*>();
    if (input) input->setProperty("texture", QVariant::fromValue(texture));
    // The shader's "has_..." flag of the same texture.
    const QByteArray flag = QByteArray("has_") + QByteArray(name).mid(int(qstrlen("texture_")));
    // The flag's name comes from cutting the first 8 characters: "texture_albedo" gives
    // "has_albedo".
    material->setProperty(flag.constData(), texture != nullptr);
}

// --- loading ---

QCoro::Task<> TaskModel::init_data(QVariantMap params) {
    // The nodes this method writes to are found in on_ready, so an earlier call returns without
    // effect.
    if (!is_ready()) {
        qWarning() << "TaskModel: init_data before the viewer is ready";
        co_return;
    }
    // Without a given type the viewer shows the model as View.
    task_model_type = params.value(QStringLiteral("task_model_type"), int(VxConstants::View)).toInt();
    // The background may be an image or the path of one; a value of another type is ignored.
    const QVariant background = params.value(QStringLiteral("edit_background"));
    QImage picture;
    QString path;
    if (background.metaType() == QMetaType::fromType<QImage>()) {
        picture = background.value<QImage>();
    } else if (background.typeId() == QMetaType::QString) {
        path = background.toString();
        picture = QImage(path);
    }
    // A path that cannot be read gives a null picture, and the stage stays as it is. A readable
    // file named sky.png is reported as "detail_with_sky.png".
    if (!picture.isNull()) {
        set_image_bg_tex(picture);
        ReportHandler::inst()->event_by_name(ReportHandler::ENTER,
                                             QStringLiteral("detail_with_%1").arg(path.isEmpty() ? QString() : QFileInfo(path).fileName()),
                                             {{QStringLiteral("task_id"), params.value(QStringLiteral("task_id")).toString()}});
    }
    _show_axis_btn = params.value(QStringLiteral("show_axis_btn"), false).toBool();
    _is_feature_item = params.value(QStringLiteral("is_feature_item"), false).toBool();
    co_return;
}

// Without a task id nothing changes, not even the model on show. The parameters are taken by value
// because the coroutine outlives the caller's copy.
QCoro::Task<> TaskModel::load_data(QVariantMap params) {
    const QString id = params.value(QStringLiteral("task_id")).toString();
    if (params.isEmpty() || id.isEmpty()) co_return;
    _is_anim = params.value(QStringLiteral("is_anim"), false).toBool();
    // Set just when given, so the type from init_data stays otherwise.
    if (params.contains(QStringLiteral("task_model_type")))
        task_model_type = params.value(QStringLiteral("task_model_type")).toInt();
    // A model shown for another task leaves the screen before anything else happens.
    if (id != _task_id) vx3d::set_visible(wrapper_node(), false);
    set_task_id(id);
    info = TaskManager::inst()->get_info(id);
    if (_is_anim) {
        handle_is_anim(params);
    } else {
        // Whether the task is rigged is found without waiting for it.
        const QPointer<TaskModel> self(this);
        // The viewer is passed as a parameter and not captured: parameters are copied into the
        // coroutine's frame, while captures would die with the lambda object at the first
        // suspension.
        [](QPointer<TaskModel> self) -> QCoro::Task<> {
            // The record has its own guarded pointer, because the record and the viewer can each
            // disappear during the fetch.
            QPointer<TaskInfo> record = self ? self->info : nullptr;
            if (record && record->sub_tasks.isEmpty() && !record->subs_loaded) {
                const auto answer = co_await record->refresh_detail(true);
                if (record && answer && answer->success) record->subs_loaded = true;
            }
            if (!self) co_return;
            // Read again after the wait, since a load for another task may have replaced it
            // meanwhile.
            record = self->info;
            // A task counts as rigged by its own status or by having at least one
            // "animate_retarget" sub-task.
            bool rigged = record && record->rig_status == QLatin1String("success");
            if (record) {
                for (const QJsonValue& sub : std::as_const(record->sub_tasks))
                    if (sub.toObject().value(QStringLiteral("sub_type")).toString() == QLatin1String("animate_retarget")) rigged = true;
            }
            self->_is_rigged = rigged;
            if (self->_anim_panel) self->_anim_panel->init_data();
        }(self);
    }
    if (task_model_type == VxConstants::View || task_model_type == VxConstants::Background) co_await _load_model();
}

// The order of the keys is the preference: an output with both "model" and "pbr_model" gives
// "model". An empty result makes _load_model refresh the record.
QString TaskModel::_choose_model_url() const {
    if (!info) return {};
    for (const char* key : {"corv_model", "model", "pbr_model"}) {
        const QString k = QString::fromLatin1(key);
        if (info->output.contains(k)) return info->output.value(k).toString();
    }
    return {};
}

QCoro::Task<> TaskModel::_load_model() {
    // Taking a new number ends the load before it: that one's callbacks find their number outdated
    // and return.
    const quint64 generation = ++_load_generation;
    _download_started = false;
    // No byte within 30 s: say so (the download itself goes on). The timer belongs to this load.
    vx::after(this, NO_BYTE_TIMEOUT, [this, generation] {
        if (generation == _load_generation && !_download_started)
            VxModal::inst()->show_toast(FAIL_TOAST, VxToast::ERROR);
    });
    const QPointer<TaskModel> self(this);
    QString url = _choose_model_url();
    // The record may be out of date, so it is refreshed once and asked again before the load
    // counts as failed.
    if (url.isEmpty()) {
        set_is_downloading(false);
        if (info) co_await info->refresh_detail(true);
        if (!self || generation != _load_generation) co_return;
        url = _choose_model_url();
        if (url.isEmpty()) {
            _fail_load(generation, QStringLiteral("the task has no model"));
            co_return;
        }
    }
    _show_loading_state();
    set_is_downloading(true);
    AssetManager::Progress progress{this, [this, generation](qint64 received, qint64 total) {
                                        _on_download_progress(generation, received, total);
                                    }};
    const QString path = co_await AssetManager::inst()->aio_download(url, _task_id, AssetManager::MODEL, progress);
    // During the wait the viewer may have gone or a newer load begun; the viewer is tested first
    // because the second test reads a member.
    if (!self || generation != _load_generation) co_return;
    // Set here too, for a download that ended without a progress call, so the no-byte timer stays
    // quiet.
    _download_started = true;
    if (path.isEmpty()) {
        _fail_load(generation, QStringLiteral("the model could not be downloaded"));
        co_return;
    }
    load_glb(path);
}

void TaskModel::_on_download_progress(quint64 generation, qint64 received, qint64 total) {
    if (generation != _load_generation) return;
    if (received > 0) _download_started = true;
    // With an unknown total the bar stays where it is; 3 MB of 12 MB set it to 0.25.
    if (total > 0) {
        if (TaskLoading3D* effect = ensure_task_loading()) effect->set_loading_progress(double(received) / double(total));
    }
    _sample_fps();
}

void TaskModel::free_task_loading() {
    if (!_task_loading) return;
    // Climbs from the effect to the object directly below the model world, which is the layout
    // root that ensure_task_loading put there. Deleting the effect alone would leave the rest of
    // its layout on the stage.
    QObject* root = _task_loading;
    while (root && vx3d::parent_of(root) && vx3d::parent_of(root) != _model_world) root = vx3d::parent_of(root);
    if (root) root->deleteLater();
    // deleteLater leaves the object alive for now, so the pointer is cleared by hand and the next
    // ensure_task_loading builds a new effect.
    _task_loading = nullptr;
}

// Moves the four maps of the imported material into the shared one. A map the model lacks comes as
// null and clears its input and flag, so no texture of the model before remains.
void TaskModel::use_imported_textures(QObject* imported) {
    QObject* m = model_material();
    if (!m || !imported) return;
    QObject* normal = imported->property("normalMap").value<QObject*>();
    _set_texture_param(m, "texture_albedo", imported->property("baseColorMap").value<QObject*>());
    _set_texture_param(m, "texture_metallic", imported->property("metalnessMap").value<QObject*>());
    _set_texture_param(m, "texture_roughness", imported->property("roughnessMap").value<QObject*>());
    _set_texture_param(m, "texture_normal", normal);
    m->setProperty("normal_enable", normal != nullptr);
    // Quick 3D always draws through a rendering device here.
    m->setProperty("is_compatibility", false);
}

void TaskModel::_show_loading_state() {
    if (TaskLoading3D* effect = ensure_task_loading()) {
        effect->set_visible(true);
        effect->set_tape_visible(true);
    }
}

void TaskModel::load_glb(const QString& path) {
    _show_loading_state();
    set_is_downloading(true);
    _model_path = path;
    // The number is read, not raised: the import belongs to the load that led here, and a newer
    // _load_model makes its result outdated.
    const quint64 generation = _load_generation;
    UtilIO::load_glb_async(path, this, [this, generation, path](QObject* scene, int error, const QString& message) {
        // The callback owns the scene: a path that does not hand it on deletes it.
        if (!is_inside_tree() || generation != _load_generation) {
            delete scene;
            return;
        }
        if (!scene || error != UtilIO::GLB_OK) {
            delete scene;
            // A cached file that cannot be read is dropped, so the next opening downloads it.
            const QString cache = AssetManager::inst()->get_info(QStringLiteral("model.glb"), _task_id, AssetManager::MODEL).save_to;
            // The file is removed when it lies in the cache's folder for this task; one given from
            // elsewhere is left alone.
            const QString folder = QFileInfo(cache).absolutePath();
            if (!path.isEmpty() && QFileInfo(path).absolutePath() == folder && QFile::exists(path)) QFile::remove(path);
            // With the path empty, _on_toggle_change loads the model again instead of turning back
            // to one that is not there.
            _model_path.clear();
            _fail_load(generation, message);
            return;
        }
        _on_glb_loaded(generation, scene, error, message);
    });
}

// The common end of a failed load. An outdated number is ignored, so an old failure puts no
// message over a newer load and does not stop its display.
void TaskModel::_fail_load(quint64 generation, const QString& why) {
    if (generation != _load_generation) return;
    qWarning().noquote() << "TaskModel: loading the model failed:" << why;
    _download_started = true; // the load has ended: the no-byte timer stays quiet
    set_is_downloading(false);
    if (_task_loading) _task_loading->set_visible(false);
    VxModal::inst()->show_toast(FAIL_TOAST, VxToast::ERROR);
    emit load_failed();
}

void TaskModel::_on_glb_loaded(quint64 generation, QObject* scene, int, const QString&) {
    scene->setObjectName(QStringLiteral("task"));
    const bool untextured = info && info->is_z8();
    // A null result means that the wrapper has not taken the scene, which is then still this
    // method's to delete.
    QObject* model = _wrapper ? _wrapper->add_model(scene, untextured) : nullptr;
    if (!model) {
        delete scene;
        _fail_load(generation, QStringLiteral("no wrapper"));
        return;
    }
    if (_gesture) {
        _gesture->disable = false;
        // Applies when the added node is itself a mesh. For meshes further down, _set_reflection
        // sets the limits during the walk below.
        if (vx3d::is_model(model)) {
            QVector3D lo, hi;
            _mesh_aabb_size(model, &lo, &hi);
            _gesture->set_y_move_limits_from_model_aabb(lo, hi, _gesture->spring_length());
        }
    }
    // Cleared before the walk, because the first mesh that gets the shared material schedules the
    // reveal and sets it.
    _reveal_scheduled = false;
    // The start transform runs from the wrapper down to the model, so vertices reach the effect in
    // the space of the wrapper's parent.
    _process_node(model, vx3d::local_transform(wrapper_node()) * vx3d::local_transform(model), untextured);
    vx::after(this, 1.0, [this] { _on_start_anim(); });
    if (_is_feature_item)
        ReportHandler::inst()->event_by_name(ReportHandler::DOWNLOAD, QStringLiteral("glb_loaded"), {{QStringLiteral("task_id"), _task_id}});
}

// Walks the tree depth first and prepares each mesh it meets: floor, material, then the vertices
// for the loading effect. It does not go below a mesh. With several meshes the last one visited
// stays as _mesh_instance and places the floor.
void TaskModel::_process_node(QObject* node, const QMatrix4x4& transform, bool untextured) {
    if (!node) return;
    if (vx3d::is_model(node)) {
        _set_reflection(node);
        _apply_material(node, untextured);
        if (TaskLoading3D* effect = ensure_task_loading()) effect->extract_vertices_to_material(node, transform);
        update_ref_plane();
        return;
    }
    // Below an object that is no 3D node the transform is passed on as it is, without a child's
    // own part.
    const bool is_3d = vx3d::is_node(node);
    for (QObject* child : vx3d::children(node))
        _process_node(child, is_3d ? transform * vx3d::local_transform(child) : transform, untextured);
}

QVector3D TaskModel::_mesh_aabb_size(QObject* mesh, QVector3D* out_min, QVector3D* out_max) const {
    // Without geometry data the size is zero and the two out values are not written, so callers
    // rely on their own starting values.
    const auto data = VxMeshGeometry::data_of(mesh);
    if (!data) return {};
    // The mesh's box in the scene: its eight corners moved there.
    const QMatrix4x4 m = vx3d::scene_transform(mesh);
    // The limits start inverted, so the first corner sets both.
    QVector3D lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the maximum or the minimum of one axis: i = 5, binary 101, gives the
        // maximum x, minimum y and maximum z. All eight are needed, because in a turned box any
        // corner can be the outermost.
        const QVector3D corner(i & 1 ? data->max.x() : data->min.x(), i & 2 ? data->max.y() : data->min.y(),
                               i & 4 ? data->max.z() : data->min.z());
        const QVector3D p = m.map(corner);
        lo = QVector3D(std::min(lo.x(), p.x()), std::min(lo.y(), p.y()), std::min(lo.z(), p.z()));
        hi = QVector3D(std::max(hi.x(), p.x()), std::max(hi.y(), p.y()), std::max(hi.z(), p.z()));
    }
    if (out_min) *out_min = lo;
    if (out_max) *out_max = hi;
    return hi - lo;
}

// Replaces the mesh's first material by the shared one, after moving the imported textures across,
// and prepares the reveal. The other material slots stay as they are.
void TaskModel::_apply_material(QObject* mesh, bool untextured) {
    QList<QObject*> mats = vx3d::materials(mesh);
    if (mats.isEmpty()) return;
    QObject* imported = mats[0];
    if (!imported || !imported->inherits("QQuick3DPrincipledMaterial")) return; // keeps its own; no reveal
    QObject* m = model_material();
    if (!m) return;
    if (untextured) {
        m->setProperty("albedo", QColor(QStringLiteral("#bfbfbf")));
        // The shared material may still hold the textures of the model before, so they are cleared
        // here.
        for (const char* name : TEXTURE_PARAMS) _set_texture_param(m, name, nullptr);
        m->setProperty("normal_enable", false);
        m->setProperty("flat_shading", true);
        m->setProperty("shadow_fac", 3.0);
    } else {
        m->setProperty("albedo", QColor(Qt::white));
        m->setProperty("flat_shading", false);
        m->setProperty("shadow_fac", 1.3);
        use_imported_textures(imported);
    }
    // Quick 3D always draws through a rendering device here.
    m->setProperty("is_compatibility", false);
    mats[0] = m;
    vx3d::set_materials(mesh, mats);
    // Back to the start of the reveal, because the shared material still carries the end value of
    // the last one.
    m->setProperty("progress", 0.0);
    m->setProperty("env_color", _env_color);
    QVector3D lo, hi;
    _mesh_aabb_size(mesh, &lo, &hi);
    // The reveal runs between the mesh's lowest and highest points, measured as heights in the
    // scene.
    m->setProperty("reveal_min", lo.y());
    m->setProperty("reveal_max", hi.y());
    // Each mesh prepared outside a download cuts the delay by a tenth, and the cut stays: 1.0
    // becomes 0.9, then 0.81.
    if (!_is_downloading) _downloading_delay *= 0.9;
    if (_anim_panel && _anim_panel->is_rigging()) return;
    if (_reveal_scheduled) return; // one reveal per import, however many meshes share the material
    _reveal_scheduled = true;
    _schedule_reveal(untextured);
}

// Runs a property from one value to another. A slot given as keep holds the running tween, so a
// new one for the same slot replaces it instead of both writing the property.
void TaskModel::_tween_param(QObject* target, const char* name, const QVariant& from, const QVariant& to, double seconds,
                             QPointer<QAbstractAnimation>* keep, std::function<void()> done) {
    if (!target) return;
    // A tween stopped midway does not emit finished, so the replaced tween's done is not called.
    if (keep && *keep) (*keep)->stop();
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(from);
    tween->setEndValue(to);
    // Adding a half rounds to the nearest millisecond, where plain truncation could lose one: 1.4
    // s gives 1400.
    tween->setDuration(int(seconds * 1000.0 + 0.5));
    // The tween belongs to the viewer and the target does not, so the target may be destroyed
    // while the tween runs.
    const QPointer<QObject> guard(target);
    // Copied because the handler runs after the caller's name pointer may have gone.
    const QByteArray property(name);
    connect(tween, &QVariantAnimation::valueChanged, this, [guard, property](const QVariant& v) {
        if (guard) guard->setProperty(property.constData(), v);
    });
    if (done) connect(tween, &QAbstractAnimation::finished, this, std::move(done));
    tween->start(QAbstractAnimation::DeleteWhenStopped);
    if (keep) *keep = tween;
}

// Sets up the steps of one reveal, timed by d. With d = 2 the loading effect ends its part from
// 1.0 s, the model appears at 1.6 s and is revealed until 3.0 s, the background starts at 2.0 s
// and the wireframe at 2.5 s. Each step tests the load number first, so a newer load silences
// those still waiting.
void TaskModel::_schedule_reveal(bool untextured) {
    const double d = _downloading_delay;
    const quint64 generation = _load_generation;
    auto current = [this, generation] { return generation == _load_generation; };
    vx::after(this, 0.5 * d, [this, d, current] {
        if (current() && _task_loading) _task_loading->loading_done(d);
    });
    vx::after(this, 0.8 * d, [this, current, generation] {
        if (!current()) return;
        // The view is reset while the model is still hidden, so the jump is not seen.
        _on_revert();
        vx3d::set_visible(wrapper_node(), true);
        if (!is_inside_tree()) return;
        QObject* m = model_material();
        _tween_param(m, "progress", m->property("progress"), 1.0, 1.4, &_progress_tween, [this, generation] { _end_reveal(generation); });
    });
    if (untextured && _wrapper && _wrapper->m_wireframe) {
        QObject* wire = _wrapper->m_wireframe;
        // Made transparent now, or the wireframe would show with the model before its own fade
        // begins.
        wire->setProperty("albedo_color", QColor(0, 0, 0, 0));
        vx::after(this, d + 0.5, [this, current, wire = QPointer<QObject>(wire)] {
            if (!current() || !wire) return;
            _tween_param(wire, "albedo_color", QColor(0, 0, 0, 0), QColor::fromRgbF(0, 0, 0, 0.678f), 1.4, &_wire_tween);
        });
    }
    vx::after(this, 1.0 * d, [this, current] {
        if (!current() || !_image_bg) return;
        // value(0) gives null for an empty material list, and the tween is then left out.
        QObject* m = vx3d::materials(_image_bg).value(0);
        if (m) _tween_param(m, "progress", m->property("progress"), 1.0, 0.5, &_bg_tween);
    });
}

// Closes the load: from here on_frame may turn the model by itself and _sample_fps may count slow
// frames.
void TaskModel::_end_reveal(quint64 generation) {
    if (generation != _load_generation) return;
    set_is_downloading(false);
    _start_rotate = true;
    _fps_check_started = true;
    // The limits are taken again, because the reset before the reveal may have changed the
    // wrapper's transform or the arm's length.
    if (_gesture && _mesh_instance) {
        QVector3D lo, hi;
        _mesh_aabb_size(_mesh_instance, &lo, &hi);
        _gesture->set_y_move_limits_from_model_aabb(lo, hi, _gesture->spring_length());
    }
    if (!is_inside_tree()) _clear_shared_textures();
    emit reveal_finished();
}

// --- stage ---

void TaskModel::set_light_setup_index(int index) {
    _light_setup_index = index;
    const QList<QObject*> rig_nodes = vx3d::children(_light_setup);
    // At most one rig is visible. An index outside the children hides them all, and one outside
    // the table gives black ambient light with energy 0.
    for (int i = 0; i < rig_nodes.size(); ++i) vx3d::set_visible(rig_nodes[i], i == index);
    const bool known = index >= 0 && index < rigs().size();
    const QColor ambient = known ? rigs()[index].ambient : QColor(Qt::black);
    const double energy = known ? rigs()[index].energy : 0.0;
    // Quick 3D keeps ambient light on the lights: the rig's key light (its first) carries it.
    if (known && index < rig_nodes.size()) {
        const QList<QObject*> lights = vx3d::children(rig_nodes[index]);
        for (int i = 0; i < lights.size(); ++i) {
            // Energy 2.5 gives the factor 0.55, so an ambient red of 146 arrives as about 80; the
            // factor is capped at 1. The rig's other lights get black, or the ambient light would
            // be added once per light.
            const double k = i == 0 ? std::min(1.0, energy * 0.22) : 0.0;
            lights[i]->setProperty("ambientColor", QColor::fromRgbF(float(ambient.redF() * k), float(ambient.greenF() * k),
                                                                    float(ambient.blueF() * k)));
        }
    }
    if (_environment) {
        _environment->setProperty("vx_ambient_color", ambient);
        _environment->setProperty("vx_ambient_energy", energy);
    }
    if (QObject* m = model_material()) m->setProperty("bg_color", ambient);
    emit light_changed();
}

void TaskModel::_on_change_light() {
    const int count = int(vx3d::children(_light_setup).size());
    // Goes round: with five rigs, index 4 is followed by 0. Without rigs the index is 0, which
    // also avoids a division by zero.
    set_light_setup_index(count > 0 ? (_light_setup_index + 1) % count : 0);
}

// Averages 16 sample points instead of all pixels, so the cost does not grow with the picture. A
// null picture gives white, the colour on_ready starts with.
QColor TaskModel::average_color(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return Qt::white;
    double r = 0, g = 0, b = 0;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Samples the middle of each quarter: a width of 400 gives x = 50, 150, 250 and 350.
            // In a picture one pixel wide all four fall on x = 0.
            const int x = std::clamp(int((column + 0.5) * image.width() / 4), 0, image.width() - 1);
            const int y = std::clamp(int((row + 0.5) * image.height() / 4), 0, image.height() - 1);
            const QColor c = image.pixelColor(x, y);
            r += c.redF();
            g += c.greenF();
            b += c.blueF();
        }
    }
    return QColor::fromRgbF(float(r / 16), float(g / 16), float(b / 16), 1.0f);
}

void TaskModel::set_image_bg_tex(const QImage& texture) {
    // Remembered for _set_reflection, which then draws the floor under a new model as a shadow.
    _show_ref_plane = false;
    vx3d::set_visible(_ref_plane, false);
    vx3d::set_visible(_image_bg, true);
    QQmlEngine* engine = vx3d::engine_of(this);
    // The old textures are deleted at the end, after the material and the environment have been
    // pointed at the new ones, so neither refers to a deleted texture.
    QObject* old = _bg_texture;
    QObject* old_probe = _probe_texture;
    _bg_texture = make_texture(engine, texture, this);
    // The sky is a texture of its own: Quick 3D turns a light probe into a cube map.
    _probe_texture = make_texture(engine, texture.scaled(qMin(texture.width(), 512), qMin(texture.height(), 256)), this);
    if (QObject* m = vx3d::materials(_image_bg).value(0)) {
        if (QObject* input = m->property("bg_tex").value<QObject*>()) input->setProperty("texture", QVariant::fromValue(_bg_texture.data()));
        // Width over height, so 1920 by 1080 gives about 1.78. A null picture gives 1.0 instead of
        // a division by zero.
        m->setProperty("bg_aspect", texture.isNull() || texture.height() == 0 ? 1.0 : double(texture.width()) / texture.height());
    }
    // The picture lights the scene: it becomes the sky the ambient light and reflections come from.
    if (_environment) {
        _environment->setProperty("lightProbe", QVariant::fromValue(_probe_texture.data()));
        _environment->setProperty("probeExposure", 1.8);
    }
    if (old) old->deleteLater();
    if (old_probe) old_probe->deleteLater();
    if (!texture.isNull()) _env_color = average_color(texture);
    // A model already on the stage gets the new colour here; a later one takes _env_color in
    // _apply_material.
    if (_mesh_instance) {
        if (QObject* m = vx3d::materials(_mesh_instance).value(0)) m->setProperty("env_color", _env_color);
    }
}

// Makes the mesh the one that the floor, the mirrored camera and the gesture limits refer to, and
// puts the floor under it.
void TaskModel::_set_reflection(QObject* mesh) {
    _mesh_instance = mesh;
    if (!mesh || !_ref_plane) return;
    QVector3D lo, hi;
    const QVector3D size = _mesh_aabb_size(mesh, &lo, &hi);
    const QVector3D origin = vx3d::scene_transform(mesh).column(3).toVector3D();
    // The floor goes half the mesh's height below its origin: a height of 1.8 with the origin at 0
    // gives -0.9. That is the underside when the origin lies in the middle of the box.
    vx3d::set_position(_ref_plane, QVector3D(origin.x(), origin.y() - size.y() / 2.0f, origin.z()));
    // In animation mode the floor is hidden.
    if (!_is_anim) {
        if (!_show_ref_plane) {
            if (QObject* m = vx3d::materials(_ref_plane).value(0)) m->setProperty("is_shadow", true);
        }
        vx3d::set_visible(_ref_plane, true);
    } else {
        vx3d::set_visible(_ref_plane, false);
    }
    if (_gesture) _gesture->set_y_move_limits_from_model_aabb(lo, hi, _gesture->spring_length());
}

void TaskModel::update_ref_plane() {
    // The camera signals are connected before a model exists, so calls up to then end here.
    if (!_mesh_instance || !_ref_plane || !_camera || !_camera_ref) return;
    const QVector3D size = _mesh_aabb_size(_mesh_instance);
    if (QObject* m = vx3d::materials(_ref_plane).value(0))
        m->setProperty("uv_offset", QVector2D(0.0f, -0.16f * size.y()));
    const double length = _spring_arm ? _spring_arm->property("spring_length").toDouble() : 2.0;
    // An arm length of 2 keeps the main camera's angle. At length 1 the factor is 1.45, so 40
    // degrees become 58; at length 3 it is 0.55, which gives 22.
    const double fov = _camera->property("fieldOfView").toDouble() * (1.0 + 0.45 * (2.0 - length));
    // A perspective camera needs an angle between 0 and 180 degrees, which the formula can leave
    // at extreme arm lengths.
    _camera_ref->setProperty("fieldOfView", std::clamp(fov, 1.0, 179.0));
    // Mirrored in the floor: the height about the plane, and the tilt about the x axis.
    QVector3D position;
    QQuaternion rotation;
    vx3d::decompose(vx3d::scene_transform(_camera), &position, &rotation, nullptr);
    const float plane_y = vx3d::position(_ref_plane).y();
    // Reflects the height about the floor: with the floor at -0.9 and the camera at 0.6, the
    // mirrored camera stands at -2.4.
    position.setY(2.0f * plane_y - position.y());
    QVector3D euler = rotation.toEulerAngles();
    euler.setX(-euler.x());
    vx3d::set_position(_camera_ref, position);
    vx3d::set_rotation(_camera_ref, QQuaternion::fromEulerAngles(euler));
}

// Puts the gestures, the arm, the model and the axis controls back to their start. Clearing the
// arm's rotation also undoes the tilt that on_frame adds from the gyroscope.
void TaskModel::_on_revert() {
    if (_gesture) _gesture->on_reset();
    vx3d::set_rotation(_spring_arm, QQuaternion());
    if (_wrapper) _wrapper->on_reset();
    if (_axis) _axis->on_reset();
}

// Counts slow frames on Android, once a reveal has ended: three are counted and the fourth shows
// the hint, after which the check is over. Fast frames in between do not reset the count.
void TaskModel::_sample_fps() {
    if (Env::PLATFORM != DevicePlatform::ANDROID || !_fps_check_started || fps_low_counts >= 4 || _fps_hint_shown) return;
    const double dt = VxFrameClock::inst().frame_time();
    // A frame time of 0 counts as 60 fps. The limit of 20 fps is a frame time of 0.05 s.
    const double fps = dt > 0 ? 1.0 / dt : 60.0;
    if (fps >= 20.0) return;
    if (fps_low_counts < 3) {
        ++fps_low_counts;
        return;
    }
    _fps_hint_shown = true;
    _fps_check_started = false;
    if (_fps_hint) _fps_hint->setVisible(true);
}

void TaskModel::on_frame(double dt) {
    QObject* wrapper = wrapper_node();
    if (_start_rotate && _wrapper && _wrapper->auto_rotate && wrapper) {
        // A tenth of a radian per second, about 5.7 degrees. Multiplying by dt keeps the speed the
        // same at any frame rate.
        const float degrees = float(-0.1 * dt * 180.0 / M_PI);
        // The step is multiplied from the left, so the model turns about its parent's upright axis
        // even when it is tilted. Normalising keeps rounding errors from building up over many
        // frames.
        vx3d::set_rotation(wrapper, (QQuaternion::fromAxisAndAngle(0, 1, 0, degrees) * vx3d::rotation(wrapper)).normalized());
    }
    const QVector3D rate = Gyroscope::inst()->rotation_rate();
    // A zero rate, as from a device at rest, leaves the arm as it is.
    if (!rate.isNull() && _spring_arm) {
        // Euler angles in radians, each kept within its tilt limit.
        QVector3D e = vx3d::rotation(_spring_arm).toEulerAngles() * float(M_PI / 180.0);
        // The arm turns against the device, and about z a tenth as much: a rate of 0.5 adds -0.005
        // rad about x but -0.0005 about z.
        e += -rate * 0.01f * QVector3D(1.0f, 1.0f, 0.1f);
        for (int i = 0; i < 3; ++i) e[i] = std::clamp(e[i], -angle_max[i], angle_max[i]);
        vx3d::set_rotation(_spring_arm, QQuaternion::fromEulerAngles(e * float(180.0 / M_PI)));
    }
    _sample_fps();
}

bool TaskModel::on_input(const VxInputEvent& event) {
    // A mouse turns the model with its left button; touches pass as they are.
    const bool turning_pointer = event.is_touch || (event.button == Qt::LeftButton || (event.buttons & Qt::LeftButton));
    if (!turning_pointer) return false;
    const QPointF at = mapFromScene(event.scene_position);
    switch (event.type) {
    case VxInputEvent::Press: {
        // A value of -2 means that no pointer holds the drag. While one does, presses of other
        // pointers are turned away.
        if (_drag_point != -2 && _drag_point != event.point_id) return false; // one finger turns
        // A press outside the viewer, or while a modal is open, starts no drag.
        if (!contains(at) || !VxModal::inst()->is_empty()) return false;
        // A press on a control is the control's: only presses on the 3D view turn the model.
        QQuickItem* target = vx::pointer_target_at(window() ? window()->contentItem() : nullptr, event.scene_position);
        if (target && target != this && !target->inherits("QQuick3DViewport")) return false;
        _drag_point = event.point_id;
        _drag_last = at;
        _drag_anchored = true;
        // The press is followed but not claimed; the moves of the dragging pointer are.
        return false;
    }
    case VxInputEvent::Move: {
        if (event.point_id != _drag_point) return false;
        if (!_drag_anchored) {
            // The finger left over by a pinch: it turns from where it is now.
            _drag_last = at;
            _drag_anchored = true;
            return true;
        }
        const QPointF delta = at - _drag_last;
        _drag_last = at;
        // While the model is hidden the position is still followed, so the model does not jump
        // once it is shown again.
        if (_wrapper && !delta.isNull() && wrapper_node() && vx3d::visible(wrapper_node())) _wrapper->on_drag(delta);
        return true;
    }
    case VxInputEvent::Release:
    case VxInputEvent::Cancel:
        // Lifting another finger does not end the drag of the one that turns.
        if (event.point_id == _drag_point) _drag_point = -2;
        return false;
    }
    return false;
}

// --- controls and animation mode ---

void TaskModel::_on_start_anim() {
    // Runs a second after an import and chooses which controls to show. The mode button appears
    // for rigged tasks, and the code below tests its visibility.
    if (_right) _right->setVisible(true);
    show_control(_btn_change, _is_rigged);
    if (_axis) _axis->setVisible(_show_axis_btn);
    if (_is_anim) {
        // The mode button shows animation mode on, so its first tap leaves it.
        if (_btn_change && _is_rigged) _btn_change->set_button_pressed(true);
        if (_actions) _actions->setVisible(false);
        if (_anim_panel) _anim_panel->toggle_show(true);
    } else if (_btn_change && _btn_change->isVisible()) {
        // The button keeps its state over a reload, so the controls follow it: pressed shows the
        // animation panel, released the normal actions. Actions already visible are not shown a
        // second time.
        const bool on = _btn_change->button_pressed();
        if (!on && _actions && !_actions->isVisible()) _actions->toggle_show(true);
        if (_anim_panel) _anim_panel->toggle_show(on);
    } else if (_actions) {
        _actions->toggle_show(true);
    }
}

void TaskModel::handle_is_anim(QVariantMap params) {
    if (params.isEmpty()) return;
    _is_anim = true;
    if (_btn_change && _is_rigged) _btn_change->set_button_pressed(true);
    if (_actions) _actions->setVisible(false);
    if (_right) _right->setVisible(true);
    if (!_anim_panel) return;
    _anim_panel->init_data();
    // With room for another animation the selection dialog opens; at MAX_ANIMS the panel is shown
    // instead.
    if (_anim_panel->get_anim_count() < TaskAnimActions::MAX_ANIMS) _anim_panel->open_select_anim_dialog();
    else _anim_panel->toggle_show(true);
    const QVariantMap anim = params.value(QStringLiteral("anim_data")).toMap();
    if (!anim.isEmpty()) _anim_panel->handle_anim_from_dialog(anim, params.value(QStringLiteral("sub_task")).toMap());
}

// Changes between the normal actions and the animation panel. Switching off also takes an animated
// model from the stage and brings back the plain one.
void TaskModel::_on_toggle_change(bool on) {
    if (_actions) {
        if (on) _actions->setVisible(false);
        else _actions->toggle_show(true);
    }
    if (_anim_panel) {
        _anim_panel->toggle_show(on);
        if (on) _anim_panel->_update_list_interactable();
    }
    if (!on && _has_anim_model) {
        // Hidden before the recorded container is cleared below, since _anim_container reads that
        // record.
        vx3d::set_visible(_anim_container(), false);
        show_default_model_view();
        _has_anim_model = false;
        _anim_container_node = nullptr;
        if (!_model_path.isEmpty() && _wrapper) {
            // Preparing an animated model may have moved _mesh_instance and the floor, so the
            // first mesh of the original model is taken up again.
            QObject* mesh = nullptr;
            for (QObject* n : vx3d::walk(_wrapper->_origin_model)) {
                if (vx3d::is_model(n)) {
                    mesh = n;
                    break;
                }
            }
            if (mesh) {
                _mesh_instance = mesh;
                _set_reflection(mesh);
            }
            _on_revert();
        } else {
            // An empty path means that no plain model was loaded or that its import failed, so it
            // is loaded now.
            _load_model();
        }
    }
    // The released rig button makes _update_skeleton hide the skeleton, should an animated model
    // still be recorded.
    if (!on) {
        if (_anim_panel) _anim_panel->clear_selection();
        if (_btn_rig) _btn_rig->set_button_pressed(false);
        _update_skeleton();
    }
}

QObject* TaskModel::_anim_container() const {
    // The recorded container, or else the first child of the wrapper that holds "task_anim".
    if (_anim_container_node) return _anim_container_node;
    for (QObject* child : vx3d::children(wrapper_node())) {
        for (QObject* grandchild : vx3d::children(child))
            if (grandchild->objectName() == QLatin1String("task_anim")) return child;
    }
    return nullptr;
}

// Records whether an animated model is on the stage, and in which container. Switching off also
// releases the rig button, so the next animated model starts without its skeleton shown.
void TaskModel::set_anim_model_active(bool active, QObject* container) {
    _has_anim_model = active;
    if (active) {
        _anim_container_node = container;
    } else {
        _anim_container_node = nullptr;
        if (_btn_rig) _btn_rig->set_button_pressed(false);
    }
    _update_skeleton();
}

// The one place that sets the rig button and the skeleton. The button is there just for an
// animated model and is disabled during rigging; the skeleton is shown while the button is
// pressed.
void TaskModel::_update_skeleton() {
    if (_btn_rig) {
        show_control(_btn_rig, _has_anim_model);
        _btn_rig->set_disabled(_anim_panel && _anim_panel->is_rigging());
    }
    if (!_has_anim_model) return;
    QObject* container = _anim_container();
    if (!container) return;
    for (QObject* child : vx3d::children(container))
        if (child->objectName() == QLatin1String("skeleton_visualization"))
            vx3d::set_visible(child, _btn_rig && _btn_rig->button_pressed());
}

// Shows the loading effect in place of the model while an animation is prepared. The value is kept
// within 0 to 1, so 1.2 is shown as 1.
void TaskModel::set_anim_loading_progress(double value) {
    if (TaskLoading3D* effect = ensure_task_loading()) {
        effect->set_visible(true);
        effect->set_tape_visible(true);
        effect->set_loading_progress(std::clamp(value, 0.0, 1.0));
    }
    hide_default_model_view();
}

void TaskModel::reset_anim_progress() {
    if (_is_anim) set_anim_loading_progress(0.0);
}

// Drops the animated model and loads the plain one from the start. The wrapper is hidden by the
// progress call and appears again with the reveal of that load.
void TaskModel::load_default_model_after_anim_failed() {
    if (_task_id.isEmpty()) return;
    set_anim_model_active(false);
    set_anim_loading_progress(0.0);
    _load_model();
}

// The wrapper, the original model and its meshes each have a visible flag of their own, so all are
// set; a flag left off would keep its part hidden.
void TaskModel::show_default_model_view() {
    if (_task_loading) _task_loading->set_visible(false);
    if (_wrapper) {
        vx3d::set_visible(_wrapper->_origin_model, true);
        for (QObject* mesh : _wrapper->origin_nodes()) vx3d::set_visible(mesh, true);
    }
    vx3d::set_visible(wrapper_node(), true);
}

// Hiding the wrapper hides everything below it, an animated container included, and leaves the
// flags of those nodes as they are.
void TaskModel::hide_default_model_view() {
    vx3d::set_visible(wrapper_node(), false);
}
