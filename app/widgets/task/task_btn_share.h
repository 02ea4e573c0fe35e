#pragma once

#include "engine/vx_node.h"
#include "scenes/task_detail/task_model.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class TaskInfo;

// The share button of the task detail page. It holds the page's task record and its viewer;
// sharing the model's GLB conversion comes with the conversion flow, so for now a press only
// reports that sharing is not available yet.
class TaskBtnShare : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskModel* viewer READ viewer WRITE set_viewer NOTIFY changed)

public:
    explicit TaskBtnShare(QQuickItem* parent = nullptr);

    QPointer<TaskInfo> info;

    TaskModel* viewer() const { return _viewer; }
    void set_viewer(TaskModel* viewer) { _viewer = viewer; emit changed(); }

    Q_INVOKABLE void on_share();

signals:
    void changed();

private:
    QPointer<TaskModel> _viewer;
};
