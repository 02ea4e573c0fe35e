#include "platform/share_sheet/share_sheet.h"

#include "platform/share_sheet/desktop_share_sheet.h"

namespace {
std::unique_ptr<ShareSheet>& installed() {
    static std::unique_ptr<ShareSheet> sheet;
    return sheet;
}
} // namespace

ShareSheet* ShareSheet::inst() {
    auto& sheet = installed();
    if (!sheet) sheet = std::make_unique<DesktopShareSheet>();
    return sheet.get();
}

void ShareSheet::install(std::unique_ptr<ShareSheet> sheet) {
    installed() = std::move(sheet);
}
