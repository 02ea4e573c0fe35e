#include "widgets/gallery/gallery_item.h"

#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_context.h"

GalleryItem::GalleryItem(QQuickItem* parent) : VxBtnBase(parent) {}

void GalleryItem::set_url(const QString& url) {
    _url = url;
    _filled = false;
    _try_fill();
    emit data_changed();
}

void GalleryItem::set_thumb_hash(const QVariantMap& thumb) {
    _thumb = thumb;
    emit data_changed();
}

void GalleryItem::set_type(int type) {
    _type = type;
    emit data_changed();
}

void GalleryItem::on_ready() {
    _cover = vx::find_node<VxCover>(this, QStringLiteral("VxCover"));
    // The waterfall places tiles by their implicit height: the cover's, from the picture's aspect.
    if (_cover)
        connect(_cover, &QQuickItem::implicitHeightChanged, this, [this] {
            if (_cover && _type != VxConstants::HOME_GALLERY) setImplicitHeight(_cover->implicitHeight());
        });
    _try_fill();
}

void GalleryItem::on_attach() {
    VxBtnBase::on_attach();
    _try_fill();
}

void GalleryItem::_try_fill() {
    if (_filled || _url.isEmpty() || !is_ready() || !_cover) return;
    _filled = true;
    set_event_args({{QStringLiteral("url"), _url}});
    if (_type == VxConstants::HOME_GALLERY) {
        _cover->image_size_mode = VxCover::FILL_HEIGHT;
        _cover->image_size = QSizeF(0, HOME_GALLERY_HEIGHT);
        set_btn_name(QStringLiteral("btn_home_gallery"));
    } else {
        _cover->image_size_mode = VxCover::FILL_WIDTH;
        _cover->image_size = QSizeF(width(), 0);
        set_btn_name(_type == VxConstants::MY_COLLECTIONS ? QStringLiteral("btn_my_collections")
                                                          : QStringLiteral("btn_gallery"));
    }
    _cover->set_img_mode();
    _cover->set_img_data(_url, UtilStr::img_cache_id(_url), _thumb);
}

void GalleryItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    if (_cover && _type != VxConstants::HOME_GALLERY && new_geometry.size() != old_geometry.size())
        _cover->on_resized();
}

void GalleryItem::on_press() {
    VxBtnBase::on_press();
    if (_type == VxConstants::MY_COLLECTIONS) {
        VxContext* context = VxContext::inst();
        // A picture of the server's collection that this installation has not touched.
        if (!context->collect_imgs.contains(_url) && !context->uncollect_imgs.contains(_url)) {
            context->collect_imgs.append(_url);
            context->save();
        }
    }
    VxRoute::inst()->push(PageContants::RECOMMEND_CREATE, {{QStringLiteral("url"), _url},
                                                           {QStringLiteral("thumb_hash"), _thumb},
                                                           {QStringLiteral("type"), int(AssetManager::GALLERY)}});
}
