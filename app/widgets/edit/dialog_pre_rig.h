#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CreditView;
class TaskInfo;
class VxAbstractButton;
class VxButton;

// The rig offer ("dialog_pre_rig", layout "widgets/edit/dialog_pre_rig"): the credit cost of
// the two rigging steps on its rig button, the task manager's rigging pipeline started by a
// tap, its progress while it runs, and once the model is rigged the way into the task detail
// page's animation mode.
//
// Rigging is paid, so the dialog never starts a second pipeline: a tap while the record says
// "loading" (a running pipeline, or one the task manager resumed after a restart) is ignored,
// and a tap on a record that is already rigged leads straight to animation mode.
//
// Parameters: "task_info" (the model's TaskInfo; without it the buttons only close) and
// "from_task_detail" (opened from the edit sheet). Nodes: `BtnClose` (VxBgButton), `BtnRig`
// (VxButton), `CreditView` (price mode, the rig button's right view), `GroupProgress` and its
// `ProgressBar` (`value` 0..100).
class DialogPreRig : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/edit/dialog_pre_rig");
    static inline const QString DIALOG_NAME = QStringLiteral("dialog_pre_rig");
    static inline const QString EDIT_SHEET_NAME = QStringLiteral("dialog_edit_task");

    explicit DialogPreRig(QQuickItem* parent = nullptr);
    ~DialogPreRig() override;

    TaskInfo* task() const { return _task; }
    bool from_task_detail() const { return _from_task_detail; }
    // The cost of the pre-rig check plus the rig, in the "task" credit table.
    static int rig_price();
    int price() const { return _price; }

    Q_INVOKABLE void on_rig();

    void set_info(DialogInfoPtr info) override;
    void on_ready() override;
    void on_detach() override;

signals:
    // The dialog has led to animation mode (tests and logs).
    void led_to_anim_mode();

private:
    void _draw_state();
    void _on_anim_changed();
    void _lead_to_anim_mode();
    QCoro::Task<> _close_after_frame();

    QPointer<TaskInfo> _task;
    bool _from_task_detail = false;
    bool _led = false;
    int _price = 0;
    QPointer<VxButton> _btn_rig;
    QPointer<VxAbstractButton> _btn_close;
    QPointer<CreditView> _credit;
    QPointer<QQuickItem> _group_progress, _progress_bar;
    QMetaObject::Connection _anim_changed;
};
