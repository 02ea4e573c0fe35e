#pragma once

#include "engine/vx_node.h"
#include "widgets/common/vx_material.h"
#include "widgets/common/vx_texture.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The passive image view of cards, tiles and pages: its owner downloads and decodes a picture
// and hands it over with change_img. Until then it can show its layout's loading view
// ("LoadingView") and a thumb-hash placeholder, optionally under frosted glass. With
// `is_special` the view keeps the material its layout gave it (`material`) and swaps it for the
// frosted one while a placeholder shows; without it no material is ever used.
class VxImage : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool is_special MEMBER is_special NOTIFY look_changed)
    Q_PROPERTY(ImageStatus status READ status WRITE set_status NOTIFY status_changed)
    Q_PROPERTY(bool no_material MEMBER no_material NOTIFY look_changed)
    Q_PROPERTY(qreal corner_radius READ corner_radius WRITE set_corner_radius NOTIFY look_changed)
    Q_PROPERTY(VxMaterial* material READ material WRITE set_material NOTIFY look_changed)
    Q_PROPERTY(VxTexture::FillMode fill_mode READ fill_mode WRITE set_fill_mode NOTIFY look_changed)
    Q_PROPERTY(bool has_texture READ has_texture NOTIFY texture_changed)
    Q_PROPERTY(QSizeF image_size READ image_size NOTIFY texture_changed)

public:
    enum ImageStatus { DEFAULT, LOADING, LOADED, FAILED };
    Q_ENUM(ImageStatus)

    static inline const QString NO_DECODER_WARNING =
        QStringLiteral("ThumbHash class not found, skipping thumb generation");

    explicit VxImage(QQuickItem* parent = nullptr);

    bool is_special = true;
    bool no_material = false;

    ImageStatus status() const { return _status; }
    void set_status(ImageStatus status);
    qreal corner_radius() const { return _corner_radius; }
    void set_corner_radius(qreal radius);
    VxMaterial* material() const { return _own_material; }
    void set_material(VxMaterial* material);
    VxTexture::FillMode fill_mode() const { return _texture->fill_mode(); }
    void set_fill_mode(VxTexture::FillMode mode) { _texture->set_fill_mode(mode); }
    bool has_texture() const { return _texture->has_texture(); }
    QSizeF image_size() const { return _texture->image_size(); }

    // Shows the placeholder of a thumb-hash record until a picture is set.
    Q_INVOKABLE void set_thumb(const QVariantMap& record, bool add_glass = false);
    // Sets the status, then shows the loading view unless `hide_breathing`, whatever the status.
    Q_INVOKABLE void change_status(ImageStatus status, bool hide_breathing = false);
    // A picture, or a null image to reset the view.
    Q_INVOKABLE void change_img(const QImage& image);
    Q_INVOKABLE void clear_img() { change_img(QImage()); }

    // For owners and tests: what is drawn, and with which material.
    VxTexture* texture_layer() const { return _texture; }
    VxMaterial* current_material() const { return _texture->material(); }
    VxMaterial* frosted_material() const { return _frosted; }
    bool showing_placeholder() const { return _placeholder; }

    // The decoder is ours and always present; a build without it (or a test) may say so.
    static void set_decoder_available(bool available);

    void on_ready() override;

signals:
    void look_changed();
    void status_changed();
    void texture_changed();

protected:
    void _show_loading_view(bool on);
    QPointer<QQuickItem> _loading_view;

private:
    VxTexture* _texture;
    QPointer<VxMaterial> _own_material;
    QPointer<VxMaterial> _frosted;
    ImageStatus _status = DEFAULT;
    qreal _corner_radius = 12;
    bool _placeholder = false;
};
