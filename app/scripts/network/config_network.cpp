/*
 * Requests one configuration entry through the API layer; a key such as "a/b" is sent as
 * "config/a%2Fb".
 */
#include "scripts/network/config_network.h"

#include "scripts/network/aio_network.h"

#include <QUrl>

QCoro::Task<VxResponse> ConfigNetwork::configs(QString key) {
    return AioNetwork::api_get_request(
        QStringLiteral("config/%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(key))));
}
