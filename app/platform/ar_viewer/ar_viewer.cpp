/*
 * Holds the one installed viewer and creates the desktop one on demand.
 */
#include "platform/ar_viewer/ar_viewer.h"

#include "platform/ar_viewer/desktop_ar_viewer.h"

namespace {
std::unique_ptr<ArViewer>& installed() {
    static std::unique_ptr<ArViewer> viewer;
    return viewer;
}
} // namespace

ArViewer* ArViewer::inst() {
    auto& viewer = installed();
    if (!viewer) viewer = std::make_unique<DesktopArViewer>();
    return viewer.get();
}

void ArViewer::install(std::unique_ptr<ArViewer> viewer) {
    // Installing null empties the slot, so the next inst() makes a new DesktopArViewer.
    installed() = std::move(viewer);
}
