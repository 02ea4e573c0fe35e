#include "scripts/network/event_network.h"

#include "scripts/network/aio_network.h"

#include <QUrl>

QCoro::Task<VxResponse> EventNetwork::get_event_list(int offset, int size, QString sort) {
    const QString path = QStringLiteral("event?offset=%1&size=%2&sort=%3")
                             .arg(offset)
                             .arg(size)
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(sort)));
    return AioNetwork::api_get_request(path);
}
