#pragma once

// What the viewer tests share: the scene stage (window, router, modal layer, hand-driven clocks),
// the fake service with the app's bases pointed at it, a fresh data folder, a signed-in context
// and a way to open the task detail page for a task the fake has finished.

#include "addons/Scenewright/vx_entity_manager.h"
#include "engine/vx_translations.h"
#include "fake_service.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "scene_test_env.h"
#include "scenes/task_detail/task_detail.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonObject>

namespace quorb::test {

// The 3D scene's entities.
inline VXEntityManager* entities() { return VXEntityManager::get_instance(); }

namespace viewer_detail {
inline fake::FakeService*& fake_ref() {
    static fake::FakeService* f = nullptr;
    return f;
}
// Polls wait on the fake's task clock, so they run at once.
inline QCoro::Task<> quick_sleep(double seconds) {
    if (fake_ref()) fake_ref()->advance_tasks(seconds);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}
} // namespace viewer_detail

class ViewerEnv {
public:
    explicit ViewerEnv(QSize window = QSize(375, 667), const QHash<QString, QString>& redirects = {})
        : data(std::make_unique<ScopedDataDir>()) {
        if (!fake.start()) qFatal("the fake service did not start");
        fake.set_model_slices(4, 5);
        viewer_detail::fake_ref() = &fake;
        TaskInfo::set_sleeper(&viewer_detail::quick_sleep);
        Env::BASE_URL = fake.api_base();
        Env::CDN_URL = fake.cdn_base();
        Env::PLATFORM = DevicePlatform::OTHERS;
        SecretStore::install(std::make_unique<MemorySecretStore>());
        VxContext* context = VxContext::inst();
        context->load();
        context->account_token = fake.issue_token();
        context->loaded_dialog.clear();
        // The detail page's first-open hint has run already; the app's start is not under test.
        context->loaded_pages.append(PageContants::scene_path(PageContants::TASK_DETAIL));
        context->save();
        TaskManager::inst()->reset();
        VxTranslations::load(QStringLiteral("en"));
        // The main page's home tab loads its own content; the viewer's requests are under test.
        QHash<QString, QString> layouts = redirects;
        if (!layouts.contains(QStringLiteral("widgets/home/home")))
            layouts.insert(QStringLiteral("widgets/home/home"), QStringLiteral("scenes/main_layouts/test_tab_view.qml"));
        scene = std::make_unique<SceneEnv>(layouts, window);
        scene->route()->launch(PageContants::MAIN);
        scene->frames(2);
    }
    ~ViewerEnv() {
        scene.reset();
        TaskManager::inst()->reset();
        TaskInfo::set_sleeper(nullptr);
        viewer_detail::fake_ref() = nullptr;
        VxContext::inst()->account_token.clear();
        fake.stop();
        Env::PLATFORM = DevicePlatform::OTHERS;
    }

    // A finished image-to-model task at the fake (Z8: the untextured model version).
    QString finished_task(bool z8 = false) {
        const QString id = fake.create_task(QJsonObject{{"task_type", "image_to_model"},
                                                        {"image", fake.cdn_base() + "/img/input.png"},
                                                        {"model_version", z8 ? "Z8-20260311" : "v3.1-20260211"}});
        fake.set_task_status(id, QStringLiteral("success"));
        return id;
    }
    // Files the fake's record of the task in the task store, as a card would have.
    TaskInfo* store(const QString& id) {
        const QList<TaskInfo*> infos = TaskManager::inst()->load_data(QJsonArray{fake.task(id)}, false, QJsonArray());
        return infos.value(0);
    }

    // Gives the finished `model` a finished biped rig at the fake and files it in the task store
    // with its sub-tasks known: the rig, then `extra_subs`. The rig's id goes to `rig` if given.
    TaskInfo* store_rigged(const QString& model, const QJsonArray& extra_subs = {}, QString* rig = nullptr) {
        TaskInfo* task = store(model);
        const QString rig_id = fake.create_task({{"task_type", "animate_rig"}, {"original_model_task_id", model}, {"rig_type", "biped"}});
        fake.set_task_status(rig_id, "success");
        QJsonArray subs{QJsonObject{{"sub_type", "animate_rig"}, {"task_id", rig_id}}};
        for (const auto& v : extra_subs) subs.append(v);
        task->sub_tasks = subs;
        task->subs_loaded = true;
        task->rig_status = "success";
        if (rig) *rig = rig_id;
        return task;
    }

    // Opens the detail page and runs frames until its slide has ended.
    TaskDetail* open(const QVariantMap& params) {
        scene->route()->push(PageContants::TASK_DETAIL, params);
        TaskDetail* page = nullptr;
        scene->run_until([&] {
            page = qobject_cast<TaskDetail*>(scene->route()->get_scene(PageContants::TASK_DETAIL));
            if (page && page->task_model()) watch(page->task_model());
            return page && !page->is_playing() && page->task_model() && page->task_model()->isVisible();
        });
        return page;
    }
    // Counts the viewer's reveals and failed loads from now on (once per viewer).
    void watch(TaskModel* viewer) {
        if (watched.contains(viewer)) return;
        watched.append(viewer);
        QObject::connect(viewer, &TaskModel::reveal_finished, viewer, [this] { ++reveals; });
        QObject::connect(viewer, &TaskModel::load_failed, viewer, [this] { ++failures; });
    }
    TaskDetail* open(const QString& task_id) { return open(QVariantMap{{"task_id", task_id}}); }

    // Runs frames (1/60 s each) until a reveal has ended or a load failed since the last call.
    bool until_revealed(TaskModel* viewer, int max_frames = 900) {
        watch(viewer);
        const bool done = scene->run_until([&] { return reveals + failures > _seen; }, max_frames);
        _seen = reveals + failures;
        return done;
    }
    // Moves the clocks on by `ms` in frames of `step_ms` (fewer, longer frames: each frame drawn
    // under Xvfb costs real time), letting network answers and reads arrive in between.
    void advance(int ms, int step_ms = 100) {
        for (int t = 0; t < ms; t += step_ms) {
            QCoreApplication::processEvents();
            VxFrameClock::inst().advance(step_ms / 1000.0);
            scene->driver->advance_by(step_ms);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(1);
        }
    }
    // The same as until_revealed, in frames of `step_ms`.
    bool until_revealed_fast(TaskModel* viewer, int step_ms = 100, int max_ms = 20000) {
        watch(viewer);
        for (int t = 0; t < max_ms && reveals + failures <= _seen; t += step_ms) advance(step_ms, step_ms);
        const bool done = reveals + failures > _seen;
        _seen = reveals + failures;
        return done;
    }

    std::unique_ptr<ScopedDataDir> data;
    fake::FakeService fake;
    std::unique_ptr<SceneEnv> scene;
    QList<QPointer<TaskModel>> watched;
    int reveals = 0;
    int failures = 0;

private:
    int _seen = 0;
};

} // namespace quorb::test
