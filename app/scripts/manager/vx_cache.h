#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

// The keys of the cache, one file each.
enum class CacheKeys {
    MINE,
    CREATE_IMAGE,
    DOWNLOAD_MODEL,
    HOME,
    HOME_RECOMMEND,
    HOME_GALLERY,
    MY_TASK_PLACE,
    MARKS,
};

// Keyed dictionaries on disk, one serialized file per key in "data_cache" of the data directory:
// created images, downloads and bookmarks, and the last answers of the home feed, the
// recommendations and the gallery. A file name may carry an expiry ("home_<ISO time>.data"),
// after which the file is deleted at the next load. The saved-scene store keeps its own files in
// the same directory; the cache never maps or deletes them on load.
class VxCache : public QObject {
    Q_OBJECT
public:
    using CacheKeys = ::CacheKeys;
    using enum ::CacheKeys;

    static VxCache* inst();
    VxCache();

    // The file-name prefix of each key.
    static const QHash<CacheKeys, QString> PathStartDic;

    // The cache directory inside the current data directory.
    static QString cache_dir();

    // Maps the directory (deleting expired files) and runs the saved-scene migration check.
    void load();

    // Writes the dictionary of a key, optionally with an expiry (an ISO date and time). The
    // write is atomic: a failure leaves the previous file, and an older expiry file of the key
    // is deleted only once the new one is complete.
    void save(CacheKeys key, const QVariantMap& data, const QString& expired_at = QString());

    // The dictionary of a key; empty when there is none or it cannot be read.
    QVariantMap get_cache(CacheKeys key) const;

    // Deletes every file of the cache directory (the saved-scene files too) and empties the map.
    void clear_all();

    // The file currently mapped for a key; empty when none is.
    QString mapped_path(CacheKeys key) const;

    // What `load` runs at its end; by default the saved-scene store's migration check.
    void set_migration_check(std::function<void()> check);

private:
    static QString prefix_of(CacheKeys key);

    QHash<QString, QString> _vx_path_map; // prefix -> path of its current file
    std::function<void()> _migration_check;
};
