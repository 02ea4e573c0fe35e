#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QString>

// The event area of the service. No state.
class EventNetwork {
public:
    // GET "event?offset=%d&size=%d&sort=%s": "data" holds "events" and, when the service sends
    // it, "has_more".
    static QCoro::Task<VxResponse> get_event_list(int offset, int size = 10, QString sort = QStringLiteral("time_desc"));
};
