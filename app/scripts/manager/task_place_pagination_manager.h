#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class TaskPlaceInfo;

// The store of saved scenes, in the cache directory beside the cache files: an index file
// ("QuorbTaskPlace.data", {"list": page file names, newest page first}) and page files of at most
// ten scenes each ("myTaskPlace_page_<ms>.data", {"scenes": records, newest first}). Every file is
// a serialized file written atomically, a page before the index that names it, so a kill leaves
// either the old or the new state.
//
// Only names of the form "myTaskPlace_page_<digits>.data" are ever opened, written or deleted,
// whatever the index holds, and a file counts as readable only when it decodes to plain values
// (maps, lists, text, numbers, flags). A front page that exists but cannot be read is left as it
// is: a new scene then opens a new front page. A page name already in the index or on disk takes
// the next free millisecond, so a coarse or stepped-back clock never reuses a name.
//
// The single-file store of earlier versions ("myTaskPlace.data", scene id -> record) is moved
// into pages once: the index then carries "migrated", which later writes keep, so scenes deleted
// after the migration never come back. The old file stays where it is.
//
// Main thread only; every call has finished its files when it returns. The index and the pages
// read or written are cached for the data directory they belong to.
class TaskPlacePaginationManager : public QObject {
    Q_OBJECT
public:
    static constexpr int PAGE_SIZE = 10;
    static constexpr int MIN_LOAD_COUNT = 10;
    static inline const QString INDEX_FILE_NAME = QStringLiteral("QuorbTaskPlace.data");
    static inline const QString PAGE_FILE_PREFIX = QStringLiteral("myTaskPlace_page_");
    static inline const QString OLD_FILE_NAME = QStringLiteral("myTaskPlace.data");

    static TaskPlacePaginationManager* inst();

    // The clock of page names, in Unix milliseconds (tests freeze it); nullptr restores the
    // system clock.
    static void set_clock(std::function<qint64()> clock);

    // Whether a name is one the store may open, write or delete.
    static bool is_page_name(const QString& name);

    // Stores a saved-scene record as a new scene (at the front) or over the stored one with the
    // same "id" (an id no page holds is stored as new). True once the record is on disk.
    bool save_scene(const QVariantMap& scene_data, bool is_new = true);
    // Removes the scene with that id; a page left empty is deleted. True when a scene went.
    bool delete_scene(const QString& scene_id);

    // {"scenes", "has_more", "next_page_index", "next_page"}. The first load (page 0, no name)
    // gathers whole pages until it holds MIN_LOAD_COUNT scenes; a later load reads one page.
    // "next_page" names the next unread page: a later call given it starts at that page wherever
    // it has moved since (pages added at the front or removed), else at `page_index`.
    QVariantMap load_scenes_paginated(int page_index = 0, const QString& next_page = QString());

    // Called once at start-up by the cache: migrates the old store when no migration ran yet
    // and the index lists no page.
    void check_and_migrate();
    // Turns the old store's dictionary into page files of ten, newest id first.
    void migrate_from_old_format(const QVariantMap& old_data);

    QVariantMap get_scene(const QString& scene_id);
    QVariantList get_all_scenes();
    int get_page_count();
    int get_total_scene_count();
    // Forgets the cached index and pages.
    void clear_cache();

private:
    TaskPlacePaginationManager() = default;

    enum class Read { Ok, Missing, Unreadable };
    QString _dir();
    void _follow_dir();
    QVariantMap& _index();
    QStringList _pages();
    // The page's dictionary ({"scenes": []} when it cannot be read), and how the read went.
    QVariantMap _read_page(const QString& name, Read* how = nullptr);
    bool _write_index(const QVariantMap& index);
    bool _write_page(const QString& name, const QVariantMap& page);
    bool _ensure_dir();
    QString _new_page_name(const QStringList& taken);
    bool _save_new(const QVariantMap& record);
    // The page name a paging call should resume at, following pages removed since.
    QString _resolve(QString name) const;

    QString _cached_dir;
    QVariantMap _index_cache;
    QHash<QString, QVariantMap> _page_cache;
    // A page removed once empty -> the page that followed it then ("" at the end).
    QHash<QString, QString> _removed;
};

// A registry of the shared saved-scene records by scene id (records it creates live for the
// run; registered ones are dropped when freed).
class TaskPlaceInfoManager {
public:
    static TaskPlaceInfoManager* inst();
    TaskPlaceInfo* get_info(const QString& scene_id) const;
    void register_info(const QString& scene_id, TaskPlaceInfo* info);
    // Creates and registers a record through update_data when missing, else updates it.
    TaskPlaceInfo* update_info(const QString& scene_id, const QVariantMap& data);

private:
    QHash<QString, QPointer<TaskPlaceInfo>> _infos;
};
