#pragma once

#include "engine/vx_node.h"
#include "engine/vx_on_screen_notifier.h"
#include "scripts/manager/asset_manager.h"
#include "widgets/common/vx_material.h"
#include "widgets/common/vx_texture.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The picture of list tiles and cards. It loads lazily: only when it comes on screen, showing a
// thumb-hash placeholder and a background meanwhile, downloading through the download cache
// with retries; it sizes itself (and a button holding it) from the picture's aspect ratio, fades
// the picture in and a mask out, and everywhere but on Android drops the picture when it leaves
// the screen. On Android a downloaded picture is decoded only once no list moves.
// Its layout is "widgets/common/vx_cover".
class VxCover : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VxMaterial* cover_material READ cover_material WRITE set_cover_material NOTIFY look_changed)
    Q_PROPERTY(bool show_fade_ainm READ show_fade_ainm WRITE set_show_fade_ainm NOTIFY look_changed)
    Q_PROPERTY(ImageStatus status READ status WRITE change_status NOTIFY status_changed)
    Q_PROPERTY(bool hide_bg MEMBER hide_bg NOTIFY look_changed)
    Q_PROPERTY(int img_type MEMBER img_type NOTIFY look_changed)
    Q_PROPERTY(QVariantMap thumb_hash MEMBER thumb_hash NOTIFY data_changed)
    Q_PROPERTY(QString url READ url NOTIFY data_changed)
    Q_PROPERTY(QString url_normal MEMBER url_normal NOTIFY data_changed)
    Q_PROPERTY(QString img_id READ img_id NOTIFY data_changed)
    Q_PROPERTY(QString local_path READ local_path NOTIFY data_changed)
    Q_PROPERTY(QString local_normal_path READ local_normal_path NOTIFY data_changed)
    Q_PROPERTY(QSizeF image_size MEMBER image_size NOTIFY look_changed)
    Q_PROPERTY(bool show_breathing MEMBER show_breathing NOTIFY look_changed)
    Q_PROPERTY(bool show_loading_icon MEMBER show_loading_icon NOTIFY look_changed)
    Q_PROPERTY(ImageSizeMode image_size_mode MEMBER image_size_mode NOTIFY look_changed)
    Q_PROPERTY(qreal corner_radius READ corner_radius WRITE set_corner_radius NOTIFY look_changed)
    Q_PROPERTY(QString text_status READ text_status WRITE set_text_status NOTIFY look_changed)
    Q_PROPERTY(bool is_fill MEMBER is_fill NOTIFY look_changed)

public:
    enum ImageStatus { DEFAULT, LOADING, LOADED, FAILED };
    Q_ENUM(ImageStatus)
    enum ImageSizeMode { FILL_WIDTH, FILL_HEIGHT, CONTENERED, FILL };
    Q_ENUM(ImageSizeMode)

    static constexpr int ATTEMPTS = 3;
    static constexpr double RETRY_SECONDS = 2.0;
    static constexpr int PLACEHOLDER_FADE_MS = 300;

    explicit VxCover(QQuickItem* parent = nullptr);
    ~VxCover() override;

    // --- settings ---
    bool hide_bg = false;
    int img_type = AssetManager::INPUT_IMG;
    QVariantMap thumb_hash;
    QString url_normal;
    QSizeF image_size = QSizeF(1, 1);
    bool show_breathing = true;
    bool show_loading_icon = false;
    ImageSizeMode image_size_mode = FILL_WIDTH;
    bool is_fill = false;

    VxMaterial* cover_material() const { return _cover_material; }
    void set_cover_material(VxMaterial* material);
    bool show_fade_ainm() const { return _show_fade; }
    void set_show_fade_ainm(bool on);
    ImageStatus status() const { return _status; }
    Q_INVOKABLE void change_status(ImageStatus status);
    qreal corner_radius() const { return _corner_radius; }
    void set_corner_radius(qreal radius);
    QString text_status() const { return _text_status; }
    void set_text_status(const QString& text);
    QString url() const { return _url; }
    QString img_id() const { return _img_id; }
    QString local_path() const { return _local_path; }
    QString local_normal_path() const { return _local_normal_path; }

    // --- operations ---
    // Stores a remote picture and its placeholder record and sizes the cover; starts no load.
    // A new URL or id drops any load or picture of the earlier one.
    Q_INVOKABLE void set_img_data(const QString& url, const QString& id, const QVariantMap& thumb = {});
    Q_INVOKABLE void set_local_img_data(const QString& path, const QString& normal_path = QString());
    Q_INVOKABLE void set_img_mode();
    Q_INVOKABLE void on_resized();
    Q_INVOKABLE void change_img(const QImage& image);
    Q_INVOKABLE void toggle_mask(bool opaque);
    Q_INVOKABLE void _on_enter_screen();
    Q_INVOKABLE void _on_exit_screen();
    // The banner loads its covers itself and never releases them.
    void disconnect_screen_handlers();

    // The parts of the layout, for owners and tests.
    VxTexture* picture_layer() const { return _cover; }
    VxTexture* placeholder_layer() const { return _thumb; }
    VxOnScreenNotifier* notifier() const { return _notifier; }
    QQuickItem* mask() const { return _mask; }
    QQuickItem* background() const { return _bg; }
    QQuickItem* loading_view() const { return _loading_view; }
    // Loads started and ended (for tests).
    int load_count() const { return _load_count; }

    // Whether a source names a picture among the app's resources.
    static bool is_resource(const QString& source);
    // A resource path as a file name Qt reads (":/...").
    static QString resource_file(const QString& source);

    void on_ready() override;

signals:
    void img_resized();
    void look_changed();
    void status_changed();
    void data_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    QCoro::Task<> _load(int generation, QString url, QString id);
    void _set_thumb(const QVariantMap& record);
    void _show(const QString& source, const QImage& image, const QString& normal);
    void _show_bg(bool on);
    void _fade_mask();
    void _apply_materials();
    void _apply_size(const QSizeF& size);
    bool _still_wants(int generation, const QString& url, const QString& id) const;
    void _reset_for_new_source();
    void _retry_later();

    QPointer<VxTexture> _cover, _thumb;
    QPointer<QQuickItem> _loading_view, _mask, _loading_wrapper, _label_status, _bg;
    QPointer<VxOnScreenNotifier> _notifier;
    QPointer<VxMaterial> _cover_material;
    QPointer<QPropertyAnimation> _mask_fade, _thumb_fade;
    QList<QMetaObject::Connection> _screen_connections;
    bool _show_fade = true;
    bool _is_android = false;
    ImageStatus _status = DEFAULT;
    qreal _corner_radius = 24;
    QString _text_status;
    QString _url, _img_id, _local_path, _local_normal_path;
    int _generation = 0;
    int _load_count = 0;
};
