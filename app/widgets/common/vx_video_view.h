#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <QMediaPlayer>

// Plays a local (or packed) MP4 file in a loop inside its frame, covering it (COVERED) or
// fitting inside it (CENTERED) while keeping the video's aspect, and only while it is on
// screen: off screen the player stops and the view's processing is off, so a list of previews
// decodes nothing out of sight; back on screen the video restarts from the beginning. Nodes of
// its layout ("widgets/common/vx_video_view"): the on-screen area `ScreenNotifier`, the video
// box `VideoContent` with the `VideoPlayer` (MediaPlayer) and its `VideoOutput`, and the shadow
// images `ShadowTop` and `ShadowBottom`.
class VxVideoView : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool show_shadow READ show_shadow WRITE set_show_shadow NOTIFY settings_changed)
    Q_PROPERTY(QSizeF video_size READ video_size WRITE set_video_size NOTIFY settings_changed)
    Q_PROPERTY(AspectMode aspect_mode READ aspect_mode WRITE set_aspect_mode NOTIFY settings_changed)
    Q_PROPERTY(bool on_screen READ is_on_screen NOTIFY on_screen_changed)

public:
    enum AspectMode { COVERED, CENTERED };
    Q_ENUM(AspectMode)

    static inline const QString LAYOUT = QStringLiteral("widgets/common/vx_video_view");

    explicit VxVideoView(QQuickItem* parent = nullptr);
    ~VxVideoView() override;

    bool show_shadow() const { return _show_shadow; }
    void set_show_shadow(bool on);
    QSizeF video_size() const { return _video_size; }
    // Stored only when both parts are non-zero; the layout is computed again.
    Q_INVOKABLE void set_video_size(const QSizeF& size);
    AspectMode aspect_mode() const { return _aspect_mode; }
    void set_aspect_mode(AspectMode mode);

    // Loads and starts a video. Ignored while a video is set, unless `force`. A path that does
    // not exist writes "Warning: Video file not found: <path>" and keeps what was playing.
    Q_INVOKABLE void change_video(const QString& path, const QSizeF& size = QSizeF(0, 0), bool force = false);
    // Clears the pause and plays from the beginning.
    Q_INVOKABLE void play_video();
    Q_INVOKABLE void pause_video();
    bool is_paused() const { return _paused; }

    // The size the video box gets for a frame and a video size.
    static QSizeF fit_size(const QSizeF& frame, const QSizeF& video, AspectMode mode);

    // Whether the notifier's area is visible inside the window; checked after every frame the
    // window animates, and whenever this is called.
    bool is_on_screen() const { return _on_screen; }
    Q_INVOKABLE void update_screen_state();

    QMediaPlayer* player() const { return _player; }
    // A path as a source for the player: an existing local file, or a packed file
    // ("assets/videos/x.mp4", ":/..." or "qrc:/..."); empty when neither exists.
    static QUrl resolve_source(const QString& path);

    void on_ready() override;
    void on_detach() override;

signals:
    void settings_changed();
    void on_screen_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void _compute_size();
    void _apply_shadow();
    void _on_screen_entered();
    void _on_screen_exited();
    void _adopt_frame_size();
    void _watch_window(QQuickWindow* window);

    bool _show_shadow = true;
    QSizeF _video_size{750, 920};
    AspectMode _aspect_mode = COVERED;
    bool _on_screen = false;
    bool _paused = false;
    bool _size_from_frame = false; // no size was given: take the video's own
    int _generation = 0;
    QPointer<QMediaPlayer> _player;
    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _output;
    QPointer<QQuickItem> _notifier;
    QMetaObject::Connection _window_connection;
};
