/*
 * Keeps the process's one secret store in a function-local static, memory-backed until `install`
 * replaces it; secrets held by the replaced store are not carried over.
 */
#include "platform/secret_store/secret_store.h"

#include "platform/secret_store/memory_secret_store.h"

namespace {
std::unique_ptr<SecretStore>& installed() {
    static std::unique_ptr<SecretStore> store;
    return store;
}
} // namespace

SecretStore* SecretStore::inst() {
    auto& store = installed();
    if (!store) store = std::make_unique<MemorySecretStore>();
    return store.get();
}

void SecretStore::install(std::unique_ptr<SecretStore> store) {
    installed() = std::move(store);
}
