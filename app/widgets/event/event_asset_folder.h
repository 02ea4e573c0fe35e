#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

// The event asset folder, "activity/<safe event id>" in the app's data directory: what the
// event's detail page and entry form fetch for it (the cover, one language table per language,
// the pictures of the description, the submission groups file). A stored file is used as it
// is; a missing one is fetched from its URL on the content network and written atomically.
//
// Names come from server data and are made safe: only [A-Za-z0-9._-] stays (the rest becomes
// "_"), at most MAX_NAME characters, and "", "." or ".." take the fallback. A name taken from a
// URL carries a short hash of the whole URL, so a new banner, or a second language's
// "content.json", never shows an older file, while the page and the form still share the file
// of one URL.
class EventAssetFolder {
public:
    EventAssetFolder() = delete;

    static constexpr int MAX_NAME = 80;
    static inline const QString UNKNOWN_EVENT = QStringLiteral("unknown_event");
    static inline const QString GROUPS_FILE = QStringLiteral("submission_task_groups.json");

    static QString safe_name(const QString& text, const QString& fallback);
    // Eight hex digits of the URL's MD5.
    static QString url_hash(const QString& url);
    // The URL's last path segment (query removed) made safe, the hash before its extension:
    // "banner.png" gives "banner_1a2b3c4d.png"; an empty segment uses `fallback` the same way.
    static QString file_name_for(const QString& url, const QString& fallback);

    // "<data dir>/activity/<safe id>", with its "i18n" sub-folder created.
    static QString prepare(const QString& event_id);
    // The folder's path relative to the data directory ("activity/<safe id>").
    static QString relative(const QString& event_id);

    // The file at `path`, fetched from `url` when missing: its path, or empty when it is missing
    // and could not be fetched (a failed or empty answer) or written.
    static QCoro::Task<QString> fetch(QString url, QString path);
    // One language table: read from `path` (fetched from `url` when missing) and parsed. A stored
    // table that does not parse is deleted and fetched once more; a fetched one that does not
    // parse is deleted. Empty when there is none.
    static QCoro::Task<QVariantMap> load_table(QString url, QString path);
};
