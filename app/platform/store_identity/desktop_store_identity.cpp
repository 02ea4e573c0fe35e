#include "platform/store_identity/desktop_store_identity.h"

#include <QTimer>

void DesktopStoreIdentity::get_app_transaction() {
    QTimer::singleShot(0, this, [this] { emit app_transaction_received(QString(), QString()); });
}
