#pragma once

#include "engine/vx_mesh_data.h"

#include <QtQuick3D/qquick3dgeometry.h>

#include <memory>

// A Quick 3D geometry over a mesh's CPU data: the vertex and index arrays are handed to Quick 3D
// as they are (shared, not copied), one subset per surface, so a model's materials map onto the
// surfaces in order. The CPU data stays readable for the wireframe, bounds and target points.
class VxMeshGeometry : public QQuick3DGeometry {
    Q_OBJECT
public:
    explicit VxMeshGeometry(std::shared_ptr<const VxMeshData> data, QQuick3DObject* parent = nullptr);

    const std::shared_ptr<const VxMeshData>& mesh_data() const { return _data; }
    int surface_count() const { return _data ? int(_data->surfaces.size()) : 0; }

    // The mesh data behind a Quick 3D model's geometry, or nullptr when it is not one of ours.
    static std::shared_ptr<const VxMeshData> data_of(const QObject* model);

private:
    std::shared_ptr<const VxMeshData> _data;
};
