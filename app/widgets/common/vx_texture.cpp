/*
 * Draws an image, placed by its fill mode, as a scene graph node. Without a material, or under the
 * software renderer, which cannot run custom shaders, it uses a stock image node; otherwise a
 * MaterialNode whose shader is chosen from the material. Setters record the change and call
 * update(); updatePaintNode later creates or reuses the node, uploads textures marked as changed
 * and copies the parameters. It may read the item's state because Qt blocks the GUI thread during
 * that call.
 */
#include "widgets/common/vx_texture.h"

#include "widgets/common/cover_offset.h"
#include "widgets/common/vx_material.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGRendererInterface>
#include <QSGTexture>

namespace {

// What the shaders read, in the order of their uniform block after qt_Matrix and qt_Opacity.
struct Params {
    float radius = 0;
    float noise_scale = 4;
    float noise_intensity = 0.6f;
    QRectF rect;
    QColor frost;
    float cover_offset = 0;  // the light shader's
    bool has_normal = false;
};

enum class Kind { ROUNDED, FROSTED, LIGHT };

Kind kind_of(const VxMaterial* m) {
    switch (m->shader()) {
    case VxMaterial::FROSTED_GLASS: return Kind::FROSTED;
    case VxMaterial::NORMAL_LIGHT: return Kind::LIGHT;
    default: return Kind::ROUNDED;
    }
}

class TextureMaterial : public QSGMaterial {
public:
    // The shaders round the corners from the item's own coordinates, so the geometry must not be
    // merged (merging moves vertices into the batch's coordinates).
    explicit TextureMaterial(Kind kind) : _kind(kind) { setFlag(Blending | RequiresFullMatrix); }
    // The address of the returned object identifies the shader: the renderer shares one shader
    // among materials of the same type, so each kind needs its own static object.
    QSGMaterialType* type() const override {
        static QSGMaterialType rounded, frosted, light;
        return _kind == Kind::FROSTED ? &frosted : _kind == Kind::LIGHT ? &light : &rounded;
    }
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
    int compare(const QSGMaterial* other) const override {
        // The parameters differ per item: only a material is equal to itself.
        return this == other ? 0 : (this < other ? -1 : 1);
    }

    // Both textures belong to the MaterialNode around this material, which deletes them on
    // replacement and in its destructor.
    QSGTexture* texture = nullptr;
    QSGTexture* normal = nullptr; // the light shader's normal map, or a flat 1x1 one
    Params params;

private:
    Kind _kind;
};

// Loads the precompiled shaders of one kind and fills their uniform block by byte offset, so the
// offsets here must match the layout declared in the shaders.
class TextureShader : public QSGMaterialShader {
public:
    explicit TextureShader(Kind kind) : _kind(kind) {
        if (kind == Kind::LIGHT) {
            setShaderFileName(VertexStage, QStringLiteral(":/assets/shaders/featured_light.vert.qsb"));
            setShaderFileName(FragmentStage, QStringLiteral(":/assets/shaders/featured_light.frag.qsb"));
            return;
        }
        setShaderFileName(VertexStage, QStringLiteral(":/assets/shaders/vx_texture.vert.qsb"));
        setShaderFileName(FragmentStage, kind == Kind::FROSTED ? QStringLiteral(":/assets/shaders/frosted_glass.frag.qsb")
                                                               : QStringLiteral(":/assets/shaders/vx_rounded.frag.qsb"));
    }
    bool updateUniformData(RenderState& state, QSGMaterial* next, QSGMaterial*) override {
        QByteArray* buf = state.uniformData();
        auto* m = static_cast<TextureMaterial*>(next);
        // The matrix takes bytes 0 to 63 and the opacity 64 to 67. Both are copied only when the
        // renderer reports a change, as the buffer keeps its old contents.
        if (state.isMatrixDirty()) {
            const QMatrix4x4 matrix = state.combinedMatrix();
            memcpy(buf->data(), matrix.constData(), 64);
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            memcpy(buf->data() + 64, &opacity, 4);
        }
        const Params& p = m->params;
        // The three floats fill bytes 68 to 79, so the rect starts at 80, a multiple of 16 as
        // std140 requires for a vec4. The colour follows at 96 and the light shader's values at
        // 112.
        const float scalars[3] = {p.radius, p.noise_scale, p.noise_intensity};
        memcpy(buf->data() + 68, scalars, 12);
        const float rect[4] = {float(p.rect.x()), float(p.rect.y()), float(p.rect.width()), float(p.rect.height())};
        memcpy(buf->data() + 80, rect, 16);
        const float frost[4] = {p.frost.redF(), p.frost.greenF(), p.frost.blueF(), p.frost.alphaF()};
        memcpy(buf->data() + 96, frost, 16);
        if (_kind == Kind::LIGHT) {
            const float light[4] = {p.cover_offset, p.has_normal ? 1.0f : 0.0f, 0, 0};
            memcpy(buf->data() + 112, light, 16);
        }
        // Returning true reports changed uniform data, so the buffer is uploaded.
        return true;
    }
    void updateSampledImage(RenderState& state, int binding, QSGTexture** texture, QSGMaterial* next,
                            QSGMaterial*) override {
        auto* m = static_cast<TextureMaterial*>(next);
        // Binding 1 is the image and binding 2 the normal map; for other bindings or a missing
        // texture the output stays untouched.
        QSGTexture* t = binding == 1 ? m->texture : binding == 2 ? m->normal : nullptr;
        if (!t) return;
        // Queues the texture's pending upload; without it the shader would sample a texture that
        // has no contents yet.
        t->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = t;
    }

private:
    Kind _kind;
};

QSGMaterialShader* TextureMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new TextureShader(_kind);
}

// The material path: a textured quad that owns its textures.
class MaterialNode : public QSGGeometryNode {
public:
    explicit MaterialNode(Kind kind)
        : _geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4), _material(kind), kind(kind) {
        // Geometry and material are members of the node, so the OwnsGeometry and OwnsMaterial
        // flags must stay unset, or the scene graph would delete them as well.
        setGeometry(&_geometry);
        setMaterial(&_material);
    }
    ~MaterialNode() override {
        delete _material.texture;
        delete _material.normal;
    }
    void set_texture(QSGTexture* texture) {
        delete _material.texture;
        _material.texture = texture;
        markDirty(DirtyMaterial);
    }
    void set_normal(QSGTexture* texture, qint64 key) {
        delete _material.normal;
        _material.normal = texture;
        normal_key = key;
        markDirty(DirtyMaterial);
    }
    QSGTexture* texture() const { return _material.texture; }
    void set_rects(const QRectF& target, const QRectF& source_norm) {
        QSGGeometry::updateTexturedRectGeometry(&_geometry, target, source_norm);
        markDirty(DirtyGeometry);
    }
    void set_params(const Params& p) {
        _material.params = p;
        markDirty(DirtyMaterial);
    }

    QSGGeometry _geometry;
    TextureMaterial _material;
    Kind kind;
    qint64 normal_key = -1; // the cache key of the normal map uploaded, 0 for the flat one
};

bool is_software(const QQuickWindow* w) {
    return w && w->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

VxTexture::VxTexture(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

VxTexture::~VxTexture() = default;

void VxTexture::set_image(const QImage& image) {
    // Clearing an already empty image does nothing; a non-null image is taken as new without
    // comparing pixels.
    if (image.isNull() && _image.isNull()) return;
    _image = image;
    _image_dirty = true;
    update();
    emit image_changed();
}

void VxTexture::set_fill_mode(FillMode mode) {
    if (_fill_mode == mode) return;
    _fill_mode = mode;
    update();
    emit fill_mode_changed();
}

void VxTexture::set_material(VxMaterial* material) {
    if (_material == material) return;
    if (_material_connection) disconnect(_material_connection);
    _material = material;
    if (material) {
        // A change can switch the material's shader, so the cover offset connection is checked
        // again before repainting.
        _material_connection = connect(material, &VxMaterial::changed, this, [this] {
            _follow_cover_offset();
            update();
        });
    }
    _follow_cover_offset();
    _image_dirty = true; // the node kind may change: upload again
    update();
    emit material_changed();
}

void VxTexture::_follow_cover_offset() {
    const bool lit = _material && _material->shader() == VxMaterial::NORMAL_LIGHT;
    // Nothing to do when the connection already matches the need, which also prevents connecting
    // twice on repeated material changes.
    if (lit == bool(_offset_connection)) return;
    if (lit) _offset_connection = connect(CoverOffset::inst(), &CoverOffset::value_changed, this, &QQuickItem::update);
    else disconnect(_offset_connection);
}

void VxTexture::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) update();
}

void VxTexture::place(const QSizeF& image, const QSizeF& bounds, FillMode mode, QRectF* target, QRectF* source) {
    *target = QRectF(QPointF(0, 0), bounds);
    *source = QRectF(QPointF(0, 0), image);
    // STRETCH keeps the full rectangles set above. Empty sizes stop here too, before they could
    // cause a division by zero.
    if (image.isEmpty() || bounds.isEmpty() || mode == STRETCH) return;
    const qreal sx = bounds.width() / image.width();
    const qreal sy = bounds.height() / image.height();
    if (mode == FIT) {
        // For a 200x100 image in 100x100 bounds, sx is 0.5 and sy is 1: FIT scales by 0.5 to
        // 100x50 and centres it at y 25.
        const qreal s = std::min(sx, sy);
        const QSizeF size = image * s;
        *target = QRectF(QPointF((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2), size);
    } else {
        // With the same sizes the scale is 1, so the bounds show a 100x100 part of the image,
        // starting at x 50.
        const qreal s = std::max(sx, sy);
        const QSizeF shown = bounds / s;
        *source = QRectF(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
    }
}

QSGNode* VxTexture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (_image.isNull() || width() <= 0 || height() <= 0) {
        delete old;
        // The deleted node took its texture along, so the next node must upload the image again.
        _image_dirty = true;
        return nullptr;
    }
    const bool use_material = _material && !is_software(window());
    const Kind kind = use_material ? kind_of(_material) : Kind::ROUNDED;
    QRectF target, source;
    place(_image.size(), size(), _fill_mode, &target, &source);

    if (!use_material) {
        auto* node = dynamic_cast<QSGImageNode*>(old);
        if (!node) {
            delete old;
            node = window()->createImageNode();
            // The node deletes its texture when it gets another one or is destroyed, so a new
            // upload frees the old one.
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
            _image_dirty = true;
        }
        if (_image_dirty) {
            node->setTexture(window()->createTextureFromImage(_image));
            _image_dirty = false;
        }
        node->setRect(target);
        node->setSourceRect(source);
        return node;
    }

    auto* node = dynamic_cast<MaterialNode*>(old);
    // A material node's shader kind is fixed at construction, so a changed kind needs a new node,
    // which starts without a texture.
    if (!node || node->kind != kind) {
        delete old;
        node = new MaterialNode(kind);
        _image_dirty = true;
    }
    if (_image_dirty) {
        QSGTexture* texture = window()->createTextureFromImage(_image);
        texture->setFiltering(QSGTexture::Linear);
        node->set_texture(texture);
        _image_dirty = false;
    }
    // Texture coordinates run from 0 to 1: a source x of 50 in an image 200 wide becomes 0.25.
    const QRectF norm(source.x() / _image.width(), source.y() / _image.height(), source.width() / _image.width(),
                      source.height() / _image.height());
    node->set_rects(target, norm);
    Params p;
    p.radius = float(_material->corner_radius());
    p.noise_scale = float(_material->noise_scale());
    p.noise_intensity = float(_material->noise_intensity());
    p.rect = target;
    p.frost = _material->frosted_color();
    if (kind == Kind::LIGHT) {
        const QImage normal = _material->normal_tex();
        // Key 0 stands for no normal map. A fresh node starts at -1, so the flat texture is
        // uploaded once and then kept until a normal map is set.
        const qint64 key = normal.isNull() ? 0 : normal.cacheKey();
        if (node->normal_key != key) {
            QImage flat(1, 1, QImage::Format_RGB32);
            flat.fill(QColor(128, 128, 255));
            QSGTexture* t = window()->createTextureFromImage(normal.isNull() ? flat : normal);
            t->setFiltering(QSGTexture::Linear);
            node->set_normal(t, key);
        }
        p.has_normal = !normal.isNull();
        p.cover_offset = float(CoverOffset::inst()->value());
    }
    node->set_params(p);
    return node;
}
