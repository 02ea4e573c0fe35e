/*
 * Runs two lists behind two tabs, with _current deciding which one is visible, and adds newly
 * created tasks to the models list. on_ready finds the nodes, presses the first tab and gives both
 * lists the same pick-mode parameters. The bus connection lasts from on_attach to on_detach, and
 * on_detach also tells the form slot that opened the page that it has closed.
 */
#include "widgets/edit/dialog_task_my_model.h"

#include "engine/vx_layout_loader.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_comm.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_label.h"
#include "widgets/event/apply_component_item.h"
#include "widgets/list/list_item_protocol.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/task/task_item.h"
#include "widgets/vx_button/header_tab_item.h"

#include <QQmlEngine>

DialogTaskMyModel::DialogTaskMyModel(QQuickItem* parent) : VxPageBase(parent) {}

// Covers a page destroyed without a preceding on_detach; disconnecting a connection that is
// already gone does nothing.
DialogTaskMyModel::~DialogTaskMyModel() { disconnect(_created); }

void DialogTaskMyModel::on_ready() {
    VxPageBase::on_ready();
    _models = vx::find_node<VxListView>(this, QStringLiteral("ListModels"));
    _marks = vx::find_node<VxListView>(this, QStringLiteral("ListMarks"));
    if (VxDeviceInfo::inst()->is_pad) {
        for (VxListView* list : {_models.data(), _marks.data()})
            if (list) list->set_columns(PAD_COLUMNS);
    }
    if (_models) _models->setVisible(true); // its first load
    UtilComm::set_use_parent_material_recursive(this);

    const QVariantMap p = params();
    // With current_faces 1 and total_faces 4 the label reads "1/4"; a missing total reads as 0.
    // Without current_faces the label keeps its text.
    if (p.contains(QStringLiteral("current_faces"))) {
        if (auto* faces = vx::find_node<VxLabel>(this, QStringLiteral("LabelFaces")))
            faces->setProperty("text", QStringLiteral("%1/%2").arg(p.value(QStringLiteral("current_faces")).toInt())
                                           .arg(p.value(QStringLiteral("total_faces"), 0).toInt()));
    }

    _group = HeaderTabItem::make_group(this, {"TabModels", "TabMarks"}, _tabs);
    connect(_group, &VxButtonGroup::pressed, this, &DialogTaskMyModel::_on_tab_pressed);
    // Set before the tab is pressed, so a press reported for index 0 finds the tab already current
    // and _on_tab_pressed returns early.
    _current = 0;
    if (!_tabs.isEmpty() && _tabs.first()) _tabs.first()->set_button_pressed(true);

    // Outside pick mode the map stays empty, and the lists get it all the same.
    QVariantMap list_params;
    if (p.value(QStringLiteral("event_apply_pick_mode")).toBool()) {
        list_params.insert(QStringLiteral("event_apply_pick_mode"), true);
        list_params.insert(QStringLiteral("locked_task_ids"), p.value(QStringLiteral("locked_task_ids"), QVariantList()));
    }
    for (VxListView* list : {_models.data(), _marks.data()})
        if (list) list->params = list_params;
}

void DialogTaskMyModel::on_attach() {
    VxPageBase::on_attach();
    // Dropping the old connection first keeps a second attach from doubling it, which would add
    // two cards for one created task.
    disconnect(_created);
    _created = connect(VxUISignals::inst(), &VxUISignals::vx_task_created, this, &DialogTaskMyModel::_on_task_created);
}

void DialogTaskMyModel::on_detach() {
    VxPageBase::on_detach();
    disconnect(_created);
    // The entry slot stops waiting, whether a model was picked or not.
    if (auto* owner = qobject_cast<ApplyComponentItem*>(
            params().value(QStringLiteral("apply_component_owner")).value<QObject*>()))
        owner->_on_event_apply_model_picker_closed();
}

void DialogTaskMyModel::set_lists_visible(bool visible) {
    VxListView* list = _current == 0 ? _models.data() : _marks.data();
    if (list) list->setVisible(visible);
}

void DialogTaskMyModel::_on_tab_pressed(VxAbstractButton* button) {
    auto* tab = qobject_cast<HeaderTabItem*>(button);
    if (!tab || tab->index() == _current) return;
    _current = tab->index();
    _show_current();
}

void DialogTaskMyModel::_show_current() {
    // The list at the tab's position shows; a list loads the first time it becomes visible.
    if (_models) _models->setVisible(_current == 0);
    if (_marks) _marks->setVisible(_current == 1);
}

void DialogTaskMyModel::_on_task_created(const QVariantMap& data) {
    // The record must be loaded before get_info can look it up by id. This happens even if the
    // page has no models list.
    TaskManager::inst()->load_data({data});
    if (!_models) return;
    TaskInfo* info = TaskManager::inst()->get_info(data.value(QStringLiteral("task_id")).toString());
    if (!info) return;
    auto* card = qobject_cast<TaskItem*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(TASK_ITEM));
    if (!card) return;
    card->type = VxConstants::EDIT_MINE;
    card->set_info(info);
    // The card takes the lists' parameters, as the list gives its own cards.
    ListItemProtocol::apply_pick_mode(card, info->task_id, _models->params);
    // The card goes into the list last, once its type, its info and its pick mode are set.
    _models->unshift_item(card);
}
