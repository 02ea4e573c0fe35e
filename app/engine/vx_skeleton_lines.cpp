/*
 * Draws the joints of a skin as lines in a second, transparent View3D laid over the given view.
 * joints_of() supplies the joints with their parent links, the constructor builds one line model
 * for each joint that has a parent, and update() moves the line ends. Nothing here listens for
 * changes, so update() has to be called again whenever the pose, the camera or the visibility
 * changes. Line ends are held in the local coordinates of the space, and the overlay's root node
 * takes over that space's scene transform.
 */
#include "engine/vx_skeleton_lines.h"

#include "engine/vx_3d.h"
#include "engine/vx_gltf_builder.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QtQuick3D/qquick3dgeometry.h>

namespace {

// One line segment, rebuilt in place.
class LineGeometry : public QQuick3DGeometry {
public:
    LineGeometry() {
        setPrimitiveType(QQuick3DGeometry::PrimitiveType::Lines);
        // A vertex is three packed floats, 12 bytes, so a segment is two vertices in 24 bytes and
        // needs no index data.
        setStride(3 * sizeof(float));
        addAttribute(QQuick3DGeometry::Attribute::PositionSemantic, 0, QQuick3DGeometry::Attribute::F32Type);
    }
    void set_segment(const QVector3D& a, const QVector3D& b) {
        const float v[6] = {a.x(), a.y(), a.z(), b.x(), b.y(), b.z()};
        setVertexData(QByteArray(reinterpret_cast<const char*>(v), sizeof(v)));
        // The ends come in no fixed order, so each axis is sorted on its own: (1,0,5) and (0,2,3)
        // give bounds from (0,0,3) to (1,2,5).
        setBounds(QVector3D(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::min(a.z(), b.z())),
                  QVector3D(std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::max(a.z(), b.z())));
        update();
    }
};

// Starts hidden until the first update() decides whether to show it. The constructor finds the
// camera and the root node by these object names, so both places must change together.
const char* OVERLAY_QML = R"(
import QtQuick
import QtQuick3D
View3D {
    anchors.fill: parent
    visible: false
    environment: SceneEnvironment { backgroundMode: SceneEnvironment.Transparent }
    camera: overlay_camera
    PerspectiveCamera { id: overlay_camera; objectName: "overlay_camera" }
    Node { objectName: "overlay_root" }
}
)";

} // namespace

QList<VxSkeletonLines::Joint> VxSkeletonLines::joints_of(QObject* root) {
    QList<Joint> out;
    if (!root) return out;
    std::shared_ptr<VxGltfAssets> assets;
    for (QObject* node : vx3d::walk(root))
        if ((assets = VxGltfAssets::of(node))) break;
    if (!assets || assets->scene()->skins.isEmpty()) return out;
    const VxGltfScene& scene = *assets->scene();
    // Only the first skin is used. `parent` is a position in this list, not a node index: with
    // joints 4, 7 and 9, where node 7 is a child of node 4, the second joint gets parent 0.
    const QList<int>& joints = scene.skins.first().joints;
    for (int j : joints) {
        Joint joint;
        joint.node = assets->nodes.value(j);
        joint.name = scene.nodes.value(j).name;
        // The nearest ancestor that is a joint of the skin.
        for (int k = 0; k < joints.size() && joint.parent < 0; ++k)
            if (scene.nodes.value(joints[k]).children.contains(j)) joint.parent = k;
        out.append(joint);
    }
    return out;
}

VxSkeletonLines::VxSkeletonLines(QObject* space, QQuickItem* view, QObject* camera, QList<Joint> joints)
    : _space(space), _camera(camera), _joints(std::move(joints)) {
    QQmlEngine* engine = view ? qmlEngine(view) : nullptr;
    if (!engine && space) engine = vx3d::engine_of(space);
    // Without an engine no overlay and no lines are built, and the joint list is all the object
    // holds.
    if (!engine) return;
    QQmlComponent component(engine);
    component.setData(OVERLAY_QML, QUrl(QStringLiteral("qrc:/engine/skeleton_overlay.qml")));
    QObject* made = component.create();
    _overlay = qobject_cast<QQuickItem*>(made);
    if (!_overlay) {
        delete made;
        return;
    }
    // The visual parent gives the overlay the area it fills; the QObject parent makes the view own
    // it, so it is deleted along with the view.
    _overlay->setParentItem(view);
    _overlay->setParent(view);
    _overlay_camera = _overlay->findChild<QObject*>(QStringLiteral("overlay_camera"));
    _overlay_root = _overlay->findChild<QObject*>(QStringLiteral("overlay_root"));
    QObject* material = vx3d::create(engine, QStringLiteral("PrincipledMaterial"));
    if (material) {
        material->setParent(_overlay);
        material->setProperty("lighting", QStringLiteral("NoLighting"));
        material->setProperty("baseColor", QColor::fromRgbF(0.0f, 1.0f, 0.0f, 0.8f));
        material->setProperty("alphaMode", QStringLiteral("Blend"));
    }
    for (int i = 0; i < _joints.size(); ++i) {
        // A joint without a parent has nothing to be joined to: a skin of 20 joints with a single
        // root gives 19 lines.
        if (_joints[i].parent < 0) continue;
        QObject* model = vx3d::create(engine, QStringLiteral("Model"));
        if (!model) continue;
        auto* geometry = new LineGeometry();
        geometry->setParent(model);
        model->setObjectName(QStringLiteral("line_") + _joints[i].name);
        model->setProperty("bone_idx", i);
        model->setProperty("parent_bone_idx", _joints[i].parent);
        model->setProperty("geometry", QVariant::fromValue(static_cast<QQuick3DGeometry*>(geometry)));
        if (material) vx3d::set_materials(model, {material});
        vx3d::set_parent(model, _overlay_root);
        _lines.append({model, geometry, i, _joints[i].parent, {}, {}});
    }
}

VxSkeletonLines::~VxSkeletonLines() {
    if (_overlay) _overlay->deleteLater();
}

QList<QObject*> VxSkeletonLines::line_nodes() const {
    QList<QObject*> out;
    for (const Line& l : _lines)
        if (l.model) out.append(l.model);
    return out;
}

QList<std::pair<QVector3D, QVector3D>> VxSkeletonLines::segments() const {
    QList<std::pair<QVector3D, QVector3D>> out;
    for (const Line& l : _lines) out.append({l.a, l.b});
    return out;
}

// Returns false once the space is gone, or when there are lines but none has both of its joints. A
// hidden space returns true early and leaves the line ends as they were.
bool VxSkeletonLines::update() {
    if (!_space) return false;
    const bool shown = vx3d::visible(_space);
    if (_overlay) _overlay->setVisible(shown);
    if (!shown) return true;
    const QMatrix4x4 space = vx3d::scene_transform(_space);
    const QMatrix4x4 to_space = space.inverted();
    bool any = false;
    for (Line& l : _lines) {
        QObject* bone = _joints.value(l.bone).node;
        QObject* parent = _joints.value(l.parent).node;
        if (!bone || !parent) continue;
        any = true;
        // Mapping the origin through a joint's scene transform gives its scene position, and the
        // inverse brings that into the space. With the space moved to x 10 and a joint at scene x
        // 12, the stored x is 2, and the root's own transform puts it back at 12.
        l.a = to_space.map(vx3d::scene_transform(parent).map(QVector3D()));
        l.b = to_space.map(vx3d::scene_transform(bone).map(QVector3D()));
        // LineGeometry has no Q_OBJECT macro, so the checked cast stops at its base class. The
        // static cast relies on the constructor storing only LineGeometry objects in `_lines`.
        if (auto* g = static_cast<LineGeometry*>(qobject_cast<QQuick3DGeometry*>(l.geometry.data()))) g->set_segment(l.a, l.b);
    }
    if (_overlay_root) vx3d::set_local_transform(_overlay_root, space);
    if (_overlay_camera && _camera) {
        vx3d::set_local_transform(_overlay_camera, vx3d::scene_transform(_camera));
        // The overlay camera needs the same lens values as well as the same transform; otherwise
        // the lines would not lie over the joints.
        for (const char* p : {"fieldOfView", "clipNear", "clipFar", "fieldOfViewOrientation"})
            _overlay_camera->setProperty(p, _camera->property(p));
    }
    return any || _lines.isEmpty();
}
