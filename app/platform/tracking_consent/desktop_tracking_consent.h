#pragma once

#include "platform/tracking_consent/tracking_consent.h"

// No tracking consent on desktop builds: nothing asks, and a request is answered at once (as a
// deferred call) with "restricted", the answer of a system where the app may not ask.
class DesktopTrackingConsent : public TrackingConsent {
    Q_OBJECT
public:
    using TrackingConsent::TrackingConsent;

    bool is_present() const override { return false; }
    void request_permission() override;
};
