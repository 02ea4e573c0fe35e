/*
 * Keeps a map from each key's file-name prefix to the path that currently holds its dictionary,
 * and reads and writes those files through it. `load` fills the map from the directory listing,
 * `save` repoints it after a successful write, `get_cache` looks a path up in it, and `clear_all`
 * empties it. The map holds paths only, so each `get_cache` goes back to the file. Expiry lives in
 * the file name and is judged only in `load`.
 */
#include "scripts/manager/vx_cache.h"

#include "engine/vx_paths.h"
#include "engine/vx_serialized_file.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/utils/util_time.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

const QHash<CacheKeys, QString> VxCache::PathStartDic = {
    {CacheKeys::MINE, QStringLiteral("mine")},
    {CacheKeys::CREATE_IMAGE, QStringLiteral("image")},
    {CacheKeys::DOWNLOAD_MODEL, QStringLiteral("download")},
    {CacheKeys::HOME, QStringLiteral("home")},
    {CacheKeys::HOME_RECOMMEND, QStringLiteral("homerecommend")},
    {CacheKeys::HOME_GALLERY, QStringLiteral("homegallery")},
    {CacheKeys::MY_TASK_PLACE, QStringLiteral("myTaskPlace")},
    {CacheKeys::MARKS, QStringLiteral("marks")},
};

namespace {

// The prefixes from the longest to the shortest, ties in key order, so that "homerecommend" and
// "homegallery" files are never taken for "home".
const QStringList& prefixes_longest_first() {
    // Built once, at the first call. The result is homerecommend, homegallery, myTaskPlace,
    // download, image, marks, mine, home.
    static const QStringList list = [] {
        QStringList l;
        // Relies on MINE being the first enumerator and MARKS the last: a key added outside that
        // range would never be matched by `load`.
        for (int k = int(CacheKeys::MINE); k <= int(CacheKeys::MARKS); ++k)
            l.append(VxCache::PathStartDic.value(CacheKeys(k)));
        std::stable_sort(l.begin(), l.end(),
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return l;
    }();
    return list;
}

} // namespace

VxCache* VxCache::inst() {
    static VxCache* instance = new VxCache();
    return instance;
}

// The store is looked up when the check runs, not here, so constructing a cache does not create
// it.
VxCache::VxCache() : _migration_check([] { TaskPlacePaginationManager::inst()->check_and_migrate(); }) {}

QString VxCache::cache_dir() {
    return vx::data_path(QStringLiteral("data_cache"));
}

// A key without an entry gives an empty prefix, which `save` and `get_cache` take as invalid.
QString VxCache::prefix_of(CacheKeys key) {
    return PathStartDic.value(key);
}

QString VxCache::mapped_path(CacheKeys key) const {
    return _vx_path_map.value(prefix_of(key));
}

void VxCache::set_migration_check(std::function<void()> check) {
    _migration_check = std::move(check);
}

void VxCache::load() {
    const QString dir_path = cache_dir();
    QDir dir(dir_path);
    if (!dir.exists()) return;
    if (!dir.isReadable()) {
        qWarning().noquote() << QStringLiteral("ERR: failed to open dir %1").arg(dir_path);
        return;
    }
    // Name order decides between files of one prefix, since a later insert replaces an earlier
    // one: "home_2030.data" sorts after "home.data" ('.' comes before '_') and wins.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // These names also start with "myTaskPlace", so without this skip "page" would be taken
        // for an expiry.
        if (name.startsWith(TaskPlacePaginationManager::PAGE_FILE_PREFIX)) continue;
        // Only complete cache files: a temporary file left by a save that was cut short
        // ("home.data.<hex>.part", swept at start-up with the data directory's others) must
        // not shadow the file it would have replaced.
        if (!name.endsWith(QLatin1String(".data"))) continue;
        for (const QString& prefix : prefixes_longest_first()) {
            if (!name.startsWith(prefix)) continue;
            // "home_2030-01-01T00:00:00.data" gives "home" and "2030-01-01T00:00:00.data". Cutting
            // at the last dot leaves the time, even one with fractional seconds.
            const QStringList parts = name.split(QLatin1Char('_'));
            if (parts.size() > 1) {
                QString expiry = parts.at(1);
                const qsizetype dot = expiry.lastIndexOf(QLatin1Char('.'));
                if (dot >= 0) expiry.truncate(dot);
                if (UtilTime::is_expired_by_datetime_string(expiry) || expiry.isEmpty()) {
                    QFile::remove(entry.absoluteFilePath());
                    break;
                }
            }
            _vx_path_map.insert(prefix, entry.absoluteFilePath());
            break;
        }
    }
    // Not reached when the directory is missing or unreadable. An empty function turns the check
    // off.
    if (_migration_check) _migration_check();
}

void VxCache::save(CacheKeys key, const QVariantMap& data, const QString& expired_at) {
    const QString dir_path = cache_dir();
    if (!QDir().mkpath(dir_path)) {
        qWarning().noquote() << "ERR: failed to create cache dir";
        return;
    }
    const QString prefix = prefix_of(key);
    if (prefix.isEmpty()) {
        qWarning().noquote() << QStringLiteral("ERR: invalid cache key %1").arg(int(key));
        return;
    }
    // The expiry goes into the name unchanged and must hold no underscore, because `load` reads it
    // only up to the next one.
    const QString file_name = expired_at.isEmpty() ? QStringLiteral("%1.data").arg(prefix)
                                                   : QStringLiteral("%1_%2.data").arg(prefix, expired_at);
    const QString path = dir_path + QLatin1Char('/') + file_name;
    // Taken before the insert below overwrites it.
    const QString previous = _vx_path_map.value(prefix);
    if (!vx::write_serialized(path, data)) return; // said on the console; the old file stays
    _vx_path_map.insert(prefix, path);
    // The old expiry file goes only once its replacement is complete.
    if (!expired_at.isEmpty() && !previous.isEmpty() && previous != path) QFile::remove(previous);
}

QVariantMap VxCache::get_cache(CacheKeys key) const {
    const QString prefix = prefix_of(key);
    if (prefix.isEmpty()) return {};
    QString path = _vx_path_map.value(prefix);
    // With nothing mapped, the undated name is tried, so an undated file can be read even before
    // `load` has run.
    if (path.isEmpty()) path = cache_dir() + QLatin1Char('/') + prefix + QStringLiteral(".data");
    const vx::SerializedRead read = vx::read_serialized(path);
    switch (read.status) {
    case vx::SerializedStatus::Ok:
        return read.data;
    // Having no file yet is an ordinary case, so it is not logged, unlike the two failures below.
    case vx::SerializedStatus::Missing:
        return {};
    case vx::SerializedStatus::CannotOpen:
        qWarning().noquote() << QStringLiteral("ERR: failed to open cache file %1").arg(path);
        return {};
    case vx::SerializedStatus::Undecodable:
        qWarning().noquote() << QStringLiteral("ERR: cannot decode cache file %1").arg(path);
        return {};
    }
    return {};
}

void VxCache::clear_all() {
    const QString dir_path = cache_dir();
    QDir dir(dir_path);
    if (dir.exists()) {
        if (!dir.isReadable()) {
            qWarning().noquote() << QStringLiteral("ERR: failed to open dir %1").arg(dir_path);
        } else {
            for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
                QFile::remove(entry.absoluteFilePath());
        }
    }
    // Cleared even when the directory could not be listed; lookups then fall back to the undated
    // names.
    _vx_path_map.clear();
}
