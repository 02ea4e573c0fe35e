/*
 * Keeps the process's one review plugin in a function-local static, made on first use as the
 * desktop one and swapped out through `install`.
 */
#include "platform/in_app_review/in_app_review.h"

#include "platform/in_app_review/desktop_in_app_review.h"

namespace {
std::unique_ptr<InAppReview>& installed() {
    static std::unique_ptr<InAppReview> plugin;
    return plugin;
}
} // namespace

InAppReview* InAppReview::inst() {
    auto& plugin = installed();
    if (!plugin) plugin = std::make_unique<DesktopInAppReview>();
    return plugin.get();
}

void InAppReview::install(std::unique_ptr<InAppReview> plugin) {
    installed() = std::move(plugin);
}
