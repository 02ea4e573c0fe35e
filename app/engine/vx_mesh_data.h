#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector3D>
#include <QtGlobal>

// The CPU side of one mesh, as the glTF reader prepares it on its worker thread: one interleaved
// vertex buffer and one 32-bit index buffer shared by every surface (a surface is a range of the
// index buffer with its own material). The byte arrays are implicitly shared: the Quick 3D
// geometry that draws the mesh holds the same bytes, so keeping the CPU data costs nothing more,
// and a line mesh over the same vertices shares them too.
struct VxMeshData {
    enum Primitive { Triangles, Lines };

    struct Surface {
        quint32 index_offset = 0; // first index of the range
        quint32 index_count = 0;
        int material = -1;        // the scene's material index, -1 for none
        QVector3D min, max;       // bounds of the vertices the range uses
    };

    Primitive primitive = Triangles;
    QByteArray vertices;
    int stride = 0;
    int vertex_count = 0;
    // Byte offsets of the attributes inside a vertex, -1 when absent. Positions and normals are
    // three floats, uv0 two floats, joints four 32-bit ints, weights four floats.
    int position_offset = 0;
    int normal_offset = -1;
    int uv0_offset = -1;
    int joints_offset = -1;
    int weights_offset = -1;
    QByteArray indices; // quint32 each
    QList<Surface> surfaces;
    QVector3D min, max;

    int index_count() const { return int(indices.size() / qsizetype(sizeof(quint32))); }
    const quint32* index_data() const { return reinterpret_cast<const quint32*>(indices.constData()); }
    QVector3D position(int vertex) const { return read3(vertex, position_offset); }
    bool has_normals() const { return normal_offset >= 0; }
    QVector3D normal(int vertex) const { return read3(vertex, normal_offset); }
    // Bytes held by this mesh (both buffers).
    qint64 byte_size() const { return vertices.size() + indices.size(); }

private:
    QVector3D read3(int vertex, int offset) const {
        const auto* f = reinterpret_cast<const float*>(vertices.constData() + qsizetype(vertex) * stride + offset);
        return {f[0], f[1], f[2]};
    }
};
