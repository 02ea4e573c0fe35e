#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QString>

// The service's configuration entries.
class ConfigNetwork {
public:
    // GET "config/%s". The key becomes one path segment (percent-encoded).
    static QCoro::Task<VxResponse> configs(QString key);
};
