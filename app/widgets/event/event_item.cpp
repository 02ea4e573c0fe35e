/*
 * Shows one event as a card and opens its detail page on a click. The record and the nodes can
 * arrive in either order: set_data stores the record and draws only once the card is ready, and
 * on_ready draws whatever is stored by then.
 */
#include "widgets/event/event_item.h"

#include "engine/vx_layout.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/utils/util_str.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_cover.h"
#include "widgets/event/event_asset_folder.h"

EventItem::EventItem(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    // Presses reach the list or carousel under the card.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
}

void EventItem::set_not_banner(bool on) {
    if (_not_banner == on) return;
    _not_banner = on;
    // Before on_ready there is no button yet; the stored flag is applied to it there.
    if (_btn) _btn->setVisible(on);
    emit not_banner_changed();
}

VxCover* EventItem::vx_cover() const {
    auto* layout = findChild<VxLayout*>(QStringLiteral("Cover"));
    return layout ? qobject_cast<VxCover*>(layout->item()) : nullptr;
}

QString EventItem::cover_id(const QString& event_id, const QString& url) {
    if (event_id.isEmpty())
        return UtilStr::md5_hex(url);
    return EventAssetFolder::safe_name(event_id, EventAssetFolder::UNKNOWN_EVENT) + QLatin1Char('_') +
           EventAssetFolder::url_hash(url);
}

void EventItem::set_data(const QVariant& data) {
    _info = EventInfo::from_param(data);
    // Announces the new title at once; _update_ended emits again if the ended state changes too.
    emit record_changed();
    if (!is_ready()) return;
    _load_cover();
    _update_ended();
}

void EventItem::on_ready() {
    _btn = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnOpen"));
    if (_btn) {
        _btn->setVisible(_not_banner);
        connect(_btn, &VxAbstractButton::pressed, this, &EventItem::on_click);
    }
    emit cover_changed();
    _load_cover();
    _update_ended();
}

void EventItem::_load_cover() {
    VxCover* cover = vx_cover();
    if (!cover || !_info) return;
    // The banner takes precedence, and the cover address serves only when the banner is empty.
    const QString url = !_info->banner.isEmpty() ? _info->banner : _info->cover;
    if (url.isEmpty()) return;
    // A resource address is handed over directly; another address also needs a cache id.
    if (VxCover::is_resource(url)) cover->set_local_img_data(url);
    else cover->set_img_data(url, cover_id(_info->id, url));
}

void EventItem::_update_ended() {
    const bool ended = _info && _info->is_event_ended();
    // The mask is set on each call, even when _ended is unchanged, so its initial visibility in
    // the layout does not matter.
    if (auto* mask = findChild<QQuickItem*>(QStringLiteral("MaskEnded"))) mask->setVisible(ended);
    if (_ended != ended) {
        _ended = ended;
        emit record_changed();
    }
}

void EventItem::on_click() {
    if (!_info) return;
    VxRoute::inst()->push(PageContants::EVENT_DETAIL, {{QStringLiteral("info"), QVariant::fromValue(_info)}});
}
