/*
 * Ties the saved-scene grid to the tab's visibility and keeps it clear of the tab bar. _shown
 * holds the last visibility passed to the grid, first set in on_ready and then kept up by
 * itemChange, while the bus connection in _bus lasts from attach to detach.
 */
#include "widgets/edit/edit.h"

#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/edit/edit_header.h"
#include "widgets/list/vx_list_view.h"

Edit::Edit(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

Edit::~Edit() {
    for (const auto& c : std::as_const(_bus)) disconnect(c);
}

void Edit::on_ready() {
    _header = vx::find_node<EditHeader>(this, QStringLiteral("EditHeader"));
    _list = vx::find_node<VxListView>(this, QStringLiteral("ListPage"));
    if (_list) {
        if (VxDeviceInfo::inst()->is_pad) _list->set_columns(PAD_COLUMNS);
        // The main page's tab bar, above the bottom safe-area margin, stays clear.
        const qreal band = VxDeviceInfo::inst()->safe_offset.value(QStringLiteral("b"), 0).toReal() + TAB_BAR_BAND;
        setProperty("bottom_inset", band);
        _list->set_bottom_exclusion_height(band);
        connect(_list, &VxListView::on_data_loaded, this, [this] {
            if (_header) _header->setVisible(true);
        });
    }
    _shown = isVisible();
    if (_list) _list->setVisible(_shown);
}

void Edit::on_attach() {
    _bus << connect(VxUISignals::inst(), &VxUISignals::vx_task_place_saved, this, [this](QObject* place_info) {
        if (_list) _list->add_saved_scene(place_info);
    });
}

void Edit::on_detach() {
    for (const auto& c : std::as_const(_bus)) disconnect(c);
    _bus.clear();
}

void Edit::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // Changes before on_ready are skipped, as _list is not looked up yet; on_ready reads
    // isVisible() itself.
    if (change != ItemVisibleHasChanged || !is_ready() || value.boolValue == _shown) return;
    _shown = value.boolValue;
    if (_list) _list->setVisible(_shown);
}
