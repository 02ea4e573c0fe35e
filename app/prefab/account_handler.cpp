#include "prefab/account_handler.h"

#include "addons/modal/vx_modal.h"
#include "platform/device_id/device_id.h"
#include "prefab/checkin_dialog_factory.h"
#include "prefab/login_retry_view.h"
#include "prefab/pay_handler.h"
#include "scripts/env.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/aio_network.h"
#include "scripts/network/user_network.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QQuickItem>
#include <QTimer>
#include <qcorosignal.h>

namespace {

const QString SANDBOX = QStringLiteral("Sandbox");

// Ends the wait for the store at its answer or at the time-out, whichever comes first. Nobody
// owns it, so the wait ends even when the handlers are freed meanwhile.
class StoreAnswerWait : public QObject {
    Q_OBJECT
public:
    StoreAnswerWait(PayHandler* pay, int timeout_ms) {
        connect(pay, &PayHandler::transaction_update, this, &StoreAnswerWait::finish);
        connect(pay, &QObject::destroyed, this, &StoreAnswerWait::finish);
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] {
            timed_out = true;
            finish();
        });
        _timer.start(timeout_ms);
    }

    bool done = false;
    bool timed_out = false;

signals:
    void finished();

private:
    void finish() {
        if (done) return;
        done = true;
        _timer.stop();
        emit finished();
    }

    QTimer _timer;
};

void hide_loading_if(bool shown) {
    if (shown) VxModal::inst()->hide_loading();
}

} // namespace

AccountHandler* AccountHandler::inst() {
    static QPointer<AccountHandler> handler;
    if (!handler) handler = new AccountHandler(QCoreApplication::instance());
    return handler;
}

AccountHandler::AccountHandler(QObject* parent) : QObject(parent) {
    // The two handlers need each other; the pay handler is taken once the event loop runs, or
    // at once by the first sign-in.
    QTimer::singleShot(0, this, [this] {
        if (!_pay) _pay = PayHandler::inst();
    });
}

void AccountHandler::set_store_wait_ms(int ms) {
    _store_wait_ms = ms;
}

int AccountHandler::store_wait_ms() {
    return _store_wait_ms;
}

bool AccountHandler::is_not_login() {
    return VxContext::inst()->account_token.isEmpty();
}

PayHandler* AccountHandler::_pay_handler() {
    if (!_pay) _pay = PayHandler::inst();
    return _pay;
}

QCoro::Task<QString> AccountHandler::_wait_store_identity() {
    QPointer<AccountHandler> self(this);
    QPointer<PayHandler> pay = _pay_handler();
    if (!pay) co_return QString();
    // Copies: QCoro's co_return moves from a non-const lvalue, which would empty the member.
    if (!pay->transaction_id.isEmpty()) co_return QString(pay->transaction_id);

    // Listen before asking: a store may answer inside the call.
    auto* wait = new StoreAnswerWait(pay, _store_wait_ms);
    pay->get_app_transaction();
    if (!wait->done) co_await qCoro(wait, &StoreAnswerWait::finished);
    const bool timed_out = wait->timed_out;
    wait->deleteLater();
    if (timed_out && pay) pay->drop_app_transaction_request();
    if (!self || !pay) co_return QString();
    if (timed_out) qWarning().noquote() << "sign-in: the store did not answer in time";
    co_return QString(pay->transaction_id);
}

QCoro::Task<bool> AccountHandler::on_login(bool force, bool change_loading) {
    if (is_submitting) co_return false;
    VxContext* context = VxContext::inst();
    if (!force && !context->account_token.isEmpty()) co_return true;

    QPointer<AccountHandler> self(this);
    is_submitting = true;
    if (change_loading) VxModal::inst()->show_loading();
    QPointer<PayHandler> pay = _pay_handler();

    bool changed = false;
    bool may_retry = true;
    // The store is asked on iOS only; elsewhere the store identity is empty.
    QString transaction_id;
    VxResponse response;
    switch (Env::PLATFORM) {
    case DevicePlatform::IOS: {
        const QString identity = co_await _wait_store_identity();
        if (!self) {
            hide_loading_if(change_loading);
            co_return false;
        }
        if (identity.isEmpty()) {
            // No identity to sign in with; the caller reports the failure itself.
            may_retry = false;
            break;
        }
        transaction_id = identity;
        changed = identity != context->last_transaction_id;
        response = co_await UserNetwork::login_for_apple(identity);
        break;
    }
    case DevicePlatform::ANDROID:
        changed = !context->last_transaction_id.isEmpty();
        response = co_await UserNetwork::login_for_android(DeviceId::inst()->device_id());
        break;
    default:
        changed = true;
        response = co_await UserNetwork::login(DeviceId::inst()->device_id());
        break;
    }
    hide_loading_if(change_loading);
    if (!self) co_return false;

    // An answer without a token is no sign-in: keeping the held token (or none) lets the retry
    // view and the next operation try again, instead of signing the user out.
    const QString token = response.json()
                              .value(QStringLiteral("data")).toObject()
                              .value(QStringLiteral("token")).toObject()
                              .value(QStringLiteral("token_str")).toString();
    // The token goes into a header of every later request: one that is not a plain bearer token
    // (a line break would add headers of the sender's choosing) is refused like a missing one.
    const bool well_formed = AioNetwork::is_bearer_token(token);
    if (!token.isEmpty() && !well_formed)
        qWarning().noquote() << "sign-in: the answer's token is malformed; refused";
    const bool succeeded = response.success && !response.data.isEmpty() && well_formed;

    if (succeeded) {
        context->account_token = token;
        // Saved at once, so a kill during the terms fetch keeps the new token.
        context->save();
        if (pay) co_await pay->get_user_entitlement();
        if (!self) co_return false;
        if (pay) pay->get_wallet();
        if (changed) {
            if (context->last_transaction_id != transaction_id) {
                // Another store account: drop the lists that belonged to the previous one.
                context->last_transaction_id = transaction_id;
                context->image_dic.clear();
                VxCache::inst()->save(CacheKeys::CREATE_IMAGE, QVariantMap());
                VxCache::inst()->save(CacheKeys::MINE, QVariantMap());
            }
            emit VxUISignals::inst()->vx_on_login();
        }
        context->save();
    } else if (may_retry) {
        _show_retry_view(force, change_loading);
    }

    is_submitting = false;
    emit login_finished();
    co_return succeeded;
}

void AccountHandler::_show_retry_view(bool force, bool change_loading) {
    LoginRetryView* builder = LoginRetryView::inst();
    if (!builder) {
        qWarning().noquote() << "sign-in failed; no retry view is installed";
        return;
    }
    QPointer<AccountHandler> self(this);
    QQuickItem* view = builder->build([self, force, change_loading] {
        if (self) self->on_login(force, change_loading);
    });
    if (view) VxModal::inst()->show_dialog(view);
}

void AccountHandler::change_url(const QString& new_env) {
    const QString env = Env::PLATFORM == DevicePlatform::ANDROID ? QString() : new_env;
    VxContext* context = VxContext::inst();
    if (context->login_env != env) {
        context->login_env = env;
        context->save();
    }
    Env::inst()->update_base_url(env == SANDBOX ? Env::staging_api_base() : Env::production_api_base());
}

QCoro::Task<bool> AccountHandler::get_check_status(bool force) {
    QPointer<AccountHandler> self(this);
    VxContext* context = VxContext::inst();
    const bool signed_in = !context->account_token.isEmpty();
    const bool today = UtilTime::is_same_day(context->last_checkin_time);

    if (force) {
        QVariantMap record = context->checkin_data;
        if (signed_in && !today) {
            VxModal::inst()->show_loading();
            const VxResponse response = co_await UserNetwork::user_checkin_status();
            VxModal::inst()->hide_loading();
            if (!self) co_return false;
            const QJsonObject data = response.json().value(QStringLiteral("data")).toObject();
            if (response.success && data.value(QStringLiteral("checkin")).isObject()) {
                record = data.value(QStringLiteral("checkin")).toObject().toVariantMap();
                context->checkin_data = record;
                context->last_checkin_time = double(UtilTime::now_unix_seconds());
                context->save();
            } else {
                record.clear();
            }
        }
        show_checkin_dialog(record);
        co_return true;
    }

    if (context->last_checkin_time == 0) {
        // A fresh install: no dialog at the very first decision.
        context->last_checkin_time = 1;
        context->save();
        co_return false;
    }
    if (today) co_return false;

    if (signed_in) {
        const VxResponse response = co_await UserNetwork::user_checkin_status();
        if (!self) co_return false;
        const QJsonObject data = response.json().value(QStringLiteral("data")).toObject();
        const QJsonValue checkin = data.value(QStringLiteral("checkin"));
        if (!response.success || !checkin.isObject()) co_return false;
        const QJsonObject record = checkin.toObject();
        // Checked in already today: nothing changes, so the next decision asks again.
        if (record.value(QStringLiteral("today_checkin")).toBool(false)) co_return false;
        context->checkin_data = record.toVariantMap();
        context->last_checkin_time = double(UtilTime::now_unix_seconds());
        context->save();
        if (record.value(QStringLiteral("num")).toInt(0) >= 7) co_return false;
        show_checkin_dialog(context->checkin_data);
        co_return true;
    }

    context->last_checkin_time = double(UtilTime::now_unix_seconds());
    context->save();
    show_checkin_dialog(QVariantMap());
    co_return true;
}

void AccountHandler::show_checkin_dialog(const QVariantMap& params) {
    CheckinDialogFactory* factory = CheckinDialogFactory::inst();
    if (!factory) {
        qWarning().noquote() << "no check-in dialog is installed";
        return;
    }
    auto info = std::make_shared<DialogInfo>();
    info->params = params;
    info->mask_closeable = false;
    if (QQuickItem* dialog = factory->build(info))
        VxModal::inst()->show_dialog(dialog, CheckinDialogFactory::DIALOG_NAME);
}

QCoro::Task<VxResponse> AccountHandler::toggle_collection_img(QString url, bool collect) {
    QPointer<AccountHandler> self(this);
    // Two statements, not `collect ? co_await a : co_await b`: GCC 12 destroys the result of a
    // co_await inside a conditional expression twice (a double free of the shared body).
    VxResponse response;
    if (collect)
        response = co_await UserNetwork::collect_img(url);
    else
        response = co_await UserNetwork::del_collect_img(url);
    if (!self || !response.success) co_return response;
    VxContext* context = VxContext::inst();
    if (collect) {
        context->collect_imgs.append(url);
        context->uncollect_imgs.removeAll(url);
    } else {
        context->collect_imgs.removeAll(url);
        if (!context->uncollect_imgs.contains(url)) context->uncollect_imgs.append(url);
    }
    context->save();
    co_return response;
}

#include "account_handler.moc"
