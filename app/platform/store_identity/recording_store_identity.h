#pragma once

#include "platform/store_identity/store_identity.h"

// Test double of the store: counts requests and answers when the test says so, or by itself
// (as a deferred call) once an automatic answer is set.
class RecordingStoreIdentity : public StoreIdentity {
    Q_OBJECT
public:
    using StoreIdentity::StoreIdentity;

    enum class Auto { None, Answer, NoAuthentication, Error };

    bool is_present() const override { return true; }
    void get_app_transaction() override;

    // Answer every later request by itself.
    void set_auto_answer(const QString& jws, const QString& environment);
    void set_auto_failure(Auto failure);

    // Answer now.
    void answer(const QString& jws, const QString& environment) {
        emit app_transaction_received(jws, environment);
    }
    void fail_no_authentication() { emit iap_no_authentication_error(); }
    void fail(const QString& message) { emit iap_error(message); }

    int request_count() const { return _requests; }

private:
    int _requests = 0;
    Auto _auto = Auto::None;
    QString _jws;
    QString _environment;
};
