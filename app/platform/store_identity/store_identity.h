#pragma once

#include <QObject>
#include <QString>
#include <memory>

// The app store's signed app transaction (iOS and macOS), which the sign-in uses as the identity
// of the store account. Every request is answered exactly once: with the signed text and the
// store environment ("Sandbox" for the store's test environment), or with one of the failures.
// Desktop builds have no store: see DesktopStoreIdentity.
class StoreIdentity : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether a store plugin is present on this platform.
    virtual bool is_present() const = 0;
    // Asks the store for the app transaction; the answer comes later through a signal.
    virtual void get_app_transaction() = 0;

    // The installed store (the desktop one until something else is installed).
    static StoreIdentity* inst();
    // Replaces the installed store (the previous one is destroyed).
    static void install(std::unique_ptr<StoreIdentity> store);

signals:
    void app_transaction_received(const QString& jws_representation, const QString& environment);
    // The user is not signed in to the store.
    void iap_no_authentication_error();
    // Any other store failure.
    void iap_error(const QString& message);
};
