/*
 * Fits a video box into the view and ties playback to visibility. on_ready finds the layout's
 * nodes and starts watching the window. From then on each animated frame leads to
 * update_screen_state, which starts or stops the player when the answer flips. change_video loads
 * a path, and if no size came with it, the size is taken from the decoded video, either by a frame
 * clock callback or by the sink's size signal. Both routes end in set_video_size, which lays the
 * box out again.
 */
#include "widgets/common/vx_video_view.h"

#include "engine/vx_frame_clock.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QQuickWindow>
#include <QVideoSink>
#include <memory>

VxVideoView::VxVideoView(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    // In COVERED mode the box may be larger than the view; without the clip its overhang would be
    // drawn over the neighbours.
    setClip(true);
}

VxVideoView::~VxVideoView() = default;

void VxVideoView::set_show_shadow(bool on) {
    if (on == _show_shadow) return;
    _show_shadow = on;
    _apply_shadow();
    emit settings_changed();
}

void VxVideoView::set_video_size(const QSizeF& size) {
    // A zero side gives no aspect to keep, so the last size stays and no signal goes out.
    if (size.width() == 0 || size.height() == 0) return;
    _video_size = size;
    _compute_size();
    emit settings_changed();
}

void VxVideoView::set_aspect_mode(AspectMode mode) {
    if (mode == _aspect_mode) return;
    _aspect_mode = mode;
    _compute_size();
    emit settings_changed();
}

QSizeF VxVideoView::fit_size(const QSizeF& frame, const QSizeF& video, AspectMode mode) {
    const qreal w = frame.width(), h = frame.height();
    const qreal vw = video.width(), vh = video.height();
    // Without a usable aspect the box is simply the frame, which also keeps the divisions below
    // from dividing by zero.
    if (vw <= 0 || vh <= 0 || h <= 0) return QSizeF(w, h);
    if (mode == CENTERED) {
        // The video is wider in shape than the frame, so the width is the limit: 1920x1080 in
        // 750x920 gives 750x421.875, with bars above and below.
        if (vw / vh > w / h) return QSizeF(w, w * vh / vw);
        return QSizeF(h * vw / vh, h);
    }
    // Covering starts from the full height: 1920x1080 in 750x920 becomes about 1636x920. A
    // 1080x1920 video would be only 517.5 wide, so the width takes over and it becomes 750x1333.
    QSizeF size(h * vw / vh, h);
    if (size.width() < w) size = QSizeF(w, w * vh / vw);
    return size;
}

void VxVideoView::_compute_size() {
    const QSizeF box = fit_size(size(), _video_size, _aspect_mode);
    if (_content) {
        _content->setSize(box);
        // The offset turns negative when the box is larger than the view, so the overhang is cut
        // equally on opposite sides.
        _content->setPosition(QPointF((width() - box.width()) / 2, (height() - box.height()) / 2));
    }
    if (_output) _output->setSize(box);
    // Scaling a video view grows it from its top centre.
    setTransformOriginPoint(QPointF(width() / 2, 0));
    if (_notifier) {
        _notifier->setPosition(QPointF(0, 0));
        // The notifier spans the view and not the box, so the clipped overhang of a covering video
        // never counts as being on screen.
        _notifier->setSize(size());
    }
}

void VxVideoView::_apply_shadow() {
    for (const char* name : {"ShadowTop", "ShadowBottom"})
        if (QQuickItem* shadow = vx::find_node<QQuickItem>(this, QString::fromLatin1(name))) shadow->setVisible(_show_shadow);
}

void VxVideoView::on_ready() {
    _content = vx::find_node<QQuickItem>(this, QStringLiteral("VideoContent"));
    _output = vx::find_node<QQuickItem>(this, QStringLiteral("VideoOutput"));
    _notifier = vx::find_node<QQuickItem>(this, QStringLiteral("ScreenNotifier"));
    _player = findChild<QMediaPlayer*>(QStringLiteral("VideoPlayer"));
    if (!_player) qWarning().noquote() << "VxVideoView: node 'VideoPlayer' not found";
    if (_player) {
        _player->setLoops(QMediaPlayer::Infinite);
        if (QVideoSink* sink = _player->videoSink()) {
            // The video's own size, once its first frame is known, when no size was given.
            // Queued: the sink emits this while holding its lock, which videoSize() takes again.
            connect(sink, &QVideoSink::videoSizeChanged, this, [this] {
                // The flag is read when the queued call runs, so a change_video with a given size
                // made in the meantime wins.
                if (_size_from_frame) _adopt_frame_size();
            }, Qt::QueuedConnection);
        }
    }
    // Sizes and shadow settings made before the nodes were found are applied to them here.
    _compute_size();
    _apply_shadow();
    connect(this, &QQuickItem::visibleChanged, this, &VxVideoView::update_screen_state);
    _watch_window(window());
    update_screen_state();
}

void VxVideoView::on_detach() {
    if (_player) {
        _player->stop();
        // Emptying the source lets a later change_video load without force, since it returns early
        // while a source is set.
        _player->setSource(QUrl());
    }
    _size_from_frame = false;
    // Makes a frame callback still waiting from change_video stale; the flag above does the same
    // for a queued size signal.
    ++_generation;
}

void VxVideoView::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size() && is_ready()) _compute_size();
}

void VxVideoView::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    // On removal from a scene the window is null, and _watch_window then only drops the old
    // connection.
    if (change == ItemSceneChange && is_ready()) _watch_window(data.window);
}

void VxVideoView::_watch_window(QQuickWindow* window) {
    disconnect(_window_connection);
    _window_connection = {};
    // Checked on the frames the window draws anyway (a scrolling list draws them), so a view at
    // rest asks for no frames.
    if (window)
        _window_connection = connect(window, &QQuickWindow::afterAnimating, this, &VxVideoView::update_screen_state);
}

QUrl VxVideoView::resolve_source(const QString& path) {
    if (path.isEmpty()) return {};
    if (path.startsWith(QLatin1String("qrc:/"))) {
        // Dropping "qrc" turns "qrc:/a.mp4" into ":/a.mp4", the form QFileInfo understands.
        return QFileInfo::exists(path.mid(3)) ? QUrl(path) : QUrl();
    }
    if (path.startsWith(QLatin1String(":/"))) return QFileInfo::exists(path) ? QUrl(QStringLiteral("qrc") + path) : QUrl();
    const QFileInfo local(path);
    if (local.isAbsolute()) return local.isFile() ? QUrl::fromLocalFile(local.absoluteFilePath()) : QUrl();
    // A relative path names a file packed with the app ("assets/videos/guide_1.mp4").
    if (QFileInfo::exists(QStringLiteral(":/") + path)) return QUrl(QStringLiteral("qrc:/") + path);
    return {};
}

void VxVideoView::change_video(const QString& path, const QSizeF& size, bool force) {
    if (!_player) return;
    if (!_player->source().isEmpty() && !force) return;
    const bool given = size.width() > 0 && size.height() > 0;
    if (given) set_video_size(size);
    const QUrl source = resolve_source(path);
    if (source.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Warning: Video file not found: ") + path;
        return;
    }
    _player->stop();
    _player->setSource(source);
    if (_content) _content->setVisible(true);
    _player->setLoops(QMediaPlayer::Infinite);
    _paused = false;
    // Off screen the source is only set; _on_screen_entered starts it later, as the pause was just
    // cleared.
    if (_on_screen || !is_ready()) _player->play();
    _size_from_frame = !given;
    // The callback below keeps its own number. If it holds 3 and another load has moved the
    // counter to 4, it leaves the newer video's size alone.
    const int generation = ++_generation;
    if (!given) {
        // Two frames on, the first frame is usually decoded; a later one still arrives through
        // the sink's size signal.
        auto frames = std::make_shared<int>(0);
        // The callback has to remove itself, but its id is known only after add_callback returns,
        // so both share this holder.
        auto id = std::make_shared<int>(0);
        *id = VxFrameClock::inst().add_callback(this, [this, frames, id, generation](double) {
            if (++*frames < 2) return;
            VxFrameClock::inst().remove_callback(*id);
            if (generation == _generation) _adopt_frame_size();
        });
    }
}

void VxVideoView::_adopt_frame_size() {
    if (!_player || _player->source().isEmpty()) return;
    QVideoSink* sink = _player->videoSink();
    const QSize frame = sink ? sink->videoSize() : QSize();
    // Before the first frame the sink has no size; the current one then stays until the size
    // signal arrives.
    if (frame.width() > 0 && frame.height() > 0) set_video_size(QSizeF(frame));
}

void VxVideoView::play_video() {
    _paused = false;
    if (!_player) return;
    _player->setPosition(0);
    _player->play();
}

void VxVideoView::pause_video() {
    // Kept apart from the player's state so that coming back on screen does not restart a paused
    // video.
    _paused = true;
    if (_player) _player->pause();
}

void VxVideoView::update_screen_state() {
    bool on = false;
    QQuickWindow* w = window();
    if (w && isVisible() && vx::is_live(this)) {
        QQuickItem* area = _notifier ? _notifier.data() : this;
        const QRectF rect = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        // What shows of the window: a clipping ancestor (the canvas's page layer, a list) hides
        // what lies outside it, as a page parked beside the canvas in a wide window.
        QRectF shown(0, 0, w->width(), w->height());
        // Each clipping ancestor narrows the shown area. In a 1600-wide window, a view at x 800
        // inside a clip of 0 to 750 lies within the window yet counts as off screen.
        for (QQuickItem* up = area->parentItem(); up; up = up->parentItem())
            if (up->clip()) shown &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
        on = rect.width() > 0 && rect.height() > 0 && rect.intersects(shown);
    }
    // This runs on every animated frame, so only a change may go further; otherwise the video
    // would restart each time.
    if (on == _on_screen) return;
    _on_screen = on;
    if (on) _on_screen_entered();
    else _on_screen_exited();
    emit on_screen_changed();
}

void VxVideoView::_on_screen_entered() {
    set_processing_enabled(true);
    if (_player && !_player->source().isEmpty() && !_paused) {
        _player->setPosition(0);
        _player->play();
    }
}

void VxVideoView::_on_screen_exited() {
    // The source stays set, so the return to the screen can play without loading again.
    if (_player) _player->stop();
    set_processing_enabled(false);
}
