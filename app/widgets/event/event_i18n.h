#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// How the event pages choose among an event's language tables. Language keys are locale names
// ("pt", "pt_BR"); their order is the order the service sent them in.
class EventI18n {
public:
    EventI18n() = delete;

    // The text before the first "_".
    static QString language_part(const QString& locale);

    // The detail page's candidates for a locale, in order: the locale itself, its language part,
    // then every key beginning with the language part, each once. None for an empty locale.
    static QStringList detail_candidates(const QString& locale, const QStringList& keys);
    // The entry form's one key: the first equal to the locale, else the first equal to the
    // language part or beginning with it and "_", else the first key; empty without keys.
    static QString form_primary_key(const QString& locale, const QStringList& keys);
    // The key of the loaded tables a page shows: the locale, its language part, the first key
    // beginning with the language part, the first key; "en" with nothing loaded.
    static QString preferred_key(const QString& locale, const QStringList& loaded);

    // A component's caption from the loaded tables: the preferred key and its language part (or,
    // with no preferred key, the locale and its language part) as exact keys, then every table
    // whose key begins with the preferred key's language part; empty when none has it.
    static QString caption(const QString& title_key, const QVariantMap& tables, const QStringList& table_order,
                           const QString& preferred, const QString& locale);

    // The keys of "data"."i18n" of an event object in the order of the JSON text (the parsed
    // dictionaries sort them). Empty when the body holds none.
    static QStringList order_in(const QByteArray& json_body, bool event_in_data);
};
