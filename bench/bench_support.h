// What the on-screen benchmarks share: a data folder of their own, the app shell on a window,
// serving layout paths from files of their own, recording frame times, the first-frame rounds and
// fling comparisons against a baseline, and the statistics of the report.
#pragma once

#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/app_shell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace bench {

// The run's own data folder (QUORB_DATA_DIR), removed at the end, and secrets kept in memory.
struct Sandbox {
    Sandbox() {
        qputenv("QUORB_DATA_DIR", dir.path().toUtf8());
        SecretStore::install(std::make_unique<MemorySecretStore>());
    }
    QTemporaryDir dir;
};

// The app shell on `window`, resized to `size`, with `engine` made ready for the app's layouts and
// pacing its incubation by the window's frames; the caller shows the window.
inline AppShell* install_shell(QQmlEngine& engine, VxWindow& window, QSize size) {
    vx::prepare_qml_engine(engine);
    window.resize(size);
    engine.setIncubationController(window.incubationController());
    return AppShell::install(&window, &engine);
}

// A fresh `layout` whose root is a `T`, hidden, filling `root`.
template <class T> T* mount_hidden(QQmlEngine& engine, AppShell* root, const QString& layout) {
    auto* node = qobject_cast<T*>(VxLayoutLoader::of(&engine).instantiate(layout, {}, false));
    node->setParent(root);
    node->setSize(root->size());
    node->setVisible(false);
    vx::add_child(root, node);
    return node;
}

// Serves layout paths ("bench/tile" for "qrc:/bench/tile.qml") from files of our own.
class Redirect : public QQmlAbstractUrlInterceptor {
public:
    QHash<QString, QUrl> files;
    void serve(const QString& path, const QString& local_file) { files.insert(path, QUrl::fromLocalFile(local_file)); }
    QUrl intercept(const QUrl& url, DataType type) override {
        if (type != QmlFile || url.scheme() != QStringLiteral("qrc") || !url.path().endsWith(QStringLiteral(".qml")))
            return url;
        QString p = url.path().mid(1);
        p.chop(4);
        return files.value(p, url);
    }
};

// Frame intervals, in milliseconds, while recording is on; the count of frames swapped and a
// clock started with the log (frames come from the render thread).
class FrameLog {
public:
    explicit FrameLog(QQuickWindow* window) {
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { on_frame(); }, Qt::DirectConnection);
        _clock.start();
    }
    void record(bool on) {
        QMutexLocker lock(&_mutex);
        _on = on;
        _last = -1;
    }
    std::vector<double> take() {
        QMutexLocker lock(&_mutex);
        return std::exchange(_intervals, {});
    }
    qint64 frames() const {
        QMutexLocker lock(&_mutex);
        return _count;
    }
    // Nanoseconds since the log was made.
    qint64 now() const { return _clock.nsecsElapsed(); }

private:
    void on_frame() {
        QMutexLocker lock(&_mutex);
        const qint64 now = _clock.nsecsElapsed();
        if (_on && _last >= 0) _intervals.push_back(double(now - _last) / 1e6);
        _last = now;
        ++_count;
    }
    mutable QMutex _mutex;
    QElapsedTimer _clock;
    bool _on = false;
    qint64 _last = -1;
    qint64 _count = 0;
    std::vector<double> _intervals;
};

inline void wait_ms(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The p-th percentile (0..100) by nearest rank; 0 for no values.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p / 100.0 * double(v.size() - 1) + 0.5))];
}

inline double median(std::vector<double> v) { return percentile(std::move(v), 50); }

inline double worst(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// A quick upward swipe in the middle of the window, then the frame intervals of the next two
// seconds.
inline std::vector<double> fling(QQuickWindow& window, FrameLog& log, QPointingDevice* device) {
    const QPoint from(window.width() / 2, window.height() * 3 / 4);
    log.record(true);
    QTest::touchEvent(&window, device).press(0, from, &window);
    for (int i = 1; i <= 8; ++i) {
        wait_ms(16);
        QTest::touchEvent(&window, device).move(0, from - QPoint(0, 30 * i), &window);
    }
    QTest::touchEvent(&window, device).release(0, from - QPoint(0, 240), &window);
    wait_ms(2000);
    log.record(false);
    return log.take();
}

template <class F> bool wait_for(F done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    return done();
}

// The next frame swapped after now, in ms from `clock`'s start.
inline double next_frame_ms(FrameLog& log, const QElapsedTimer& clock) {
    const qint64 before = log.frames();
    wait_for([&] { return log.frames() > before; }, 2000);
    return double(clock.nsecsElapsed()) / 1e6;
}

inline void report(const char* name, const std::vector<double>& v) {
    std::printf("  %-26s frames %4zu   p50 %6.2f ms   p99 %6.2f ms   max %6.2f ms\n", name, v.size(), percentile(v, 50),
                percentile(v, 99), worst(v));
}

// Eight upward swipes from the lower middle of the window, 0.9 s apart, and the frame intervals
// they gave.
inline std::vector<double> flings(QQuickWindow& window, FrameLog& log, QPointingDevice* device) {
    const QPoint from(window.width() / 2, window.height() * 3 / 4);
    log.record(true);
    for (int n = 0; n < 8; ++n) {
        QTest::touchEvent(&window, device).press(0, from, &window);
        for (int i = 1; i <= 8; ++i) {
            wait_ms(16);
            QTest::touchEvent(&window, device).move(0, from - QPoint(0, 40 * i), &window);
        }
        QTest::touchEvent(&window, device).release(0, from - QPoint(0, 320), &window);
        wait_ms(900);
    }
    log.record(false);
    return log.take();
}

// `qml` built into `window` at half scale (the 750-unit canvas in a window half as wide); null,
// with the errors printed, when it does not build.
inline QQuickItem* load_scene(QQmlEngine& engine, QQuickWindow& window, const QByteArray& qml, const QUrl& url,
                              QSize size) {
    window.resize(size);
    QQmlComponent component(&engine);
    component.setData(qml, url);
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    root->setParentItem(window.contentItem());
    root->setScale(0.5);
    root->setTransformOrigin(QQuickItem::TopLeft);
    return root;
}

// Times of the GUI thread's frames (afterAnimating) and of the drawn frames (frameSwapped), in
// ms from the object's making.
class GuiFrameTimes : public QObject {
public:
    explicit GuiFrameTimes(QQuickWindow* w) {
        timer.start();
        connect(w, &QQuickWindow::afterAnimating, this, [this] { gui.push_back(now()); });
        connect(w, &QQuickWindow::frameSwapped, this, [this] {
            QMutexLocker lock(&mutex);
            swapped.push_back(now());
        }, Qt::DirectConnection);
    }
    double now() const { return double(timer.nsecsElapsed()) / 1e6; }
    std::vector<double> swaps() {
        QMutexLocker lock(&mutex);
        return swapped;
    }
    // The longest wait between two GUI frames from `from` to `to`, the ends counting as frames.
    double longest_gap(double from, double to) const {
        double worst = 0, last = from;
        for (double t : gui) {
            if (t < from) continue;
            if (t > to) break;
            worst = std::max(worst, t - last);
            last = t;
        }
        return std::max(worst, to - last);
    }
    QElapsedTimer timer;
    QMutex mutex;
    std::vector<double> gui, swapped;
};

// For a trace: each wait of more than `over` ms between two of `times` (ms, in order) from `start`
// to `end`, printed to stderr as "  <what>gap ...".
inline void print_gaps(const std::vector<double>& times, double start, double end, double over, const char* what = "") {
    double last = start;
    for (double t : times) {
        if (t < start || t > end) continue;
        if (t - last > over) std::fprintf(stderr, "  %sgap %.1f ms ending at %.1f\n", what, t - last, t - start);
        last = t;
    }
}

// Our view's first frames, `rounds` times: `mount()` makes a fresh hidden one (the last freed
// 300 ms before), which is shown and timed to the first frame after `shown(view)` holds (into
// `first`) and to the first after `covered(view)` holds (into `covers`). Returns the last view.
template <class Mount, class Shown, class Covered>
auto first_frames(FrameLog& log, Mount mount, Shown shown, Covered covered, std::vector<double>& first,
                  std::vector<double>& covers, int rounds = 3) {
    decltype(mount()) view = nullptr;
    for (int round = 0; round < rounds; ++round) {
        if (view) {
            vx::free_node(view);
            wait_ms(300);
        }
        view = mount();
        wait_ms(300);
        QElapsedTimer clock;
        clock.start();
        view->setVisible(true);
        wait_for([&] { return shown(view); }, 10000);
        first.push_back(next_frame_ms(log, clock));
        wait_for([&] { return covered(view); }, 10000);
        covers.push_back(next_frame_ms(log, clock));
    }
    return view;
}

// The baseline's first frames, `rounds` times: a fresh view of `qml` (the last deleted 300 ms
// before) with `properties` set, put under `parent` and timed to its first frame (into `first`).
// Returns the last view, hidden.
inline QQuickItem* baseline_first_frames(QQmlEngine& engine, const char* qml, const QVariantMap& properties,
                                         QQuickItem* parent, FrameLog& log, std::vector<double>& first,
                                         int rounds = 3) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    QQuickItem* view = nullptr;
    for (int round = 0; round < rounds; ++round) {
        delete view;
        wait_ms(300);
        QElapsedTimer clock;
        clock.start();
        view = qobject_cast<QQuickItem*>(component.create());
        for (auto it = properties.begin(); it != properties.end(); ++it) view->setProperty(qPrintable(it.key()), it.value());
        view->setParentItem(parent);
        first.push_back(next_frame_ms(log, clock));
    }
    view->setVisible(false);
    return view;
}

// Eight flings over our view, then, once `hide_ours()` has taken it away, over the hidden
// baseline `base_view` shown in its place: the report of each, what ours held before and after
// (`count()` of `what`) and the ratio of the p99s. The baseline is deleted at the end.
template <class Count, class Hide>
void compare_flings(QQuickWindow& window, FrameLog& log, QPointingDevice* device, const char* ours_name,
                    const char* what, Count count, Hide hide_ours, QQuickItem* base_view, const char* base_name) {
    wait_ms(500);
    const int before = count();
    const auto ours = flings(window, log, device);
    const int after = count();
    report(ours_name, ours);
    std::printf("  %s %d before the flings, %d after\n", what, before, after);
    hide_ours();
    base_view->setVisible(true);
    wait_ms(500);
    const auto base = flings(window, log, device);
    report(base_name, base);
    std::printf("  ratio p99 %.2f\n", percentile(ours, 99) / std::max(0.01, percentile(base, 99)));
    delete base_view;
}

} // namespace bench
