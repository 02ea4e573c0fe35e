/*
 * Represents one placed model: an outer node for position, rotation and scale, an inner detail
 * node for the tilt, and the loaded model beneath them. Loading runs as a coroutine that downloads
 * the file, takes a mesh already cached for its path or reads the file, and ends in finish() or
 * fail(). The loading effect follows through the progress and completion signals. The entity can
 * be destroyed during the waits, so the asynchronous steps hold it through a QPointer and check it
 * before use.
 */
#include "addons/Scenewright/vx_entity_3d.h"

#include "addons/Scenewright/vx_entity_manager.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "engine/vx_layout_loader.h"
#include "widgets/task/task_loading_3d.h"
#include "engine/vx_3d.h"
#include "engine/vx_gltf_builder.h"
#include "engine/vx_gltf_loader.h"
#include "scripts/manager/asset_manager.h"

#include <QCoroTask>
#include <QDebug>
#include <QFile>

#include <cmath>

// The detail node hangs under the given node, so a tilt leaves the entity's own rotation
// unchanged. Without a node the entity still exists, but its transform getters return defaults and
// its setters do nothing.
VXEntity3D::VXEntity3D(QSharedPointer<VXAsset3D> asset_, QObject* node, QObject* parent)
    : QObject(parent), asset(std::move(asset_)), _node(node) {
    if (_node) {
        _detail = vx3d::create(vx3d::engine_of(_node), QStringLiteral("Node"));
        if (_detail) {
            _detail->setObjectName(QStringLiteral("detail"));
            vx3d::set_parent(_detail, _node);
        }
    }
}

// The entity owns the node it was given and deletes it with itself.
VXEntity3D::~VXEntity3D() {
    if (_node) {
        vx3d::set_parent(_node, nullptr);
        delete _node;
    }
}

QString VXEntity3D::name() const { return _node ? _node->objectName() : objectName(); }

void VXEntity3D::set_name(const QString& name) {
    setObjectName(name);
    if (_node) _node->setObjectName(name);
}

void VXEntity3D::set_loading_progress(double value) {
    // The range is 0 to 2: a finished download stands at 1, a built model at 2. Repeated values
    // send no signal.
    value = std::clamp(value, 0.0, 2.0);
    if (value == _progress) return;
    _progress = value;
    emit loading_progress_changed(value);
}

TaskLoading3D* VXEntity3D::task_loading() const { return _task_loading; }

void VXEntity3D::show_loading_animation() {
    // At most one effect per entity, and none once the model is there.
    if (_task_loading || !_node || _model) return;
    QObject* root = VxLayoutLoader::of(vx3d::engine_of(_node)).instantiate_object(TaskLoading3D::LAYOUT);
    auto* effect = root ? root->findChild<TaskLoading3D*>() : nullptr;
    // A layout without the effect only costs the animation; loading does not depend on it.
    if (!effect) {
        delete root;
        return;
    }
    root->setObjectName(TaskLoading3D::NODE_NAME);
    vx3d::set_parent(root, _node);
    effect->camera = VXGameManager::get_instance()->current_camera;
    effect->need_face_camera = true;
    effect->on_ready();
    effect->set_visible(true);
    _task_loading = effect;
    // The download is the first half of the entity's 0..2 progress, the read the second.
    connect(this, &VXEntity3D::loading_progress_changed, effect, [effect](double v) { effect->set_loading_progress(v / 2.0); });
    // The effect is the context object, so Qt drops the connection when it is destroyed and the
    // captured pointer is not used after that.
    connect(this, &VXEntity3D::loading_completed, effect, [this, effect] {
        // The particles gather on the model's vertices, in the entity's own space.
        const QMatrix4x4 to_entity = vx3d::scene_transform(_node).inverted();
        // Each part's scene transform is taken back into entity space: with the entity at x = 3,
        // unrotated and unscaled, a vertex at scene x = 3.5 ends up at 0.5. finish() sets _model
        // before the signal, so there is something to walk.
        for (QObject* n : vx3d::walk(_model))
            if (vx3d::is_model(n)) effect->extract_vertices_to_material(n, to_entity * vx3d::scene_transform(n));
        effect->loading_done(0.0);
    });
}

void VXEntity3D::load_mesh_from_asset() {
    // A second call during loading or after success does nothing; after a failure it starts again,
    // since fail() clears is_loading.
    if (!asset || is_loading || _model) return;
    is_loading = true;
    set_loading_progress(0);
    // The pointer is a parameter and not a capture on purpose: the lambda object is gone once this
    // statement ends, while the coroutine keeps its own copy of its parameters across the wait.
    [](QPointer<VXEntity3D> self) -> QCoro::Task<> {
        const QSharedPointer<VXAsset3D> asset = self->asset;
        // An unknown total would give no fraction, so it reports nothing. 5 of 20 received gives
        // 0.25.
        AssetManager::Progress progress{self.data(), [self](qint64 received, qint64 total) {
                                            if (self && total > 0) self->set_loading_progress(double(received) / double(total));
                                        }};
        const QString path = co_await AssetManager::inst()->aio_download(asset->model_url, asset->task_id,
                                                                           AssetManager::MODEL, progress);
        // The entity may have been deleted during the download; the local asset pointer stays
        // valid, self does not.
        if (!self) co_return;
        if (path.isEmpty()) {
            self->fail(QStringLiteral("the model could not be downloaded"));
            co_return;
        }
        asset->model_save_path = path;
        self->set_loading_progress(1);
        // Another copy of the same file may have been read meanwhile.
        if (const auto shared = VXEntityManager::get_instance()->cached_mesh_for(path)) {
            // Copies share the CPU data, but each gets a model object of its own from the builder.
            self->finish(shared, VxGltfBuilder::build(shared->scene(), vx3d::engine_of(self->_node)));
            co_return;
        }
        VxGltfLoader::inst().load(path, self.data(), [self, path](const VxGltfReader::Result& result) {
            if (!self) return;
            if (!result.ok()) {
                // A cached file that does not read would fail every later placement as well.
                QFile::remove(path);
                self->fail(result.error);
                return;
            }
            // Looked up again because another entity may have finished reading the same file
            // during this read; taking its mesh keeps one shared copy per path.
            auto mesh = VXEntityManager::get_instance()->cached_mesh_for(path);
            if (!mesh) {
                mesh = std::make_shared<VXCachedMesh>(result.scene);
                VXEntityManager::get_instance()->keep_cached_mesh(path, mesh);
            }
            self->finish(mesh, VxGltfBuilder::build(mesh->scene(), vx3d::engine_of(self->_node)));
        });
    }(this);
}

// The model is attached and is_loading cleared before the progress and completion signals, so
// listeners find a finished entity. A null model ends in fail() with nothing changed here.
void VXEntity3D::finish(const std::shared_ptr<const VXCachedMesh>& mesh, QObject* model) {
    if (!model) {
        fail(QStringLiteral("the model could not be built"));
        return;
    }
    cached_mesh = mesh;
    _model = model;
    // Under the detail node the model follows the tilt; the outer node is the fallback when there
    // is none.
    vx3d::set_parent(model, _detail ? _detail.data() : _node.data());
    is_loading = false;
    set_loading_progress(2);
    emit loading_completed(this);
}

void VXEntity3D::fail(const QString& reason) {
    qDebug().noquote() << "entity" << name() << "failed to load:" << reason;
    // Cleared before the signal, so a listener may start the load again. The progress stays where
    // it stopped.
    is_loading = false;
    emit loading_failed(this, reason);
}

QMatrix4x4 VXEntity3D::global_transform() const { return _node ? vx3d::scene_transform(_node) : QMatrix4x4(); }

// The fourth column of the matrix is the translation.
QVector3D VXEntity3D::global_position() const { return global_transform().column(3).toVector3D(); }

void VXEntity3D::set_global_position(const QVector3D& position) {
    if (!_node) return;
    const QObject* parent = vx3d::parent_of(_node);
    // A parent that is not a 3D node counts as identity. Under an unrotated, unscaled parent at x
    // = 2, the global x = 5 becomes the local x = 3.
    const QMatrix4x4 parent_global = parent && vx3d::is_node(parent) ? vx3d::scene_transform(parent) : QMatrix4x4();
    vx3d::set_position(_node, parent_global.inverted().map(position));
}

QVector3D VXEntity3D::scale() const { return _node ? vx3d::scale(_node) : QVector3D(1, 1, 1); }
void VXEntity3D::set_scale(const QVector3D& scale) {
    if (_node) vx3d::set_scale(_node, scale);
}
QQuaternion VXEntity3D::rotation() const { return _node ? vx3d::rotation(_node) : QQuaternion(); }
void VXEntity3D::set_rotation(const QQuaternion& rotation) {
    if (_node) vx3d::set_rotation(_node, rotation);
}

QQuaternion VXEntity3D::get_detail_rotation_quat() const { return _detail ? vx3d::rotation(_detail) : QQuaternion(); }
void VXEntity3D::set_detail_rotation_quat(const QQuaternion& rotation) {
    // Repeated small turns multiply rounding errors into the quaternion; normalizing keeps it a
    // pure rotation.
    if (_detail) vx3d::set_rotation(_detail, rotation.normalized());
}

// Radians here, degrees in Qt's Euler functions. Reading back after setting may give other angles
// for the same rotation.
QVector3D VXEntity3D::model_detail_rotation() const {
    const QVector3D degrees = get_detail_rotation_quat().toEulerAngles();
    return degrees * float(M_PI / 180.0);
}
void VXEntity3D::set_model_detail_rotation(const QVector3D& radians) {
    const QVector3D d = radians * float(180.0 / M_PI);
    set_detail_rotation_quat(QQuaternion::fromEulerAngles(d));
}

// Includes the tilt, unlike global_transform(), so it is the transform the model hangs from.
QMatrix4x4 VXEntity3D::get_render_transform() const {
    return _detail ? vx3d::scene_transform(_detail) : global_transform();
}
