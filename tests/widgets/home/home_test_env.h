#pragma once

// What the home and event tests share: the fake service with the app's bases on it, a fresh data
// folder and a signed-in user, the app's canvas window with hand-driven frames (waits of the app
// run as frames: 0.8 s is 48 of them), the real modal layer, and helpers that open pages through
// the router and wait for them.

#include "../../scenes/scene_test_env.h"
#include "../../scripts/network/network_test_env.h"

#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_paths.h"
#include "engine/vx_translations.h"
#include "platform/gyroscope/gyroscope.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "platform/url_opener/url_opener.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/list/vx_scroll_container.h"

#include <QCoroTask>
#include <QtTest>
#include <functional>

namespace quorb::test {

inline QCoro::Task<> home_frame_sleep(double seconds) {
    co_await VxFrameClock::inst().wait_frames(std::max(1, int(std::lround(seconds * 60.0))));
}

struct HomeEnv {
    explicit HomeEnv(QSize window = QSize(375, 667), const QHash<QString, QString>& layouts = {},
                     bool sign_in = true) {
        data = std::make_unique<ScopedDataDir>();
        vx::set_data_dir(data->path());
        SecretStore::install(std::make_unique<MemorySecretStore>());
        VxContext* ctx = VxContext::inst();
        ctx->load();
        // Not a first start: no warm-up is due.
        ctx->scene_preload_lock = ctx->app_version;
        ctx->guide_show = true;
        VxCache::inst()->load();
        net = std::make_unique<FakeEnv>();
        if (sign_in) net->sign_in();
        Env::CND_STATIC_URL = net->fake.static_base();
        TaskInfo::set_sleeper(&home_frame_sleep);
        VXScrollContainer::set_clock([] { return drag_now(); });
        opener = new RecordingUrlOpener;
        UrlOpener::install(std::unique_ptr<UrlOpener>(opener));
        gyro = new ScriptedGyroscope;
        Gyroscope::install(std::unique_ptr<Gyroscope>(gyro));
        TaskManager::inst()->reset();
        // The start-up page's place is taken by a plain page: the tests begin at the main page.
        QHash<QString, QString> redirects = layouts;
        redirects.insert(PageContants::scene_path(PageContants::STARTUP), QStringLiteral("prefab/route_layouts/test_page.qml"));
        scene = std::make_unique<SceneEnv>(redirects, window);
    }
    ~HomeEnv() {
        scene.reset();
        VxRoute::reset();
        TaskInfo::set_sleeper(nullptr);
        VXScrollContainer::set_clock(nullptr);
        UrlOpener::install(nullptr);
        Gyroscope::install(nullptr);
        net.reset();
        TaskManager::inst()->reset();
        data.reset();
    }
    static qint64& drag_now() {
        static qint64 now = 1000;
        return now;
    }

    // Frames (with real time for the network and threaded loads) until `done` holds.
    bool until(const std::function<bool()>& done, int max_frames = 1200) { return scene->run_until(done, max_frames); }
    void frames(int n) { scene->frames(n); }

    VxRoute* route() const { return VxRoute::inst(); }
    // The app as after its start-up: the main page with its home tab.
    QQuickItem* launch_main() {
        if (!route()->launch(PageContants::STARTUP)) return nullptr;
        route()->replace(PageContants::MAIN);
        QQuickItem* main = nullptr;
        until([&] {
            main = route()->get_current_scene();
            auto* page = qobject_cast<VxPageBase*>(main);
            return page && route()->is_current(PageContants::MAIN) && !page->is_playing();
        });
        frames(3);
        return main;
    }
    // Pushes a page and waits until it is current and has slid in.
    template <class T> T* open(int page, const QVariantMap& params = {}) {
        route()->push(page, params);
        T* p = nullptr;
        until([&] {
            p = qobject_cast<T*>(route()->get_current_scene());
            return p && !p->is_playing();
        });
        frames(2);
        return p;
    }

    void tap(QQuickItem* item, QPointF local = QPointF(-1, -1)) {
        if (local.x() < 0) local = QPointF(item->width() / 2, item->height() / 2);
        const QPoint at = item->mapToScene(local).toPoint();
        QTest::mousePress(scene->window.get(), Qt::LeftButton, {}, at);
        frames(1);
        QTest::mouseRelease(scene->window.get(), Qt::LeftButton, {}, at);
        frames(1);
    }

    QStringList request_lines() const {
        QStringList out;
        for (const fake::Request& r : net->fake.requests()) out << r.line();
        return out;
    }
    int count_requests(const QString& line) const { return int(request_lines().count(line)); }

    std::unique_ptr<ScopedDataDir> data;
    std::unique_ptr<FakeEnv> net;
    std::unique_ptr<SceneEnv> scene;
    RecordingUrlOpener* opener = nullptr;
    ScriptedGyroscope* gyro = nullptr;
};

} // namespace quorb::test
