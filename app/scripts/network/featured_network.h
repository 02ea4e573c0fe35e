#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QString>

// The featured feed of the service. No state.
class FeaturedNetwork {
public:
    // GET "featured?offset=%d&size=%d": "data" holds "featured" and "has_more".
    static QCoro::Task<VxResponse> featured_list(int offset, int size = 10);
    // GET "featured/%s": one entry (a collection) by its id, "data" holding "featured" and
    // "has_more". An id that is no path segment ("", ".", "..") sends nothing.
    static QCoro::Task<VxResponse> featured_detail(QString fid);
};
