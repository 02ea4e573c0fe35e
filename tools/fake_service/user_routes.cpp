// Sign-in, the user area, the account terms and the upload grant.

#include "fake_service_impl.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUuid>

namespace fake {

namespace {

// Gives two characters per byte, so random_hex(24) is a 48-character token.
QString random_hex(int bytes) {
    QByteArray b(bytes, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(b.toHex());
}

// A stable UUID-formed id for a price entry.
QString price_id(const QString& table, const QString& category) {
    // Of the 40 hex digits, those at positions 12 and 16 are left out; a fixed 4 and 8 take their
    // places as the UUID version and variant. The same table and category give the same id on each
    // run.
    const QByteArray h = QCryptographicHash::hash((table + '/' + category).toUtf8(),
                                                  QCryptographicHash::Sha1).toHex();
    return QString::fromLatin1(h.left(8) + '-' + h.mid(8, 4) + "-4" + h.mid(13, 3) + "-8" +
                               h.mid(17, 3) + '-' + h.mid(20, 12));
}

// Takes positive costs and stores them negated, so 25 credits become an amount of -25. cost_of
// undoes this with qAbs.
QJsonArray price_rows(const QString& table, const QList<QPair<QString, int>>& rows) {
    QJsonArray out;
    for (const auto& [category, credits] : rows)
        out.append(QJsonObject{{"price_id", price_id(table, category)},
                               {"amount", -credits},
                               {"category", category}});
    return out;
}

// A missing, non-numeric or negative value gives the fallback: size=-5 with a fallback of 20 is
// 20. Zero is accepted, so size=0 yields an empty page.
int int_param(const QUrlQuery& q, const QString& key, int fallback) {
    bool ok = false;
    const int v = q.queryItemValue(key).toInt(&ok);
    return ok && v >= 0 ? v : fallback;
}

} // namespace

// Creates the user with the default balance on first use, so callers needn't check that it exists.
// The result refers to the stored record, and changes made through it stay.
FakeService::Impl::User& FakeService::Impl::user(const QString& id) {
    auto it = users.find(id);
    if (it == users.end()) {
        User u;
        u.id = id;
        u.balance = default_balance;
        it = users.insert(id, u);
    }
    return it.value();
}

// An identity keeps its user across sign-ins but gets a new token each time, and earlier tokens go
// on working until revoke_tokens.
QString FakeService::Impl::sign_in(const QString& identity) {
    QString id = identity_users.value(identity);
    if (id.isEmpty()) {
        // Identities get "user-1", "user-2", ... in order of first sign-in; a user a test set up
        // beforehand (set_balance("user-1", ...)) is taken over by the first identity.
        const QList<QString> taken = identity_users.values();
        // Only ids already given to identities are skipped. A record that exists in users alone
        // isn't counted as taken, which is what lets a prepared user be adopted.
        while (taken.contains(QStringLiteral("user-%1").arg(next_user)))
            ++next_user;
        id = QStringLiteral("user-%1").arg(next_user++);
        identity_users.insert(identity, id);
    }
    user(id);
    const QString token = random_hex(24);
    tokens.insert(token, id);
    return token;
}

// An empty result is the sign of failure, and *error then holds the 4019 answer. Callers must test
// the id before using it. A token that was revoked or not issued here fails just like a missing
// one.
QString FakeService::Impl::authorize(const Request& request, Reply* error) const {
    const QString token = request.bearer();
    const QString id = tokens.value(token);
    if (token.isEmpty() || id.isEmpty()) {
        if (error)
            *error = Reply::error(4019, QStringLiteral("unauthorized"));
        return {};
    }
    return id;
}

QJsonObject FakeService::Impl::full_entitlement() {
    // price_rows negates what it is given, so the check-in reward is passed in negative and comes
    // out as a gain. Where these terms are in force, cost_of charges from the same tables, so
    // prices shown and taken agree. A new task type needs a row here or it costs nothing.
    QJsonObject price{
        {"other", price_rows("other", {{"checkin", -FakeService::checkin_reward}})},
        {"task", price_rows("task", {{"image_to_model", 25}, {"text_to_model", 25},
                                     {"texture_model", 25}, {"mesh_segmentation", 25},
                                     {"convert_model", 5}, {"animate_prerigcheck", 5},
                                     {"animate_rig", 20}, {"animate_retarget", 10}})},
        {"task_hd", price_rows("task_hd", {{"image_to_model", 35}, {"text_to_model", 35},
                                           {"texture_model", 35}})},
        {"task_ultra", price_rows("task_ultra", {{"image_to_model", 40}, {"text_to_model", 40}})},
        {"task_hd_ultra", price_rows("task_hd_ultra", {{"image_to_model", 50}, {"text_to_model", 50}})},
        {"generate_image", price_rows("generate_image", {{"flux.1_kontext_pro", 8},
                                                         {"gemini_2.5_flash_image_preview", 6},
                                                         {"flux.1_dev", 4},
                                                         {"gpt_4o", 10}})},
    };
    return QJsonObject{{"price", price}, {"membership", "free"}};
}

// The terms for callers without a token. It has no rows for sub-tasks or image generation, and no
// membership.
QJsonObject FakeService::Impl::local_entitlement() {
    QJsonObject price{
        {"other", QJsonArray()},
        {"task", price_rows("task", {{"texture_model", 25}, {"image_to_model", 25},
                                     {"text_to_model", 25}, {"mesh_segmentation", 25}})},
        {"task_hd", price_rows("task_hd", {{"texture_model", 35}, {"text_to_model", 35},
                                           {"image_to_model", 35}})},
        {"task_hd_ultra", price_rows("task_hd_ultra", {{"text_to_model", 50}, {"image_to_model", 50}})},
        {"task_ultra", price_rows("task_ultra", {{"text_to_model", 40}, {"image_to_model", 40}})},
    };
    return QJsonObject{{"price", price}};
}

// Dispatches on the method and on the path below the API root. The routed flag tells the caller
// whether an answer was made here, which the returned Reply alone doesn't show.
Reply FakeService::Impl::route_api(const Request& request, const QString& sub, bool& routed) {
    routed = true;
    const QByteArray& m = request.method;
    if (m == "POST" && sub == QLatin1String("user/login"))
        return login(request, "device_id", QStringLiteral("device"));
    // Uses the same kind as the login above, so one device_id reaches the same user through either
    // path.
    if (m == "POST" && sub == QLatin1String("user/android/login"))
        return login(request, "device_id", QStringLiteral("device"));
    if (m == "POST" && sub == QLatin1String("user/apple/login"))
        return login(request, "jws_representation", QStringLiteral("apple"));
    if (m == "POST" && sub == QLatin1String("user/register_push_token")) {
        Reply err;
        if (authorize(request, &err).isEmpty())
            return err;
        if (request.json().value("token").toString().isEmpty())
            return Reply::error(4000, QStringLiteral("token is required"));
        return Reply::ok();
    }
    if (m == "GET" && sub == QLatin1String("gallery"))
        return gallery(request);
    if (m == "GET" && sub == QLatin1String("user/wallet"))
        return wallet(request);
    if (m == "GET" && sub == QLatin1String("user/entitlement"))
        return terms(request);
    if ((m == "GET" || m == "POST") && sub == QLatin1String("user/checkin"))
        return checkin(request);
    if ((m == "GET" || m == "POST" || m == "DELETE") && sub == QLatin1String("user/collections/image"))
        return collections(request);
    // The size test demands a name after the 7 characters of "config/". A name that wasn't set
    // answers with an empty object and not with an error.
    if (m == "GET" && sub.startsWith(QLatin1String("config/")) && sub.size() > 7)
        return Reply::ok(configs.value(sub.mid(7), QJsonObject()));
    if (m == "GET" && sub == QLatin1String("featured"))
        return featured(request);
    if (m == "GET" && sub == QLatin1String("event"))
        return events(request);
    if (sub.startsWith(QLatin1String("featured/")) && m == "GET" && !sub.mid(9).contains('/'))
        return featured_collection(sub.mid(9));
    // The number of path parts tells these routes apart: "event/x" is the detail, and
    // "event/x/submission" with POST applies to event x. Changing a submission turns the order
    // round, "event/submission/y", so there the id is the second part.
    if (sub.startsWith(QLatin1String("event/"))) {
        const QStringList parts = sub.mid(6).split('/');
        if (m == "GET" && parts.size() == 1 && !parts[0].isEmpty())
            return event_detail(request, parts[0]);
        if (m == "GET" && parts.size() == 2 && parts[1] == QLatin1String("my-submission"))
            return my_submission(request, parts[0]);
        if (m == "POST" && parts.size() == 2 && parts[1] == QLatin1String("submission"))
            return apply_event(request, parts[0]);
        if (m == "PUT" && parts.size() == 2 && parts[0] == QLatin1String("submission"))
            return modify_submission(request, parts[1]);
    }
    if (m == "GET" && sub == QLatin1String("task/tmp_token/oss"))
        return oss_grant(request);
    if (m == "POST" && sub == QLatin1String("task"))
        return create_task_route(request);
    // Takes a single path part as the task id; a further slash rules the route out. Methods other
    // than GET and DELETE fall through and leave the request unrouted.
    if (sub.startsWith(QLatin1String("task/")) && !sub.mid(5).contains('/') && sub.size() > 5) {
        if (m == "GET")
            return task_detail(request, sub.mid(5));
        if (m == "DELETE")
            return delete_task(request, sub.mid(5));
    }
    routed = false;
    return {};
}

// Shared by the sign-in routes, which differ in the body field that carries the identity and in
// the kind put before it.
Reply FakeService::Impl::login(const Request& request, const QByteArray& identity_key,
                               const QString& kind) {
    const QJsonObject body = request.json();
    const QString identity = body.value(QLatin1String(identity_key)).toString();
    if (identity.isEmpty())
        return Reply::error(4000, QStringLiteral("%1 is required").arg(QLatin1String(identity_key)));
    // Has to be read before sign_in, which registers the identity and would make this false for
    // everyone. The kind prefix keeps a device and an apple identity with the same text apart.
    const bool is_new = !identity_users.contains(kind + ':' + identity);
    const QString token = sign_in(kind + ':' + identity);
    const QString id = tokens.value(token);
    return Reply::ok(QJsonObject{
        {"token", QJsonObject{{"token_str", token}, {"token_type", "Bearer"}, {"expires_in", 2592000}}},
        {"user", QJsonObject{{"user_id", id}, {"is_new", is_new}}},
    });
}

// No token at all is answered with an empty wallet, while a token that isn't known is an error.
// terms draws the same line.
Reply FakeService::Impl::wallet(const Request& request) {
    if (request.bearer().isEmpty())
        return Reply::ok(QJsonObject{{"wallet", QJsonArray()}});
    Reply err;
    const QString id = authorize(request, &err);
    if (id.isEmpty())
        return err;
    const User& u = user(id);
    return Reply::ok(QJsonObject{{"wallet", QJsonArray{QJsonObject{
        {"wallet_id", u.id + QStringLiteral("-credits")}, {"currency", "credit"}, {"balance", u.balance}}}}});
}

// Signed-in callers get the entitlement that set_entitlement can replace, the one cost_of charges
// by. Without a token the answer is the fixed local_entitlement.
Reply FakeService::Impl::terms(const Request& request) {
    if (request.bearer().isEmpty())
        return Reply::ok(local_entitlement());
    Reply err;
    if (authorize(request, &err).isEmpty())
        return err;
    return Reply::ok(entitlement);
}

Reply FakeService::Impl::checkin(const Request& request) {
    Reply err;
    const QString id = authorize(request, &err);
    if (id.isEmpty())
        return err;
    User& u = user(id);
    // Runs before the flag and the count are read, so the GET and the POST answer both rest on the
    // user's record as it stands for the current day.
    roll_checkin_day(u);
    if (request.method == "POST") {
        if (u.today_checkin)
            return Reply::error(4000, QStringLiteral("already checked in today"));
        u.today_checkin = true;
        u.checkin_day = utc_day();
        // The count runs from 1 to 7 and starts over: after 7 comes 1. The reward is the same on
        // each day.
        u.checkin_num = u.checkin_num >= 7 ? 1 : u.checkin_num + 1;
        u.balance += FakeService::checkin_reward;
        return Reply::ok(QJsonObject{
            {"checkin", QJsonObject{{"num", u.checkin_num}, {"today_checkin", true}}},
            {"reward", FakeService::checkin_reward}});
    }
    return Reply::ok(QJsonObject{
        {"checkin", QJsonObject{{"num", u.checkin_num}, {"today_checkin", u.today_checkin}}}});
}

// One route for three methods: GET pages through the list, POST adds a picture, and what is left,
// DELETE, removes one. The last two need an image in the body.
Reply FakeService::Impl::collections(const Request& request) {
    Reply err;
    const QString id = authorize(request, &err);
    if (id.isEmpty())
        return err;
    User& u = user(id);
    if (request.method == "GET") {
        const int offset = int_param(request.query, QStringLiteral("offset"), 0);
        const int size = int_param(request.query, QStringLiteral("size"), 20);
        QJsonArray page;
        // With 45 pictures, offset 40 and size 20, this gives the last 5, and has_more is false
        // because 60 isn't below 45. An offset past the end gives an empty page.
        for (int i = offset; i < u.collections.size() && i < offset + size; ++i)
            page.append(QJsonObject{{"image", u.collections[i]}, {"thumb_hash", thumb_for(u.collections[i])}});
        return Reply::ok(QJsonObject{{"image_collections", page},
                                     {"has_more", offset + size < u.collections.size()}});
    }
    const QString image = request.json().value("image").toString();
    if (image.isEmpty())
        return Reply::error(4000, QStringLiteral("image is required"));
    if (request.method == "POST") {
        // Removing first keeps the list free of duplicates, and adding a picture again moves it to
        // the front.
        u.collections.removeAll(image);
        u.collections.prepend(image);
        return Reply::ok();
    }
    // removeAll returns how many entries it removed, so 0 means the picture wasn't there.
    if (!u.collections.removeAll(image))
        return Reply::error(4006, QStringLiteral("image not in collection"));
    return Reply::ok();
}

// Pages through the user's own models, newest first, leaving out sub-tasks and deleted tasks.
Reply FakeService::Impl::gallery(const Request& request) {
    Reply err;
    const QString id = authorize(request, &err);
    if (id.isEmpty())
        return err;
    const int offset = int_param(request.query, QStringLiteral("offset"), 0);
    const int size = int_param(request.query, QStringLiteral("size"), 12);
    // Holds pointers into tasks, so no task may be added while the page is being built.
    QList<const Task*> own;
    for (auto it = task_order.crbegin(); it != task_order.crend(); ++it) {
        const Task& t = tasks[*it];
        if (t.user_id == id && !t.is_sub && !t.deleted)
            own.append(&t);
    }
    QJsonArray records, subs;
    // Offset and size count models only. The sub-tasks of the models on this page come along in
    // one flat list, however many there are, and are told apart by their original_task_id.
    for (int i = offset; i < own.size() && i < offset + size; ++i) {
        records.append(task_record(*own[i]));
        for (const QJsonValue& s : sub_tasks_of(own[i]->id))
            subs.append(s);
    }
    return Reply::ok(QJsonObject{{"tasks", records}, {"sub_tasks", subs},
                                 {"has_more", offset + size < own.size()}});
}

// Hands out a signed form for one upload. The key is chosen here and not by the client, and the
// policy is bound to it.
Reply FakeService::Impl::oss_grant(const Request& request) {
    Reply err;
    const QString user_id = authorize(request, &err);
    if (user_id.isEmpty())
        return err;
    // Leaving the parameter out means jpeg, but an empty value fails the pattern below and is
    // refused. The pattern also keeps slashes and dots out of the key, where the format becomes
    // the extension.
    const QString format = request.query.hasQueryItem(QStringLiteral("format"))
                               ? request.query.queryItemValue(QStringLiteral("format"), QUrl::FullyDecoded)
                               : QStringLiteral("jpeg");
    static const QRegularExpression safe(QStringLiteral("^[a-z0-9]{1,5}$"));
    if (!safe.match(format).hasMatch())
        return Reply::error(4000, QStringLiteral("unsupported format"));
    const QString base = q->base_url();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString date = now.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // A random UUID makes each key new, so two uploads on the same day don't collide.
    const QString key = QStringLiteral("uploads/%1/%2.%3")
                            .arg(now.toString(QStringLiteral("yyyyMMdd")),
                                 QUuid::createUuid().toString(QUuid::WithoutBraces), format);
    // Allows an upload for one hour, under exactly this key, of 1 byte up to 104857600 bytes,
    // which is 100 MiB.
    const QJsonObject policy{
        {"expiration", now.addSecs(3600).toString(Qt::ISODate)},
        {"conditions", QJsonArray{QJsonObject{{"bucket", "quorb-fake"}},
                                  QJsonArray{"eq", "$key", key},
                                  QJsonArray{"content-length-range", 1, 104857600}}}};
    const QByteArray policy_b64 = QJsonDocument(policy).toJson(QJsonDocument::Compact).toBase64();
    const QString credential =
        QStringLiteral("FAKEKEY%1/%2/fake-region/oss/aliyun_v4_request")
            .arg(random_hex(4).toUpper(), now.toString(QStringLiteral("yyyyMMdd")));
    // Signs the base64 text, not the JSON, so the policy must be sent back exactly as it was
    // given. Encoding the same JSON differently would break the match.
    const QByteArray signature =
        QMessageAuthenticationCode::hash(policy_b64, signing_secret, QCryptographicHash::Sha256).toHex();
    const QJsonObject grant{
        {"cdn_host", base + QStringLiteral("/oss")},
        {"bucket", "quorb-fake"},
        {"key", key},
        {"policy", QString::fromLatin1(policy_b64)},
        {"region", "fake-region"},
        {"security_token", random_hex(32)},
        {"url", base + QStringLiteral("/oss")},
        {"x_oss_credential", credential},
        {"x_oss_date", date},
        {"x_oss_signature", QString::fromLatin1(signature)},
        {"x_oss_signature_version", "OSS4-HMAC-SHA256"},
    };
    // Remembers the grant for grants() and who asked for the key. The key becomes a usable input
    // picture only once uploads holds it, as file_task checks there.
    grants.append(grant);
    grant_users.insert(key, user_id);
    return Reply::ok(QJsonObject{{"oss_token", grant}});
}

// --- public account API ---

QString FakeService::issue_token(const QString& user_id) {
    // Creates the user if needed, so the token leads to a record with a balance. No identity is
    // registered, so a later sign_in may give the same "user-1" to its first identity.
    _d->user(user_id);
    QString token = QUuid::createUuid().toString(QUuid::Id128);
    _d->tokens.insert(token, user_id);
    return token;
}

QString FakeService::user_of_token(const QString& token) const { return _d->tokens.value(token); }

// Drops the tokens but keeps users and identities, so signing in again leads back to the same user
// with the same balance.
void FakeService::revoke_tokens() { _d->tokens.clear(); }

void FakeService::set_balance(const QString& user_id, int credits) { _d->user(user_id).balance = credits; }

// Reports the default balance for a user that doesn't exist yet and doesn't create one, as user()
// would.
int FakeService::balance(const QString& user_id) const {
    return _d->users.contains(user_id) ? _d->users[user_id].balance : _d->default_balance;
}

// Applies to users created from now on; those that already have a record keep their balance.
void FakeService::set_default_balance(int credits) { _d->default_balance = credits; }

// Changes both the terms shown to signed-in callers and the prices cost_of charges. Tasks already
// filed keep what they were charged.
void FakeService::set_entitlement(const QJsonObject& data) { _d->entitlement = data; }

QJsonObject FakeService::entitlement() const { return _d->entitlement; }

void FakeService::set_config(const QString& name, const QJsonValue& data) { _d->configs.insert(name, data); }

void FakeService::set_checkin(const QString& user_id, int num, bool today_checkin) {
    Impl::User& u = _d->user(user_id);
    u.checkin_num = num;
    u.today_checkin = today_checkin;
    // The day must go with the flag: today when the user counts as checked in, or -1 for no day at
    // all.
    u.checkin_day = today_checkin ? _d->utc_day() : -1;
}

QList<QJsonObject> FakeService::grants() const { return _d->grants; }

QMap<QString, QByteArray> FakeService::uploads() const { return _d->uploads; }

} // namespace fake
