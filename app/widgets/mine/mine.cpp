/*
 * Ties three tabbed lists and an in-place settings page to the event bus. on_ready resolves the
 * nodes into guarded pointers, which stay null when the layout lacks a node, so the handlers test
 * them before use. Tab presses, bus requests and visibility changes all end in _show_lists, which
 * reads _current; that index therefore has to be set before the call. The bus handlers are
 * connected only between on_attach and on_detach, and they put new cards at the top of a list or
 * free the one that matches.
 */
#include "widgets/mine/mine.h"

#include "engine/vx_layout_loader.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_box.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/gallery/gallery_item.h"
#include "widgets/list/base_list.h"
#include "widgets/list/vx_flow_view.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/list/water_flow.h"
#include "widgets/settings/settings.h"
#include "widgets/task/task_item.h"
#include "widgets/vx_button/header_tab_item.h"
#include "widgets/vx_button/vx_bg_button.h"

#include <QQmlEngine>

Mine::Mine(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

// Drops what on_detach has not already dropped. Qt would cut these connections only in QObject's
// destructor, when the members the handlers use are already gone.
Mine::~Mine() {
    for (const auto& c : std::as_const(_bus)) disconnect(c);
}

VxListView* Mine::models_list() const { return _models; }
VxFlowView* Mine::pictures_list() const { return _pictures; }
VxListView* Mine::marks_list() const { return _marks; }
Settings* Mine::settings() const { return _settings; }

void Mine::on_ready() {
    _models = vx::find_node<VxListView>(this, QStringLiteral("ListMine"));
    _pictures = vx::find_node<VxFlowView>(this, QStringLiteral("ListPictures"));
    _marks = vx::find_node<VxListView>(this, QStringLiteral("ListMarks"));
    _settings = findChild<Settings*>(); // built in place by the layout's holder

    if (VxDeviceInfo::inst()->is_pad) {
        if (_models) _models->set_columns(PAD_COLUMNS);
        if (_pictures) _pictures->set_columns(PAD_COLUMNS);
        if (_marks) _marks->set_columns(PAD_COLUMNS);
    }
    // The band of the main page's tab bar, above the bottom safe-area margin.
    const qreal band = VxDeviceInfo::inst()->safe_offset.value(QStringLiteral("b"), 0).toReal() + TAB_BAR_BAND;
    // The same band goes to every party that must stay clear of the tab bar: the wrapper, two
    // lists, their footers and the settings page.
    if (auto* wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("ListsWrapper")))
        wrapper->setProperty("bottom_inset", band);
    for (VxListView* list : {_models.data(), _marks.data()})
        if (list) list->set_bottom_exclusion_height(band);
    for (const char* name : {"FooterMine", "FooterMarks"})
        if (auto* footer = vx::find_node<QQuickItem>(this, QString::fromLatin1(name))) footer->setImplicitHeight(band);
    if (_settings) {
        _settings->bottom_inset = band;
        // bottom_inset is assigned as a plain member, so its change signal has to be sent by hand.
        emit _settings->bottom_inset_changed();
        _settings->hide_in_place();
    }
    if (auto* button = vx::find_node<VxBgButton>(this, QStringLiteral("BtnSettings"))) {
        connect(button, &VxAbstractButton::pressed, this, [this] {
            if (_settings) _settings->show_in_place();
        });
    }

    _group = HeaderTabItem::make_group(this, {"TabModels", "TabPictures", "TabMarks"}, _tabs);
    connect(_group, &VxButtonGroup::pressed, this, &Mine::_on_tab_pressed);
    // Set before the first tab is pressed in code: should that press be reported, _on_tab_pressed
    // finds the tab's index equal to _current and ignores it.
    _current = 0;
    if (!_tabs.isEmpty() && _tabs.first()) _tabs.first()->set_button_pressed(true);
    // itemChange ignores everything until the node is ready, so the starting visibility is read
    // here.
    _last_visible = isVisible();
    _show_lists(_last_visible);
}

void Mine::on_attach() {
    VxUISignals* bus = VxUISignals::inst();
    // The handles are kept so that on_detach can cut exactly these connections and clear the list;
    // a later attach then connects each signal once, not twice.
    _bus << connect(bus, &VxUISignals::vx_task_created, this, &Mine::_on_task_created)
         << connect(bus, &VxUISignals::vx_marks_changed, this, &Mine::_on_marks_changed)
         << connect(bus, &VxUISignals::vx_collect_img_changed, this, &Mine::_on_collect_img_changed)
         << connect(bus, &VxUISignals::vx_on_login, this, &Mine::_on_login)
         << connect(bus, &VxUISignals::vx_mine_show_models, this, &Mine::_on_show_models)
         << connect(bus, &VxUISignals::vx_mine_scroll_top, this, &Mine::_on_scroll_top);
}

void Mine::on_detach() {
    for (const auto& c : std::as_const(_bus)) disconnect(c);
    _bus.clear();
}

void Mine::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemVisibleHasChanged || !is_ready()) return;
    // Only a real change passes, so a repeated value does not set the lists' visibility again.
    if (value.boolValue == _last_visible) return;
    _last_visible = value.boolValue;
    _show_lists(_last_visible);
}

void Mine::_on_tab_pressed(VxAbstractButton* button) {
    auto* tab = qobject_cast<HeaderTabItem*>(button);
    if (!tab || tab->index() == _current) return;
    _select(tab->index());
}

void Mine::_select(int index) {
    _current = index;
    _show_lists(true);
}

void Mine::_show_lists(bool visible) {
    // The order here is the tabs' index order. With _current at 1 only the pictures are shown, and
    // with `visible` false none is.
    const QList<QQuickItem*> lists{_models.data(), _pictures.data(), _marks.data()};
    for (int i = 0; i < lists.size(); ++i)
        if (lists[i]) lists[i]->setVisible(visible && i == _current);
}

// Returns null when the task is unknown or the layout yields no TaskItem; the callers then add
// nothing.
QQuickItem* Mine::_task_card(const QString& task_id, int list_type) const {
    TaskInfo* info = TaskManager::inst()->get_info(task_id);
    if (!info) return nullptr;
    auto* card = qobject_cast<TaskItem*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(TASK_ITEM));
    if (!card) return nullptr;
    card->type = list_type;
    card->set_info(info);
    return card;
}

void Mine::_on_task_created(const QVariantMap& data) {
    // Image generations are no models.
    if (data.value(QStringLiteral("input")).toMap().value(QStringLiteral("task_type")).toString() ==
        QLatin1String("generate_image"))
        return;
    // Has to run before _task_card, which looks the id up in TaskManager. It also runs when there
    // is no models list, so the task is known either way.
    TaskManager::inst()->load_data({data});
    if (!_models) return;
    if (QQuickItem* card = _task_card(data.value(QStringLiteral("task_id")).toString(), VxConstants::MINE))
        _models->unshift_item(card);
}

void Mine::_on_marks_changed(const QString& task_id, bool marked) {
    if (!_marks) return;
    if (marked) {
        if (QQuickItem* card = _task_card(task_id, VxConstants::MARKS)) _marks->unshift_item(card);
        return;
    }
    // The list is searched by the task id inside each card's info; the first match is freed and
    // the search ends there.
    for (QQuickItem* item : _marks->get_list_children()) {
        auto* card = qobject_cast<TaskItem*>(item);
        if (card && card->info() && card->info()->task_id == task_id) {
            vx::free_node(card);
            return;
        }
    }
}

void Mine::_on_collect_img_changed(const QString& url, bool collected, const QVariantMap& thumb_hash) {
    // Until its first load the list knows nothing to change; that load brings the current state.
    if (!_pictures || _pictures->first_show() || !_pictures->list_view()) return;
    WaterFlow* flow = _pictures->list_view();
    if (collected) {
        auto* tile = qobject_cast<GalleryItem*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(GALLERY_ITEM, {}, false));
        if (!tile) return;
        tile->set_type(VxConstants::MY_COLLECTIONS);
        tile->set_thumb_hash(thumb_hash);
        tile->set_url(url);
        flow->unshift_child(tile);
        // Comes last, so that the tile already has its type, thumb hash, url and place in the flow
        // when its tree is made ready.
        vx::ready_tree(tile);
        return;
    }
    // Tiles are spread over the column boxes, so each box is searched in turn; the url identifies
    // the tile.
    for (VxBox* column : flow->column_boxes()) {
        for (QQuickItem* item : column->childItems()) {
            auto* tile = qobject_cast<GalleryItem*>(item);
            if (tile && tile->url() == url) {
                vx::free_node(tile);
                return;
            }
        }
    }
}

void Mine::_on_login() {
    if (_models && !_models->first_show()) _models->_load_data(false);
}

void Mine::_on_show_models() {
    if (_tabs.isEmpty() || !_tabs.first()) return;
    _tabs.first()->set_button_pressed(true);
    // Called explicitly, so the list changes whether or not the press above is reported. If it
    // was, this only repeats the same state.
    _select(0);
}

void Mine::_on_scroll_top() {
    if (_models && _models->list_view()) _models->list_view()->scorll_top();
}
