// The rules of the event and home pages that need no window: time texts against the clock and
// the device's offset, the registration block's precedence, the submission body, request path
// segments, the asset folder's names, language choice, the registration button, the header's
// hysteresis, filling the entry form, picture addresses, cover ids and the tilt step.
#include "scenes/event/event_apply.h"
#include "scenes/event/event_detail.h"
#include "scripts/data/event_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/network/event_network.h"
#include "scripts/utils/util_str.h"
#include "widgets/event/apply_component_item.h"
#include "widgets/event/apply_component_select_item.h"
#include "widgets/event/event_asset_folder.h"
#include "widgets/event/event_i18n.h"
#include "widgets/event/event_item.h"
#include "widgets/gallery/gallery_item.h"
#include "widgets/home/home.h"
#include "widgets/home/home_event_wrapper.h"
#include "widgets/home/home_news_item.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QtTest>
#include <ctime>

using Fill = EventApply::Fill;
using Button = EventDetail::ButtonState;
// addColumn and QFETCH carry each cell by its meta type, so the types used as columns are declared
// here, at global scope and before the class that uses them.
Q_DECLARE_METATYPE(Fill)
Q_DECLARE_METATYPE(QList<Fill>)
Q_DECLARE_METATYPE(Button)

namespace {

// Text that does not parse, or whose top level is not an array, gives an empty list, so a slip in
// a row's JSON reads as "no components" and shows up only as a wrong plan.
QVariantList json_list(const char* text) { return QJsonDocument::fromJson(text).array().toVariantList(); }

// Switches the process's zone for one case.
struct ScopedZone {
    // Empty when TZ was not set, which the destructor takes as the sign to remove the variable
    // again.
    QByteArray old;
    // The initializer reads the old value before the body overwrites it. The C library caches the
    // zone, so tzset() has to follow the change for local times to use it.
    explicit ScopedZone(const QByteArray& zone) : old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // Runs on every way out of the case, also when a failed QCOMPARE returns early, so one row's
    // zone does not leak into the next.
    ~ScopedZone() {
        if (old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old);
        tzset();
    }
};

} // namespace

// QtTest runs a slot once per row of the slot with the same name plus "_data"; slots without such
// a partner run once. The cases call static functions or build a value on the spot, so they can
// run in any order.
class TestEventRules : public QObject {
    Q_OBJECT

private slots:
    // "Z" times are the device's wall-clock time: in Tokyo (+9 h) "12:00Z" passes at 03:00 UTC,
    // in Los Angeles (-8 h in winter) at 20:00 UTC; numbers (s or ms) and other ISO times are
    // absolute.
    void time_passed_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("now_utc");
        QTest::addColumn<bool>("passed");
        // One deadline text for the first four rows: just the zone and the clock change, so a
        // different result comes from the offset.
        const QString noon = QStringLiteral("2026-01-10T12:00:00Z");
        QTest::newRow("tokyo, before local noon") << QByteArray("Asia/Tokyo") << noon << "2026-01-10T02:59:00" << false;
        QTest::newRow("tokyo, after local noon") << QByteArray("Asia/Tokyo") << noon << "2026-01-10T03:01:00" << true;
        // 12:30 UTC is 04:30 in Los Angeles. Reading the "Z" as real UTC would give true here, so
        // this row tells the two readings apart.
        QTest::newRow("los angeles, utc noon is not yet local noon")
            << QByteArray("America/Los_Angeles") << noon << "2026-01-10T12:30:00" << false;
        QTest::newRow("los angeles, after local noon")
            << QByteArray("America/Los_Angeles") << noon << "2026-01-10T20:01:00" << true;
        // Fractions of a second must not turn the text into an absolute time: 12:00:00.5 in Tokyo
        // is 03:00:00.5 UTC, half a minute and more before this clock.
        QTest::newRow("milliseconds with Z") << QByteArray("Asia/Tokyo") << QStringLiteral("2026-01-10T12:00:00.500Z")
                                             << "2026-01-10T03:01:00" << true;
        // 1768046400 s is 2026-01-10 12:00:00 UTC, and the clock stands one second past it.
        QTest::newRow("seconds are absolute") << QByteArray("Asia/Tokyo") << QStringLiteral("1768046400")
                                              << "2026-01-10T12:00:01" << true;
        // The same instant in milliseconds, with the clock one minute before it.
        QTest::newRow("milliseconds are absolute") << QByteArray("America/Los_Angeles")
                                                   << QStringLiteral("1768046400000") << "2026-01-10T11:59:00" << false;
        // The clock is set years ahead so that a missing time falling back to the epoch, or to any
        // other past date, would show up as passed.
        QTest::newRow("empty never passes") << QByteArray("Asia/Tokyo") << QString() << "2030-01-01T00:00:00" << false;
        QTest::newRow("unreadable never passes") << QByteArray("Asia/Tokyo") << QStringLiteral("soon")
                                                 << "2030-01-01T00:00:00" << false;
    }
    void time_passed() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(QString, now_utc);
        QFETCH(bool, passed);
        const ScopedZone scoped(zone);
        // The text has no zone, so it is parsed as local time. setTimeZone then keeps the date and
        // hour and changes just the zone: 02:59 becomes 02:59 UTC. This has to happen before the
        // seconds are taken.
        QDateTime now = QDateTime::fromString(now_utc, Qt::ISODate);
        now.setTimeZone(QTimeZone::utc());
        const qint64 secs = now.toSecsSinceEpoch();
        // The device's offset as the app reads it.
        const int offset = QDateTime::fromSecsSinceEpoch(secs).offsetFromUtc();
        // Checks the zone switch itself: for Tokyo both sides are 32400 s. If TZ had no effect the
        // case stops here and does not blame is_time_passed.
        QCOMPARE(offset, QTimeZone(zone).offsetFromUtc(now));
        QCOMPARE(EventInfo::is_time_passed(text, secs, offset), passed);
    }

    // The block of "data" wins when it is a non-empty object; else "config"'s; else defaults.
    void registration_precedence_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("email");
        QTest::addColumn<QString>("web_url");
        // The blocks are not merged: "data" has no "email", and the true in "config" does not fill
        // the gap, so the result is false.
        QTest::newRow("data over config")
            << R"({"data":{"registration":{"type":"web","web_url":"https://x/r"}},"config":{"registration":{"type":"in_app","email":true}}})"
            << "web" << false << "https://x/r";
        // An empty object counts as absent, so both the type and the e-mail flag come from
        // "config".
        QTest::newRow("empty data block: config")
            << R"({"data":{"registration":{}},"config":{"registration":{"type":"in_app","email":true}}})"
            << "in_app" << true << "";
        // Covers two more rules: the string "true" counts as true, and a chosen block without a
        // type still gets "in_app".
        QTest::newRow("data block not an object: config")
            << R"({"data":{"registration":"web"},"config":{"registration":{"email":"true"}}})" << "in_app" << true << "";
        // An array and a null are no objects either, so neither place gives a block.
        QTest::newRow("none: defaults") << R"({"data":[],"config":null})" << "in_app" << false << "";
        // A type other than "web" and "in_app" passes through unchanged; the "other" row of the
        // button table shows what the page does with such a type.
        QTest::newRow("other type kept") << R"({"data":{"registration":{"type":"offline"}}})" << "offline" << false << "";
    }
    void registration_precedence() {
        QFETCH(QString, body);
        QFETCH(QString, type);
        QFETCH(bool, email);
        QFETCH(QString, web_url);
        const EventInfo info(QJsonDocument::fromJson(body.toUtf8()).object().toVariantMap());
        QCOMPARE(info.registration_type, type);
        QCOMPARE(info.registration_email, email);
        QCOMPARE(info.registration_web_url, web_url);
    }

    // Every model's task once in "tasks" in form order, "index" counting all components, other
    // types sending nothing, e-mail and detail only when asked for, trimmed.
    void submission_body() {
        // The text component at position 1 is left out but still counted, so the image keeps index
        // 2. Task t2 stays in both models' own lists yet appears once in the shared "tasks", and
        // empty strings are dropped. The flag before "ignored" is false, so no "detail" key is
        // sent.
        const QJsonObject body = EventNetwork::submission_body(
            {{"model", {"t1", "t2"}, {}}, {"text", {"tx"}, {"u0"}}, {"image", {}, {"u1", "", "u2"}}, {"model", {"t2", "", "t3"}, {}}},
            true, QStringLiteral("  a@b.c "), false, QStringLiteral("ignored"));
        // Comparing JSON objects ignores the order of keys but not of array elements, so this also
        // fixes the order of components and tasks.
        const QJsonObject expected = QJsonDocument::fromJson(R"({
            "data": {"email": "a@b.c", "components": [
                {"index": 0, "type": "model", "tasks": ["t1", "t2"]},
                {"index": 2, "type": "image", "images": ["u1", "u2"]},
                {"index": 3, "type": "model", "tasks": ["t2", "t3"]}]},
            "tasks": ["t1", "t2", "t3"]})").object();
        QCOMPARE(body, expected);
        const QJsonObject plain = EventNetwork::submission_body({}, false, {}, true, QStringLiteral(" d "));
        // Without components the key is still there, holding an empty array, while an e-mail not
        // asked for leaves no key at all.
        QCOMPARE(plain.value("data").toObject(), (QJsonObject{{"detail", "d"}, {"components", QJsonArray()}}));
    }

    void path_segments_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("segment");
        QTest::newRow("plain") << "ev-1" << "ev-1";
        // The slash, question mark and equals sign are escaped, so an id stays a single segment
        // and cannot start a query. Dots are left as they are.
        QTest::newRow("slash and query") << "a/../b?x=1" << "a%2F..%2Fb%3Fx%3D1";
        QTest::newRow("space and hash") << "a b#c" << "a%20b%23c";
        QTest::newRow("empty") << "" << "";
        // Escaping does not change a dot, and a segment of one or two dots has a meaning of its
        // own in a path, so these two ids give an empty result.
        QTest::newRow("dot") << "." << "";
        QTest::newRow("dot dot") << ".." << "";
    }
    void path_segments() {
        QFETCH(QString, id);
        QFETCH(QString, segment);
        QCOMPARE(EventNetwork::path_segment(id), segment);
    }

    void safe_names_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("kept") << "ev-1.A_b" << "ev-1.A_b";
        // Each separator becomes one underscore and dots stay: "../a/b\c:d" gives ".._a_b_c_d",
        // which no longer holds a path step.
        QTest::newRow("separators replaced") << "../a/b\\c:d" << ".._a_b_c_d";
        // One underscore for the accented letter, though it takes two bytes in UTF-8: characters
        // are replaced, not bytes.
        QTest::newRow("non-ascii replaced") << "évent" << "_vent";
        // The fallback stands in for names that are empty or consist of one or two dots, since
        // those cannot name a file.
        QTest::newRow("empty") << "" << "fallback";
        QTest::newRow("dot") << "." << "fallback";
        QTest::newRow("dot dot") << ".." << "fallback";
        // A name that is too long is cut to MAX_NAME and not swapped for the fallback.
        QTest::newRow("capped") << QString(200, QLatin1Char('x')) << QString(EventAssetFolder::MAX_NAME, QLatin1Char('x'));
    }
    void safe_names() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(EventAssetFolder::safe_name(text, QStringLiteral("fallback")), name);
    }

    // Names from URLs carry the URL's hash: two "content.json" differ, one URL keeps its name.
    void url_file_names() {
        const QString en = QStringLiteral("https://cdn/e/en/content.json");
        const QString de = QStringLiteral("https://cdn/e/de/content.json");
        const QString a = EventAssetFolder::file_name_for(en, QStringLiteral("en.json"));
        // The hash goes between base name and extension, so the file keeps its ".json" ending.
        QCOMPARE(a, QStringLiteral("content_%1.json").arg(EventAssetFolder::url_hash(en)));
        QVERIFY(a != EventAssetFolder::file_name_for(de, QStringLiteral("de.json")));
        // Another fallback gives the same name, because the fallback is not used when the URL has
        // a file name of its own.
        QCOMPARE(EventAssetFolder::file_name_for(en, QStringLiteral("x")), a);
        QCOMPARE(EventAssetFolder::url_hash(en).size(), 8);
        // This URL ends in a slash and has no file name: base and extension come from the
        // fallback, the hash still from the URL.
        QCOMPARE(EventAssetFolder::file_name_for(QStringLiteral("https://cdn/"), QStringLiteral("cover.jpg")),
                 QStringLiteral("cover_%1.jpg").arg(EventAssetFolder::url_hash(QStringLiteral("https://cdn/"))));
        // An id that cannot name a folder maps to a fixed one, so the path stays below "activity".
        QCOMPARE(EventAssetFolder::relative(QStringLiteral("..")), QStringLiteral("activity/unknown_event"));
    }

    void language_choice_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("detail");
        QTest::addColumn<QString>("form");
        // The result follows closeness to the locale and not the order of the keys: "pt_BR" stands
        // last in the list but comes first here, and "en" is not a candidate.
        QTest::newRow("pt_BR: exact, language, then its variants")
            << "pt_BR" << QStringList{"en", "pt_PT", "pt", "pt_BR"} << QStringList{"pt_BR", "pt", "pt_PT"} << "pt_BR";
        QTest::newRow("pt_BR without exact") << "pt_BR" << QStringList{"en", "pt_PT"} << QStringList{"pt_PT"} << "pt_PT";
        QTest::newRow("de") << "de" << QStringList{"en", "de"} << QStringList{"de"} << "de";
        // The two functions differ when nothing matches: the detail page gets no candidates, while
        // the form must show something and takes the first key, "es", although "en" is there.
        QTest::newRow("fr missing: form takes the first") << "fr" << QStringList{"es", "en"} << QStringList{} << "es";
        QTest::newRow("es_MX") << "es_MX" << QStringList{"en", "es"} << QStringList{"es"} << "es";
    }
    void language_choice() {
        QFETCH(QString, locale);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, detail);
        QFETCH(QString, form);
        QCOMPARE(EventI18n::detail_candidates(locale, keys), detail);
        QCOMPARE(EventI18n::form_primary_key(locale, keys), form);
    }
    void language_order_and_preference() {
        // The order is that of the text. A parsed QJsonObject sorts its keys and would give de,
        // en, pt, so the expected pt, de, en can only come from the raw bytes.
        QCOMPARE(EventI18n::order_in(R"({"data":{"id":"e","data":{"i18n":{"pt":"u","de":"u","en":"u"}}}})", true),
                 (QStringList{"pt", "de", "en"}));
        QCOMPARE(EventI18n::order_in("not json", true), QStringList());
        // The three cases in turn: no keys gives "en", a variant of the same language beats an
        // earlier key, and without any match the first key wins.
        QCOMPARE(EventI18n::preferred_key(QStringLiteral("pt_BR"), {}), QStringLiteral("en"));
        QCOMPARE(EventI18n::preferred_key(QStringLiteral("pt_BR"), {"de", "pt_PT"}), QStringLiteral("pt_PT"));
        QCOMPARE(EventI18n::preferred_key(QStringLiteral("fr"), {"de", "en"}), QStringLiteral("de"));
    }

    // type, started, deadline passed, submitted, ended -> area, set, enabled, detail caption.
    void button_table_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<Button>("state");
        QTest::newRow("in_app not started") << "in_app" << false << false << false << false << Button{true, true, false, false};
        QTest::newRow("in_app open") << "in_app" << true << false << false << false << Button{true, true, true, false};
        QTest::newRow("in_app open, entered") << "in_app" << true << false << true << false << Button{true, true, true, false};
        // After the deadline the button stays enabled for a user who has entered, now with the
        // detail caption; without an entry, as in the next row, it is disabled.
        QTest::newRow("in_app closed, entered") << "in_app" << true << true << true << false << Button{true, true, true, true};
        QTest::newRow("in_app closed, not entered") << "in_app" << true << true << false << false << Button{true, true, false, false};
        // Not started and past the deadline, yet enabled: for "web" these two flags do not matter
        // here, and the next row shows that the end of the event disables the button.
        QTest::newRow("web open") << "web" << false << true << false << false << Button{true, true, true, false};
        QTest::newRow("web ended") << "web" << true << true << false << true << Button{true, true, false, false};
        QTest::newRow("other") << "offline" << true << false << false << false << Button{false, false, false, false};
    }
    void button_table() {
        QFETCH(QString, type);
        QFETCH(bool, started);
        QFETCH(bool, closed);
        QFETCH(bool, submitted);
        QFETCH(bool, ended);
        QFETCH(Button, state);
        QCOMPARE(EventDetail::button_state(type, started, closed, submitted, ended), state);
    }

    void title_hysteresis() {
        bool shown = false;
        // 0.45 occurs three times with different answers: hidden on the way up, shown after 0.5
        // was reached, hidden again after 0.39. Between the two limits the earlier state decides.
        const QList<std::pair<double, bool>> steps{{0.45, false}, {0.5, true}, {0.45, true}, {0.41, true},
                                                   {0.39, false}, {0.45, false}, {0.7, true}};
        for (const auto& [progress, expected] : steps) {
            // The result is fed back as the next call's state, so the order of the steps is part
            // of the test.
            shown = EventDetail::title_shown_after(shown, progress);
            QVERIFY2(shown == expected, qPrintable(QString::number(progress)));
        }
    }

    void fill_table_data() {
        QTest::addColumn<QString>("components");
        QTest::addColumn<QStringList>("slot_types");
        QTest::addColumn<QList<Fill>>("plan");
        const QStringList mi{"model", "image"};
        // Tasks may be objects with "task_id" or plain strings, and images objects with "url" or
        // plain strings. "index" decides the slot, so the second element fills slot 0.
        QTest::newRow("by index, out of order")
            << R"([{"index":1,"type":"image","images":[{"url":"u1"}]},{"index":0,"type":"model","tasks":[{"task_id":"t1"},"t2"]}])"
            << mi << QList<Fill>{{"model", {"t1", "t2"}, {}, false}, {"image", {}, {"u1"}, false}};
        QTest::newRow("by position without index")
            << R"([{"type":"model","tasks":["t1"]},{"type":"image","images":["u1"]}])" << mi
            << QList<Fill>{{"model", {"t1"}, {}, false}, {"image", {}, {"u1"}, false}};
        // The element at position 0 names slot 1: it fills slot 1 only, slot 0 stays empty.
        QTest::newRow("an element with its own index is not copied by position")
            << R"([{"index":1,"type":"image","images":["u1"]}])" << mi
            << QList<Fill>{{"model", {}, {}, false}, {"image", {}, {"u1"}, false}};
        // On a type mismatch the entry's type is reported with clear set, and its ids and pictures
        // are not taken over.
        QTest::newRow("another type clears the slot")
            << R"([{"index":0,"type":"image","images":["u1"]},{"index":1,"type":"model","tasks":["t1"]}])" << mi
            << QList<Fill>{{"image", {}, {}, true}, {"model", {}, {}, true}};
        QTest::newRow("entry without type takes the slot's")
            << R"([{"index":0,"tasks":["t1"]}])" << QStringList{"model"} << QList<Fill>{{"model", {"t1"}, {}, false}};
        // Slots without an entry still get a Fill with their own type and clear false, so the plan
        // always has one element per slot.
        QTest::newRow("nothing") << "[]" << mi << QList<Fill>{{"model", {}, {}, false}, {"image", {}, {}, false}};
    }
    void fill_table() {
        QFETCH(QString, components);
        QFETCH(QStringList, slot_types);
        QFETCH(QList<Fill>, plan);
        const QList<Fill> got = EventApply::fill_plan(json_list(components.toUtf8().constData()), slot_types);
        // Comes before the loop because a failed QCOMPARE leaves the function, which keeps plan[i]
        // within range.
        QCOMPARE(got.size(), plan.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].type, plan[i].type);
            QCOMPARE(got[i].task_ids, plan[i].task_ids);
            QCOMPARE(got[i].image_urls, plan[i].image_urls);
            QCOMPARE(got[i].clear, plan[i].clear);
        }
    }

    void url_joins_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "https://c" << "a/b.png" << "https://c/a/b.png";
        QTest::newRow("slashes on both") << "https://c//" << "//a/b.png" << "https://c/a/b.png";
        // A host that is already the full address is returned as it is, so the key is not appended
        // twice. The key's leading slash does not hinder the match.
        QTest::newRow("host already ends with the key") << "https://c/a/b.png" << "/a/b.png" << "https://c/a/b.png";
        QTest::newRow("no host") << "" << "a.png" << "";
        // A key of slashes alone is empty once they are stripped, and an empty host or key gives
        // an empty address, not half of one.
        QTest::newRow("no key") << "https://c" << "/" << "";
    }
    void url_joins() {
        QFETCH(QString, host);
        QFETCH(QString, key);
        QFETCH(QString, url);
        QCOMPARE(EventApply::uploaded_url(host, key), url);
    }

    void component_titles() {
        // Equal limits shrink to one number, as in "(2)", and without a title the space before the
        // bracket goes too.
        QCOMPARE(ApplyComponentItem::title_text(QStringLiteral("Models"), 1, 3), QStringLiteral("Models (1-3)"));
        QCOMPARE(ApplyComponentItem::title_text(QStringLiteral("Models"), 2, 2), QStringLiteral("Models (2)"));
        QCOMPARE(ApplyComponentItem::title_text(QString(), 0, 1), QStringLiteral("(0-1)"));
    }

    // Cover ids: by the whole URL, so one file name in two folders shows two pictures, and every
    // id is one the download cache takes.
    void cover_ids() {
        const QString a = QStringLiteral("https://cdn/x/1.png"), b = QStringLiteral("https://cdn/y/1.png");
        QVERIFY(ApplyComponentSelectItem::url_cover_id(a) != ApplyComponentSelectItem::url_cover_id(b));
        QCOMPARE(ApplyComponentSelectItem::url_cover_id(a).size(), 32);

        // A short URL is escaped whole after "img_", so the id stays readable and different URLs
        // keep different ids.
        QCOMPARE(GalleryItem::cover_id(a), QStringLiteral("img_https%3A%2F%2Fcdn%2Fx%2F1.png"));
        // With 300 extra characters the escaped form would be far too long for a file name, so the
        // id switches to the hashed form, at most 40 characters.
        const QString long_url = QStringLiteral("https://cdn/p.png?sig=") + QString(300, QLatin1Char('a'));
        QCOMPARE(GalleryItem::cover_id(long_url), UtilStr::img_cache_id(long_url));
        QVERIFY(GalleryItem::cover_id(long_url).size() <= 40);
        // The last URL adds an escaped zero byte and a ".." ending, to show that sanitizing still
        // leaves an id which is_safe_id accepts.
        for (const QString& url : {a, long_url, QStringLiteral("https://cdn/%00/..")})
            QVERIFY2(AssetManager::is_safe_id(AssetManager::sanitize_id(GalleryItem::cover_id(url))), qPrintable(url));

        QCOMPARE(HomeNewsItem::icon_id(2, a), QStringLiteral("2_") + EventAssetFolder::url_hash(a));
        QCOMPARE(HomeNewsItem::icon_id(2, a), HomeNewsItem::icon_id(2, a));
        QVERIFY(EventItem::cover_id(QStringLiteral("ev-1"), a) != EventItem::cover_id(QStringLiteral("ev-1"), b));
        // The event id is cleaned as in the safe-name cases, "../e" becoming ".._e", before the
        // URL's hash is added.
        QCOMPARE(EventItem::cover_id(QStringLiteral("../e"), a), QStringLiteral(".._e_") + EventAssetFolder::url_hash(a));
    }

    void events_cut_to_six() {
        QJsonArray eight;
        for (int i = 0; i < 8; ++i) eight.append(QJsonObject{{"id", QString::number(i)}});
        // The list is found at the top level or inside "data". The second check uses a literal 6,
        // so a changed MAX_EVENTS is noticed.
        QCOMPARE(HomeEventWrapper::events_of(QJsonObject{{"events", eight}}).size(), HomeEventWrapper::MAX_EVENTS);
        QCOMPARE(HomeEventWrapper::events_of(QJsonObject{{"data", QJsonObject{{"events", eight}}}}).size(), 6);
        QCOMPARE(HomeEventWrapper::events_of(QJsonObject{{"events", QJsonArray()}}).size(), 0);
    }

    // Only the sign of the rate counts; the speed is bounded; near the ends the swing stops; the
    // damping pulls the offset back.
    void tilt_steps() {
        struct Step {
            double rate, offset, velocity;
        };
        const double sensitivity = 0.1, max_speed = 0.25, damping = 0.9;
        // Each step adds the sensitivity with the rate's sign to the velocity, caps it, adds it to
        // the offset and multiplies by the damping. Second row: velocity 0.1 + 0.1 = 0.2, offset
        // (0.09 + 0.2) * 0.9 = 0.261.
        const QList<Step> steps{
            {5.0, 0.09, 0.1},       // a fast turn moves like a slow one
            {0.001, 0.261, 0.2},
            {3.0, 0.4599, 0.25},    // speed capped
            {0.0, 0.63891, 0.25},   // no rate: velocity kept
            {-1.0, 0.710019, 0.15},
        };
        Home::Tilt s;
        for (const Step& step : steps) {
            // Each step starts from the last result, so the rows cannot be reordered or taken out
            // singly.
            s = Home::tilt_step(s, step.rate, sensitivity, max_speed, damping);
            QVERIFY2(qAbs(s.offset - step.offset) < 1e-9, qPrintable(QString::number(s.offset, 'g', 10)));
            QVERIFY2(qAbs(s.velocity - step.velocity) < 1e-9, qPrintable(QString::number(s.velocity, 'g', 10)));
        }
        // At the end of the swing the velocity stops and the damping brings it back.
        s = Home::tilt_step({0.96, 0.2}, 1.0, sensitivity, max_speed, damping);
        // From offset 0.96 the velocity 0.2 is dropped, and damping alone gives 0.96 * 0.9 =
        // 0.864.
        QCOMPARE(s.velocity, 0.0);
        QVERIFY(qAbs(s.offset - 0.864) < 1e-9);
        // 0.9 is not yet near enough to the end to stop the swing: 0.9 + 0.25 = 1.15 is cut to 1.
        // Damping of 1 keeps the limit visible in the result.
        s = Home::tilt_step({0.9, 0.25}, 1.0, sensitivity, max_speed, 1.0);
        QCOMPARE(s.offset, 1.0); // clamped
    }
};

// Starts a QCoreApplication without a GUI, so these cases need no display.
QTEST_GUILESS_MAIN(TestEventRules)
#include "tst_event_rules.moc"
