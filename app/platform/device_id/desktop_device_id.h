#pragma once

#include "platform/device_id/device_id.h"

// The desktop identity: a hash of the machine's unique id, so the raw machine id never leaves
// the device. A machine without one gets a random identity, kept in `fallback_file` when given
// (otherwise for the run only).
class DesktopDeviceId : public DeviceId {
public:
    explicit DesktopDeviceId(QString fallback_file = QString());

    QString device_id() override;

private:
    QString _fallback_file;
    QString _id;
};
