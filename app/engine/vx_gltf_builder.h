#pragma once

#include "engine/vx_gltf_scene.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;

// What the models built from one file share: their geometries, materials, textures and the read
// scene. Every model of the file holds a reference (a small child object), so the assets live as
// long as any of those models, wherever the models are moved, and are freed after the last.
class VxGltfAssets : public QObject {
    Q_OBJECT
public:
    explicit VxGltfAssets(std::shared_ptr<const VxGltfScene> scene);

    const std::shared_ptr<const VxGltfScene>& scene() const { return _scene; }
    // The Quick 3D node made for each glTF node, by node index (nullptr once freed).
    QList<QPointer<QObject>> nodes;
    // The material made for each glTF material, by index.
    QList<QObject*> materials;
    // A plain material for surfaces that name none.
    QObject* default_material = nullptr;

    // The assets of a model built from a file, or nullptr.
    static std::shared_ptr<VxGltfAssets> of(const QObject* model);

private:
    std::shared_ptr<const VxGltfScene> _scene;
};

// Builds the Quick 3D nodes of a read scene on the GUI thread: one Node per glTF node (a Model
// for a node with a mesh, whose geometry wraps the mesh's arrays), one PrincipledMaterial per
// glTF material with its textures (the decoded pixels handed over as texture data), and a Skin
// for every skinned model. Only the upload of these is left to the render thread.
class VxGltfBuilder {
public:
    // The scene's root nodes under one new Node named "GLTF", owned by the caller; nullptr when
    // the engine cannot make Quick 3D objects.
    static QObject* build(const std::shared_ptr<const VxGltfScene>& scene, QQmlEngine* engine);
};
