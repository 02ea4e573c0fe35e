/*
 * Shows a recommendation's poster or video above a list of its images and ties the header to the
 * list's scrolling. on_ready takes the info object from the parameters, starts the two downloads
 * and reveals the list after the slide. From then on on_frame polls the list offset and turns each
 * change into a header position, scale and brightness through header_look.
 */
#include "scenes/recommend/recommend_detail.h"

#include "scripts/manager/asset_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_device_info.h"

#include <algorithm>

RecommendDetail::RecommendDetail(QQuickItem* parent) : VxPageBase(parent) {}

// Fields the chosen branch does not set are carried over from last. With height 400, offset 100
// gives y -100 and brightness 0.75, while offset -100 gives scale 1.25. Offset 500 would give
// -0.25, which is clamped to 0. The max keeps a header without height from causing a division by
// zero.
RecommendDetail::HeaderLook RecommendDetail::header_look(double offset, double height, const HeaderLook& last) {
    HeaderLook look = last;
    const double s = 1.0 - offset / std::max(1.0, height);
    if (offset > 0) {
        look.y = -offset;
        look.brightness = std::clamp(s, 0.0, 1.0);
    } else {
        look.scale = s;
    }
    return look;
}

void RecommendDetail::on_ready() {
    VxPageBase::on_ready();
    _flow = vx::find_node<VxFlowView>(this, QStringLiteral("FlowView"));
    _header = vx::find_node<QQuickItem>(this, QStringLiteral("HeaderArea"));
    _cover = vx::find_node<VxImage>(this, QStringLiteral("TextureCover"));
    _video = vx::find_node<VxVideoView>(this, QStringLiteral("VideoView"));
    if (_flow && VxDeviceInfo::inst()->is_pad) _flow->set_columns(3);
    if (auto* bar = vx::find_node<QQuickItem>(this, QStringLiteral("HeaderBarWrapper"))) {
        const QQuickItem* header_bar = vx::find_node<QQuickItem>(this, QStringLiteral("HeaderBar"));
        const double top = VxDeviceInfo::inst()->safe_offset.value(QStringLiteral("t")).toDouble();
        // With a top inset of 40 and a bar 60 high, the margin is 640 - 40 - 16 - 60 = 524.
        bar->setProperty("top_margin", 640 - top - 16 - (header_bar ? header_bar->height() : 0));
    }
    _info = qobject_cast<RecommendInfo*>(params().value(QStringLiteral("info")).value<QObject*>());
    if (_info && _flow) {
        _flow->data_url = _info->detail_images;
        if (!_info->detail_video_poster.isEmpty()) _load_poster(_info->detail_video_poster);
        if (!_info->detail_video.isEmpty()) _load_video(_info->detail_video);
    }
    auto show_list = [this] {
        if (_flow && _flow->first_show()) _flow->setVisible(true);
    };
    connect(this, &VxPageBase::on_anim_finished, this, [show_list](bool is_show) {
        if (is_show) show_list();
    });
    // Without a running slide no finished signal is due, so the list is shown at once.
    if (!is_playing()) show_list();
    set_frame_enabled(true);
}

QCoro::Task<> RecommendDetail::_load_poster(QString url) {
    QPointer<RecommendDetail> self(this);
    if (_cover) {
        _cover->change_status(VxImage::LOADING, true);
        _cover->set_thumb(_info->detail_video_poster_thumb);
    }
    const QString path = co_await AssetManager::inst()->aio_download(url, _info->header_poster_id(), AssetManager::RECOMMEND_COVER);
    // The page, its info or the poster url may have changed during the download; a late result is
    // then dropped.
    if (!self || !_info || _info->detail_video_poster != url || !_cover) co_return;
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    if (!image.isNull()) _cover->change_img(image);
}

QCoro::Task<> RecommendDetail::_load_video(QString video) {
    QPointer<RecommendDetail> self(this);
    QString file;
    if (RecommendInfo::is_url(video)) {
        file = co_await AssetManager::inst()->aio_download(video, _info->header_video_id(), AssetManager::RECOMMEND_VIDEO);
        if (!self || !_info || _info->detail_video != video) co_return;
    } else {
        // A local video must be one of the app's own files.
        file = UtilIO::app_file(video);
    }
    // Without a usable file the cover stays visible in place of the video.
    if (file.isEmpty() || !_video) co_return;
    if (_cover) _cover->setVisible(false);
    _video->setVisible(true);
    _video->change_video(file, QSizeF(), true);
}

void RecommendDetail::on_frame(double dt) {
    Q_UNUSED(dt)
    if (!_flow || !_header || _flow->first_show()) return;
    const double offset = _flow->get_list_offset();
    // The first reading only sets the baseline. For offsets 0, 0, 5, 12 the first is stored, the
    // repeat is ignored, 5 is recorded by the step below, and 12 is the first to move the header,
    // to y -12.
    if (!_offset_known) {
        _offset_known = true;
        _last_offset = offset;
        return;
    }
    if (offset == _last_offset) return;
    _last_offset = offset;
    if (!_first_change_seen) {
        // The first change after loading is only recorded.
        _first_change_seen = true;
        return;
    }
    _look = header_look(offset, _header->height(), _look);
    _header->setY(_look.y);
    _header->setVisible(true);
    _header->setScale(_look.scale);
    _brightness = _look.brightness;
    _header->setProperty("brightness", _brightness);
}
