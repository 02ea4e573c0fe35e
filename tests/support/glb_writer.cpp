/*
 * Builds small glTF models in memory for tests and turns them into GLB or JSON bytes. Raw arrays
 * pass through accessor and view into one shared buffer, while the add methods append meshes,
 * materials, nodes, skins and clips to the same model. Parts refer to each other by index, so a
 * caller works upwards: texture, material, mesh, node, then a skin for that node, handing on the
 * indices returned. Nothing is removed or reordered, so an index stays valid for the life of the
 * writer. The grid function runs this whole sequence on a writer of its own.
 */
#include "glb_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cmath>
#include <sstream>

namespace quorb::test {

// Buffer 0 and scene 0 must exist from the start: view appends its bytes to the one and add_node
// lists root nodes in the other, neither checking first.
GlbWriter::GlbWriter() {
    model.asset.version = "2.0";
    model.asset.generator = "quorb tests";
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    model.defaultScene = 0;
}

int GlbWriter::view(const void* data, size_t bytes, int target) {
    auto& buffer = model.buffers[0].data;
    while (buffer.size() % 4 != 0) buffer.push_back(0);
    // The padding above comes before the offset is read, so each view starts on a multiple of 4,
    // as glTF needs for floats and 32-bit indices. After 6 bytes of data the next view starts at
    // 8.
    tinygltf::BufferView v;
    v.buffer = 0;
    v.byteOffset = buffer.size();
    v.byteLength = bytes;
    // A target of 0 means none, and the writer leaves the field out; this suits images, matrices
    // and animation data.
    v.target = target;
    const auto* b = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), b, b + bytes);
    model.bufferViews.push_back(v);
    return int(model.bufferViews.size() - 1);
}

// The byte length and the element count are separate and must agree, as nothing here checks them:
// four VEC3 positions are 48 bytes but a count of 4. Each call makes a new buffer view. The bounds
// may be empty, but glTF demands them for positions and for animation times.
int GlbWriter::accessor(const void* data, size_t bytes, int component, int type, size_t count, int target,
                        std::vector<double> min, std::vector<double> max) {
    tinygltf::Accessor a;
    a.bufferView = view(data, bytes, target);
    a.componentType = component;
    a.type = type;
    a.count = count;
    a.minValues = std::move(min);
    a.maxValues = std::move(max);
    model.accessors.push_back(a);
    return int(model.accessors.size() - 1);
}

// Lays unit squares side by side along x in the plane z = 0. Each has four vertices of its own, so
// neighbours share none: 2 quads give 8 vertices and 12 indices.
int GlbWriter::add_quads(int quads, int material, bool normals, bool uvs) {
    std::vector<float> pos, nrm, uv;
    std::vector<quint32> idx;
    for (int q = 0; q < quads; ++q) {
        const float x = float(q);
        // Must be read before this quad's positions are added. For the second quad it is 4, and
        // the triangles are 4, 5, 6 and 4, 6, 7, counter-clockwise seen from +z, which is where
        // the normals point.
        const quint32 base = quint32(pos.size() / 3);
        pos.insert(pos.end(), {x, 0, 0, x + 1, 0, 0, x + 1, 1, 0, x, 1, 0});
        nrm.insert(nrm.end(), {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
        // In glTF v runs down from the top of the image, so the lower corners at y = 0 get v = 1.
        uv.insert(uv.end(), {0, 1, 1, 1, 1, 0, 0, 0});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    const size_t n = pos.size() / 3;
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    // The last quad starts at x = quads - 1 and ends at quads, which makes that the upper bound in
    // x.
    p.attributes["POSITION"] = accessor(pos.data(), pos.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n,
                                        TINYGLTF_TARGET_ARRAY_BUFFER, {0, 0, 0}, {double(quads), 1, 0});
    if (normals)
        p.attributes["NORMAL"] = accessor(nrm.data(), nrm.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
    if (uvs) p.attributes["TEXCOORD_0"] = accessor(uv.data(), uv.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, n);
    p.indices = accessor(idx.data(), idx.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, idx.size());
    p.material = material;
    tinygltf::Mesh mesh;
    mesh.name = "quads";
    mesh.primitives.push_back(p);
    model.meshes.push_back(mesh);
    return int(model.meshes.size() - 1);
}

// The mesh has no indices, normals or texture coordinates; its three vertices are drawn in the
// order stored.
int GlbWriter::add_triangle(int material) {
    const std::vector<float> pos = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    p.attributes["POSITION"] = accessor(pos.data(), pos.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3,
                                        TINYGLTF_TARGET_ARRAY_BUFFER, {0, 0, 0}, {1, 1, 0});
    p.material = material;
    tinygltf::Mesh mesh;
    mesh.name = "triangle";
    mesh.primitives.push_back(p);
    model.meshes.push_back(mesh);
    return int(model.meshes.size() - 1);
}

int GlbWriter::add_texture(const QImage& image, const char* format) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, format);
    tinygltf::Image img;
    // Forms the media type from the Qt format name: "PNG" gives image/png, while "JPG" has to
    // become image/jpeg. The type is required because the picture is stored in a buffer view and
    // has no file name to tell it.
    img.mimeType = "image/" + QByteArray(format).toLower().replace("jpg", "jpeg").toStdString();
    img.bufferView = view(png.constData(), size_t(png.size()));
    model.images.push_back(img);
    tinygltf::Texture t;
    t.source = int(model.images.size() - 1);
    model.textures.push_back(t);
    return int(model.textures.size() - 1);
}

// A texture index of -1 means no texture, and that slot is then left out of the written material.
int GlbWriter::add_material(int base_color_texture, int normal_texture) {
    tinygltf::Material m;
    m.name = "material_" + std::to_string(model.materials.size());
    m.pbrMetallicRoughness.baseColorTexture.index = base_color_texture;
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    m.pbrMetallicRoughness.roughnessFactor = 0.7;
    m.normalTexture.index = normal_texture;
    model.materials.push_back(m);
    return int(model.materials.size() - 1);
}

// The mesh and the parent are indices, with a negative value for none. Identity parts of the
// transform are not stored, since glTF takes the same defaults for missing fields.
int GlbWriter::add_node(const QString& name, int mesh, int parent, const QVector3D& t, const QQuaternion& r,
                        const QVector3D& s) {
    tinygltf::Node n;
    n.name = name.toStdString();
    n.mesh = mesh;
    if (!t.isNull()) n.translation = {t.x(), t.y(), t.z()};
    // glTF stores a quaternion as x, y, z, w, with the scalar last, whereas Qt's constructor takes
    // it first.
    if (!r.isIdentity()) n.rotation = {r.x(), r.y(), r.z(), r.scalar()};
    if (s != QVector3D(1, 1, 1)) n.scale = {s.x(), s.y(), s.z()};
    model.nodes.push_back(n);
    const int index = int(model.nodes.size() - 1);
    // A node is listed either as a root of the scene or as a child of one parent, never both,
    // because glTF node trees allow one parent at most.
    if (parent < 0) model.scenes[0].nodes.push_back(index);
    else model.nodes[size_t(parent)].children.push_back(index);
    return index;
}

// Gives a mesh two joints and a short clip. The node must already carry a mesh whose first
// primitive has positions; further primitives are not skinned. A second call on the same mesh
// would replace its joint and weight attributes.
int GlbWriter::add_skin(int mesh_node) {
    // This reference stays valid below because accessors and nodes are added but no mesh is;
    // adding a mesh here could move the primitive.
    tinygltf::Primitive& p = model.meshes[size_t(model.nodes[size_t(mesh_node)].mesh)].primitives[0];
    const size_t n = model.accessors[size_t(p.attributes["POSITION"])].count;
    std::vector<quint16> joints;
    std::vector<float> weights;
    for (size_t i = 0; i < n; ++i) {
        // These numbers are positions in the skin's joint list, not node indices. Every vertex
        // follows joints 0 and 1 by half each, so the weights add up to 1 as glTF requires.
        joints.insert(joints.end(), {0, 1, 0, 0});
        weights.insert(weights.end(), {0.5f, 0.5f, 0, 0});
    }
    p.attributes["JOINTS_0"] = accessor(joints.data(), joints.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, n);
    p.attributes["WEIGHTS_0"] = accessor(weights.data(), weights.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n);
    const int hips = add_node(QStringLiteral("Hips"));
    const int spine = add_node(QStringLiteral("Spine"), -1, hips, {0, 1, 0});
    // One matrix per joint, in the order of the joint list and stored column by column, so the
    // translation is in elements 12 to 14. The spine rests at y = 1, hence the -1 that takes it
    // back to the origin.
    const std::vector<float> ibm = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
    tinygltf::Skin skin;
    skin.name = "Armature";
    skin.joints = {hips, spine};
    skin.inverseBindMatrices = accessor(ibm.data(), ibm.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 2);
    model.skins.push_back(skin);
    // The node is looked up by index again, since adding the two joints may have moved the node
    // array.
    model.nodes[size_t(mesh_node)].skin = int(model.skins.size() - 1);

    const std::vector<float> times = {0, 0.5f, 1};
    // Three quaternions, one per time: rest, a turn of about 11.5 degrees around z, and rest
    // again, so the clip ends as it began.
    const std::vector<float> rot = {0, 0, 0, 1, 0, 0, 0.1f, 0.995f, 0, 0, 0, 1};
    tinygltf::Animation anim;
    anim.name = "idle";
    tinygltf::AnimationSampler sampler;
    sampler.input = accessor(times.data(), times.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 3, 0, {0}, {1});
    sampler.output = accessor(rot.data(), rot.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 3);
    sampler.interpolation = "LINEAR";
    anim.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    channel.sampler = 0;
    channel.target_node = spine;
    channel.target_path = "rotation";
    anim.channels.push_back(channel);
    model.animations.push_back(anim);
    return int(model.skins.size() - 1);
}

// Makes a chain of joints, each the child of the one before and one unit above it, and returns
// their nodes in the order of the names. At least one name is needed, because every vertex refers
// to joint 0.
std::vector<int> GlbWriter::add_skin_chain(int mesh_node, const QStringList& names, const QVector3D& origin) {
    tinygltf::Primitive& p = model.meshes[size_t(model.nodes[size_t(mesh_node)].mesh)].primitives[0];
    const size_t n = model.accessors[size_t(p.attributes["POSITION"])].count;
    std::vector<quint16> joints;
    std::vector<float> weights;
    for (size_t i = 0; i < n; ++i) {
        // With a single joint there is no joint 1 to point at, so both halves of the weight go to
        // joint 0.
        joints.insert(joints.end(), {0, quint16(names.size() > 1 ? 1 : 0), 0, 0});
        weights.insert(weights.end(), {0.5f, 0.5f, 0, 0});
    }
    p.attributes["JOINTS_0"] = accessor(joints.data(), joints.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, n);
    p.attributes["WEIGHTS_0"] = accessor(weights.data(), weights.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n);
    std::vector<int> nodes;
    std::vector<float> ibm;
    for (int i = 0; i < names.size(); ++i) {
        // Offsets are relative to the parent, so only the first joint carries the origin; the rest
        // add one unit each.
        nodes.push_back(add_node(names[i], -1, i == 0 ? -1 : nodes.back(), i == 0 ? origin : QVector3D(0, 1, 0)));
        // The inverse bind matrix needs the position in the world, not the local offset. With the
        // origin at (0, 1, 0) the third joint stands at y = 3 and its matrix moves by -3.
        const QVector3D at = origin + QVector3D(0, float(i), 0);
        ibm.insert(ibm.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -at.x(), -at.y(), -at.z(), 1});
    }
    tinygltf::Skin skin;
    skin.name = "Armature";
    skin.joints = nodes;
    skin.inverseBindMatrices = accessor(ibm.data(), ibm.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, nodes.size());
    model.skins.push_back(skin);
    model.nodes[size_t(mesh_node)].skin = int(model.skins.size() - 1);
    return nodes;
}

// Each track becomes one sampler and one channel that points to it, in a single animation. The
// node in a track must be an index already returned by this writer.
int GlbWriter::add_clip(const QString& name, const std::vector<Track>& tracks) {
    tinygltf::Animation anim;
    anim.name = name.toStdString();
    for (const Track& t : tracks) {
        tinygltf::AnimationSampler sampler;
        // The first and last times serve as the bounds of the input, so the times must be in
        // ascending order, as glTF demands anyway.
        const double first = t.times.empty() ? 0 : t.times.front(), last = t.times.empty() ? 0 : t.times.back();
        sampler.input = accessor(t.times.data(), t.times.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                 TINYGLTF_TYPE_SCALAR, t.times.size(), 0, {first}, {last});
        // Floats per key: 4 for a rotation, 1 for weights, which fits a mesh with one morph
        // target, and 3 for translation or scale. A rotation track with 8 floats thus has 2 output
        // elements.
        const int width = t.path == "rotation" ? 4 : t.path == "weights" ? 1 : 3;
        const int type = width == 4 ? TINYGLTF_TYPE_VEC4 : width == 1 ? TINYGLTF_TYPE_SCALAR : TINYGLTF_TYPE_VEC3;
        sampler.output = accessor(t.values.data(), t.values.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, type,
                                  t.values.size() / size_t(width));
        sampler.interpolation = t.interpolation;
        tinygltf::AnimationChannel channel;
        // Taken before the sampler is added, so the count is the index the sampler is about to
        // get.
        channel.sampler = int(anim.samplers.size());
        channel.target_node = t.node;
        channel.target_path = t.path;
        anim.samplers.push_back(sampler);
        anim.channels.push_back(channel);
    }
    model.animations.push_back(anim);
    return int(model.animations.size() - 1);
}

QByteArray GlbWriter::glb() const {
    tinygltf::TinyGLTF gltf;
    tinygltf::Model copy = model;
    std::ostringstream out;
    // The last flag chooses the binary container, with the buffer inside it. If writing fails, the
    // caller gets an empty array.
    if (!gltf.WriteGltfSceneToStream(&copy, out, false, true)) return {};
    const std::string bytes = out.str();
    // The length is passed because the binary data contains zero bytes, at which a plain C string
    // would end.
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QByteArray GlbWriter::gltf_json() const {
    tinygltf::TinyGLTF gltf;
    tinygltf::Model copy = model;
    std::ostringstream out;
    // Without the binary flag the result is JSON text, and the buffer is embedded in it as a
    // base64 data URI, so no second file is needed.
    if (!gltf.WriteGltfSceneToStream(&copy, out, false, false)) return {};
    const std::string bytes = out.str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Makes missing folders first and replaces a file of the same name. The path is returned whether
// or not the file could be opened.
QString GlbWriter::save(const QString& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

// Makes a wavy square of n by n cells, one unit wide and centred on the origin. For n = 2 there
// are 9 vertices, 8 triangles and 24 indices. The size must be at least 1, as the coordinates are
// divided by it.
QByteArray GlbWriter::grid(int n, const QImage& texture) {
    GlbWriter w;
    std::vector<float> vertices; // position, normal, uv interleaved
    std::vector<quint32> idx;
    const int side = n + 1;
    vertices.reserve(size_t(side) * side * 8);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float u = float(x) / n, v = float(y) / n;
            // Sine times cosine stays within -1 and 1, so the height stays within 0.05 of zero.
            // The position bounds below rely on this and must change with the factor.
            const float h = 0.05f * std::sin(u * 20.0f) * std::cos(v * 20.0f);
            vertices.insert(vertices.end(), {u - 0.5f, h, v - 0.5f, 0, 1, 0, u, v});
        }
    }
    idx.reserve(size_t(n) * n * 6);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The corners of a cell: b is next to a in the row, c and d are below them in the
            // next. For n = 2 the last cell has 4, 5, 7 and 8. The order a, c, b makes the
            // triangles face up, as the normals do.
            const quint32 a = quint32(y * side + x), b = a + 1, c = a + quint32(side), d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    }
    const size_t count = size_t(side) * side;
    const int v = w.view(vertices.data(), vertices.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
    // One vertex is 8 floats, 32 bytes: position at 0, normal at 12, texture coordinates at 24.
    // Without the stride a reader would take each attribute as tightly packed and mix them up.
    w.model.bufferViews[size_t(v)].byteStride = 32;
    // Adds an accessor on the shared view at a byte offset. The accessor method cannot be used for
    // this, since it copies its data into a new view each time.
    auto attr = [&](int offset, int type, std::vector<double> min = {}, std::vector<double> max = {}) {
        tinygltf::Accessor a;
        a.bufferView = v;
        a.byteOffset = size_t(offset);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = type;
        a.count = count;
        a.minValues = std::move(min);
        a.maxValues = std::move(max);
        w.model.accessors.push_back(a);
        return int(w.model.accessors.size() - 1);
    };
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    p.attributes["POSITION"] = attr(0, TINYGLTF_TYPE_VEC3, {-0.5, -0.05, -0.5}, {0.5, 0.05, 0.5});
    p.attributes["NORMAL"] = attr(12, TINYGLTF_TYPE_VEC3);
    p.attributes["TEXCOORD_0"] = attr(24, TINYGLTF_TYPE_VEC2);
    p.indices = w.accessor(idx.data(), idx.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, idx.size(),
                           TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    // A null image gives a material without a texture, and nothing is added to the images.
    p.material = w.add_material(texture.isNull() ? -1 : w.add_texture(texture));
    tinygltf::Mesh mesh;
    mesh.name = "grid";
    mesh.primitives.push_back(p);
    w.model.meshes.push_back(mesh);
    // Mesh 0 is the grid, the first and only mesh of this local writer. Without a node in the
    // scene it would be stored but not shown.
    w.add_node(QStringLiteral("grid"), 0);
    return w.glb();
}

} // namespace quorb::test
