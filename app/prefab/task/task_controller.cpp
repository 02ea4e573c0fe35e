/*
 * Shows one model under a node, turns that node with the user's drags and swaps the model's look.
 * set_node comes first, then add_model, which moves the meshes out of the given scene and lists
 * them in _origin_nodes. The toggles build their copies from that list when they have none and
 * otherwise only change visibility. Copies are kept per mesh in _wireframe_nodes and
 * _whitemodel_nodes until the next add_model empties both maps. Drags rotate the node, not the
 * meshes, so originals and copies turn together.
 */
#include "prefab/task/task_controller.h"

#include "engine/vx_3d.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_mesh_geometry.h"
#include "scripts/utils/util_io.h"

#include <QColor>
#include <QDebug>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace {

// A step wrapped into [lo, hi).
double wrap(double value, double lo, double hi) {
    // fmod keeps the sign of its first argument, so a negative rest is lifted by one span. In
    // [-180, 180), 190 gives fmod(370, 360) = 10 and so -170, while -190 gives -10, then 350, and
    // so 170. An empty range yields lo.
    const double span = hi - lo;
    if (span <= 0) return lo;
    double v = std::fmod(value - lo, span);
    if (v < 0) v += span;
    return v + lo;
}

QString mesh_name(const QObject* mesh) {
    return mesh ? mesh->objectName() : QString();
}

} // namespace

TaskController::TaskController(QObject* parent) : QObject(parent) {}

TaskController::~TaskController() = default;

QQuaternion TaskController::start_rotation() {
    return QQuaternion::fromEulerAngles(0, -90, 0);
}

void TaskController::componentComplete() {
    set_node(parent());
}

void TaskController::set_node(QObject* node) {
    _node = node;
    if (!_node) return;
    vx3d::set_rotation(_node, start_rotation());
    // Built once and kept for later nodes, with the controller as owner. If it could not be built,
    // the next set_node tries again.
    if (!m_wireframe) {
        QQmlEngine* engine = vx3d::engine_of(_node);
        QObject* material = VxLayoutLoader::of(engine).instantiate_object(WIREFRAME_MATERIAL);
        if (material) {
            material->setParent(this);
            m_wireframe = material;
        }
    }
}

QList<QObject*> TaskController::origin_nodes() const {
    QList<QObject*> out;
    for (const auto& n : _origin_nodes)
        if (n) out.append(n);
    return out;
}

// change_lock_type alters only the current lock, so a reset returns to lock_type. The view mode is
// left as it is.
void TaskController::on_reset() {
    vx3d::set_rotation(_node, start_rotation());
    _current_lock_type = lock_type;
    auto_rotate = true;
}

void TaskController::change_lock_type(int type) {
    _current_lock_type = type;
}

void TaskController::_free_model() {
    // A second adoption replaces the first: the meshes, their overlays (children) and the copies
    // go, so two models never show at once.
    auto drop = [](QObject* node) {
        if (!node) return;
        // Detached at once because deleteLater waits for the event loop, and the old model would
        // stay on show until then.
        vx3d::set_parent(node, nullptr);
        node->deleteLater();
    };
    for (const auto& copy : std::as_const(_whitemodel_nodes)) drop(copy);
    for (const auto& copy : std::as_const(_wireframe_nodes)) drop(copy);
    for (const auto& mesh : std::as_const(_origin_nodes)) drop(mesh);
    // The toggles build copies only while their map is empty, so clearing the maps is what makes
    // them build again for the next model.
    _whitemodel_nodes.clear();
    _wireframe_nodes.clear();
    _origin_nodes.clear();
    _origin_model = nullptr;
}

QObject* TaskController::add_model(QObject* scene, bool add_wireframe) {
    if (!_node || !scene) return nullptr;
    on_reset();
    _free_model();
    vx3d::set_parent(scene, _node);
    // The walk is taken as a list beforehand, because the loop moves meshes out of the tree it
    // describes.
    const QList<QObject*> order = vx3d::walk(scene);
    bool skinned = false;
    for (QObject* n : order) {
        _origin_model = n;
        if (!vx3d::is_model(n)) continue;
        // The scene's own transforms would be lost to a mesh that leaves it; keeping the global
        // placement carries them over into the mesh.
        vx3d::reparent_keep_global(n, _node);
        _origin_nodes.append(n);
        skinned = skinned || n->property("skin").value<QObject*>();
    }
    if (add_wireframe) {
        for (const auto& mesh : std::as_const(_origin_nodes)) {
            const auto lines = UtilIO::create_wireframe_mesh(VxMeshGeometry::data_of(mesh));
            if (!lines || lines->surfaces.isEmpty()) continue;
            QObject* overlay = vx3d::create(vx3d::engine_of(_node), QStringLiteral("Model"));
            if (!overlay) continue;
            // The prefix in the name is how the toggles tell an overlay from a real mesh and skip
            // it.
            overlay->setObjectName(Z8_PREFIX + mesh_name(mesh) + QStringLiteral("_Wireframe"));
            auto* geometry = new VxMeshGeometry(lines, nullptr);
            geometry->setParent(overlay);
            overlay->setProperty("geometry", QVariant::fromValue(static_cast<QQuick3DGeometry*>(geometry)));
            vx3d::set_materials(overlay, QList<QObject*>(lines->surfaces.size(), m_wireframe.data()));
            vx3d::set_parent(overlay, mesh);
        }
    }
    if (skinned) {
        // The skins' joints live in the scene's own nodes: the scene stays, out of sight.
        vx3d::set_visible(scene, true);
    } else {
        vx3d::set_parent(scene, nullptr);
        scene->deleteLater();
    }
    return _origin_model;
}

void TaskController::on_drag(const QPointF& relative) {
    if (!_node) return;
    auto_rotate = false;
    QQuaternion q = vx3d::rotation(_node);
    const double sensitivity = mouse_sensitivity;
    auto turn = [&q](const QVector3D& axis, double degrees) {
        // Multiplying from the left turns about the fixed axes of the node's parent, so a sideways
        // drag acts the same in any pose. Normalizing stops rounding errors from adding up over
        // many drags.
        q = (QQuaternion::fromAxisAndAngle(axis, float(degrees)) * q).normalized();
    };
    // The limits apply to the step of one call, not to the total tilt. With a sensitivity of 0.5
    // and limits of -90 and 90, a move of 40 turns 20 degrees, and one of 300 is cut from 150 to
    // 90.
    const double pitch = std::clamp(relative.y() * sensitivity, min_pitch, max_pitch);
    const double yaw = wrap(relative.x() * sensitivity, min_yaw, max_yaw);
    switch (_current_lock_type) {
    case NONE:
        turn(QVector3D(1, 0, 0), pitch);
        turn(QVector3D(0, 1, 0), yaw);
        break;
    // X and Y name the drag direction that still works: X takes sideways moves, which turn about
    // the y axis, and Y takes vertical ones.
    case X:
        turn(QVector3D(0, 1, 0), yaw);
        break;
    case Y:
        turn(QVector3D(1, 0, 0), pitch);
        break;
    case Z:
        // About the forward axis (towards the scene, -z): the top follows the finger.
        turn(QVector3D(0, 0, -1), yaw);
        break;
    }
    vx3d::set_rotation(_node, q);
}

QList<QObject*> TaskController::_copy_roots() const {
    // Every adopted mesh, so a file of several meshes keeps all of them in each mode; for the
    // service's single-mesh files this is the model node.
    QList<QObject*> roots = origin_nodes();
    if (roots.isEmpty() && _origin_model) roots.append(_origin_model);
    return roots;
}

QObject* TaskController::_untextured_material() {
    // One material serves all white copies and belongs to the controller, so it outlives a change
    // of model.
    if (!_white_material) {
        QObject* m = vx3d::create(vx3d::engine_of(_node), QStringLiteral("PrincipledMaterial"));
        if (m) {
            m->setParent(this);
            m->setProperty("baseColor", QColor(QStringLiteral("#757575")));
            m->setProperty("metalness", 0.0);
            m->setProperty("roughness", 0.8);
        }
        _white_material = m;
    }
    return _white_material;
}

void TaskController::toggle_wireframe(bool on) {
    if (_wireframe_nodes.isEmpty()) {
        QList<QObject*> stack = _copy_roots();
        std::reverse(stack.begin(), stack.end());
        while (!stack.isEmpty()) {
            QObject* n = stack.takeLast();
            bool descend = true;
            if (vx3d::is_model(n) && !_wireframe_nodes.contains(n)) {
                if (n->objectName().contains(Z8_PREFIX)) continue; // an overlay and its subtree
                const auto lines = UtilIO::create_wireframe_mesh(VxMeshGeometry::data_of(n));
                if (!lines || lines->surfaces.isEmpty()) {
                    descend = false;
                } else if (QObject* copy = vx3d::create(vx3d::engine_of(_node), QStringLiteral("Model"))) {
                    copy->setObjectName(mesh_name(n) + QStringLiteral("_Wireframe"));
                    auto* geometry = new VxMeshGeometry(lines, nullptr);
                    geometry->setParent(copy);
                    copy->setProperty("geometry", QVariant::fromValue(static_cast<QQuick3DGeometry*>(geometry)));
                    QObject* material = UtilIO::create_wireframe_material(vx3d::engine_of(_node));
                    if (material) material->setParent(copy);
                    vx3d::set_materials(copy, QList<QObject*>(lines->surfaces.size(), material));
                    vx3d::set_local_transform(copy, vx3d::local_transform(n));
                    // A sibling of the original, not a child: the original is hidden in this mode,
                    // and a hidden node hides its children too.
                    vx3d::set_parent(copy, vx3d::parent_of(n));
                    _wireframe_nodes.insert(n, copy);
                    vx3d::set_visible(n, true);
                }
            }
            if (!descend) continue;
            const QList<QObject*> kids = vx3d::children(n);
            for (auto it = kids.crbegin(); it != kids.crend(); ++it) stack.append(*it);
        }
    }
    // Untextured copies are not touched here, so a caller changing modes turns the old one off
    // first, then the new one on; the other order would show the originals again.
    for (const auto& copy : std::as_const(_wireframe_nodes))
        if (copy) vx3d::set_visible(copy, on);
    for (QObject* root : _copy_roots()) vx3d::set_visible(root, !on);
}

void TaskController::toggle_untextured(bool on) {
    if (_whitemodel_nodes.isEmpty()) {
        QList<QObject*> all;
        // Everything is collected before the first copy is made, so new copies are not walked and
        // copied themselves.
        for (QObject* root : _copy_roots()) all += vx3d::walk(root);
        for (QObject* n : all) {
            if (!vx3d::is_model(n) || _whitemodel_nodes.contains(n)) continue;
            if (n->objectName().contains(Z8_PREFIX)) continue;
            QObject* copy = vx3d::create(vx3d::engine_of(_node), QStringLiteral("Model"));
            if (!copy) continue;
            copy->setObjectName(mesh_name(n) + QStringLiteral("__WhiteModel"));
            // The copy takes the original's geometry and skin, so it bends with the same joints;
            // only the materials differ, as many as the original has.
            copy->setProperty("geometry", n->property("geometry"));
            copy->setProperty("skin", n->property("skin"));
            vx3d::set_materials(copy, QList<QObject*>(vx3d::materials(n).size(), _untextured_material()));
            vx3d::set_local_transform(copy, vx3d::local_transform(n));
            vx3d::set_parent(copy, vx3d::parent_of(n));
            _whitemodel_nodes.insert(n, copy);
        }
    }
    for (const auto& copy : std::as_const(_whitemodel_nodes))
        if (copy) vx3d::set_visible(copy, on);
    for (const auto& mesh : std::as_const(_origin_nodes))
        if (mesh) vx3d::set_visible(mesh, !on);
}
