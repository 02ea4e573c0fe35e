#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class AttributionService;

// The attribution service (AppsFlyer): started when the node is created, and the receiver of
// every common analytics event. On Android it starts with the developer key, a deployment
// setting (Env::APPSFLYER_DEV_KEY, empty by default: then it is not started).
class FlyerHandler : public QObject {
    Q_OBJECT
public:
    static FlyerHandler* inst();
    // Drops the global node, so the next use looks the plugin up again. For tests.
    static void reset();

    ~FlyerHandler() override;

    // Sends the event when the service started; only flat parameters go out.
    void log_custom_event(const QString& name, const QVariantMap& params = QVariantMap());

private:
    FlyerHandler();

    std::shared_ptr<AttributionService> _apps_flyer;
};
