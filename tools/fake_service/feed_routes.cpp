// Events and the featured feed: public pages of the API, with pictures of the content network.

#include "fake_service_impl.h"

namespace fake {

namespace {

int int_query(const QUrlQuery& q, const QString& key, int fallback) {
    bool ok = false;
    const int v = q.queryItemValue(key).toInt(&ok);
    return ok && v >= 0 ? v : fallback;
}

QString iso(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")); }

} // namespace

QJsonObject FakeService::Impl::event_record(int index) const {
    // Index 1 is the newest. The two newest banners share a file name in different folders.
    const QString cdn = q->cdn_base();
    const QString id = QStringLiteral("ev-%1").arg(index);
    QString banner;
    if (index == 1) banner = cdn + QStringLiteral("/img/events/a/banner_750x300.png");
    else if (index == 2) banner = cdn + QStringLiteral("/img/events/b/banner_750x300.png");
    else banner = cdn + QStringLiteral("/img/events/%1/banner_750x300.png").arg(id);
    const QDateTime created = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC).addDays(-index);
    return QJsonObject{
        {"id", id},
        {"title", QStringLiteral("Event %1").arg(index)},
        {"status", "published"},
        {"start_at", iso(created)},
        {"deadline_at", iso(created.addDays(20))},
        {"end_at", iso(created.addDays(30))},
        {"created_at", iso(created)},
        {"updated_at", iso(created)},
        {"my_submission_id", QJsonValue::Null},
        {"data", QJsonObject{{"title_key", "ACT_TITLE"},
                             {"content", QJsonObject{{"bbcode_key", "ACT_CONTENT_BBCODE"}, {"raw_text_key", "ACT_CONTENT_RAW"}}},
                             {"banner", banner},
                             {"cover", cdn + QStringLiteral("/img/events/%1/cover_600x400.webp").arg(id)},
                             {"i18n", QJsonObject()},
                             {"components", QJsonArray()}}},
        {"config", QJsonObject()},
    };
}

Reply FakeService::Impl::events(const Request& request) {
    const int offset = int_query(request.query, QStringLiteral("offset"), 0);
    const int size = int_query(request.query, QStringLiteral("size"), 10);
    QJsonArray page;
    for (int i = offset; i < event_count && i < offset + size; ++i) page.append(event_record(i + 1));
    QJsonObject data{{"events", page}};
    if (event_has_more) data["has_more"] = offset + size < event_count;
    return Reply::ok(data);
}

QJsonObject FakeService::Impl::featured_entry(int index) {
    const QString url = q->cdn_base() + QStringLiteral("/img/") + picture_name(QStringLiteral("featured"), index) + ".png";
    return QJsonObject{
        {"category", "task"},
        {"cover", url},
        {"description", QStringLiteral("Featured work %1").arg(index)},
        {"fid", QStringLiteral("f-%1").arg(index)},
        {"priority", 1000 - index},
        {"tasks", QJsonArray{QStringLiteral("00000000-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'))}},
        {"title", QStringLiteral("Featured %1").arg(index)},
        {"thumb_hash", thumb_for(url)},
    };
}

Reply FakeService::Impl::featured(const Request& request) {
    const int offset = int_query(request.query, QStringLiteral("offset"), 0);
    const int size = int_query(request.query, QStringLiteral("size"), 10);
    QJsonArray page;
    for (int i = offset; i < featured_count && i < offset + size; ++i) page.append(featured_entry(i + 1));
    return Reply::ok(QJsonObject{{"featured", page}, {"has_more", offset + size < featured_count}});
}

// --- public ---

void FakeService::set_event_count(int count, bool send_has_more) {
    _d->event_count = count;
    _d->event_has_more = send_has_more;
}

void FakeService::set_featured_count(int count) { _d->featured_count = count; }

void FakeService::set_collections(const QString& user_id, const QStringList& image_urls) {
    _d->user(user_id).collections = image_urls;
}

QString FakeService::picture_url(const QString& name) const { return cdn_base() + QStringLiteral("/img/") + name; }

QJsonObject FakeService::thumb_hash_of(const QString& image_url) { return _d->thumb_for(image_url); }

} // namespace fake
