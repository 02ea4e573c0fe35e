#pragma once

#include "engine/vx_node.h"
#include "widgets/vx_tab_view/vx_tab_item.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;
class TaskController;
class TaskModel;
class VxTabItem;

// The viewer's bottom bar of model actions: the display-mode button (textured, untextured,
// wireframe; it shows the mode its next press gives), the edit sheet, the download dialog, the
// generation details and, on iOS, the augmented-reality dialog. The tab items are built into
// the layout's row `items_row`.
class TaskDetailNormalActions : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString task_id READ task_id WRITE set_task_id NOTIFY changed)
    Q_PROPERTY(int mesh_status READ mesh_status NOTIFY changed)

public:
    enum MeshStatus { TEXTURED, UNTEXTURED, WIREFRAME };
    Q_ENUM(MeshStatus)

    struct ModeLook {
        QString icon;
        QString text;
    };
    // The look of the mode button once `status` is entered.
    static ModeLook mode_look(int status);

    explicit TaskDetailNormalActions(QQuickItem* parent = nullptr);
    ~TaskDetailNormalActions() override;

    QString task_id() const { return _task_id; }
    void set_task_id(const QString& id);
    int mesh_status() const { return _mesh_status; }

    QPointer<TaskController> model_wrapper;
    QPointer<TaskModel> task_model;

    VxTabItem* btn_mesh_status() const { return _btn_mesh_status; }
    VxTabItem* btn_edit() const { return _btn_edit; }
    VxTabItem* btn_download() const { return _btn_download; }
    VxTabItem* btn_ar() const { return _btn_ar; }
    VxTabItem* btn_info() const { return _btn_info; }

    // Slides the bar in from below the screen, or hides it at once (back to textured).
    Q_INVOKABLE void toggle_show(bool show);
    bool is_tweening() const;

    // The presses.
    Q_INVOKABLE void on_mesh_status();
    Q_INVOKABLE void on_edit();
    Q_INVOKABLE void on_download();
    Q_INVOKABLE void on_info();
    Q_INVOKABLE void on_ar();

    void on_ready() override;

signals:
    void changed();

private:
    VxTabItem* _add_item(const QString& name, const QString& icon, const QString& text);
    void _apply_status();

    QString _task_id;
    int _mesh_status = TEXTURED;
    QPointer<VxTabItem> _btn_mesh_status, _btn_edit, _btn_download, _btn_ar, _btn_info;
    QPointer<QVariantAnimation> _tween;
};
