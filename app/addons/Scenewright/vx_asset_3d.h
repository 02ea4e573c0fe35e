#pragma once

#include "engine/vx_gltf_scene.h"
#include "engine/vx_mesh_data.h"

#include <QString>

#include <memory>
#include <mutex>

// What the add-on places: a model file of a task. Several entities may be made from one asset.
struct VXAsset {
    QString id;
    QString name;
    virtual ~VXAsset() = default;
};

struct VXAsset3D : VXAsset {
    QString task_id;
    QString model_url;
    int faces = 0;           // the face limit the model was made with; 0 when unknown
    QString model_save_path; // the downloaded file, once known
};

// The CPU data of a read model file, kept for the export: the read scene and, baked once on
// first use (on any thread), one mesh of all its triangles in model space. The copies of a task
// share one of these.
class VXCachedMesh {
public:
    explicit VXCachedMesh(std::shared_ptr<const VxGltfScene> scene) : _scene(std::move(scene)) {}

    const std::shared_ptr<const VxGltfScene>& scene() const { return _scene; }
    int triangle_count() const { return _scene ? _scene->triangle_count() : 0; }
    // nullptr when the file has no triangles.
    std::shared_ptr<const VxMeshData> mesh() const;
    // The model-space box of its triangles, from the meshes' boxes (no baking); false without
    // triangles.
    bool bounds(QVector3D* lo, QVector3D* hi) const;

private:
    std::shared_ptr<const VxGltfScene> _scene;
    mutable std::once_flag _baked;
    mutable std::shared_ptr<const VxMeshData> _mesh;
    mutable std::once_flag _boxed;
    mutable bool _has_box = false;
    mutable QVector3D _lo, _hi;
};
