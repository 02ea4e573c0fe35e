/*
 * Sends the requests of the user area through AioNetwork. Each method puts together its path and
 * body and returns AioNetwork's task directly. None is a coroutine of its own, so no code here
 * runs once the answer arrives, and callers read the response themselves.
 */
#include "scripts/network/user_network.h"

#include "scripts/network/aio_network.h"

#include <QJsonObject>

QCoro::Task<VxResponse> UserNetwork::login(QString device_id, QString transaction_id) {
    QJsonObject body{{QStringLiteral("device_id"), device_id}};
    // Without a transaction id the key is left out rather than sent as an empty text.
    if (!transaction_id.isEmpty()) body.insert(QStringLiteral("transaction_id"), transaction_id);
    return AioNetwork::api_post_request(QStringLiteral("user/login"), body);
}

// The text is passed on unread, and no device id goes with it, unlike in the other two sign-in
// calls.
QCoro::Task<VxResponse> UserNetwork::login_for_apple(QString jws_representation) {
    return AioNetwork::api_post_request(QStringLiteral("user/apple/login"),
                                        {{QStringLiteral("jws_representation"), jws_representation}});
}

QCoro::Task<VxResponse> UserNetwork::login_for_android(QString device_id) {
    return AioNetwork::api_post_request(QStringLiteral("user/android/login"),
                                        {{QStringLiteral("device_id"), device_id}});
}

// The category is fixed, so every token sent through here is registered as "apn".
QCoro::Task<VxResponse> UserNetwork::register_push_token(QString push_token) {
    return AioNetwork::api_post_request(
        QStringLiteral("user/register_push_token"),
        {{QStringLiteral("token"), push_token}, {QStringLiteral("category"), QStringLiteral("apn")}});
}

// Neither number is checked or clamped. With the default size, the second page is offset 12:
// "gallery?offset=12&size=12".
QCoro::Task<VxResponse> UserNetwork::gallery(int offset, int size) {
    return AioNetwork::api_get_request(QStringLiteral("gallery?offset=%1&size=%2").arg(offset).arg(size));
}

// The true keeps error handling on and has to be written out to reach the argument after it.
QCoro::Task<VxResponse> UserNetwork::user_wallet() {
    // A 4017 on the wallet answer itself must not refresh the wallet again (for ever).
    return AioNetwork::api_get_request(QStringLiteral("user/wallet"), true,
                                       AioNetwork::ErrorEffects::NO_BALANCE_REFRESH);
}

QCoro::Task<VxResponse> UserNetwork::user_entitlement() {
    return AioNetwork::api_get_request(QStringLiteral("user/entitlement"));
}

QCoro::Task<VxResponse> UserNetwork::user_checkin_status() {
    return AioNetwork::api_get_request(QStringLiteral("user/checkin"));
}

// Shares its path with user_checkin_status: the GET reads the state, the POST performs the
// check-in.
QCoro::Task<VxResponse> UserNetwork::user_checkin() {
    return AioNetwork::api_post_request(QStringLiteral("user/checkin"), QJsonObject());
}

QCoro::Task<VxResponse> UserNetwork::collect_img(QString image_url) {
    return AioNetwork::api_post_request(QStringLiteral("user/collections/image"),
                                        {{QStringLiteral("image"), image_url}});
}

// The image is identified by its URL, in the same body that collect_img sends. Being in the body,
// the URL needs no path encoding.
QCoro::Task<VxResponse> UserNetwork::del_collect_img(QString image_url) {
    return AioNetwork::api_delete_request(QStringLiteral("user/collections/image"),
                                          {{QStringLiteral("image"), image_url}});
}

// The same path serves adding, removing and listing; only the HTTP method and the paging query
// differ.
QCoro::Task<VxResponse> UserNetwork::get_collections(int offset, int size) {
    return AioNetwork::api_get_request(
        QStringLiteral("user/collections/image?offset=%1&size=%2").arg(offset).arg(size));
}
