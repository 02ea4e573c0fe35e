/*
 * Merges read scenes into one document, encodes a document as binary glTF, and separately flattens
 * a scene's node tree into a single mesh. While merging, indices local to a scene are shifted by
 * the sizes the document's lists had before, and two maps keyed by the scene's address let later
 * copies reuse what is there. Encoding goes from `write_glb` through `to_glb` to an `Encoder`,
 * which fills a tinygltf model list by list in document order, so a document index is also the
 * index in the file. Picture, vertex and index bytes share one buffer. A step that fails ends the
 * whole encoding.
 */
#include "engine/vx_gltf_writer.h"

#include "engine/vx_atomic_file.h"

#include <QBuffer>
#include <QImage>
#include <QMatrix3x3>

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <sstream>

// --- the document ------------------------------------------------------------------------------

int VxGltfDocument::add_materials_of(const std::shared_ptr<const VxGltfScene>& scene) {
    // A null scene adds nothing and is not remembered; the result is then the index the next
    // material would get.
    if (!scene) return int(materials.size());
    const auto found = _material_base.constFind(scene.get());
    if (found != _material_base.constEnd()) return found.value();
    // The bases are read before anything is appended, because they are the positions where this
    // scene's entries will start. With 3 pictures and 4 textures present, the scene's texture 0
    // becomes texture 4, and its picture 1 becomes picture 4.
    const int image_base = int(images.size());
    const int texture_base = int(textures.size());
    const int material_base = int(materials.size());
    images += scene->images;
    // The loops take copies, as the scene is const and may be shared; only the document's copies
    // get shifted indices. A negative index means none and must stay as it is, or it would come to
    // name another scene's entry.
    for (VxGltfScene::Texture t : scene->textures) {
        if (t.image >= 0) t.image += image_base;
        textures.append(t);
    }
    for (VxGltfScene::Material m : scene->materials) {
        for (int* t : {&m.base_color_texture, &m.metallic_roughness_texture, &m.normal_texture, &m.emissive_texture})
            if (*t >= 0) *t += texture_base;
        materials.append(m);
    }
    // The key is a bare address and the document does not hold the scene, so the caller keeps a
    // scene alive while it is still adding scenes to this document.
    _material_base.insert(scene.get(), material_base);
    return material_base;
}

// `data` must not be null, as its surfaces are read here. With a base of 5, a surface naming
// material 2 gets 7, and one without a material keeps -1. The list has one entry per surface, in
// surface order, which the encoder relies on to pair them.
int VxGltfDocument::add_mesh(const QString& name, const std::shared_ptr<const VxMeshData>& data, int material_base) {
    Mesh mesh;
    mesh.name = name;
    mesh.data = data;
    for (const VxMeshData::Surface& s : data->surfaces) mesh.materials.append(s.material >= 0 ? material_base + s.material : -1);
    meshes.append(mesh);
    return int(meshes.size()) - 1;
}

// `parent` must be the index of a node already added, so a tree is built from the top down.
// Neither `parent` nor `mesh` is checked.
int VxGltfDocument::add_node(const QString& name, const QMatrix4x4& matrix, int mesh, int parent) {
    Node node;
    node.name = name;
    node.matrix = matrix;
    node.mesh = mesh;
    nodes.append(node);
    const int index = int(nodes.size()) - 1;
    if (parent < 0) roots.append(index);
    else nodes[parent].children.append(index);
    return index;
}

void VxGltfDocument::add_scene_nodes(const std::shared_ptr<const VxGltfScene>& scene, int parent) {
    if (!scene) return;
    const int base = add_materials_of(scene);
    // This map outlives the call, so adding the same scene again makes new nodes over the same
    // meshes. The reference stays valid through the recursion because `add_mesh` and `add_node` do
    // not touch `_scene_meshes`.
    QHash<int, int>& meshes_of = _scene_meshes[scene.get()];
    std::function<void(int, int)> add = [&](int index, int under) {
        const VxGltfScene::Node& n = scene->nodes[index];
        // Each call multiplies from the right, so a point is scaled first, then rotated, then
        // moved, which is the order glTF gives to a node's separate parts.
        QMatrix4x4 m;
        m.translate(n.translation);
        m.rotate(n.rotation);
        m.scale(n.scale);
        int mesh = -1;
        // A mesh of lines or points is left out, but its node is still added with mesh -1, so the
        // children keep their place and the transform they inherit.
        if (n.mesh >= 0 && scene->meshes[n.mesh]->primitive == VxMeshData::Triangles) {
            if (!meshes_of.contains(n.mesh))
                meshes_of.insert(n.mesh, add_mesh(scene->mesh_names.value(n.mesh), scene->meshes[n.mesh], base));
            mesh = meshes_of.value(n.mesh);
        }
        // The node goes in before its children, which need its index as their parent.
        const int node = add_node(n.name, m, mesh, under);
        for (int child : n.children) add(child, node);
    };
    for (int root : scene->roots) add(root, parent);
}

// --- baking ------------------------------------------------------------------------------------

std::shared_ptr<const VxMeshData> VxGltfWriter::bake_model_space(const VxGltfScene& scene) {
    // The pointer is borrowed: the scene holds the mesh for the whole bake.
    struct Part {
        const VxMeshData* mesh;
        QMatrix4x4 matrix;
    };
    QList<Part> parts;
    // Goes down the tree with the product of the transforms above. A mesh used by several nodes
    // becomes several parts, each with its own matrix, so its vertices are repeated in the result.
    std::function<void(int, const QMatrix4x4&)> walk = [&](int index, const QMatrix4x4& parent) {
        const VxGltfScene::Node& n = scene.nodes[index];
        QMatrix4x4 m = parent;
        m.translate(n.translation);
        m.rotate(n.rotation);
        m.scale(n.scale);
        if (n.mesh >= 0) {
            const VxMeshData* mesh = scene.meshes[n.mesh].get();
            // A skinned mesh is drawn by its joints, which put it in its bind pose: its own node's
            // transform does not apply.
            if (mesh->primitive == VxMeshData::Triangles && mesh->index_count() > 0)
                parts.append({mesh, n.skin >= 0 ? QMatrix4x4() : m});
        }
        for (int child : n.children) walk(child, m);
    };
    for (int root : scene.roots) walk(root, QMatrix4x4());
    if (parts.isEmpty()) return nullptr;

    // All parts share one vertex layout, so normals or texture coordinates are kept only if every
    // part has them; one part without them drops them for the whole result.
    bool normals = true, uvs = true;
    qint64 vertices = 0, indices = 0;
    for (const Part& p : parts) {
        normals &= p.mesh->has_normals();
        uvs &= p.mesh->uv0_offset >= 0;
        vertices += p.mesh->vertex_count;
        indices += p.mesh->index_count();
    }
    auto out = std::make_shared<VxMeshData>();
    // Positions come first, then normals, then texture coordinates. With both, the stride is 32
    // and the coordinates start at 24; without normals they start at 12 and the stride is 20. The
    // loop below writes in this same order through one running pointer, so the two must change
    // together.
    out->position_offset = 0;
    int stride = 12;
    if (normals) {
        out->normal_offset = stride;
        stride += 12;
    }
    if (uvs) {
        out->uv0_offset = stride;
        stride += 8;
    }
    out->stride = stride;
    out->vertex_count = int(vertices);
    out->vertices.resize(qsizetype(vertices * stride));
    out->indices.resize(qsizetype(indices * qint64(sizeof(quint32))));
    auto* vdst = reinterpret_cast<float*>(out->vertices.data());
    auto* idst = reinterpret_cast<quint32*>(out->indices.data());
    // The box starts inside out, so the first vertex replaces both corners.
    QVector3D lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
    quint32 vertex_base = 0, index_base = 0;
    for (const Part& p : parts) {
        const VxMeshData& mesh = *p.mesh;
        // The normal matrix is the inverse transpose of the upper 3x3 part, which keeps normals at
        // right angles to their surface under uneven scaling. For a scale of (2, 1, 1), the normal
        // direction (1, 1, 0) becomes (0.5, 1, 0), and is normalized afterwards.
        const QMatrix3x3 nm = p.matrix.normalMatrix();
        const float* n9 = nm.constData();
        for (int v = 0; v < mesh.vertex_count; ++v) {
            const char* src = mesh.vertices.constData() + qsizetype(v) * mesh.stride;
            float pos[3];
            // Copied out as bytes, so the source's offsets and stride need not suit float
            // alignment.
            std::memcpy(pos, src + mesh.position_offset, sizeof pos);
            const QVector3D world = p.matrix.map(QVector3D(pos[0], pos[1], pos[2]));
            *vdst++ = world.x();
            *vdst++ = world.y();
            *vdst++ = world.z();
            lo = QVector3D(std::min(lo.x(), world.x()), std::min(lo.y(), world.y()), std::min(lo.z(), world.z()));
            hi = QVector3D(std::max(hi.x(), world.x()), std::max(hi.y(), world.y()), std::max(hi.z(), world.z()));
            if (normals) {
                float nrm[3];
                std::memcpy(nrm, src + mesh.normal_offset, sizeof nrm);
                // The normal matrix is column-major, as QMatrix3x3's data.
                QVector3D t(n9[0] * nrm[0] + n9[3] * nrm[1] + n9[6] * nrm[2],
                            n9[1] * nrm[0] + n9[4] * nrm[1] + n9[7] * nrm[2],
                            n9[2] * nrm[0] + n9[5] * nrm[1] + n9[8] * nrm[2]);
                t.normalize();
                *vdst++ = t.x();
                *vdst++ = t.y();
                *vdst++ = t.z();
            }
            if (uvs) {
                std::memcpy(vdst, src + mesh.uv0_offset, 8);
                vdst += 2;
            }
        }
        const quint32* isrc = mesh.index_data();
        for (const VxMeshData::Surface& s : mesh.surfaces) {
            VxMeshData::Surface baked = s;
            // The surface keeps its length but now starts where its indices land in the joined
            // array. Each index is moved by the vertices of the parts before: after a part of 100
            // vertices, index 5 becomes 105.
            baked.index_offset = index_base;
            for (quint32 i = 0; i < s.index_count; ++i) *idst++ = isrc[s.index_offset + i] + vertex_base;
            index_base += s.index_count;
            out->surfaces.append(baked);
        }
        // Moved on only after all surfaces of the part, since they index the same vertices.
        vertex_base += quint32(mesh.vertex_count);
    }
    // The array was sized by the meshes' index counts, but only indices that a surface covers were
    // copied, so it is cut to what was written.
    out->indices.resize(qsizetype(index_base) * qsizetype(sizeof(quint32)));
    out->min = lo;
    out->max = hi;
    // Each surface is given the whole box: the parts moved, their own boxes no longer hold.
    for (VxMeshData::Surface& s : out->surfaces) {
        s.min = lo;
        s.max = hi;
    }
    return out;
}

// --- writing -----------------------------------------------------------------------------------

namespace {

// Builds the tinygltf model for one document. It keeps a reference, so the document must outlive
// it, and it is meant for a single `run`, as the lists of the model only grow.
class Encoder {
public:
    explicit Encoder(const VxGltfDocument& doc) : _doc(doc) {
        _m.asset.version = "2.0";
        _m.asset.generator = "Quorb";
        _m.buffers.resize(1);
    }

    // Pictures, textures, materials, meshes and nodes each give exactly one entry in the model, in
    // order. That is why a bad picture or mesh stops the run instead of being skipped: a gap would
    // shift the indices that textures or nodes hold.
    bool run(QString* error) {
        for (int i = 0; i < _doc.images.size(); ++i)
            if (!image(_doc.images[i], error)) return false;
        for (const VxGltfScene::Texture& t : _doc.textures) texture(t);
        for (const VxGltfScene::Material& m : _doc.materials) material(m);
        for (const VxGltfDocument::Mesh& mesh : _doc.meshes)
            if (!this->mesh(mesh, error)) return false;
        for (const VxGltfDocument::Node& n : _doc.nodes) node(n);
        tinygltf::Scene scene;
        scene.name = "Scene";
        for (int root : _doc.roots) scene.nodes.push_back(root);
        _m.scenes.push_back(scene);
        _m.defaultScene = 0;
        // glTF does not allow a buffer of zero bytes, so a document without pictures and meshes
        // goes out with no buffer.
        if (_m.buffers[0].data.empty()) _m.buffers.clear();
        return true;
    }

    tinygltf::Model& model() { return _m; }

private:
    // A view over bytes appended to the one buffer, each starting on a 4-byte boundary.
    int view(const void* data, size_t bytes, int target, int stride = 0) {
        // With 10 bytes in the buffer, two zeros are added and the view starts at 12. The padding
        // comes before the offset is taken, and belongs to no view.
        std::vector<unsigned char>& buf = _m.buffers[0].data;
        while (buf.size() % 4) buf.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = buf.size();
        v.byteLength = bytes;
        v.target = target;
        // A stride of 0 leaves the field unset, which means tightly packed, as indices and picture
        // bytes are.
        if (stride) v.byteStride = size_t(stride);
        const auto* p = static_cast<const unsigned char*>(data);
        buf.insert(buf.end(), p, p + bytes);
        _m.bufferViews.push_back(v);
        return int(_m.bufferViews.size()) - 1;
    }

    // `offset` counts from the start of the view, not of the buffer. Empty bounds leave min and
    // max out of the file.
    int accessor(int view, size_t offset, int component, int type, size_t count, std::vector<double> min = {},
                 std::vector<double> max = {}) {
        tinygltf::Accessor a;
        a.bufferView = view;
        a.byteOffset = offset;
        a.componentType = component;
        a.type = type;
        a.count = count;
        a.minValues = std::move(min);
        a.maxValues = std::move(max);
        _m.accessors.push_back(a);
        return int(_m.accessors.size()) - 1;
    }

    // Bytes kept from the source file go out unchanged, so a JPEG loses nothing by being
    // compressed again.
    bool image(const VxGltfScene::Image& image, QString* error) {
        QByteArray bytes = image.encoded;
        QString mime = image.mime_type;
        if (bytes.isEmpty()) {
            // Other formats (WebP) go out as PNG.
            const QImage picture(reinterpret_cast<const uchar*>(image.rgba.constData()), image.width, image.height,
                                 qsizetype(image.width) * 4, QImage::Format_RGBA8888);
            // The buffer writes straight into `bytes`, so below it holds either the kept bytes or
            // the new PNG.
            QBuffer out(&bytes);
            out.open(QIODevice::WriteOnly);
            if (picture.isNull() || !picture.save(&out, "PNG")) {
                if (error) *error = QStringLiteral("a picture could not be encoded");
                return false;
            }
            mime = QStringLiteral("image/png");
        }
        tinygltf::Image i;
        i.mimeType = mime.toStdString();
        i.bufferView = view(bytes.constData(), size_t(bytes.size()), 0);
        _m.images.push_back(i);
        return true;
    }

    // Every texture gets a sampler of its own, even if two are alike, so sampler and texture
    // indices run in step.
    void texture(const VxGltfScene::Texture& t) {
        tinygltf::Sampler s;
        s.wrapS = t.repeat_u ? TINYGLTF_TEXTURE_WRAP_REPEAT : TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        s.wrapT = t.repeat_v ? TINYGLTF_TEXTURE_WRAP_REPEAT : TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        s.magFilter = t.nearest ? TINYGLTF_TEXTURE_FILTER_NEAREST : TINYGLTF_TEXTURE_FILTER_LINEAR;
        s.minFilter = t.nearest ? TINYGLTF_TEXTURE_FILTER_NEAREST : TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
        _m.samplers.push_back(s);
        tinygltf::Texture out;
        out.source = t.image;
        out.sampler = int(_m.samplers.size()) - 1;
        _m.textures.push_back(out);
    }

    void material(const VxGltfScene::Material& m) {
        tinygltf::Material out;
        out.name = m.name.toStdString();
        auto& pbr = out.pbrMetallicRoughness;
        pbr.baseColorFactor = {m.base_color.x(), m.base_color.y(), m.base_color.z(), m.base_color.w()};
        pbr.metallicFactor = m.metallic;
        pbr.roughnessFactor = m.roughness;
        // -1 means no texture to tinygltf as well, so the indices are passed on without a check.
        pbr.baseColorTexture.index = m.base_color_texture;
        pbr.metallicRoughnessTexture.index = m.metallic_roughness_texture;
        out.normalTexture.index = m.normal_texture;
        out.normalTexture.scale = m.normal_scale;
        out.emissiveTexture.index = m.emissive_texture;
        out.emissiveFactor = {m.emissive.x(), m.emissive.y(), m.emissive.z()};
        // Blending wins if a material has both flags set.
        out.alphaMode = m.blend ? "BLEND" : m.mask ? "MASK" : "OPAQUE";
        out.alphaCutoff = m.alpha_cutoff;
        out.doubleSided = m.double_sided;
        _m.materials.push_back(out);
    }

    bool mesh(const VxGltfDocument::Mesh& mesh, QString* error) {
        const std::shared_ptr<const VxMeshData>& data = mesh.data;
        if (!data || data->primitive != VxMeshData::Triangles || data->vertex_count <= 0) {
            if (error) *error = QStringLiteral("mesh %1 has no triangles").arg(mesh.name);
            return false;
        }
        // The vertices go out interleaved as they are kept, without joints and weights.
        QByteArray vertices = data->vertices;
        int stride = data->stride;
        int normal = data->normal_offset, uv = data->uv0_offset;
        // Skinned vertices are repacked to the attributes that stay. With normals and texture
        // coordinates that is 32 bytes a vertex: position at 0, normal at 12, coordinates at 24.
        if (data->joints_offset >= 0 || data->weights_offset >= 0) {
            stride = 12 + (normal >= 0 ? 12 : 0) + (uv >= 0 ? 8 : 0);
            QByteArray packed(qsizetype(data->vertex_count) * stride, Qt::Uninitialized);
            for (int v = 0; v < data->vertex_count; ++v) {
                const char* src = data->vertices.constData() + qsizetype(v) * data->stride;
                char* dst = packed.data() + qsizetype(v) * stride;
                std::memcpy(dst, src + data->position_offset, 12);
                int at = 12;
                if (normal >= 0) {
                    std::memcpy(dst + at, src + normal, 12);
                    at += 12;
                }
                if (uv >= 0) std::memcpy(dst + at, src + uv, 8);
            }
            vertices = packed;
            // The source offsets are replaced by the packed ones. `uv` tests `normal` after its
            // change, which works because the change keeps its sign.
            normal = normal >= 0 ? 12 : -1;
            uv = uv >= 0 ? 12 + (normal >= 0 ? 12 : 0) : -1;
        }
        const int position = data->joints_offset >= 0 || data->weights_offset >= 0 ? 0 : data->position_offset;
        // One interleaved view serves all attributes; the accessors differ in their offset and
        // step by the view's stride.
        const int vview = view(vertices.constData(), size_t(vertices.size()), TINYGLTF_TARGET_ARRAY_BUFFER, stride);
        const size_t count = size_t(data->vertex_count);
        // glTF requires min and max on positions, so they are passed here and left out for the
        // other attributes.
        const int pos = accessor(vview, size_t(position), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                                 {data->min.x(), data->min.y(), data->min.z()}, {data->max.x(), data->max.y(), data->max.z()});
        const int nrm = normal >= 0 ? accessor(vview, size_t(normal), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count) : -1;
        const int tex = uv >= 0 ? accessor(vview, size_t(uv), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count) : -1;
        const int iview = view(data->indices.constData(), size_t(data->indices.size()), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        tinygltf::Mesh out;
        out.name = mesh.name.toStdString();
        for (int s = 0; s < data->surfaces.size(); ++s) {
            const VxMeshData::Surface& surface = data->surfaces[s];
            // Too few indices for one triangle. `s` still counts the surface, so the following
            // ones keep their own materials.
            if (surface.index_count < 3) continue;
            tinygltf::Primitive p;
            p.mode = TINYGLTF_MODE_TRIANGLES;
            p.attributes["POSITION"] = pos;
            if (nrm >= 0) p.attributes["NORMAL"] = nrm;
            if (tex >= 0) p.attributes["TEXCOORD_0"] = tex;
            // The surfaces share the vertex accessors and differ in their index range. The offset
            // goes from indices to bytes: a surface starting at index 300 starts at byte 1200.
            p.indices = accessor(iview, size_t(surface.index_offset) * sizeof(quint32), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                 TINYGLTF_TYPE_SCALAR, surface.index_count);
            p.material = mesh.materials.value(s, -1);
            out.primitives.push_back(p);
        }
        // glTF does not allow a mesh without primitives, so a mesh whose surfaces were all skipped
        // fails too.
        if (out.primitives.empty()) {
            if (error) *error = QStringLiteral("mesh %1 has no triangles").arg(mesh.name);
            return false;
        }
        _m.meshes.push_back(out);
        return true;
    }

    void node(const VxGltfDocument::Node& n) {
        tinygltf::Node out;
        out.name = n.name.toStdString();
        out.mesh = n.mesh;
        for (int c : n.children) out.children.push_back(c);
        // A node without a matrix has the identity in glTF, so that one is not written.
        if (!n.matrix.isIdentity()) {
            const float* m = n.matrix.constData(); // column-major, as glTF
            out.matrix.assign(m, m + 16);
        }
        _m.nodes.push_back(out);
    }

    const VxGltfDocument& _doc;
    tinygltf::Model _m;
};

} // namespace

// The two flags ask tinygltf for compact JSON and for the binary container.
QByteArray VxGltfWriter::to_glb(const VxGltfDocument& document, QString* error) {
    Encoder encoder(document);
    if (!encoder.run(error)) return {};
    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&encoder.model(), stream, false, true)) {
        if (error) *error = QStringLiteral("the file could not be encoded");
        return {};
    }
    const std::string bytes = stream.str();
    // The size is passed because binary data contains zero bytes, at which a plain C string would
    // end.
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

bool VxGltfWriter::write_glb(const VxGltfDocument& document, const QString& path, QString* error) {
    const QByteArray bytes = to_glb(document, error);
    // `to_glb` has already set the reason, and `path` has not been touched.
    if (bytes.isEmpty()) return false;
    if (!vx::write_file_atomic(path, bytes, vx::Durability::Replaceable)) {
        if (error) *error = QStringLiteral("%1 could not be written").arg(path);
        return false;
    }
    return true;
}
