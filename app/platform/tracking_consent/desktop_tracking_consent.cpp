#include "platform/tracking_consent/desktop_tracking_consent.h"

#include <QTimer>

void DesktopTrackingConsent::request_permission() {
    QTimer::singleShot(0, this, [this] { emit tracking_permission_updated(RESTRICTED); });
}
