/*
 * Reads a glTF file, text or binary, into a VxGltfScene. read() loads the bytes and lets tinygltf
 * parse them, with file and image callbacks that share one Context; it then works out a memory
 * budget from the size of the input. Builder converts the parsed model in a fixed order, from
 * images to animations, because later steps check their indices against the lists made by earlier
 * ones. Accessor data is reached through a View, which accessor() fills only after checking it
 * against its buffer. The first failed check leaves a message and the whole scene is dropped.
 */
#include "engine/vx_gltf_reader.h"

#include "engine/vx_3d.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Scene = VxGltfScene;

// What tinygltf's callbacks need: the model's folder, the limits and the images decoded so far.
struct Context {
    QString folder; // canonical, no trailing slash
    // Borrowed from the caller of read(), for the length of that call.
    const VxGltfReader::Limits* limits = nullptr;
    QHash<int, Scene::Image> decoded; // images that came through a URI, by image index
    // RGBA bytes of the pictures decoded so far, from URIs and buffer views together;
    // decode_image() holds it under max_image_bytes.
    qint64 image_bytes = 0;
};

// A path tinygltf may open: an existing file inside the model's folder (after symlinks).
bool inside_folder(const Context& ctx, const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    // Resolves symlinks and ".." and is empty for a path that does not exist.
    const QString canonical = info.canonicalFilePath();
    // The added slash makes the prefix end at a folder name: with the folder "/a/car", the file
    // "/a/car2/x.bin" does not match.
    return !canonical.isEmpty() && info.isFile() && canonical.startsWith(ctx.folder + QLatin1Char('/'));
}

bool fs_exists(const std::string& path, void* user) {
    return inside_folder(*static_cast<Context*>(user), path);
}

std::string fs_expand(const std::string& path, void*) {
    return path; // no expansion of "~" or variables, ever
}

bool fs_read(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    const auto* ctx = static_cast<Context*>(user);
    if (!inside_folder(*ctx, path)) {
        if (err) *err = "outside the model's folder";
        return false;
    }
    QFile file(QString::fromStdString(path));
    // The size is looked at before the buffer is resized, so a file over the limit costs no
    // memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > ctx->limits->max_file_bytes) {
        if (err) *err = "cannot be read";
        return false;
    }
    out->resize(size_t(file.size()));
    // A short read counts as a failure, so the buffer is never reported as good with a part of the
    // file.
    return file.read(reinterpret_cast<char*>(out->data()), file.size()) == file.size();
}

bool fs_write(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "writing is not allowed";
    return false;
}

// Decodes picture bytes within the limits; false with a message when they are not a picture or
// are too large. The size is read from the header before any pixel is decoded.
bool decode_image(Context& ctx, const unsigned char* bytes, qint64 size, Scene::Image& out, QString& error) {
    // Wraps the caller's bytes without a copy, so they must stay in place until the function
    // returns.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const auto* limits = ctx.limits;
    // Qt counts this limit in megabytes and takes 0 as no limit. 16777216 pixels of four bytes are
    // 64, and the added 1 makes up for the rounding down.
    reader.setAllocationLimit(int(std::max<qint64>(1, limits->max_image_pixels * 4 / (1 << 20) + 1)));
    const QSize declared = reader.size();
    // Checks each side, the pixel count, and the running total with this picture added at four
    // bytes a pixel. The products are made in 64 bits: 65536 x 65536 does not fit an int.
    auto too_large = [&](QSize s) {
        return s.width() > limits->max_image_side || s.height() > limits->max_image_side ||
               qint64(s.width()) * s.height() > limits->max_image_pixels ||
               ctx.image_bytes + qint64(s.width()) * s.height() * 4 > limits->max_image_bytes;
    };
    // Not every format tells its size in the header. Without a valid size the test is left to the
    // decoded image below.
    if (declared.isValid() && too_large(declared)) {
        error = QStringLiteral("image of %1x%2 is over the decode limit").arg(declared.width()).arg(declared.height());
        return false;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        error = QStringLiteral("image cannot be decoded: %1").arg(reader.errorString());
        return false;
    }
    if (too_large(image.size())) {
        error = QStringLiteral("image of %1x%2 is over the decode limit").arg(image.width()).arg(image.height());
        return false;
    }
    // PNG and JPEG keep their file bytes, so a writer can store the picture as it came.
    // (Told by their signatures: Qt's reader names no format for its built-in handlers.)
    const bool png = data.startsWith(QByteArray::fromRawData("\x89PNG\r\n\x1a\n", 8));
    const bool jpeg = data.startsWith(QByteArray::fromRawData("\xff\xd8\xff", 3));
    // For other formats only the decoded pixels are stored.
    if (png || jpeg) {
        // A deep copy, unlike the wrapper above, because it outlives the buffer the bytes came
        // from.
        out.encoded = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
        out.mime_type = png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    }
    // Asked before the conversion, since RGBA8888 has an alpha channel whatever the picture had.
    out.has_alpha = image.hasAlphaChannel();
    image = image.convertToFormat(QImage::Format_RGBA8888);
    out.width = image.width();
    out.height = image.height();
    // Rows of four-byte pixels need no padding, so this is exactly width * height * 4 bytes.
    out.rgba = QByteArray(reinterpret_cast<const char*>(image.constBits()), qsizetype(image.sizeInBytes()));
    // Counted only on success; a refused picture uses up nothing.
    ctx.image_bytes += out.rgba.size();
    return true;
}

// tinygltf's image hook. Pictures behind a URI arrive here with their bytes and are decoded at
// once; pictures in a buffer view are left alone and decoded after their view has been checked
// (tinygltf hands those bytes over without checking the view against its buffer).
bool load_image(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                const unsigned char* bytes, int size, void* user) {
    if (image->bufferView >= 0) return true;
    auto* ctx = static_cast<Context*>(user);
    Scene::Image decoded;
    QString error;
    if (size <= 0 || !decode_image(*ctx, bytes, size, decoded, error)) {
        if (err) *err += QStringLiteral("image %1: %2\n").arg(index).arg(error).toStdString();
        return false;
    }
    // Kept under the image's index until Builder::images() takes it out.
    ctx->decoded.insert(index, std::move(decoded));
    return true;
}

// A URI the file may use: a data URI, or a relative path that stays in the model's folder.
bool safe_uri(const std::string& uri) {
    // An empty URI means the bytes come from elsewhere, such as a buffer view or the binary chunk.
    // rfind() from position 0 tests the prefix only.
    if (uri.empty() || uri.rfind("data:", 0) == 0) return true;
    // Decoded before the tests, so that "%2e%2e/x" is seen as "../x".
    const QString decoded = QUrl::fromPercentEncoding(QByteArray::fromStdString(uri));
    // Refuses absolute paths; the colon covers both schemes such as "http:" and drive letters.
    if (decoded.startsWith(QLatin1Char('/')) || decoded.startsWith(QLatin1Char('\\')) || decoded.contains(QLatin1Char(':')))
        return false;
    // Splits at both slashes and compares whole parts: "a\..\b" is refused, while "a..b.png" may
    // pass.
    const QStringList parts = decoded.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}

// A checked view of an accessor's elements.
struct View {
    // Points into a buffer of the parsed model and owns nothing, so a View must not outlive the
    // model.
    const unsigned char* base = nullptr;
    // Bytes from the start of one element to the next; more than the element's size when
    // attributes are interleaved.
    quint64 stride = 0;
    quint64 count = 0;
    int component_type = 0;
    int components = 0;
    // Whether integers stand for fractions: unsigned ones then map to 0..1 and signed ones to
    // -1..1.
    bool normalized = false;

    // Takes i and c as they are. accessor() has shown that the elements lie inside the buffer, so
    // callers must keep i below count and c below components. Values are copied out with memcpy
    // because their address need not be aligned.
    float f(quint64 i, int c) const {
        const unsigned char* p = base + i * stride;
        switch (component_type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p + c * 4, 4);
            return std::isfinite(v) ? v : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? p[c] / 255.0f : float(p[c]);
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            // -128 / 127 is a little below -1, so the lowest value is held at -1.
            return normalized ? std::max(float(reinterpret_cast<const qint8*>(p)[c]) / 127.0f, -1.0f)
                              : float(reinterpret_cast<const qint8*>(p)[c]);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            quint16 v;
            std::memcpy(&v, p + c * 2, 2);
            return normalized ? v / 65535.0f : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            qint16 v;
            std::memcpy(&v, p + c * 2, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : float(v);
        }
        default:
            return 0.0f;
        }
    }
    // `n` components of element i as floats (float data is copied as it is; NaN and infinity
    // become 0).
    void read(quint64 i, float* out, int n) const {
        // Copies the whole element at once and cleans it afterwards; n must not exceed the
        // element's components.
        if (component_type == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            std::memcpy(out, base + i * stride, size_t(n) * 4);
            for (int c = 0; c < n; ++c)
                if (!std::isfinite(out[c])) out[c] = 0.0f;
            return;
        }
        for (int c = 0; c < n; ++c) out[c] = f(i, c);
    }
    // Whole numbers without scaling, for vertex indices and joint numbers. Floats and signed types
    // give 0; callers ask accessor() for unsigned types only.
    quint32 u(quint64 i, int c) const {
        const unsigned char* p = base + i * stride;
        switch (component_type) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return p[c];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            quint16 v;
            std::memcpy(&v, p + c * 2, 2);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            quint32 v;
            std::memcpy(&v, p + c * 4, 4);
            return v;
        }
        default:
            return 0;
        }
    }
};

// Converts one parsed model. It holds references to the model and the context, so both must
// outlive it.
class Builder {
public:
    Builder(const tinygltf::Model& model, Context& ctx, qint64 mesh_budget)
        : _m(model), _ctx(ctx), _mesh_budget(mesh_budget) {}

    std::shared_ptr<Scene> build(QString& error) {
        auto scene = std::make_shared<Scene>();
        // The chain stops at the first step that fails, so _error holds that step's message. The
        // order matters: textures are checked against images, materials against textures, meshes
        // against materials, nodes against meshes, and skins and animations against nodes.
        if (!images(*scene) || !textures(*scene) || !materials(*scene) || !meshes(*scene) ||
            !nodes(*scene) || !skins(*scene) || !animations(*scene)) {
            error = _error;
            return nullptr;
        }
        return scene;
    }

private:
    // Returns false so that a check can store its message and leave in one statement.
    bool fail(const QString& message) {
        _error = message;
        return false;
    }

    // The bytes of a buffer view, checked against its buffer.
    bool buffer_view(int index, const unsigned char** data, quint64* length, quint64* stride = nullptr) {
        if (index < 0 || size_t(index) >= _m.bufferViews.size())
            return fail(QStringLiteral("buffer view %1 does not exist").arg(index));
        const tinygltf::BufferView& view = _m.bufferViews[size_t(index)];
        if (view.buffer < 0 || size_t(view.buffer) >= _m.buffers.size())
            return fail(QStringLiteral("buffer view %1 names a missing buffer").arg(index));
        const tinygltf::Buffer& buffer = _m.buffers[size_t(view.buffer)];
        const quint64 size = buffer.data.size();
        // The offset is tested first, so the subtraction cannot wrap, as a sum of offset and
        // length could. With 100 bytes, offset 60 and length 50, the view asks for more than the
        // 40 left and is refused.
        if (quint64(view.byteOffset) > size || quint64(view.byteLength) > size - quint64(view.byteOffset))
            return fail(QStringLiteral("buffer view %1 lies outside its buffer").arg(index));
        *data = buffer.data.data() + view.byteOffset;
        *length = view.byteLength;
        // 0 here means that the elements are tightly packed.
        if (stride) *stride = view.byteStride;
        return true;
    }

    // A checked view of an accessor: every element lies inside its buffer view.
    bool accessor(int index, View& out, std::initializer_list<int> types, std::initializer_list<int> components) {
        if (index < 0 || size_t(index) >= _m.accessors.size())
            return fail(QStringLiteral("accessor %1 does not exist").arg(index));
        const tinygltf::Accessor& a = _m.accessors[size_t(index)];
        if (a.sparse.isSparse) return fail(QStringLiteral("accessor %1 is sparse (not supported)").arg(index));
        // The caller lists the types it can handle, so the code that reads the View need not deal
        // with others.
        if (std::find(types.begin(), types.end(), a.type) == types.end() ||
            std::find(components.begin(), components.end(), a.componentType) == components.end())
            return fail(QStringLiteral("accessor %1 has an unexpected type").arg(index));
        const int n = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        if (n <= 0 || size <= 0) return fail(QStringLiteral("accessor %1 has an unknown type").arg(index));
        const quint64 element = quint64(n) * quint64(size);
        const unsigned char* data = nullptr;
        quint64 length = 0, view_stride = 0;
        if (a.bufferView < 0) return fail(QStringLiteral("accessor %1 has no buffer view").arg(index));
        if (!buffer_view(a.bufferView, &data, &length, &view_stride)) return false;
        // A packed accessor of three floats steps by 12 bytes.
        const quint64 stride = view_stride ? view_stride : element;
        // A stride below the element size would make elements overlap. With this upper bound and
        // the bound on count below, (count - 1) * stride stays under 2^38 and cannot overflow.
        if (stride < element || stride > 1024) return fail(QStringLiteral("accessor %1 has a bad stride").arg(index));
        const quint64 count = a.count;
        if (count > (quint64(1) << 28)) return fail(QStringLiteral("accessor %1 counts too many elements").arg(index));
        const quint64 offset = a.byteOffset;
        // The last element needs its own size only, not a full stride: three elements of 12 bytes
        // at stride 32 need 2 * 32 + 12 = 76 bytes.
        if (count > 0 && (offset > length || (count - 1) * stride + element > length - offset))
            return fail(QStringLiteral("accessor %1 reaches beyond its buffer view").arg(index));
        out.base = data + offset;
        out.stride = stride;
        out.count = count;
        out.component_type = a.componentType;
        out.components = n;
        out.normalized = a.normalized;
        return true;
    }

    // Takes bytes from the one budget shared by all meshes and animations of the file. Call it
    // before allocating, so a refusal costs no memory. A request above what is left is refused, so
    // spending never takes the budget below 0.
    bool spend(quint64 bytes) {
        if (bytes > quint64(_mesh_budget))
            return fail(QStringLiteral("the meshes need more memory than the file can justify"));
        _mesh_budget -= qint64(bytes);
        return true;
    }

    bool images(Scene& scene) {
        for (size_t i = 0; i < _m.images.size(); ++i) {
            const tinygltf::Image& image = _m.images[i];
            if (!safe_uri(image.uri)) return fail(QStringLiteral("image %1 names a file outside the model's folder").arg(i));
            Scene::Image decoded;
            if (image.bufferView >= 0) {
                const unsigned char* data = nullptr;
                quint64 length = 0;
                if (!buffer_view(image.bufferView, &data, &length)) return false;
                QString error;
                // With a length of 0 no decoder has run and error is empty, which the message
                // below turns into "empty".
                if (length == 0 || !decode_image(_ctx, data, qint64(length), decoded, error))
                    return fail(QStringLiteral("image %1: %2").arg(i).arg(error.isEmpty() ? QStringLiteral("empty") : error));
            } else if (_ctx.decoded.contains(int(i))) {
                // take() moves the picture out of the context, so its pixels are not held twice.
                decoded = _ctx.decoded.take(int(i));
            } else {
                return fail(QStringLiteral("image %1 has no data").arg(i));
            }
            // One entry for each image of the file, so texture sources can be used as indices into
            // this list.
            scene.images.append(std::move(decoded));
        }
        return true;
    }

    bool textures(Scene& scene) {
        for (size_t i = 0; i < _m.textures.size(); ++i) {
            const tinygltf::Texture& t = _m.textures[i];
            Scene::Texture texture;
            // A negative source passes and means a texture without an image; VxGltfBuilder makes
            // no object for it.
            if (t.source >= int(scene.images.size())) return fail(QStringLiteral("texture %1 names a missing image").arg(i));
            texture.image = t.source;
            // Without a sampler the texture keeps the defaults of Scene::Texture.
            if (t.sampler >= 0) {
                if (size_t(t.sampler) >= _m.samplers.size()) return fail(QStringLiteral("texture %1 names a missing sampler").arg(i));
                const tinygltf::Sampler& s = _m.samplers[size_t(t.sampler)];
                // Anything but clamping counts as repeat, mirrored repeat included.
                texture.repeat_u = s.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
                texture.repeat_v = s.wrapT != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
                // Any other magnification filter, or none, gives linear filtering in the builder.
                texture.nearest = s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST;
            }
            scene.textures.append(texture);
        }
        return true;
    }

    bool texture_index(int index, int count, int material, int* out) {
        // Negative indices all become -1, the one value for "no texture".
        if (index >= count) return fail(QStringLiteral("material %1 names a missing texture").arg(material));
        *out = index < 0 ? -1 : index;
        return true;
    }

    bool materials(Scene& scene) {
        const int textures = int(scene.textures.size());
        for (size_t i = 0; i < _m.materials.size(); ++i) {
            const tinygltf::Material& m = _m.materials[i];
            const auto& pbr = m.pbrMetallicRoughness;
            Scene::Material out;
            out.name = QString::fromStdString(m.name);
            // A factor with another number of components is ignored and the default of
            // Scene::Material stays.
            if (pbr.baseColorFactor.size() == 4)
                out.base_color = QVector4D(float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]),
                                           float(pbr.baseColorFactor[2]), float(pbr.baseColorFactor[3]));
            out.metallic = float(pbr.metallicFactor);
            out.roughness = float(pbr.roughnessFactor);
            if (m.emissiveFactor.size() == 3)
                out.emissive = QVector3D(float(m.emissiveFactor[0]), float(m.emissiveFactor[1]), float(m.emissiveFactor[2]));
            out.normal_scale = float(m.normalTexture.scale);
            // Both flags stay false for any other mode, which the builder then treats as opaque.
            out.blend = m.alphaMode == "BLEND";
            out.mask = m.alphaMode == "MASK";
            out.alpha_cutoff = float(m.alphaCutoff);
            out.double_sided = m.doubleSided;
            if (!texture_index(pbr.baseColorTexture.index, textures, int(i), &out.base_color_texture) ||
                !texture_index(pbr.metallicRoughnessTexture.index, textures, int(i), &out.metallic_roughness_texture) ||
                !texture_index(m.normalTexture.index, textures, int(i), &out.normal_texture) ||
                !texture_index(m.emissiveTexture.index, textures, int(i), &out.emissive_texture))
                return false;
            scene.materials.append(out);
        }
        return true;
    }

    // The checked views of one triangle primitive. meshes() collects these first, because the
    // layout and size of the shared arrays depend on all primitives of the mesh.
    struct Prim {
        View position, normal, uv, joints, weights, indices;
        bool has_normal = false, has_uv = false, has_skin = false, indexed = false;
        // Indices to write, cut down to whole triangles; for a primitive without indices it counts
        // vertices.
        quint64 index_count = 0;
        int material = -1;
    };

    bool attribute(const tinygltf::Primitive& p, const char* name, View& out, quint64 count,
                   std::initializer_list<int> types, std::initializer_list<int> components, bool* present) {
        const auto it = p.attributes.find(name);
        *present = it != p.attributes.end();
        // A missing attribute is no error; the caller learns of it through present.
        if (!*present) return true;
        if (!accessor(it->second, out, types, components)) return false;
        // Equal counts let fill() read every attribute with the position's index.
        if (out.count != count) return fail(QStringLiteral("attribute %1 counts other vertices than POSITION").arg(name));
        return true;
    }

    // Works in two passes over each mesh: the first checks the primitives and collects them, the
    // second chooses one vertex layout for all, pays for the memory and fills it. Each mesh of the
    // file adds one entry to meshes and one to mesh_names, so both can be indexed by the file's
    // mesh number.
    bool meshes(Scene& scene) {
        for (size_t mi = 0; mi < _m.meshes.size(); ++mi) {
            const tinygltf::Mesh& mesh = _m.meshes[mi];
            QList<Prim> prims;
            bool any_uv = false, any_skin = false;
            for (const tinygltf::Primitive& p : mesh.primitives) {
                // A mode of -1 is one the file did not set, and glTF's default is triangles.
                if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue; // lines, points, strips
                Prim prim;
                const auto pos = p.attributes.find("POSITION");
                if (pos == p.attributes.end()) return fail(QStringLiteral("mesh %1 has a primitive without positions").arg(mi));
                if (!accessor(pos->second, prim.position, {TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT})) return false;
                const quint64 n = prim.position.count;
                bool has_joints = false, has_weights = false;
                const auto unsigned_norm = {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
                if (!attribute(p, "NORMAL", prim.normal, n, {TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT}, &prim.has_normal) ||
                    !attribute(p, "TEXCOORD_0", prim.uv, n, {TINYGLTF_TYPE_VEC2}, unsigned_norm, &prim.has_uv) ||
                    !attribute(p, "JOINTS_0", prim.joints, n, {TINYGLTF_TYPE_VEC4},
                               {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}, &has_joints) ||
                    !attribute(p, "WEIGHTS_0", prim.weights, n, {TINYGLTF_TYPE_VEC4}, unsigned_norm, &has_weights))
                    return false;
                // Joints are of no use without weights, nor weights without joints; with only one
                // of the two the primitive counts as unskinned.
                prim.has_skin = has_joints && has_weights;
                if (p.indices >= 0) {
                    if (!accessor(p.indices, prim.indices, {TINYGLTF_TYPE_SCALAR},
                                  {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}))
                        return false;
                    prim.indexed = true;
                    // Eight indices make two triangles: 8 / 3 * 3 is 6, and the last two are
                    // dropped.
                    prim.index_count = prim.indices.count / 3 * 3;
                    // Tests the indices that will be used, once and here, since fill() and
                    // make_normals() use them without a check. They are still relative to the
                    // primitive, so n is the bound.
                    for (quint64 i = 0; i < prim.index_count; ++i)
                        if (prim.indices.u(i, 0) >= n) return fail(QStringLiteral("mesh %1 has an index out of range").arg(mi));
                } else {
                    prim.index_count = n / 3 * 3;
                }
                if (p.material >= int(scene.materials.size())) return fail(QStringLiteral("mesh %1 names a missing material").arg(mi));
                prim.material = p.material;
                // Empty primitives are left out only after their checks, so a broken one still
                // fails the file. Those kept have at least one vertex, which the bounds in fill()
                // rely on.
                if (n == 0 || prim.index_count == 0) continue;
                any_uv = any_uv || prim.has_uv;
                any_skin = any_skin || prim.has_skin;
                prims.append(prim);
            }
            scene.mesh_names.append(QString::fromStdString(mesh.name));
            if (prims.isEmpty()) {
                // The null entry keeps later mesh indices right; the builder makes a plain Node
                // for it.
                scene.meshes.append(nullptr);
                continue;
            }
            auto data = std::make_shared<VxMeshData>();
            // Normals are always there (made from the faces when the file has none).
            int stride = 24;
            // The position takes bytes 0 to 11 of a vertex and the normal bytes 12 to 23, which
            // gives the 24 above.
            data->normal_offset = 12;
            // One primitive with texture coordinates or a skin gives the space to the whole mesh,
            // since its surfaces share one layout. With both, the coordinates start at 24, the
            // joints at 32 and the weights at 48, and a vertex takes 64 bytes.
            if (any_uv) {
                data->uv0_offset = stride;
                stride += 8;
            }
            // Four 32-bit joint numbers, then four float weights, 16 bytes each.
            if (any_skin) {
                data->joints_offset = stride;
                data->weights_offset = stride + 16;
                stride += 32;
            }
            data->stride = stride;
            quint64 vertices = 0, indices = 0;
            for (const Prim& p : prims) {
                vertices += p.position.count;
                indices += p.index_count;
            }
            // Keeps the vertex bytes within a signed 32-bit number; dividing the maximum avoids an
            // overflow in the test itself. At 64 bytes a vertex, 33554431 vertices are the most
            // allowed.
            if (vertices > quint64(std::numeric_limits<qint32>::max() / stride) || indices > (quint64(1) << 29))
                return fail(QStringLiteral("mesh %1 is too large").arg(mi));
            // Paid before the arrays below are allocated; an index is stored as four bytes
            // whatever its size in the file.
            if (!spend(vertices * quint64(stride) + indices * 4)) return false;
            data->vertex_count = int(vertices);
            // Left uninitialised because fill() writes every part of the layout for each vertex,
            // with default values where a primitive lacks an attribute.
            data->vertices = QByteArray(qsizetype(vertices * quint64(stride)), Qt::Uninitialized);
            data->indices = QByteArray(qsizetype(indices * 4), Qt::Uninitialized);
            fill(*data, prims);
            scene.meshes.append(data);
        }
        bool any = false;
        // Single meshes may be null, but a file in which all of them are is refused.
        for (const auto& m : scene.meshes) any = any || m;
        if (!any) return fail(QStringLiteral("the file holds no triangle mesh"));
        return true;
    }

    // Puts the primitives one after another into the shared arrays and adds a surface for each.
    // base is the primitive's first vertex and index_at its first index; both move on at the end
    // of the loop. Expects data's arrays to be sized and its offsets set.
    static void fill(VxMeshData& data, const QList<Prim>& prims) {
        char* vbytes = data.vertices.data();
        auto* out_indices = reinterpret_cast<quint32*>(data.indices.data());
        quint32 base = 0, index_at = 0;
        bool first = true;
        for (const Prim& p : prims) {
            const quint64 n = p.position.count;
            VxMeshData::Surface surface;
            surface.index_offset = index_at;
            surface.index_count = quint32(p.index_count);
            surface.material = p.material;
            // Starts inside out, so the first vertex sets both corners.
            QVector3D lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
            for (quint64 i = 0; i < n; ++i) {
                char* v = vbytes + (base + i) * quint64(data.stride);
                float pos[3];
                p.position.read(i, pos, 3);
                std::memcpy(v, pos, 12);
                for (int c = 0; c < 3; ++c) {
                    lo[c] = std::min(lo[c], pos[c]);
                    hi[c] = std::max(hi[c], pos[c]);
                }
                // Zeros hold the place when there are no normals; make_normals() overwrites them
                // below.
                float normal[3] = {0, 0, 0};
                if (p.has_normal) p.normal.read(i, normal, 3);
                std::memcpy(v + 12, normal, 12);
                if (data.uv0_offset >= 0) {
                    float uv[2] = {0, 0};
                    if (p.has_uv) p.uv.read(i, uv, 2);
                    std::memcpy(v + data.uv0_offset, uv, 8);
                }
                if (data.joints_offset >= 0) {
                    qint32 joints[4] = {0, 0, 0, 0};
                    // In a skinned mesh, a primitive without skin data hangs fully on joint 0.
                    // Weights that are all 0 would leave its vertices without any transform.
                    float weights[4] = {p.has_skin ? 0.0f : 1.0f, 0, 0, 0};
                    if (p.has_skin) {
                        for (int c = 0; c < 4; ++c) {
                            joints[c] = qint32(p.joints.u(i, c));
                            weights[c] = p.weights.f(i, c);
                        }
                    }
                    std::memcpy(v + data.joints_offset, joints, 16);
                    std::memcpy(v + data.weights_offset, weights, 16);
                }
            }
            // Indices become relative to the whole mesh: after a primitive of four vertices, local
            // 0, 1, 2 become 4, 5, 6. Without indices the vertices are taken in their order.
            for (quint64 i = 0; i < p.index_count; ++i)
                out_indices[index_at + i] = base + (p.indexed ? p.indices.u(i, 0) : quint32(i));
            // Comes after both loops, since it reads the positions and the final indices from the
            // arrays.
            if (!p.has_normal) make_normals(data, out_indices + index_at, p.index_count, base, quint32(n));
            surface.min = lo;
            surface.max = hi;
            // The first surface sets the mesh's bounds and later ones widen them.
            if (first) {
                data.min = lo;
                data.max = hi;
                first = false;
            } else {
                data.min = QVector3D(std::min(data.min.x(), lo.x()), std::min(data.min.y(), lo.y()), std::min(data.min.z(), lo.z()));
                data.max = QVector3D(std::max(data.max.x(), hi.x()), std::max(data.max.y(), hi.y()), std::max(data.max.z(), hi.z()));
            }
            data.surfaces.append(surface);
            base += quint32(n);
            index_at += quint32(p.index_count);
        }
    }

    // Smooth normals from the faces (area-weighted) for a primitive that brings none.
    static void make_normals(VxMeshData& data, const quint32* indices, quint64 count, quint32 base, quint32 n) {
        // One sum for each vertex of this primitive. The indices count from the start of the mesh,
        // hence the "- base" below.
        std::vector<QVector3D> sum(n);
        for (quint64 t = 0; t + 2 < count; t += 3) {
            const quint32 a = indices[t], b = indices[t + 1], c = indices[t + 2];
            const QVector3D pa = data.position(int(a)), pb = data.position(int(b)), pc = data.position(int(c));
            // The length of this product is twice the triangle's area, so adding it unscaled gives
            // large faces more say. The corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
            const QVector3D face = QVector3D::crossProduct(pb - pa, pc - pa);
            sum[a - base] += face;
            sum[b - base] += face;
            sum[c - base] += face;
        }
        for (quint32 i = 0; i < n; ++i) {
            QVector3D v = sum[i].normalized();
            // A vertex used by no triangle, or only by flat ones, has no direction of its own and
            // gets one pointing up.
            if (v.isNull()) v = QVector3D(0, 1, 0);
            const float f[3] = {v.x(), v.y(), v.z()};
            std::memcpy(data.vertices.data() + qsizetype(base + i) * data.stride + data.normal_offset, f, 12);
        }
    }

    // Copies the nodes under the file's indices and makes sure they form a forest: each node has
    // at most one parent and no chain closes on itself. The recursion in VxGltfBuilder depends on
    // this.
    bool nodes(Scene& scene) {
        const int count = int(_m.nodes.size());
        // The parent of each node, or -1 while none has claimed it.
        QList<int> parent(count, -1);
        for (int i = 0; i < count; ++i) {
            const tinygltf::Node& n = _m.nodes[size_t(i)];
            Scene::Node node;
            node.name = QString::fromStdString(n.name);
            if (n.mesh >= int(scene.meshes.size())) return fail(QStringLiteral("node %1 names a missing mesh").arg(i));
            // Compared with the parsed model's skins, as the scene's own list is filled only after
            // the nodes.
            if (n.skin >= int(_m.skins.size())) return fail(QStringLiteral("node %1 names a missing skin").arg(i));
            node.mesh = n.mesh;
            node.skin = n.skin;
            // A full matrix takes the place of separate translation, rotation and scale values. It
            // is stored column by column, so element 12 (column 3, row 0) is the x translation.
            if (n.matrix.size() == 16) {
                QMatrix4x4 m;
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r) m(r, c) = float(n.matrix[size_t(c * 4 + r)]);
                vx3d::decompose(m, &node.translation, &node.rotation, &node.scale);
            } else {
                if (n.translation.size() == 3)
                    node.translation = QVector3D(float(n.translation[0]), float(n.translation[1]), float(n.translation[2]));
                // The file keeps w last, while QQuaternion takes it first. Normalising makes up
                // for rounded values in the file.
                if (n.rotation.size() == 4)
                    node.rotation = QQuaternion(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                                                float(n.rotation[2])).normalized();
                if (n.scale.size() == 3) node.scale = QVector3D(float(n.scale[0]), float(n.scale[1]), float(n.scale[2]));
            }
            for (int child : n.children) {
                // Refuses missing nodes, a node that is its own child, and a child that already
                // has a parent, including one listed twice.
                if (child < 0 || child >= count || child == i || parent[child] != -1)
                    return fail(QStringLiteral("node %1 has a bad child").arg(i));
                parent[child] = i;
                node.children.append(child);
            }
            scene.nodes.append(node);
        }
        // A parent chain that loops has no root: walk up from every node.
        for (int i = 0; i < count; ++i) {
            int at = i, steps = 0;
            while (parent[at] != -1) {
                at = parent[at];
                // In a tree of three nodes the way up takes at most two steps, so going past count
                // means the walk is in a loop, such as 0 under 1 under 0.
                if (++steps > count) return fail(QStringLiteral("the node tree has a cycle"));
            }
        }
        if (!_m.scenes.empty()) {
            // With no default scene, or one out of range, the first scene is used.
            const int s = _m.defaultScene >= 0 && size_t(_m.defaultScene) < _m.scenes.size() ? _m.defaultScene : 0;
            for (int root : _m.scenes[size_t(s)].nodes) {
                // A root with a parent, or one named twice, would be built twice by the builder.
                if (root < 0 || root >= count || parent[root] != -1 || scene.roots.contains(root))
                    return fail(QStringLiteral("the scene names a bad root node"));
                scene.roots.append(root);
            }
        } else {
            // A file without scenes shows every node that has no parent.
            for (int i = 0; i < count; ++i)
                if (parent[i] == -1) scene.roots.append(i);
        }
        return true;
    }

    bool skins(Scene& scene) {
        for (size_t i = 0; i < _m.skins.size(); ++i) {
            const tinygltf::Skin& s = _m.skins[i];
            Scene::Skin skin;
            skin.name = QString::fromStdString(s.name);
            // The order is kept, because vertices and matrices name a joint by its place in this
            // list and not by its node index.
            for (int joint : s.joints) {
                if (joint < 0 || joint >= int(scene.nodes.size())) return fail(QStringLiteral("skin %1 names a missing joint").arg(i));
                skin.joints.append(joint);
            }
            if (s.inverseBindMatrices >= 0) {
                View view;
                if (!accessor(s.inverseBindMatrices, view, {TINYGLTF_TYPE_MAT4}, {TINYGLTF_COMPONENT_TYPE_FLOAT})) return false;
                // Extra matrices are accepted and ignored; too few would leave joints without one.
                if (view.count < quint64(skin.joints.size()))
                    return fail(QStringLiteral("skin %1 has too few inverse bind matrices").arg(i));
                for (int j = 0; j < skin.joints.size(); ++j) {
                    QMatrix4x4 m;
                    // Matrices are stored by columns, so component c * 4 + r belongs to row r of
                    // column c.
                    for (int c = 0; c < 4; ++c)
                        for (int r = 0; r < 4; ++r) m(r, c) = view.f(quint64(j), c * 4 + r);
                    skin.inverse_bind.append(m);
                }
            } else {
                // A QMatrix4x4 starts as the identity, so every joint gets one that changes
                // nothing.
                skin.inverse_bind = QList<QMatrix4x4>(skin.joints.size());
            }
            scene.skins.append(skin);
        }
        return true;
    }

    // Copies each channel with its own keys into flat arrays of floats. For
    // GltfAnimationPlayer::sample(), values must hold width floats for each time, or three times
    // as many for a cubic channel; the counts are checked here because sample() does not check
    // them.
    bool animations(Scene& scene) {
        for (size_t ai = 0; ai < _m.animations.size(); ++ai) {
            const tinygltf::Animation& a = _m.animations[ai];
            Scene::Animation anim;
            anim.name = QString::fromStdString(a.name);
            for (const tinygltf::AnimationChannel& c : a.channels) {
                if (c.sampler < 0 || size_t(c.sampler) >= a.samplers.size())
                    return fail(QStringLiteral("animation %1 names a missing sampler").arg(ai));
                // A channel without a target node is skipped, as is one with an unknown path
                // below; neither fails the file.
                if (c.target_node < 0) continue;
                if (c.target_node >= int(scene.nodes.size()))
                    return fail(QStringLiteral("animation %1 targets a missing node").arg(ai));
                Scene::Channel channel;
                channel.node = c.target_node;
                // Components of one output element: three for translation and scale, four for
                // rotation, one for weights.
                int width = 3;
                if (c.target_path == "translation") channel.path = Scene::Channel::Translation;
                else if (c.target_path == "rotation") { channel.path = Scene::Channel::Rotation; width = 4; }
                else if (c.target_path == "scale") channel.path = Scene::Channel::Scale;
                else if (c.target_path == "weights") { channel.path = Scene::Channel::Weights; width = 1; }
                else continue;
                const tinygltf::AnimationSampler& s = a.samplers[size_t(c.sampler)];
                // With neither flag set, the player blends linearly.
                channel.step = s.interpolation == "STEP";
                channel.cubic = s.interpolation == "CUBICSPLINE";
                const int type = channel.path == Scene::Channel::Weights ? TINYGLTF_TYPE_SCALAR
                                 : width == 4                             ? TINYGLTF_TYPE_VEC4
                                                                          : TINYGLTF_TYPE_VEC3;
                View input, output;
                // Outputs may be integers; View::f() turns them into fractions when the accessor
                // is marked as normalised.
                if (!accessor(s.input, input, {TINYGLTF_TYPE_SCALAR}, {TINYGLTF_COMPONENT_TYPE_FLOAT}) ||
                    !accessor(s.output, output, {type},
                              {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                               TINYGLTF_COMPONENT_TYPE_SHORT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}))
                    return false;
                // A cubic key has an in-tangent, a value and an out-tangent, so 10 times need 30
                // output elements.
                quint64 keys = input.count * (channel.cubic ? 3 : 1);
                channel.width = width;
                if (channel.path == Scene::Channel::Weights) {
                    // One scalar per morph target a key: the output holds a whole number of them.
                    if (keys == 0 || output.count % keys != 0 || output.count / keys > 64)
                        return fail(QStringLiteral("animation %1 has weights that do not match its times").arg(ai));
                    // 10 linear keys with 20 scalars give two morph targets a key. A cubic channel
                    // with 10 times counts 30, so it needs 60 scalars for the same two.
                    width = int(output.count / keys);
                    channel.width = width;
                    // From here the weights are treated as a flat list of single scalars.
                    // channel.width keeps the number per key, while the local width goes back to 1
                    // so that the cost and the copy below do not count the targets twice.
                    keys = output.count;
                    width = 1;
                }
                if (output.count != keys) return fail(QStringLiteral("animation %1 has keys that do not match its times").arg(ai));
                // Four bytes for each time and each value: 100 linear rotation keys cost 400 +
                // 1600 bytes.
                if (!spend(input.count * 4 + keys * quint64(width) * 4)) return false;
                channel.times.resize(input.count);
                for (quint64 k = 0; k < input.count; ++k) {
                    channel.times[k] = input.f(k, 0);
                    // A clip lasts until the latest key of any channel kept; shorter channels hold
                    // their last value until then.
                    anim.duration = std::max(anim.duration, channel.times[k]);
                }
                channel.values.resize(keys * quint64(width));
                for (quint64 k = 0; k < keys; ++k)
                    for (int w = 0; w < width; ++w) channel.values[k * quint64(width) + quint64(w)] = output.f(k, w);
                anim.channels.append(std::move(channel));
            }
            scene.animations.append(std::move(anim));
        }
        return true;
    }

    const tinygltf::Model& _m;
    Context& _ctx;
    // What is left to spend; spend() is the one place that lowers it.
    qint64 _mesh_budget;
    QString _error;
};

} // namespace

// Reports failures as text in result.error and leaves the scene unset. Holds no state between
// calls: the context, the parser and the parsed model are all local.
VxGltfReader::Result VxGltfReader::read(const QString& path, const Limits& limits) {
    Result result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot open %1").arg(path);
        return result;
    }
    // Tested before readAll(), so a file over the limit is never loaded.
    if (file.size() > limits.max_file_bytes) {
        result.error = QStringLiteral("the file is too large (%1 bytes)").arg(file.size());
        return result;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    Context ctx;
    // inside_folder() compares canonical paths, so the folder must be canonical too.
    ctx.folder = QFileInfo(path).canonicalPath();
    ctx.limits = &limits;

    tinygltf::TinyGLTF loader;
    // The loader keeps a plain pointer to ctx for its callbacks; ctx is declared before it and so
    // outlives it.
    loader.SetImageLoader(&load_image, &ctx);
    tinygltf::FsCallbacks fs{&fs_exists, &fs_expand, &fs_read, &fs_write, &ctx};
    loader.SetFsCallbacks(fs);

    tinygltf::Model model;
    std::string err, warn;
    // The content decides between the binary and the text form, not the file's extension.
    const bool binary = bytes.startsWith("glTF");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::string base = ctx.folder.toStdString();
    bool ok = false;
    try {
        ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, data, unsigned(bytes.size()), base)
                    : loader.LoadASCIIFromString(&model, &err, &warn, bytes.constData(), unsigned(bytes.size()), base);
    } catch (const std::exception& e) {
        err = e.what(); // the JSON parser throws on some malformed input, allocation on others
        ok = false;
    }
    if (!ok) {
        result.error = QString::fromStdString(err).trimmed();
        if (result.error.isEmpty()) result.error = QStringLiteral("not a glTF file");
        return result;
    }
    for (size_t i = 0; i < model.buffers.size(); ++i) {
        // The read callback judges where a path leads; this judges how it is written. A URI such
        // as "sub/../a.bin" is refused here although it leads back into the folder.
        if (!safe_uri(model.buffers[i].uri)) {
            result.error = QStringLiteral("buffer %1 names a file outside the model's folder").arg(i);
            return result;
        }
    }
    // What the file brought in: its own bytes and any buffer it loaded from a URI.
    qint64 input = bytes.size();
    // A buffer without a URI is the binary chunk, whose bytes are already counted in the file's
    // size.
    for (const tinygltf::Buffer& b : model.buffers)
        if (!b.uri.empty()) input += qint64(b.data.size());
    // Many accessors may share the same bytes, so a small file can describe huge meshes. The
    // budget grows with the input, with 16 MiB on top for small files: at a factor of 8, an input
    // of 1 MiB would get 24 MiB, unless max_mesh_bytes is lower.
    const qint64 budget = std::min(limits.max_mesh_bytes,
                                   qint64(limits.mesh_bytes_per_file_byte) * input + (qint64(16) << 20));
    try {
        Builder builder(model, ctx, budget);
        QString error;
        std::shared_ptr<Scene> scene = builder.build(error);
        if (!scene) {
            result.error = error;
            return result;
        }
        // Set only after every step has succeeded, so callers never see a half-built scene.
        result.scene = std::move(scene);
    } catch (const std::bad_alloc&) {
        result.error = QStringLiteral("out of memory while reading the file");
    }
    return result;
}
