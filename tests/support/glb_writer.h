#pragma once

// Small glTF files written by the tests themselves with tinygltf: a few meshes, materials and
// nodes are described in code, then the model can be spoiled on purpose before it is written.

#include <QByteArray>
#include <QImage>
#include <QQuaternion>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <tiny_gltf.h>

#include <vector>

namespace quorb::test {

class GlbWriter {
public:
    GlbWriter();

    // A mesh of `quads` unit quads side by side along x (two triangles each, indexed, with
    // normals and uvs); returns the mesh index. material -1: none.
    int add_quads(int quads = 1, int material = -1, bool normals = true, bool uvs = true);
    // A mesh with one triangle of three vertices and no indices.
    int add_triangle(int material = -1);
    // A picture embedded through a buffer view ("PNG", "JPG", "WEBP"); returns the texture index.
    int add_texture(const QImage& image, const char* format = "PNG");
    // A metallic-roughness material; textures -1 for none.
    int add_material(int base_color_texture = -1, int normal_texture = -1);
    // A node; returns its index. parent -1: a root of the scene.
    int add_node(const QString& name, int mesh = -1, int parent = -1, const QVector3D& translation = {},
                 const QQuaternion& rotation = {}, const QVector3D& scale = {1, 1, 1});
    // Makes `mesh_node` skinned by two joints (the first at the origin, the second one up),
    // with an animation "idle"; returns the skin index.
    int add_skin(int mesh_node);
    // Makes `mesh_node` skinned by a chain of joints, the first a root at `origin`, each next one
    // a child one unit above the last (its vertices follow the first two); returns the joints'
    // node indices.
    std::vector<int> add_skin_chain(int mesh_node, const QStringList& names, const QVector3D& origin = {});

    // One channel of a clip: the node, "translation", "rotation", "scale" or "weights", the
    // interpolation ("LINEAR", "STEP", "CUBICSPLINE") and the keys' times and values.
    struct Track {
        int node = -1;
        std::string path;
        std::string interpolation = "LINEAR";
        std::vector<float> times;
        std::vector<float> values;
    };
    // A clip of those channels; returns the animation index.
    int add_clip(const QString& name, const std::vector<Track>& tracks);

    tinygltf::Model model;

    QByteArray glb() const;
    QByteArray gltf_json() const; // the JSON form (buffers as data URIs unless given a uri)

    // Writes bytes to a file in `dir`, returning its path.
    static QString save(const QString& dir, const QString& name, const QByteArray& bytes);

    // A big single-mesh model (for the slow half of ordering tests and the benchmark).
    static QByteArray grid(int quads_per_side, const QImage& texture = QImage());

private:
    int view(const void* data, size_t bytes, int target = 0);
    int accessor(const void* data, size_t bytes, int component, int type, size_t count, int target = 0,
                 std::vector<double> min = {}, std::vector<double> max = {});
};

} // namespace quorb::test
