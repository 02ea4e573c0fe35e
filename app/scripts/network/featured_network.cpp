/*
 * Requests the featured feed by page or a single entry by id. The id check is borrowed from
 * EventNetwork, so both areas accept and encode ids by the same rule.
 */
#include "scripts/network/featured_network.h"

#include "scripts/network/aio_network.h"
#include "scripts/network/event_network.h"

QCoro::Task<VxResponse> FeaturedNetwork::featured_list(int offset, int size) {
    return AioNetwork::api_get_request(QStringLiteral("featured?offset=%1&size=%2").arg(offset).arg(size));
}

QCoro::Task<VxResponse> FeaturedNetwork::featured_detail(QString fid) {
    const QString segment = EventNetwork::path_segment(fid);
    if (segment.isEmpty()) co_return VxResponse(false, 0);
    co_return co_await AioNetwork::api_get_request(QStringLiteral("featured/") + segment);
}
