#pragma once

#include "engine/vx_mesh_data.h"

#include <QByteArray>
#include <QList>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector3D>
#include <QVector4D>

#include <memory>
#include <vector>

// A glTF file as the reader hands it to the GUI thread: validated, its images decoded, its
// buffers turned into ready vertex and index arrays, its bounds, skins and animations prepared.
// Nothing here refers back into the file; every index is in range.
struct VxGltfScene {
    struct Image {
        QByteArray rgba; // RGBA8, rows top first
        int width = 0;
        int height = 0;
        bool has_alpha = false;
        // The file's own bytes of a PNG or JPEG picture (empty for other formats), and its type.
        QByteArray encoded;
        QString mime_type;
    };
    struct Texture {
        int image = -1;
        bool repeat_u = true;
        bool repeat_v = true;
        bool nearest = false;
    };
    struct Material {
        QString name;
        QVector4D base_color{1, 1, 1, 1};
        float metallic = 1.0f;
        float roughness = 1.0f;
        QVector3D emissive;
        float normal_scale = 1.0f;
        int base_color_texture = -1; // indices into textures
        int metallic_roughness_texture = -1;
        int normal_texture = -1;
        int emissive_texture = -1;
        bool blend = false;
        bool mask = false;
        float alpha_cutoff = 0.5f;
        bool double_sided = false;
    };
    struct Skin {
        QString name;
        QList<int> joints;                  // node indices
        QList<QMatrix4x4> inverse_bind;     // one per joint
    };
    struct Node {
        QString name;
        QVector3D translation;
        QQuaternion rotation;
        QVector3D scale{1, 1, 1};
        int mesh = -1;
        int skin = -1;
        QList<int> children;
    };
    struct Channel {
        enum Path { Translation, Rotation, Scale, Weights };
        int node = -1;
        Path path = Translation;
        bool step = false;          // STEP interpolation (else linear; cubic keeps its values)
        bool cubic = false;
        std::vector<float> times;
        std::vector<float> values;  // `width` floats a key (cubic: three times as many)
        int width = 0;              // 3, 4 for rotations, the morph target count for weights
    };
    struct Animation {
        QString name;
        float duration = 0.0f;
        QList<Channel> channels;
    };

    QList<Node> nodes;
    QList<int> roots; // the scene's root nodes
    QList<std::shared_ptr<const VxMeshData>> meshes;
    QList<QString> mesh_names;
    QList<Material> materials;
    QList<Texture> textures;
    QList<Image> images;
    QList<Skin> skins;
    QList<Animation> animations;

    // Bytes the scene keeps in memory (meshes and decoded images).
    qint64 byte_size() const {
        qint64 n = 0;
        for (const auto& m : meshes) n += m->byte_size();
        for (const Image& i : images) n += i.rgba.size() + i.encoded.size();
        return n;
    }
    int triangle_count() const {
        qint64 n = 0;
        for (const auto& m : meshes)
            if (m->primitive == VxMeshData::Triangles) n += m->index_count() / 3;
        return int(n);
    }
};
