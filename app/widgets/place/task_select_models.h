#pragma once

#include "widgets/dialog/vx_dialog_base.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/vx_button/header_tab_item.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class VxAbstractButton;
class VxButtonGroup;
class VxLabel;
class VXEntity3D;

// The scene's model picker: the user's models and bookmarks as two lists under two header tabs,
// with the scene's score against its budget. The cards (TaskItem in a pick list) do the picking:
// placed models come first, masked; a card over the remaining budget is refused with a toast; a
// pick is announced on the bus and closes this dialog.
//
// Parameters (the info's params): "current_score", "total_score" (200), "placed_task_ids"; both
// lists get all three. Nodes: `LabelScore`, `TabModels` and `TabMarks` (HeaderTabItem, index 0
// and 1), `ListModels` and `ListMarks` (VxListView), `BtnClose`.
class TaskSelectModels : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/place/task_select_models");
    static inline const QString DIALOG_NAME = QStringLiteral("task_select_models");

    explicit TaskSelectModels(QQuickItem* parent = nullptr);

    // Builds the dialog with these parameters and shows it under DIALOG_NAME; null when there is
    // no modal layer or the layout did not build.
    static TaskSelectModels* open(int current_score, int total_score, const QStringList& placed_task_ids);
    // The scene page's add button: a scene already at its budget is refused with the toast
    // "LOC_FACES_NOT_ENOUGH"; otherwise the picker opens with the scene's score and placed tasks.
    static TaskSelectModels* open_for_scene(const QList<QPointer<VXEntity3D>>& entities);

    int current_tab() const { return _current; }
    VxListView* models_list() const { return _lists.value(0); }
    VxListView* marks_list() const { return _lists.value(1); }
    HeaderTabItem* tab(int index) const { return _tabs.value(index); }
    VxLabel* score_label() const { return _score; }

    void on_ready() override;

private:
    void _on_tab_pressed(VxAbstractButton* button);
    void _show_current();

    int _current = 0;
    QPointer<VxLabel> _score;
    QPointer<VxButtonGroup> _group;
    QList<QPointer<HeaderTabItem>> _tabs;
    QList<QPointer<VxListView>> _lists;
};
