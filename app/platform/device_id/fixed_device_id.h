#pragma once

#include "platform/device_id/device_id.h"

// Test double: a given identity; counts the reads.
class FixedDeviceId : public DeviceId {
public:
    explicit FixedDeviceId(QString id) : _id(std::move(id)) {}

    QString device_id() override {
        ++reads;
        return _id;
    }
    void set_id(const QString& id) { _id = id; }

    int reads = 0;

private:
    QString _id;
};
