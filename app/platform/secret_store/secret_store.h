#pragma once

#include <QString>
#include <functional>
#include <memory>

// Where secrets (the sign-in token) live, away from the app's plain files. The app installs the
// operating system's store at start; tests install a memory or file double and never reach the
// system keychain. Until something is installed, secrets are held in memory for the run.
//
// Implementations never log a value.
class SecretStore {
public:
    // Told, on the thread that wrote, once the store has answered a write: whether the value is
    // durable (false: it is kept for this run only).
    using WriteDone = std::function<void(bool durable)>;

    virtual ~SecretStore() = default;

    // The stored value, or the empty text when none is stored or the store cannot answer. May
    // wait (boundedly) for a store that answers slowly, but never runs an event loop meanwhile.
    virtual QString read(const QString& key) = 0;

    // Stores the value (an empty value removes the entry) and returns without waiting for the
    // store: later reads in this run return the new value at once. Writes reach the store in
    // their order.
    virtual void write(const QString& key, const QString& value, WriteDone done = {}) = 0;

    // Starts reading `key` now, so that a later read waits less. Stores that answer at once
    // ignore it.
    virtual void prefetch(const QString& key) { Q_UNUSED(key) }

    // The installed store.
    static SecretStore* inst();

    // Replaces the installed store (the previous one is destroyed).
    static void install(std::unique_ptr<SecretStore> store);
};
