#pragma once

// What the create-side widget tests share: the app's canvas window with hand-driven frames and
// animations (SceneEnv), QML snippets built under the root, and a sleeper that waits frames of
// the manual clock, so the widgets' 1.5 s and 2 s waits run in frames.

#include "../../scenes/scene_test_env.h"
#include "../../scripts/network/network_test_env.h"

#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "engine/vx_translations.h"
#include "scripts/data/account_info.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"

#include <QCoroTask>
#include <QImage>
#include <QQmlComponent>
#include <cmath>

namespace quorb::test {

// The fake whose task clock moves with the app's waits (set by CreateWorld).
inline fake::FakeService*& world_fake() {
    static fake::FakeService* f = nullptr;
    return f;
}

// Waits frames of the manual clock, 60 a second, and moves the fake's task clock on as far.
inline QCoro::Task<> frame_clock_sleep(double seconds) {
    co_await VxFrameClock::inst().wait_frames(std::max(1, int(std::lround(seconds * 60.0))));
    if (world_fake()) world_fake()->advance_tasks(seconds);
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
    // Frames; network answers and threaded loads get a moment of real time after each.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            env->frame();
            QTest::qWait(1);
        }
    }
    // Frames until `done` holds (network answers arrive in real time meanwhile).
    template <class F> bool until(F done, int max = 900) { return env->run_until(done, max); }
    // Seconds of frame time.
    void seconds(double s) { frames(std::max(1, int(std::lround(s * 60.0)))); }

    std::unique_ptr<SceneEnv> env;
};

// A fresh app against the fake: its own data directory, the fake on loopback with the app's
// bases on it, a signed-in account with credits, the built-in credit tables, empty task
// dictionaries, and the canvas window (CreateStage).
class CreateWorld {
public:
    explicit CreateWorld(QSize window = QSize(375, 667), const QHash<QString, QString>& layouts = {}) {
        net.fake.set_default_balance(1000);
        net.sign_in();
        VxContext* c = VxContext::inst();
        c->task_dic.clear();
        c->image_dic.clear();
        c->marks_dic.clear();
        c->collect_imgs.clear();
        c->uncollect_imgs.clear();
        c->recommend_loading_task.clear();
        c->optimize_guide_times = 0;
        c->optimize_guide_shown_this_session = false;
        c->loaded_dialog.clear();
        c->img_create_model.clear();
        c->account_info->set_credits(1000);
        TaskManager::inst()->reset();
        TaskManager::inst()->task_setting = TaskSettingsInfo();
        TaskManager::inst()->deal_price(VxConstants::LocalEntitlement.value(QStringLiteral("price")).toMap());
        world_fake() = &net.fake;
        stage = std::make_unique<CreateStage>(window, layouts);
    }
    ~CreateWorld() {
        stage.reset();
        world_fake() = nullptr;
        TaskManager::inst()->reset();
        VxContext::inst()->account_info->set_credits(0);
    }
    fake::FakeService& fake() { return net.fake; }
    CreateStage& s() { return *stage; }
    // The window after three frames, checked not blank and saved as "<name>.png" in the
    // screenshot folder of its size.
    void shot(const QString& name) {
        s().frames(3);
        const QImage image = s().env->window->grabWindow();
        const QString path = screenshot_dir(s().env->window->size()) + QLatin1Char('/') + name + QStringLiteral(".png");
        verify_and_save_screenshot(image, name, path);
    }

    ScopedDataDir dir;
    FakeEnv net;
    std::unique_ptr<CreateStage> stage;
};

} // namespace quorb::test
