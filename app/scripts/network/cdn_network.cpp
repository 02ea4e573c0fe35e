/*
 * Maps a content kind to its JSON file name and requests that file, or a path given by the caller,
 * from the content network through AioNetwork.
 */
#include "scripts/network/cdn_network.h"

#include "scripts/network/aio_network.h"

QString CDNNetwork::type_name(CDNType type) {
    switch (type) {
    case CDNType::FEATURED: return QStringLiteral("FEATURED");
    case CDNType::RECOMMENDS: return QStringLiteral("RECOMMENDS");
    case CDNType::TASK_SETTING: return QStringLiteral("TASK_SETTING");
    case CDNType::GALLERY_NEW: return QStringLiteral("GALLERY_NEW");
    }
    // Reached only for a value outside the enumerators; file_name would then give ".json".
    return QString();
}

QString CDNNetwork::file_name(CDNType type) {
    return QStringLiteral("%1.json").arg(type_name(type).toLower());
}

QCoro::Task<VxResponse> CDNNetwork::get_cnd_data(CDNType type) {
    return AioNetwork::cdn_get_request(file_name(type));
}

QCoro::Task<VxResponse> CDNNetwork::get_data(QString path) {
    return AioNetwork::cdn_get_request(std::move(path));
}
