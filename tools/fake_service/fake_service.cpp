/*
 * Takes requests from two listening ports through to their answers, and gives tests the controls
 * over that cycle. A connection hands its parsed request to handle, which logs it, tries the
 * scripts from newest to oldest, then the built-in routes, and passes the answer to deliver. There
 * it may be marked for compression, parked until release_held, or sent at once or after its delay.
 * Both ports share one Impl with its scripts, log, held answers and tasks. URLs are built from the
 * listening port, so they are usable only after start has succeeded.
 */
#include "fake_service.h"

#include "body_encoding.h"
#include "fake_files.h"
#include "multipart_parser.h"
#include "fake_service_impl.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>

namespace fake {

namespace {

// Sends now, or after the reply's delay when the connection is still open then.
void send_reply(HttpConnection* connection, const Reply& reply) {
    if (reply.delay_ms <= 0) {
        connection->send(reply);
        return;
    }
    // The reply is captured by value, since the caller's reference ends long before the timer
    // fires. The connection may be deleted during the wait, so it is tracked by a QPointer and is
    // also the timer's context object.
    QPointer<HttpConnection> c(connection);
    QTimer::singleShot(reply.delay_ms, connection, [c, reply] {
        if (c)
            c->send(reply);
    });
}

} // namespace

// --- Request / Reply ---

QStringList request_lines(const QList<Request>& requests) {
    QStringList out;
    for (const Request& r : requests) out << r.line();
    return out;
}

QString Request::bearer() const {
    // Only a lowered copy is compared, so the scheme matches in any case while the token keeps its
    // own. The 7 is the length of "bearer ": "BEARER aBc" gives "aBc".
    const QByteArray value = header("authorization");
    if (!value.toLower().startsWith("bearer "))
        return {};
    return QString::fromUtf8(value.mid(7).trimmed());
}

QJsonObject Request::json() const {
    // Bytes that do not parse, and a top-level array, both come out as an empty object, so a
    // handler cannot tell them from a body of {}.
    return QJsonDocument::fromJson(body).object();
}

int Reply::status_for_code(int code) {
    switch (code) {
    case 0: return 200;
    case 4019: return 401;
    case 4301: return 403;
    case 4006: return 404;
    case 4017: return 402;
    case 4201:
    case 4202: return 429;
    default: break;
    }
    // Codes without a case of their own split here: 5001 gives 500, 4100 gives 400, and so does a
    // nonzero code below 4000.
    if (code >= 5000)
        return 500;
    return 400;
}

Reply Reply::envelope(int code, const QJsonValue& data, const QString& message) {
    QJsonObject o{{"code", code}, {"data", data}};
    if (!message.isEmpty())
        o.insert("message", message);
    Reply r = json(o, status_for_code(code));
    return r;
}

Reply Reply::error(int code, const QString& message) {
    return envelope(code, QJsonObject(), message);
}

Reply Reply::json(const QJsonValue& value, int status) {
    Reply r;
    r.status = status;
    r.content_type = "application/json";
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // A bare scalar as a document: wrap and unwrap through an array.
        QByteArray a = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // Drops the array's brackets: the string hi is written as ["hi"] and leaves as "hi",
        // quotes kept; 7 goes from [7] to 7.
        r.body = a.mid(1, a.size() - 2);
    }
    return r;
}

Reply Reply::raw(const QByteArray& body, const QByteArray& content_type, int status) {
    Reply r;
    r.status = status;
    r.body = body;
    r.content_type = content_type;
    return r;
}

Reply Reply::http_error(int status, const QByteArray& body, const QByteArray& content_type) {
    return raw(body, content_type, status);
}

Reply Reply::dropped() {
    Reply r;
    r.drop = true;
    return r;
}

Reply Reply::held(Reply inner) {
    inner.hold = true;
    return inner;
}

// --- dispatch ---

void FakeService::Impl::accept(QTcpServer& server) {
    // Empties the queue, because several sockets may be waiting by the time the signal is handled.
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        // The port is recorded per connection, as both listeners feed the same handle. stop and
        // the destructor look for connections among the direct children of q.
        auto* connection = new HttpConnection(socket, server.serverPort(), q);
        QObject::connect(connection, &HttpConnection::request_ready, q,
                         [this](HttpConnection* c, const Request& r) { handle(c, r); });
    }
}

void FakeService::Impl::handle(HttpConnection* connection, const Request& incoming) {
    Request request = incoming;
    // Parsed before logging, so the log, the signal's receivers and the handlers see the form
    // fields and the file as well as the raw body.
    if (request.header("content-type").toLower().startsWith("multipart/form-data"))
        parse_multipart(request);
    log.append(request);
    emit q->request_received(request);

    bool routed = false;
    Reply reply;
    // Scripts, newest first.
    for (int i = scripts.size() - 1; i >= 0; --i) {
        Script& s = scripts[i];
        if (s.method != "*" && s.method != request.method)
            continue;
        // A '^' pattern is a search, not a full match: "^/api/task" also takes "/api/task/7"
        // unless it ends in '$'. Other patterns must equal the whole path.
        const bool match = s.re.isValid() && !s.pattern.isEmpty() && s.pattern.startsWith('^')
                               ? s.re.match(request.path).hasMatch()
                               : s.pattern == request.path;
        if (!match)
            continue;
        // Copied out because removeAt below destroys the script that s refers to. The list is not
        // touched after the handler runs, so a handler may itself add or clear scripts.
        const Handler handler = s.handler;
        // A script with times 2 drops to 1 and stays, then reaches 0 and is removed before its
        // last answer is made. Negative counts are never decremented.
        if (s.times > 0 && --s.times == 0)
            scripts.removeAt(i);
        reply = handler(request);
        routed = true;
        break;
    }
    if (!routed)
        reply = route(request, routed);
    if (!routed) {
        const QString what = request.line();
        qWarning().noquote() << "fake: unrouted request" << what;
        unrouted.append(what);
        reply = Reply::raw("no route: " + what.toUtf8(), "text/plain", 404);
    }
    deliver(connection, request, reply);
}

void FakeService::Impl::deliver(HttpConnection* connection, const Request& request, Reply reply) {
    // An answer that already names an encoding, real or wrong, keeps it, so a scripted choice wins
    // over the service-wide setting.
    if (answer_encoding != Reply::Encoding::identity && reply.encoding == Reply::Encoding::identity &&
        reply.wrong_encoding.isEmpty() && reply.content_type.contains("json") && !reply.body.isEmpty()) {
        const QList<QByteArray> offered = request.header("accept-encoding").toLower().split(',');
        for (const QByteArray& e : offered) {
            // Parameters are cut off before comparing: with br set, "gzip, br;q=0.8" matches on
            // its second entry.
            if (e.trimmed().split(';').value(0) == encoding_name(answer_encoding)) {
                reply.encoding = answer_encoding;
                break;
            }
        }
    }
    if (log_requests)
        qInfo().noquote() << "fake:" << request.method << request.path << "->"
                          << (reply.drop ? QStringLiteral("dropped")
                                         : reply.hold ? QStringLiteral("held")
                                                      : QString::number(reply.status));
    if (reply.hold) {
        // Cleared so that the parked copy is an ordinary reply. Its encoding is already chosen by
        // now, and a delay it carries starts counting only at release.
        reply.hold = false;
        held.append({connection, reply});
        return;
    }
    send_reply(connection, reply);
}

Reply FakeService::Impl::route(const Request& request, bool& routed) {
    const QString& path = request.path;
    // Matches whole path segments: for "/api", the path "/api/user/wallet" gives "user/wallet" and
    // "/api" gives an empty rest, but "/apix" does not match.
    auto under = [&](const QString& prefix, QString* sub) {
        if (path == prefix) {
            *sub = QString();
            return true;
        }
        if (path.startsWith(prefix + '/')) {
            *sub = path.mid(prefix.size() + 1);
            return true;
        }
        return false;
    };
    QString sub;
    if (under(QStringLiteral("/api"), &sub)) {
        // Reward routes get the first look; the general API routes run only when these leave
        // routed false.
        Reply reward = route_reward(request, sub, routed);
        if (routed)
            return reward;
        return route_api(request, sub, routed);
    }
    // Another method on this path falls through to the end and is answered as unrouted.
    if (path == QLatin1String("/adnet/reward") && request.method == "POST") {
        routed = true;
        return ad_network_reward(request);
    }
    if (under(QStringLiteral("/cdn/v1"), &sub))
        return route_cdn(request, sub, routed);
    if (under(QStringLiteral("/static"), &sub))
        return route_static(request, sub, routed);
    if (under(QStringLiteral("/oss"), &sub))
        return route_oss(request, sub, routed);
    routed = false;
    return {};
}

// --- FakeService ---

FakeService::FakeService(QObject* parent) : QObject(parent), _d(std::make_unique<Impl>(this)) {
    QByteArray secret(32, Qt::Uninitialized);
    // Eight 4-byte words fill exactly the 32 bytes allocated above; the two sizes must change
    // together.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()), 8);
    _d->signing_secret = secret;
    _d->entitlement = Impl::full_entitlement();
    connect(&_d->main_server, &QTcpServer::newConnection, this, [this] { _d->accept(_d->main_server); });
    connect(&_d->second_server, &QTcpServer::newConnection, this,
            [this] { _d->accept(_d->second_server); });
}

// QObject would delete its children only after the members, _d among them, are gone, so they are
// deleted here while _d still exists.
FakeService::~FakeService() {
    // Connections first: their signals lead into the state below.
    qDeleteAll(findChildren<HttpConnection*>(QString(), Qt::FindDirectChildrenOnly));
}

bool FakeService::start(quint16 port) {
    // A repeated call succeeds without rebinding, and its port argument is then ignored.
    if (_d->main_server.isListening())
        return true;
    if (!_d->main_server.listen(QHostAddress::LocalHost, port)) {
        qWarning().noquote() << "fake: cannot listen on port" << port << _d->main_server.errorString();
        return false;
    }
    return true;
}

bool FakeService::start_second_port() {
    if (_d->second_server.isListening())
        return true;
    return _d->second_server.listen(QHostAddress::LocalHost, 0);
}

// Listeners close before the connections are dropped. Scripts, log and tasks survive, so the
// service can be started again; with port 0 it may then get a different port, which changes the
// URLs.
void FakeService::stop() {
    _d->main_server.close();
    _d->second_server.close();
    for (HttpConnection* c : findChildren<HttpConnection*>(QString(), Qt::FindDirectChildrenOnly))
        c->drop();
    _d->held.clear();
}

void FakeService::set_data_dir(const QString& dir) { _d->data_dir = dir; }

quint16 FakeService::port() const { return _d->main_server.serverPort(); }
quint16 FakeService::second_port() const { return _d->second_server.serverPort(); }
QString FakeService::base_url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }
QString FakeService::second_base_url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(second_port());
}
QString FakeService::api_base() const { return base_url() + QStringLiteral("/api"); }
QString FakeService::cdn_base() const { return base_url() + QStringLiteral("/cdn/v1"); }
QString FakeService::static_base() const { return base_url() + QStringLiteral("/static"); }
QString FakeService::oss_base() const { return base_url() + QStringLiteral("/oss"); }

void FakeService::script(const QByteArray& method, const QString& path_pattern, Handler handler,
                         int times) {
    Impl::Script s;
    s.method = method.toUpper();
    // "user/wallet" is short for "/api/user/wallet".
    s.pattern = path_pattern.startsWith('/') || path_pattern.startsWith('^') ? path_pattern
                                                                              : QStringLiteral("/api/") + path_pattern;
    if (path_pattern.startsWith('^'))
        s.re = QRegularExpression(path_pattern);
    s.handler = std::move(handler);
    s.times = times;
    // Zero must not be stored: the countdown in handle acts only on counts above 0, so such a
    // script would answer for ever.
    if (times == 0)
        return;
    _d->scripts.append(s);
}

void FakeService::script_reply(const QByteArray& method, const QString& path_pattern,
                               const Reply& reply, int times) {
    script(method, path_pattern, [reply](const Request&) { return reply; }, times);
}

void FakeService::clear_scripts() { _d->scripts.clear(); }

int FakeService::release_held() {
    // The list is taken out first, so an answer held while these are being sent waits for the next
    // release.
    const QList<Impl::Held> held = std::exchange(_d->held, {});
    int n = 0;
    for (const Impl::Held& h : held) {
        // Answers whose connection has gone are discarded and not counted, which keeps the result
        // in line with held_count.
        if (!h.connection)
            continue;
        ++n;
        send_reply(h.connection, h.reply);
    }
    return n;
}

int FakeService::held_count() const {
    int n = 0;
    for (const Impl::Held& h : _d->held)
        n += h.connection ? 1 : 0;
    return n;
}

QList<Request> FakeService::requests() const { return _d->log; }

QList<Request> FakeService::requests_to(const QString& path) const {
    QList<Request> out;
    for (const Request& r : _d->log) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

void FakeService::clear_requests() {
    // Clears both records but leaves scripts, tasks and held answers as they are.
    _d->log.clear();
    _d->unrouted.clear();
}

QStringList FakeService::unrouted() const { return _d->unrouted; }

void FakeService::set_answer_encoding(Reply::Encoding encoding) { _d->answer_encoding = encoding; }
void FakeService::set_log_requests(bool on) { _d->log_requests = on; }

void FakeService::set_task_model(const QString& task_id, ModelKind kind) {
    const auto it = _d->tasks.find(task_id);
    if (it != _d->tasks.end()) it->model_kind = kind;
}

int FakeService::model_triangles(ModelKind kind) {
    switch (kind) {
    case ModelKind::Display:
    // Two triangles per cell of a lathe with 48 and 64 divisions: 2 * 48 * 64 = 6144. The slow
    // kind sends the same vase, so it shares the count.
    case ModelKind::Slow: return 2 * 48 * 64;
    case ModelKind::Group: return 36;
    case ModelKind::Skinned: return 36;
    case ModelKind::Dense: return 100000;
    case ModelKind::Missing:
    case ModelKind::NotGltf: return 0;
    }
    return 0;
}

void FakeService::set_model_slices(int slices, int pause_ms) {
    // At least one slice and no negative pause: (0, -5) is stored as 1 and 0.
    _d->model_slices = qMax(1, slices);
    _d->model_slice_pause_ms = qMax(0, pause_ms);
}

// The input picture's address contains the port, so the service should be listening before this is
// called.
QStringList FakeService::seed_tasks(const QString& user_id) {
    QStringList ids;
    for (const char* version : {"v3.1-20260211", "Z8-20260311"}) {
        const QString id = create_task(QJsonObject{{"task_type", "image_to_model"},
                                                   {"image", cdn_base() + QStringLiteral("/img/seed_input.png")},
                                                   {"model_version", version}},
                                       user_id);
        // A refused body gives an empty id, which is left out, so the list can be shorter than
        // expected.
        if (id.isEmpty()) continue;
        // Forces the end state directly, so the task clock need not be advanced.
        set_task_status(id, QStringLiteral("success"));
        ids << id;
    }
    ids << _d->seed_anim_tasks(user_id);
    return ids;
}

QByteArray FakeService::make_glb(bool skinned) { return build_glb(skinned); }

QByteArray FakeService::make_image(const QByteArray& format, int width, int height) {
    return build_image(format, width, height);
}

} // namespace fake
