/*
 * Builds a bottom tab bar from a list of tabs and switches the page area among their views.
 * Everything starts in on_ready(), which finds the frame's nodes and then builds one item per tab,
 * so the list and default index have to be set before it. Presses arrive through the button group,
 * the items' own signals or on_change_index(), and end in a view switch, an overlay or a router
 * push. The selected index and the open overlay are shared state: while an overlay is up the
 * selected view stays visible but paused, and closing the overlay resumes it.
 */
#include "widgets/vx_tab_view/vx_tab_view.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/report_handler.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_skin.h"
#include "widgets/vx_tab_view/vx_tab_item.h"


namespace {

// Put before the tab's name to form the item's object name; _show_overlay() strips it again to get
// the name it reports.
const QString kItemPrefix = QStringLiteral("tab_");
const QString kViewPrefix = QStringLiteral("page_");
const QString kHintIcon = QStringLiteral("assets/imgs/common/icon-hint");

// A function-local static is constructed on first use, so a router may install its push before a
// tab view exists. One push serves all tab views, and a later install replaces the earlier one.
VxTabView::RouterPush& router_push() {
    static VxTabView::RouterPush push;
    return push;
}

} // namespace

VxTabView::VxTabView(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

VxTabView::~VxTabView() = default;

void VxTabView::set_router_push(RouterPush push) { router_push() = std::move(push); }

// --- the tab list ------------------------------------------------------------------------------

QQmlListProperty<VxTabInfo> VxTabView::list() {
    return QQmlListProperty<VxTabInfo>(this, nullptr, &VxTabView::_list_append, &VxTabView::_list_count,
                                       &VxTabView::_list_at, &VxTabView::_list_clear);
}

void VxTabView::_list_append(QQmlListProperty<VxTabInfo>* list, VxTabInfo* tab) {
    // The cast holds because list() passes `this` as the property's object. Tabs are kept as
    // QPointers and not owned: a destroyed tab reads as null while its slot stays, so the other
    // tabs keep their indexes.
    static_cast<VxTabView*>(list->object)->_tabs.append(tab);
}
qsizetype VxTabView::_list_count(QQmlListProperty<VxTabInfo>* list) {
    return static_cast<VxTabView*>(list->object)->_tabs.size();
}
VxTabInfo* VxTabView::_list_at(QQmlListProperty<VxTabInfo>* list, qsizetype index) {
    // value() gives null for an index out of range, where operator[] would assert or read past the
    // end.
    return static_cast<VxTabView*>(list->object)->_tabs.value(index);
}
void VxTabView::_list_clear(QQmlListProperty<VxTabInfo>* list) { static_cast<VxTabView*>(list->object)->_tabs.clear(); }

QList<VxTabInfo*> VxTabView::tabs() const {
    QList<VxTabInfo*> out;
    for (const auto& t : _tabs) out.append(t);
    return out;
}

// Emits nothing and builds nothing: the items are made once, in _build_bar(), from the list as it
// stands then.
void VxTabView::set_tabs(const QList<VxTabInfo*>& tabs) {
    _tabs.clear();
    for (VxTabInfo* t : tabs) _tabs.append(t);
}

// Read as the starting selection when the bar is built. A later change emits the signal but leaves
// the current selection where it is.
void VxTabView::set_default_index(int index) {
    if (index == _default_index) return;
    _default_index = index;
    emit settings_changed();
}

// Views that have been destroyed leave a null entry in the hash and are skipped here.
QVariantMap VxTabView::page_dic() const {
    QVariantMap out;
    for (auto it = _page_dic.cbegin(); it != _page_dic.cend(); ++it)
        if (it.value()) out.insert(it.key(), QVariant::fromValue<QObject*>(it.value().data()));
    return out;
}

QList<VxTabItem*> VxTabView::items() const {
    QList<VxTabItem*> out;
    for (const auto& i : _items) out.append(i);
    return out;
}

// --- building ------------------------------------------------------------------------------------

QQuickItem* VxTabView::_build_layout(const QString& path) const {
    // An empty path is a normal case (a tab without a page), so it gives nullptr without a log.
    if (path.isEmpty()) return nullptr;
    QQuickItem* item = VxLayoutLoader::of(qmlEngine(this)).instantiate(path);
    // Owned by the tab view: a freed item only drops its children, it does not delete them.
    if (item) item->setParent(const_cast<VxTabView*>(this));
    return item;
}

void VxTabView::on_ready() {
    // Checked once the whole layout is built: it may bring the nodes in place (VxLayout).
    if (!vx::has_named_child(this, QStringLiteral("PageWrapper"))) {
        if (QQuickItem* frame = vx::build_skin(this, FRAME_LAYOUT)) {
            vx::ready_tree(frame);
            if (vx::is_live(this)) vx::attach_tree(frame);
        }
    }
    // Looked up after the frame is built, so nodes from either source are found. Each may still be
    // missing, and the code below tests for null.
    _page_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("PageWrapper"));
    _tab_bar = vx::find_node<QQuickItem>(this, QStringLiteral("TabBarWrapper"));
    _bottom_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("BottomWrapper"));
    // The bar's resting z, to which it returns when an overlay closes.
    if (_bottom_wrapper) _bottom_z = _bottom_wrapper->z();
    if (_page_wrapper) {
        // Hidden views are resized too, so a view kept from an earlier selection already fits when
        // it is shown again.
        auto fit_all = [this] {
            for (const auto& v : std::as_const(_page_dic)) _fit_to_wrapper(v);
            _fit_to_wrapper(_overlay_page);
        };
        connect(_page_wrapper, &QQuickItem::widthChanged, this, fit_all);
        connect(_page_wrapper, &QQuickItem::heightChanged, this, fit_all);
    }
    if (_tab_bar) {
        connect(_tab_bar, &QQuickItem::widthChanged, this, &VxTabView::_layout_bar);
        connect(_tab_bar, &QQuickItem::heightChanged, this, &VxTabView::_layout_bar);
    }
    // Runs last because building the bar puts the default view into _page_wrapper and the items
    // into _tab_bar.
    _build_bar();
}

void VxTabView::_build_bar() {
    // 1. One pressed default tab at all times.
    _group = new VxButtonGroup(this);
    _group->set_allow_unpress(false);
    connect(_group, &VxButtonGroup::pressed, this,
            [this](VxAbstractButton* button) { _on_group_pressed(qobject_cast<VxTabItem*>(button)); });
    // 2. The bar's background effect is too heavy for Android.
    if (Env::PLATFORM == DevicePlatform::ANDROID) {
        if (QQuickItem* bg = vx::find_node<QQuickItem>(this, QStringLiteral("TextureBg")))
            bg->setProperty("material_enabled", false);
    }
    // 3.
    _last_index = _default_index;

    // 4.
    for (int index = 0; index < _tabs.size(); ++index) {
        VxTabInfo* tab = _tabs[index];
        if (!tab) continue;
        QQuickItem* built = _build_layout(VxTabItem::LAYOUT);
        auto* item = qobject_cast<VxTabItem*>(built);
        if (!item) {
            delete built;
            qWarning().noquote() << "VxTabView: the tab item layout cannot be built";
            // An empty slot stands in for the failed item, so the items after it do not shift and
            // _layout_bar() still leaves its width free.
            _items.append(nullptr);
            continue;
        }
        const bool is_default = index == _default_index;
        item->set_index(index);
        item->change_info(tab->tab_item_info());
        item->setObjectName(kItemPrefix + tab->name);
        const bool has_page = !tab->page.isEmpty();
        // Makes the item one of the mutually exclusive tabs. Dialog and router tabs do not go
        // through here, so pressing them leaves the group's selection alone.
        auto join_group = [this, item, tab, is_default] {
            item->set_toggle_mode(true);
            item->set_button_group(_group);
            // Pressed before it is named: building the bar is no switch to report.
            if (is_default) item->set_button_pressed(true);
            item->set_btn_name(tab->name);
            connect(item, &VxTabItem::reselected, this, [this, item] { _on_group_pressed(item); });
        };

        switch (tab->page_type) {
        case VxTabInfo::DEFAULT:
            // Without a page the item stays in the bar but joins no group and gets no handler.
            if (!has_page) {
                qWarning().noquote() << "Can't create this page:" << tab->name;
                break;
            }
            // The default view is built at once so the page area is filled from the start; the
            // others wait for their first selection in _toggle_page().
            if (is_default) {
                if (!_add_view(tab, true)) qWarning().noquote() << "Can't create this page:" << tab->page;
            }
            join_group();
            break;
        case VxTabInfo::DIALOG:
            item->set_toggle_mode(true);
            if (has_page) {
                // The handler outlives this loop and does not own the tab, so it holds a QPointer
                // and does nothing once the tab is gone.
                QPointer<VxTabInfo> info(tab);
                connect(item, &VxAbstractButton::pressed, this, [this, item, info] {
                    if (info) _show_overlay(item, info, true);
                });
            }
            break;
        case VxTabInfo::PAGE:
            if (has_page) {
                QPointer<VxTabInfo> info(tab);
                connect(item, &VxAbstractButton::pressed, this, [this, info] {
                    if (info) _push_page(info);
                });
            }
            break;
        default:
            if (!has_page) {
                connect(item, &VxAbstractButton::pressed, this, [] {
                    VxModal::inst()->show_toast(qtTrId("LOC_COMING_SOON"), VxToast::DEFAULT, kHintIcon);
                });
            } else {
                // _toggle_page() swaps views for DEFAULT tabs alone, so selecting an item of this
                // kind moves just the current index.
                join_group();
            }
            break;
        }
        // The look follows the item's final kind (toggle or plain).
        item->change_info(tab->tab_item_info());
        vx::add_child(_tab_bar ? _tab_bar.data() : this, item);
        _items.append(item);
    }
    // Done once after the loop, since the width of each item depends on the final count.
    _layout_bar();
    emit current_index_changed();
}

// Splits the bar evenly among the slots, empty ones included: a bar 750 wide with 5 slots gives
// 150 each, so slot 3 starts at x = 450. Also runs on each size change of the bar, and returns
// early while there are no items.
void VxTabView::_layout_bar() {
    if (!_tab_bar || _items.isEmpty()) return;
    const qreal w = _tab_bar->width() / _items.size();
    for (int i = 0; i < _items.size(); ++i) {
        if (!_items[i]) continue;
        _items[i]->setPosition(QPointF(w * i, 0));
        _items[i]->setSize(QSizeF(w, _tab_bar->height()));
    }
}

QQuickItem* VxTabView::_add_view(VxTabInfo* tab, bool shown) {
    QQuickItem* view = _build_layout(tab->page);
    if (!view) return nullptr;
    view->setObjectName(kViewPrefix + tab->name);
    // A view built hidden has its processing set by the loop in _toggle_page() that follows.
    if (shown) _set_view_active(view, true, true);
    else view->setVisible(false);
    // Parented before fitting, because _fit_to_wrapper() ignores items that are not direct
    // children of the wrapper.
    vx::add_child(_page_wrapper ? _page_wrapper.data() : this, view);
    _fit_to_wrapper(view);
    // The tab's name is the key, so names must be unique: a second tab of the same name would find
    // the first one's view.
    _page_dic.insert(tab->name, view);
    return view;
}

void VxTabView::_fit_to_wrapper(QQuickItem* item) {
    if (!item || !_page_wrapper || item->parentItem() != _page_wrapper) return;
    item->setPosition(QPointF(0, 0));
    item->setSize(_page_wrapper->size());
}

// --- selection -----------------------------------------------------------------------------------

void VxTabView::_set_view_active(QQuickItem* view, bool visible, bool processing) {
    if (!view) return;
    view->setVisible(visible);
    // Visibility and processing are separate so that a view under an overlay can be seen yet idle.
    // An item that is no VxNode is just shown or hidden.
    if (VxNode* node = VxNode::of(view)) node->set_processing_enabled(processing);
}

// Finds nothing to do when the selected tab has no built view.
void VxTabView::_resume_selected_view() {
    VxTabInfo* tab = _tabs.value(_last_index);
    if (!tab) return;
    if (QQuickItem* view = _page_dic.value(tab->name)) _set_view_active(view, true, true);
}

void VxTabView::_toggle_page(int index, bool from_group) {
    // 1.
    if (index < 0 || index >= _tabs.size()) {
        qWarning().noquote() << QStringLiteral("sorry, index is out of tab size: %1").arg(index);
        return;
    }
    // 2.
    const bool changed = _last_index != index;
    // Stored before the views and the bar change, so a group notice caused by pressing the item
    // below finds its index already selected and does not switch again.
    _last_index = index;
    VxTabInfo* tab = _tabs[index];
    // 3.
    if (tab && tab->page_type == VxTabInfo::DEFAULT) {
        // Null both for a view not yet built and for one that was destroyed, so a lost view is
        // built again here.
        if (!_page_dic.value(tab->name)) {
            // Added hidden; the loop below then shows it and hides the previous one in a single
            // pass.
            if (!_add_view(tab, false)) {
                qWarning().noquote() << "Can't create this page:" << (tab->page.isEmpty() ? QStringLiteral("null") : tab->page);
                // The new index stands even though the build failed, so listeners are told, and
                // the views stay as they were.
                if (changed) emit current_index_changed();
                return;
            }
        }
        // Under an open overlay the selected view stays paused: it is seen but takes no input.
        for (auto it = _page_dic.cbegin(); it != _page_dic.cend(); ++it) {
            const bool selected = it.key() == tab->name;
            _set_view_active(it.value(), selected, selected && !_overlay_page);
        }
    }
    if (changed) emit current_index_changed();
    // 4. A selection from outside moves the bar too; a newly pressed item runs the group handler,
    // which closes an open overlay.
    if (!from_group) {
        VxTabItem* item = _items.value(index);
        // The group test leaves out items that never joined. An item already pressed is skipped,
        // so selecting the current tab from outside does not close an overlay.
        if (item && item->button_group() == _group && !item->button_pressed()) {
            item->set_button_pressed(true);
            _on_group_pressed(item);
        }
    }
}

// Reached from the group when the pressed tab changes, from `reselected` when the pressed tab is
// tapped again, and from _toggle_page().
void VxTabView::_on_group_pressed(VxTabItem* item) {
    if (!item) return;
    const int index = item->index();
    if (_overlay_page) {
        // Freed before the switch. With tab 0 selected and tab 2 tapped, the closed handler
        // resumes view 0, then _toggle_page(2) hides it and, seeing no overlay, starts view 2
        // running.
        _free_overlay();
        if (index == _last_index) _resume_selected_view();
        else _toggle_page(index, true);
        return;
    }
    if (index == _last_index) {
        qInfo().noquote() << "on double tab";
        return;
    }
    _toggle_page(index, true);
}

// Handles DEFAULT and DIALOG tabs and ignores the other kinds. Asking for a dialog that is already
// open closes it, as a second tap does.
void VxTabView::on_change_index(int index) {
    if (index < 0 || index >= _tabs.size()) {
        qWarning().noquote() << QStringLiteral("%1 is out of tab size").arg(index);
        return;
    }
    VxTabInfo* tab = _tabs[index];
    if (!tab) return;
    switch (tab->page_type) {
    case VxTabInfo::DEFAULT: _toggle_page(index); break;
    case VxTabInfo::DIALOG:
        if (VxTabItem* item = _items.value(index); item && !tab->page.isEmpty()) _show_overlay(item, tab, false);
        break;
    default: break;
    }
}

// --- overlays ------------------------------------------------------------------------------------

void VxTabView::_show_overlay(VxTabItem* item, VxTabInfo* tab, bool from_touch) {
    // 1. The bar is drawn over the overlay.
    if (_bottom_wrapper) _bottom_wrapper->setZ(_bottom_z + 100);
    // 2. A second tap on the same dialog tab closes its overlay.
    if (_overlay_page && _overlay_layout == tab->page) {
        // The overlay still counts as open here, so the selected view stays paused until
        // _free_overlay() runs the closed handler, which resumes it.
        _toggle_page(_last_index);
        _free_overlay();
        return;
    }
    // An overlay of another dialog tab is closed first, so none is left behind.
    if (_overlay_page) {
        _free_overlay();
        // Raised again because the closed handler has just put the bar back to its resting z.
        if (_bottom_wrapper) _bottom_wrapper->setZ(_bottom_z + 100);
    }
    // 3.
    item->set_toggle_mode(true);
    item->set_button_pressed(true);
    if (VxTabInfo* selected = _tabs.value(_last_index)) {
        // Kept visible behind the overlay but paused. This comes after the old overlay is freed,
        // whose closing would have resumed the view.
        if (QQuickItem* view = _page_dic.value(selected->name)) _set_view_active(view, true, false);
    }
    if (QQuickItem* overlay = _build_layout(tab->page)) {
        QQuickItem* wrapper = _page_wrapper ? _page_wrapper.data() : this;
        // An overlay can end by being taken out of its parent item or by being destroyed; both
        // signals lead to the same handler, which acts on the first.
        connect(overlay, &QQuickItem::parentChanged, this, [this, overlay](QQuickItem* parent) {
            if (!parent) _on_overlay_closed(overlay);
        });
        connect(overlay, &QObject::destroyed, this, [this, overlay] { _on_overlay_closed(overlay); });
        _overlay_page = overlay;
        // QPointers are already cleared when `destroyed` is emitted, so the plain address is what
        // still identifies the overlay then. It is compared and not dereferenced.
        _overlay_id = overlay;
        _overlay_item = item;
        _overlay_layout = tab->page;
        overlay->setZ(1000);
        vx::add_child(wrapper, overlay);
        _fit_to_wrapper(overlay);
        emit overlay_changed();
    } else {
        qWarning().noquote() << "Can't create this page:" << tab->page;
    }
    // 4.
    if (from_touch) {
        // "tab_home" is reported as "home". The closing tap returned earlier and reports nothing,
        // nor does an overlay opened through on_change_index().
        QString name = item->objectName();
        if (name.startsWith(kItemPrefix)) name = name.mid(kItemPrefix.size());
        ReportHandler::inst()->event_by_name(ReportHandler::SWITCH, name);
    }
}

void VxTabView::_free_overlay() {
    // Works on a local copy because the closed handler clears _overlay_page during the call. Does
    // nothing when no overlay is open.
    if (QQuickItem* overlay = _overlay_page) vx::free_node(overlay); // its leaving runs the closed handler
}

void VxTabView::_on_overlay_closed(QQuickItem* overlay) {
    if (!overlay || overlay != _overlay_id) return; // an overlay replaced earlier, or a second notice
    // Cleared first, so the second of the two signals fails the test above and the steps below run
    // once per overlay.
    _overlay_id = nullptr;
    if (_bottom_wrapper) _bottom_wrapper->setZ(_bottom_z);
    if (_overlay_item) _overlay_item->set_button_pressed(false);
    // The overlay state is emptied before overlay_changed(), so a listener reading overlay_page()
    // gets null.
    _overlay_page = nullptr;
    _overlay_item = nullptr;
    _overlay_layout.clear();
    _resume_selected_view();
    emit overlay_changed();
}

// --- pages ---------------------------------------------------------------------------------------

void VxTabView::_push_page(VxTabInfo* tab) {
    const int page = PageContants::page_from_scene_path(tab->page);
    if (page < 0) {
        // Not a page of the table: opening the main page instead would stack a second one.
        qWarning().noquote() << QStringLiteral("VxTabView: tab \"%1\" names layout \"%2\", which is no page; nothing opens")
                                    .arg(tab->name, tab->page);
        return;
    }
    // An empty std::function throws when called, so a push without a router is logged and dropped.
    if (!router_push()) {
        qWarning().noquote() << "VxTabView: no page router to push" << PageContants::page_name(page);
        return;
    }
    router_push()(page);
}
