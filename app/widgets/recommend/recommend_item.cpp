/*
 * Fills a collection's card from its record, then loads the poster and, on the home row, the video
 * when the card comes on screen. `_try_fill` runs once and sets the size, placeholder and title;
 * `_on_enter_screen` chooses what to fetch and hands it to the coroutine `_load`. `_filled` keeps
 * loading from starting before the fill, and `_loading` keeps two loads from overlapping.
 */
#include "widgets/recommend/recommend_item.h"

#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/utils/util_io.h"

RecommendItem::RecommendItem(QQuickItem* parent) : VxBtnBase(parent) {}

bool RecommendItem::is_home() const { return type == VxConstants::HOME_RECOMMEND; }

// Only stores the record, an object of another type counting as none. The fill happens in
// `on_ready` or `on_attach`, so the record has to be there before the last of them runs.
void RecommendItem::set_info(QObject* info) { _info = qobject_cast<RecommendInfo*>(info); }

void RecommendItem::on_ready() {
    _cover = vx::find_node<VxImage>(this, QStringLiteral("TextureCover"));
    _video = vx::find_node<VxVideoView>(this, QStringLiteral("VideoView"));
    _title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _shadow = vx::find_node<QQuickItem>(this, QStringLiteral("Shadow"));
    _notifier = vx::find_node<VxOnScreenNotifier>(this, QStringLiteral("OnScreenNotifier"));
    if (_notifier) connect(_notifier, &VxOnScreenNotifier::screen_entered, this, &RecommendItem::_on_enter_screen);
    _try_fill();
}

void RecommendItem::on_attach() {
    VxBtnBase::on_attach();
    _try_fill();
}

void RecommendItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // Before the fill a resize is ignored, because `_try_fill` sizes the card itself.
    if (new_geometry.width() != old_geometry.width() && _filled) _resize();
}

// Off the home row the height follows the width: 338 wide gives 386, 169 gives 193. A home card
// 200 wide is widened to 280; that `setWidth` comes back through `geometryChange` for a second
// pass, which finds 280 and widens no further.
void RecommendItem::_resize() {
    if (is_home()) {
        setImplicitSize(std::max(width(), HOME_MIN_WIDTH), HOME_MIN_HEIGHT);
        if (width() < HOME_MIN_WIDTH) setWidth(HOME_MIN_WIDTH);
        setHeight(std::max(height(), HOME_MIN_HEIGHT));
    } else {
        const qreal h = width() * RATIO;
        setImplicitHeight(h);
        setHeight(h);
        if (_video) _video->set_video_size(QSizeF(width(), h));
    }
}

// Filled once ready, in the tree and given its record (lists set the record after readying).
void RecommendItem::_try_fill() {
    if (_filled || !_info || !is_ready() || !is_inside_tree()) return;
    _filled = true;
    set_btn_name(is_home() ? QStringLiteral("btn_home_recommend") : QStringLiteral("btn_recommend_item"));
    set_event_args({{QStringLiteral("rid"), _info->rid}});
    _resize();
    if (_video) _video->setVisible(false);
    if (_cover) _cover->set_thumb(_info->thumb_hash, true);
    if (_title) {
        _title->setVisible(!is_home());
        if (!is_home()) _title->set_text(_info->title);
    }
    if (_shadow) _shadow->setVisible(!is_home());
    // The card may have come on screen before it was filled, when `_on_enter_screen` turned the
    // signal away.
    if (_notifier && _notifier->is_on_screen()) _on_enter_screen();
}

void RecommendItem::_on_enter_screen() {
    if (!_info || !_filled || _loading) return;
    // The poster is fetched only while the cover is still at DEFAULT; a home card can go on for
    // its video alone.
    const bool poster = !_info->preview_video_poster.isEmpty() && _cover && _cover->status() == VxImage::DEFAULT;
    const QString video = is_home() ? _info->preview_video : QString();
    if (!poster && video.isEmpty()) return;
    _load(poster ? _info->preview_video_poster : QString(), video);
}

// The strings are taken by value because the coroutine uses them after its waits, when the
// caller's own are gone.
QCoro::Task<> RecommendItem::_load(QString poster, QString video) {
    QPointer<RecommendItem> self(this);
    QPointer<RecommendInfo> info(_info);
    _loading = true;
    if (!poster.isEmpty()) {
        _cover->change_status(VxImage::LOADING, true);
        _cover->set_thumb(_info->preview_video_poster_thumb);
        const QString path = co_await AssetManager::inst()->aio_download(poster, _info->card_poster_id(), AssetManager::RECOMMEND_COVER);
        // During the download the card may have been destroyed or given another record. `self` is
        // tested first, since reading `_info` needs a living card.
        if (!self || !info || _info != info) co_return;
        const QImage image = path.isEmpty() ? QImage() : QImage(path);
        // A failed download, an unreadable picture or a poster changed in the meantime all end in
        // FAILED.
        if (_info->preview_video_poster == poster && !image.isNull() && _cover)
            _cover->change_img(image);
        else if (_cover)
            _cover->set_status(VxImage::FAILED);
    }
    if (!video.isEmpty()) {
        // A local video must be one of the app's own files.
        QString file = RecommendInfo::is_url(video) ? QString() : UtilIO::app_file(video);
        // Only a URL is downloaded; a local name for which `app_file` gives nothing leaves the
        // cover as it is.
        if (file.isEmpty() && RecommendInfo::is_url(video)) {
            file = co_await AssetManager::inst()->aio_download(video, _info->card_video_id(), AssetManager::RECOMMEND_PREVIEW_VIDEO);
            if (!self || !info || _info != info) co_return;
        }
        if (!file.isEmpty() && _info->preview_video == video && _video) {
            if (_cover) _cover->setVisible(false);
            _video->setVisible(true);
            _video->change_video(file, QSizeF(HOME_MIN_WIDTH, HOME_MIN_HEIGHT), true);
        }
    }
    _loading = false;
}

void RecommendItem::on_press() {
    VxBtnBase::on_press();
    if (!_info) return;
    // The variant carries a plain pointer and does not keep the record alive.
    VxRoute::inst()->push(PageContants::RECOMMEND_DETAIL, {{QStringLiteral("info"), QVariant::fromValue<QObject*>(_info.data())}});
}
