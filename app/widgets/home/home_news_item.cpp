/*
 * Fills a row from its BannerInfo and carries out the record's action on a press. set_info() and
 * on_ready() both lead to _show(), which sets the texts and picks the icon's source: a download
 * for web addresses, a built-in resource otherwise. Both ways end in _set_icon(). The record is
 * held by a guarded pointer, so it may be deleted while the row lives.
 */
#include "widgets/home/home_news_item.h"

#include "platform/url_opener/url_opener.h"
#include "prefab/vx_route.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"
#include "widgets/common/vx_cover.h"
#include "widgets/common/vx_label.h"
#include "widgets/event/event_asset_folder.h"

#include <QImage>
#include <QUrl>

HomeNewsItem::HomeNewsItem(QQuickItem* parent) : VxBtnBase(parent), _assets(new AssetManager(this)) {}

void HomeNewsItem::set_info(BannerInfo* info) {
    if (_info == info) return;
    _info = info;
    emit info_changed();
    // Before the row is ready the record is only stored, and on_ready() shows it. The test above
    // compares pointers, so setting the same record again does not redraw.
    if (is_ready()) _show();
}

QString HomeNewsItem::icon_id(int index, const QString& url) {
    return QStringLiteral("%1_%2").arg(index).arg(EventAssetFolder::url_hash(url));
}

void HomeNewsItem::on_ready() { _show(); }

void HomeNewsItem::_show() {
    if (!_info) return;
    if (auto* title = findChild<VxLabel*>(QStringLiteral("LabelTitle"))) title->set_text(_info->title);
    if (auto* content = findChild<VxLabel*>(QStringLiteral("LabelContent"))) {
        content->set_text(_info->description);
        // An empty description takes the label away.
        content->setVisible(!_info->description.isEmpty());
    }
    const QString icon = _info->icon;
    if (icon.contains(QLatin1String("http"))) _load_icon(icon);
    else if (VxCover::is_resource(icon)) _set_icon(QUrl(QStringLiteral("qrc") + VxCover::resource_file(icon)));
    else if (icon.startsWith(QLatin1String("assets/"))) _set_icon(QUrl(QStringLiteral("qrc:/") + icon));
}

void HomeNewsItem::_set_icon(const QUrl& source) {
    if (QObject* view = findChild<QObject*>(QStringLiteral("TextureIcon"))) view->setProperty("source", source);
    ++_icons_shown;
    emit icon_shown();
}

// The address is taken by value because the coroutine outlives the call, and a reference could
// dangle after the first wait.
QCoro::Task<> HomeNewsItem::_load_icon(QString url) {
    QPointer<HomeNewsItem> self(this);
    const QString id = icon_id(index, url);
    // A row freed or given another record meanwhile drops the late icon.
    const auto current = [&] { return self && self->_info && self->_info->icon == url; };
    const QString path = co_await _assets->download_retrying(url, id, AssetManager::ICON, current, ICON_ATTEMPTS,
                                                             ICON_RETRY_SECONDS);
    // Must come before any use of members, since the row itself may be gone.
    if (!current()) co_return;
    // The file is decoded once as a test, so a download that is no image leaves the present icon
    // in place.
    if (path.isEmpty() || QImage(path).isNull()) co_return;
    _set_icon(QUrl::fromLocalFile(path));
}

void HomeNewsItem::on_press() {
    VxBtnBase::on_press();
    run_action();
}

void HomeNewsItem::run_action() {
    if (!_info) return;
    if (_info->type == QLatin1String("link")) {
        // Web pages only: an address from server data never opens local files or other apps.
        const QUrl url(_info->entry.trimmed());
        // QUrl lower-cases the scheme, so "HTTPS" passes too. A relative entry has no host and
        // opens nothing.
        if (url.isValid() && !url.host().isEmpty() &&
            (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            UrlOpener::inst()->open_url(url);
        return;
    }
    if (_info->type != QLatin1String("inner")) return;
    const BannerInfo::InnerLink link = BannerInfo::parse_inner_link(_info->entry);
    const int page = VxRoute::get_page_key(link.page_name);
    // A negative key stands for a page name without a route, and the press then does nothing.
    if (page < 0) return;
    VxRoute::inst()->push(page, link.params);
}
