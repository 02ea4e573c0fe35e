/*
 * Keeps the one installed dialog builder in a function-local static that owns it; inst() only
 * lends the pointer.
 */
#include "prefab/checkin_dialog_factory.h"

namespace {
std::unique_ptr<CheckinDialogFactory>& installed() {
    static std::unique_ptr<CheckinDialogFactory> factory;
    return factory;
}
} // namespace

CheckinDialogFactory* CheckinDialogFactory::inst() {
    return installed().get();
}

void CheckinDialogFactory::install(std::unique_ptr<CheckinDialogFactory> factory) {
    installed() = std::move(factory);
}
