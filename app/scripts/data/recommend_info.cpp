/*
 * Turns a collection's entry into a record and derives the ids under which its files are cached.
 * An id joins a prefix for the file's role with the file name of its source, among other parts, so
 * a changed source name gives a new id. The record factory is registered by a global's
 * initialiser, without a call from elsewhere.
 */
#include "scripts/data/recommend_info.h"

#include "scripts/utils/util_str.h"
#include "widgets/list/list_item_protocol.h"

namespace {
// The lists build collection cards through this factory.
[[maybe_unused]] const bool registered = [] {
    ListItemProtocol::register_record_factory(QStringLiteral("RecommendInfo"), [](const QVariantMap& entry, QObject* parent) {
        return static_cast<QObject*>(new RecommendInfo(entry, parent));
    });
    return true;
}();
} // namespace

RecommendInfo::RecommendInfo(const QVariantMap& d, QObject* parent) : QObject(parent) {
    auto text = [&](const char* key, QString& field) {
        // A key that is present overwrites the field even with null, which reads as empty text.
        if (d.contains(QLatin1String(key))) field = d.value(QLatin1String(key)).toString();
    };
    auto map = [&](const char* key, QVariantMap& field) {
        if (d.contains(QLatin1String(key))) field = d.value(QLatin1String(key)).toMap();
    };
    text("rid", rid);
    text("title", title);
    if (d.contains(QStringLiteral("is_group"))) is_group = d.value(QStringLiteral("is_group")).toBool();
    map("thumb_hash", thumb_hash);
    text("preview_video", preview_video);
    text("preview_video_poster", preview_video_poster);
    map("preview_video_poster_thumb", preview_video_poster_thumb);
    text("detail_video", detail_video);
    text("detail_video_poster", detail_video_poster);
    map("detail_video_poster_thumb", detail_video_poster_thumb);
    text("detail_images", detail_images);
}

QString RecommendInfo::card_poster_id() const {
    // The two-argument arg() fills both places in one pass, so a "%2" inside rid is left as it is.
    return QStringLiteral("p_v_p_%1_%2").arg(rid, UtilStr::get_file_name(preview_video_poster));
}
QString RecommendInfo::card_video_id() const {
    return QStringLiteral("p_v_%1_%2").arg(rid, UtilStr::get_file_name(preview_video));
}
QString RecommendInfo::header_poster_id() const {
    return QStringLiteral("d_v_p_%1_%2").arg(rid, UtilStr::get_file_name(detail_video_poster));
}
QString RecommendInfo::header_video_id() const {
    return QStringLiteral("d_v_%1_%2").arg(title, UtilStr::get_file_name(detail_video));
}

bool RecommendInfo::is_url(const QString& source) {
    // The test is case-sensitive and wants the full scheme; an empty source counts as a local
    // path.
    return source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"));
}
