#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>

// The featured feed of the service. No state.
class FeaturedNetwork {
public:
    // GET "featured?offset=%d&size=%d": "data" holds "featured" and "has_more".
    static QCoro::Task<VxResponse> featured_list(int offset, int size = 10);
};
