#pragma once

#include "widgets/common/vx_page_base.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "widgets/list/vx_list_view.h"

// The background list page (EDIT_BACKGROUND_LIST): the add tile (a picture from the gallery)
// and one tile per built-in background. Opened by the edit header without parameters (a pick
// goes out on the bus), or by the detail page's edit sheet with {"from_task_detail": true,
// "task_id"} (a pick goes straight into that page's viewer and this page pops).
//
// Node: `ListBackgrounds` (VxListView, BACKGROUND_IMAGE).
class DialogEditBackgroundList : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int PAD_COLUMNS = 4;

    explicit DialogEditBackgroundList(QQuickItem* parent = nullptr);

    VxListView* list() const { return _list; }

    void on_ready() override;

private:
    QPointer<VxListView> _list;
};
