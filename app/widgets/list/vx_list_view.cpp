/*
 * Fills a BaseList with items built from the source that list_type selects, one page or file per
 * load. _load_data() starts the coroutine _run_load(), which obtains a VxResponse, reduces it to
 * one map and hands it to _deal(); that merges task records, trims the entries and has
 * _build_items() create the QML items. Loads and manual insertions share _id_filter and _offset,
 * so an inserted item affects what later pages bring. _run_load() and _background_refresh()
 * compare _generation after a wait to learn whether the list was replaced meanwhile. on_ready()
 * has to run first, because it creates the list the other methods work on.
 */
#include "widgets/list/vx_list_view.h"

#include "engine/vx_layout_loader.h"
#include "scripts/data/biped_data.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/network/event_network.h"
#include "scripts/network/featured_network.h"
#include "scripts/network/user_network.h"
#include "scripts/utils/util_comm.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_context.h"
#include "widgets/list/list_item_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>

using VxConstants::ListType;

namespace {

// Seeds the id filter: only the keys of filter_dic count, its values are ignored. {"a": 1, "b": 2}
// gives the set {"a", "b"}.
QSet<QString> keys_of(const QVariantMap& dic) {
    QSet<QString> out;
    for (auto it = dic.cbegin(); it != dic.cend(); ++it) out.insert(it.key());
    return out;
}

} // namespace

VxListView::VxListView(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

VxListView::~VxListView() { _free_kept(); }

// The values pass through JSON text and are parsed again in _run_load(), so a source may hand over
// only what JSON can represent; object pointers would not survive.
VxResponse VxListView::local_answer(const QVariantMap& json) {
    return VxResponse(true, 0, QJsonDocument(QJsonObject::fromVariantMap(json)).toJson(QJsonDocument::Compact),
                      {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}});
}

// --- settings handed to the list -------------------------------------------------------------

void VxListView::set_columns(int c) {
    // The member is stored even while there is no list yet; _apply_to_list() passes it on once
    // on_ready() has created one. The other setters work the same way.
    _columns = c;
    if (_list) _list->set_colums(c);
    emit settings_changed();
}

void VxListView::set_empty_icon(const QString& icon) {
    _empty_icon = icon;
    if (_list) _list->set_empty_icon(icon);
    emit settings_changed();
}

void VxListView::set_empty_hint(const QString& hint) {
    _empty_hint = hint;
    if (_list) _list->set_empty_hint(hint);
    emit settings_changed();
}

void VxListView::set_h_separation(int v) {
    _h_sep = v;
    if (_list) _list->set_h_separation(v);
    emit settings_changed();
}

void VxListView::set_v_separation(int v) {
    _v_sep = v;
    if (_list) _list->set_v_separation(v);
    emit settings_changed();
}

void VxListView::set_bottom_exclusion_height(double v) {
    _bottom_exclusion = v;
    if (_list) _list->set_bottom_exclusion_height(v);
    emit settings_changed();
}

void VxListView::on_ready() {
    // The orientation goes in as a creation property, so it is fixed here and a later change of
    // the member does not reach the list. The cast gives null if the layout fails to load or its
    // root is not a BaseList; the view then stays without a list and its operations return early.
    _list = qobject_cast<BaseList*>(VxLayoutLoader::of(qmlEngine(this))
                                        .instantiate(LIST_LAYOUT, {{QStringLiteral("orientation"), int(orientation)}}));
    if (!_list) return;
    _list->setParent(this);
    _list->setVisible(isVisible());
    vx::add_child(this, _list);
    _list->setSize(size());
    _apply_to_list();
    connect(_list, &BaseList::on_load_more, this, [this] { _load_data(true); });
    QPointer<VxListView> self(this);
    // Runs when control returns to the event loop, so values assigned to these three members after
    // on_ready() but in the same turn still reach the list. The guard covers the view or the list
    // being destroyed before then.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !self->_list) return;
            self->_list->set_is_child_list(self->is_child_list);
            self->_list->set_list_type(self->list_type);
            self->_list->set_nested_list_types(self->nested_list_types);
        },
        Qt::QueuedConnection);
}

// Settings that are plain members reach the list here and nowhere else, so changing one after
// on_ready() has no effect on the list, although settings_changed is emitted for a property write.
// Settings with a setter are forwarded on each change as well.
void VxListView::_apply_to_list() {
    _list->item_align = item_align;
    _list->set_snap_mode(snap_mode);
    _list->snap_offset = snap_offset;
    _list->set_colums(_columns);
    _list->set_empty_hint(_empty_hint);
    _list->set_empty_icon(_empty_icon);
    _list->set_h_separation(_h_sep);
    _list->set_v_separation(_v_sep);
    // A view that was not supplied leaves whatever the list has by itself.
    if (empty_view) _list->set_empty_view(empty_view);
    if (header_view) _list->set_header_view(header_view);
    if (footer_view) _list->set_footer_view(footer_view);
    _list->margin_top = margin_top;
    _list->margin_left = margin_left;
    _list->margin_right = margin_right;
    _list->margin_bottom = margin_bottom;
    // Comes after the four assignments, so it works from the complete set of margins.
    _list->set_margins();
    _list->in_dialog = in_dialog;
    _list->set_bottom_exclusion_height(_bottom_exclusion);
}

void VxListView::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    // A mere move of the view is passed over; only a new size concerns the list.
    if (_list && new_geometry.size() != old_geometry.size()) _list->setSize(new_geometry.size());
}

void VxListView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // Changes before on_ready() are ignored because there is no list yet; on_ready() copies the
    // visibility of that moment itself. The value is the effective visibility, so hiding a parent
    // item counts too.
    if (change == ItemVisibleHasChanged && is_ready()) _on_visible(value.boolValue);
}

void VxListView::_on_visible(bool visible) {
    if (!_list) return;
    _list->setVisible(visible);
    // Hidden: no scrolling physics and no load-more checks.
    _list->set_processing_enabled(visible);
    // _first_show is cleared by a successful load, so a view whose first load failed tries again
    // the next time it is shown.
    if (visible && _first_show) _load_data(false);
}

// --- operations -----------------------------------------------------------------------------

void VxListView::_load_data(bool load_more) { _run_load(load_more); }

void VxListView::on_refresh() {
    // A hidden or detached view skips the refresh altogether; it is not made up for later.
    if (isVisible() && window()) _load_data(false);
}

void VxListView::reset_list() {
    // Ids of the removed items must leave the filter, or the same entries would be rejected when
    // they are loaded again. The ids the owner excludes through filter_dic stay in.
    _id_filter = keys_of(filter_dic);
    // A load that is dropped by the new generation never reaches the code that frees or restores
    // its kept items, so they are released here.
    _free_kept();
    if (_list) _list->clear_list();
    // Whatever runs for the earlier list drops its results, and a load in flight gives up the
    // busy flag so the caller's next fresh load runs.
    ++_generation;
    _busy = false;
}

// Takes over the item: a task item whose id is already shown is freed, so the caller must not use
// the pointer afterwards. Without a list the item is left untouched and stays with the caller.
// Items whose row is not a task entry are added without a duplicate check.
void VxListView::add_item(QQuickItem* item) {
    if (!item || !_list) return;
    const ListItemProtocol::Row* row = ListItemProtocol::row_for(item);
    if (row && row->task_entry) {
        const QString id = ListItemProtocol::task_id_of(item);
        if (!id.isEmpty() && _id_filter.contains(id)) {
            vx::free_node(item);
            return;
        }
        if (!id.isEmpty()) _id_filter.insert(id);
        // Counts the item as one already fetched, so the next page request starts one row later:
        // with 12 loaded, the offset becomes 13. Before the first successful load there is nothing
        // to shift.
        if (!_first_show) ++_offset;
    }
    _list->add_list_item(item);
}

bool VxListView::add_saved_scene(QObject* place_info) {
    auto* info = qobject_cast<TaskPlaceInfo*>(place_info);
    if (!info || !_list || item_res.isEmpty()) return false;
    // A scene with an empty id can't be compared, so it gets a tile each time.
    if (!info->id.isEmpty() && _id_filter.contains(info->id)) return false;
    QQuickItem* tile = VxLayoutLoader::of(qmlEngine(this)).instantiate(item_res);
    if (!tile) return false;
    ListItemProtocol::set_field(tile, "list_type", int(VxConstants::MY_TASK_PLACE));
    ListItemProtocol::set_field(tile, "data", QVariant::fromValue<QObject*>(info));
    if (!info->id.isEmpty()) _id_filter.insert(info->id);
    // Read before the insertion, since afterwards the list has at least the new tile. With [add,
    // s1, s2] the new tile ends up as [add, new, s1, s2]; in an empty grid there is no second
    // position to move to.
    const bool has_tiles = !_list->get_list_children().isEmpty();
    _list->add_list_item(tile);
    if (has_tiles) _list->move_child_index(tile, 1);
    return true;
}

void VxListView::unshift_item(QQuickItem* item) {
    if (_list && item) _list->unshift_child(item);
}

QList<QQuickItem*> VxListView::get_list_children() const { return _list ? _list->get_list_children() : QList<QQuickItem*>(); }

// Scroll position measured from below the top slider: at scroll 300 with a slider height of 80 the
// result is 220, and it is negative while the slider is still in view.
double VxListView::get_list_offset() const { return _list ? _list->scroll_vertical() - _list->top_slider_height : 0.0; }

// --- kept items of a fresh load ---------------------------------------------------------------

void VxListView::_free_kept() {
    // The entries are QPointers because an item may be destroyed elsewhere while the load waits.
    // Deletion is deferred to the event loop, so an item whose handler is still running is not
    // pulled away beneath it.
    for (const auto& item : std::as_const(_kept.items))
        if (item) item->deleteLater();
    _kept = Kept();
}

void VxListView::_restore_kept() {
    // The flag, not the number of items, tells whether there is something to restore: a list that
    // was empty before the load still needs its filter and counters back.
    if (!_kept.any) return;
    // What the failed load put in first (the add tile, placed models) goes; the earlier items
    // come back with the counters they were shown with.
    _list->clear_list();
    for (const auto& item : std::as_const(_kept.items)) {
        if (!item) continue;
        item->setVisible(true);
        _list->add_list_item(item);
    }
    // The counters return together with the items. If only the items came back, the next load-more
    // would ask from offset 0 and its entries would be checked against the wrong ids.
    _id_filter = _kept.id_filter;
    _offset = _kept.offset;
    _has_more = _kept.has_more;
    _page = _kept.page;
    _scene_page = _kept.scene_page;
    _scene_page_name = _kept.scene_page_name;
    _list->toggle_has_more(_has_more);
    _kept = Kept();
}

// --- one load --------------------------------------------------------------------------------

bool VxListView::_is_server_task_list() const {
    return list_type == VxConstants::MINE || list_type == VxConstants::EDIT_MINE ||
           list_type == VxConstants::EDIT_SELECT_MODELS;
}

// Names the field of the normalised map that holds the entries. It has to match what the branch
// for the same type in _run_load() produces; local sources that wrap their entries under "list"
// rely on the default.
QString VxListView::_entries_key() const {
    switch (list_type) {
    case VxConstants::MINE:
    case VxConstants::EDIT_MINE:
    case VxConstants::EDIT_SELECT_MODELS: return QStringLiteral("tasks");
    case VxConstants::MARKS:
    case VxConstants::EDIT_MARKS:
    case VxConstants::EDIT_SELECT_MARKS:
    case VxConstants::IMAGE_CREATE: return QStringLiteral("data");
    case VxConstants::HOME_RECOMMEND:
    case VxConstants::RECOMMEND: return QStringLiteral("recommends");
    case VxConstants::HOME_GALLERY: return QStringLiteral("gallery");
    case VxConstants::EVENTS: return QStringLiteral("events");
    case VxConstants::FEATURED_COLLECTION: return QStringLiteral("featured");
    default: return QStringLiteral("list");
    }
}

// Started without being awaited, so it goes on by itself and may outlive the view. Callers learn
// the outcome from on_data_loaded, which is emitted for success and failure alike, while loaded is
// emitted for success only.
QCoro::Task<> VxListView::_run_load(bool load_more) {
    // A request made during another load is dropped, not queued, and emits no signal.
    if (_busy || !_list) co_return;
    if (load_more && !_has_more) co_return;
    _busy = true;
    QPointer<VxListView> self(this);
    int generation = _generation;
    if (_first_show && list_type != VxConstants::IMAGE_CREATE) {
        co_await TaskInfo::sleep_for(FIRST_LOAD_WAIT);
        // Returns without touching _busy: reset_list() has already cleared it, and a newer load
        // may have set it again. If the view is gone, no member may be read at all, which is why
        // self is tested first.
        if (!self || generation != self->_generation) co_return;
    }
    const bool fresh = !load_more;
    if (fresh) {
        // The shown items are kept aside until the answer: a failed reload puts them back.
        _free_kept();
        // From here until the answer, _kept holds the complete earlier state, so each counter
        // reset below needs its counterpart here and in _restore_kept().
        _kept.any = true;
        _kept.id_filter = _id_filter;
        _kept.offset = _offset;
        _kept.has_more = _has_more;
        _kept.page = _page;
        _kept.scene_page = _scene_page;
        _kept.scene_page_name = _scene_page_name;
        for (QQuickItem* item : _list->get_list_children()) {
            item->setVisible(false);
            // Items are taken out before clear_list(), so the clear can't reach them. Making the
            // view their parent ensures they are destroyed with it if the answer never comes.
            vx::remove_child(item);
            item->setParent(this);
            _kept.items.append(item);
        }
        _list->clear_list();
        _id_filter = keys_of(filter_dic);
        _has_more = false;
        _offset = _page = _scene_page = 0;
        _scene_page_name.clear();
        // Raising the number makes a background refresh begun for the earlier content leave the
        // list alone. The load adopts the new number, otherwise its own check after the next wait
        // would drop it.
        generation = ++_generation;
    }
    _list->toggle_loading(true);
    bool whole_file = false;
    bool local_has_more = false;
    VxResponse answer;
    switch (list_type) {
    case VxConstants::EDIT_SELECT_MODELS:
        // Models already placed go in before the first page, and their ids enter the filter that
        // the page's entries are checked with.
        if (fresh) _place_placed_models();
        [[fallthrough]];
    case VxConstants::MINE:
    case VxConstants::EDIT_MINE:
        answer = co_await UserNetwork::gallery(_offset, PAGE_SIZE);
        break;
    case VxConstants::EDIT_SELECT_MARKS:
        if (fresh) _place_placed_models();
        [[fallthrough]];
    case VxConstants::MARKS:
    case VxConstants::EDIT_MARKS:
        answer = _local_page(VxContext::inst()->marks_dic, MARKS_PAGE_SIZE);
        // This answer is a bare array with no room for a has_more field, so the flag travels
        // separately and is put back when the array is wrapped below. Without it _deal() would
        // read false and paging would stop after the first page.
        local_has_more = _has_more;
        break;
    case VxConstants::IMAGE_CREATE:
        answer = _local_page(VxContext::inst()->image_dic, PAGE_SIZE);
        local_has_more = _has_more;
        break;
    case VxConstants::BACKGROUND_IMAGE:
        // Added ahead of the images so that it comes first. The answer carries no has_more, so
        // _deal() sets it to false and no load-more adds a second tile.
        _add_tile();
        answer = local_answer({{QStringLiteral("data"),
                                QVariantMap{{QStringLiteral("list"), UtilIO::load_all_background_images_thumbnail_path()}}}});
        break;
    case VxConstants::HOME_RECOMMEND:
        answer = co_await _cache_first({CacheKeys::HOME_RECOMMEND, CDNNetwork::CDNType::RECOMMENDS,
                                        QStringLiteral("recommends"), QStringLiteral("home_setting")},
                                       fresh, &whole_file);
        break;
    case VxConstants::HOME_GALLERY:
        answer = co_await _cache_first({CacheKeys::HOME_GALLERY, CDNNetwork::CDNType::GALLERY_NEW,
                                        QStringLiteral("gallery"), QStringLiteral("gallery_setting")},
                                       fresh, &whole_file);
        break;
    case VxConstants::RECOMMEND:
        co_await TaskInfo::sleep_for(RECOMMEND_WAIT);
        if (!self || generation != self->_generation) co_return;
        // Data supplied by the owner replaces the download. It is wrapped under "data", whereas
        // the downloaded file is itself the map, hence whole_file in the other branch.
        if (!origin_data.isEmpty()) {
            answer = local_answer({{QStringLiteral("data"), origin_data}});
        } else {
            whole_file = true;
            answer = co_await CDNNetwork::get_cnd_data(CDNNetwork::CDNType::RECOMMENDS);
        }
        break;
    case VxConstants::TASK_PLACE_LIST:
        answer = local_answer({{QStringLiteral("data"), QVariantMap{{QStringLiteral("list"), VxConstants::TaskPlaces}}}});
        break;
    case VxConstants::MY_TASK_PLACE: {
        // Pages come and go at the front while the list is shown: it goes on by the page's name.
        const QVariantMap page =
            TaskPlacePaginationManager::inst()->load_scenes_paginated(_scene_page, _scene_page_name);
        _has_more = page.value(QStringLiteral("has_more")).toBool();
        _scene_page = page.value(QStringLiteral("next_page_index")).toInt();
        _scene_page_name = page.value(QStringLiteral("next_page")).toString();
        // Only the first page gets the add tile; later pages are appended behind the scenes
        // already shown.
        if (fresh) _add_tile();
        answer = local_answer({{QStringLiteral("data"),
                                QVariantMap{{QStringLiteral("list"), page.value(QStringLiteral("scenes")).toList()},
                                            {QStringLiteral("has_more"), _has_more}}}});
        break;
    }
    case VxConstants::ANIM_BIPED_1:
        answer = local_answer({{QStringLiteral("data"), QVariantMap{{QStringLiteral("list"), BipedData::List1()},
                                                                    {QStringLiteral("has_more"), false}}}});
        break;
    case VxConstants::EVENTS:
        answer = co_await EventNetwork::get_event_list(_offset, PAGE_SIZE, QStringLiteral("time_desc"));
        break;
    case VxConstants::FEATURED_COLLECTION:
        // One collection, one page.
        answer = co_await FeaturedNetwork::featured_detail(params.value(QStringLiteral("fid")).toString());
        break;
    default:
        // A type without a source counts as a failed load: earlier items are restored and
        // on_data_loaded carries an empty map.
        answer = VxResponse(false);
        break;
    }
    if (!self || generation != self->_generation) co_return;
    _list->toggle_loading(false);

    QVariantMap data;
    bool ok = false;
    const QJsonObject json = answer.success ? answer.json() : QJsonObject();
    // Three shapes become one map: a whole file is taken as it is, an object under "data" is
    // unwrapped, and an array under "data" is wrapped with its has_more flag. An empty body, or a
    // missing "data" where one is expected, counts as failure even if the request succeeded.
    if (!json.isEmpty()) {
        if (whole_file) {
            data = json.toVariantMap();
            ok = true;
        } else if (json.contains(QStringLiteral("data"))) {
            const QJsonValue v = json.value(QStringLiteral("data"));
            if (v.isObject()) data = v.toObject().toVariantMap();
            else data = {{QStringLiteral("data"), v.toVariant()}, {QStringLiteral("has_more"), local_has_more}};
            ok = true;
        }
    }
    if (!ok) {
        if (fresh) _restore_kept();
        // Emitted while _busy is still set, so a handler that directly asks for another load is
        // turned away; the same holds for the signals at the end.
        emit on_data_loaded({}, load_more);
        _busy = false;
        co_return;
    }
    if (fresh) {
        _list->scorll_top();
        _free_kept();
    }
    _first_show = false;
    // When the events answer doesn't say whether more follow, a full page is taken as a sign that
    // they do: 12 events give true, 11 give false. With exactly 12 in total, one further, empty
    // page is requested.
    if (list_type == VxConstants::EVENTS && !data.contains(QStringLiteral("has_more")))
        data.insert(QStringLiteral("has_more"), data.value(QStringLiteral("events")).toList().size() >= PAGE_SIZE);
    _deal(data);
    emit on_data_loaded(data, load_more);
    emit loaded();
    _busy = false;
}

// Newest entries first, cut by page number. With 20 entries and a page size of 15, page 0 gives 15
// and has_more true (15 < 20); page 1 gives the last 5 and false (30 < 20 fails). _page advances
// here, so one call is one page.
VxResponse VxListView::_local_page(const QVariantMap& dic, int page_size) {
    const QVariantList sorted = UtilComm::sort_by_key(dic.values(), QStringLiteral("create_time"), false);
    const int from = _page * page_size;
    const QVariantList page = sorted.mid(from, page_size);
    _has_more = from + page_size < sorted.size();
    ++_page;
    return local_answer({{QStringLiteral("data"), page}});
}

// Answers from the cache when it holds the expected entries and downloads otherwise. Both give the
// bare file without a "data" wrapper, so whole_file is set before either path is taken.
QCoro::Task<VxResponse> VxListView::_cache_first(const Cached& c, bool fresh, bool* whole_file) {
    *whole_file = true;
    const QVariantMap cached = VxCache::inst()->get_cache(c.key);
    if (!cached.isEmpty() && cached.contains(c.entries)) {
        // Runs alongside the answer instead of delaying it. Recommendations are checked on each
        // cached load, the gallery only until a first load has succeeded, because _first_show is
        // cleared after this point.
        if (list_type == VxConstants::HOME_RECOMMEND || _first_show) _background_refresh(c);
        co_return local_answer(cached);
    }
    QPointer<VxListView> self(this);
    const VxResponse answer = co_await CDNNetwork::get_cnd_data(c.kind);
    if (self && answer.success && !answer.json().isEmpty() && fresh)
        VxCache::inst()->save(c.key, answer.json().toVariantMap());
    co_return answer;
}

// The parameter is a copy because nobody awaits this coroutine: the caller's object may be gone by
// the time the download ends.
QCoro::Task<> VxListView::_background_refresh(Cached c) {
    if (_updating) co_return;
    _updating = true;
    QPointer<VxListView> self(this);
    const int generation = _generation;
    const VxResponse answer = co_await CDNNetwork::get_cnd_data(c.kind);
    if (!self) co_return;
    const QJsonObject fresh = answer.success ? answer.json() : QJsonObject();
    // The cached map is converted to a QJsonObject so that both sides compare as the same type.
    // Equal content ends here, and the list keeps its items and scroll position.
    if (!fresh.isEmpty() && QJsonObject::fromVariantMap(VxCache::inst()->get_cache(c.key)) != fresh) {
        VxCache::inst()->save(c.key, fresh.toVariantMap());
        // A list that moved on since the refresh began (a reset, a fresh load) keeps what it
        // shows now; the file is stored all the same.
        if (generation == _generation) {
            // Clears the cached entries before the new ones are dealt, which would otherwise be
            // appended to them. It also raises the generation, so a load still in flight drops its
            // result.
            reset_list();
            const QVariantMap data = fresh.toVariantMap();
            _deal(data);
            emit on_data_loaded(data, false);
        }
    }
    _updating = false;
}

// --- entries -------------------------------------------------------------------------------

void VxListView::_add_tile() {
    QQuickItem* tile = VxLayoutLoader::of(qmlEngine(this)).instantiate(ADD_ITEM_LAYOUT);
    if (!tile) return;
    ListItemProtocol::set_field(tile, "list_type", int(list_type));
    if (list_type == VxConstants::BACKGROUND_IMAGE && params.value(QStringLiteral("from_task_detail")).toBool()) {
        ListItemProtocol::set_field(tile, "from_task_detail", true);
        ListItemProtocol::set_field(tile, "detail_task_id", params.value(QStringLiteral("task_id")).toString());
    }
    _list->add_list_item(tile);
}

void VxListView::_place_placed_models() {
    const QVariantList placed = params.value(QStringLiteral("placed_task_ids")).toList();
    if (placed.isEmpty() || item_res.isEmpty()) return;
    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    for (const QVariant& v : placed) {
        const QString id = v.toString();
        if (id.isEmpty() || _id_filter.contains(id)) continue;
        TaskInfo* info = TaskManager::inst()->get_info(id);
        // Just those ids that TaskManager knows and that finished successfully get an item; the
        // rest are skipped without a message.
        if (!info || !info->is_success()) continue;
        if (list_type == VxConstants::EDIT_SELECT_MARKS && !info->is_marked) continue;
        QQuickItem* item = loader.instantiate(item_res);
        if (!item) return;
        if (ListItemProtocol::class_of(item) != QLatin1String("TaskItem")) {
            vx::free_node(item);
            // Gives up on the whole series, not on this id alone: each item comes from the same
            // item_res, so the others would fail alike.
            return;
        }
        // Entered only once a proper item exists, so an id that got none can still appear through
        // a loaded page.
        _id_filter.insert(id);
        ListItemProtocol::set_field(item, "info", QVariant::fromValue<QObject*>(info));
        ListItemProtocol::set_field(item, "type", int(list_type));
        ListItemProtocol::set_field(item, "already_selected", true);
        ListItemProtocol::set_field(item, "scene_current_score", params.value(QStringLiteral("current_score"), 0));
        ListItemProtocol::set_field(item, "scene_total_score", params.value(QStringLiteral("total_score"), 200));
        _list->add_list_item(item);
    }
}

// For 10 entries, {"limit_size": 4} keeps the first 4, and {"random": true} asks for 3 random
// ones, 3 being the default there. Without "random", a missing or zero size means no limit.
QVariantList VxListView::_limited(const QVariantList& entries, const QVariantMap& limits) const {
    if (limits.isEmpty()) return entries;
    if (limits.value(QStringLiteral("random")).toBool())
        return UtilComm::get_random_array(entries, limits.value(QStringLiteral("limit_size"), 3).toInt());
    const int size = limits.value(QStringLiteral("limit_size")).toInt();
    return size != 0 ? entries.mid(0, size) : entries;
}

// Shared by _run_load() and _background_refresh(). It appends, so whoever wants the content
// replaced clears the list first. A map without has_more ends the paging.
void VxListView::_deal(const QVariantMap& data) {
    _has_more = data.value(QStringLiteral("has_more")).toBool();
    _list->toggle_has_more(_has_more);
    QVariantList entries = data.value(_entries_key()).toList();
    if (_is_server_task_list()) {
        // Left unset when the answer has no "sub_tasks" field, which lets load_data() tell that
        // apart from an empty list.
        std::optional<QVariantList> subs;
        if (data.contains(QStringLiteral("sub_tasks"))) subs = data.value(QStringLiteral("sub_tasks")).toList();
        TaskManager::inst()->load_data(entries, false, subs);
    } else if (list_type == VxConstants::MARKS || list_type == VxConstants::EDIT_MARKS ||
               list_type == VxConstants::EDIT_SELECT_MARKS || list_type == VxConstants::IMAGE_CREATE) {
        TaskManager::inst()->load_data(entries);
    }
    // Counts the entries received, not the items built, so an entry that gets no item still moves
    // the next request forward. After a full first page the next one starts at 12.
    if (list_type == VxConstants::EVENTS) _offset += int(entries.size());
    if (list_type == VxConstants::HOME_RECOMMEND) entries = _limited(entries, data.value(QStringLiteral("home_setting")).toMap());
    if (list_type == VxConstants::HOME_GALLERY)
        entries = _limited(entries, data.value(QStringLiteral("gallery_setting")).toMap());
    _build_items(entries);
}

void VxListView::_build_items(const QVariantList& entries) {
    if (item_res.isEmpty()) {
        if (!entries.isEmpty()) qWarning().noquote() << "No item type selected, cannot display list";
        return;
    }
    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    // The filter and the offset are passed as pointers, so apply() works on the view's own state
    // and what it records for one entry holds for the next.
    ListItemProtocol::Context ctx{list_type, params, &_id_filter, &_offset};
    for (const QVariant& entry : entries) {
        QQuickItem* item = loader.instantiate(item_res);
        // A layout that can't be instantiated fails for all entries alike, so the loop ends; an
        // entry that is refused below concerns itself alone, so the loop goes on.
        if (!item) return;
        const ListItemProtocol::Row* row = ListItemProtocol::row_for(item);
        if (!row || !row->apply(item, entry, ctx)) {
            // The item has not been handed to the list yet, so it is still owned here and would
            // leak if it were merely skipped.
            delete item;
            continue;
        }
        _list->add_list_item(item);
    }
}
