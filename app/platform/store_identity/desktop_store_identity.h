#pragma once

#include "platform/store_identity/store_identity.h"

// No store on desktop builds: every request is answered, as a deferred call, with an empty text
// and an empty environment.
class DesktopStoreIdentity : public StoreIdentity {
    Q_OBJECT
public:
    using StoreIdentity::StoreIdentity;

    bool is_present() const override { return false; }
    void get_app_transaction() override;
};
