#pragma once

#include "engine/vx_node.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TaskModel;
class QVariantAnimation;

// The viewer's animation panel: the preset animations added to the shown model, played on its
// rigged copy. The viewer drives it only through the operations below; the list, the retarget
// tasks and the playback fill them in their own change, so for now the panel is an empty sheet
// that slides in and out and counts no animation.
class TaskAnimActions : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskModel* task_model READ task_model WRITE set_task_model NOTIFY task_model_changed)

public:
    // At most this many animations per model.
    static constexpr int MAX_ANIMS = 5;
    static inline const QString LAYOUT = QStringLiteral("widgets/task/task_anim_actions");

    explicit TaskAnimActions(QQuickItem* parent = nullptr);
    ~TaskAnimActions() override;

    TaskModel* task_model() const { return _task_model; }
    void set_task_model(TaskModel* model);

    // --- called by the viewer ---
    // Reloads the list and leaves the rigging state.
    virtual void init_data();
    // Slides the panel in, or hides it.
    virtual void toggle_show(bool is_show);
    // The animations of the shown model (as the limit counts them).
    virtual int get_anim_count() const;
    // At the limit the panel shows itself; below it the animation picker opens.
    virtual void open_select_anim_dialog();
    // Adds an animation (with its retarget sub-task when one exists) and starts it.
    virtual QCoro::Task<> handle_anim_from_dialog(QVariantMap anim_data, QVariantMap sub_task);
    virtual void clear_selection();
    virtual void _update_list_interactable();

    // A retarget request, poll or animated-model download is under way.
    bool is_rigging() const { return _is_rigging; }
    void set_is_rigging(bool rigging);

    void on_ready() override;

signals:
    void toggle_rigging(bool is_rigging);
    void task_model_changed();

protected:
    QPointer<TaskModel> _task_model;
    bool _is_rigging = false;
    QPointer<QVariantAnimation> _show_tween;
};
