#pragma once

// The loopback fake of the service: a small HTTP/1.1 server on 127.0.0.1 that speaks the REST
// envelope under /api, serves the content network under /cdn/v1, static files under /static and
// object storage under /oss. Tests run it in-process on their own event loop and script it per
// case; the quorb-fake-service executable runs the same thing for local runs.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace fake {

// One request as the fake received it (body already de-chunked).
struct Request {
    QByteArray method;                      // "GET", "POST", ...
    QString path;                           // decoded path, without the query: "/api/user/wallet"
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers;   // lower-case names
    QByteArray body;
    quint16 port = 0;                       // the listening port that took it (main or second)
    // multipart/form-data bodies, parsed: text fields, and the one file part
    QMap<QString, QByteArray> form;
    QByteArray file;
    QString file_name;                      // the file part's filename parameter
    QString file_field;                     // the file part's field name

    QByteArray header(const QByteArray& lower_name) const { return headers.value(lower_name); }
    // The bearer token of "Authorization: Bearer X", empty when absent.
    QString bearer() const;
    // The body as a JSON object (empty when it is not one).
    QJsonObject json() const;
    // "METHOD /path", as logs and tests name a request.
    QString line() const { return QString::fromLatin1(method) + QLatin1Char(' ') + path; }
};

// The line of each request, in order.
QStringList request_lines(const QList<Request>& requests);

// How the fake answers. Compression, delays, holding and dropping are per answer.
struct Reply {
    enum class Encoding { identity, gzip, deflate, br };

    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;   // extra headers, sent as given
    QByteArray body;
    QByteArray content_type = "application/json";
    Encoding encoding = Encoding::identity;         // compresses body, sets Content-Encoding
    QByteArray wrong_encoding;                      // when set, sent as Content-Encoding instead
                                                    // of the real one (body left as encoded)
    int delay_ms = 0;                               // answer after this long
    bool hold = false;                              // answer only at release_held()
    bool drop = false;                              // close the connection without an answer
    int cut_after = -1;                             // >= 0: send the full head, then only this
                                                    // many body bytes, and close (a cut-off body)
    int stall_after = -1;                           // >= 0: send the full head, then only this
                                                    // many body bytes, and nothing more while
                                                    // the connection lasts (a stalled body)
    int trickle_bytes = 0;                          // > 0: send the body in pieces of this many
    int trickle_ms = 0;                             // bytes, one every trickle_ms (a slow link)
    bool chunked = false;                           // chunked transfer encoding, no length

    // {"code": code, "data": data} (and "message" when given). The HTTP status follows the code
    // as the service sends it: 0 -> 200, 4019 -> 401, 4301 -> 403, 4006 -> 404, 4017 -> 402,
    // 4201/4202 -> 429, other 4xxx -> 400, 5xxx -> 500 (set `status` afterwards to change it).
    static Reply envelope(int code, const QJsonValue& data = QJsonObject(),
                          const QString& message = QString());
    static Reply ok(const QJsonValue& data = QJsonObject()) { return envelope(0, data); }
    // A failed answer: envelope(code, {}, message).
    static Reply error(int code, const QString& message = QString());
    static int status_for_code(int code);
    static Reply json(const QJsonValue& value, int status = 200);
    static Reply raw(const QByteArray& body, const QByteArray& content_type = "text/plain",
                     int status = 200);
    static Reply http_error(int status, const QByteArray& body = QByteArray(),
                            const QByteArray& content_type = "text/plain");
    static Reply dropped();
    static Reply held(Reply inner);

    // Fluent modifiers for scripted answers.
    Reply& with_encoding(Encoding e) { encoding = e; return *this; }
    Reply& with_delay(int ms) { delay_ms = ms; return *this; }
    Reply& with_cut_after(int bytes) { cut_after = bytes; return *this; }
    Reply& with_stall_after(int bytes) { stall_after = bytes; return *this; }
    Reply& with_trickle(int bytes, int ms) { trickle_bytes = bytes; trickle_ms = ms; return *this; }
    Reply& with_chunked() { chunked = true; return *this; }
    Reply& with_header(const QByteArray& name, const QByteArray& value) {
        headers.append({name, value});
        return *this;
    }
};

using Handler = std::function<Reply(const Request&)>;

// A task as the fake runs it. Times are on the fake's task clock (seconds, see advance_tasks).
struct TaskScript {
    // The states the task walks through after creation, with how long each lasts; the last one
    // is kept. Default: queued 2 s, running 6 s (progress rising 0 -> 100), success.
    struct Step {
        QString status;
        double seconds = 0;
    };
    QList<Step> steps;
    QString error_message;      // for "failed"
    // Keys written over the generated output once the task succeeds (e.g. {"riggable": false});
    // a task that fails has these keys alone as its output.
    QJsonObject output;
};

class FakeService : public QObject {
    Q_OBJECT
public:
    explicit FakeService(QObject* parent = nullptr);
    ~FakeService() override;

    // Listen on 127.0.0.1 (port 0: a free one). The data dir, when set, is looked up first for
    // content-network and static files ("<dir>/cdn/v1/...", "<dir>/static/...").
    bool start(quint16 port = 0);
    bool start_second_port();   // a second listener, a foreign origin for token tests
    void stop();
    void set_data_dir(const QString& dir);

    quint16 port() const;
    quint16 second_port() const;
    QString base_url() const;           // "http://127.0.0.1:PORT"
    QString second_base_url() const;    // "http://127.0.0.1:SECOND_PORT"
    QString api_base() const;           // base_url() + "/api"
    QString cdn_base() const;           // base_url() + "/cdn/v1"
    QString static_base() const;        // base_url() + "/static"
    QString oss_base() const;           // base_url() + "/oss"

    // Per-test override, tried before the built-in routes, newest first. path_pattern is the
    // full path ("/api/user/wallet"), an API path without the leading slash ("user/wallet" =
    // "/api/user/wallet"), or a QRegularExpression over the full path when it starts with '^'.
    // times < 0: for ever; otherwise it answers that many requests and is then removed.
    // method "*" = any. The handler runs on the service's thread and sees the parsed request.
    // Note: QNetworkAccessManager resends a request whose connection closed without an answer,
    // so a dropped answer scripted once is followed by the resend; keep drops at times < 0.
    void script(const QByteArray& method, const QString& path_pattern, Handler handler,
                int times = -1);
    // Shorthand: a fixed answer.
    void script_reply(const QByteArray& method, const QString& path_pattern, const Reply& reply,
                      int times = -1);
    void clear_scripts();

    // Held answers go out now (in arrival order). Returns how many were released.
    int release_held();
    int held_count() const;

    // Every request received (scripted and built-in), in arrival order.
    QList<Request> requests() const;
    QList<Request> requests_to(const QString& path) const;   // exact path match
    void clear_requests();
    // Requests no route expected ("METHOD PATH"); each also answered 404 with a qWarning.
    QStringList unrouted() const;

    // --- accounts, tokens and credits ---
    // Sign-ins answer a fresh token for the account of their identity (device id or store
    // identity); identities become "user-1", "user-2", ... in order of first sign-in. A token for
    // a user can also be made here, without a request.
    QString issue_token(const QString& user_id = QStringLiteral("user-1"));
    QString user_of_token(const QString& token) const;   // empty when unknown
    void revoke_tokens();
    // Credits of the account behind the token's user (default: 1000 for every new user).
    void set_balance(const QString& user_id, int credits);
    int balance(const QString& user_id) const;
    void set_default_balance(int credits);
    // The credit-cost answer of "user/entitlement" (its "data" object); the built-in one is full.
    void set_entitlement(const QJsonObject& data);
    QJsonObject entitlement() const;
    // "config/<name>" answers.
    void set_config(const QString& name, const QJsonValue& data);

    // --- object storage ---
    // The grants issued by "task/tmp_token/oss" so far (each its "data" object).
    QList<QJsonObject> grants() const;
    // Uploaded objects by key ("dir/name.ext"); also served back under /oss/<key>.
    QMap<QString, QByteArray> uploads() const;
    // One upload as stored: the format its grant declared (the key's extension) beside the type
    // its bytes really are ("png", "jpeg", "webp", "gif", or "" for none of these).
    struct UploadType {
        QString key;
        QString declared;
        QString real;
    };
    QList<UploadType> upload_types() const;

    // Check-in state of a user (GET/POST "user/checkin"); a check-in adds checkin_reward credits.
    void set_checkin(const QString& user_id, int num, bool today_checkin);
    static constexpr int checkin_reward = 10;

    // Compress JSON answers (API and content-network .json) with this encoding whenever the
    // request's Accept-Encoding offers it. Default identity (bodies as they are).
    void set_answer_encoding(Reply::Encoding encoding);
    // Log one line per request ("fake: METHOD PATH -> STATUS") through qInfo. Default off.
    void set_log_requests(bool on);

    // --- tasks ---
    // Scripts, most specific first: per task id, per task type ("animate_rig", ...), default.
    void set_task_script(const TaskScript& script);          // default for tasks created later
    void set_task_script(const QString& task_id, const TaskScript& script);
    void set_type_script(const QString& task_type, const TaskScript& script);
    // Create a task directly, as POST "task" with that body would, but without charging.
    // Returns the new id (empty when the body is refused).
    QString create_task(const QJsonObject& body, const QString& user_id = QStringLiteral("user-1"));
    // Active tasks a user may have at once; one more answers 4202. 0 (default): no limit.
    void set_concurrent_task_limit(int limit);
    // Move the task clock on; tasks change state accordingly (no real time passes).
    void advance_tasks(double seconds);
    double task_clock() const;
    // The fake's task record (as GET "task/<id>" answers it), empty when unknown.
    QJsonObject task(const QString& task_id) const;
    QStringList task_ids() const;
    // Force a task into a state now (progress 0..100 for "running").
    void set_task_status(const QString& task_id, const QString& status, int progress = 0);

    // Model files (task outputs ending in .glb) go out in this many slices with a pause between
    // two, so the client sees its download progress. Default 8 slices, 25 ms apart; 1: at once.
    void set_model_slices(int slices, int pause_ms);
    // What a generation task's model files ("model", "pbr_model", "corv_model") are, for the
    // scene tests: the display vase (default, 6,144 triangles, a PNG picture), three boxes under a
    // scaled parent (36 triangles, PNG and JPEG pictures), the skinned box, a 100,000-triangle
    // lathe with a JPEG picture, a 404, bytes that are no glTF, and the display vase sent slowly
    // (1 KiB every 30 ms).
    enum class ModelKind { Display, Group, Skinned, Dense, Missing, NotGltf, Slow };
    void set_task_model(const QString& task_id, ModelKind kind);
    // The triangles of a kind's file; 0 for the kinds that bring no model.
    static int model_triangles(ModelKind kind);

    // Tasks for the local run: one textured and one untextured (Z8) image-to-model task that have
    // succeeded, for the user of the first sign-in, then the animation flow's models (a rigged
    // one, an unrigged one and a Z8 one, see seed_anim_tasks). Returns their ids.
    QStringList seed_tasks(const QString& user_id = QStringLiteral("user-1"));
    // A finished Z8 image-to-model task whose input picture is a signed content-network address
    // over 255 bytes long (the signature rides in its query, which the content network ignores).
    QString seed_z8_signed_input(const QString& user_id = QStringLiteral("user-1"));
    QString signed_input_address() const;

    // --- events, the featured feed, pictures ---
    // GET "event" pages this many events, newest first (default 30, with "has_more").
    void set_event_count(int count, bool send_has_more = true);
    // Event times are written against this clock (UTC; the wall clock until set), and entries
    // are checked against it.
    void set_event_now(const QDateTime& utc);
    // The submission body a user made for an event (with its "id"), empty when none.
    QJsonObject submission(const QString& user_id, const QString& event_id) const;
    // GET "featured" pages this many entries (default 25). Every fifth is a collection
    // ("featured/c-<n>"), every third task entry names one of the app's built-in works, whose
    // tasks every user may read.
    void set_featured_count(int count);
    QStringList builtin_featured_ids() const;
    // The collected images of a user, newest first.
    void set_collections(const QString& user_id, const QStringList& image_urls);
    // A picture of the content network: "<name>" is "<folders>/<stem>[_<w>x<h>].<ext>", and a
    // stem beginning with "broken" gives bytes that are no picture.
    QString picture_url(const QString& name) const;
    // The thumb-hash record the fake puts beside one of its picture URLs.
    QJsonObject thumb_hash_of(const QString& image_url);

    // --- reward transactions, the reward quota and the day of the check-in ---
    // The fake's UTC clock (reward expiry, the UTC day of paid views and of the check-in): the
    // wall clock until a test fixes it; advance_utc moves a fixed clock on.
    void set_utc_now(double unix_seconds);
    void advance_utc(double seconds);
    double utc_now() const;
    // Paid views a user may have per UTC day; one more transaction answers 4201 (default 6).
    void set_reward_daily_limit(int limit);
    // Paid views of a user on the fake's current UTC day.
    int reward_paid_views(const QString& user_id) const;
    void set_reward_paid_views(const QString& user_id, int views);
    // How long a new transaction stays open (default 600 s).
    void set_reward_expiry(double seconds);
    // The shape GET "reward/quota" answers in: its "data" flat with "claimed_count" and
    // "daily_limit"; nested under "reward_quota" with "used" as text and "remaining"; flat with
    // "remaining" and "total" only.
    enum class QuotaShape { FLAT, NESTED_TEXT, REMAINING_TOTAL };
    void set_quota_shape(QuotaShape shape);
    // The transactions made so far, in order, and one's claim status as the service holds it.
    QStringList reward_transactions() const;
    QString reward_status(const QString& tx_id) const;
    // Credits granted for a transaction by the ad network's callback (0 or 1 view's worth).
    int reward_grants(const QString& tx_id) const;
    static constexpr int reward_credits = 25;
    // The ad network's server callback, outside the API: POST {"custom_data": tx_id}.
    QString ad_network_callback_url() const;   // base_url() + "/adnet/reward"

    // --- files the fake makes ---
    // A small GLB: a textured mesh; skinned = with a skin and an animation.
    static QByteArray make_glb(bool skinned);
    // A small picture, format "png", "webp" or "jpg".
    static QByteArray make_image(const QByteArray& format, int width = 64, int height = 64);
    // Converted and animated files (sub-task outputs) cut or padded to this many bytes; 0 (the
    // default): as made.
    void set_converted_size(qint64 bytes);

    // --- the animation flow: rig offer and animation picker ---
    // A finished model task (image to model, for the user) whose answers lead the client's
    // animation flow down one row: rigged at the service (rig check and rig succeeded); one
    // retarget sub-task only ("preset:biped:walk"); a rig sub-task that succeeded, is running,
    // whose detail fails, or whose detail answers an empty "tasks"; a rig check that says not
    // riggable, not a biped, or a riggable biped; a model whose own detail fails.
    enum class AnimFlowRow {
        Rigged, RetargetOnly, RigSucceeded, RigRunning, RigFailing, RigEmptyTasks,
        CheckNotRiggable, CheckNotBiped, CheckRiggableBiped, DetailFailing
    };
    // Returns the model's id; `sub_task_id`, when given, gets the id of the sub-task the row
    // turns on (empty for the rows without one).
    QString anim_flow_model(AnimFlowRow row, const QString& user_id = QStringLiteral("user-1"),
                            QString* sub_task_id = nullptr);
    // POST "task" requests for a rig check or a rig so far (accepted or not), and the credits
    // the accepted ones charged.
    int rig_posts() const;
    int rig_charges() const;

signals:
    void request_received(const fake::Request& request);

private:
    struct Impl;
    std::unique_ptr<Impl> _d;
    friend struct Impl;
};

} // namespace fake
