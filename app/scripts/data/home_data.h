#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The built-in home feed: a complete featured answer of 36 works, and the ids of the tasks whose
// covers and normal maps are app resources ("assets/imgs/featured/cover/<id>.jpg" and
// "<id>-normal.jpg"). It lets the feed show cards on a first start before any page was fetched,
// and lends its placeholders and local covers to the service's entries of the same tasks.
// Read once from "assets/data/home_featured.json" (made with the pictures by their generator);
// the cover addresses take the configured content base.
class HomeData {
public:
    HomeData() = delete;

    // {"code": 0, "data": {"featured": [36 entries], "has_more": false}}.
    static QVariantMap FaturedList();
    // The 36 task ids, in another order than the entries.
    static const QStringList& FaturedTaskIds();
    static bool has_local_cover(const QString& task_id);

    static QString cover_resource(const QString& task_id);   // ":/assets/imgs/featured/cover/<id>.jpg"
    static QString normal_resource(const QString& task_id);  // ":/assets/imgs/featured/cover/<id>-normal.jpg"

    // Hands the built-in feed to the home list and the featured record to the lists.
    static void install();
};
