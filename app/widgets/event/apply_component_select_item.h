#pragma once

#include "engine/vx_node.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "scripts/data/task_info.h"
#include "widgets/common/vx_image.h"
#include "widgets/vx_button/vx_bg_button.h"

class AssetManager;

// One chosen item of an entry component: one of the user's models (its cover) or a picture, with
// a delete button. A picture picked on the device stays here as bytes until the entry form
// uploads it; a picture of an earlier entry shows from its URL. Square.
//
// Nodes: `Content`, `Bg`, `Cover` (a VxImage), `Loading`, `BtnDelete` (a VxBgButton).
class ApplyComponentSelectItem : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CoverKind kind READ kind NOTIFY kind_changed)
    Q_PROPERTY(bool loading READ is_loading_shown NOTIFY loading_changed)

public:
    enum CoverKind { NONE, MODEL, IMAGE };
    Q_ENUM(CoverKind)

    static inline const QString LAYOUT = QStringLiteral("widgets/event/apply_component_select_item");
    static constexpr int COVER_ATTEMPTS = 3;
    static constexpr double COVER_RETRY_SECONDS = 2.0;

    explicit ApplyComponentSelectItem(QQuickItem* parent = nullptr);
    ~ApplyComponentSelectItem() override;

    CoverKind kind() const { return _kind; }
    QString get_task_id() const { return _task_id; }
    QString get_image_url() const { return _image_url; }
    TaskInfo* task() const { return _task; }

    void setup_from_task(const QString& task_id);
    void setup_from_gallery_image(const QVariantMap& img_info);
    QCoro::Task<> setup_from_image_url(QString image_url);

    void set_readonly(bool readonly);
    bool is_task_pending() const;
    // {"data": bytes, "ext": extension} of a picked picture not uploaded yet; empty otherwise.
    QVariantMap get_pending_image_upload() const;
    void set_upload_in_progress(bool in_progress);
    void set_uploaded_image_url(const QString& image_url);
    void show_thumb();

    bool is_loading_shown() const;
    bool is_uploading() const { return _uploading; }
    VxImage* cover() const { return _cover; }

    // The cache id of a picture shown from its URL: the URL's MD5 (names alone collide).
    static QString url_cover_id(const QString& url);
    // The picture in picked bytes, decoded by their extension (jpg/jpeg, webp, else png).
    static QImage decode_picked(const QByteArray& bytes, const QString& ext);

    void on_ready() override;

signals:
    void kind_changed();
    void loading_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    QCoro::Task<> _load_cover();
    bool _still_showing(const QPointer<TaskInfo>& task, const QString& id, const QString& url) const;
    void _show_loading(bool on);
    void _find_nodes();
    void _on_delete();

    CoverKind _kind = NONE;
    QString _task_id, _image_url;
    QPointer<TaskInfo> _task;
    AssetManager* _assets;
    bool _uploading = false;
    bool _readonly = false;
    QByteArray _pending;
    QString _pending_ext;
    bool _loading_on = false;
    QPointer<VxImage> _cover;
    QPointer<QQuickItem> _loading, _content, _bg;
    QPointer<VxBgButton> _btn_delete;
};
