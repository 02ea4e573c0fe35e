/*
 * Routes between pages using three pieces of shared state: a map from layout path to live page, a
 * stack of paths, and the current page. Opening finds or builds a page, files it in the map, then
 * goes through _show, which covers the old current page, marks the new one current and moves its
 * path to the top. Closing picks the path to reveal before touching anything, takes the current
 * page out, clears the current pointer and calls _show for the revealed page. Map, stack and
 * current page change at once while a pushed page joins the item tree from the event loop, so the
 * next call already sees the new state.
 */
#include "prefab/vx_route.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gate.h"

#include <QQuickWindow>
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "prefab/scene_preloader.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/common/vx_header.h"
#include "widgets/dialog/dialog_alert.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

namespace {

// Dynamic property that _build writes and _path_of reads. It lets start() recognise nodes under
// the root, and lets _key_of name a page that has already left the map.
const char* kLayoutProperty = "vx_layout_path";
const QString kAlertLayout = QStringLiteral("widgets/dialog/dialog_alert");

// Being a QPointer, the slot turns null when the application object deletes the router as its
// child, so inst() never returns a dangling pointer.
QPointer<VxRoute>& instance() {
    static QPointer<VxRoute> route;
    return route;
}

// Null for a null item and for an item that is not a VxPageBase. Callers use that to fall back to
// plain visibility or immediate freeing, since such items have no slide.
VxPageBase* as_page(QQuickItem* item) { return qobject_cast<VxPageBase*>(item); }

} // namespace

VxRoute* VxRoute::inst() {
    if (!instance()) instance() = new VxRoute(QCoreApplication::instance());
    return instance();
}

// Reads instance() instead of inst(), so a reset without a router does not create one.
void VxRoute::reset() {
    VxRoute* route = instance();
    if (!route) return;
    for (const auto& page : std::as_const(route->_scenes))
        if (page) vx::free_node(page);
    instance() = nullptr;
    delete route;
}

// The hooks look the router up on each call instead of capturing `this`, so they still work after
// reset() has deleted this object and inst() has made another.
VxRoute::VxRoute(QObject* parent) : QObject(parent) {
    // The tab view's page tabs open pages through the router.
    VxTabView::set_router_push([](int page) { VxRoute::inst()->push(page); });
    // And headers' back buttons close the current page.
    VxHeader::set_router_pop([] { VxRoute::inst()->pop(); });
}

// Connections to the previous root go first, otherwise its resizes would keep refitting pages that
// now follow the new root. The root is only observed, not owned, and null is accepted: pages then
// keep the size they have.
void VxRoute::set_root(QQuickItem* root) {
    for (const auto& c : std::exchange(_root_connections, {})) disconnect(c);
    _root = root;
    if (!root) return;
    auto fit_all = [this] {
        for (const auto& page : std::as_const(_scenes)) _fit(page);
    };
    _root_connections << connect(root, &QQuickItem::widthChanged, this, fit_all)
                      << connect(root, &QQuickItem::heightChanged, this, fit_all);
}

VxLayoutLoader* VxRoute::_app_loader() const { return &VxLayoutLoader::of(_root ? qmlEngine(_root) : nullptr); }

// The override is held weakly: once that loader is destroyed, this falls back to the application's
// loader.
VxLayoutLoader* VxRoute::loader() const { return _loader ? _loader.data() : _app_loader(); }

// --- lookups -------------------------------------------------------------------------------------

QString VxRoute::get_page_name(int page) { return PageContants::page_name(page); }

// Turns the four reserved pages into -1 and passes any other lookup result through, including one
// for an unknown name, so the caller still has to test for a negative page.
int VxRoute::get_page_key(const QString& page_name) {
    const int page = PageContants::page_from_name(page_name);
    switch (page) {
    case PageContants::STARTUP:
    case PageContants::GUIDE:
    case PageContants::MAIN:
    case PageContants::DEBUG_ENTRY:
        // Only the app's own flow opens these; a link in server data must not restart the
        // start-up, replay the guide, stack a second main page or reach the debug tools.
        qWarning().noquote() << QStringLiteral("VxRoute: page \"%1\" cannot be opened by name").arg(page_name);
        return -1;
    default:
        return page;
    }
}

int VxRoute::get_page_with_path(const QString& path) {
    const int page = PageContants::page_from_scene_path(path);
    return page < 0 ? int(PageContants::MAIN) : page;
}

// An unknown page is not fatal: it logs a warning and yields an empty path, which callers take as
// "do nothing".
QString VxRoute::_check(int page) const {
    const QString path = PageContants::scene_path(page);
    if (path.isEmpty())
        qWarning().noquote() << QStringLiteral("Scene %1 not found in PageContants.SCENE_PATHS.").arg(get_page_name(page));
    return path;
}

// Null both for a page that was never opened and for one destroyed elsewhere, because the map
// holds weak pointers and its key can outlive the page.
QQuickItem* VxRoute::get_scene(int page) const {
    const QString path = _check(page);
    return path.isEmpty() ? nullptr : _scenes.value(path).data();
}

bool VxRoute::is_scene_loaded(int page) const { return get_scene(page) != nullptr; }

bool VxRoute::is_current(int page) const {
    QQuickItem* scene = get_scene(page);
    // The null test matters: without it, a page that is not loaded would count as current whenever
    // there is no current page.
    return scene && scene == _current_scene;
}

QString VxRoute::_path_of(const QQuickItem* item) {
    if (!item) return {};
    return item->property(kLayoutProperty).toString();
}

// The map is searched by value first; the layout property answers for a page that has left the map
// but is still sliding out. Pass a live page, since null would match an entry whose page has died.
QString VxRoute::_key_of(const QQuickItem* page) const {
    for (auto it = _scenes.cbegin(); it != _scenes.cend(); ++it)
        if (it.value() == page) return it.key();
    return _path_of(page);
}

bool VxRoute::_is_main(const QQuickItem* page) const {
    return page && _key_of(page) == PageContants::scene_path(PageContants::MAIN);
}

bool VxRoute::_is_playing(const QQuickItem* page) {
    const auto* base = qobject_cast<const VxPageBase*>(page);
    return base && base->is_playing();
}

// --- building ------------------------------------------------------------------------------------

void VxRoute::_fit(QQuickItem* page) const {
    if (!page || !_root) return;
    page->setSize(_root->size());
}

// Gives back a page that is owned, sized and parameterised but not yet in the item tree; the
// caller files it and enters it. Null means the layout could not be built, and nothing has been
// filed.
QQuickItem* VxRoute::_build(const QString& path, const QVariantMap& params) {
    QQuickItem* item = loader()->instantiate(path, {}, false);
    if (!item) {
        qWarning().noquote() << QStringLiteral("VxRoute: page \"%1\" cannot be built").arg(path);
        return nullptr;
    }
    item->setProperty(kLayoutProperty, path);
    // Sets the QObject parent only: the root now owns the page and will delete it, but the page is
    // not a child item until _enter_root.
    if (_root) item->setParent(_root);
    _fit(item);
    if (VxPageBase* page = as_page(item); page && !params.isEmpty()) page->set_params(params);
    return item;
}

// Queued, so the page enters the tree after the current call has returned to the event loop. By
// then a restart may have freed the page or the root may be gone, hence the weak pointer and the
// second check.
void VxRoute::_add_to_root(QQuickItem* page) {
    QPointer<QQuickItem> item(page);
    QMetaObject::invokeMethod(this, [this, item] {
        if (item && _root) _enter_root(item);
    }, Qt::QueuedConnection);
}

void VxRoute::_enter_root(QQuickItem* page) {
    vx::add_child(_root, page);
    vx::ready_tree(page); // a root outside a window readies nothing by itself
    _fit(page);
}

QQuickItem* VxRoute::launch(int page) {
    const QString path = _check(page);
    if (path.isEmpty() || !_root) return nullptr;
    QQuickItem* item = _build(path, {});
    if (!item) return nullptr;
    // Entered directly, not queued: start() fills the map from the root's child items and would
    // miss a page still waiting in the event loop.
    _enter_root(item);
    start();
    return item;
}

void VxRoute::start() {
    _scenes.clear();
    _scene_list.clear();
    _current_scene = nullptr;
    if (!_root) return;
    const QString main_path = PageContants::scene_path(PageContants::MAIN);
    const QString startup_path = PageContants::scene_path(PageContants::STARTUP);
    const auto children = _root->childItems();
    for (QQuickItem* child : children) {
        const QString path = _path_of(child);
        // Nodes without a layout path all share the key "", so just the last of them stays in the
        // map.
        _scenes.insert(path, child);
        // If both a main and a start-up page are present, the later child wins.
        if (!path.isEmpty() && (path == main_path || path == startup_path)) _current_scene = child;
    }
    // Emitted even if the current page is the same as before, unlike in _set_current.
    emit current_scene_changed();
}

// --- showing and hiding --------------------------------------------------------------------------

void VxRoute::_set_current(QQuickItem* page) {
    // The pointer is weak, so when the current page has already been destroyed, setting null
    // changes nothing and emits nothing.
    if (_current_scene == page) return;
    _current_scene = page;
    emit current_scene_changed();
}

// Common end of push, pop, pop_to_page and a page replacing itself. The page must already be filed
// in _scenes. Callers that have sent the old page away themselves set the current page to null
// first, so that the covering step below does not hide it a second time.
void VxRoute::_show(const QString& path, QQuickItem* page, const QVariantMap& params, bool is_pop) {
    if (_current_scene && _current_scene != page) _hide_covered(_current_scene, false);
    _set_current(page);
    if (VxPageBase* base = as_page(page)) {
        base->toggle_show(true, is_pop);
        if (!params.isEmpty()) base->set_params(params);
    } else {
        page->setVisible(true);
    }
    if (VxNode* node = VxNode::of(page)) node->set_processing_enabled(true);
    // Removing before appending keeps each path on the stack once: showing A on [A, B, C] gives
    // [B, C, A].
    _scene_list.removeAll(path);
    _scene_list.append(path);
}

// Hides a page that another one covers. With `destroy_after` the page is freed once its hide
// animation has ended; an item that is not a VxPageBase has no animation and is hidden or freed at
// once.
void VxRoute::_hide_covered(QQuickItem* page, bool destroy_after) {
    if (!page) return;
    VxPageBase* base = as_page(page);
    if (!base) {
        if (destroy_after) vx::free_node(page);
        else page->setVisible(false);
        return;
    }
    // Connected before toggle_show, so a hide that finishes immediately is still caught. The
    // handle sits in a shared pointer because the lambda must disconnect itself, and the handle
    // exists only after connect returns.
    if (destroy_after) {
        QPointer<VxPageBase> guard(base);
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(base, &VxPageBase::on_anim_finished, this, [guard, connection](bool is_show) {
            // The signal also reports the end of a show; the connection then stays and waits for
            // the hide.
            if (is_show) return;
            disconnect(*connection);
            if (guard) vx::free_node(guard);
        });
    }
    base->toggle_show(false, false);
}

void VxRoute::_hide_destroy(const QString& path) {
    QQuickItem* page = _scenes.value(path);
    if (!page) return;
    if (_is_main(page)) {
        // The main page lives until a restart: covered, it stays in the map and on the stack.
        _hide_covered(page, false);
        return;
    }
    // Both entries go before the slide starts, so a push of the same path during the slide builds
    // a fresh page instead of finding the leaving one.
    _scenes.remove(path);
    _scene_list.removeAll(path);
    if (VxPageBase* base = as_page(page)) base->toggle_show(false, true);
    else vx::free_node(page);
}

// --- operations ----------------------------------------------------------------------------------

QCoro::Task<> VxRoute::push(int page, QVariantMap params) {
    // The router can be deleted while this coroutine is suspended, so `self` is checked after each
    // await before any member is touched. The parameters are taken by value for the same reason:
    // the caller's copy may be gone on resumption.
    QPointer<VxRoute> self(this);
    const QString path = _check(page);
    if (path.isEmpty()) co_return;

    const QString hint = PageContants::PAGE_LOADING_HINT.value(PageContants::Pages(page));
    if (!hint.isEmpty() && !VxContext::inst()->loaded_pages.contains(path)) {
        if (_hints_running.contains(path)) {
            // Another push runs this page's hint: wait for it instead of warming twice.
            auto gate = std::make_shared<VxGate>();
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(this, &VxRoute::hint_finished, this, [gate, connection, path](const QString& done) {
                // The signal fires for any layout's hint, so other paths are skipped and the
                // connection is kept.
                if (done != path) return;
                disconnect(*connection);
                gate->open();
            });
            co_await gate->wait();
            if (!self) co_return;
        } else {
            co_await _first_open_hint(path, hint);
            if (!self) co_return;
        }
    }

    // Looked up after the awaits, because another push of the same page may have built it
    // meanwhile. Of two pushes sharing one hint, the first to resume builds the page and the other
    // finds it here.
    QQuickItem* item = _scenes.value(path);
    if (!item) {
        item = _build(path, params);
        if (!item) co_return;
        // Filed before the page enters the tree, so a push arriving in between finds this instance
        // and does not build a second.
        _scenes.insert(path, item);
        if (VxPageBase* base = as_page(item); base && _is_main(item)) base->set_show_anim(false);
        _add_to_root(item);
    } else if (_is_playing(item)) {
        co_return; // in the middle of a slide: dropped
    }
    // A page built just now has had its parameters in _build and gets them again here; a page that
    // was already live gets them only here.
    _show(path, item, params, false);
}

QCoro::Task<> VxRoute::_first_open_hint(QString path, QString hint) {
    // Path and hint are taken by value, as references would not survive the suspensions below.
    QPointer<VxRoute> self(this);
    // Marked before the first await, so a second push of this page waits for hint_finished and
    // does not start its own hint.
    _hints_running.insert(path);

    // 1. The hint, until its show has ended.
    QPointer<DialogAlert> alert;
    // Uses the application's loader even when set_loader has put another one in place; only the
    // page itself is warmed through loader().
    QQuickItem* built = _app_loader()->instantiate(kAlertLayout, {}, false);
    alert = qobject_cast<DialogAlert*>(built);
    if (alert) {
        auto info = std::make_shared<DialogInfo>();
        info->content = hint;
        alert->set_info(info);
        // Two events open this gate: the end of the show, or the destruction of the alert. Without
        // the second, an alert destroyed while it is showing would leave the push suspended for
        // good.
        auto shown = std::make_shared<VxGate>();
        connect(alert, &VxDialogBase::on_anim_finished, this, [shown](bool is_show) {
            if (is_show) shown->open();
        });
        connect(alert, &QObject::destroyed, this, [shown] { shown->open(); });
        VxModal::inst()->show_dialog(alert);
        if (alert && !VxNode::of(alert)->is_ready()) vx::ready_tree(alert); // a layer outside a window
        co_await shown->wait();
        if (!self) co_return;
    } else {
        // `built` is either null, where delete does nothing, or an item of another type. The
        // warm-up goes on without a hint.
        delete built;
        qWarning().noquote() << "VxRoute: the loading hint cannot be built";
    }

    // 2.
    co_await VxFrameClock::inst().wait_frames(1);
    if (!self) co_return;

    // 3. Warm the layout below everything.
    // (A named list: GCC 12 cannot take a braced list inside co_await.)
    const QStringList warm{path};
    co_await ScenePreloader::preload_under(_root, warm, loader());
    if (!self) co_return;

    // 4.
    VxContext* context = VxContext::inst();
    // Recorded before the path leaves _hints_running, so there is no moment at which a new push
    // would find neither mark and show the hint again.
    if (!context->loaded_pages.contains(path)) context->loaded_pages.append(path);
    context->save();

    // 5. The alert frees itself after its hide.
    if (alert) alert->_on_close(VxDialogBase::CLOSE);
    _hints_running.remove(path);
    emit hint_finished(path);
}

QCoro::Task<> VxRoute::replace(int page, QVariantMap params) {
    QPointer<VxRoute> self(this);
    const QString path = _check(page);
    if (path.isEmpty()) co_return;

    QQuickItem* current = _current_scene;
    // Push would find the live instance and merely show it again, so replacing a page by itself
    // takes its own path.
    if (current && _key_of(current) == path) {
        _replace_self(path, params);
        co_return;
    }
    if (current) {
        if (_is_main(current)) {
            _hide_covered(current, false);
        } else {
            // Unfiled now and freed after its slide. Replacing A by B on the stack [MAIN, A]
            // leaves [MAIN] here, and the push below makes it [MAIN, B].
            const QString current_path = _key_of(current);
            _scenes.remove(current_path);
            _scene_list.removeAll(current_path);
            _hide_covered(current, true);
        }
        // Stops _show from hiding the old page again. While the push waits for a first-open hint
        // there is no current page, so pop() does nothing.
        _set_current(nullptr);
    }
    co_await push(page, params);
}

void VxRoute::_replace_self(const QString& path, const QVariantMap& params) {
    // Built first: when the fresh instance cannot be built, the old page stays current and filed.
    QQuickItem* fresh = _build(path, params);
    if (!fresh) return;
    QQuickItem* old = _current_scene;
    // Frees the old instance even when it is the main page, which replace otherwise only covers.
    // The insert below overwrites its map entry.
    _hide_covered(old, true);
    // The fresh page is current at once, so a push right after it covers it rather than landing
    // under it. Its parameters were handed over before it enters the tree.
    _scenes.insert(path, fresh);
    _set_current(nullptr);
    _add_to_root(fresh);
    // Empty parameters, because _build has already delivered them.
    _show(path, fresh, {}, false);
}

void VxRoute::pop() {
    QQuickItem* current = _current_scene;
    if (!current || _is_playing(current) || _is_main(current)) return;
    const QString current_path = _key_of(current);
    // Worked out on a copy, so a pop that ends up ignored leaves the stack untouched.
    QStringList below = _scene_list;
    below.removeAll(current_path);
    // With [A, B] and B current, A is revealed. With [B] alone, the main page is, which start()
    // files in the map but not on the stack.
    const QString reveal_path = below.isEmpty() ? PageContants::scene_path(PageContants::MAIN) : below.last();
    QQuickItem* reveal = _scenes.value(reveal_path);
    if (!reveal) {
        // Nothing to reveal (the guide before the main page exists): leaving would show a blank
        // screen, so the current page stays.
        qInfo().noquote() << "VxRoute: no page below the current one, pop ignored";
        return;
    }
    _leave(current, current_path);
    // The leaving page is already sliding out; with no current page, _show will not cover it as
    // well.
    _set_current(nullptr);
    _show(reveal_path, reveal, {}, true);
}

void VxRoute::_leave(QQuickItem* current, const QString& current_path) {
    if (_scenes.value(current_path) == current) {
        _hide_destroy(current_path);
    } else {
        _scene_list.removeAll(current_path);
        if (VxPageBase* base = as_page(current)) base->toggle_show(false, true);
    }
}

void VxRoute::pop_to_page(int page, QVariantMap params) {
    const QString path = _check(page);
    if (path.isEmpty()) return;
    if (!_scene_list.contains(path)) {
        qWarning().noquote() << QStringLiteral("Target page %1 not found in scene stack.").arg(get_page_name(page));
        return;
    }
    QQuickItem* target = _scenes.value(path);
    // Already on screen: nothing moves, and `params` is not delivered.
    if (target && target == _current_scene) return;
    if (!target) {
        qWarning().noquote() << QStringLiteral("Target scene %1 not found in _scenes.").arg(path);
        return;
    }
    QQuickItem* current = _current_scene;
    if (_is_playing(current)) return;

    // Collects the paths above the target up to the current page. With [A, B, C, D], target B at 1
    // and D current at 3, mid(2, 2) gives [C, D]. If the current page is not above the target,
    // everything above the target is taken.
    const QString current_path = current ? _key_of(current) : QString();
    const int target_index = int(_scene_list.indexOf(path));
    const int current_index = current_path.isEmpty() ? -1 : int(_scene_list.indexOf(current_path));
    const QStringList to_remove = current_index > target_index
                                      ? _scene_list.mid(target_index + 1, current_index - target_index)
                                      : _scene_list.mid(target_index + 1);
    for (const QString& p : to_remove) {
        // The current page is left to _leave, which slides it out; pages in between are freed
        // without animation.
        if (p == current_path) continue;
        QQuickItem* item = _scenes.value(p);
        // The main page survives even above the target and keeps its place on the stack.
        if (item && _is_main(item)) continue;
        _scenes.remove(p);
        _scene_list.removeAll(p);
        if (item) vx::free_node(item);
    }
    if (current) _leave(current, current_path);
    _set_current(nullptr);
    _show(path, target, params, true);
}

// Frees the pages in the map whose path belongs to a known page, then builds the new one, so a
// page can restart into a fresh instance of itself. If the build fails, map and stack stay empty
// and no page is current.
void VxRoute::restart(int page, QVariantMap params) {
    const QString path = _check(page);
    if (path.isEmpty()) return;
    for (auto it = _scenes.cbegin(); it != _scenes.cend(); ++it) {
        // Global nodes under the root are only dropped from the map.
        if (PageContants::page_from_scene_path(it.key()) >= 0 && it.value()) vx::free_node(it.value());
    }
    _scenes.clear();
    _scene_list.clear();
    _set_current(nullptr);

    QQuickItem* item = _build(path, params);
    if (!item) return;
    _add_to_root(item);
    _scenes.insert(path, item);
    if (VxPageBase* base = as_page(item)) {
        // Shown in place: a new stack has nothing to slide over.
        base->set_show_anim(false);
        base->toggle_show(true, false);
    } else {
        item->setVisible(true);
    }
    if (VxNode* node = VxNode::of(item)) node->set_processing_enabled(true);
    _set_current(item);
    _scene_list = {path};
}

void VxRoute::remove_scene_from_stack(const QString& scene_path) {
    if (!_scenes.contains(scene_path)) {
        qInfo().noquote() << "VxRoute: Scene path not found in _scenes";
        return;
    }
    QQuickItem* page = _scenes.value(scene_path);
    if (!page || page == _current_scene) {
        qInfo().noquote() << "VxRoute: Scene is current scene or null, not removing";
        return;
    }
    // Unfiled before it is freed, so no later lookup or pop can reach the page.
    _scenes.remove(scene_path);
    _scene_list.removeAll(scene_path);
    vx::free_node(page);
}

bool VxRoute::push_by_name(const QString& page_name, QVariantMap params) {
    const int page = get_page_key(page_name);
    if (page < 0 || PageContants::scene_path(page).isEmpty()) return false;
    // The task is not awaited: push runs at once up to its first suspension and continues on its
    // own. True therefore means that the push has started, not that the page is already visible.
    push(page, params);
    return true;
}

// Not symmetrical: stopping reaches every page in the map, resuming only the current one. Covered
// pages get their processing back from _show when they are revealed.
void VxRoute::toggle_show(bool is_show) {
    if (is_show) {
        if (VxNode* node = VxNode::of(_current_scene)) node->set_processing_enabled(true);
        return;
    }
    for (const auto& page : std::as_const(_scenes))
        if (VxNode* node = VxNode::of(page)) node->set_processing_enabled(false);
}

