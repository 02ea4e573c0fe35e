/*
 * Drives one child texture that shows a placeholder or a picture, and picks the material that goes
 * with it. set_thumb fills an empty texture from a hash record, and change_img later replaces or
 * clears it. _placeholder remembers which of the two materials is in use, so both methods must
 * keep it in step with the texture. Status and material may be set before on_ready, which applies
 * them once the layout's children can be found.
 */
#include "widgets/common/vx_image.h"

#include "widgets/common/thumb_hash.h"

#include <QDebug>

namespace {
// Shared by all views in the process.
bool g_decoder = true;
}

void VxImage::set_decoder_available(bool available) { g_decoder = available; }

VxImage::VxImage(QQuickItem* parent) : QQuickItem(parent), VxNode(this), _texture(new VxTexture(this)) {
    _texture->setObjectName(QStringLiteral("TextureRect"));
    // A negative z puts the texture behind the view's other children, such as the loading view.
    _texture->setZ(-1);
    auto fit = [this] { _texture->setSize(size()); };
    connect(this, &QQuickItem::widthChanged, this, fit);
    connect(this, &QQuickItem::heightChanged, this, fit);
    connect(_texture, &VxTexture::image_changed, this, &VxImage::texture_changed);
}

void VxImage::on_ready() {
    _loading_view = findChild<QQuickItem*>(QStringLiteral("LoadingView"));
    // is_special is a plain member whose writes do not touch the texture, so the material is
    // settled here.
    if (!is_special) _texture->set_material(nullptr);
    else _texture->set_material(_own_material);
    _show_loading_view(_status == LOADING);
}

void VxImage::set_material(VxMaterial* material) {
    _own_material = material;
    // Once the view is ready a new material is just stored; change_img applies it with the next
    // picture.
    if (!is_ready() && is_special) _texture->set_material(material);
    emit look_changed();
}

void VxImage::set_corner_radius(qreal radius) {
    _corner_radius = radius;
    if (_frosted) _frosted->set_corner_radius(radius);
    emit look_changed();
}

void VxImage::_show_loading_view(bool on) {
    if (_loading_view) _loading_view->setVisible(on);
}

void VxImage::set_status(ImageStatus status) {
    _status = status;
    if (is_ready()) _show_loading_view(status == LOADING);
    emit status_changed();
}

void VxImage::change_status(ImageStatus status, bool hide_breathing) {
    set_status(status);
    _show_loading_view(!hide_breathing);
}

void VxImage::set_thumb(const QVariantMap& record, bool add_glass) {
    if (add_glass) {
        if (_frosted) _frosted->deleteLater();
        _frosted = VxMaterial::make_frosted(_corner_radius, this);
    }
    // A texture already showing something is kept, so a late thumb cannot cover a loaded picture.
    if (_texture->has_texture() || !ThumbHash::has_hash(record)) return;
    if (!g_decoder) {
        qWarning().noquote() << NO_DECODER_WARNING;
        return;
    }
    const QImage placeholder = ThumbHash::decode_record(record);
    if (placeholder.isNull()) return; // a malformed record shows nothing
    _texture->set_image(placeholder);
    _show_loading_view(false);
    if (is_special && !_placeholder) {
        _texture->set_material(_frosted);
        _placeholder = true;
    }
}

void VxImage::change_img(const QImage& image) {
    if (!image.isNull()) {
        _texture->set_image(image);
        set_status(LOADED);
        // The picture takes the view's own material (or none), placeholder or not.
        if (is_special) {
            _texture->set_material(no_material ? nullptr : _own_material.data());
            _placeholder = false;
        }
        return;
    }
    _texture->clear();
    set_status(DEFAULT);
    // A second reset in a row skips this, as _placeholder stays true until a picture arrives.
    if (is_special && !_placeholder) {
        _texture->set_material(no_material ? nullptr : _frosted.data());
        _placeholder = true;
    }
}
