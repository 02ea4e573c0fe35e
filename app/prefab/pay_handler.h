#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class AccountHandler;
class StoreIdentity;

// The credits balance, the account's credit terms, and the relay of the store identity that the
// iOS sign-in uses. A lazily created singleton.
class PayHandler : public QObject {
    Q_OBJECT
public:
    static PayHandler* inst();

    // The app uses inst(); tests build their own to let one go while it waits.
    explicit PayHandler(QObject* parent = nullptr);

    // The store's signed app transaction, for the run; empty until the store answered with one.
    QString transaction_id;
    // Whether account terms (the service's or the built-in ones) were applied in this run.
    bool terms_held = false;

    // Refreshes the balance from "user/wallet": a successful answer with JSON sets `credits` of
    // the context's AccountInfo to the sum of its wallet entries (which emits
    // on_wallet_changed); a failed one changes nothing. Most callers do not await it.
    QCoro::Task<> get_wallet();

    // The sum of the whole parts of the "balance" of every entry in "wallet" of an answer's
    // "data": a number is cut toward zero, of a decimal text the digits before the point count,
    // a missing balance adds 0; no "wallet" gives 0.
    static double wallet_sum(const QJsonObject& data);

    // Fetches the account terms ("user/entitlement") and applies them; a failed answer keeps
    // the terms in force.
    QCoro::Task<> get_user_entitlement();

    // Applies the built-in terms, without a request.
    void init_loacl_entitlement();

    // Applies a terms object: its "price" (empty when absent) rebuilds the credit-cost tables,
    // then `terms_held` is set and `entitlement_update` emitted.
    void set_entitlement(const QVariantMap& data);

    // The start-up's terms step. When no terms are held: with a token up to `attempts` fetches,
    // each after hiding a toast that is showing, until terms are held; without a token the
    // built-in terms. Returns `terms_held`.
    QCoro::Task<bool> ensure_entitlement(int attempts = 3);

    // Asks the store for the app transaction; `transaction_update` follows once it answered
    // (at once, as a deferred call, where there is no store).
    void get_app_transaction();
    // The sign-in stopped waiting for the answer to one request: a later store failure (a
    // purchase's, say) is no longer taken for that answer. A late identity is still taken.
    void drop_app_transaction_request();

signals:
    // The store answered a request, with or without an identity.
    void transaction_update();
    // Terms were applied and the credit-cost tables rebuilt.
    void entitlement_update();

private:
    AccountHandler* _account_handler();
    void _listen_to(StoreIdentity* store);
    void _on_store_answer(const QString& jws_representation, const QString& environment);
    void _on_store_failure();

    QPointer<AccountHandler> _account;
    QPointer<StoreIdentity> _store;
    // Requests the store has not answered yet: a store failure answers one of them; a failure
    // with none outstanding concerns something else (a purchase) and is not an answer here.
    int _pending_requests = 0;
};
