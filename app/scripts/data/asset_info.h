#pragma once

#include "scripts/manager/asset_manager.h"

#include <QString>

// The download record of one asset, as `AssetManager::get_info` builds it: where the file comes
// from and where the cache keeps it. A record whose `save_to` is empty was refused (an id or an
// extension that would not stay inside its asset folder); nothing is downloaded for it.
struct AssetInfo {
    QString origin_url;     // the URL the caller gave
    QString url;            // the request URL: the caller's URL or its converted form
    QString save_to;        // absolute path of the file in the cache; empty when refused
    QString url_path;       // marker path "<folder>/<id>_url" beside the file (nothing uses it)
    AssetManager::AssetType type = AssetManager::INPUT_IMG;   // not filled by get_info
    QString extension;      // the file extension used (may be empty)
    int retry_cout = 0;     // retry counter (nothing uses it)

    bool is_valid() const { return !save_to.isEmpty(); }
};
