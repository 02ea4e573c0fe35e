#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class PayHandler;

// The silent sign-in: whenever an operation needs the service and no token is held, the device
// signs in with its store identity (iOS) or its device identity (everywhere else). It also
// switches between the production and the staging API base, decides once a day whether the
// check-in dialog opens, and adds and removes images of the user's collection.
//
// A lazily created singleton. Everything runs on the main thread; `is_submitting` is the only
// guard, so a caller that arrives during a sign-in gets false at once.
class AccountHandler : public QObject {
    Q_OBJECT
public:
    // How long the iOS sign-in waits for the store's answer before it gives up.
    static constexpr int DEFAULT_STORE_WAIT_MS = 15000;

    static AccountHandler* inst();

    // The app uses inst(); tests build their own to let one go mid-sign-in.
    explicit AccountHandler(QObject* parent = nullptr);

    // True while a sign-in runs.
    bool is_submitting = false;

    // True when no token is held.
    static bool is_not_login();

    // Signs in when needed. True when the sign-in succeeded or, unforced, a token was already
    // held; false when it failed or another sign-in is under way (which is not awaited).
    // `force` signs in again although a token exists; `change_loading` false keeps the loading
    // overlay hidden. A failed request shows the retry view (not on iOS without an identity);
    // the held token is only ever replaced by a new, well-formed one.
    QCoro::Task<bool> on_login(bool force = false, bool change_loading = true);

    // The server environment: "Sandbox" selects the staging API base, anything else the
    // production one; Android always uses production. A changed environment is saved.
    void change_url(const QString& new_env);

    // Decides whether the daily check-in dialog opens, and opens it. True when it opened.
    QCoro::Task<bool> get_check_status(bool force = false);

    // Opens the check-in dialog with a check-in record (empty: the first day is next).
    void show_checkin_dialog(const QVariantMap& params);

    // Adds (`collect` true) or removes an image of the user's collection; on success the
    // context's collected and un-collected lists follow and are saved. The caller shows toasts.
    QCoro::Task<VxResponse> toggle_collection_img(QString url, bool collect);

    // The wait for the store's answer; tests shorten it.
    static void set_store_wait_ms(int ms);
    static int store_wait_ms();

signals:
    // The end of every sign-in attempt that passed the busy guard and the token test.
    void login_finished();

private:
    PayHandler* _pay_handler();
    // The store identity, asking the store first when none is held; empty when the store has
    // none or did not answer in time. Empty, too, when this handler is gone meanwhile.
    QCoro::Task<QString> _wait_store_identity();
    void _show_retry_view(bool force, bool change_loading);

    QPointer<PayHandler> _pay;
    static inline int _store_wait_ms = DEFAULT_STORE_WAIT_MS;
};
