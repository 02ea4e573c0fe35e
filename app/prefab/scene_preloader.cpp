/*
 * Runs the warm-up pool as a coroutine on the frame clock: preload_scenes resets the counters and
 * starts _run, which polls the loader between frame waits and hands each loaded layout to _warm.
 * _warm is awaited inside that poll, so layouts load side by side but are built one after another.
 * Each path ends in _count_done once, warmed or failed, so _done equals _total when _finish emits
 * the end signals. The static coroutines wrap such a run in a preloader of its own. The item may
 * be destroyed during a wait, so a QPointer is tested before its members are used again.
 */
#include "prefab/scene_preloader.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gate.h"
#include "scripts/vx_context.h"

#include <QQuickWindow>
#include "engine/vx_layout_loader.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/dialog/vx_dialog_base.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace {

// > 0 while a warm-up instance is being built and readied: views that such an instance builds
// during its own ready step are not under the preloader yet.
int g_building = 0;

} // namespace

ScenePreloader::ScenePreloader(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

ScenePreloader::~ScenePreloader() = default;

VxLayoutLoader* ScenePreloader::loader() const {
    // The QPointer empties itself when the loader that was set is destroyed; the call then falls
    // back to the engine's loader.
    return _loader ? _loader.data() : &VxLayoutLoader::of(qmlEngine(this));
}

void ScenePreloader::on_attach() {
    // The pool polls through frame waits; the preloader's own frame step stays off.
    set_frame_enabled(false);
}

bool ScenePreloader::is_warmup_instance(const QQuickItem* item) {
    // While an instance is being built, the answer is true for whatever item asks, even null,
    // because the counter cannot tell items apart.
    if (g_building > 0) return true;
    for (const QQuickItem* it = item ? item->parentItem() : nullptr; it; it = it->parentItem()) {
        if (qobject_cast<const ScenePreloader*>(it)) return true;
    }
    return false;
}

QCoro::Task<> ScenePreloader::preload_under(QQuickItem* root, QStringList list, VxLayoutLoader* loader) {
    if (!root) co_return;
    VxLayoutLoader& layouts = loader ? *loader : VxLayoutLoader::of(qmlEngine(root));
    QQuickItem* built = layouts.instantiate(LAYOUT, {}, false);
    QPointer<ScenePreloader> preloader = qobject_cast<ScenePreloader*>(built);
    if (!preloader) {
        delete built;
        qWarning().noquote() << "ScenePreloader: its layout cannot be built; warming without it";
        preloader = new ScenePreloader();
    }
    preloader->set_loader(&layouts);
    preloader->setParent(root);
    preloader->setZ(-100);
    preloader->setSize(root->size());
    // Opened by the end of the run, or by the preloader going away with the root.
    auto done = std::make_shared<VxGate>();
    // Connected before preload_scenes, since an empty list, or one whose loads all fail to start,
    // emits the signal within that call.
    connect(preloader, &ScenePreloader::all_scenes_preloaded, preloader, [done] { done->open(); });
    connect(preloader, &QObject::destroyed, [done] { done->open(); });
    vx::add_child(root, preloader);
    preloader->preload_scenes(list);
    co_await done->wait();
    if (preloader) vx::free_node(preloader);
}

QCoro::Task<> ScenePreloader::warm_dialog(QString key, QString layout, QQuickItem* root, VxLayoutLoader* loader) {
    if (VxContext::inst()->loaded_dialog.contains(key)) co_return;
    // The root may be destroyed during the waits; the guard then passes null and preload_under
    // returns at once.
    QPointer<QQuickItem> guard(root);
    VxModal::inst()->show_loading();
    co_await VxFrameClock::inst().wait_frames(1);
    const QStringList warm{layout}; // GCC 12 cannot take a braced list inside co_await
    co_await preload_under(guard, warm, loader);
    VxContext* context = VxContext::inst();
    // Tested again because a second call with the same key may have recorded it during the waits.
    if (!context->loaded_dialog.contains(key)) context->loaded_dialog.append(key);
    context->save();
    VxModal::inst()->hide_loading();
}

QVariantMap ScenePreloader::get_preload_cache() const {
    QVariantMap out;
    for (auto it = _cache.cbegin(); it != _cache.cend(); ++it)
        out.insert(it.key(), QVariant::fromValue<QObject*>(it.value().data()));
    return out;
}

QVariantMap ScenePreloader::get_preload_stats() const {
    return {{QStringLiteral("total_scenes"), _total},
            {QStringLiteral("cache_size"), int(_cache.size())},
            {QStringLiteral("scene_list"), _loaded}};
}

void ScenePreloader::preload_scenes(const QStringList& list) {
    if (_running) {
        qWarning().noquote() << "ScenePreloader: a preload is running; the new list is ignored";
        return;
    }
    _total = int(list.size());
    _done = 0;
    _loaded.clear();
    _cache.clear();
    _started.start();
    _progress = 0.0;
    _ready = false;
    if (list.isEmpty()) {
        _finish();
        return;
    }
    _running = true;
    _run(list);
}

void ScenePreloader::_count_done() {
    ++_done;
    // A fraction, not a percentage: one of four done gives 0.25 in the signal and 25 from
    // get_progress.
    _progress = _total > 0 ? double(_done) / double(_total) : 0.0;
    emit scene_preload_progress(_progress, _done, _total);
}

// Puts at most one path in flight. Paths whose load cannot start are counted as done on the way,
// so a bad path does not leave a slot empty while others wait.
void ScenePreloader::_start_next(QStringList& waiting, QStringList& flight) {
    while (!waiting.isEmpty()) {
        const QString path = waiting.takeFirst();
        if (loader()->load(path)) {
            flight.append(path);
            return;
        }
        qWarning().noquote() << QStringLiteral("ScenePreloader: threaded load failed: %1").arg(path);
        _count_done();
    }
}

QCoro::Task<> ScenePreloader::_run(QStringList list) {
    QPointer<ScenePreloader> self(this);
    QStringList waiting = list;
    QStringList flight;
    while (flight.size() < SLOTS && !waiting.isEmpty())
        _start_next(waiting, flight);

    while (!flight.isEmpty() || !waiting.isEmpty()) {
        for (int i = 0; i < flight.size();) {
            const QString path = flight[i];
            const VxLayoutLoader::Status status = loader()->status(path);
            if (status == VxLayoutLoader::Status::Loading) {
                ++i;
                continue;
            }
            if (status == VxLayoutLoader::Status::Loaded) {
                _cache.insert(path, loader()->component(path));
                _loaded.append(path);
                co_await _warm(path);
                if (!self) co_return;
            } else {
                qWarning().noquote() << QStringLiteral("ScenePreloader: threaded load failed: %1").arg(path);
            }
            // Removal moves the next path to index i, so i is not raised. A path started below
            // goes to the end and is looked at in this same pass.
            flight.removeAt(i);
            _count_done();
            if (flight.size() < SLOTS) _start_next(waiting, flight);
        }
        if (flight.isEmpty() && waiting.isEmpty()) break;
        co_await VxFrameClock::inst().wait_frames(1);
        if (!self) co_return;
    }
    // Cleared before the end signals, so a handler may start the next list from within them.
    _running = false;
    _finish();
}

QCoro::Task<> ScenePreloader::_warm(QString path) {
    QPointer<ScenePreloader> self(this);
    QPointer<QQuickItem> instance = loader()->instantiate(path, {}, false);
    if (!instance) co_return; // the loader wrote why; it still counts as done
    bool is_page = false;
    if (auto* page = qobject_cast<VxPageBase*>(instance)) {
        is_page = true;
        page->set_post_enter(false);
        page->set_post_exit(false);
        page->set_show_anim(false);
    } else if (auto* dialog = qobject_cast<VxDialogBase*>(instance)) {
        dialog->set_show_anim(false);
        dialog->set_post_enter(false);
        dialog->set_post_exit(false);
    }
    instance->setParent(this);
    instance->setSize(size());
    // No wait may come between this and the decrement: the counter is shared by all preloaders,
    // and live items would pass as warm-up instances meanwhile.
    ++g_building;
    vx::add_child(this, instance);
    vx::ready_tree(instance); // when the preloader is not in a window, nothing readied it
    --g_building;

    if (is_page) {
        double kept = 0.0;
        // Frame times are summed: at 0.03 s a frame the page stays for seven frames (0.21 s), and
        // at least one frame passes however long it is.
        while (kept < PAGE_KEEP_SECONDS) {
            co_await VxFrameClock::inst().wait_frames(1);
            if (!self) co_return;
            kept += VxFrameClock::inst().frame_time();
        }
    } else {
        co_await VxFrameClock::inst().wait_frames(1);
        if (!self) co_return;
    }
    if (instance) vx::free_node(instance);
}

void ScenePreloader::_finish() {
    _ready = true;
    const double seconds = _started.isValid() ? double(_started.elapsed()) / 1000.0 : 0.0;
    // A handler of the first signal may destroy the preloader.
    QPointer<ScenePreloader> self(this);
    emit preload_completed(_done, seconds);
    if (self) emit all_scenes_preloaded();
}
