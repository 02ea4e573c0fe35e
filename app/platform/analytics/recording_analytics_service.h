/*
 * Stores events in call order in a public list, so a test can compare names, parameters and values
 * after the code under test has run.
 */
#pragma once

#include "platform/analytics/analytics_service.h"

#include <QList>
#include <QStringList>
#include <optional>

// Test double: records every event it is given.
class RecordingAnalyticsService : public AnalyticsService {
public:
    struct Event {
        QString name;
        QVariantMap params;
        std::optional<double> value;   // set when sent through log_event_with_value
    };

    // The flag sets what has_log_event_with_value reports, so a test can take either path of a
    // caller that asks.
    explicit RecordingAnalyticsService(bool offers_value_call = false)
        : _offers_value_call(offers_value_call) {}

    void log_event(const QString& name, const QVariantMap& params) override {
        events.append({name, params, std::nullopt});
    }
    bool has_log_event_with_value() const override { return _offers_value_call; }
    void log_event_with_value(const QString& name, double value, const QVariantMap& params) override {
        // Unlike the base class, which drops the value and forwards to log_event, this keeps it in
        // a single entry.
        events.append({name, params, value});
    }

    QList<Event> events;
    QStringList names() const {
        QStringList out;
        for (const auto& e : events) out.append(e.name);
        return out;
    }

private:
    bool _offers_value_call;
};
