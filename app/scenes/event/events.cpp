/*
 * Ties the list's visibility to the end of the page's animation: only a showing animation, with
 * the list found and still hidden, turns it visible.
 */
#include "scenes/event/events.h"

#include "widgets/list/vx_list_view.h"

Events::Events(QQuickItem* parent) : VxPageBase(parent) {}

void Events::on_ready() {
    VxPageBase::on_ready();
    _list = vx::find_node<VxListView>(this, QStringLiteral("ListEvents"));
    connect(this, &VxPageBase::on_anim_finished, this, &Events::_on_anim_finished);
}

void Events::_on_anim_finished(bool is_show) {
    if (is_show && _list && _list->first_show() && !_list->isVisible()) _list->setVisible(true);
}
