#include "scripts/network/featured_network.h"

#include "scripts/network/aio_network.h"

QCoro::Task<VxResponse> FeaturedNetwork::featured_list(int offset, int size) {
    return AioNetwork::api_get_request(QStringLiteral("featured?offset=%1&size=%2").arg(offset).arg(size));
}
