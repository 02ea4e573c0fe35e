#pragma once

#include "widgets/common/vx_page_base.h"

#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "widgets/list/vx_list_view.h"

// The saved-scene page: the same grid as the edit tab's (add tile, then the saved scenes), on a
// page of its own that no route opens; the layout that hosts it decides where it shows. A scene
// saved while the page lives gets its tile right after the add tile.
//
// Node: `ListPage` (VxListView, MY_TASK_PLACE).
class MyPlace : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MyPlace(QQuickItem* parent = nullptr);
    ~MyPlace() override;

    VxListView* list_page() const { return _list; }

    void on_ready() override;
    void on_detach() override;

private:
    QPointer<VxListView> _list;
    QMetaObject::Connection _saved;
};
