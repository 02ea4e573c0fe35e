/*
 * Runs the wallet and terms requests as coroutines and turns the store's signals into
 * transaction_update. Each coroutine keeps a QPointer to the handler and tests it after its wait,
 * since the handler can be destroyed while a request is out. Wallet answers end in AccountInfo,
 * terms in set_entitlement, and store answers and counted failures in _on_store_answer. The count
 * of pending requests decides whether a store failure is taken as an answer.
 */
#include "prefab/pay_handler.h"

#include "addons/modal/vx_modal.h"
#include "platform/store_identity/store_identity.h"
#include "prefab/account_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/user_network.h"
#include "scripts/vx_context.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTimer>

#include <cmath>

namespace {

// 12.9 and "12.90" both give 12, and -3.7 gives -3. A text with no digits before the point, such
// as ".5", fails to parse and counts as 0.
double whole_part(const QJsonValue& balance) {
    if (balance.isDouble()) return std::trunc(balance.toDouble());
    if (balance.isString()) {
        bool ok = false;
        const qlonglong whole = balance.toString().trimmed().section(QLatin1Char('.'), 0, 0).toLongLong(&ok);
        return ok ? double(whole) : 0.0;
    }
    return 0.0;
}

} // namespace

PayHandler* PayHandler::inst() {
    // The application object owns the handler; the QPointer turns null when it is deleted, so no
    // dangling pointer is returned.
    static QPointer<PayHandler> handler;
    if (!handler) handler = new PayHandler(QCoreApplication::instance());
    return handler;
}

PayHandler::PayHandler(QObject* parent) : QObject(parent) {
    // The two handlers need each other; the account handler is taken once the event loop runs.
    QTimer::singleShot(0, this, [this] {
        if (!_account) _account = AccountHandler::inst();
    });
}

AccountHandler* PayHandler::_account_handler() {
    // Covers a call that arrives before the deferred lookup of the constructor has run.
    if (!_account) _account = AccountHandler::inst();
    return _account;
}

double PayHandler::wallet_sum(const QJsonObject& data) {
    double sum = 0.0;
    for (const QJsonValue& entry : data.value(QStringLiteral("wallet")).toArray())
        sum += whole_part(entry.toObject().value(QStringLiteral("balance")));
    return sum;
}

QCoro::Task<> PayHandler::get_wallet() {
    QPointer<PayHandler> self(this);
    const VxResponse response = co_await UserNetwork::user_wallet();
    if (!self) co_return;
    if (!response.success) co_return;
    const QJsonObject json = response.json();
    if (json.isEmpty()) co_return;
    AccountInfo* account = VxContext::inst()->account_info;
    if (!account) co_return;
    account->set_credits(wallet_sum(json.value(QStringLiteral("data")).toObject()));
}

QCoro::Task<> PayHandler::get_user_entitlement() {
    QPointer<PayHandler> self(this);
    const VxResponse response = co_await UserNetwork::user_entitlement();
    if (!self) co_return;
    if (!response.success) co_return;
    const QJsonObject json = response.json();
    if (json.isEmpty()) co_return;
    set_entitlement(json.value(QStringLiteral("data")).toObject().toVariantMap());
}

void PayHandler::init_loacl_entitlement() {
    set_entitlement(VxConstants::LocalEntitlement);
}

void PayHandler::set_entitlement(const QVariantMap& data) {
    // The price tables are rebuilt before the signal, so listeners of entitlement_update already
    // read the new costs.
    TaskManager::inst()->deal_price(data.value(QStringLiteral("price")).toMap());
    terms_held = true;
    emit entitlement_update();
}

QCoro::Task<bool> PayHandler::ensure_entitlement(int attempts) {
    QPointer<PayHandler> self(this);
    if (terms_held) co_return true;
    if (VxContext::inst()->account_token.isEmpty()) {
        init_loacl_entitlement();
        co_return terms_held;
    }
    // The flag is tested before each fetch, so terms applied elsewhere during a wait also end the
    // loop. Failed fetches follow one another without a pause.
    for (int attempt = 0; attempt < attempts && !terms_held; ++attempt) {
        VxModal::inst()->hide_toast();
        co_await get_user_entitlement();
        if (!self) co_return false;
    }
    co_return terms_held;
}

void PayHandler::_listen_to(StoreIdentity* store) {
    // Connecting the same store twice would deliver each of its answers twice.
    if (_store == store) return;
    if (_store) disconnect(_store, nullptr, this, nullptr);
    _store = store;
    // The old store is disconnected and can no longer answer, so its outstanding requests are
    // forgotten.
    _pending_requests = 0;
    connect(store, &StoreIdentity::app_transaction_received, this, &PayHandler::_on_store_answer);
    connect(store, &StoreIdentity::iap_no_authentication_error, this, &PayHandler::_on_store_failure);
    connect(store, &StoreIdentity::iap_error, this, [this](const QString&) { _on_store_failure(); });
}

void PayHandler::get_app_transaction() {
    StoreIdentity* store = StoreIdentity::inst();
    if (!store->is_present()) {
        // Deferred, so a caller that connects or starts waiting just after this call still hears
        // the signal.
        QTimer::singleShot(0, this, [this] { emit transaction_update(); });
        return;
    }
    _listen_to(store);
    // Counted before the call, so a store that answers from within it finds its request counted.
    ++_pending_requests;
    store->get_app_transaction();
}

void PayHandler::drop_app_transaction_request() {
    if (_pending_requests > 0) --_pending_requests;
}

void PayHandler::_on_store_answer(const QString& jws_representation, const QString& environment) {
    // An answer after a dropped request finds the count at 0 and leaves it there, but its identity
    // is still stored.
    if (_pending_requests > 0) --_pending_requests;
    if (AccountHandler* account = _account_handler()) account->change_url(environment);
    // An empty answer keeps an identity received earlier.
    if (!jws_representation.isEmpty()) transaction_id = jws_representation;
    emit transaction_update();
}

void PayHandler::_on_store_failure() {
    // Every failure answers an outstanding request, whether or not a token is held, so the
    // sign-in waiting for it goes on.
    if (_pending_requests == 0) return;
    _on_store_answer(QString(), QString());
}
