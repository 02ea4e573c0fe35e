/*
 * Picks language tables for the event pages by comparing locale names with the keys an event
 * offers. The lookups walk key lists in the order given, so that order decides between regional
 * variants. order_in recovers it from the raw JSON, because a QVariantMap sorts its keys.
 */
#include "widgets/event/event_i18n.h"

#include <nlohmann/json.hpp>

QString EventI18n::language_part(const QString& locale) { return locale.section(QLatin1Char('_'), 0, 0); }

// For "pt_BR" with keys "en", "pt_PT", "pt" this gives "pt", then "pt_PT".
QStringList EventI18n::detail_candidates(const QString& locale, const QStringList& keys) {
    QStringList out;
    if (locale.isEmpty()) return out;
    const QString lang = language_part(locale);
    if (keys.contains(locale)) out << locale;
    if (keys.contains(lang) && !out.contains(lang)) out << lang;
    for (const QString& k : keys) {
        if (k.startsWith(lang) && !out.contains(k)) out << k;
    }
    return out;
}

QString EventI18n::form_primary_key(const QString& locale, const QStringList& keys) {
    if (keys.isEmpty()) return {};
    for (const QString& k : keys)
        if (k == locale) return k;
    const QString lang = language_part(locale);
    if (!lang.isEmpty()) {
        // One pass tests both forms, so for "pt_BR" a "pt_PT" listed before "pt" wins. The "_"
        // keeps "fi" from matching "fil".
        for (const QString& k : keys)
            if (k == lang || k.startsWith(lang + QLatin1Char('_'))) return k;
    }
    return keys.first();
}

QString EventI18n::preferred_key(const QString& locale, const QStringList& loaded) {
    if (loaded.isEmpty()) return QStringLiteral("en");
    if (loaded.contains(locale)) return locale;
    const QString lang = language_part(locale);
    if (loaded.contains(lang)) return lang;
    for (const QString& k : loaded)
        if (!lang.isEmpty() && k.startsWith(lang)) return k;
    return loaded.first();
}

QString EventI18n::caption(const QString& title_key, const QVariantMap& tables, const QStringList& table_order,
                           const QString& preferred, const QString& locale) {
    if (title_key.isEmpty() || tables.isEmpty()) return {};
    auto value_in = [&](const QString& key) {
        return tables.value(key).toMap().value(title_key).toString();
    };
    const QString first = preferred.isEmpty() ? locale : preferred;
    for (const QString& key : {first, language_part(first)}) {
        if (key.isEmpty() || !tables.contains(key)) continue;
        // An empty text counts as missing, so the search moves on to the next table.
        const QString v = value_in(key);
        if (!v.isEmpty()) return v;
    }
    if (!preferred.isEmpty()) {
        const QString lang = language_part(preferred);
        // A key in table_order without a loaded table yields an empty value and is passed over.
        for (const QString& key : table_order) {
            if (!key.startsWith(lang)) continue;
            const QString v = value_in(key);
            if (!v.isEmpty()) return v;
        }
    }
    return {};
}

QStringList EventI18n::order_in(const QByteArray& json_body, bool event_in_data) {
    QStringList out;
    // With exceptions off, malformed text gives a discarded value, which fails the is_object test
    // below.
    const auto doc = nlohmann::ordered_json::parse(json_body.constBegin(), json_body.constEnd(), nullptr, false);
    if (!doc.is_object()) return out;
    const nlohmann::ordered_json* event = &doc;
    // With event_in_data the event sits under an outer "data", making the full path
    // data.data.i18n.
    if (event_in_data) {
        const auto it = doc.find("data");
        if (it == doc.end() || !it->is_object()) return out;
        event = &*it;
    }
    const auto data = event->find("data");
    if (data == event->end() || !data->is_object()) return out;
    const auto i18n = data->find("i18n");
    if (i18n == data->end() || !i18n->is_object()) return out;
    for (auto it = i18n->begin(); it != i18n->end(); ++it) out << QString::fromStdString(it.key());
    return out;
}
