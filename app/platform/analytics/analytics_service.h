#pragma once

#include <QString>
#include <QVariantMap>

// One analytics service reached through its platform plugin (Firebase Analytics, Facebook,
// TikTok, Reddit). Parameters arrive flat: texts, numbers and booleans only, except where an
// event's own form nests one level (TikTok's ad revenue).
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void log_event(const QString& name, const QVariantMap& params) = 0;

    // Services whose SDK takes a value to sum with an event (Facebook) offer this call.
    virtual bool has_log_event_with_value() const { return false; }
    virtual void log_event_with_value(const QString& name, double value, const QVariantMap& params) {
        Q_UNUSED(value);
        log_event(name, params);
    }
};
