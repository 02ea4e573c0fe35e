#pragma once

#include "widgets/common/vx_page_base.h"
#include "widgets/list/vx_list_view.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The page of all recommended collections: one card each, from the data the home row had
// ("origin_data") or, without it, from the recommendations file. The list loads once the page's
// opening slide has ended. Node: `ListView` (a VxListView of type RECOMMEND).
class Recommends : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit Recommends(QQuickItem* parent = nullptr);
    VxListView* list() const { return _list; }
    void on_ready() override;

private:
    QPointer<VxListView> _list;
};
