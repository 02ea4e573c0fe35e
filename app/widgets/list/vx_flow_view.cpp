/*
 * Fills one waterfall list from a source picked by list_type and keeps it in step with the view's
 * settings, size and visibility. A load runs as a chain: load_data sets _busy, _run_load fetches,
 * _take_answer normalises the answer and, for a fresh load, clears the list, _deal_later picks out
 * the entries, and _build_batches creates and places the items. The steps are coroutines that
 * suspend, so they carry the generation they started with and stop once _generation has moved on.
 * _busy admits one load at a time and is released on failure, on reset, or when the first items
 * are in place.
 */
#include "widgets/list/vx_flow_view.h"

#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_on_screen_notifier.h"
#include "prefab/account_handler.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/cdn_network.h"
#include "scripts/network/featured_network.h"
#include "scripts/network/user_network.h"
#include "scripts/utils/util_comm.h"
#include "scripts/utils/util_time.h"
#include "widgets/list/list_item_protocol.h"
#include "widgets/list/vx_list_view.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QJsonArray>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <algorithm>

using VxConstants::ListType;

namespace {

// A function-local static is built on first use, so a provider can be registered at any point of
// start-up. It is returned by reference because the setter assigns through it. Until then the
// std::function is empty, and calling an empty one throws, which is why callers test it first.
VxFlowView::FeedProvider& feed_provider() {
    static VxFlowView::FeedProvider p;
    return p;
}

QVariantList shuffled(QVariantList list) {
    std::shuffle(list.begin(), list.end(), *QRandomGenerator::global());
    return list;
}

} // namespace

void VxFlowView::set_builtin_feed_provider(FeedProvider provider) { feed_provider() = std::move(provider); }

VxFlowView::VxFlowView(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

// The count is kept even before the list exists; on_ready applies it later. The signal runs
// _apply_to_list, which finds the count already equal and does not set it a second time.
void VxFlowView::set_columns(int c) {
    _columns = c;
    if (_list) _list->set_columns(c);
    emit settings_changed();
}

// --- set-up ---------------------------------------------------------------------------------

void VxFlowView::on_ready() {
    _list = qobject_cast<WaterFlow*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(LIST_LAYOUT));
    if (!_list) return;
    _list->setParent(this);
    // Starts hidden; _on_shown makes it visible once the notifier or the application state reports
    // the view as shown.
    _list->setVisible(false);
    vx::add_child(this, _list);
    _list->setSize(size());
    _apply_to_list();
    // The list may ask freely: load_data drops the request while a load is running or when no more
    // data is expected.
    connect(_list, &BaseList::on_load_more, this, [this] { load_data(true); });
    // The waterfall shows only while this view is on screen.
    _notifier = new VxOnScreenNotifier(this);
    _notifier->setSize(size());
    connect(_notifier, &VxOnScreenNotifier::screen_entered, this, &VxFlowView::_on_shown);
    connect(_notifier, &VxOnScreenNotifier::screen_exited, this, &VxFlowView::_on_hidden);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (!isVisible()) return;
        if (state == Qt::ApplicationActive) _on_shown();
        else _on_hidden();
    });
    connect(this, &VxFlowView::settings_changed, this, [this] {
        if (_list) _apply_to_list();
    });
    // Queued, so it runs from the event loop after the current call chain and reads the settings
    // as they stand then. list_type is passed on here and not in _apply_to_list. The list is
    // tested again because it may be gone by that time.
    QPointer<VxFlowView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !self->_list) return;
            self->_list->set_list_type(self->list_type);
            self->_list->set_is_child_list(self->is_child_list);
            self->_list->set_nested_list_types(self->nested_list_types);
        },
        Qt::QueuedConnection);
}

// Runs once from on_ready and again on each settings_changed, so it has to be repeatable. It needs
// a live _list; both callers check that.
void VxFlowView::_apply_to_list() {
    if (_list->columns() != _columns) _list->set_columns(_columns);
    _list->set_h_separation(h_separation);
    _list->set_v_separation(v_separation);
    for (VxBox* box : _list->column_boxes()) box->set_spacing(v_separation);
    _list->enable_even_distribution = enable_even_distribution;
    _list->set_empty_icon(empty_icon);
    _list->set_empty_hint(empty_hint);
    // The comparison keeps an unrelated settings change from installing the same header again. A
    // null header_view leaves the list's present header in place; the footer works alike.
    if (header_view && header_view != _list->header_view()) _list->set_header_view(header_view);
    if (footer_view && footer_view != _list->footer_view()) _list->set_footer_view(footer_view);
    _list->margin_top = margin_top;
    _list->margin_left = margin_left;
    _list->margin_right = margin_right;
    _list->margin_bottom = margin_bottom;
    // Takes no arguments, so the four margin fields have to be written before this call.
    _list->set_margins();
    _list->set_bottom_exclusion_height(bottom_exclusion_height);
    _list->set_is_child_list(is_child_list);
    _list->set_nested_list_types(nested_list_types);
}

void VxFlowView::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    // A pure move needs no work: the list and the notifier follow as children, and only their
    // sizes are copied from the view.
    if (new_geometry.size() == old_geometry.size()) return;
    if (_list) _list->setSize(new_geometry.size());
    if (_notifier) _notifier->setSize(new_geometry.size());
}

void VxFlowView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && is_ready()) _on_visible(value.boolValue);
}

void VxFlowView::_on_visible(bool visible) {
    if (!_list) return;
    _list->set_processing_enabled(visible);
    // _first_show stays true until an answer is accepted, so a first load that failed is tried
    // again the next time the view becomes visible.
    if (visible && _first_show) load_data(false);
}

void VxFlowView::_on_shown() {
    if (!isVisible() || !_list) return;
    _list->setVisible(true);
    if (diff_signal_show > 0 && _hidden_at > 0) {
        if (UtilTime::is_seconds_passed(double(_hidden_at), diff_signal_show)) {
            // The header gets the first chance to react; the signal is emitted only when there is
            // no header or the invoke returns false.
            if (header_view && ListItemProtocol::invoke_if_present(header_view, "on_show_when_long_hide")) {
            } else {
                emit show_when_long_hide();
            }
        }
        // Cleared so that one hide is judged once: a second show without a hide in between finds 0
        // and skips the test.
        _hidden_at = 0;
    }
}

void VxFlowView::_on_hidden() {
    if (!_list) return;
    _list->setVisible(false);
    if (diff_signal_show > 0) _hidden_at = UtilTime::now_unix_seconds();
}

// --- operations -----------------------------------------------------------------------------

void VxFlowView::load_data(bool load_more) {
    // A request made during a load is dropped, not queued. A fresh load ignores _has_more, so it
    // can run after the data was exhausted.
    if (_busy || !_list) return;
    if (load_more && !_has_more) return;
    _busy = true;
    _run_load(load_more, _generation);
}

void VxFlowView::on_refresh() {
    if (isVisible() && window() && _notifier && _notifier->is_on_screen()) load_data(false);
}

void VxFlowView::reset_list() {
    _clear_list();
    // A load in flight for the earlier list gives up the busy flag: the next fresh load runs.
    _busy = false;
}

// Raising the generation makes suspended loads and batches stop at their next check, so they add
// nothing to the emptied list. Dropping the heights makes _place start again from zero.
void VxFlowView::_clear_list() {
    ++_generation;
    if (_list) _list->clear_list();
    _heights.clear();
}

// Items added this way are not counted in _heights, so even distribution does not see their
// height.
void VxFlowView::add_list_item(QQuickItem* item) {
    if (_list && item) _list->add_list_item(item);
}

// Measured from the end of the top slider: with a slider of 360, a scroll of 400 gives 40, and a
// scroll of 300 gives -60.
double VxFlowView::get_list_offset() const { return _list ? _list->scroll_vertical() - _list->top_slider_height : 0.0; }

// --- one load --------------------------------------------------------------------------------

QCoro::Task<> VxFlowView::_run_load(bool load_more, int generation) {
    // The view can be destroyed while the coroutine is suspended, so after a wait self is tested
    // before any member is touched; the generation test then catches a reset.
    QPointer<VxFlowView> self(this);
    if (_first_show && header_view) {
        QPointer<QQuickItem> header(header_view);
        header->setVisible(false);
        co_await TaskInfo::sleep_for(HEADER_WAIT);
        // The header is restored before the generation check, through its own guarded pointer, so
        // a reset during the wait does not leave it hidden.
        if (header) header->setVisible(true);
        if (!self || generation != self->_generation) co_return;
    }
    const bool fresh = !load_more;
    if (fresh) {
        _has_more = false;
        _offset = 0;
    }
    _list->toggle_loading(true);
    // The fetch runs in a call of its own, after this one.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || generation != self->_generation) co_return;
    VxResponse answer;
    bool have_answer = false;
    switch (list_type) {
    case VxConstants::HOME: {
        if (fresh) {
            QVariantMap feed = VxCache::inst()->get_cache(CacheKeys::HOME);
            if (feed.isEmpty() || !feed.contains(QStringLiteral("featured")))
                feed = feed_provider() ? feed_provider()() : QVariantMap();
            if (!feed.contains(QStringLiteral("featured")))
                feed = {{QStringLiteral("featured"), QVariantList()}, {QStringLiteral("has_more"), false}};
            feed = _fill_thumbs(feed);
            // Started without co_await: it continues on its own while the cached or built-in page
            // is shown. _updating keeps a second refresh from starting alongside it.
            if (!_updating) _refresh_feed();
            _take_answer(nullptr, &feed, load_more, generation);
            co_return;
        }
        // _offset counts the entries received so far, so after a first page of 10 this asks from
        // entry 10.
        answer = co_await FeaturedNetwork::featured_list(_offset, HOME_PAGE_SIZE);
        have_answer = true;
        break;
    }
    case VxConstants::RECOMMEND:
        co_await TaskInfo::sleep_for(FETCH_WAIT);
        if (!self || generation != self->_generation) co_return;
        // (No co_await inside ?: here: GCC 12 destroys such a result twice.)
        if (data_url.isEmpty()) answer = VxResponse(false);
        else answer = co_await CDNNetwork::get_data(data_url);
        have_answer = true;
        break;
    case VxConstants::GALLERY: {
        co_await TaskInfo::sleep_for(FETCH_WAIT);
        if (!self || generation != self->_generation) co_return;
        if (_first_show && _gallery_pages.isEmpty()) {
            // The first gallery load makes two requests: this index, then the first page of the
            // shuffled order.
            const VxResponse index = co_await CDNNetwork::get_data(data_url);
            if (!self || generation != self->_generation) co_return;
            if (index.success && !index.json().isEmpty()) {
                QStringList pages;
                for (const QJsonValue& v : index.json().value(QStringLiteral("list")).toArray()) pages << v.toString();
                std::shuffle(pages.begin(), pages.end(), *QRandomGenerator::global());
                _gallery_pages = pages;
            } else {
                answer = VxResponse(false);
                have_answer = true;
            }
        } else if (!_has_more) {
            answer = VxResponse(false);
            have_answer = true;
        }
        if (!have_answer && !_gallery_pages.isEmpty()) {
            const QString path = _gallery_pages.first();
            answer = co_await CDNNetwork::get_data(path);
            if (!self || generation != self->_generation) co_return;
            // A page leaves the queue only after its fetch succeeded, so a failed load-more asks
            // for the same page next time. The front is compared again because the queue may have
            // changed during the wait.
            if (answer.success && !_gallery_pages.isEmpty() && _gallery_pages.first() == path) _gallery_pages.removeFirst();
            have_answer = true;
        }
        break;
    }
    case VxConstants::MY_COLLECTIONS:
        if (AccountHandler::is_not_login()) {
            // Being logged out counts as a successful empty answer, not a failure, so a fresh load
            // still clears the items on screen.
            const QVariantMap empty{{QStringLiteral("image_collections"), QVariantList()}, {QStringLiteral("has_more"), false}};
            _take_answer(nullptr, &empty, load_more, generation);
            co_return;
        }
        answer = co_await UserNetwork::get_collections(_offset, COLLECTIONS_PAGE_SIZE);
        have_answer = true;
        break;
    default:
        answer = VxResponse(false);
        have_answer = true;
        break;
    }
    if (!self || generation != self->_generation) co_return;
    // Reached when the gallery index held no pages and nothing was fetched. The failed response
    // lets _take_answer end the load and release _busy.
    if (!have_answer) answer = VxResponse(false);
    _take_answer(&answer, nullptr, load_more, generation);
}

// There is no generation check because the result goes to the cache and not into the list, so a
// reset meanwhile does not matter. A failed answer leaves the stored page as it was.
QCoro::Task<> VxFlowView::_refresh_feed() {
    _updating = true;
    QPointer<VxFlowView> self(this);
    const VxResponse answer = co_await FeaturedNetwork::featured_list(0, HOME_PAGE_SIZE);
    if (!self) co_return;
    const QJsonObject json = answer.success ? answer.json() : QJsonObject();
    // The list on screen stays: the stored page is what the next start shows.
    if (!json.isEmpty() && json.value(QStringLiteral("data")).isObject())
        VxCache::inst()->save(CacheKeys::HOME, json.value(QStringLiteral("data")).toObject().toVariantMap());
    _updating = false;
}

// Gives feed entries without a thumb_hash the one of the built-in entry whose first task is the
// same. An entry that has its own hash, has no tasks or finds no match stays unchanged.
QVariantMap VxFlowView::_fill_thumbs(QVariantMap data) const {
    QVariantList featured = data.value(QStringLiteral("featured")).toList();
    if (featured.isEmpty()) return data;
    const QVariantMap builtin = feed_provider() ? feed_provider()() : QVariantMap();
    QHash<QString, QVariant> thumbs;
    for (const QVariant& e : builtin.value(QStringLiteral("featured")).toList()) {
        const QVariantList tasks = e.toMap().value(QStringLiteral("tasks")).toList();
        if (!tasks.isEmpty()) thumbs.insert(tasks.first().toString(), e.toMap().value(QStringLiteral("thumb_hash")));
    }
    for (QVariant& e : featured) {
        if (e.typeId() != QMetaType::QVariantMap) continue;
        QVariantMap m = e.toMap();
        if (!m.value(QStringLiteral("thumb_hash")).toMap().isEmpty()) continue;
        const QVariantList tasks = m.value(QStringLiteral("tasks")).toList();
        if (tasks.isEmpty()) continue;
        const auto it = thumbs.constFind(tasks.first().toString());
        if (it == thumbs.constEnd()) continue;
        m.insert(QStringLiteral("thumb_hash"), it.value());
        // toMap() returned a copy, so the changed map is written back into the list, and the list
        // into data below.
        e = m;
    }
    data.insert(QStringLiteral("featured"), featured);
    return data;
}

// Takes either a ready map or a response. A response body may be wrapped or bare: {"data":
// {"images": []}} and {"images": []} give the same map. A "data" value that is not an object
// counts as a failure.
void VxFlowView::_take_answer(const VxResponse* response, const QVariantMap* ready, bool load_more, int generation) {
    _list->toggle_loading(false);
    QVariantMap data;
    bool ok = false;
    if (ready) {
        data = *ready;
        ok = true;
    } else if (response && response->success) {
        const QJsonObject json = response->json();
        if (!json.isEmpty()) {
            if (json.contains(QStringLiteral("data"))) {
                const QJsonValue v = json.value(QStringLiteral("data"));
                ok = v.isObject();
                if (ok) data = v.toObject().toVariantMap();
            } else {
                data = json.toVariantMap();
                ok = true;
            }
        }
    }
    // A failure only releases _busy; the old items, _first_show and _has_more stay as they are.
    if (!ok) {
        _busy = false;
        return;
    }
    if (!load_more) {
        _list->scorll_top();
        _clear_list();
        // _clear_list has just raised the generation, say from 4 to 5. Without taking the new
        // value, _deal_later would see 4 and drop this very answer as outdated.
        generation = _generation;
    }
    _first_show = false;
    _deal_later(data, load_more, generation);
}

QCoro::Task<> VxFlowView::_deal_later(QVariantMap data, bool load_more, int generation) {
    QPointer<VxFlowView> self(this);
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || generation != self->_generation) co_return;
    // Gallery pages still waiting count as more data, whatever the answer itself says.
    _has_more = data.value(QStringLiteral("has_more")).toBool() || !_gallery_pages.isEmpty();
    _list->toggle_has_more(_has_more);
    QVariantList entries;
    switch (list_type) {
    case VxConstants::HOME:
        entries = data.value(QStringLiteral("featured")).toList();
        _offset += int(entries.size());
        break;
    case VxConstants::RECOMMEND: entries = data.value(QStringLiteral("images")).toList(); break;
    case VxConstants::GALLERY: entries = shuffled(data.value(QStringLiteral("images")).toList()); break;
    case VxConstants::MY_COLLECTIONS:
        entries = data.value(QStringLiteral("image_collections")).toList();
        _offset += int(entries.size());
        break;
    default: break;
    }
    // Called once per answer by _build_batches. _busy is released after both signals, so a
    // load_data call made directly from one of their handlers is dropped.
    auto report = [self, data, load_more, generation] {
        if (!self || generation != self->_generation) return;
        emit self->on_data_loaded(data, load_more);
        emit self->loaded();
        self->_busy = false;
        if (load_more && self->_list) self->_list->on_data_loaded_after_load_more();
    };
    _build_batches(entries, generation, report);
}

// With 45 entries, batches start at 0, 10, 20, 30 and 40. The pause comes before the batch at 30,
// where on_first_pause is called, and the last 15 items follow a frame later.
QCoro::Task<> VxFlowView::_build_batches(QVariantList entries, int generation, std::function<void()> on_first_pause) {
    QPointer<VxFlowView> self(this);
    bool reported = false;
    for (int start = 0, batch = 0; start < entries.size(); start += BATCH_SIZE, ++batch) {
        if (batch > 0 && batch % BATCHES_PER_FRAME == 0) {
            if (!reported) {
                reported = true;
                on_first_pause();
            }
            co_await VxFrameClock::inst().wait_frames(1);
            // A newer list: the rest of this answer is dropped.
            if (!self || generation != self->_generation) co_return;
        }
        for (int i = start; i < std::min<int>(start + BATCH_SIZE, int(entries.size())); ++i) {
            if (QQuickItem* item = _build(entries[i])) _place(entries[i], item);
        }
    }
    // Up to 30 entries never pause, so the report is made here. That includes an empty answer,
    // which would otherwise leave _busy set.
    if (!reported) on_first_pause();
}

// Returns null when no layout is set, it cannot be created, or the row refuses the entry; the
// caller then skips that entry. An item type without a row is returned without data applied.
QQuickItem* VxFlowView::_build(const QVariant& entry) {
    if (item_res.isEmpty()) return nullptr;
    QQuickItem* item = VxLayoutLoader::of(qmlEngine(this)).instantiate(item_res);
    if (!item) return nullptr;
    if (const ListItemProtocol::Row* row = ListItemProtocol::row_for(item)) {
        ListItemProtocol::Context ctx{list_type, {}, nullptr, nullptr};
        if (!row->apply(item, entry, ctx)) {
            delete item;
            return nullptr;
        }
    }
    return item;
}

double VxFlowView::column_width() const {
    if (!_list) return DEFAULT_HEIGHT;
    // With a list 750 wide, margins of 32, two columns and a gap of 18, this gives (750 - 64 - 18)
    // / 2 = 334.
    const double w = (_list->width() - margin_left - margin_right - (_columns - 1) * h_separation) / std::max(1, _columns);
    return std::max(100.0, w);
}

// Scales the thumbnail's size to the column: 300 by 450 in a column of 334 gives 501. Without a
// size both sides default to 200, so the item counts as square and the result is the column width.
double VxFlowView::estimate_height(const QVariant& entry, double column_w) const {
    if (list_type == VxConstants::MY_COLLECTIONS) return DEFAULT_HEIGHT;
    const QVariantMap thumb = entry.toMap().value(QStringLiteral("thumb_hash")).toMap();
    const double w = thumb.value(QStringLiteral("width"), DEFAULT_HEIGHT).toDouble();
    const double h = thumb.value(QStringLiteral("height"), DEFAULT_HEIGHT).toDouble();
    // Written as a negated test so that NaN is caught along with zero and negative sizes.
    if (!(w > 0) || !(h > 0)) return DEFAULT_HEIGHT;
    return h * column_w / w;
}

void VxFlowView::_place(const QVariant& entry, QQuickItem* item) {
    if (!enable_even_distribution) {
        _list->add_list_item(item);
        return;
    }
    // The sizes differ after a clear or a change of the column count; the running heights then
    // restart at zero.
    if (_heights.size() != _columns) _heights = QList<double>(_columns, 0.0);
    int best = 0;
    // The strict comparison gives ties to the leftmost column.
    for (int i = 1; i < _heights.size(); ++i)
        if (_heights[i] < _heights[best]) best = i;
    const double estimate = estimate_height(entry, column_width());
    _list->add_to_column(best, item);
    // Adds the estimate, not a measured height, plus the gap: 501 + 18 makes 519, so the next item
    // goes to a column below that.
    _heights[best] += estimate + v_separation;
}
