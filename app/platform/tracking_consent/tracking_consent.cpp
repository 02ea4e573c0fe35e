#include "platform/tracking_consent/tracking_consent.h"

#include "platform/tracking_consent/desktop_tracking_consent.h"

namespace {
std::unique_ptr<TrackingConsent>& installed() {
    static std::unique_ptr<TrackingConsent> consent;
    return consent;
}
} // namespace

TrackingConsent* TrackingConsent::inst() {
    auto& consent = installed();
    if (!consent) consent = std::make_unique<DesktopTrackingConsent>();
    return consent.get();
}

void TrackingConsent::install(std::unique_ptr<TrackingConsent> consent) {
    installed() = std::move(consent);
}
