/*
 * Keeps three separate name-to-service tables in one process-wide registry. The same name can
 * therefore stand for a different service in each table, and registering a name again replaces the
 * earlier entry.
 */
#include "platform/analytics/analytics_registry.h"

#include <QHash>

namespace {

struct Registry {
    QHash<QString, std::shared_ptr<AnalyticsService>> analytics;
    QHash<QString, std::shared_ptr<AttributionService>> attribution;
    QHash<QString, std::shared_ptr<PerformanceTraceService>> performance;
};

Registry& registry() {
    // Built on first use, so it is ready however early a registration comes.
    static Registry r;
    return r;
}

} // namespace

void AnalyticsRegistry::register_analytics(const QString& name,
                                           std::shared_ptr<AnalyticsService> service) {
    registry().analytics.insert(name, std::move(service));
}

void AnalyticsRegistry::register_attribution(const QString& name,
                                             std::shared_ptr<AttributionService> service) {
    registry().attribution.insert(name, std::move(service));
}

void AnalyticsRegistry::register_performance(const QString& name,
                                             std::shared_ptr<PerformanceTraceService> service) {
    registry().performance.insert(name, std::move(service));
}

std::shared_ptr<AnalyticsService> AnalyticsRegistry::analytics(const QString& name) {
    // A missing name yields a default-constructed, thus null, pointer; the lookup adds no entry.
    return registry().analytics.value(name);
}

std::shared_ptr<AttributionService> AnalyticsRegistry::attribution(const QString& name) {
    return registry().attribution.value(name);
}

std::shared_ptr<PerformanceTraceService> AnalyticsRegistry::performance(const QString& name) {
    return registry().performance.value(name);
}

void AnalyticsRegistry::register_platform_services() {
    // Desktop builds have no analytics, attribution or trace SDKs: nothing to register.
}

void AnalyticsRegistry::clear() {
    // Drops only the registry's references: a service someone else still holds lives on.
    registry() = Registry{};
}
