#include "platform/device_id/device_id.h"

#include "platform/device_id/desktop_device_id.h"

namespace {
std::unique_ptr<DeviceId>& installed() {
    static std::unique_ptr<DeviceId> source;
    return source;
}
} // namespace

DeviceId* DeviceId::inst() {
    auto& source = installed();
    if (!source) source = std::make_unique<DesktopDeviceId>();
    return source.get();
}

void DeviceId::install(std::unique_ptr<DeviceId> source) {
    installed() = std::move(source);
}
