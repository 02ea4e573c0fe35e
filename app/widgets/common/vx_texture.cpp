#include "widgets/common/vx_texture.h"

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
};

class TextureMaterial : public QSGMaterial {
public:
    // The shaders round the corners from the item's own coordinates, so the geometry must not be
    // merged (merging moves vertices into the batch's coordinates).
    explicit TextureMaterial(bool frosted) : _frosted(frosted) { setFlag(Blending | RequiresFullMatrix); }
    QSGMaterialType* type() const override {
        static QSGMaterialType rounded, frosted;
        return _frosted ? &frosted : &rounded;
    }
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
    int compare(const QSGMaterial* other) const override {
        // The parameters differ per item: only a material is equal to itself.
        return this == other ? 0 : (this < other ? -1 : 1);
    }

    QSGTexture* texture = nullptr;
    Params params;

private:
    bool _frosted;
};

class TextureShader : public QSGMaterialShader {
public:
    explicit TextureShader(bool frosted) {
        setShaderFileName(VertexStage, QStringLiteral(":/assets/shaders/vx_texture.vert.qsb"));
        setShaderFileName(FragmentStage, frosted ? QStringLiteral(":/assets/shaders/frosted_glass.frag.qsb")
                                                 : QStringLiteral(":/assets/shaders/vx_rounded.frag.qsb"));
    }
    bool updateUniformData(RenderState& state, QSGMaterial* next, QSGMaterial*) override {
        QByteArray* buf = state.uniformData();
        auto* m = static_cast<TextureMaterial*>(next);
        if (state.isMatrixDirty()) {
            const QMatrix4x4 matrix = state.combinedMatrix();
            memcpy(buf->data(), matrix.constData(), 64);
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            memcpy(buf->data() + 64, &opacity, 4);
        }
        const Params& p = m->params;
        const float scalars[3] = {p.radius, p.noise_scale, p.noise_intensity};
        memcpy(buf->data() + 68, scalars, 12);
        const float rect[4] = {float(p.rect.x()), float(p.rect.y()), float(p.rect.width()), float(p.rect.height())};
        memcpy(buf->data() + 80, rect, 16);
        const float frost[4] = {p.frost.redF(), p.frost.greenF(), p.frost.blueF(), p.frost.alphaF()};
        memcpy(buf->data() + 96, frost, 16);
        return true;
    }
    void updateSampledImage(RenderState& state, int binding, QSGTexture** texture, QSGMaterial* next,
                            QSGMaterial*) override {
        if (binding != 1) return;
        auto* m = static_cast<TextureMaterial*>(next);
        if (m->texture) m->texture->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = m->texture;
    }
};

QSGMaterialShader* TextureMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new TextureShader(_frosted);
}

// The material path: a textured quad that owns its texture.
class MaterialNode : public QSGGeometryNode {
public:
    explicit MaterialNode(bool frosted)
        : _geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4), _material(frosted), frosted(frosted) {
        setGeometry(&_geometry);
        setMaterial(&_material);
    }
    ~MaterialNode() override { delete _material.texture; }
    void set_texture(QSGTexture* texture) {
        delete _material.texture;
        _material.texture = texture;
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
    bool frosted;
};

bool is_software(const QQuickWindow* w) {
    return w && w->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

VxTexture::VxTexture(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

VxTexture::~VxTexture() = default;

void VxTexture::set_image(const QImage& image) {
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
    if (material) _material_connection = connect(material, &VxMaterial::changed, this, &QQuickItem::update);
    _image_dirty = true; // the node kind may change: upload again
    update();
    emit material_changed();
}

void VxTexture::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) update();
}

void VxTexture::place(const QSizeF& image, const QSizeF& bounds, FillMode mode, QRectF* target, QRectF* source) {
    *target = QRectF(QPointF(0, 0), bounds);
    *source = QRectF(QPointF(0, 0), image);
    if (image.isEmpty() || bounds.isEmpty() || mode == STRETCH) return;
    const qreal sx = bounds.width() / image.width();
    const qreal sy = bounds.height() / image.height();
    if (mode == FIT) {
        const qreal s = std::min(sx, sy);
        const QSizeF size = image * s;
        *target = QRectF(QPointF((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2), size);
    } else {
        const qreal s = std::max(sx, sy);
        const QSizeF shown = bounds / s;
        *source = QRectF(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
    }
}

QSGNode* VxTexture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (_image.isNull() || width() <= 0 || height() <= 0) {
        delete old;
        _image_dirty = true;
        return nullptr;
    }
    const bool use_material = _material && !is_software(window());
    const bool frosted = use_material && _material->shader() == VxMaterial::FROSTED_GLASS;
    QRectF target, source;
    place(_image.size(), size(), _fill_mode, &target, &source);

    if (!use_material) {
        auto* node = dynamic_cast<QSGImageNode*>(old);
        if (!node) {
            delete old;
            node = window()->createImageNode();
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
    if (!node || node->frosted != frosted) {
        delete old;
        node = new MaterialNode(frosted);
        _image_dirty = true;
    }
    if (_image_dirty) {
        QSGTexture* texture = window()->createTextureFromImage(_image);
        texture->setFiltering(QSGTexture::Linear);
        node->set_texture(texture);
        _image_dirty = false;
    }
    const QRectF norm(source.x() / _image.width(), source.y() / _image.height(), source.width() / _image.width(),
                      source.height() / _image.height());
    node->set_rects(target, norm);
    Params p;
    p.radius = float(_material->corner_radius());
    p.noise_scale = float(_material->noise_scale());
    p.noise_intensity = float(_material->noise_intensity());
    p.rect = target;
    p.frost = _material->frosted_color();
    node->set_params(p);
    return node;
}
