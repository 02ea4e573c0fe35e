/*
 * Builds the sample files of a pretend service in memory: pictures, textured glTF binaries,
 * converted models and their content types. Pictures are painted with Qt from a seed and then
 * encoded. Each GLB builder fills a tinygltf model through a BufferWriter that packs geometry,
 * image bytes and animation keys into one buffer, then serialises the model to bytes. Meshes,
 * materials, textures and nodes refer to each other by position in the model's lists, so the order
 * in which things are pushed has to match the numbers written in the code. When encoding or
 * serialising fails, the builders return an empty array.
 */
#include "fake_files.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QLinearGradient>

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace fake {

namespace {

// Appends raw values to the one buffer, each view aligned to 4 bytes.
class BufferWriter {
public:
    // Creates buffer 0, which view() addresses by that fixed number, so the writer is made on a
    // fresh model before anything else adds a buffer. The model is held by reference and must
    // outlive the writer.
    explicit BufferWriter(tinygltf::Model& model) : _model(model) {
        _model.buffers.emplace_back();
    }

    // Copies the values as raw bytes to the end of the buffer and returns the index of the new
    // buffer view. A target of 0 is used for data that is not vertex or index input, such as image
    // bytes, matrices and animation keys.
    template <typename T>
    int view(const std::vector<T>& values, int target = 0) {
        auto& data = _model.buffers[0].data;
        // Padding goes in before the offset is taken. Encoded pictures can have any length, and
        // glTF wants float data on a 4-byte boundary: after 1021 bytes of PNG, three zeros are
        // added and the next view starts at 1024.
        while (data.size() % 4 != 0)
            data.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = data.size();
        v.byteLength = values.size() * sizeof(T);
        v.target = target;
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + v.byteLength);
        _model.bufferViews.push_back(v);
        return int(_model.bufferViews.size() - 1);
    }

    // Adds a view and an accessor describing it, and returns the accessor index. The count is in
    // elements, not in scalars, because the vectors are flat: 24 vertices arrive as 72 floats with
    // type VEC3 and count 24. min and max are passed for positions and animation times, where glTF
    // requires them.
    template <typename T>
    int accessor(const std::vector<T>& values, int component, int type, size_t count,
                 int target = 0, std::vector<double> min = {}, std::vector<double> max = {}) {
        tinygltf::Accessor a;
        a.bufferView = view(values, target);
        a.componentType = component;
        a.type = type;
        a.count = count;
        a.minValues = std::move(min);
        a.maxValues = std::move(max);
        _model.accessors.push_back(a);
        return int(_model.accessors.size() - 1);
    }

private:
    tinygltf::Model& _model;
};

// Flat, parallel arrays: vertex i owns positions[3i..3i+2], normals[3i..3i+2] and uvs[2i..2i+1].
// Each three indices form a triangle, and being 16-bit they limit a mesh to 65536 vertices.
struct Mesh {
    std::vector<float> positions, normals, uvs;
    std::vector<uint16_t> indices;
};

// A box from y0 to y1, split into `rings` horizontal slices so a skin can bend it.
Mesh make_box(float half, float y0, float y1, int rings) {
    Mesh m;
    // Appends one vertex to all three arrays at once, which keeps them in step, and returns its
    // index. With 72 floats in positions after the insert, the index is 72 / 3 - 1 = 23.
    auto vertex = [&](float x, float y, float z, float nx, float ny, float nz, float u, float v) {
        m.positions.insert(m.positions.end(), {x, y, z});
        m.normals.insert(m.normals.end(), {nx, ny, nz});
        m.uvs.insert(m.uvs.end(), {u, v});
        return uint16_t(m.positions.size() / 3 - 1);
    };
    // Four sides, each a grid of (rings + 1) x 2 vertices.
    const float side[4][4] = {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 0, -1, 2}, {-1, 0, 0, 3}};
    // Each row holds the normal's x and z in elements 0 and 2, and in element 3 the face's number,
    // which picks its quarter of the texture: face 2 covers u from 0.5 to 0.75. Faces share no
    // vertices, so each keeps its own flat normal and the edges stay sharp.
    for (const auto& s : side) {
        const float nx = s[0], nz = s[2];
        // Tangent along the face, perpendicular to the normal.
        const float tx = -nz, tz = nx;
        uint16_t first = 0;
        for (int r = 0; r <= rings; ++r) {
            // Divides by rings, so at least one ring is required. The loop runs to rings inclusive
            // because n slices need n + 1 rows of vertices.
            const float t = float(r) / float(rings);
            const float y = y0 + (y1 - y0) * t;
            const uint16_t a = vertex(nx * half - tx * half, y, nz * half - tz * half, nx, 0, nz,
                                      s[3] / 4.f, 1 - t);
            vertex(nx * half + tx * half, y, nz * half + tz * half, nx, 0, nz, (s[3] + 1) / 4.f,
                   1 - t);
            if (r == 0)
                first = a;
        }
        for (int r = 0; r < rings; ++r) {
            // Row r of this face starts at first + 2r, since each row has two vertices. With 4
            // rings the second face starts at vertex 10, so its slice 1 uses 12, 13, 14 and 15 and
            // gives the triangles 12 13 15 and 12 15 14.
            const uint16_t a = uint16_t(first + r * 2), b = uint16_t(a + 1), c = uint16_t(a + 2),
                           d = uint16_t(a + 3);
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    }
    // Bottom and top caps.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? y1 : y0;
        const float ny = cap ? 1.f : -1.f;
        // The caps get their own corners instead of reusing the side vertices, because their
        // normals point straight up or down. A box therefore has 4 * 2 * (rings + 1) + 8 vertices:
        // 24 for one ring, 48 for four.
        const uint16_t a = vertex(-half, y, -half, 0, ny, 0, 0, 0);
        const uint16_t b = vertex(half, y, -half, 0, ny, 0, 1, 0);
        const uint16_t c = vertex(half, y, half, 0, ny, 0, 1, 1);
        const uint16_t d = vertex(-half, y, half, 0, ny, 0, 0, 1);
        // The corners run in the opposite order on the top cap, so that both caps face outwards.
        if (cap)
            m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
        else
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
    return m;
}

// Finds the smallest or largest x, y and z of a flat xyz list by sending element i to axis i % 3.
// For {1, 5, 2, -3, 4, 9} the minimum is {-3, 4, 2}. An empty list gives back the starting values
// of 1e30 or -1e30.
std::vector<double> bound(const std::vector<float>& p, bool want_max) {
    std::vector<double> r(3, want_max ? -1e30 : 1e30);
    for (size_t i = 0; i < p.size(); ++i)
        r[i % 3] = want_max ? std::max(r[i % 3], double(p[i])) : std::min(r[i % 3], double(p[i]));
    return r;
}

// Writes the picture into a byte array through an in-memory device. The format name is matched
// without regard to case, and "jpeg" is treated as "jpg". A format Qt cannot write gives an empty
// array.
QByteArray encode(const QImage& image, const QByteArray& format, int quality = 85) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QByteArray f = format.toLower();
    if (f == "jpeg")
        f = "jpg";
    if (!image.save(&buffer, f.constData(), quality))
        return {};
    return out;
}

} // namespace

QByteArray build_image(const QByteArray& format, int width, int height, uint seed) {
    return encode(build_picture(width, height, seed), format);
}

// Draws a diagonal gradient with a translucent white rectangle in the middle, then adds noise.
// Everything random comes from the seed, so the same size and seed repeat the same pixels. Sizes
// below 1 are raised to 1, since an image without pixels could not be painted or saved.
QImage build_picture(int width, int height, uint seed) {
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    // The seed picks the hue, and the second colour sits 140 degrees further round the wheel. Seed
    // 3 gives 141 and 281; seed 5 gives 235 and 15, after wrapping at 360.
    const QColor a = QColor::fromHsv(int(seed * 47 % 360), 160, 230);
    const QColor b = QColor::fromHsv(int((seed * 47 + 140) % 360), 200, 120);
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), image.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(image.rect(), g);
    p.fillRect(QRect(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2),
               QColor(255, 255, 255, 90));
    // Painting is finished before the pixels are changed directly through scanLine below.
    p.end();
    // A little grain, so even small pictures are real-sized files rather than a few bytes.
    QRandomGenerator grain(seed + 1);
    for (int y = 0; y < image.height(); ++y) {
        // Treating a line as QRgb values relies on the 32-bit format chosen above; another image
        // format would need a different pixel type.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The shift runs from -12 to 11 and is the same for the three channels, so a pixel
            // gets lighter or darker with little change of hue. The clamp below keeps a channel
            // such as 250 + 11 at 255 instead of letting it spill over.
            const int d = int(grain.bounded(24)) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                           qBound(0, qBlue(c) + d, 255));
        }
    }
    return image;
}

// 48 rings and 64 segments make 49 * 65 = 3185 vertices and 6144 triangles, well inside what
// 16-bit indices can address.
QByteArray build_display_glb(bool textured) {
    return build_lathe_glb(48, 64, textured, "png");
}

// Turns a profile curve around the y axis to make a vase one unit tall, centred on the origin.
// Both rings and segments are divisors and must be positive, and (rings + 1) * (segments + 1) has
// to fit 16-bit indices.
QByteArray build_lathe_glb(int rings, int segments, bool textured, const QByteArray& texture_format) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "quorb fake service";
    BufferWriter writer(model);

    // The profile: radius by height, a foot, a round belly, a neck and a lip.
    auto radius = [](float t) {
        // The belly is half a sine wave between t = 0.04 and t = 0.84, widest at t = 0.44 with a
        // radius of 0.34. The clamp holds it at zero outside that range.
        const float belly = 0.34f * std::sin(float(M_PI) * std::clamp((t - 0.04f) / 0.8f, 0.f, 1.f));
        const float neck = 0.12f + 0.05f * std::cos(t * 9.f);
        // The foot widens from 0.2 to 0.28 over the first 4 percent. Above it the larger of belly
        // and neck wins, which keeps the radius from closing to zero where the belly runs out. The
        // lip adds up to 0.07 * 1.6 = 0.112 at the very top.
        return t < 0.04f ? 0.2f + t * 2.f : std::max(belly, neck) + (t > 0.93f ? (t - 0.93f) * 1.6f : 0.f);
    };
    std::vector<float> pos, nrm, uv;
    std::vector<uint16_t> idx;
    for (int r = 0; r <= rings; ++r) {
        const float t = float(r) / rings;
        const float y = t - 0.5f;
        const float rad = radius(t);
        // Estimates the slope of the profile from samples on either side of t, held within 0 to 1.
        // The slope tilts the normal: where the vase widens upwards it points partly down, where
        // it narrows partly up.
        const float dr = (radius(std::min(1.f, t + 0.01f)) - radius(std::max(0.f, t - 0.01f))) / 0.02f;
        // The last column repeats the position of the first but has u = 1 instead of 0. Without
        // this extra column the final strip would run the whole texture backwards to get from u
        // near 1 to u = 0.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * float(M_PI) * float(s) / segments;
            const float c = std::cos(a), sn = std::sin(a);
            pos.insert(pos.end(), {rad * c, y, rad * sn});
            const float nx = c, ny = -dr, nz = sn;
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            nrm.insert(nrm.end(), {nx / len, ny / len, nz / len});
            uv.insert(uv.end(), {float(s) / segments, 1.f - t});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A row has segments + 1 vertices because of the doubled seam, so c lies directly
            // above a and d above b. With 64 segments, quad (1, 0) uses a = 65, b = 66, c = 130
            // and d = 131. The triangles are wound to face outwards.
            const uint16_t a = uint16_t(r * (segments + 1) + s), b = uint16_t(a + 1),
                           c = uint16_t(a + segments + 1), d = uint16_t(c + 1);
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    const size_t count = pos.size() / 3;
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.attributes["POSITION"] = writer.accessor(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                                                  TINYGLTF_TARGET_ARRAY_BUFFER, bound(pos, false), bound(pos, true));
    prim.attributes["NORMAL"] = writer.accessor(nrm, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                                                TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["TEXCOORD_0"] = writer.accessor(uv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count,
                                                    TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.indices = writer.accessor(idx, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, idx.size(),
                                   TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);

    tinygltf::Material material;
    material.name = textured ? "painted" : "clay";
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = textured ? 0.55 : 0.9;
    if (textured) {
        // Bands of glaze with a wavy pattern, like a painted pot.
        QImage paint(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const float u = x / 255.f, v = y / 255.f;
                // Six full waves run across the picture and are slanted by v, scaled to 0..1.
                // Values above 0.82 become the brighter stripes.
                const float wave = std::sin(u * 6.f * float(M_PI) * 2.f + v * 10.f) * 0.5f + 0.5f;
                // Cuts the height into seven bands that cycle through three colours. Row 100 has v
                // = 0.39, so int(2.7) = 2 picks the blue; row 128 has v = 0.50, so 3 % 3 = 0 picks
                // the orange again.
                const int band = int(v * 7.f) % 3;
                QColor c = band == 0 ? QColor(222, 102, 58) : band == 1 ? QColor(240, 214, 160) : QColor(52, 96, 150);
                if (wave > 0.82f) c = c.lighter(135);
                paint.setPixelColor(x, y, c);
            }
        const QByteArray png = encode(paint, texture_format);
        std::vector<unsigned char> png_bytes(png.begin(), png.end());
        tinygltf::Image image;
        image.name = "base_color";
        // Compares with the exact lower-case "png" and labels the rest as JPEG, so texture_format
        // has to be "png" or a JPEG name for the label to match the bytes.
        image.mimeType = texture_format == "png" ? "image/png" : "image/jpeg";
        image.bufferView = writer.view(png_bytes);
        model.images.push_back(image);
        tinygltf::Texture texture;
        // The first 0 is the image's index and the one set on the material below is the texture's.
        // They hold because this model has a single image and a single texture.
        texture.source = 0;
        model.textures.push_back(texture);
        material.pbrMetallicRoughness.baseColorTexture.index = 0;
    } else {
        material.pbrMetallicRoughness.baseColorFactor = {0.75, 0.75, 0.75, 1.0};
    }
    model.materials.push_back(material);
    prim.material = 0;

    tinygltf::Mesh mesh;
    mesh.name = "vase";
    mesh.primitives.push_back(prim);
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = "Model";
    node.mesh = 0;
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.name = "Scene";
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    // The two flags turn pretty printing off and binary output on, so the result is one GLB with
    // the buffer inside it.
    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    if (!gltf.WriteGltfSceneToStream(&model, out, false, true))
        return {};
    // The length is passed explicitly because a GLB contains zero bytes, and a plain C string
    // would end at the first one.
    const std::string bytes = out.str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Qt recognises the source format from the bytes themselves, so the caller names just the target.
// Unreadable input and a failed encoding both give an empty array.
QByteArray convert_image(const QByteArray& bytes, const QByteArray& format) {
    QImage image;
    if (!image.loadFromData(bytes))
        return {};
    return encode(image, format);
}

// Makes a textured unit cube, or, when skinned, a column two units tall with two joints and a
// looping animation called "idle". The skin part has to run before the primitive is stored in the
// mesh, since it adds attributes to it.
QByteArray build_glb(bool skinned) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "quorb fake service";
    BufferWriter writer(model);

    // Four rings put vertex rows at y = 0, 0.5, 1, 1.5 and 2, so the column has places to bend.
    // The plain cube needs no more than one slice.
    const Mesh m = skinned ? make_box(0.25f, 0.f, 2.f, 4) : make_box(0.5f, -0.5f, 0.5f, 1);
    const size_t count = m.positions.size() / 3;

    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.attributes["POSITION"] =
        writer.accessor(m.positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                        TINYGLTF_TARGET_ARRAY_BUFFER, bound(m.positions, false), bound(m.positions, true));
    prim.attributes["NORMAL"] = writer.accessor(m.normals, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                TINYGLTF_TYPE_VEC3, count, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["TEXCOORD_0"] = writer.accessor(m.uvs, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                    TINYGLTF_TYPE_VEC2, count, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.indices = writer.accessor(m.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                   TINYGLTF_TYPE_SCALAR, m.indices.size(),
                                   TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);

    // Texture: a PNG embedded through a buffer view.
    const QByteArray png = build_image("png", 16, 16, skinned ? 3 : 1);
    std::vector<unsigned char> png_bytes(png.begin(), png.end());
    tinygltf::Image image;
    image.name = "base_color";
    image.mimeType = "image/png";
    image.bufferView = writer.view(png_bytes);
    model.images.push_back(image);
    tinygltf::Sampler sampler;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    model.samplers.push_back(sampler);
    tinygltf::Texture texture;
    texture.source = 0;
    texture.sampler = 0;
    model.textures.push_back(texture);
    tinygltf::Material material;
    material.name = "surface";
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 0.8;
    model.materials.push_back(material);
    prim.material = 0;

    tinygltf::Node mesh_node;
    mesh_node.name = skinned ? "Body" : "Model";
    mesh_node.mesh = 0;

    if (skinned) {
        // Joint 0 ("Hips") at the origin, joint 1 ("Spine") one unit up; vertices above y = 1
        // follow the spine, with a blend around the middle.
        std::vector<uint16_t> joints;
        std::vector<float> weights;
        for (size_t i = 0; i < count; ++i) {
            const float y = m.positions[i * 3 + 1];
            // For the rows at y = 0, 0.5, 1, 1.5 and 2 the spine's share is 0, 0, 0.5, 1 and 1.
            // The hips take the remainder, so the weights of a vertex add up to 1 as glTF
            // requires.
            const float w = std::clamp((y - 0.5f) / 1.0f, 0.f, 1.f);
            // These numbers are positions in skin.joints, not node indices: 0 leads to node 1 and
            // 1 to node 2. The two unused slots have weight 0.
            joints.insert(joints.end(), {0, 1, 0, 0});
            weights.insert(weights.end(), {1.f - w, w, 0.f, 0.f});
        }
        prim.attributes["JOINTS_0"] = writer.accessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                      TINYGLTF_TYPE_VEC4, count, TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["WEIGHTS_0"] = writer.accessor(weights, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                       TINYGLTF_TYPE_VEC4, count, TINYGLTF_TARGET_ARRAY_BUFFER);
        // Inverse bind matrices (column-major): identity, and a translation by -1 in y.
        std::vector<float> ibm = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                  1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
        tinygltf::Skin skin;
        skin.name = "Armature";
        skin.inverseBindMatrices = writer.accessor(ibm, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                   TINYGLTF_TYPE_MAT4, 2);
        // Node indices, in the same order as the inverse bind matrices. They depend on the nodes
        // being stored below as mesh, hips, spine.
        skin.joints = {1, 2};
        skin.skeleton = 1;
        model.skins.push_back(skin);
        mesh_node.skin = 0;

        tinygltf::Node hips;
        hips.name = "Hips";
        hips.children = {2};
        tinygltf::Node spine;
        spine.name = "Spine";
        // Relative to the hips, which stay at the origin, so it is also the spine's global
        // position. The -1 in its inverse bind matrix must undo exactly this; otherwise the mesh
        // would be distorted at rest.
        spine.translation = {0, 1, 0};

        // "idle": the spine sways about z, the hips bob.
        const std::vector<float> times = {0.f, 0.5f, 1.f};
        // A quaternion stores the sine and cosine of half the angle, so 0.2 means a turn of 0.4
        // radians, about 23 degrees. The first and last keys are the identity, which lets the clip
        // loop without a jump.
        const float s = std::sin(0.2f), c = std::cos(0.2f);
        const std::vector<float> rotations = {0, 0, 0, 1, 0, 0, s, c, 0, 0, 0, 1};
        const std::vector<float> offsets = {0, 0, 0, 0, 0.05f, 0, 0, 0, 0};
        tinygltf::Animation anim;
        anim.name = "idle";
        // Both samplers share this time accessor, so rotations and offsets must each hold one key
        // per entry in times. The bounds given here have to follow the first and last time.
        const int input = writer.accessor(times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR,
                                          times.size(), 0, {0.0}, {1.0});
        tinygltf::AnimationSampler rot_sampler;
        rot_sampler.input = input;
        rot_sampler.output = writer.accessor(rotations, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                             TINYGLTF_TYPE_VEC4, times.size());
        rot_sampler.interpolation = "LINEAR";
        tinygltf::AnimationSampler pos_sampler;
        pos_sampler.input = input;
        pos_sampler.output = writer.accessor(offsets, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                             TINYGLTF_TYPE_VEC3, times.size());
        pos_sampler.interpolation = "LINEAR";
        // The channels below choose their sampler by position in this list: 0 for the rotation, 1
        // for the translation.
        anim.samplers = {rot_sampler, pos_sampler};
        tinygltf::AnimationChannel rot;
        rot.sampler = 0;
        rot.target_node = 2;
        rot.target_path = "rotation";
        tinygltf::AnimationChannel pos;
        pos.sampler = 1;
        pos.target_node = 1;
        pos.target_path = "translation";
        anim.channels = {rot, pos};
        model.animations.push_back(anim);

        // This order fixes the node numbers used above by the skin, the hips' child list and the
        // animation targets.
        model.nodes = {mesh_node, hips, spine};
    } else {
        model.nodes = {mesh_node};
    }

    tinygltf::Mesh mesh;
    mesh.name = skinned ? "body" : "cube";
    // Stores a copy, so attributes added to prim after this point would not reach the model.
    mesh.primitives.push_back(prim);
    model.meshes.push_back(mesh);

    tinygltf::Scene scene;
    scene.name = "Scene";
    // The scene lists roots. The spine is left out because it is reached as a child of the hips.
    scene.nodes = skinned ? std::vector<int>{0, 1} : std::vector<int>{0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    if (!gltf.WriteGltfSceneToStream(&model, out, false, true))
        return {};
    const std::string bytes = out.str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Makes a box figure with five joints and one animation per name, in the order given. An empty
// list gives the same figure without animations, and repeated names give separate clips with equal
// names.
QByteArray build_retarget_glb(const QStringList& clip_names) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "quorb fake service";
    BufferWriter writer(model);

    // Nodes: 0 body (the skinned mesh), 1 hips, 2 spine, 3 head, 4 left leg, 5 right leg.
    struct Joint {
        const char* name;
        int parent;           // node index, -1 for the root
        float x, y;           // global rest position
    };
    // One unit tall, the size of the plain models, which the viewer shows at their own scale.
    const Joint joints[] = {{"Hips", -1, 0.f, 0.5f},       {"Spine", 1, 0.f, 0.7f},   {"Head", 2, 0.f, 0.9f},
                            {"LeftLeg", 1, -0.06f, 0.45f}, {"RightLeg", 1, 0.06f, 0.45f}};
    // Row k of the table becomes node k + 1, because node 0 is the body. Parents are given as node
    // numbers and must come before their children, as the loop below adds each child to a parent
    // already stored. The count has to match the table and skin.joints.
    const int joint_count = 5;

    const Mesh m = make_box(0.125f, 0.f, 1.f, 10);
    const size_t count = m.positions.size() / 3;
    std::vector<uint16_t> joint_ids;
    std::vector<float> weights;
    for (size_t i = 0; i < count; ++i) {
        const float x = m.positions[i * 3], y = m.positions[i * 3 + 1];
        uint16_t j = 0;
        // Ties each vertex fully to one joint, by position in skin.joints. The rows lie 0.1 apart:
        // y up to 0.4 goes to a leg, 0.5 and 0.6 to the hips, 0.7 and 0.8 to the spine, 0.9 and 1
        // to the head. The sign of x chooses between the legs.
        if (y < 0.45f) j = x < 0 ? 3 : 4;
        else if (y > 0.85f) j = 2;
        else if (y > 0.6f) j = 1;
        joint_ids.insert(joint_ids.end(), {j, 0, 0, 0});
        weights.insert(weights.end(), {1.f, 0.f, 0.f, 0.f});
    }
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.attributes["POSITION"] =
        writer.accessor(m.positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                        TINYGLTF_TARGET_ARRAY_BUFFER, bound(m.positions, false), bound(m.positions, true));
    prim.attributes["NORMAL"] = writer.accessor(m.normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                                                TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["TEXCOORD_0"] = writer.accessor(m.uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count,
                                                    TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["JOINTS_0"] = writer.accessor(joint_ids, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4,
                                                  count, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["WEIGHTS_0"] = writer.accessor(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, count,
                                                   TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.indices = writer.accessor(m.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                   m.indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    const QByteArray png = build_image("png", 32, 32, 5);
    tinygltf::Image image;
    image.name = "base_color";
    image.mimeType = "image/png";
    image.bufferView = writer.view(std::vector<unsigned char>(png.begin(), png.end()));
    model.images.push_back(image);
    tinygltf::Texture texture;
    texture.source = 0;
    model.textures.push_back(texture);
    tinygltf::Material material;
    material.name = "figure";
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 0.7;
    model.materials.push_back(material);
    prim.material = 0;
    tinygltf::Mesh mesh;
    mesh.name = "figure";
    mesh.primitives.push_back(prim);
    model.meshes.push_back(mesh);

    tinygltf::Node body;
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    model.nodes.push_back(body);
    std::vector<float> ibm;
    for (int j = 0; j < joint_count; ++j) {
        const Joint& joint = joints[j];
        tinygltf::Node node;
        node.name = joint.name;
        // The table holds global positions while a node's translation is relative to its parent,
        // so the parent's position is subtracted. The parent is a node number, hence the - 1.
        // LeftLeg at (-0.06, 0.45) under Hips at (0, 0.5) becomes (-0.06, -0.05).
        const float px = joint.parent < 0 ? 0.f : joints[joint.parent - 1].x;
        const float py = joint.parent < 0 ? 0.f : joints[joint.parent - 1].y;
        node.translation = {joint.x - px, joint.y - py, 0};
        model.nodes.push_back(node);
        if (joint.parent >= 0) model.nodes[size_t(joint.parent)].children.push_back(j + 1);
        // Column-major inverse bind matrix: a translation back from the joint's rest position.
        ibm.insert(ibm.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -joint.x, -joint.y, 0, 1});
    }
    tinygltf::Skin skin;
    skin.name = "Armature";
    skin.inverseBindMatrices = writer.accessor(ibm, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, joint_count);
    // The same order as the matrices collected in the loop and as the joint numbers given to the
    // vertices.
    skin.joints = {1, 2, 3, 4, 5};
    skin.skeleton = 1;
    model.skins.push_back(skin);

    // One looping clip per name: legs swing against each other, the spine sways and the hips
    // bob, each clip with its own amplitude and length.
    for (int c = 0; c < clip_names.size(); ++c) {
        // Amplitudes repeat every five clips and lengths every three, so a pairing comes back
        // after 15. Clip 0 gets 0.25 and 1 second, clip 1 gets 0.33 and 1.25, clip 7 gets 0.41 and
        // 1.25.
        const float amp = 0.25f + 0.08f * float(c % 5);
        const float length = 1.0f + 0.25f * float(c % 3);
        const std::vector<float> times = {0.f, length * 0.25f, length * 0.5f, length * 0.75f, length};
        // One phase for each of the five times. The swing goes out, back, out the other way and
        // back, and starting and ending at 0 makes the loop seamless.
        const float phases[] = {0.f, 1.f, 0.f, -1.f, 0.f};
        // Gives a unit quaternion in glTF's x, y, z, w order, built from half the angle.
        auto about_x = [](float angle) {
            return std::vector<float>{std::sin(angle / 2), 0.f, 0.f, std::cos(angle / 2)};
        };
        auto about_z = [](float angle) {
            return std::vector<float>{0.f, 0.f, std::sin(angle / 2), std::cos(angle / 2)};
        };
        std::vector<float> left, right, spine, hips;
        for (float ph : phases) {
            // The right leg takes the opposite angle to the left, and the spine leans by 0.3 of
            // the swing. In clip 0 at the first quarter that is 0.25, -0.25 and 0.075 radians.
            const auto l = about_x(amp * ph), r = about_x(-amp * ph), s = about_z(0.3f * amp * ph);
            left.insert(left.end(), l.begin(), l.end());
            right.insert(right.end(), r.begin(), r.end());
            spine.insert(spine.end(), s.begin(), s.end());
            // An animated translation replaces the node's own one instead of adding to it, so the
            // hips' rest height of 0.5 is part of each key. abs() lifts them on both swings, to
            // 0.52 twice per cycle.
            hips.insert(hips.end(), {0.f, 0.5f + 0.02f * std::abs(ph), 0.f});
        }
        tinygltf::Animation anim;
        anim.name = clip_names[c].toStdString();
        const int input = writer.accessor(times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, times.size(), 0,
                                          {0.0}, {double(length)});
        // Adds a sampler and the channel that plays it, on the clip's shared time keys. The values
        // must hold one element of the given type per key: 20 floats for a rotation, 15 for a
        // translation.
        auto add = [&](const std::vector<float>& values, int type, int node, const char* path) {
            tinygltf::AnimationSampler sampler;
            sampler.input = input;
            sampler.output = writer.accessor(values, TINYGLTF_COMPONENT_TYPE_FLOAT, type, times.size());
            sampler.interpolation = "LINEAR";
            anim.samplers.push_back(sampler);
            tinygltf::AnimationChannel channel;
            channel.sampler = int(anim.samplers.size() - 1);
            channel.target_node = node;
            channel.target_path = path;
            anim.channels.push_back(channel);
        };
        // The node numbers follow from the joint table: 4 and 5 are the legs, 2 the spine and 1
        // the hips.
        add(left, TINYGLTF_TYPE_VEC4, 4, "rotation");
        add(right, TINYGLTF_TYPE_VEC4, 5, "rotation");
        add(spine, TINYGLTF_TYPE_VEC4, 2, "rotation");
        add(hips, TINYGLTF_TYPE_VEC3, 1, "translation");
        model.animations.push_back(anim);
    }

    tinygltf::Scene scene;
    scene.name = "Scene";
    scene.nodes = {0, 1};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    if (!gltf.WriteGltfSceneToStream(&model, out, false, true))
        return {};
    const std::string bytes = out.str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Maps a format name, in upper or lower case, to the extension of the file delivered for it. OBJ
// gives "zip" because the model is packed in an archive. An unknown name gives an empty string,
// which build_converted turns into an empty result.
QString converted_extension(const QString& format) {
    const QString f = format.toUpper();
    if (f == QLatin1String("GLTF"))
        return QStringLiteral("glb");
    if (f == QLatin1String("USDZ"))
        return QStringLiteral("usdz");
    if (f == QLatin1String("FBX"))
        return QStringLiteral("fbx");
    if (f == QLatin1String("OBJ"))
        return QStringLiteral("zip");
    if (f == QLatin1String("STL"))
        return QStringLiteral("stl");
    if (f == QLatin1String("3MF"))
        return QStringLiteral("3mf");
    return {};
}

// Picks the output by the extension from converted_extension. The skinned flag has an effect for
// GLTF alone; the other formats ignore it.
QByteArray build_converted(const QString& format, bool skinned) {
    const QString ext = converted_extension(format);
    if (ext == QLatin1String("glb"))
        return build_glb(skinned);
    // Sliced finely enough that every format is a real-sized file (over 1000 bytes).
    const Mesh m = make_box(0.5f, -0.5f, 0.5f, 8);
    if (ext == QLatin1String("zip")) {
        // An OBJ conversion comes as a zip archive of the .obj file.
        QByteArray obj = "# quorb fake service\no cube\n";
        for (size_t i = 0; i < m.positions.size(); i += 3)
            obj += "v " + QByteArray::number(m.positions[i]) + ' ' + QByteArray::number(m.positions[i + 1]) +
                   ' ' + QByteArray::number(m.positions[i + 2]) + '\n';
        // OBJ counts vertices from 1, so each index is raised by one: the triangle 0 1 3 is
        // written as "f 1 2 4".
        for (size_t i = 0; i < m.indices.size(); i += 3)
            obj += "f " + QByteArray::number(m.indices[i] + 1) + ' ' + QByteArray::number(m.indices[i + 1] + 1) +
                   ' ' + QByteArray::number(m.indices[i + 2] + 1) + '\n';
        // Padded with comments so the archive is a real-sized file, as the other formats are.
        while (obj.size() < 2048)
            obj += "# ................................................................\n";
        return build_zip(QStringLiteral("model.obj"), obj);
    }
    if (ext == QLatin1String("stl")) {
        // A binary STL starts with an 80-byte header. The text put in its place is exactly 20
        // characters long, so the header keeps its size and the triangle count lands at offset 80.
        QByteArray stl(80, ' ');
        stl.replace(0, 20, "quorb fake service  ");
        const quint32 n = quint32(m.indices.size() / 3);
        stl.append(reinterpret_cast<const char*>(&n), 4);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            // One record is 12 floats, the normal and then three corners, followed by two
            // attribute bytes: 50 bytes in all. The 68 triangles of this box make 84 + 68 * 50 =
            // 3484 bytes.
            float tri[12] = {};
            // The first corner's normal can stand for the whole triangle because the vertices of a
            // flat face share one normal.
            std::memcpy(tri, &m.normals[m.indices[i] * 3], 12);
            for (int k = 0; k < 3; ++k)
                std::memcpy(tri + 3 + k * 3, &m.positions[m.indices[i + k] * 3], 12);
            stl.append(reinterpret_cast<const char*>(tri), 48);
            stl.append(2, '\0');
        }
        return stl;
    }
    if (ext.isEmpty())
        return {};
    // USDZ, FBX and 3MF: opaque bytes of a recognisable size; nothing here reads them.
    QByteArray blob = "quorb fake service converted model: " + ext.toUtf8() + '\n';
    // Grows in steps of 16 bytes, so the size ends at or slightly above 4096. For usdz the 41-byte
    // heading plus 254 steps gives 4105.
    while (blob.size() < 4096)
        blob += "0123456789abcdef";
    return blob;
}

// Expects the extension without a dot and ignores its case. Extensions not listed, among them the
// fbx and 3mf that converted_extension can return, get the general binary type.
QByteArray content_type_for(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QLatin1String("json"))
        return "application/json";
    if (e == QLatin1String("png"))
        return "image/png";
    if (e == QLatin1String("webp"))
        return "image/webp";
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return "image/jpeg";
    if (e == QLatin1String("glb"))
        return "model/gltf-binary";
    if (e == QLatin1String("mp4"))
        return "video/mp4";
    if (e == QLatin1String("obj"))
        return "text/plain";
    if (e == QLatin1String("stl"))
        return "model/stl";
    if (e == QLatin1String("usdz"))
        return "model/vnd.usdz+zip";
    if (e == QLatin1String("zip"))
        return "application/zip";
    return "application/octet-stream";
}

// Makes three boxes under a scaled parent, each with a different kind of material, so one file
// covers a PNG texture, a JPEG texture and a plain colour as well as nested transforms.
QByteArray build_group_glb() {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "quorb fake service";
    BufferWriter writer(model);
    // Materials: a PNG picture, a JPEG picture, a plain colour.
    const QByteArray formats[2] = {"png", "jpg"};
    for (int i = 0; i < 2; ++i) {
        // Image, texture and material share the number i, and the material loop below depends on
        // that. The seeds 3 and 4 give the two pictures different hues.
        const QByteArray bytes = encode(build_picture(64, 64, uint(i + 3)), formats[i]);
        const std::vector<unsigned char> data(bytes.begin(), bytes.end());
        tinygltf::Image image;
        image.mimeType = i == 0 ? "image/png" : "image/jpeg";
        image.bufferView = writer.view(data);
        model.images.push_back(image);
        tinygltf::Texture texture;
        texture.source = i;
        model.textures.push_back(texture);
    }
    for (int i = 0; i < 3; ++i) {
        tinygltf::Material m;
        m.name = "part_" + std::to_string(i);
        m.pbrMetallicRoughness.metallicFactor = 0.0;
        m.pbrMetallicRoughness.roughnessFactor = 0.6;
        if (i < 2) m.pbrMetallicRoughness.baseColorTexture.index = i;
        else m.pbrMetallicRoughness.baseColorFactor = {0.3, 0.6, 0.9, 1.0};
        model.materials.push_back(m);
    }
    // Three boxes under a parent that halves them.
    tinygltf::Node group;
    group.name = "Group";
    group.scale = {0.5, 0.5, 0.5};
    model.nodes.push_back(group);
    // In the group's own units the boxes are 0.8 wide. Two stand side by side on y = 0 with a gap
    // of 0.4, and the third rests on top from y = 0.8 to 1.6. Halved by the parent, the whole is 1
    // wide and 0.8 high.
    const double places[3][3] = {{-0.6, 0.4, 0}, {0.6, 0.4, 0}, {0, 1.2, 0}};
    for (int i = 0; i < 3; ++i) {
        const Mesh box = make_box(0.4f, -0.4f, 0.4f, 1);
        const size_t count = box.positions.size() / 3;
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.attributes["POSITION"] = writer.accessor(box.positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                                      count, TINYGLTF_TARGET_ARRAY_BUFFER, bound(box.positions, false),
                                                      bound(box.positions, true));
        prim.attributes["NORMAL"] = writer.accessor(box.normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                                                    TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["TEXCOORD_0"] = writer.accessor(box.uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count,
                                                        TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.indices = writer.accessor(box.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                       box.indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        // Box i uses material i and mesh i, but its node is i + 1, because the group is node 0.
        prim.material = i;
        tinygltf::Mesh mesh;
        mesh.name = "box_" + std::to_string(i);
        mesh.primitives.push_back(prim);
        model.meshes.push_back(mesh);
        tinygltf::Node node;
        node.name = "Box_" + std::to_string(i);
        node.mesh = i;
        node.translation = {places[i][0], places[i][1], places[i][2]};
        model.nodes.push_back(node);
        // The child is added to the stored node, not to the local group variable, since push_back
        // made a copy of it earlier.
        model.nodes[0].children.push_back(int(model.nodes.size()) - 1);
    }
    tinygltf::Scene scene;
    // The group is the single root. Listing the boxes here as well would break glTF's rule that
    // scene nodes are roots.
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    if (!gltf.WriteGltfSceneToStream(&model, out, false, true))
        return {};
    const std::string bytes = out.str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace fake
