// Events, their submissions and the featured feed: pages of the API, with pictures, language
// tables and a registration page on the content network and the static host.

#include "fake_service_impl.h"

#include <QFile>
#include <QTimeZone>
#include <QJsonDocument>

namespace fake {

namespace {

// A missing key, text that is no number and a negative value give the fallback. Zero passes, so
// "size=0" yields an empty page.
int int_query(const QUrlQuery& q, const QString& key, int fallback) {
    bool ok = false;
    const int v = q.queryItemValue(key).toInt(&ok);
    return ok && v >= 0 ? v : fallback;
}

// The Z is literal text and nothing is converted here, so t must already be in UTC.
QString iso(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")); }
QString iso_ms(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")); }

// The event of an id "ev-<n>", 0 when it names none.
int event_index(const QString& id, int count) {
    // With a count of 30, "ev-30" gives 30 while "ev-31" and "ev-0" give 0. Callers can use 0 as
    // "not found" because events are numbered from 1.
    if (!id.startsWith(QLatin1String("ev-"))) return 0;
    bool ok = false;
    const int n = id.mid(3).toInt(&ok);
    return ok && n >= 1 && n <= count ? n : 0;
}

// A time of an event as the service sends it (seconds, milliseconds or ISO text), as UTC.
QDateTime read_time(const QString& text) {
    // An invalid time stands for "not set"; check_submission skips the comparison for it.
    if (text.isEmpty()) return {};
    if (!text.contains(QLatin1Char('T'))) {
        qint64 v = text.toLongLong();
        // Text without a T is a number, and its size tells the unit: 1700000000 is taken as
        // seconds, 1700000000000 is above the limit and becomes 1700000000.
        if (v > 1000000000000LL) v /= 1000;
        return QDateTime::fromSecsSinceEpoch(v, Qt::UTC);
    }
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    // setTimeZone keeps the clock fields and changes only the zone. For text ending in Z, as iso()
    // and iso_ms() write it, the moment stays the same.
    t.setTimeZone(QTimeZone::utc());
    return t;
}

} // namespace

// Indexes 1, 9 and 17 are all open_full; 8, 16 and 24 leave no remainder and fall to open_plain. A
// page of eight or more consecutive events therefore shows every kind.
FakeService::Impl::EventKind FakeService::Impl::event_kind(int index) {
    switch (index % 8) {
    case 1: return EventKind::open_full;
    case 2: return EventKind::web;
    case 3: return EventKind::closed_config;
    case 4: return EventKind::not_started;
    case 5: return EventKind::other_type;
    case 6: return EventKind::id_in_submissions;
    case 7: return EventKind::ended_numeric;
    default: return EventKind::open_plain;
    }
}

QDateTime FakeService::Impl::event_clock() const {
    return event_now.isValid() ? event_now : QDateTime::currentDateTimeUtc();
}

// Builds the event afresh from its index and the clock; no event is stored. The list, the detail
// and check_submission all call this, so what a client is shown and what its entry is checked
// against come from the same rules.
QJsonObject FakeService::Impl::event_record(int index) const {
    // Index 1 is the newest. The two newest banners share a file name in different folders.
    const QString cdn = q->cdn_base();
    const QString id = QStringLiteral("ev-%1").arg(index);
    QString banner;
    if (index == 1) banner = cdn + QStringLiteral("/img/events/a/banner_750x300.png");
    else if (index == 2) banner = cdn + QStringLiteral("/img/events/b/banner_750x300.png");
    else banner = cdn + QStringLiteral("/img/events/%1/banner_750x300.png").arg(id);
    const QDateTime now = event_clock();
    // Times are relative to the clock at each call, so an open event never runs out as real time
    // passes. Event 3 was created three days before now, which makes higher indexes older. Answers
    // repeat exactly only while event_now is fixed.
    const QDateTime created = now.addDays(-index);
    QJsonValue start = iso(created), deadline = iso(now.addDays(20)), end = iso(now.addDays(30));
    const EventKind kind = event_kind(index);
    // These defaults serve the kinds that do not replace them below: an entry in the app with
    // neither e-mail nor detail required.
    QJsonObject registration{{"email", false}, {"detail", false}, {"type", "in_app"}};
    QJsonObject config;
    // Without counts, check_submission takes this component as optional with at most one model.
    QJsonArray components{QJsonObject{{"title", "COMP_MODEL"}, {"type", "model"}}};
    const QString tables = cdn + QStringLiteral("/event/") + id;
    QJsonObject i18n{{"en", tables + QStringLiteral("/en/content.json")}};
    switch (kind) {
    case EventKind::open_full:
        registration = {{"email", true}, {"detail", true}, {"type", "in_app"}, {"button_text_key", "BTN_JOIN"}};
        // An entry must bring one or two models and one to three images. The text component is for
        // display: check_submission refuses an entry that fills it.
        components = {QJsonObject{{"title", "COMP_MODEL"}, {"type", "model"}, {"min_count", 1}, {"max_count", 2}},
                      QJsonObject{{"title", "COMP_IMAGE"}, {"type", "image"}, {"min_count", 1}, {"max_count", 3}},
                      QJsonObject{{"title", "COMP_NOTE"}, {"type", "text"}}};
        // Two tables named "content.json" in their own folders, one that does not parse.
        i18n = {{"en", tables + QStringLiteral("/en/content.json")},
                {"de", tables + QStringLiteral("/de/content.json")},
                {"pt", tables + QStringLiteral("/i18n/pt.json")},
                {"fr", tables + QStringLiteral("/broken/fr.json")}};
        break;
    case EventKind::web:
        // Any type other than "in_app" makes check_submission refuse an entry, so this event can
        // be joined only through the page at web_url.
        registration = {{"type", "web"}, {"web_url", q->static_base() + QStringLiteral("/event/register.html?event=") + id},
                        {"button_text_key", "BTN_WEB"}};
        break;
    case EventKind::closed_config:
        // The only time sent with milliseconds, so that readers meet both ISO forms.
        deadline = iso_ms(now.addDays(-1));
        config = {{"registration", QJsonObject{{"email", true}, {"detail", false}, {"type", "in_app"}}},
                  {"source_file", "events.xlsx"}};
        // Emptying the block in "data" is what makes check_submission look in "config" instead.
        registration = {};
        break;
    case EventKind::not_started:
        // Moves the start past now; the deadline stays 20 days ahead, so the start alone closes
        // this event.
        start = iso(now.addDays(2));
        break;
    case EventKind::other_type:
        registration = {{"type", "offline"}};
        break;
    case EventKind::ended_numeric:
        // Start and end are in seconds, the deadline in milliseconds, all sent as strings. The
        // first event of this kind is number 7, which started seven days ago, so the start still
        // lies before the deadline of three days ago.
        start = QString::number(created.toSecsSinceEpoch());
        deadline = QString::number(now.addDays(-3).toMSecsSinceEpoch());
        end = QString::number(now.addDays(-1).toSecsSinceEpoch());
        break;
    case EventKind::id_in_submissions:
    case EventKind::open_plain:
        break;
    }
    // The values ending in "_KEY" fields and the component titles are not texts but keys into the
    // language tables that event_file serves. A new key used here needs an entry there too.
    QJsonObject data{{"title_key", "ACT_TITLE"},
                     {"content", QJsonObject{{"bbcode_key", "ACT_CONTENT_BBCODE"}, {"raw_text_key", "ACT_CONTENT_RAW"}}},
                     {"banner", banner},
                     {"cover", cdn + QStringLiteral("/img/events/%1/cover_600x400.webp").arg(id)},
                     {"i18n", i18n},
                     {"components", components}};
    // The key is sent for every kind, for closed_config as an empty object.
    data["registration"] = registration;
    // The record knows no user, so my_submission_id is null here; event_detail fills it in for a
    // signed-in user with an entry.
    return QJsonObject{
        {"id", id},
        {"title", QStringLiteral("Event %1").arg(index)},
        {"status", "published"},
        {"start_at", start},
        {"deadline_at", deadline},
        {"end_at", end},
        {"created_at", iso(created)},
        {"updated_at", iso(created)},
        {"my_submission_id", QJsonValue::Null},
        {"data", data},
        {"config", config},
    };
}

Reply FakeService::Impl::events(const Request& request) {
    const int offset = int_query(request.query, QStringLiteral("offset"), 0);
    const int size = int_query(request.query, QStringLiteral("size"), 10);
    QJsonArray page;
    // The offset counts from 0 and event indexes from 1: offset 10 with size 10 gives events 11 to
    // 20.
    for (int i = offset; i < event_count && i < offset + size; ++i) page.append(event_record(i + 1));
    QJsonObject data{{"events", page}};
    // When the flag is off the key is left out rather than sent as false, so a client has to find
    // the end of the list by itself. With 30 events, offset 20 and size 10, it is false because 30
    // < 30 fails.
    if (event_has_more) data["has_more"] = offset + size < event_count;
    return Reply::ok(data);
}

Reply FakeService::Impl::event_detail(const Request& request, const QString& id) {
    const int index = event_index(id, event_count);
    if (!index) return Reply::error(4006, QStringLiteral("event not found"));
    QJsonObject record = event_record(index);
    // No error is asked for because the detail is public: without a valid token the user id is
    // empty and the record goes out without an entry.
    const QString user_id = authorize(request, nullptr);
    const auto it = submissions.constFind(id + '/' + user_id);
    if (!user_id.isEmpty() && it != submissions.constEnd()) {
        // For this kind my_submission_id stays null and the entry's id appears only as "uid", with
        // "id" null, so a client has to look in both places.
        if (event_kind(index) == EventKind::id_in_submissions)
            record["submissions"] = QJsonArray{QJsonObject{{"uid", it->id}, {"id", QJsonValue::Null}}};
        else
            record["my_submission_id"] = it->id;
    }
    return Reply::ok(record);
}

Reply FakeService::Impl::my_submission(const Request& request, const QString& id) {
    Reply err;
    const QString user_id = authorize(request, &err);
    if (user_id.isEmpty()) return err;
    if (!event_index(id, event_count)) return Reply::error(4006, QStringLiteral("event not found"));
    // The key joins event and user, which limits each user to one entry per event.
    const auto it = submissions.constFind(id + '/' + user_id);
    // Having no entry is a success with an empty list, unlike an unknown event, which is an error.
    if (it == submissions.constEnd()) return Reply::ok(QJsonObject{{"submissions", QJsonArray()}});
    QJsonArray records;
    for (const QJsonValue& t : it->body.value("tasks").toArray()) {
        const auto task = tasks.constFind(t.toString());
        // A task id that is not in the map is left out, so "tasks" can be shorter than the list in
        // the submitted body.
        if (task != tasks.constEnd()) records.append(task_record(*task));
    }
    return Reply::ok(QJsonObject{{"submissions", QJsonArray{QJsonObject{
                                     {"id", it->id}, {"data", it->body.value("data")}, {"tasks", records}}}}});
}

// Checks run in a fixed order and the first failure is returned: kind of registration, time
// window, required texts, each component, then the task list. Nothing is changed, so apply_event
// and modify_submission can both call it before they store a body. They pass a user id that is not
// empty.
QString FakeService::Impl::check_submission(int index, const QString& user_id, const QJsonObject& body) const {
    const QJsonObject event = event_record(index);
    const QJsonObject data_of_event = event.value("data").toObject();
    QJsonObject reg = data_of_event.value("registration").toObject();
    // closed_config keeps its registration block in "config"; an empty or missing block in "data"
    // leads here.
    if (reg.isEmpty()) reg = event.value("config").toObject().value("registration").toObject();
    if (reg.value("type").toString(QStringLiteral("in_app")) != QLatin1String("in_app"))
        return QStringLiteral("this event takes no entries here");
    const QDateTime now = event_clock();
    const QDateTime start = read_time(event.value("start_at").toString());
    const QDateTime deadline = read_time(event.value("deadline_at").toString());
    // Both comparisons are strict, so an entry at exactly the start or the deadline is accepted.
    // The event's "end_at" plays no part.
    if (start.isValid() && now < start) return QStringLiteral("the event has not started");
    if (deadline.isValid() && now > deadline) return QStringLiteral("the registration has closed");
    const QJsonObject data = body.value("data").toObject();
    // Text of spaces only counts as empty.
    if (reg.value("email").toBool() && data.value("email").toString().trimmed().isEmpty())
        return QStringLiteral("email is required");
    if (reg.value("detail").toBool() && data.value("detail").toString().trimmed().isEmpty())
        return QStringLiteral("detail is required");
    const QJsonArray components = data_of_event.value("components").toArray();
    QJsonArray all_tasks;
    // One flag per component of the event. It catches a component sent twice and, after the loop,
    // a required one that was not sent.
    QList<bool> seen(components.size(), false);
    for (const QJsonValue& v : data.value("components").toArray()) {
        const QJsonObject c = v.toObject();
        // A missing index becomes -1 and is refused by the range check, which must come before
        // seen[i] and components[i] are read.
        const int i = c.value("index").toInt(-1);
        if (i < 0 || i >= components.size() || seen[i]) return QStringLiteral("bad component index");
        seen[i] = true;
        const QJsonObject def = components[i].toObject();
        const QString type = def.value("type").toString();
        if (c.value("type").toString() != type) return QStringLiteral("component %1 is of type %2").arg(i).arg(type);
        int count = 0;
        if (type == QLatin1String("model")) {
            for (const QJsonValue& t : c.value("tasks").toArray()) {
                const auto task = tasks.constFind(t.toString());
                QString status;
                int progress = 0;
                // The state is read only for a task that exists; otherwise status stays empty. The
                // test for constEnd comes first in the next condition so that the iterator is not
                // dereferenced for an unknown id.
                if (task != tasks.constEnd()) state_of(*task, &status, &progress);
                if (task == tasks.constEnd() || task->deleted || task->user_id != user_id || status != QLatin1String("success"))
                    return QStringLiteral("task %1 is no finished model of yours").arg(t.toString());
                // A task named twice is listed once but counted twice, so for a component with a
                // maximum of 1 the repetition is refused.
                if (!all_tasks.contains(t)) all_tasks.append(t);
                ++count;
            }
        } else if (type == QLatin1String("image")) {
            const QString prefix = q->oss_base() + QLatin1Char('/');
            for (const QJsonValue& u : c.value("images").toArray()) {
                const QString url = u.toString();
                // The part after the storage base is the upload key. A URL from elsewhere leaves
                // it empty and is refused.
                const QString key = url.startsWith(prefix) ? url.mid(prefix.size()) : QString();
                // The key must have been granted to this user and its bytes must have arrived. An
                // unknown key yields an empty user, which cannot equal the caller's id.
                if (key.isEmpty() || grant_users.value(key) != user_id || !uploads.contains(key))
                    return QStringLiteral("picture %1 is no upload of yours").arg(url);
                ++count;
            }
        } else {
            return QStringLiteral("component %1 takes no entries").arg(i);
        }
        // Without counts the range is 0 to 1. For the images of open_full it is 1 to 3, so an
        // empty list or four pictures are refused.
        const int min = def.value("min_count").toInt(0), max = def.value("max_count").toInt(1);
        if (count < min || count > max) return QStringLiteral("component %1 needs %2 to %3 entries").arg(i).arg(min).arg(max);
    }
    // The loop above sees only components that were sent. For open_full, leaving out index 0 or 1
    // is refused here, while the text component at index 2 has no minimum and must not be missed.
    for (int i = 0; i < components.size(); ++i) {
        if (!seen[i] && components[i].toObject().value("min_count").toInt(0) > 0)
            return QStringLiteral("component %1 is missing").arg(i);
    }
    // The comparison includes order: models A and B in the components need "tasks" to be A, B, not
    // B, A. With no models, a missing list equals the empty one and passes.
    if (body.value("tasks").toArray() != all_tasks) return QStringLiteral("tasks do not match the components");
    return {};
}

Reply FakeService::Impl::apply_event(const Request& request, const QString& id) {
    Reply err;
    const QString user_id = authorize(request, &err);
    if (user_id.isEmpty()) return err;
    const int index = event_index(id, event_count);
    if (!index) return Reply::error(4006, QStringLiteral("event not found"));
    // A second entry is refused before its body is looked at; changes go through
    // modify_submission.
    if (submissions.contains(id + '/' + user_id)) return Reply::error(4000, QStringLiteral("already submitted"));
    const QJsonObject body = request.json();
    if (const QString refusal = check_submission(index, user_id, body); !refusal.isEmpty())
        return Reply::error(4000, refusal);
    // The number is taken only after the checks, so a refused body uses up no id. The whole body
    // is kept, since my_submission later reads its "data" and "tasks".
    Submission s{QStringLiteral("sub-%1").arg(next_submission++), id, user_id, body};
    submissions.insert(id + '/' + user_id, s);
    return Reply::ok(QJsonObject{{"submissions", QJsonArray{QJsonObject{{"id", s.id}}}}});
}

Reply FakeService::Impl::modify_submission(const Request& request, const QString& submission_id) {
    Reply err;
    const QString user_id = authorize(request, &err);
    if (user_id.isEmpty()) return err;
    // The map is keyed by event and user, so finding an entry by its own id takes a search through
    // the values.
    for (auto it = submissions.begin(); it != submissions.end(); ++it) {
        if (it->id != submission_id) continue;
        // An entry of another user gets the same "not found" answer as an id that does not exist.
        if (it->user_id != user_id) break;
        const QJsonObject body = request.json();
        // The new body passes the same checks as a first entry, including the time window, so an
        // entry can no longer be changed once the deadline has passed.
        if (const QString refusal = check_submission(event_index(it->event_id, event_count), user_id, body);
            !refusal.isEmpty())
            return Reply::error(4000, refusal);
        // The new body replaces the old one whole; fields it leaves out are not carried over. The
        // id stays.
        it->body = body;
        return Reply::ok(QJsonObject{{"submissions", QJsonArray{QJsonObject{{"id", it->id}}}}});
    }
    return Reply::error(4006, QStringLiteral("submission not found"));
}

bool FakeService::Impl::event_file(const QString& sub, Reply* out) const {
    // "event/<id>/<lang>/content.json", "event/<id>/i18n/<lang>.json", "event/<id>/broken/<lang>.json"
    static const QRegularExpression re(
        QStringLiteral("^event/(ev-[0-9]{1,4})/(?:([a-z]{2}(?:_[A-Z]{2})?)/content|(i18n|broken)/([a-z]{2}(?:_[A-Z]{2})?))\\.json$"));
    const auto m = re.match(sub);
    // False means the path is no table of an existing event, and *out is left untouched.
    if (!m.hasMatch() || !event_index(m.captured(1), event_count)) return false;
    // The JSON breaks off inside a string but is still labelled as JSON, so a client meets the
    // failure when parsing, not when downloading.
    if (m.captured(3) == QLatin1String("broken")) {
        *out = Reply::raw("{\"ACT_TITLE\": \"cut off", "application/json");
        return true;
    }
    // Which group holds the language depends on the path: "event/ev-1/de/content.json" fills group
    // 2, "event/ev-1/i18n/pt.json" group 4.
    const QString lang = m.captured(2).isEmpty() ? m.captured(4) : m.captured(2);
    const QString id = m.captured(1);
    const QString img = q->cdn_base() + QStringLiteral("/img/events/%1/").arg(id);
    static const QHash<QString, QStringList> texts = {
        {"en", {"Summer figurine contest", "Show us your best figurine.", "Model", "Pictures", "Notes", "Join now"}},
        {"de", {"Sommer-Figurenwettbewerb", "Zeig uns deine beste Figur.", "Modell", "Bilder", "Notizen", "Jetzt mitmachen"}},
        {"pt", {"Concurso de figuras de verão", "Mostre-nos a sua melhor figura.", "Modelo", "Imagens", "Notas", "Participar"}},
    };
    // A language without texts gets the English ones instead of an error, so
    // "event/ev-1/fr/content.json" is answered in English.
    const QStringList t = texts.value(lang, texts.value("en"));
    // The three values are filled in by one arg call, so a percent sign in a text is not taken for
    // a further placeholder. The image base already ends in a slash.
    const QString markup = QStringLiteral("[b]%1[/b]\n%2\n[VX_IMG]%3detail_1_700x400.png[/VX_IMG]\n"
                                          "Rules: one entry per person.\n[VX_IMG2]%3detail_2_340x340.png|%3detail_3_340x340.webp[/VX_IMG2]\n"
                                          "[color=#8D7BFF]Good luck![/color]")
                               .arg(t[0], t[1], img);
    // Every event shares these texts; only the picture paths differ. open_plain keeps the markup
    // key but gives it no markup, which leaves the raw text to show.
    QJsonObject table{{"ACT_TITLE", t[0]},
                      {"ACT_CONTENT_BBCODE", event_kind(event_index(id, event_count)) == EventKind::open_plain ? QString() : markup},
                      {"ACT_CONTENT_RAW", t[1]},
                      {"COMP_MODEL", t[2]},
                      {"COMP_IMAGE", t[3]},
                      {"COMP_NOTE", t[4]},
                      {"BTN_JOIN", t[5]},
                      {"BTN_WEB", t[5]}};
    *out = Reply::json(table);
    return true;
}

// --- featured ---

const QStringList& FakeService::Impl::builtin_featured_ids() {
    // The app's built-in works: their tasks exist here for everyone.
    static const QStringList ids = [] {
        // Runs once, at the first call, and the result is kept for the life of the process.
        QStringList out;
        QFile f(QStringLiteral(":/fake/home_featured.json"));
        // If the resource cannot be opened the list stays empty, a case featured_entry checks for
        // before it picks from it.
        if (f.open(QIODevice::ReadOnly)) {
            for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value("task_ids").toArray())
                out << v.toString();
        }
        return out;
    }();
    return ids;
}

void FakeService::Impl::ensure_public_tasks() {
    // The filled set marks the work as done, so repeated calls neither rebuild the tasks nor
    // overwrite them.
    if (!public_tasks.isEmpty()) return;
    for (const QString& id : builtin_featured_ids()) {
        Task t;
        t.id = id;
        // This owner is no ordinary user, so check_submission refuses a built-in work as
        // somebody's own model. Reading is opened through public_tasks instead.
        t.user_id = QStringLiteral("featured");
        t.task_type = QStringLiteral("image_to_model");
        t.model_version = QStringLiteral("v3.1-20260211");
        t.input = QJsonObject{{"task_type", "image_to_model"}, {"image", q->cdn_base() + "/img/featured_input.png"},
                              {"model", t.model_version}};
        t.created_at = clock;
        t.created_utc = QDateTime(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC);
        t.script = default_script;
        // The status is set outright, so these works count as finished from the start rather than
        // running through the script.
        t.forced = true;
        t.forced_status = QStringLiteral("success");
        // The id goes into the map but not into task_order.
        tasks.insert(id, t);
        public_tasks.insert(id);
    }
}

QJsonObject FakeService::Impl::featured_entry(int index) {
    const QString url = q->cdn_base() + QStringLiteral("/img/") + picture_name(QStringLiteral("featured"), index) + ".png";
    // Every fifth entry is a collection; every third task entry names one of the built-in works.
    const bool collection = index % 5 == 0;
    // The index is padded to twelve digits: 7 ends in 000000000007. The same index always gives
    // the same id.
    QString task = QStringLiteral("00000000-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
    const QStringList& builtin = builtin_featured_ids();
    // Entries 3, 6, 9 and 12 take built-in works 0 to 3; 15 is a collection, so work 4 is passed
    // over in that round. The remainder wraps around when the list is shorter than the feed.
    if (!collection && index % 3 == 0 && !builtin.isEmpty()) task = builtin[(index / 3 - 1) % builtin.size()];
    // A collection names two tasks, the second from a separate id range so that it cannot equal
    // the first. The "c-" prefix of its fid is the form featured_collection accepts. Priority
    // falls with the index, matching the order of the pages.
    return QJsonObject{
        {"category", collection ? "collection" : "task"},
        {"cover", url},
        {"description", QStringLiteral("Featured work %1").arg(index)},
        {"fid", collection ? QStringLiteral("c-%1").arg(index) : QStringLiteral("f-%1").arg(index)},
        {"priority", 1000 - index},
        {"tasks", collection ? QJsonArray{task, QStringLiteral("00000000-0000-4000-9000-%1").arg(index, 12, 10, QLatin1Char('0'))}
                             : QJsonArray{task}},
        {"title", collection ? QStringLiteral("Collection %1").arg(index) : QStringLiteral("Featured %1").arg(index)},
        {"thumb_hash", thumb_for(url)},
    };
}

Reply FakeService::Impl::featured(const Request& request) {
    const int offset = int_query(request.query, QStringLiteral("offset"), 0);
    const int size = int_query(request.query, QStringLiteral("size"), 10);
    QJsonArray page;
    // As in events(), the offset starts at 0 and entries at 1; here has_more is sent with every
    // page.
    for (int i = offset; i < featured_count && i < offset + size; ++i) page.append(featured_entry(i + 1));
    return Reply::ok(QJsonObject{{"featured", page}, {"has_more", offset + size < featured_count}});
}

Reply FakeService::Impl::featured_collection(const QString& fid) {
    // "c-<n>": the works of a collection, its description on the first.
    static const QRegularExpression re(QStringLiteral("^c-([0-9]{1,4})$"));
    const auto m = re.match(fid);
    // A task entry such as "f-3" is refused like an unknown id.
    if (!m.hasMatch()) return Reply::error(4006, QStringLiteral("featured entry not found"));
    const int n = m.captured(1).toInt();
    QJsonArray works;
    // 5 is left out because n * 100 + 5 is a multiple of 5 and would be a collection itself. "c-5"
    // gives entries 501, 502, 503, 504, 506 and 507.
    for (const int i : {1, 2, 3, 4, 6, 7}) {
        QJsonObject e = featured_entry(n * 100 + i); // task entries only
        // Replaces the entry's own description with the collection's, on each of the six works.
        e["description"] = QStringLiteral("The works of collection %1, chosen by our curators.").arg(n);
        works.append(e);
    }
    return Reply::ok(QJsonObject{{"featured", works}, {"has_more", false}});
}

// --- public ---

void FakeService::set_event_count(int count, bool send_has_more) {
    // Lowering the count makes the events above it unknown to the routes, but entries already
    // stored for them remain.
    _d->event_count = count;
    _d->event_has_more = send_has_more;
}

// The time must be in UTC, since it is written out with a fixed Z. An invalid time goes back to
// the wall clock.
void FakeService::set_event_now(const QDateTime& utc) { _d->event_now = utc; }

QJsonObject FakeService::submission(const QString& user_id, const QString& event_id) const {
    const auto it = _d->submissions.constFind(event_id + '/' + user_id);
    if (it == _d->submissions.constEnd()) return {};
    // Works on a copy, so adding the id leaves the stored body as the user sent it. An empty
    // object means there is no entry.
    QJsonObject out = it->body;
    out["id"] = it->id;
    return out;
}

QStringList FakeService::builtin_featured_ids() const { return Impl::builtin_featured_ids(); }

void FakeService::set_featured_count(int count) { _d->featured_count = count; }

void FakeService::set_collections(const QString& user_id, const QStringList& image_urls) {
    // Replaces the whole list; it is expected with the newest first.
    _d->user(user_id).collections = image_urls;
}

// The name carries size and extension, in the form parse_picture describes, for example
// "cat_64x80.png".
QString FakeService::picture_url(const QString& name) const { return cdn_base() + QStringLiteral("/img/") + name; }

QJsonObject FakeService::thumb_hash_of(const QString& image_url) { return _d->thumb_for(image_url); }

} // namespace fake
