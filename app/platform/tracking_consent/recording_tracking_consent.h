#pragma once

#include "platform/tracking_consent/tracking_consent.h"

// Test double of the consent prompt: counts the requests and answers only when the test says so.
class RecordingTrackingConsent : public TrackingConsent {
    Q_OBJECT
public:
    using TrackingConsent::TrackingConsent;

    bool is_present() const override { return true; }
    void request_permission() override { ++requests; }

    // The user's answer to the prompt.
    void answer(int status) { emit tracking_permission_updated(status); }
    // How many listeners wait for an answer.
    int listener_count() const { return receivers(SIGNAL(tracking_permission_updated(int))); }

    int requests = 0;
};
