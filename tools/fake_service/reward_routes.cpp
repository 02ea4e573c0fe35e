// Reward transactions, the reward quota and the ad network's server callback, on the fake's UTC
// clock. A transaction is paid once, by the ad network's callback with its id as custom data.

#include "fake_service_impl.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace fake {

// While fixed_utc holds a value, the clock stands still at it; otherwise it is real time with
// millisecond resolution.
double FakeService::Impl::now_utc() const {
    if (fixed_utc)
        return *fixed_utc;
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

// Whole days since the Unix epoch: 86399.9 is day 0 and 86400 is day 1. Paid views are counted
// under this number, so quotas renew at UTC midnight without a reset step.
qint64 FakeService::Impl::utc_day() const {
    return qint64(std::floor(now_utc() / 86400.0));
}

// The flag is cleared when it is looked at, not at midnight. Any other day clears it, also an
// earlier one after the clock was set back.
void FakeService::Impl::roll_checkin_day(User& u) {
    if (u.today_checkin && u.checkin_day != utc_day())
        u.today_checkin = false;
}

// Expiry is applied on reading: no timer runs, and the stored record changes here even though the
// method is const. Code that decides on a status must therefore come through here first. At
// exactly expire_at a transaction is still pending.
QString FakeService::Impl::tx_status(RewardTx& tx) const {
    if (tx.status == QLatin1String("pending") && now_utc() > tx.expire_at)
        tx.status = QStringLiteral("expired");
    return tx.status;
}

namespace {

Reply claim(const QString& status) {
    return Reply::ok(QJsonObject{{"ad_reward_claim", QJsonObject{{"status", status}}}});
}

QString iso_utc(double unix_seconds) {
    return QDateTime::fromSecsSinceEpoch(qint64(unix_seconds), Qt::UTC).toString(Qt::ISODate);
}

} // namespace

// routed tells the caller whether a route here took the request; when it ends up false, the
// returned Reply is only a placeholder.
Reply FakeService::Impl::route_reward(const Request& request, const QString& sub, bool& routed) {
    routed = true;
    const QByteArray& m = request.method;
    if (sub == QLatin1String("reward/transaction") && m == "POST") {
        Reply err;
        const QString id = authorize(request, &err);
        if (id.isEmpty())
            return err;
        // Only paid views count, so a user below the limit may have several pending transactions
        // at once.
        if (paid_views.value(id).value(utc_day()) >= reward_limit)
            return Reply::error(4201, QStringLiteral("daily rewarded ad limit reached"));
        RewardTx tx;
        tx.id = QStringLiteral("rtx-%1").arg(next_tx++);
        tx.user_id = id;
        tx.status = QStringLiteral("pending");
        tx.expire_at = now_utc() + reward_expiry;
        reward_txs.insert(tx.id, tx);
        // Keeps the order of creation, which reward_transactions() reports.
        reward_tx_order.append(tx.id);
        return Reply::ok(QJsonObject{{"ad_reward_transaction",
                                      QJsonObject{{"tx_id", tx.id}, {"expire_time", iso_utc(tx.expire_at)}}}});
    }
    if (sub == QLatin1String("reward/quota") && m == "GET") {
        Reply err;
        const QString id = authorize(request, &err);
        if (id.isEmpty())
            return err;
        const int claimed = paid_views.value(id).value(utc_day());
        // The count can exceed the limit after the setters below: a limit of 5 with 7 views gives
        // 0, not -2.
        const int remaining = qMax(0, reward_limit - claimed);
        // The same numbers in different layouts; the nested one sends the used count as text but
        // the remaining count as a number.
        switch (quota_shape) {
        case QuotaShape::FLAT:
            return Reply::ok(QJsonObject{{"claimed_count", claimed}, {"daily_limit", reward_limit}});
        case QuotaShape::NESTED_TEXT:
            return Reply::ok(QJsonObject{
                {"reward_quota", QJsonObject{{"used", QString::number(claimed)}, {"remaining", remaining}}}});
        case QuotaShape::REMAINING_TOTAL:
            return Reply::ok(QJsonObject{{"remaining", remaining}, {"total", reward_limit}});
        }
    }
    const QString prefix = QStringLiteral("reward/transaction/");
    // The bare prefix without an id is not taken and falls through to the unrouted result.
    if (sub.startsWith(prefix) && sub.size() > prefix.size() && (m == "GET" || m == "DELETE")) {
        Reply err;
        const QString id = authorize(request, &err);
        if (id.isEmpty())
            return err;
        auto it = reward_txs.find(sub.mid(prefix.size()));
        // An unknown id and another user's id are answered as claim statuses, not as error
        // replies.
        if (it == reward_txs.end())
            return claim(QStringLiteral("not_found"));
        if (it->user_id != id)
            return claim(QStringLiteral("user_mismatch"));
        // Expiry is settled before the cancel, so an overdue transaction reports expired. DELETE
        // changes only a pending one; a paid one stays paid and says so.
        const QString status = tx_status(*it);
        if (m == "DELETE" && status == QLatin1String("pending"))
            it->status = QStringLiteral("canceled");
        return claim(it->status);
    }
    routed = false;
    return {};
}

// The account to credit comes from the stored transaction, not from the request.
Reply FakeService::Impl::ad_network_reward(const Request& request) {
    const QString tx_id = request.json().value("custom_data").toString();
    auto it = reward_txs.find(tx_id);
    // This check makes payment happen once: a repeated callback finds the status paid and gets
    // granted false, as do canceled and expired ones.
    if (it == reward_txs.end() || tx_status(*it) != QLatin1String("pending"))
        return Reply::json(QJsonObject{{"granted", false}});
    it->status = QStringLiteral("paid");
    it->grants += 1;
    user(it->user_id).balance += FakeService::reward_credits;
    // Counts toward the day of payment: a transaction opened at 23:59 and paid at 00:01 uses up
    // the new day's quota.
    paid_views[it->user_id][utc_day()] += 1;
    return Reply::json(QJsonObject{{"granted", true}});
}

// --- public reward API ---

void FakeService::set_utc_now(double unix_seconds) { _d->fixed_utc = unix_seconds; }

// Also stops a running clock, since the sum is stored as the fixed time. Negative steps count as
// 0.
void FakeService::advance_utc(double seconds) { _d->fixed_utc = _d->now_utc() + qMax(0.0, seconds); }

double FakeService::utc_now() const { return _d->now_utc(); }

void FakeService::set_reward_daily_limit(int limit) { _d->reward_limit = limit; }

int FakeService::reward_paid_views(const QString& user_id) const {
    return _d->paid_views.value(user_id).value(_d->utc_day());
}

// Replaces the count of the current UTC day only; other days keep theirs.
void FakeService::set_reward_paid_views(const QString& user_id, int views) {
    _d->paid_views[user_id][_d->utc_day()] = views;
}

void FakeService::set_reward_expiry(double seconds) { _d->reward_expiry = seconds; }

void FakeService::set_quota_shape(QuotaShape shape) { _d->quota_shape = shape; }

QStringList FakeService::reward_transactions() const { return _d->reward_tx_order; }

// Goes through tx_status, so asking can itself turn an overdue transaction to expired. An unknown
// id gives an empty string.
QString FakeService::reward_status(const QString& tx_id) const {
    auto it = _d->reward_txs.find(tx_id);
    return it == _d->reward_txs.end() ? QString() : _d->tx_status(*it);
}

int FakeService::reward_grants(const QString& tx_id) const { return _d->reward_txs.value(tx_id).grants; }

QString FakeService::ad_network_callback_url() const { return base_url() + QStringLiteral("/adnet/reward"); }

} // namespace fake
