#pragma once

#include "engine/vx_node.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "widgets/edit/edit_header.h"
#include "widgets/list/vx_list_view.h"

// The main page's edit tab, built once and kept for the run: the edit header above the grid of
// saved scenes, whose first tile starts a new scene. The grid shows while the tab shows (it loads
// when first shown); the header shows once the grid has loaded a page. A scene saved for the
// first time gets its tile at once, right after the add tile, even before the tab was shown.
//
// Nodes: `EditHeader` (inside the grid's header), `ListPage` (VxListView, MY_TASK_PLACE).
class Edit : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr qreal TAB_BAR_BAND = 108.0;
    static constexpr int PAD_COLUMNS = 3;

    explicit Edit(QQuickItem* parent = nullptr);
    ~Edit() override;

    EditHeader* edit_header() const { return _header; }
    VxListView* list_page() const { return _list; }
    bool shown() const { return _shown; }

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QPointer<EditHeader> _header;
    QPointer<VxListView> _list;
    bool _shown = false;
    QList<QMetaObject::Connection> _bus;
};
