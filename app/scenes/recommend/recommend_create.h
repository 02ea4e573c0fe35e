#pragma once

#include "prefab/task/task_creator.h"
#include "scripts/data/task_info.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/vx_button/vx_button.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The image page: one picture large, turned into a 3D model with the current generation
// settings, collected or uncollected, saved to the photo library, taken to the create page for
// editing, or reported. While a model task started here runs, the page shows its progress; the
// task is remembered per picture for the run (the context's `recommend_loading_task`), so that
// reopening the page for the same picture shows the same task. Any other end of the task than
// success ("failed", "cancelled", "deleted", ...) ends the processing look with a toast.
//
// Parameters: "url" (a web URL, or the path of a scene photo inside the app's data folder),
// "thumb_hash", "type" (the asset type of its download), "is_local_photo_task".
// Nodes: `TextureCover` (VxImage) under `ScanMaterial` ("scan_effect", "progress", "size"),
// `BtnCreate` with `CreditView` and `BusyIndicator`, `ProgressWrapper` with `ProgressBar`,
// `SettingWrapper` with `LabelFaces` and `LabelTexture`, `BtnSetting`, `BtnCollect`, `BtnEdit`,
// `BtnDownload`, `BtnReport`.
class RecommendCreate : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString ICON_COLLECTED = QStringLiteral("qrc:/assets/icons/collected.svg");
    static inline const QString ICON_COLLECT = QStringLiteral("qrc:/assets/icons/collect.svg");

    explicit RecommendCreate(QQuickItem* parent = nullptr);
    ~RecommendCreate() override;

    void set_params(const QVariantMap& params) override;

    QString url() const { return _url; }
    QString image_path() const { return _image_path; }
    TaskInfo* bound_task() const { return _task; }
    bool is_processing() const { return _processing; }
    VxImage* cover() const { return _cover; }
    TaskCreator* creator() const { return _creator; }

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

private:
    void _fill();
    QCoro::Task<> _load_image(QString url, int type);
    void _bind(TaskInfo* task);
    void _unbind();
    void _set_look(bool processing);
    void _on_task_changed();
    void _on_create();
    void _on_created(const QVariantMap& data, const QString& url);
    QCoro::Task<> _toast_later(QString url);
    QCoro::Task<> _on_collect();
    void _on_download();
    void _apply_settings();
    void _scan_sweep();
    void _set_collect_icon(bool collected);
    void _announce_collect();

    QString _url;
    QVariantMap _thumb;
    bool _local = false;
    QString _image_path;
    int _type = 0;
    bool _collected_at_fill = false;
    bool _processing = false;
    bool _collect_busy = false;
    bool _download_busy = false;
    QPointer<TaskInfo> _task;
    QPointer<TaskCreator> _creator;
    QMetaObject::Connection _task_connection;
    QList<QMetaObject::Connection> _connections;

    QPointer<VxImage> _cover;
    QPointer<QQuickItem> _scan;
    QPointer<VxButton> _btn_create;
    QPointer<CreditView> _credit;
    QPointer<QQuickItem> _busy;
    QPointer<QQuickItem> _progress_wrapper;
    QPointer<QQuickItem> _progress_bar;
    QPointer<QQuickItem> _setting_wrapper;
    QPointer<VxLabel> _label_faces;
    QPointer<VxLabel> _label_texture;
    QPointer<VxButton> _btn_collect;
    QPointer<VxButton> _btn_edit;
    QPointer<VxButton> _btn_download;
};
