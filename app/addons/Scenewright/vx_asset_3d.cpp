/*
 * Derives a single baked mesh and a bounding box from a read scene, each on first request and then
 * reused. The two have separate once flags, so asking for the box does not start the baking, and
 * threads that ask at the same time wait for one computation.
 */
#include "addons/Scenewright/vx_asset_3d.h"

#include "engine/vx_gltf_writer.h"

#include <QMatrix4x4>

#include <functional>

std::shared_ptr<const VxMeshData> VXCachedMesh::mesh() const {
    std::call_once(_baked, [this] {
        if (_scene) _mesh = VxGltfWriter::bake_model_space(*_scene);
    });
    return _mesh;
}

bool VXCachedMesh::bounds(QVector3D* lo, QVector3D* hi) const {
    std::call_once(_boxed, [this] {
        if (!_scene) return;
        // Inverted infinities let the first corner replace both ends.
        QVector3D a(INFINITY, INFINITY, INFINITY), b(-INFINITY, -INFINITY, -INFINITY);
        // Each mesh's box carried by its node transforms (a skinned mesh stays in its bind pose),
        // as the baked mesh has them.
        std::function<void(int, const QMatrix4x4&)> walk = [&](int index, const QMatrix4x4& parent) {
            const VxGltfScene::Node& n = _scene->nodes[index];
            QMatrix4x4 m = parent;
            m.translate(n.translation);
            m.rotate(n.rotation);
            m.scale(n.scale);
            if (n.mesh >= 0) {
                const VxMeshData& mesh = *_scene->meshes[n.mesh];
                if (mesh.primitive == VxMeshData::Triangles && mesh.index_count() > 0) {
                    const QMatrix4x4 t = n.skin >= 0 ? QMatrix4x4() : m;
                    // The bits of c pick the minimum or maximum per axis: c = 5 takes max x, min
                    // y, max z. Eight corners are needed since a rotation can make a different one
                    // the extreme.
                    for (int c = 0; c < 8; ++c) {
                        const QVector3D corner(c & 1 ? mesh.max.x() : mesh.min.x(), c & 2 ? mesh.max.y() : mesh.min.y(),
                                               c & 4 ? mesh.max.z() : mesh.min.z());
                        const QVector3D p = t.map(corner);
                        a = QVector3D(std::min(a.x(), p.x()), std::min(a.y(), p.y()), std::min(a.z(), p.z()));
                        b = QVector3D(std::max(b.x(), p.x()), std::max(b.y(), p.y()), std::max(b.z(), p.z()));
                    }
                    _has_box = true;
                }
            }
            for (int child : n.children) walk(child, m);
        };
        for (int root : _scene->roots) walk(root, QMatrix4x4());
        _lo = a;
        _hi = b;
    });
    // The caller's lo and hi stay untouched in this case.
    if (!_has_box) return false;
    *lo = _lo;
    *hi = _hi;
    return true;
}
