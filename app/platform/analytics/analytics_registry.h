#pragma once

#include "platform/analytics/analytics_service.h"
#include "platform/analytics/attribution_service.h"
#include "platform/analytics/performance_trace_service.h"

#include <QString>
#include <memory>

// The analytics, attribution and performance plugins, looked up by name at run time as the
// system looks platform plugins up ("Firebase", "FacebookPlugin", "Facebook", "TikTok",
// "Reddit", "AppsFlyer"). The desktop build registers none; tests register recording doubles.
// Main thread only.
class AnalyticsRegistry {
public:
    static void register_analytics(const QString& name, std::shared_ptr<AnalyticsService> service);
    static void register_attribution(const QString& name,
                                     std::shared_ptr<AttributionService> service);
    static void register_performance(const QString& name,
                                     std::shared_ptr<PerformanceTraceService> service);

    // nullptr when no plugin of that name is present.
    static std::shared_ptr<AnalyticsService> analytics(const QString& name);
    static std::shared_ptr<AttributionService> attribution(const QString& name);
    static std::shared_ptr<PerformanceTraceService> performance(const QString& name);

    // What this platform's build brings: nothing on desktops.
    static void register_platform_services();
    // Forgets every registration (tests).
    static void clear();
};
