#pragma once

#include "platform/analytics/performance_trace_service.h"

#include <QList>
#include <QStringList>

// Test double: hands out numbered trace ids and records what was started and stopped.
class RecordingPerformanceTraceService : public PerformanceTraceService {
public:
    struct Stop {
        QString trace_id;
        int status_code = 0;
        qint64 response_bytes = 0;
    };

    QString start_http_trace(const QString& url) override {
        started.append(url);
        return QStringLiteral("trace-%1").arg(started.size());
    }
    void stop_http_trace(const QString& trace_id, int status_code, qint64 response_bytes) override {
        stopped.append({trace_id, status_code, response_bytes});
    }

    QStringList started;
    QList<Stop> stopped;
};
