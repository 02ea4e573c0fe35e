/*
 * Prepares the collections list in on_ready: columns and source data are set first, and the list
 * is shown last, since it loads from then on.
 */
#include "scenes/recommend/recommends.h"

#include "scripts/vx_device_info.h"

Recommends::Recommends(QQuickItem* parent) : VxPageBase(parent) {}

void Recommends::on_ready() {
    VxPageBase::on_ready();
    _list = vx::find_node<VxListView>(this, QStringLiteral("ListView"));
    if (!_list) return;
    if (VxDeviceInfo::inst()->is_pad) _list->set_columns(3);
    // With empty parameters origin_data stays untouched, so the list is left to its own source.
    if (!params().isEmpty()) _list->origin_data = params().value(QStringLiteral("origin_data")).toMap();
    connect(this, &VxPageBase::on_anim_finished, this, [this](bool is_show) {
        if (is_show && _list && _list->first_show()) _list->setVisible(true);
    });
    // A page shown without its slide (tests, a warm-up) loads at once.
    if (!is_playing() && _list->first_show()) _list->setVisible(true);
}
