#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QString>

// The user area of the service: sign-in, wallet, account terms, the public gallery, the daily
// check-in and the user's collection of images. No state: the operations are static, and a
// caller may also make an instance and call them on it. Every request runs the error-code table
// on failure.
class UserNetwork {
public:
    // POST "user/login" {"device_id"[, "transaction_id"]}.
    static QCoro::Task<VxResponse> login(QString device_id, QString transaction_id = QString());
    // POST "user/apple/login" {"jws_representation"}.
    static QCoro::Task<VxResponse> login_for_apple(QString jws_representation);
    // POST "user/android/login" {"device_id"}.
    static QCoro::Task<VxResponse> login_for_android(QString device_id);
    // POST "user/register_push_token" {"token", "category": "apn"}.
    static QCoro::Task<VxResponse> register_push_token(QString push_token);
    // GET "gallery?offset=%d&size=%d".
    static QCoro::Task<VxResponse> gallery(int offset, int size = 12);
    // GET "user/wallet"; a 4017 answer does not refresh the balance (it is that refresh).
    static QCoro::Task<VxResponse> user_wallet();
    // GET "user/entitlement".
    static QCoro::Task<VxResponse> user_entitlement();
    // GET "user/checkin".
    static QCoro::Task<VxResponse> user_checkin_status();
    // POST "user/checkin" {}.
    static QCoro::Task<VxResponse> user_checkin();
    // POST "user/collections/image" {"image"}.
    static QCoro::Task<VxResponse> collect_img(QString image_url);
    // DELETE "user/collections/image" {"image"}.
    static QCoro::Task<VxResponse> del_collect_img(QString image_url);
    // GET "user/collections/image?offset=%d&size=%d".
    static QCoro::Task<VxResponse> get_collections(int offset, int size = 20);
};
