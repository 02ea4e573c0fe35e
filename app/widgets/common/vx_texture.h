#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class VxMaterial;

// A picture on the canvas: a QImage uploaded once per change and drawn scaled into the item.
// With a material it is drawn through that material's shader (rounded corners, frosted glass,
// the featured covers' light);
// without one, or on the software renderer, as a plain image node.
class VxTexture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FillMode fill_mode READ fill_mode WRITE set_fill_mode NOTIFY fill_mode_changed)
    Q_PROPERTY(VxMaterial* material READ material WRITE set_material NOTIFY material_changed)
    Q_PROPERTY(bool has_texture READ has_texture NOTIFY image_changed)
    Q_PROPERTY(QSizeF image_size READ image_size NOTIFY image_changed)
public:
    // STRETCH fills the item; FIT keeps the aspect inside it, centred; CROP keeps the aspect and
    // covers it, centred and cut.
    enum FillMode { STRETCH, FIT, CROP };
    Q_ENUM(FillMode)

    explicit VxTexture(QQuickItem* parent = nullptr);
    ~VxTexture() override;

    QImage image() const { return _image; }
    void set_image(const QImage& image);
    void clear() { set_image(QImage()); }
    bool has_texture() const { return !_image.isNull(); }
    QSizeF image_size() const { return _image.size(); }

    FillMode fill_mode() const { return _fill_mode; }
    void set_fill_mode(FillMode mode);
    VxMaterial* material() const { return _material; }
    void set_material(VxMaterial* material);

    // The rectangle the picture covers in the item and the part of the image shown there.
    static void place(const QSizeF& image, const QSizeF& bounds, FillMode mode, QRectF* target, QRectF* source);

signals:
    void fill_mode_changed();
    void material_changed();
    void image_changed();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    QImage _image;
    bool _image_dirty = false;
    FillMode _fill_mode = STRETCH;
    void _follow_cover_offset();

    QPointer<VxMaterial> _material;
    QMetaObject::Connection _material_connection;
    QMetaObject::Connection _offset_connection; // redraws as the featured light swings
};
