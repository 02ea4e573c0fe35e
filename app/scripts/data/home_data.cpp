/*
 * Loads the bundled home feed from a JSON resource on first use and hands it out in the shape of a
 * service answer. The loaded table stays unchanged for the rest of the run, and full cover
 * addresses are made on a copy per call. install() connects it to the flow view, which asks for
 * the feed through a callback.
 */
#include "scripts/data/home_data.h"

#include "scripts/data/featured_info.h"
#include "scripts/env.h"
#include "widgets/list/vx_flow_view.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Table {
    QVariantList featured; // "cover" relative to the content base
    QStringList task_ids;
    QSet<QString> id_set;
};

const Table& table() {
    static const Table t = [] {
        Table out;
        QFile f(QStringLiteral(":/assets/data/home_featured.json"));
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning("the built-in home feed is missing from the resources");
            // The empty table is kept too: the static is initialised once, so a failed open is not
            // tried again.
            return out;
        }
        const QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
        out.featured = doc.value(QStringLiteral("featured")).toArray().toVariantList();
        for (const QJsonValue& v : doc.value(QStringLiteral("task_ids")).toArray()) out.task_ids << v.toString();
        // The list keeps the file's order; the set answers has_local_cover without a search
        // through it.
        out.id_set = QSet<QString>(out.task_ids.cbegin(), out.task_ids.cend());
        return out;
    }();
    return t;
}

} // namespace

QVariantMap HomeData::FaturedList() {
    // Works on a copy, since prefixing the shared table would add the content base again on the
    // next call.
    QVariantList featured = table().featured;
    for (QVariant& e : featured) {
        QVariantMap m = e.toMap();
        m.insert(QStringLiteral("cover"), Env::CDN_URL + QLatin1Char('/') + m.value(QStringLiteral("cover")).toString());
        e = m;
    }
    return {{QStringLiteral("code"), 0},
            {QStringLiteral("data"),
             QVariantMap{{QStringLiteral("featured"), featured}, {QStringLiteral("has_more"), false}}}};
}

const QStringList& HomeData::FaturedTaskIds() { return table().task_ids; }

bool HomeData::has_local_cover(const QString& task_id) { return table().id_set.contains(task_id); }

QString HomeData::cover_resource(const QString& task_id) {
    return QStringLiteral(":/assets/imgs/featured/cover/%1.jpg").arg(task_id);
}

QString HomeData::normal_resource(const QString& task_id) {
    return QStringLiteral(":/assets/imgs/featured/cover/%1-normal.jpg").arg(task_id);
}

void HomeData::install() {
    // The view gets the inner object, without the "code" wrapper.
    VxFlowView::set_builtin_feed_provider([] { return FaturedList().value(QStringLiteral("data")).toMap(); });
    FeaturedInfo::register_record();
}
