/*
 * Shows the saved-scene grid and passes each scene announced on the UI signal bus on to it, from
 * on_ready until the page is detached or destroyed.
 */
#include "widgets/edit/my_place.h"

#include "scripts/vx_ui_signals.h"
#include "widgets/list/vx_list_view.h"

MyPlace::MyPlace(QQuickItem* parent) : VxPageBase(parent) {}

MyPlace::~MyPlace() { disconnect(_saved); }

void MyPlace::on_ready() {
    VxPageBase::on_ready();
    _list = vx::find_node<VxListView>(this, QStringLiteral("ListPage"));
    if (_list) _list->setVisible(true);
    _saved = connect(VxUISignals::inst(), &VxUISignals::vx_task_place_saved, this, [this](QObject* place_info) {
        if (_list) _list->add_saved_scene(place_info);
    });
}

void MyPlace::on_detach() {
    disconnect(_saved);
    VxPageBase::on_detach();
}
