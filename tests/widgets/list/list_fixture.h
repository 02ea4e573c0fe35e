#pragma once

// What the list tests share: the app's canvas window with hand-driven frames and animations, a
// sleeper that waits frames of that clock (so 0.1 s is six frames), lists built from the app's
// layouts, plain test items, and touch gestures through the input router.

#include "../../scenes/scene_test_env.h"

#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "scripts/data/task_info.h"
#include "widgets/list/base_list.h"
#include "widgets/list/water_flow.h"

#include <QCoroTask>
#include <QQmlComponent>
#include <cmath>

namespace quorb::test {

inline qint64& drag_clock() {
    static qint64 now = 1000;
    return now;
}

// Waits frames of the (manual) frame clock: 60 a second.
inline QCoro::Task<> frame_sleep(double seconds) {
    co_await VxFrameClock::inst().wait_frames(std::max(1, int(std::lround(seconds * 60.0))));
}

class ListStage {
public:
    explicit ListStage(QSize window = QSize(375, 667), const QHash<QString, QString>& layouts = {})
        : env(std::make_unique<SceneEnv>(layouts, window)) {
        TaskInfo::set_sleeper(&frame_sleep);
        VXScrollContainer::set_clock([] { return drag_clock(); });
    }
    ~ListStage() {
        VxModal::reset();
        env.reset();
        TaskInfo::set_sleeper(nullptr);
        VXScrollContainer::set_clock(nullptr);
    }

    template <class T = BaseList> T* list(const QString& layout, const QVariantMap& props = {}, QQuickItem* parent = nullptr) {
        return build<T>(layout, props, parent);
    }
    template <class T> T* build(const QString& layout, const QVariantMap& props = {}, QQuickItem* parent = nullptr) {
        auto* l = qobject_cast<T*>(VxLayoutLoader::of(env->engine.get()).instantiate(layout, props));
        if (!l) return nullptr;
        QQuickItem* host = parent ? parent : env->root;
        l->setParent(host);
        vx::add_child(host, l);
        if (!parent) l->setSize(env->root->size());
        return l;
    }
    // A plain item of a fixed implicit size.
    QQuickItem* item(qreal w, qreal h) {
        QQmlComponent c(env->engine.get());
        c.setData(QStringLiteral("import QtQuick\nRectangle { implicitWidth: %1; implicitHeight: %2; color: \"#333\" }")
                      .arg(w)
                      .arg(h)
                      .toUtf8(),
                  QUrl());
        return qobject_cast<QQuickItem*>(c.create());
    }
    // Frames, each after the layouts are settled (as rendering would settle them).
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            VxLayoutBox::flush_all();
            env->frame();
        }
        VxLayoutBox::flush_all();
    }

    QPoint at(QQuickItem* item, QPointF local) const { return item->mapToScene(local).toPoint(); }
    void press(QPoint p) { QTest::touchEvent(env->window.get(), touch_device()).press(0, p, env->window.get()); }
    void move(QPoint p, int ms = 16) {
        drag_clock() += ms;
        QTest::touchEvent(env->window.get(), touch_device()).move(0, p, env->window.get());
    }
    void release(QPoint p) { QTest::touchEvent(env->window.get(), touch_device()).release(0, p, env->window.get()); }
    // Press, `n` moves of `step` window pixels `ms` apart, and (optionally) the release.
    QPoint swipe(QPoint from, QPoint step, int n, int ms = 16, bool up = true) {
        press(from);
        QPoint p = from;
        for (int i = 0; i < n; ++i) {
            p += step;
            move(p, ms);
        }
        if (up) release(p);
        return p;
    }

    std::unique_ptr<SceneEnv> env;
};

} // namespace quorb::test
