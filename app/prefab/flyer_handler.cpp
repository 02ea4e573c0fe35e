/*
 * Starts the attribution service once, when the handler is first asked for, and forwards events to
 * it. A null _apps_flyer is the one sign that nothing was started, and log_custom_event() then
 * drops the event. The handler is created on demand by inst() and deleted by reset() or by the
 * application, its parent.
 */
#include "prefab/flyer_handler.h"

#include "platform/analytics/analytics_registry.h"
#include "prefab/report_handler.h"
#include "scripts/env.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace {
// A QPointer turns null when the handler is deleted, whoever deletes it, so inst() can then build
// a new one.
QPointer<FlyerHandler>& global() {
    static QPointer<FlyerHandler> handler;
    return handler;
}
} // namespace

FlyerHandler* FlyerHandler::inst() {
    auto& handler = global();
    if (!handler) handler = new FlyerHandler();
    return handler;
}

void FlyerHandler::reset() { delete global().data(); }

FlyerHandler::FlyerHandler() {
    if (auto* app = QCoreApplication::instance()) setParent(app);
    _apps_flyer = AnalyticsRegistry::attribution(QStringLiteral("AppsFlyer"));
    if (!_apps_flyer) {
        qDebug().noquote() << "AppsFlyer plugin is not found";
        return;
    }
    if (Env::PLATFORM == DevicePlatform::ANDROID) {
        if (Env::APPSFLYER_DEV_KEY.isEmpty()) {
            qDebug().noquote() << "AppsFlyer developer key is not set; attribution not started";
            _apps_flyer.reset();   // a service that never started gets no events either
            return;
        }
        _apps_flyer->start_with_key(Env::APPSFLYER_DEV_KEY);
    } else {
        _apps_flyer->start();
    }
}

FlyerHandler::~FlyerHandler() = default;

void FlyerHandler::log_custom_event(const QString& name, const QVariantMap& params) {
    if (_apps_flyer) _apps_flyer->log_event(name, ReportHandler::flat_params(params));
}
