// What the on-screen benchmarks share: serving layout paths from files of their own, recording
// frame intervals, and the statistics of the report.
#pragma once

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
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace bench {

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

} // namespace bench
