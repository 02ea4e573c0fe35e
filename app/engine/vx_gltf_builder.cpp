/*
 * Turns a read scene into Quick 3D objects. Build::run() makes the materials first, because node()
 * looks them up by index while it walks down from the roots, and the skins last, because their
 * joints may be anywhere in the tree. Textures are made when a material first asks for them.
 * Geometries, materials and textures are children of one VxGltfAssets object, whose ownership is
 * shared by small reference objects under the root and under each model.
 */
#include "engine/vx_gltf_builder.h"

#include "engine/vx_3d.h"
#include "engine/vx_mesh_geometry.h"

#include <QColor>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QtQuick3D/qquick3dtexturedata.h>

#include <cmath>

namespace {

// The reference a model keeps to its file's assets.
class VxAssetsRef : public QObject {
public:
    VxAssetsRef(std::shared_ptr<VxGltfAssets> assets, QObject* parent) : QObject(parent), assets(std::move(assets)) {}
    // Released when the parent object deletes its children, which gives up this one share of the
    // assets.
    std::shared_ptr<VxGltfAssets> assets;
};

// glTF colour factors are linear; QColor is read as sRGB.
QColor linear_to_color(const QVector4D& c) {
    // The sRGB curve, with its straight part near black: 0.001 becomes about 0.013 and 0.5 about
    // 0.735. Clamping first keeps the result in the range QColor accepts.
    auto encode = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
    };
    return QColor::fromRgbF(encode(c.x()), encode(c.y()), encode(c.z()), std::clamp(c.w(), 0.0f, 1.0f));
}

class Build {
public:
    // The deleter uses deleteLater(), so the materials and geometries are not destroyed in the
    // middle of the destructor of the model that held the last share. The assets keep the scene
    // alive, which the plain reference _scene relies on.
    Build(const std::shared_ptr<const VxGltfScene>& scene, QQmlEngine* engine)
        : _scene(*scene), _engine(engine),
          _assets(new VxGltfAssets(scene), [](VxGltfAssets* a) { a->deleteLater(); }) {}

    QObject* run() {
        QObject* root = vx3d::create(_engine, QStringLiteral("Node"));
        if (!root) return nullptr;
        root->setObjectName(QStringLiteral("GLTF"));
        new VxAssetsRef(_assets, root); // for the players of files whose clips move no mesh
        // texture() indexes this list, so it must have its full size before the first material is
        // made.
        _textures.resize(_scene.textures.size());
        // A material that could not be made is still appended, as nullptr, to keep the indices
        // equal to the file's.
        for (const VxGltfScene::Material& m : _scene.materials) _assets->materials.append(material(m));
        // Nodes that no root leads to keep a null entry.
        _assets->nodes.resize(_scene.nodes.size());
        for (int index : _scene.roots) node(index, root);
        for (int i = 0; i < _scene.nodes.size(); ++i) {
            const VxGltfScene::Node& n = _scene.nodes[i];
            // A skinned node whose mesh had no triangles was built as a plain Node and takes no
            // skin.
            if (n.skin >= 0 && vx3d::is_model(_assets->nodes[i])) skin(n.skin, _assets->nodes[i]);
        }
        return root;
    }

private:
    QObject* texture(int index) {
        if (index < 0 || index >= _textures.size()) return nullptr;
        // Materials that name the same texture share one object.
        if (_textures[index]) return _textures[index];
        const VxGltfScene::Texture& t = _scene.textures[index];
        // A texture may name no image; the material then goes without that map.
        if (t.image < 0) return nullptr;
        const VxGltfScene::Image& image = _scene.images[t.image];
        auto* data = new QQuick3DTextureData();
        data->setParent(_assets.get());
        data->setSize(QSize(image.width, image.height));
        data->setFormat(QQuick3DTextureData::RGBA8);
        data->setHasTransparency(image.has_alpha);
        data->setTextureData(image.rgba);
        QObject* texture = vx3d::create(_engine, QStringLiteral("Texture"));
        if (!texture) return nullptr;
        texture->setParent(_assets.get());
        texture->setProperty("textureData", QVariant::fromValue(data));
        texture->setProperty("generateMipmaps", true);
        texture->setProperty("mipFilter", QStringLiteral("Linear"));
        texture->setProperty("magFilter", t.nearest ? QStringLiteral("Nearest") : QStringLiteral("Linear"));
        texture->setProperty("tilingModeHorizontal", t.repeat_u ? QStringLiteral("Repeat") : QStringLiteral("ClampToEdge"));
        texture->setProperty("tilingModeVertical", t.repeat_v ? QStringLiteral("Repeat") : QStringLiteral("ClampToEdge"));
        _textures[index] = texture;
        return texture;
    }

    QObject* material(const VxGltfScene::Material& m) {
        QObject* mat = vx3d::create(_engine, QStringLiteral("PrincipledMaterial"));
        if (!mat) return nullptr;
        mat->setParent(_assets.get());
        mat->setObjectName(m.name);
        mat->setProperty("baseColor", linear_to_color(m.base_color));
        mat->setProperty("metalness", m.metallic);
        mat->setProperty("roughness", m.roughness);
        if (QObject* t = texture(m.base_color_texture)) mat->setProperty("baseColorMap", QVariant::fromValue(t));
        // glTF packs both values into one picture, metalness in blue and roughness in green, so
        // one texture serves both maps.
        if (QObject* t = texture(m.metallic_roughness_texture)) {
            mat->setProperty("metalnessMap", QVariant::fromValue(t));
            mat->setProperty("metalnessChannel", QStringLiteral("B"));
            mat->setProperty("roughnessMap", QVariant::fromValue(t));
            mat->setProperty("roughnessChannel", QStringLiteral("G"));
        }
        if (QObject* t = texture(m.normal_texture)) {
            mat->setProperty("normalMap", QVariant::fromValue(t));
            mat->setProperty("normalStrength", m.normal_scale);
        }
        if (QObject* t = texture(m.emissive_texture)) mat->setProperty("emissiveMap", QVariant::fromValue(t));
        mat->setProperty("emissiveFactor", QVariant::fromValue(m.emissive));
        if (m.double_sided) mat->setProperty("cullMode", QStringLiteral("NoCulling"));
        if (m.blend) mat->setProperty("alphaMode", QStringLiteral("Blend"));
        else if (m.mask) {
            mat->setProperty("alphaMode", QStringLiteral("Mask"));
            mat->setProperty("alphaCutoff", m.alpha_cutoff);
        } else {
            mat->setProperty("alphaMode", QStringLiteral("Opaque"));
        }
        return mat;
    }

    // Made at the first surface that needs it, then shared: no metal and fully rough. If creation
    // fails, the next call tries again.
    QObject* default_material() {
        if (!_assets->default_material) {
            QObject* mat = vx3d::create(_engine, QStringLiteral("PrincipledMaterial"));
            if (mat) {
                mat->setParent(_assets.get());
                mat->setProperty("metalness", 0.0);
                mat->setProperty("roughness", 1.0);
            }
            _assets->default_material = mat;
        }
        return _assets->default_material;
    }

    void node(int index, QObject* parent) {
        const VxGltfScene::Node& n = _scene.nodes[index];
        // The reader leaves a null entry for a mesh without triangles; such a node becomes a plain
        // Node but can still take the mesh's name below.
        const std::shared_ptr<const VxMeshData> mesh = n.mesh >= 0 ? _scene.meshes[n.mesh] : nullptr;
        QObject* object = vx3d::create(_engine, mesh ? QStringLiteral("Model") : QStringLiteral("Node"));
        if (!object) return;
        QString name = n.name;
        if (name.isEmpty() && n.mesh >= 0) name = _scene.mesh_names.value(n.mesh);
        // The node's own name comes first, then the mesh's; with neither, node 7 is called
        // "node_7".
        object->setObjectName(name.isEmpty() ? QStringLiteral("node_%1").arg(index) : name);
        vx3d::set_position(object, n.translation);
        vx3d::set_rotation(object, n.rotation);
        vx3d::set_scale(object, n.scale);
        if (mesh) {
            auto* geometry = new VxMeshGeometry(mesh);
            geometry->setParent(_assets.get());
            object->setProperty("geometry", QVariant::fromValue(static_cast<QQuick3DGeometry*>(geometry)));
            QList<QObject*> mats;
            // Materials are matched to surfaces by position, so each surface adds an entry, even
            // when it repeats a material.
            for (const VxMeshData::Surface& s : mesh->surfaces) {
                QObject* m = s.material >= 0 ? _assets->materials.value(s.material) : nullptr;
                mats.append(m ? m : default_material());
            }
            vx3d::set_materials(object, mats);
            new VxAssetsRef(_assets, object);
        }
        vx3d::set_parent(object, parent);
        _assets->nodes[index] = object;
        // The reader refuses cycles and children with two parents, so the recursion ends and
        // builds no node twice.
        for (int child : n.children) node(child, object);
    }

    void skin(int index, QObject* model) {
        const VxGltfScene::Skin& s = _scene.skins[index];
        QObject* skin = vx3d::create(_engine, QStringLiteral("Skin"));
        if (!skin) return;
        // The skin goes with its model, as it serves that one only.
        skin->setParent(model);
        QQmlListReference joints(skin, "joints");
        // All joints are looked up before any is added, so a skin is never attached with a part of
        // its list.
        for (int joint : s.joints) {
            QObject* j = _assets->nodes.value(joint);
            if (!j) return; // a joint outside the scene's tree: leave the model unskinned
        }
        // Vertices and inverse bind matrices refer to a joint by its place in this list, so the
        // order must stay the file's.
        for (int joint : s.joints) joints.append(_assets->nodes.value(joint));
        skin->setProperty("inverseBindPoses", QVariant::fromValue(s.inverse_bind));
        model->setProperty("skin", QVariant::fromValue(skin));
    }

    const VxGltfScene& _scene;
    QQmlEngine* _engine;
    std::shared_ptr<VxGltfAssets> _assets;
    // By texture index; null until texture() has made the object.
    QList<QObject*> _textures;
};

} // namespace

VxGltfAssets::VxGltfAssets(std::shared_ptr<const VxGltfScene> scene) : _scene(std::move(scene)) {}

std::shared_ptr<VxGltfAssets> VxGltfAssets::of(const QObject* model) {
    if (!model) return nullptr;
    // Looks at direct children only. The reference class has no Q_OBJECT macro, so qobject_cast
    // could not tell it apart.
    for (QObject* child : model->children())
        if (auto* ref = dynamic_cast<VxAssetsRef*>(child)) return ref->assets;
    return nullptr;
}

QObject* VxGltfBuilder::build(const std::shared_ptr<const VxGltfScene>& scene, QQmlEngine* engine) {
    if (!scene || !engine) return nullptr;
    // Build is a temporary: afterwards the assets live on through the reference objects in the
    // returned tree.
    return Build(scene, engine).run();
}
