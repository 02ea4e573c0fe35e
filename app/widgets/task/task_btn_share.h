#pragma once

#include "engine/vx_node.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/manager/conversion_job.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class TaskInfo;

// The share button of the task detail page: a press hands the model to the platform's export as
// a GLB file, the model's "GLTF" conversion that the download sheet saves for GLB. A file already
// on disk is handed over at once; otherwise the conversion is requested (or the listed one
// followed), downloaded and then handed over, with the loading overlay over the page until then.
// The overlay gives up, with the failure toast, when the service stays silent for a minute.
class TaskBtnShare : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskModel* viewer READ viewer WRITE set_viewer NOTIFY changed)
    Q_PROPERTY(bool sharing READ sharing NOTIFY sharing_changed)

public:
    static inline const QString FAIL_TOAST = QStringLiteral("LOC_FAIL_TO_LOAD_DATA");

    explicit TaskBtnShare(QQuickItem* parent = nullptr);
    ~TaskBtnShare() override;

    // The task; set by the page when it loads it.
    QPointer<TaskInfo> info;

    TaskModel* viewer() const { return _viewer; }
    void set_viewer(TaskModel* viewer) { _viewer = viewer; emit changed(); }

    // From a share to its end; the loading overlay shows meanwhile.
    bool sharing() const { return _sharing; }

    Q_INVOKABLE void on_share();

signals:
    void changed();
    void sharing_changed();

private:
    QCoro::Task<> _on_share();
    void _set_sharing(bool on);
    void _fail();
    void _on_job_finished(ConversionJob::Outcome outcome);

    QPointer<TaskModel> _viewer;
    bool _sharing = false;
    QPointer<ConversionJob> _job;
};
