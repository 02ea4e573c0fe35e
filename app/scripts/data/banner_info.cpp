/*
 * Fills a banner from a dictionary, leaving fields without a key as they were, and splits inner
 * links into page name and parameters.
 */
#include "scripts/data/banner_info.h"

BannerInfo::BannerInfo(const QVariantMap& d, QObject* parent) : QObject(parent) {
    auto text = [&](const char* key, QString& field) {
        if (d.contains(QLatin1String(key))) field = d.value(QLatin1String(key)).toString();
    };
    text("title", title);
    text("description", description);
    text("icon", icon);
    text("type", type);
    text("entry", entry);
}

BannerInfo::InnerLink BannerInfo::parse_inner_link(const QString& entry) {
    const QStringList pieces = entry.split(QLatin1Char('?'));
    InnerLink link;
    link.page_name = pieces.value(0);
    if (pieces.size() < 2) return link;
    // "shop?id=5&tag&a=b=c" yields only id = "5": "tag" splits into one piece and "a=b=c" into
    // three.
    for (const QString& pair : pieces[1].split(QLatin1Char('&'))) {
        const QStringList kv = pair.split(QLatin1Char('='));
        if (kv.size() == 2) link.params.insert(kv[0], kv[1]);
    }
    return link;
}
