#include "prefab/pay_handler.h"

#include "scripts/data/account_info.h"
#include "scripts/network/user_network.h"
#include "scripts/vx_context.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>

#include <cmath>

namespace {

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
    static QPointer<PayHandler> handler;
    if (!handler) handler = new PayHandler(QCoreApplication::instance());
    return handler;
}

PayHandler::PayHandler(QObject* parent) : QObject(parent) {}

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
