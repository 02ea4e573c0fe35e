#pragma once

#include "scenes/task_detail/task_model.h"
#include "widgets/common/vx_header.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/task/task_btn_share.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QVariantAnimation;
class TaskBtnShare;
class TaskInfo;
class TaskModel;
class VxHeader;

// The page of one finished task: a header with the back button, the 3D viewer with its model
// actions and animation panel, and the share button. It resolves the task from its id (fetching
// it once when the task store does not know it), hands the page parameters to the viewer, leaves
// when its task is deleted on the server, and on a phone asks once per installation for a store
// rating when the user leaves it. Pages and dialogs that act on the shown model find the live
// page through the router, compare `_info`'s task id and call `task_model` directly.
//
// Nodes: `task_model` (hidden until the first load), `bg_normal` (covers the page while it
// slides), `task_share`, `header`.
class TaskDetail : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString LIKE_DIALOG = QStringLiteral("dialog_like");
    static inline const QString LIKE_LAYOUT = QStringLiteral("widgets/dialog/dialog_like");

    explicit TaskDetail(QQuickItem* parent = nullptr);
    ~TaskDetail() override;

    QPointer<TaskInfo> _info;

    TaskModel* task_model() const { return _task_model; }
    TaskBtnShare* task_share() const { return _task_share; }
    VxHeader* header() const { return _header; }
    QQuickItem* bg_normal() const { return _bg_normal; }

    void set_params(const QVariantMap& params) override;

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

signals:
    // A load of the page's parameters ran to its end (the viewer's own load included).
    void data_loaded();

private:
    QCoro::Task<> _load_data();
    void _on_anim_start(bool is_show);
    void _on_anim_finished(bool is_show);
    void _on_task_deleted(const QString& task_id);

    QPointer<TaskModel> _task_model;
    QPointer<TaskBtnShare> _task_share;
    QPointer<VxHeader> _header;
    QPointer<QQuickItem> _bg_normal;
    QPointer<QVariantAnimation> _cover_tween;
    QMetaObject::Connection _delete_connection;
    bool _had_params = false;
};
