#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The store of saved scenes, in the cache directory beside the cache files: an index file and
// page files of ten scenes. The cache never maps or deletes these files.
//
// Until scene saving arrives the store is empty: it migrates nothing, pages no scenes and
// deletes nothing.
class TaskPlacePaginationManager : public QObject {
    Q_OBJECT
public:
    static inline const QString INDEX_FILE_NAME = QStringLiteral("QuorbTaskPlace.data");
    static inline const QString PAGE_FILE_PREFIX = QStringLiteral("myTaskPlace_page_");

    static TaskPlacePaginationManager* inst();

    // Moves the single-file store of earlier versions into page files; called once at the end of
    // the cache directory's mapping.
    virtual void check_and_migrate() {}

    // {"scenes": [...], "has_more": bool, "next_page_index": int}, newest first.
    virtual QVariantMap load_scenes_paginated(int page_index = 0);

    virtual void delete_scene(const QString& scene_id) { Q_UNUSED(scene_id); }

protected:
    TaskPlacePaginationManager() = default;
};
