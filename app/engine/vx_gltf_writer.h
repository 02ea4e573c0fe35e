#pragma once

#include "engine/vx_gltf_scene.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMatrix4x4>
#include <QString>

#include <memory>

// A glTF document put together from the CPU data that read scenes keep: meshes over their vertex
// and index arrays, the scenes' materials, textures and pictures, and a tree of nodes. Meshes,
// materials and pictures added once are referenced by as many nodes as use them, so copies of a
// model share them in the written file. Nothing here refers to Quick 3D: a document can be made
// and written on any thread.
struct VxGltfDocument {
    struct Mesh {
        QString name;
        std::shared_ptr<const VxMeshData> data; // triangles; each surface becomes a primitive
        QList<int> materials;                   // per surface: a material of the document, -1 none
    };
    struct Node {
        QString name;
        QMatrix4x4 matrix; // in its parent
        int mesh = -1;
        QList<int> children;
    };

    QList<Node> nodes;
    QList<int> roots;
    QList<Mesh> meshes;
    QList<VxGltfScene::Material> materials; // texture indices name `textures`
    QList<VxGltfScene::Texture> textures;   // image indices name `images`
    QList<VxGltfScene::Image> images;

    // Adds the materials of a read scene, with their textures and pictures, once per scene, and
    // returns the document index of the scene's first material (its material i is base + i).
    int add_materials_of(const std::shared_ptr<const VxGltfScene>& scene);
    // A mesh over `data` whose surfaces take the scene materials they name, moved by `base`.
    int add_mesh(const QString& name, const std::shared_ptr<const VxMeshData>& data, int material_base);
    // A node; parent -1 makes it a root. Returns its index.
    int add_node(const QString& name, const QMatrix4x4& matrix, int mesh = -1, int parent = -1);
    // The nodes of a read scene below `parent`, as the file had them (names, transforms, meshes),
    // without skins or animations.
    void add_scene_nodes(const std::shared_ptr<const VxGltfScene>& scene, int parent);

private:
    QHash<const VxGltfScene*, int> _material_base;
    QHash<const VxGltfScene*, QHash<int, int>> _scene_meshes;
};

class VxGltfWriter {
public:
    // One triangle mesh in model space: every mesh of the scene's node tree with its node
    // transforms applied to positions and normals (a skinned mesh keeps its bind pose), its
    // surfaces keeping their materials; joints and weights are left out. nullptr without
    // triangles.
    static std::shared_ptr<const VxMeshData> bake_model_space(const VxGltfScene& scene);

    // The document as binary glTF 2.0; empty, with the reason in `error`, when it cannot be.
    static QByteArray to_glb(const VxGltfDocument& document, QString* error = nullptr);
    // Writes it to `path` through a temporary file renamed once whole, so a failed or cut write
    // leaves the previous file.
    static bool write_glb(const VxGltfDocument& document, const QString& path, QString* error = nullptr);
};
