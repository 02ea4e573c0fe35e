#pragma once

#include <memory>

// Whether the device is a tablet. Only the Apple platforms say so, through their platform core
// plugin's `is_ipad`; the other platforms have no source and the app treats them as phones or
// desktops. Desktop builds: see DesktopTabletInfo.
class TabletInfo {
public:
    virtual ~TabletInfo() = default;

    // Whether the plugin that answers is present on this platform.
    virtual bool is_present() const = 0;
    // The device is an iPad (asked only when the plugin is present).
    virtual bool is_ipad() const = 0;

    // The installed source (the desktop one until something else is installed).
    static TabletInfo* inst();
    // Replaces the installed source (the previous one is destroyed).
    static void install(std::unique_ptr<TabletInfo> source);
};
