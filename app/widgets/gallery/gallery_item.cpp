/*
 * Feeds a gallery picture to its cover and opens the creation page for it on a press. The url and
 * thumb_hash setters only store their values; set_type, or on_ready if that comes later, hands
 * everything to the cover through _apply. Setting the type before the other two on a ready card
 * would therefore load with old values.
 */
#include "widgets/gallery/gallery_item.h"

#include "engine/vx_layout.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_cover.h"

GalleryItem::GalleryItem(QQuickItem* parent) : VxBtnBase(parent) {}

void GalleryItem::set_url(const QString& url) {
    _url = url;
    emit data_changed();
}

void GalleryItem::set_thumb_hash(const QVariantMap& thumb) {
    _thumb = thumb;
    emit data_changed();
}

void GalleryItem::set_type(int type) {
    _type = type;
    emit data_changed();
    if (is_ready()) _apply();
}

QString GalleryItem::cover_id(const QString& url) {
    const QString id = UtilStr::img_cache_id(url);
    // The test runs on the sanitized form, but the id is returned unsanitized.
    if (AssetManager::is_safe_id(AssetManager::sanitize_id(id))) return id;
    return UtilStr::md5_hex(url);
}

QString GalleryItem::button_name(int type) {
    switch (type) {
    case VxConstants::HOME_GALLERY: return QStringLiteral("btn_home_gallery");
    case VxConstants::MY_COLLECTIONS: return QStringLiteral("btn_my_collections");
    default: return QStringLiteral("btn_gallery");
    }
}

VxCover* GalleryItem::cover() const {
    auto* layout = findChild<VxLayout*>(QStringLiteral("Cover"));
    return layout ? qobject_cast<VxCover*>(layout->item()) : nullptr;
}

void GalleryItem::on_ready() { _apply(); }

void GalleryItem::_apply() {
    if (_url.isEmpty()) return;
    VxCover* c = cover();
    if (!c) return;
    set_event_args({{QStringLiteral("url"), _url}});
    set_btn_name(button_name(_type));
    if (_type == VxConstants::HOME_GALLERY) {
        // The home row fixes the height at ROW_HEIGHT, the other lists fix the width to the item's
        // own. Mode and size are set before set_img_data hands over the picture.
        c->image_size_mode = VxCover::FILL_HEIGHT;
        c->image_size = QSizeF(0, ROW_HEIGHT);
    } else {
        c->image_size_mode = VxCover::FILL_WIDTH;
        c->image_size = QSizeF(width(), 0);
    }
    c->set_img_mode();
    c->set_img_data(_url, cover_id(_url), _thumb);
}

void GalleryItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // The home row's size does not depend on the item's width, and a change of height or position
    // alone needs no new fit.
    if (_type == VxConstants::HOME_GALLERY || new_geometry.width() == old_geometry.width()) return;
    if (VxCover* c = cover()) {
        c->image_size = QSizeF(new_geometry.width(), 0);
        c->on_resized();
    }
}

void GalleryItem::on_press() {
    VxBtnBase::on_press();
    if (_type == VxConstants::MY_COLLECTIONS) {
        // A picture of the user's server collection counts as collected, unless the user took
        // it out here.
        VxContext* ctx = VxContext::inst();
        // An address already in either list is left alone, so repeated presses add no duplicate
        // and an earlier removal stands. Saving happens only when something was added.
        if (!ctx->collect_imgs.contains(_url) && !ctx->uncollect_imgs.contains(_url)) {
            ctx->collect_imgs.append(_url);
            ctx->save();
        }
    }
    VxRoute::inst()->push(PageContants::RECOMMEND_CREATE, {{QStringLiteral("url"), _url},
                                                           {QStringLiteral("thumb_hash"), _thumb},
                                                           {QStringLiteral("type"), int(AssetManager::GALLERY)}});
}
