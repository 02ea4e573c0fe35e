#pragma once

#include "engine/vx_node.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
#include "engine/vx_layout_loader.h"

// Warms heavy layouts before their first real opening: loads a list of layouts on the loader's
// threads, at most five at a time, builds each loaded layout once under itself for a moment
// (0.2 s for a page, one frame otherwise) and destroys it again, and reports progress and
// completion. Callers that add one for a moment put it at z -100, below everything.
//
// A layout that fails to load, or whose load cannot start, counts as done: a run always ends
// with both end signals. An empty list ends within the call, so connect first.
//
// The warm-up instances are real pages and widgets; what only the live instance may do
// (network calls, context writes) is guarded by is_warmup_instance().
class ScenePreloader : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SLOTS = 5;
    // How long a warmed page stays built, in seconds of frame time.
    static constexpr double PAGE_KEEP_SECONDS = 0.2;
    static inline const QString LAYOUT = QStringLiteral("prefab/scene_preloader/scene_preloader");

    explicit ScenePreloader(QQuickItem* parent = nullptr);
    ~ScenePreloader() override;

    // Where layouts come from; by default the loader of this item's QML engine, else the app's.
    void set_loader(VxLayoutLoader* loader) { _loader = loader; }
    VxLayoutLoader* loader() const;

    // Runs the pool over `list` (one run at a time; a call during a run is refused with a
    // console line).
    Q_INVOKABLE void preload_scenes(const QStringList& list);

    // Progress in percent (0 to 100).
    Q_INVOKABLE double get_progress() const { return _progress * 100.0; }
    Q_INVOKABLE bool is_preload_complete() const { return _ready; }
    QStringList get_preloaded_scenes() const { return _loaded; }
    // Layout path -> its loaded resource (QQmlComponent*).
    QVariantMap get_preload_cache() const;
    Q_INVOKABLE bool is_scene_preloaded(const QString& scene_path) const { return _cache.contains(scene_path); }
    // "total_scenes", "cache_size", "scene_list".
    Q_INVOKABLE QVariantMap get_preload_stats() const;

    int total_count() const { return _total; }
    int done_count() const { return _done; }

    // Whether an item is (inside) a warm-up instance of a preloader. Pages and widgets ask this
    // before they call the service or write the context: only the live instance may.
    static bool is_warmup_instance(const QQuickItem* item);

    // Warms `list` with a preloader of its own, added under `root` at z -100 (below everything)
    // for the run and freed after it. Ends at once without a root.
    static QCoro::Task<> preload_under(QQuickItem* root, QStringList list, VxLayoutLoader* loader = nullptr);
    // Before the first opening of a heavy dialog: unless `key` is in the context's
    // `loaded_dialog`, shows the loading overlay, waits a frame, warms the dialog's `layout` under
    // `root`, records the key, saves the context and hides the overlay. Ends at once for a dialog
    // warmed before (on any earlier run). The caller opens the dialog when it has ended.
    static QCoro::Task<> warm_dialog(QString key, QString layout, QQuickItem* root,
                                     VxLayoutLoader* loader = nullptr);

    void on_attach() override;

signals:
    void scene_preload_progress(double progress, int done, int total);
    void preload_completed(int total_scenes, double duration);
    void all_scenes_preloaded();

private:
    QCoro::Task<> _run(QStringList list);
    void _start_next(QStringList& waiting, QStringList& flight);
    QCoro::Task<> _warm(QString path);
    void _count_done();
    void _finish();

    QPointer<VxLayoutLoader> _loader;
    double _progress = 0.0;
    int _total = 0;
    int _done = 0;
    bool _ready = false;
    bool _running = false;
    int _run_id = 0;
    QElapsedTimer _started;
    QStringList _loaded;
    QHash<QString, QPointer<QQmlComponent>> _cache;
};
