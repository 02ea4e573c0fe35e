/*
 * Fills an image tile as soon as it is ready and has both its cover node and a URL. These arrive
 * in no fixed order, so `set_url`, `on_ready` and `on_attach` all call `_try_fill`, which acts on
 * the first call that finds everything in place. A new width goes down to the cover, whose
 * implicit height comes back as the tile's own.
 */
#include "widgets/recommend/recommend_img_item.h"

#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/utils/util_str.h"

RecommendImgItem::RecommendImgItem(QQuickItem* parent) : VxBtnBase(parent) {}

void RecommendImgItem::set_url(const QString& url) {
    _url = url;
    // Clearing the flag lets a tile that already shows a picture load the new one.
    _filled = false;
    _try_fill();
    emit data_changed();
}

// Does not fill the tile: the cover receives the hash held at the moment of filling, so set it
// before the URL.
void RecommendImgItem::set_thumb_hash(const QVariantMap& thumb) {
    _thumb = thumb;
    emit data_changed();
}

void RecommendImgItem::on_ready() {
    _cover = vx::find_node<VxCover>(this, QStringLiteral("VxCover"));
    // The waterfall places tiles by their implicit height: the cover's, from the picture's aspect.
    if (_cover)
        connect(_cover, &QQuickItem::implicitHeightChanged, this, [this] {
            if (_cover) setImplicitHeight(_cover->implicitHeight());
        });
    _try_fill();
}

void RecommendImgItem::on_attach() {
    VxBtnBase::on_attach();
    _try_fill();
}

void RecommendImgItem::_try_fill() {
    if (_filled || _url.isEmpty() || !is_ready() || !_cover) return;
    _filled = true;
    set_event_args({{QStringLiteral("url"), _url}});
    // The cover sizes itself (and this tile) from the thumb hash.
    _cover->set_img_data(_url, UtilStr::img_cache_id(_url), _thumb);
}

// Changes of height alone are not passed on, since the height is itself the cover's answer to a
// width.
void RecommendImgItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // The cover answers a new width with its height.
    if (_cover && new_geometry.width() != old_geometry.width()) _cover->on_resized();
}

void RecommendImgItem::on_press() {
    VxBtnBase::on_press();
    if (_url.isEmpty()) return;
    VxRoute::inst()->push(PageContants::RECOMMEND_CREATE, {{QStringLiteral("url"), _url},
                                                           {QStringLiteral("thumb_hash"), _thumb},
                                                           {QStringLiteral("type"), int(AssetManager::RECOMMEND_COVER)}});
}
