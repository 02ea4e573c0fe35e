#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class EventInfo;
// Pages hand one record on to the next through their parameters ("info"), so a change one page
// makes (a new submission id) is seen by the others.
using EventInfoPtr = QSharedPointer<EventInfo>;

// One event of the service: its time window, texts by language (tables on the content network),
// pictures, registration mode and the components an entry is made of. Built from an event object
// of the service; missing keys keep their defaults, and "data", "config" and the registration
// block count only when they are objects.
class EventInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString banner MEMBER banner CONSTANT)
    Q_PROPERTY(QString cover MEMBER cover CONSTANT)

public:
    explicit EventInfo(const QVariantMap& raw = {}, QObject* parent = nullptr);
    static EventInfoPtr create(const QVariantMap& raw = {});
    // The record a page parameter holds: a record, or a new one built from an event object;
    // null for anything else.
    static EventInfoPtr from_param(const QVariant& value);

    QString id;
    QString title;
    QString status = QStringLiteral("staging");
    QString start_at, deadline_at, end_at, created_at, updated_at;
    QString my_submission_id;
    QString title_key = QStringLiteral("ACT_TITLE");
    QString bbcode_key = QStringLiteral("ACT_CONTENT_BBCODE");
    QString raw_text_key = QStringLiteral("ACT_CONTENT_RAW");
    QString banner, cover;
    QVariantMap i18n;         // language key -> URL of that language's table
    QStringList i18n_keys;    // its keys in the service's order (the map sorts them)
    QVariantList components;  // the event components, as sent
    bool registration_email = false;
    bool registration_detail = false;
    QString registration_type = QStringLiteral("in_app");
    QString registration_web_url;
    QString registration_button_text_key;
    QString source_file;

    // Every field taken from a record built from `raw`; nothing when `raw` is empty.
    void update_from_dict(const QVariantMap& raw);
    // The language keys in the order the service wrote them (keys `i18n` lacks are dropped, and
    // keys missing from `order` follow in the map's order).
    void set_i18n_order(const QStringList& order);
    // The "data" object rebuilt from the fields.
    QVariantMap to_data_dict() const;
    QVariantMap to_payload() const;

    bool has_started() const;
    bool is_registration_closed() const;
    bool is_event_ended() const;

    // Whether a time text of the service has passed at `now` (Unix seconds) on a device
    // `utc_offset` seconds east of Greenwich. An empty or unreadable text never passes. Times
    // ending in "Z" are read as the device's wall-clock time (the service relies on it).
    static bool is_time_passed(const QString& text, qint64 now, int utc_offset);
    // The same against the app's clock and the device's current offset.
    static bool is_time_passed(const QString& text);
    // A time text as Unix seconds before the wall-clock move; 0 or less when unreadable.
    static qint64 read_time(const QString& text);

    // A JSON value as text: numbers in decimal, null and missing as empty.
    static QString text_of(const QVariant& value);

private:
    void _copy_from(const EventInfo& other);
};

