/*
 * Keeps saved scenes in page files and an index file that names the pages from front to back; a
 * new scene goes to the front of the first page, or onto a new first page once that one is full.
 * Reads pass through in-memory copies of index and pages, which are dropped when the data
 * directory changes. Writes reach the disk before the memory copy, and a page is written before
 * the index names it and leaves the index before its file is removed. Paged loading resumes by
 * page name, and removed pages are remembered so that an older cursor still leads on. A separate
 * registry maps scene ids to their live info objects.
 */
#include "scripts/manager/task_place_pagination_manager.h"

#include "engine/vx_serialized_file.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/vx_cache.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The function stays empty until set_clock() fills it, and now_ms() then uses the system time.
std::function<qint64()>& clock_fn() {
    static std::function<qint64()> fn;
    return fn;
}

qint64 now_ms() {
    return clock_fn() ? clock_fn()() : QDateTime::currentMSecsSinceEpoch();
}

const QString LIST = QStringLiteral("list");
const QString SCENES = QStringLiteral("scenes");

// Maps, lists, text, numbers and flags only: nothing a file could make the reader build.
bool is_plain(const QVariant& v, int depth = 0) {
    // Bounds the recursion, so deeply nested data is refused instead of using up the stack.
    if (depth > 32) return false;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    // Needed for the store's own index, whose page list is kept as a QStringList.
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = v.toList();
        return std::all_of(list.cbegin(), list.cend(), [depth](const QVariant& e) { return is_plain(e, depth + 1); });
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = v.toMap();
        return std::all_of(map.cbegin(), map.cend(), [depth](const QVariant& e) { return is_plain(e, depth + 1); });
    }
    default:
        return false;
    }
}

// The record as plain values: JSON objects and arrays (task snapshots carry them) become maps and
// lists, anything JSON cannot hold is dropped.
QVariantMap plain_record(const QVariantMap& record) {
    // A record that is already plain skips the trip through JSON, which can change number types,
    // for instance int to a 64-bit integer.
    if (is_plain(record)) return record;
    return QJsonValue::fromVariant(record).toVariant().toMap();
}

QString id_of(const QVariant& record) {
    return record.toMap().value(QStringLiteral("id")).toString();
}

} // namespace

TaskPlacePaginationManager* TaskPlacePaginationManager::inst() {
    static TaskPlacePaginationManager* instance = new TaskPlacePaginationManager();
    return instance;
}

void TaskPlacePaginationManager::set_clock(std::function<qint64()> clock) {
    clock_fn() = std::move(clock);
}

// Only digits may stand between prefix and suffix, so a name taken from a file cannot carry a path
// separator. Nineteen digits are as many as the largest qint64 has.
bool TaskPlacePaginationManager::is_page_name(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^myTaskPlace_page_[0-9]{1,19}\\.data$"));
    return pattern.match(name).hasMatch();
}

QString TaskPlacePaginationManager::_dir() {
    return VxCache::cache_dir();
}

// Has to run before a cache is consulted. The record of removed pages is dropped too, since page
// names of another directory mean nothing here.
void TaskPlacePaginationManager::_follow_dir() {
    // The caches belong to one data directory (tests move it between cases).
    const QString dir = _dir();
    if (dir == _cached_dir) return;
    clear_cache();
    _removed.clear();
    _cached_dir = dir;
}

// `_removed` is kept, so cursors handed out earlier still resolve after the files are read again.
void TaskPlacePaginationManager::clear_cache() {
    _index_cache.clear();
    _page_cache.clear();
}

// The returned reference is the cache itself. Methods that change the index work on a copy and
// hand it to _write_index(), so a failed write leaves the cache as it was.
QVariantMap& TaskPlacePaginationManager::_index() {
    _follow_dir();
    // A loaded index always holds the list entry, even with no pages, so an empty map means it has
    // not been read yet.
    if (!_index_cache.isEmpty()) return _index_cache;
    const QString path = _dir() + QLatin1Char('/') + INDEX_FILE_NAME;
    const vx::SerializedRead read = vx::read_serialized(path);
    QVariantMap index;
    if (read.status == vx::SerializedStatus::Ok && is_plain(read.data)) {
        // A missing file falls through without a warning and yields an index with no pages, as on
        // a first start.
        index = read.data;
    } else if (read.status != vx::SerializedStatus::Missing) {
        qWarning().noquote() << QStringLiteral("ERR: failed to open index file %1").arg(path);
        // The pages are still on disk: list them newest first (their names carry their creation
        // time), so the next write of the index does not lose every scene.
        QStringList found = QDir(_dir()).entryList({PAGE_FILE_PREFIX + QStringLiteral("*.data")}, QDir::Files);
        found.erase(std::remove_if(found.begin(), found.end(), [](const QString& n) { return !is_page_name(n); }),
                    found.end());
        std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
            // A longer number is a later time, so length is compared first: 1000 comes before 999,
            // while plain text order would put 999 in front.
            return a.size() != b.size() ? a.size() > b.size() : a > b;
        });
        index.insert(LIST, found);
        // Keeps check_and_migrate() from importing the old file again when no page was found,
        // which would bring back scenes deleted since.
        index.insert(QStringLiteral("migrated"), true);
    }
    // Names the store may not touch are left out.
    QStringList pages;
    for (const QVariant& v : index.value(LIST).toList()) {
        const QString name = v.toString();
        // Duplicates are dropped as well, because a page listed twice would show its scenes twice.
        if (is_page_name(name) && !pages.contains(name)) pages.append(name);
        else qWarning().noquote() << QStringLiteral("WARN: index entry %1 is not a page file, ignored").arg(name);
    }
    index.insert(LIST, pages);
    _index_cache = index;
    return _index_cache;
}

QStringList TaskPlacePaginationManager::_pages() {
    return _index().value(LIST).toStringList();
}

// Every outcome returns a map with a scene list, so callers that only read may ignore `how`. Those
// that write need it: a missing page may be filled again, but an unreadable one must not be
// replaced by an empty list.
QVariantMap TaskPlacePaginationManager::_read_page(const QString& name, Read* how) {
    _follow_dir();
    const QVariantMap empty{{SCENES, QVariantList()}};
    if (!is_page_name(name)) {
        if (how) *how = Read::Unreadable;
        return empty;
    }
    // A cached page is not read again, so a change made to the file from outside shows only after
    // clear_cache().
    const auto cached = _page_cache.constFind(name);
    if (cached != _page_cache.constEnd()) {
        if (how) *how = Read::Ok;
        return cached.value();
    }
    const QString path = _dir() + QLatin1Char('/') + name;
    const vx::SerializedRead read = vx::read_serialized(path);
    if (read.status == vx::SerializedStatus::Missing) {
        if (how) *how = Read::Missing;
        return empty;
    }
    if (read.status != vx::SerializedStatus::Ok || !is_plain(read.data)) {
        qWarning().noquote() << QStringLiteral("ERR: failed to open page file %1").arg(path);
        if (how) *how = Read::Unreadable;
        return empty;
    }
    QVariantMap page = read.data;
    if (page.value(SCENES).typeId() != QMetaType::QVariantList) page.insert(SCENES, QVariantList());
    // Only successful reads are cached; a missing or unreadable page is tried again on the next
    // call.
    _page_cache.insert(name, page);
    if (how) *how = Read::Ok;
    return page;
}

bool TaskPlacePaginationManager::_ensure_dir() {
    if (QDir().mkpath(_dir())) return true;
    qWarning().noquote() << "ERR: failed to create cache dir";
    return false;
}

bool TaskPlacePaginationManager::_write_index(const QVariantMap& index) {
    if (!_ensure_dir()) return false;
    if (!vx::write_serialized(_dir() + QLatin1Char('/') + INDEX_FILE_NAME, index)) return false;
    // Set only after the write succeeded, so memory does not run ahead of the disk.
    _index_cache = index;
    return true;
}

bool TaskPlacePaginationManager::_write_page(const QString& name, const QVariantMap& page) {
    if (!is_page_name(name) || !_ensure_dir()) return false;
    if (!vx::write_serialized(_dir() + QLatin1Char('/') + name, page)) return false;
    _page_cache.insert(name, page);
    return true;
}

QString TaskPlacePaginationManager::_new_page_name(const QStringList& taken) {
    qint64 ms = now_ms();
    const QDir dir(_dir());
    for (;; ++ms) {
        const QString name = PAGE_FILE_PREFIX + QString::number(ms) + QStringLiteral(".data");
        // A name must be free in the index, on disk and in the cache. If the clock gives 1000 and
        // that page exists, 1001 is tried next, which also separates pages made within the same
        // millisecond.
        if (!taken.contains(name) && !dir.exists(name) && !_page_cache.contains(name)) return name;
    }
}

bool TaskPlacePaginationManager::save_scene(const QVariantMap& scene_data, bool is_new) {
    const QString id = scene_data.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) {
        qWarning().noquote() << "ERR: scene_data must have id";
        return false;
    }
    const QVariantMap record = plain_record(scene_data);
    // An update replaces the record where it stands, so the scene keeps its position. With
    // `is_new` there is no search, so the caller must know that the id is not stored yet.
    if (!is_new) {
        for (const QString& name : _pages()) {
            Read how = Read::Ok;
            QVariantMap page = _read_page(name, &how);
            if (how != Read::Ok) continue;
            QVariantList scenes = page.value(SCENES).toList();
            for (int i = 0; i < scenes.size(); ++i) {
                if (id_of(scenes[i]) != id) continue;
                scenes[i] = record;
                page.insert(SCENES, scenes);
                return _write_page(name, page);
            }
        }
        qWarning().noquote() << QStringLiteral("WARN: scene %1 not found, treating as new").arg(id);
    }
    return _save_new(record);
}

bool TaskPlacePaginationManager::_save_new(const QVariantMap& record) {
    QVariantMap index = _index();
    QStringList pages = index.value(LIST).toStringList();
    QString target;
    QVariantMap page{{SCENES, QVariantList()}};
    if (!pages.isEmpty()) {
        Read how = Read::Ok;
        const QVariantMap front = _read_page(pages.first(), &how);
        // A front page that exists but cannot be read is never written over.
        if (how != Read::Unreadable && front.value(SCENES).toList().size() < PAGE_SIZE) {
            target = pages.first();
            page = front;
        }
    }
    const bool new_page = target.isEmpty();
    if (new_page) target = _new_page_name(pages);
    QVariantList scenes = page.value(SCENES).toList();
    scenes.prepend(record);
    page.insert(SCENES, scenes);
    // The page is written before the index, so a failure here leaves the index without a name that
    // has no file behind it.
    if (!_write_page(target, page)) return false;
    if (!new_page) return true;
    pages.prepend(target);
    index.insert(LIST, pages);
    if (_write_index(index)) return true;
    // The index does not name the page: take it back, so no scene lives outside the index.
    _page_cache.remove(target);
    QFile::remove(_dir() + QLatin1Char('/') + target);
    return false;
}

bool TaskPlacePaginationManager::delete_scene(const QString& scene_id) {
    QVariantMap index = _index();
    QStringList pages = index.value(LIST).toStringList();
    for (int p = 0; p < pages.size(); ++p) {
        const QString name = pages[p];
        Read how = Read::Ok;
        QVariantMap page = _read_page(name, &how);
        if (how != Read::Ok) continue;
        QVariantList scenes = page.value(SCENES).toList();
        const auto it = std::find_if(scenes.begin(), scenes.end(), [&](const QVariant& r) { return id_of(r) == scene_id; });
        if (it == scenes.end()) continue;
        // This erases from a local copy; if a write below fails, the cached page still holds the
        // scene.
        scenes.erase(it);
        if (!scenes.isEmpty()) {
            page.insert(SCENES, scenes);
            return _write_page(name, page);
        }
        // An emptied page leaves the index first, then the disk.
        pages.removeAt(p);
        index.insert(LIST, pages);
        if (!_write_index(index)) return false;
        // After removeAt(), position `p` holds the page that followed. With pages A, B, C,
        // removing B records C as its successor; removing C records an empty name, which stands
        // for the end of the list.
        _removed.insert(name, p < pages.size() ? pages[p] : QString());
        _page_cache.remove(name);
        QFile::remove(_dir() + QLatin1Char('/') + name);
        return true;
    }
    return false;
}

// Follows successors until a page that was not removed. If A led to B and B was removed later in
// favour of C, a cursor on A resolves to C. The step limit ends the loop should the names form a
// circle.
QString TaskPlacePaginationManager::_resolve(QString name) const {
    for (int guard = 0; guard < 10000 && _removed.contains(name); ++guard) {
        name = _removed.value(name);
        if (name.isEmpty()) break;
    }
    return name;
}

QVariantMap TaskPlacePaginationManager::load_scenes_paginated(int page_index, const QString& next_page) {
    const QStringList pages = _pages();
    QVariantList out;
    int i = std::max(0, page_index);
    bool first = page_index <= 0 && next_page.isEmpty();
    // The name takes precedence over the index because new pages are put in front. If a page is
    // added after the first was shown, index 1 points at the page already shown, while the name
    // finds the right one at index 2. A name that is neither listed nor recorded as removed falls
    // back to `page_index`.
    if (!next_page.isEmpty()) {
        _follow_dir();
        const QString resume = _resolve(next_page);
        // Everything behind the cursor is gone, so the load starts past the last page and returns
        // no scenes and no further page.
        if (resume.isEmpty() && _removed.contains(next_page)) i = int(pages.size());
        else if (pages.contains(resume)) i = int(pages.indexOf(resume));
    }
    if (pages.isEmpty()) i = 0;
    while (i < pages.size()) {
        out += _read_page(pages[i]).value(SCENES).toList();
        ++i;
        // The first load goes on until it has MIN_LOAD_COUNT scenes, since a freshly started front
        // page may hold just one. Later loads return exactly one page.
        if (!first || out.size() >= MIN_LOAD_COUNT) break;
    }
    const bool more = i < pages.size();
    return {{SCENES, out},
            {QStringLiteral("has_more"), more},
            {QStringLiteral("next_page_index"), i},
            {QStringLiteral("next_page"), more ? pages[i] : QString()}};
}

void TaskPlacePaginationManager::check_and_migrate() {
    const QVariantMap& index = _index();
    // The old file is not removed after a migration, so the flag is what prevents a second import
    // once the user has deleted all scenes.
    if (!index.value(LIST).toList().isEmpty() || index.value(QStringLiteral("migrated")).toBool()) return;
    const vx::SerializedRead read = vx::read_serialized(_dir() + QLatin1Char('/') + OLD_FILE_NAME);
    // The index stays unmarked here, so an old file that could not be read is tried again on the
    // next call.
    if (read.status != vx::SerializedStatus::Ok || !is_plain(read.data)) return;
    if (read.data.value(LIST).typeId() == QMetaType::QVariantList) return;
    migrate_from_old_format(read.data);
}

void TaskPlacePaginationManager::migrate_from_old_format(const QVariantMap& old_data) {
    if (old_data.isEmpty()) return;
    if (old_data.value(LIST).typeId() == QMetaType::QVariantList) {
        qInfo().noquote() << "Data is already in new format, skipping migration";
        return;
    }
    qInfo().noquote() << "Migrating from old format to paginated format...";
    QVariantList records;
    // The old format is a map whose values are the scene records; values that are not maps are
    // dropped.
    for (const QVariant& v : old_data)
        if (v.typeId() == QMetaType::QVariantMap) records.append(plain_record(v.toMap()));
    auto number = [](const QVariant& r) {
        bool ok = false;
        const qlonglong n = id_of(r).toLongLong(&ok);
        return ok ? n : 0;
    };
    // Higher numeric ids come first. Ids that are not numbers count as 0, and the stable sort
    // keeps their map order: `20`, `abc`, `10` becomes `20`, `10`, `abc`.
    std::stable_sort(records.begin(), records.end(),
                     [&](const QVariant& a, const QVariant& b) { return number(a) > number(b); });
    QStringList names;
    for (int from = 0; from < records.size(); from += PAGE_SIZE) {
        const QString name = _new_page_name(names);
        // mid() returns a shorter list for the last page when the count is not a multiple of
        // PAGE_SIZE.
        if (!_write_page(name, {{SCENES, records.mid(from, PAGE_SIZE)}})) {
            // Nothing is kept half-migrated: the next start tries again.
            for (const QString& n : std::as_const(names)) {
                _page_cache.remove(n);
                QFile::remove(_dir() + QLatin1Char('/') + n);
            }
            return;
        }
        names.append(name);
    }
    QVariantMap index = _index();
    index.insert(LIST, names);
    // Set even when the old data held no usable records, so the empty result is not worked out
    // again at each start.
    index.insert(QStringLiteral("migrated"), true);
    if (!_write_index(index)) return;
    qInfo().noquote() << QStringLiteral("Migration completed: %1 scenes in %2 pages").arg(records.size()).arg(names.size());
}

// Scans the pages from the front and returns the first match, or an empty map. Pages that cannot
// be read count as having no scenes.
QVariantMap TaskPlacePaginationManager::get_scene(const QString& scene_id) {
    for (const QString& name : _pages())
        for (const QVariant& r : _read_page(name).value(SCENES).toList())
            if (id_of(r) == scene_id) return r.toMap();
    return {};
}

QVariantList TaskPlacePaginationManager::get_all_scenes() {
    QVariantList out;
    for (const QString& name : _pages()) out += _read_page(name).value(SCENES).toList();
    return out;
}

int TaskPlacePaginationManager::get_page_count() {
    return int(_pages().size());
}

// Reads every page that is not cached yet, and leaves out the scenes of pages that cannot be read.
int TaskPlacePaginationManager::get_total_scene_count() {
    return int(get_all_scenes().size());
}

// --- TaskPlaceInfoManager ------------------------------------------------------------------------

TaskPlaceInfoManager* TaskPlaceInfoManager::inst() {
    static TaskPlaceInfoManager* instance = new TaskPlaceInfoManager();
    return instance;
}

TaskPlaceInfo* TaskPlaceInfoManager::get_info(const QString& scene_id) const {
    return _infos.value(scene_id).data();
}

// Replaces an earlier entry for the id without deleting the object it pointed to.
void TaskPlaceInfoManager::register_info(const QString& scene_id, TaskPlaceInfo* info) {
    _infos.insert(scene_id, info);
}

TaskPlaceInfo* TaskPlaceInfoManager::update_info(const QString& scene_id, const QVariantMap& data) {
    TaskPlaceInfo* info = get_info(scene_id);
    if (!info) {
        info = new TaskPlaceInfo();
        // Registered before update_data(), so a lookup of this id made during the update finds
        // this object and does not create a second one.
        register_info(scene_id, info);
    }
    info->update_data(data);
    return info;
}
