/*
 * Reads an event from loosely typed dictionary data into flat fields, writes the editable part
 * back, and answers whether its times have passed. The constructor does all the parsing through
 * text_of, object_or_empty and flag, which tolerate missing or mistyped values; create, from_param
 * and update_from_dict all rely on it. Times stay as text in the fields and are parsed by
 * read_time at each question, so an updated field takes effect at once.
 */
#include "scripts/data/event_info.h"

#include "scripts/utils/util_time.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace {

// Tests the exact type, so a string or a list where an object belongs reads as an empty map and
// every lookup in it finds nothing.
QVariantMap object_or_empty(const QVariant& v) {
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

// For strings, toBool would accept any text except empty, "0" and "false"; here only "true"
// counts, so "1" is false while the number 1 is true.
bool flag(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return v.toString() == QLatin1String("true");
    return v.toBool();
}

} // namespace

EventInfo::EventInfo(const QVariantMap& raw, QObject* parent) : QObject(parent) {
    if (raw.isEmpty()) return;
    id = text_of(raw.value(QStringLiteral("id")));
    title = text_of(raw.value(QStringLiteral("title")));
    // Fields guarded by contains keep their initial value when the key is absent; the unguarded
    // ones become empty.
    if (raw.contains(QStringLiteral("status"))) status = text_of(raw.value(QStringLiteral("status")));
    start_at = text_of(raw.value(QStringLiteral("start_at")));
    deadline_at = text_of(raw.value(QStringLiteral("deadline_at")));
    end_at = text_of(raw.value(QStringLiteral("end_at")));
    created_at = text_of(raw.value(QStringLiteral("created_at")));
    updated_at = text_of(raw.value(QStringLiteral("updated_at")));
    my_submission_id = text_of(raw.value(QStringLiteral("my_submission_id")));

    const QVariantMap data = object_or_empty(raw.value(QStringLiteral("data")));
    const QVariantMap config = object_or_empty(raw.value(QStringLiteral("config")));
    if (data.contains(QStringLiteral("title_key"))) title_key = text_of(data.value(QStringLiteral("title_key")));
    const QVariantMap content = object_or_empty(data.value(QStringLiteral("content")));
    if (content.contains(QStringLiteral("bbcode_key"))) bbcode_key = text_of(content.value(QStringLiteral("bbcode_key")));
    if (content.contains(QStringLiteral("raw_text_key")))
        raw_text_key = text_of(content.value(QStringLiteral("raw_text_key")));
    banner = text_of(data.value(QStringLiteral("banner")));
    cover = text_of(data.value(QStringLiteral("cover")));
    i18n = object_or_empty(data.value(QStringLiteral("i18n")));
    // QVariantMap keeps its keys sorted, so this order is alphabetical until set_i18n_order is
    // called.
    i18n_keys = i18n.keys();
    components = data.value(QStringLiteral("components")).toList();

    // The block of "data" when it is a non-empty object, else that of "config".
    QVariantMap reg = object_or_empty(data.value(QStringLiteral("registration")));
    if (reg.isEmpty()) reg = object_or_empty(config.value(QStringLiteral("registration")));
    if (!reg.isEmpty()) {
        registration_email = flag(reg.value(QStringLiteral("email")));
        registration_detail = flag(reg.value(QStringLiteral("detail")));
        if (reg.contains(QStringLiteral("type"))) registration_type = text_of(reg.value(QStringLiteral("type")));
        registration_web_url = text_of(reg.value(QStringLiteral("web_url")));
        registration_button_text_key = text_of(reg.value(QStringLiteral("button_text_key")));
    }
    source_file = text_of(config.value(QStringLiteral("source_file")));
}

EventInfoPtr EventInfo::create(const QVariantMap& raw) { return EventInfoPtr(new EventInfo(raw)); }

EventInfoPtr EventInfo::from_param(const QVariant& value) {
    if (value.canConvert<EventInfoPtr>()) {
        EventInfoPtr p = value.value<EventInfoPtr>();
        // A null pointer inside the variant falls through and ends as a null result, so callers
        // must check for one.
        if (p) return p;
    }
    if (value.typeId() == QMetaType::QVariantMap) return create(value.toMap());
    return {};
}

QString EventInfo::text_of(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Whole numbers lose their decimal form, so an id of 42.0 becomes "42". The limit lies
        // below 2^53, where a double still holds every integer exactly. Other values get 17
        // digits, enough to read back the same double.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15) return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList: return {};
    default: return value.toString();
    }
}

// QObject cannot be copied, so the fields are assigned one by one. A new field must be added here
// as well, or update_from_dict will not carry it over.
void EventInfo::_copy_from(const EventInfo& o) {
    id = o.id;
    title = o.title;
    status = o.status;
    start_at = o.start_at;
    deadline_at = o.deadline_at;
    end_at = o.end_at;
    created_at = o.created_at;
    updated_at = o.updated_at;
    my_submission_id = o.my_submission_id;
    title_key = o.title_key;
    bbcode_key = o.bbcode_key;
    raw_text_key = o.raw_text_key;
    banner = o.banner;
    cover = o.cover;
    i18n = o.i18n;
    i18n_keys = o.i18n_keys;
    components = o.components;
    registration_email = o.registration_email;
    registration_detail = o.registration_detail;
    registration_type = o.registration_type;
    registration_web_url = o.registration_web_url;
    registration_button_text_key = o.registration_button_text_key;
    source_file = o.source_file;
}

// Replaces rather than merges: a key absent from raw puts its field back to the initial value, and
// the i18n order becomes alphabetical again. An empty map changes nothing.
void EventInfo::update_from_dict(const QVariantMap& raw) {
    if (raw.isEmpty()) return;
    const EventInfo fresh(raw);
    _copy_from(fresh);
}

// Unknown and repeated keys are dropped and unlisted ones follow in sorted order: with de, en and
// fr present, the order fr, xx, fr gives fr, de, en.
void EventInfo::set_i18n_order(const QStringList& order) {
    QStringList keys;
    for (const QString& k : order)
        if (i18n.contains(k) && !keys.contains(k)) keys << k;
    for (const QString& k : i18n.keys())
        if (!keys.contains(k)) keys << k;
    i18n_keys = keys;
}

// Registration settings are written under "data" even if they were read from "config". The order
// in i18n_keys is not part of the result.
QVariantMap EventInfo::to_data_dict() const {
    return {
        {QStringLiteral("title_key"), title_key},
        {QStringLiteral("content"),
         QVariantMap{{QStringLiteral("bbcode_key"), bbcode_key}, {QStringLiteral("raw_text_key"), raw_text_key}}},
        {QStringLiteral("banner"), banner},
        {QStringLiteral("cover"), cover},
        {QStringLiteral("i18n"), i18n},
        {QStringLiteral("components"), components},
        {QStringLiteral("registration"),
         QVariantMap{{QStringLiteral("email"), registration_email},
                     {QStringLiteral("detail"), registration_detail},
                     {QStringLiteral("type"), registration_type},
                     {QStringLiteral("web_url"), registration_web_url},
                     {QStringLiteral("button_text_key"), registration_button_text_key}}},
    };
}

QVariantMap EventInfo::to_payload() const {
    return {{QStringLiteral("data"), to_data_dict()},
            {QStringLiteral("start_at"), start_at},
            {QStringLiteral("deadline_at"), deadline_at},
            {QStringLiteral("end_at"), end_at}};
}

// Returns seconds; zero or less means that no usable time was found.
qint64 EventInfo::read_time(const QString& text) {
    if (text.isEmpty()) return 0;
    qint64 value = UtilTime::parse_time_to_unix(text);
    // Values this large are taken as milliseconds: 1700000000000 becomes 1700000000.
    if (value > 1000000000000LL) value /= 1000;
    if (value <= 0) {
        // A general ISO 8601 date and time, its fields counted as UTC (an offset is ignored).
        QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!t.isValid()) t = QDateTime::fromString(text, Qt::ISODate);
        if (t.isValid()) value = QDateTime(t.date(), t.time(), Qt::UTC).toSecsSinceEpoch();
    }
    return value;
}

bool EventInfo::is_time_passed(const QString& text, qint64 now, int utc_offset) {
    qint64 value = read_time(text);
    // An empty or unreadable time counts as not passed.
    if (value <= 0) return false;
    if (text.endsWith(QLatin1Char('Z'))) value -= utc_offset;
    // Strict, so in the very second of the deadline it has not passed yet.
    return now > value;
}

// Supplies the clock and the local offset; the overload above depends only on its arguments.
bool EventInfo::is_time_passed(const QString& text) {
    const qint64 now = UtilTime::now_unix_seconds();
    const int offset = QDateTime::fromSecsSinceEpoch(now).offsetFromUtc();
    return is_time_passed(text, now, offset);
}

// An event without a start has already started, while one without a deadline or end never closes
// or ends. A start that cannot be read counts as not started.
bool EventInfo::has_started() const { return start_at.isEmpty() || is_time_passed(start_at); }
bool EventInfo::is_registration_closed() const { return is_time_passed(deadline_at); }
bool EventInfo::is_event_ended() const { return is_time_passed(end_at); }
