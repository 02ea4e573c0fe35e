#pragma once

#include "engine/vx_node.h"
#include "scripts/data/task_info.h"
#include "widgets/edit/anim_flow.h"

#include <QCoroTask>
#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class HomeNewsItem;
class TaskInfo;
class VxImage;

// The edit sheet of the task detail page (bottom sheet "dialog_edit_task", layout
// "widgets/task/dialog_edit_task"): the model's rendered cover, the progress of a running
// auto-rig, and three rows: a new background for the viewer, a new texture from an image, and
// the model's animations. For the animation row it decides, from the rig state and the
// sub-tasks, whether the model goes straight into animation mode, is first offered rigging, or
// cannot be rigged.
//
// Nodes: `cover` (VxImage), `row_background`, `row_texture`, `row_animation` (HomeNewsItem),
// `binding_group` with `label_binding` and `binding_progress` (`value` 0..100), `icon_rig`.
class DialogEditTask : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/task/dialog_edit_task");
    static inline const QString DIALOG_NAME = QStringLiteral("dialog_edit_task");
    static constexpr int COVER_ATTEMPTS = 3;
    static constexpr double COVER_RETRY_SEC = 2.0;

    // What the animation row decided (for tests and logs).
    using AnimStep = AnimFlow::Step;

    explicit DialogEditTask(QQuickItem* parent = nullptr);
    ~DialogEditTask() override;

    Q_INVOKABLE void set_params(const QVariantMap& params);

    TaskInfo* task() const { return _task; }
    AnimStep last_anim_step() const { return _last_step; }
    // The rig offer's sub-task data and id of the last offer.
    QJsonObject offered_task_data() const { return _offered_data; }
    QString offered_task_id() const { return _offered_id; }

    Q_INVOKABLE void on_background();
    Q_INVOKABLE void on_texture();
    Q_INVOKABLE void on_animation();

    void on_ready() override;
    void on_detach() override;

signals:
    // The animation row has decided.
    void anim_flow_done(DialogEditTask::AnimStep step);

private:
    void _show_rig_state();
    QCoro::Task<> _load_cover();
    QCoro::Task<> _show_anim_flow();
    void _enter_anim_mode();
    QCoro::Task<> _open_pre_rig_dialog(QJsonObject task_data, QString task_id);
    void _on_background_pick(const QImage& image);
    void _decided(AnimStep step);

    QPointer<TaskInfo> _task;
    bool _is_feature_item = false;
    bool _flow_running = false;
    AnimStep _last_step = AnimStep::NONE;
    QJsonObject _offered_data;
    QString _offered_id;

    QPointer<VxImage> _cover;
    QPointer<HomeNewsItem> _row_background, _row_texture, _row_animation;
    QPointer<QQuickItem> _binding_group, _binding_progress, _icon_rig;
    QMetaObject::Connection _bus, _anim_changed;
};
