#include "platform/store_identity/store_identity.h"

#include "platform/store_identity/desktop_store_identity.h"

namespace {
std::unique_ptr<StoreIdentity>& installed() {
    static std::unique_ptr<StoreIdentity> store;
    return store;
}
} // namespace

StoreIdentity* StoreIdentity::inst() {
    auto& store = installed();
    if (!store) store = std::make_unique<DesktopStoreIdentity>();
    return store.get();
}

void StoreIdentity::install(std::unique_ptr<StoreIdentity> store) {
    installed() = std::move(store);
}
