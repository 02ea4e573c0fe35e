#include "platform/tablet/tablet_info.h"

#include "platform/tablet/desktop_tablet_info.h"

namespace {
std::unique_ptr<TabletInfo>& installed() {
    static std::unique_ptr<TabletInfo> source;
    return source;
}
} // namespace

TabletInfo* TabletInfo::inst() {
    auto& source = installed();
    if (!source) source = std::make_unique<DesktopTabletInfo>();
    return source.get();
}

void TabletInfo::install(std::unique_ptr<TabletInfo> source) {
    installed() = std::move(source);
}
