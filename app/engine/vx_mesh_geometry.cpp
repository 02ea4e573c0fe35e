/*
 * Describes shared mesh bytes to Quick 3D as vertex attributes, an index buffer and one subset per
 * surface, and finds those bytes again from a model that draws them.
 */
#include "engine/vx_mesh_geometry.h"

VxMeshGeometry::VxMeshGeometry(std::shared_ptr<const VxMeshData> data, QQuick3DObject* parent)
    : QQuick3DGeometry(parent), _data(std::move(data)) {
    // Null data leaves an empty geometry, for which surface_count() is 0.
    if (!_data) return;
    using A = QQuick3DGeometry::Attribute;
    setPrimitiveType(_data->primitive == VxMeshData::Lines ? PrimitiveType::Lines : PrimitiveType::Triangles);
    setStride(_data->stride);
    setVertexData(_data->vertices);
    setIndexData(_data->indices);
    setBounds(_data->min, _data->max);
    addAttribute(A::PositionSemantic, _data->position_offset, A::F32Type);
    // Optional attributes are declared when the vertices hold them; 0 is a valid offset, -1 means
    // absent.
    if (_data->normal_offset >= 0) addAttribute(A::NormalSemantic, _data->normal_offset, A::F32Type);
    if (_data->uv0_offset >= 0) addAttribute(A::TexCoord0Semantic, _data->uv0_offset, A::F32Type);
    if (_data->joints_offset >= 0) addAttribute(A::JointSemantic, _data->joints_offset, A::I32Type);
    if (_data->weights_offset >= 0) addAttribute(A::WeightSemantic, _data->weights_offset, A::F32Type);
    addAttribute(A::IndexSemantic, 0, A::U32Type);
    for (const VxMeshData::Surface& s : _data->surfaces)
        addSubset(int(s.index_offset), int(s.index_count), s.min, s.max);
}

std::shared_ptr<const VxMeshData> VxMeshGeometry::data_of(const QObject* model) {
    if (!model) return nullptr;
    // A missing property or a geometry of another class ends as null here, since qobject_cast
    // accepts null.
    const auto* geometry = qobject_cast<const VxMeshGeometry*>(model->property("geometry").value<QQuick3DGeometry*>());
    return geometry ? geometry->mesh_data() : nullptr;
}
