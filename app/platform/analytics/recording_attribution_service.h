/*
 * Appends starts and events to two public lists in call order, for tests to read back; the lists
 * are independent, so the order between a start and an event is not kept.
 */
#pragma once

#include "platform/analytics/attribution_service.h"

#include <QList>
#include <QStringList>
#include <optional>

// Test double: records starts and events.
class RecordingAttributionService : public AttributionService {
public:
    struct Event {
        QString name;
        QVariantMap params;
    };

    void start() override { starts.append(std::nullopt); }
    // An empty key is still a value here, distinct from a start without one.
    void start_with_key(const QString& dev_key) override { starts.append(dev_key); }
    void log_event(const QString& name, const QVariantMap& params) override {
        events.append({name, params});
    }

    QList<std::optional<QString>> starts;   // nullopt: started without a key
    QList<Event> events;
    QStringList names() const {
        QStringList out;
        for (const auto& e : events) out.append(e.name);
        return out;
    }
};
