#include "addons/Scenewright/vx_asset_3d.h"

#include "engine/vx_gltf_writer.h"

std::shared_ptr<const VxMeshData> VXCachedMesh::mesh() const {
    std::call_once(_baked, [this] {
        if (_scene) _mesh = VxGltfWriter::bake_model_space(*_scene);
    });
    return _mesh;
}
