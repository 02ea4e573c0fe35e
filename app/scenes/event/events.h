#pragma once

#include "widgets/common/vx_page_base.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "widgets/list/vx_list_view.h"

// The events page: every event of the service, newest first, as a column of event cards. The
// list starts hidden and is shown (which starts its first load) once the page's slide-in has
// ended, so it fetches only when the page stands still.
//
// Nodes: `ListEvents` (a VxListView of list type EVENTS).
class Events : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit Events(QQuickItem* parent = nullptr);
    VxListView* list() const { return _list; }
    void on_ready() override;

private:
    void _on_anim_finished(bool is_show);
    QPointer<VxListView> _list;
};
