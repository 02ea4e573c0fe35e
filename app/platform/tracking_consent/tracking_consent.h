#pragma once

#include <QObject>
#include <memory>

// The system's consent to tracking across apps (iOS). A request shows the system prompt, when
// the system still lets the app ask, and the answer comes later through
// `tracking_permission_updated`. The system may never answer (a prompt asked for while the app
// is not active is dropped), so whoever waits for it bounds the wait. Desktop builds have no such
// consent: see DesktopTrackingConsent.
class TrackingConsent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The system's answers.
    enum Status { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };
    Q_ENUM(Status)

    // Whether the platform asks for tracking consent at all.
    virtual bool is_present() const = 0;
    // Asks for consent; the answer comes later through `tracking_permission_updated`.
    virtual void request_permission() = 0;

    // The installed consent (the desktop one until something else is installed).
    static TrackingConsent* inst();
    // Replaces the installed consent (the previous one is destroyed).
    static void install(std::unique_ptr<TrackingConsent> consent);

signals:
    void tracking_permission_updated(int status);
};
