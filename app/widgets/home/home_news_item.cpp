#include "widgets/home/home_news_item.h"

#include "platform/url_opener/url_opener.h"
#include "prefab/vx_route.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_skin.h"

#include <QDateTime>
#include <QUrl>

HomeNewsItem::HomeNewsItem(QQuickItem* parent) : VxBtnBase(parent) {}

void HomeNewsItem::componentComplete() {
    VxBtnBase::componentComplete();
    if (!vx::has_named_child(this, QStringLiteral("LabelTitle"))) vx::build_skin(this, SKIN_RES);
}

void HomeNewsItem::set_info(BannerInfo* info) {
    _info = info;
    if (is_ready()) _show();
    emit info_changed();
}

void HomeNewsItem::on_ready() {
    _icon = vx::find_node<QQuickItem>(this, QStringLiteral("TextureIcon"));
    _title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _content = vx::find_node<VxLabel>(this, QStringLiteral("LabelContent"));
    _show();
}

void HomeNewsItem::_show() {
    if (!_info) return;
    if (_title) _title->set_text(_info->title);
    if (_content) {
        _content->set_text(_info->description);
        _content->setVisible(!_info->description.isEmpty());
    }
    if (_info->icon.contains(QLatin1String("http"))) {
        _download_icon(_info->icon);
    } else if (!_info->icon.isEmpty() && _icon) {
        const QString icon = _info->icon;
        _icon->setProperty("source", icon.startsWith(QLatin1String("qrc:")) ? QUrl(icon) : QUrl(QStringLiteral("qrc:/") + icon));
    }
}

QCoro::Task<> HomeNewsItem::_download_icon(QString url) {
    QPointer<HomeNewsItem> self(this);
    auto current = [&] { return self && self->_info && self->_info->icon == url; };
    for (int attempt = 0; attempt < ICON_ATTEMPTS; ++attempt) {
        if (attempt > 0) {
            co_await TaskInfo::sleep_for(ICON_RETRY_SEC);
            if (!current()) co_return;
        }
        const QString id = QStringLiteral("%1_%2").arg(index).arg(QDateTime::currentMSecsSinceEpoch() / 1000.0, 0, 'f', 3);
        const QString path = co_await AssetManager::inst()->aio_download(url, id, AssetManager::ICON);
        if (!current()) co_return;
        if (path.isEmpty()) continue;
        if (_icon) _icon->setProperty("source", QUrl::fromLocalFile(path));
        co_return;
    }
}

void HomeNewsItem::on_press() {
    VxBtnBase::on_press();
    if (!_info) return;
    if (_info->type == QLatin1String("link")) {
        UrlOpener::inst()->open_url(QUrl(_info->entry));
    } else if (_info->type == QLatin1String("inner")) {
        const int page = VxRoute::get_page_key(BannerInfo::inner_page(_info->entry));
        if (page < 0) return;
        VxRoute::inst()->push(page, BannerInfo::inner_params(_info->entry));
    }
}
