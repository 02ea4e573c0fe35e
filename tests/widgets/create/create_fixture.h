#pragma once

// What the create-side widget tests share: the app's canvas window with hand-driven frames and
// animations (SceneEnv), QML snippets built under the root, and a sleeper that waits frames of
// the manual clock, so the widgets' 1.5 s and 2 s waits run in frames.

#include "../../scenes/scene_test_env.h"

#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_translations.h"
#include "scripts/data/task_info.h"

#include <QCoroTask>
#include <QQmlComponent>
#include <cmath>

namespace quorb::test {

inline QCoro::Task<> frame_clock_sleep(double seconds) {
    co_await VxFrameClock::inst().wait_frames(std::max(1, int(std::lround(seconds * 60.0))));
}

class CreateStage {
public:
    explicit CreateStage(QSize window = QSize(375, 667), const QHash<QString, QString>& layouts = {})
        : env(std::make_unique<SceneEnv>(layouts, window)) {
        VxTranslations::load(QStringLiteral("en"));
        TaskInfo::set_sleeper(&frame_clock_sleep);
    }
    ~CreateStage() {
        VxModal::reset();
        env.reset();
        TaskInfo::set_sleeper(nullptr);
    }

    // A QML snippet (QtQuick and Quorb imported) built under the root, attached and ready.
    template <class T> T* snippet(const QByteArray& body, QQuickItem* parent = nullptr) {
        QQmlComponent component(env->engine.get());
        component.setData("import QtQuick\nimport VxEngine\nimport Quorb\n" + body, QUrl("qrc:/test_snippet.qml"));
        QObject* object = component.create();
        auto* item = qobject_cast<T*>(object);
        if (!item) {
            qWarning() << component.errorString();
            delete object;
            return nullptr;
        }
        place(item, parent);
        return item;
    }
    // An app layout built under the root (or `parent`), sized to the root when it has no parent.
    template <class T> T* layout(const QString& path, const QVariantMap& props = {}, QQuickItem* parent = nullptr) {
        auto* item = qobject_cast<T*>(VxLayoutLoader::of(env->engine.get()).instantiate(path, props));
        if (!item) return nullptr;
        place(item, parent);
        if (!parent) item->setSize(env->root->size());
        return item;
    }
    void place(QQuickItem* item, QQuickItem* parent = nullptr) {
        QQuickItem* host = parent ? parent : env->root;
        item->setParent(host);
        vx::add_child(host, item);
    }
    void frames(int n = 1) { env->frames(n); }
    // Frames until `done` holds (network answers arrive in real time meanwhile).
    template <class F> bool until(F done, int max = 900) { return env->run_until(done, max); }
    // Seconds of frame time.
    void seconds(double s) { frames(std::max(1, int(std::lround(s * 60.0)))); }

    std::unique_ptr<SceneEnv> env;
};

} // namespace quorb::test
