#pragma once

#include "platform/tablet/tablet_info.h"

// Desktop builds have no Apple platform plugin: nothing answers, and no device is a tablet.
class DesktopTabletInfo : public TabletInfo {
public:
    bool is_present() const override { return false; }
    bool is_ipad() const override { return false; }
};
