#pragma once

// Internal state and routes of FakeService; not for tests.

#include "fake_service.h"
#include "http_connection.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>

#include <optional>

namespace fake {

// queued 2 s, running 6 s, success.
TaskScript default_task_script();

struct FakeService::Impl {
    explicit Impl(FakeService* owner) : q(owner) {}

    FakeService* q;
    QTcpServer main_server;
    QTcpServer second_server;
    QString data_dir;
    Reply::Encoding answer_encoding = Reply::Encoding::identity;
    bool log_requests = false;

    struct Script {
        QByteArray method;
        QString pattern;
        QRegularExpression re;
        Handler handler;
        int times = -1;
    };
    QList<Script> scripts;   // newest last; matched from the back

    struct Held {
        QPointer<HttpConnection> connection;
        Reply reply;
    };
    QList<Held> held;
    QList<Request> log;
    QStringList unrouted;

    // --- accounts ---
    struct User {
        QString id;
        int balance = 0;
        int checkin_num = 0;
        bool today_checkin = false;
        QStringList collections;   // newest first
        qint64 checkin_day = -1;   // UTC day number of the last check-in
    };
    QMap<QString, User> users;
    QHash<QString, QString> identity_users;   // "device:<id>" / "apple:<jws>" -> user id
    QHash<QString, QString> tokens;           // token -> user id
    int next_user = 1;
    int default_balance = 1000;
    QJsonObject entitlement;                  // "data" of the signed-in terms answer
    QMap<QString, QJsonValue> configs;

    // --- object storage ---
    QList<QJsonObject> grants;
    QMap<QString, QByteArray> uploads;
    QByteArray signing_secret;
    // Each upload's declared format beside its bytes' real type (texture_fixtures.cpp).
    QList<FakeService::UploadType> upload_types;
    void note_upload_type(const QString& key, const QByteArray& bytes);

    // --- tasks ---
    struct Task {
        QString id;
        QString user_id;
        QString task_type;
        QString model_version;
        QString original;          // model task of a sub-task
        bool is_sub = false;
        QJsonObject input;
        QJsonObject extra;
        double created_at = 0;     // task clock
        QDateTime created_utc;
        TaskScript script;
        bool forced = false;
        QString forced_status;
        int forced_progress = 0;
        bool deleted = false;
        FakeService::ModelKind model_kind = FakeService::ModelKind::Display;
        int charged = 0;           // credits its POST charged
    };
    QMap<QString, Task> tasks;
    QStringList task_order;        // creation order
    double clock = 0;
    TaskScript default_script = default_task_script();
    QMap<QString, TaskScript> type_scripts;
    int concurrent_limit = 0;
    int next_task = 1;
    QHash<QString, QByteArray> file_cache;
    int model_slices = 8;
    int model_slice_pause_ms = 25;

    // dispatch (fake_service.cpp)
    void accept(QTcpServer& server);
    void handle(HttpConnection* connection, const Request& request);
    Reply route(const Request& request, bool& routed);
    void deliver(HttpConnection* connection, const Request& request, Reply reply);

    // accounts and user area (user_routes.cpp)
    User& user(const QString& id);
    QString sign_in(const QString& identity);
    // The user behind the bearer token; empty with *error set when it is missing or unknown.
    QString authorize(const Request& request, Reply* error) const;
    Reply route_api(const Request& request, const QString& sub, bool& routed);
    Reply login(const Request& request, const QByteArray& identity_key, const QString& kind);
    Reply wallet(const Request& request);
    Reply terms(const Request& request);
    Reply checkin(const Request& request);
    Reply collections(const Request& request);
    Reply gallery(const Request& request);
    Reply oss_grant(const Request& request);
    static QJsonObject full_entitlement();
    static QJsonObject local_entitlement();

    // tasks (task_routes.cpp)
    QString new_task_id();
    Reply create_task_route(const Request& request);
    // Validates and files a task; on refusal returns an empty id with *error set.
    QString file_task(const QJsonObject& body, const QString& user_id, bool charge, Reply* error);
    int cost_of(const QJsonObject& body) const;
    Reply task_detail(const Request& request, const QString& id);
    Reply delete_task(const Request& request, const QString& id);
    const TaskScript& script_for(const Task& task) const;
    void state_of(const Task& task, QString* status, int* progress) const;
    QJsonObject task_record(const Task& task) const;
    QJsonObject sub_task_record(const Task& task) const;
    QJsonObject output_of(const Task& task) const;
    QJsonArray sub_tasks_of(const QString& model_task_id) const;
    bool is_active(const Task& task) const;
    QString file_url(const Task& task, const QString& name) const;

    // content network, static files, object storage (content_routes.cpp)
    Reply route_cdn(const Request& request, const QString& sub, bool& routed);
    Reply route_static(const Request& request, const QString& sub, bool& routed);
    Reply route_oss(const Request& request, const QString& sub, bool& routed);
    Reply task_file(const Request& request, const QString& task_id, const QString& name);
    // The file of a conversion or retarget sub-task (sub_task_files.cpp).
    Reply sub_task_file(const Request& request, const Task& task, const QString& name);
    // "anim/biped/<name>.png" and ".mp4" of the preset animations; 404 for any other name.
    Reply anim_preview(const Request& request, const QString& sub);
    qint64 converted_size = 0;
    // A file of the data dir at the request path, when there is one inside it.
    bool from_data_dir(const QString& path, QByteArray* bytes) const;
    QJsonObject cdn_json(const QString& name, bool* found);
    // Pictures of the content network: "img/<folders>/<stem>[_<w>x<h>].<ext>".
    struct Picture {
        QString path, extension;
        int width = 128, height = 160;
        uint seed = 0;
        bool broken = false;
    };
    static bool parse_picture(const QString& sub, Picture* out);
    // The thumb-hash record of a picture URL of this fake (made by its own encoder); empty for
    // any other URL.
    QJsonObject thumb_for(const QString& image_url);
    // "<prefix>_<i>_<w>x<h>", the aspect cycling through a few shapes.
    static QString picture_name(const QString& prefix, int index);
    QJsonObject picture_entry(const QString& name);
    QHash<QString, QJsonObject> thumb_cache;

    // events, submissions and the featured feed (feed_routes.cpp)
    // What an event of the list is like, by its index (cycling through eight kinds).
    enum class EventKind {
        open_full,          // in the app: e-mail, detail, a model, an image and a text component,
                            // tables in four languages (two "content.json", one that does not parse)
        web,                // registration on a web page
        closed_config,      // registration block in "config", deadline passed
        not_started,
        other_type,         // neither in the app nor on the web
        id_in_submissions,  // the detail names the user's entry in "submissions" only
        ended_numeric,      // times as seconds and milliseconds, the event over
        open_plain,         // one model component without counts, a table without markup
    };
    static EventKind event_kind(int index);
    QDateTime event_clock() const;
    Reply events(const Request& request);
    Reply event_detail(const Request& request, const QString& id);
    Reply my_submission(const Request& request, const QString& id);
    Reply apply_event(const Request& request, const QString& id);
    Reply modify_submission(const Request& request, const QString& submission_id);
    // Why a submission body is refused; empty when it is accepted.
    QString check_submission(int index, const QString& user_id, const QJsonObject& body) const;
    bool event_file(const QString& sub, Reply* out) const;
    Reply featured(const Request& request);
    Reply featured_collection(const QString& fid);
    QJsonObject event_record(int index) const;
    QJsonObject featured_entry(int index);
    static const QStringList& builtin_featured_ids();
    void ensure_public_tasks();
    int event_count = 30;
    bool event_has_more = true;
    QDateTime event_now;                  // invalid: the wall clock
    struct Submission {
        QString id, event_id, user_id;
        QJsonObject body;
    };
    QMap<QString, Submission> submissions; // "<event id>/<user id>"
    int next_submission = 1;
    QHash<QString, QString> grant_users;  // upload key -> the user it was granted to
    QSet<QString> public_tasks;           // the built-in works' tasks, readable by everyone
    int featured_count = 25;

    // reward transactions and quota, the ad network's callback (reward_routes.cpp)
    struct RewardTx {
        QString id;
        QString user_id;
        QString status;            // "pending", "paid", "canceled"
        double expire_at = 0;      // fake UTC clock
        int grants = 0;
    };
    QMap<QString, RewardTx> reward_txs;
    QStringList reward_tx_order;
    QHash<QString, QHash<qint64, int>> paid_views;   // user -> UTC day number -> paid views
    std::optional<double> fixed_utc;
    int reward_limit = 6;
    double reward_expiry = 600;
    FakeService::QuotaShape quota_shape = FakeService::QuotaShape::FLAT;
    int next_tx = 1;
    double now_utc() const;
    qint64 utc_day() const;
    // A pending transaction past its expiry becomes "expired".
    QString tx_status(RewardTx& tx) const;
    Reply route_reward(const Request& request, const QString& sub, bool& routed);
    Reply ad_network_reward(const Request& request);
    // A new UTC day clears the check-in of the day before.
    void roll_checkin_day(User& u);

    static Reply file_reply(const Request& request, QByteArray bytes, const QString& extension);

    // the animation flow's models (anim_flow.cpp)
    QString finished_model(const QString& user_id, const QString& model_version);
    QString finished_sub(const QString& model_id, const QString& user_id, const QString& type,
                         const QString& status, const QJsonObject& output = {});
    // The rigged, unrigged and Z8 models of the local run.
    QStringList seed_anim_tasks(const QString& user_id);
};

} // namespace fake
