/*
 * Holds the one installed builder in a function-local static that owns it, empty until install()
 * first runs.
 */
#include "prefab/login_retry_view.h"

namespace {
std::unique_ptr<LoginRetryView>& installed() {
    static std::unique_ptr<LoginRetryView> builder;
    return builder;
}
} // namespace

LoginRetryView* LoginRetryView::inst() {
    return installed().get();
}

void LoginRetryView::install(std::unique_ptr<LoginRetryView> builder) {
    installed() = std::move(builder);
}
