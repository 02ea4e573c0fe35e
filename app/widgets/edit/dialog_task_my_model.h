#pragma once

#include "widgets/common/vx_page_base.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class HeaderTabItem;
class VxAbstractButton;
class VxButtonGroup;
class VxLabel;
class VxListView;

// The my-models picker page: the user's finished models and their bookmarked models, one list
// each behind two header tabs. A card press picks its model on the bus and pops the page (the
// task card's own behaviour in these lists). Opened by the edit header without parameters, or by
// an event entry form's model slot in the event-entry pick mode ("event_apply_pick_mode",
// "locked_task_ids": shown at half opacity and not pickable, "apply_component_owner": told on
// leaving, picked or not). A model created while the page is open heads the models list, with
// the lists' own parameters, so in pick mode it picks for the form too.
//
// Nodes: `TabModels`, `TabMarks` (their `index` 0 and 1), `ListModels`, `ListMarks`,
// `LabelFaces`.
class DialogTaskMyModel : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int PAD_COLUMNS = 3;
    static inline const QString TASK_ITEM = QStringLiteral("widgets/task/task_item");

    explicit DialogTaskMyModel(QQuickItem* parent = nullptr);
    ~DialogTaskMyModel() override;

    int current_tab() const { return _current; }
    VxListView* models_list() const { return _models; }
    VxListView* marks_list() const { return _marks; }

    // Mirrors the page's visibility onto the current list; nothing connects it.
    void set_lists_visible(bool visible);

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

private:
    void _on_tab_pressed(VxAbstractButton* button);
    void _show_current();
    void _on_task_created(const QVariantMap& data);

    QPointer<VxListView> _models;
    QPointer<VxListView> _marks;
    QList<QPointer<HeaderTabItem>> _tabs;
    VxButtonGroup* _group = nullptr;
    int _current = 0;
    QMetaObject::Connection _created;
};
