#pragma once

#include "engine/vx_node.h"
#include "scripts/data/task_info.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/vx_button/vx_button.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The card of the create list: one task created on this device (a model from an image or a
// prompt, a generated image, a place photo). It follows the shared live record of its task,
// polls it while it has not ended, shows its progress, then its result; a task that ends without
// success takes its card away. An empty status has not ended: it shows as queued and is polled.
//
// Nodes: `BgBorder`, `LabelTitle`, `BtnMore`, `ProgressWrapper` with `ProgressBar`,
// `LoadingView`, `TextureCover` (VxImage), `LabelStatus`, `BtnDetail`, `TextureKind`,
// `BottomWrapper` with `BtnUse`.
class CreateTaskItem : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    // The record shown, read by the list for its duplicate filter; set through set_info.
    Q_PROPERTY(TaskInfo* info READ info NOTIFY settings_changed)
    Q_PROPERTY(int type MEMBER type NOTIFY settings_changed)
    Q_PROPERTY(QColor bg_color READ bg_color NOTIFY look_changed)
    Q_PROPERTY(bool image_kind READ image_kind NOTIFY look_changed)

public:
    static constexpr double HEIGHT_RATIO = 400.0 / 334.0;
    static inline const QColor BG_IMAGE = QColor(QStringLiteral("#29282F"));
    static inline const QColor BG_MODEL = QColor(QStringLiteral("#251D60"));

    explicit CreateTaskItem(QQuickItem* parent = nullptr);
    ~CreateTaskItem() override;

    int type = 0;

    TaskInfo* info() const { return _info; }
    Q_INVOKABLE void set_info(QObject* info);
    QColor bg_color() const { return _bg_color; }
    bool image_kind() const { return _image_kind; }
    bool shows_progress() const { return _show_progress; }
    VxButton* use_button() const { return _btn_use; }
    VxImage* cover() const { return _cover; }

    // The output's thumb-hash placeholder.
    Q_INVOKABLE void show_thumb();

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

signals:
    void settings_changed();
    void look_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _try_bind();
    void _set_kind();
    void _apply_state();
    void _remove();
    void _drop_task();
    QString _place_photo_file() const;
    QCoro::Task<> _load_cover(QString url);
    void _show_cover(const QString& url, const QImage& image);
    void _on_more();
    void _on_detail();
    void _on_use();
    QString _task_type() const;

    QPointer<TaskInfo> _info;
    QString _task_id;
    qint64 _last_press = -100000;
    bool _show_progress = false;
    bool _image_kind = false;
    bool _removed = false;
    bool _bound = false;
    QColor _bg_color = BG_MODEL;
    QString _loading_url; // the cover being downloaded
    QString _shown_url;   // the cover shown
    QMetaObject::Connection _changed;

    QPointer<QQuickItem> _bg;
    QPointer<VxLabel> _title;
    QPointer<QQuickItem> _btn_more;
    QPointer<QQuickItem> _progress_row;
    QPointer<QQuickItem> _progress_bar;
    QPointer<QQuickItem> _loading;
    QPointer<VxImage> _cover;
    QPointer<VxLabel> _status;
    QPointer<QQuickItem> _btn_detail;
    QPointer<QQuickItem> _kind_icon;
    QPointer<QQuickItem> _bottom;
    QPointer<VxButton> _btn_use;
};
