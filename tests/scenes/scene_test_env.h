#pragma once

// What the page tests share: a window with the app's canvas root, the modal layer and the page
// router on it, the frame clock and Qt's animations driven by hand, and a way to let chosen
// layouts be served by small test layouts (the rest are the app's own).

#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "prefab/app_shell.h"
#include "prefab/report_handler.h"
#include "prefab/vx_route.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QHash>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace quorb::test {

// Serves "qrc:/<path>.qml" of chosen layout paths from files of the test tree.
class LayoutRedirect : public QQmlAbstractUrlInterceptor {
public:
    QHash<QString, QString> files; // layout path -> file under tests/

    QUrl intercept(const QUrl& url, DataType type) override {
        if (type != QmlFile || url.scheme() != QStringLiteral("qrc")) return url;
        QString path = url.path().mid(1);
        if (!path.endsWith(QStringLiteral(".qml"))) return url;
        path.chop(4);
        const auto it = files.constFind(path);
        if (it == files.constEnd()) return url;
        return QUrl::fromLocalFile(source_dir() + QStringLiteral("/tests/") + it.value());
    }
};

class SceneEnv {
public:
    // `window_size` in device pixels; the canvas is 750 wide.
    explicit SceneEnv(const QHash<QString, QString>& redirects = {}, QSize window_size = QSize(375, 667),
                      bool manual_time = true)
        : _manual(manual_time) {
        redirect.files = redirects;
        if (_manual) {
            // Before the window: its render loop must not bring a driver of its own.
            VxFrameClock::inst().set_manual(true);
            driver = std::make_unique<VxAnimationDriver>();
            driver->install();
        }
        engine = std::make_unique<QQmlEngine>();
        engine->addUrlInterceptor(&redirect);
        vx::prepare_qml_engine(*engine);
        window = std::make_unique<VxWindow>();
        window->resize(window_size);
        engine->setIncubationController(window->incubationController());
        VxRoute::reset();
        VxModal::reset();
        root = AppShell::install(window.get(), engine.get());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qWarning("the test window was not exposed");
    }
    ~SceneEnv() {
        VxRoute::reset();
        VxModal::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        driver.reset();
        VxFrameClock::inst().set_manual(false);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        engine.reset();
    }

    // One frame: queued calls, then the frame clock and Qt's animations move 1/60 s on.
    void frame() {
        QCoreApplication::processEvents();
        if (_manual) {
            VxFrameClock::inst().advance(1.0 / 60.0);
            driver->advance_by(16);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `done` holds or `max` frames have run; true when it holds.
    template <class F> bool run_until(F done, int max = 600) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            frame();
            // Network answers and threaded loads arrive in real time.
            QTest::qWait(1);
        }
        return done();
    }

    VxRoute* route() const { return VxRoute::inst(); }

    LayoutRedirect redirect;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<VxWindow> window;
    std::unique_ptr<VxAnimationDriver> driver;
    AppShell* root = nullptr;

private:
    bool _manual;
};

// A recording analytics service registered as Firebase for the scope.
class RecordedEvents {
public:
    RecordedEvents() : service(std::make_shared<RecordingAnalyticsService>()) {
        AnalyticsRegistry::register_analytics(QStringLiteral("Firebase"), service);
        ReportHandler::reset();
    }
    ~RecordedEvents() {
        AnalyticsRegistry::clear();
        ReportHandler::reset();
    }
    QStringList names() const { return service->names(); }
    std::shared_ptr<RecordingAnalyticsService> service;
};

} // namespace quorb::test
