#pragma once

#include "engine/vx_node.h"
#include "widgets/vx_tab_view/vx_tab_info.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class VxButtonGroup;
class VxTabItem;

// The bottom tab bar of the main page and the area above it where the tabs' views live. A
// DEFAULT tab hosts a view built on its first selection and then kept (hidden and idle while
// another tab is selected); a DIALOG tab opens an overlay above the views (a second tap closes
// it); a PAGE tab pushes the router page whose layout is the tab's. Nodes: `PageWrapper`,
// `TabBarWrapper`, `BottomWrapper`, `TextureBg`; items from "widgets/vx_tab_view/vx_tab_item".
//
// Pushing goes through set_router_push(), which the page router installs (a seam, so the tab
// view needs no router to be built or tested). A PAGE tab whose layout is not in the page table
// logs and opens nothing: it never falls back to a second main page.
class VxTabView : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<VxTabInfo> list READ list)
    Q_PROPERTY(int default_index READ default_index WRITE set_default_index NOTIFY settings_changed)
    Q_PROPERTY(int current_index READ current_index NOTIFY current_index_changed)
    Q_PROPERTY(QQuickItem* overlay_page READ overlay_page NOTIFY overlay_changed)

public:
    using RouterPush = std::function<void(int page)>;
    // The nodes the tab view builds for itself when its layout gives no `PageWrapper`.
    static inline const QString FRAME_LAYOUT = QStringLiteral("widgets/vx_tab_view/vx_tab_view_frame");

    explicit VxTabView(QQuickItem* parent = nullptr);
    ~VxTabView() override;

    QQmlListProperty<VxTabInfo> list();
    QList<VxTabInfo*> tabs() const;
    // Replaces the tab list (before the view is ready; for code-built views and tests).
    void set_tabs(const QList<VxTabInfo*>& tabs);
    int default_index() const { return _default_index; }
    void set_default_index(int index);

    // The selected tab (_last_index): always one of the group.
    int current_index() const { return _last_index; }
    QQuickItem* overlay_page() const { return _overlay_page; }
    // Tab name -> its built view.
    QVariantMap page_dic() const;
    QQuickItem* page_of(const QString& name) const { return _page_dic.value(name); }
    QList<VxTabItem*> items() const;

    // Selection from outside: the main page's "index" parameter and the bus's tab switch.
    Q_INVOKABLE void on_change_index(int index);

    // How a PAGE tab pushes a page of the page table; the router sets it. Without one a push is
    // logged and dropped.
    static void set_router_push(RouterPush push);

    void on_ready() override;

signals:
    void settings_changed();
    void current_index_changed();
    void overlay_changed();

private:
    static void _list_append(QQmlListProperty<VxTabInfo>* list, VxTabInfo* tab);
    static qsizetype _list_count(QQmlListProperty<VxTabInfo>* list);
    static VxTabInfo* _list_at(QQmlListProperty<VxTabInfo>* list, qsizetype index);
    static void _list_clear(QQmlListProperty<VxTabInfo>* list);

    QQuickItem* _build_layout(const QString& path) const;
    // Builds a DEFAULT tab's view into the page area and files it; nullptr when it cannot be built.
    QQuickItem* _add_view(VxTabInfo* tab, bool shown);
    void _build_bar();
    void _toggle_page(int index, bool from_group = false);
    void _on_group_pressed(VxTabItem* item);
    void _show_overlay(VxTabItem* item, VxTabInfo* tab, bool from_touch = true);
    void _free_overlay();
    void _on_overlay_closed(QQuickItem* overlay);
    void _push_page(VxTabInfo* tab);
    void _set_view_active(QQuickItem* view, bool visible, bool processing);
    void _resume_selected_view();
    void _layout_bar();
    void _fit_to_wrapper(QQuickItem* item);

    QList<QPointer<VxTabInfo>> _tabs;
    int _default_index = 0;
    int _last_index = 0;
    QHash<QString, QPointer<QQuickItem>> _page_dic;
    QList<QPointer<VxTabItem>> _items;
    VxButtonGroup* _group = nullptr;
    QPointer<QQuickItem> _overlay_page;
    const QObject* _overlay_id = nullptr; // identity of the open overlay, valid while it is destroyed
    QPointer<VxTabItem> _overlay_item;
    QString _overlay_layout;
    QPointer<QQuickItem> _page_wrapper;
    QPointer<QQuickItem> _tab_bar;
    QPointer<QQuickItem> _bottom_wrapper;
    qreal _bottom_z = 0.0;
};
