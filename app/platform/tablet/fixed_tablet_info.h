#pragma once

#include "platform/tablet/tablet_info.h"

// Test double: a plugin present or not, on an iPad or not; counts the questions.
class FixedTabletInfo : public TabletInfo {
public:
    FixedTabletInfo(bool present, bool ipad) : _present(present), _ipad(ipad) {}

    bool is_present() const override { return _present; }
    bool is_ipad() const override {
        ++asked;
        return _ipad;
    }

    mutable int asked = 0;

private:
    bool _present;
    bool _ipad;
};
