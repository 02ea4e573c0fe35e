#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QString>

// The reward area of the service: reward transactions (one per rewarded-ad view) and the daily
// quota of paid views. No state. A transaction id comes from the service's own answer; one that
// is not a plain id never goes into a path (the call answers a failed response with status 0).
class RewardNetwork {
public:
    // POST "reward/transaction" {}; "data"."ad_reward_transaction" holds "tx_id", "expire_time".
    QCoro::Task<VxResponse> create_transaction() const;
    // GET "reward/quota", without the error-code table's toasts.
    QCoro::Task<VxResponse> get_quota() const;
    // GET "reward/transaction/%s"; "data"."ad_reward_claim"."status".
    QCoro::Task<VxResponse> get_transaction(QString tx_id) const;
    // DELETE "reward/transaction/%s" {}; answers the claim as the read does.
    QCoro::Task<VxResponse> cancel_transaction(QString tx_id) const;

    // The claim status of a read or cancel answer; empty for a failed request or a missing member.
    static QString claim_status(const VxResponse& response);
};
