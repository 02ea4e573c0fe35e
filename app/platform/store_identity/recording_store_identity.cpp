#include "platform/store_identity/recording_store_identity.h"

#include <QTimer>

void RecordingStoreIdentity::get_app_transaction() {
    ++_requests;
    if (_auto == Auto::None) return;
    QTimer::singleShot(0, this, [this] {
        switch (_auto) {
        case Auto::Answer: answer(_jws, _environment); break;
        case Auto::NoAuthentication: fail_no_authentication(); break;
        case Auto::Error: fail(QStringLiteral("store error")); break;
        case Auto::None: break;
        }
    });
}

void RecordingStoreIdentity::set_auto_answer(const QString& jws, const QString& environment) {
    _auto = Auto::Answer;
    _jws = jws;
    _environment = environment;
}

void RecordingStoreIdentity::set_auto_failure(Auto failure) { _auto = failure; }
