#pragma once

#include <QString>

// HTTP performance traces of the analytics plugin (Firebase Performance).
class PerformanceTraceService {
public:
    virtual ~PerformanceTraceService() = default;

    // Starts a trace for the URL; returns its identifier (empty when none was started).
    virtual QString start_http_trace(const QString& url) = 0;
    virtual void stop_http_trace(const QString& trace_id, int status_code, qint64 response_bytes) = 0;
};
