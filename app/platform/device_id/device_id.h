#pragma once

#include <QString>
#include <memory>

// The device's unique identity, with which the sign-in identifies the device on Android and
// desktops. It is a secret of the account: never logged.
class DeviceId {
public:
    virtual ~DeviceId() = default;

    virtual QString device_id() = 0;

    // The installed source (the desktop one until something else is installed).
    static DeviceId* inst();
    // Replaces the installed source (the previous one is destroyed).
    static void install(std::unique_ptr<DeviceId> source);
};
