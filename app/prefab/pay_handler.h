#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

// The credits balance and the account's credit terms. A lazily created singleton.
class PayHandler : public QObject {
    Q_OBJECT
public:
    static PayHandler* inst();

    // Refreshes the balance from "user/wallet": a successful answer with JSON sets `credits` of
    // the context's AccountInfo to the sum of its wallet entries (which emits
    // on_wallet_changed); a failed one changes nothing. Most callers do not await it.
    QCoro::Task<> get_wallet();

    // The sum of the whole parts of the "balance" of every entry in "wallet" of an answer's
    // "data": a number is cut toward zero, of a decimal text the digits before the point count,
    // a missing balance adds 0; no "wallet" gives 0.
    static double wallet_sum(const QJsonObject& data);

private:
    explicit PayHandler(QObject* parent = nullptr);
};
