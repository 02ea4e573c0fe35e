#pragma once

#include "engine/vx_node.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_place_info.h"
#include "widgets/common/vx_label.h"
#include "widgets/settings/setting_item.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The actions on one item, as the content of a bottom sheet: a task of the create list
// ("task_options": details, reuse prompt, delete, edit image) or the scene being composed
// ("place_options": the face count and delete). Most actions announce on the bus what the create
// page should do; deleting a task is local to the device.
//
// Nodes: the rows `BtnDetail`, `BtnReusePrompt`, `BtnDelete`, `BtnEditImage` (SettingItem) and
// the label `LabelPrompt`.
class DialogGenerateOptions : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DialogGenerateOptions(QQuickItem* parent = nullptr);

    Q_INVOKABLE void set_params(const QVariantMap& params);

    // The bottom sheet titled "LOC_GENERATION_OPTIONS" holding these rows with `params`, closed
    // by its button or a tap on the dim, under `name`.
    static QQuickItem* open_sheet(const QVariantMap& params, const QString& name);
    // The scene page's more button: the options sheet "place_options" of the scene being
    // composed (`scene` null for one never saved), with its face count on the details row.
    static QQuickItem* open_for_place(TaskPlaceInfo* scene, qint64 faces);

    TaskInfo* task() const { return _task; }
    TaskPlaceInfo* scene() const { return _scene; }

    void on_ready() override;

private:
    void _on_details();
    void _on_reuse();
    void _on_delete();
    void _on_edit_image();
    void _delete_scene();
    void _close_sheet() const;
    QString _sheet_name() const;

    QVariantMap _params;
    QPointer<TaskInfo> _task;
    QPointer<TaskPlaceInfo> _scene;
    bool _is_place = false;
    QPointer<SettingItem> _details;
    QPointer<SettingItem> _reuse;
    QPointer<SettingItem> _delete;
    QPointer<SettingItem> _edit;
    QPointer<VxLabel> _prompt;
};
