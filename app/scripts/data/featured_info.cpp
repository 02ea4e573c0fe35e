/*
 * Fills a record from a loose feed entry, where a missing key leaves the field's default in place,
 * and gives the lists a factory that makes such records by name.
 */
#include "scripts/data/featured_info.h"

#include "widgets/list/list_item_protocol.h"

FeaturedInfo::FeaturedInfo(const QVariantMap& e, QObject* parent) : QObject(parent) {
    auto text = [&](const char* key, QString& field) {
        // A JSON null counts as missing here, so it leaves the field alone.
        const QVariant v = e.value(QLatin1String(key));
        if (v.isValid() && !v.isNull() && v.canConvert<QString>()) field = v.toString();
    };
    text("category", category);
    text("cover", cover);
    text("fid", fid);
    text("title", title);
    if (const QVariant p = e.value(QStringLiteral("priority")); p.isValid() && p.canConvert<int>()) priority = p.toInt();
    for (const QVariant& t : e.value(QStringLiteral("tasks")).toList()) tasks << t.toString();
    thumb_hash = e.value(QStringLiteral("thumb_hash")).toMap();
}

void FeaturedInfo::register_record() {
    ListItemProtocol::register_record_factory(QStringLiteral("FeaturedInfo"), [](const QVariantMap& entry, QObject* parent) {
        return static_cast<QObject*>(new FeaturedInfo(entry, parent));
    });
}
