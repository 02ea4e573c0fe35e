/*
 * Prepares the background list once the page is ready, setting the tablet column count and passing
 * on the detail page's task before the list is made visible.
 */
#include "widgets/edit/dialog_edit_background_list.h"

#include "scripts/vx_device_info.h"
#include "widgets/list/vx_list_view.h"

DialogEditBackgroundList::DialogEditBackgroundList(QQuickItem* parent) : VxPageBase(parent) {}

void DialogEditBackgroundList::on_ready() {
    VxPageBase::on_ready();
    _list = vx::find_node<VxListView>(this, QStringLiteral("ListBackgrounds"));
    if (!_list) return;
    if (VxDeviceInfo::inst()->is_pad) _list->set_columns(PAD_COLUMNS);
    const QVariantMap p = params();
    if (p.value(QStringLiteral("from_task_detail")).toBool())
        _list->params = {{QStringLiteral("from_task_detail"), true},
                         {QStringLiteral("task_id"), p.value(QStringLiteral("task_id")).toString()}};
    // Comes last, so the list appears with its columns and parameters already in place.
    _list->setVisible(true);
}
