#pragma once

#include <QString>
#include <memory>

// Where secrets (the sign-in token) live, away from the app's plain files. The app installs the
// operating system's store at start; tests install a memory or file double and never reach the
// system keychain. Until something is installed, secrets are held in memory for the run.
//
// Implementations never log a value.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The stored value, or the empty text when none is stored or the store cannot answer.
    virtual QString read(const QString& key) = 0;

    // Stores the value; an empty value removes the entry. Returns false when the value could not
    // be made durable (it is still returned by later reads in this run).
    virtual bool write(const QString& key, const QString& value) = 0;

    // The installed store.
    static SecretStore* inst();

    // Replaces the installed store (the previous one is destroyed).
    static void install(std::unique_ptr<SecretStore> store);
};
