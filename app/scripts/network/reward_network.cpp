/*
 * Opens, reads and cancels reward transactions and reads the quota through AioNetwork. A caller
 * takes the "tx_id" from the create_transaction answer, passes it to get_transaction or
 * cancel_transaction, and reads either answer with claim_status.
 */
#include "scripts/network/reward_network.h"

#include "scripts/network/aio_network.h"
#include "scripts/network/task_network.h"

#include <QJsonObject>

namespace {
// The id goes in without encoding, so callers must have it checked first; the characters that
// check lets through need no escaping.
QString transaction_path(const QString& tx_id) {
    return QStringLiteral("reward/transaction/%1").arg(tx_id);
}
} // namespace

QCoro::Task<VxResponse> RewardNetwork::create_transaction() const {
    co_return co_await AioNetwork::api_post_request(QStringLiteral("reward/transaction"), QJsonObject());
}

QCoro::Task<VxResponse> RewardNetwork::get_quota() const {
    co_return co_await AioNetwork::api_get_request(QStringLiteral("reward/quota"), false);
}

QCoro::Task<VxResponse> RewardNetwork::get_transaction(QString tx_id) const {
    // The task id rule applies here as well: 1 to 128 characters, the first not a dot.
    if (!TaskNetwork::is_safe_task_id(tx_id)) co_return VxResponse(false, 0);
    co_return co_await AioNetwork::api_get_request(transaction_path(tx_id));
}

QCoro::Task<VxResponse> RewardNetwork::cancel_transaction(QString tx_id) const {
    if (!TaskNetwork::is_safe_task_id(tx_id)) co_return VxResponse(false, 0);
    co_return co_await AioNetwork::api_delete_request(transaction_path(tx_id), QJsonObject());
}

QString RewardNetwork::claim_status(const VxResponse& response) {
    if (!response.success) return QString();
    // toObject gives an empty object for a missing or differently typed member, so the chain ends
    // in an empty text without a test at each step.
    const QJsonObject data = response.json().value(QStringLiteral("data")).toObject();
    return data.value(QStringLiteral("ad_reward_claim")).toObject().value(QStringLiteral("status")).toString();
}
