#pragma once

#include <QString>
#include <QVariantMap>

// The attribution service (AppsFlyer) reached through its platform plugin.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    // Starts the service; Android passes the developer key of the app's attribution account.
    virtual void start() = 0;
    virtual void start_with_key(const QString& dev_key) = 0;
    virtual void log_event(const QString& name, const QVariantMap& params) = 0;
};
