/*
 * Builds the ground picker from its layout and ties the list's visibility to the dialog's
 * movement. `open` passes the built item to `UtilIO::show_dialog`, `on_ready` finds the nodes and
 * hides the list when a hide starts, and `_on_finished` reveals it once a show has ended.
 */
#include "widgets/place/task_place_list.h"

#include "engine/vx_layout_loader.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_device_info.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/vx_button/vx_bg_button.h"

#include <QDebug>

TaskPlaceList::TaskPlaceList(QQuickItem* parent) : VxDialogBase(parent) {}

TaskPlaceList* TaskPlaceList::open(QQmlEngine* engine) {
    if (!engine) return nullptr;
    QQuickItem* item = VxLayoutLoader::of(engine).instantiate(LAYOUT, {}, false);
    auto* dialog = qobject_cast<TaskPlaceList*>(item);
    if (!dialog) {
        // The cast also gives null when the layout's root is of another type, so the item is freed
        // here; deleting null does nothing.
        delete item;
        qWarning().noquote() << "The ground picker could not be built from" << LAYOUT;
        return nullptr;
    }
    UtilIO::show_dialog(dialog, DIALOG_NAME);
    return dialog;
}

void TaskPlaceList::on_ready() {
    VxDialogBase::on_ready();
    _list = vx::find_node<VxListView>(this, QStringLiteral("ListPlaces"));
    if (_list && VxDeviceInfo::inst()->is_pad) _list->set_columns(PAD_COLUMNS);
    if (auto* close = vx::find_node<VxBgButton>(this, QStringLiteral("BtnClose")))
        connect(close, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    connect(this, &VxDialogBase::start_toggle_show, this, [this](bool is_show) {
        if (!is_show && _list) _list->setVisible(false);
    });
}

void TaskPlaceList::_on_finished(bool is_show) {
    if (is_show && _list) _list->setVisible(true);
    VxDialogBase::_on_finished(is_show);
}
