/*
 * Serves one socket: incoming bytes become Request objects, and Reply objects go back out, if
 * asked with faults such as a cut, stalled or trickled body. _read fills _buffer, _parse takes one
 * complete request off its front, sets _busy and emits request_ready. Whoever receives that signal
 * answers through send, at once or later. A fully sent answer ends in _answered, which closes the
 * socket or clears _busy and parses what is still buffered.
 */
#include "http_connection.h"

#include "body_encoding.h"

#include <QTimer>
#include <QUrl>

namespace fake {

namespace {

constexpr qsizetype max_head = 64 * 1024;
// Bounds both the decoded chunk total and the declared Content-Length; exactly this many bytes
// still pass.
constexpr qsizetype max_body = 512LL * 1024 * 1024;

QByteArray reason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

// Decodes a chunked body starting at `from`. Returns the bytes consumed (0: incomplete, -1: bad).
qsizetype decode_chunked(const QByteArray& data, qsizetype from, QByteArray& out) {
    qsizetype pos = from;
    // No progress is kept between calls: while the body is incomplete, each new read decodes it
    // again from the first chunk.
    out.clear();
    while (true) {
        const qsizetype line_end = data.indexOf("\r\n", pos);
        if (line_end < 0)
            return 0;
        QByteArray size_text = data.mid(pos, line_end - pos);
        // A chunk extension is cut off before the hex size is read, so "1a;x=y" gives 26.
        const int semi = size_text.indexOf(';');
        if (semi >= 0)
            size_text.truncate(semi);
        bool ok = false;
        const qlonglong size = size_text.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || out.size() + size > max_body)
            return -1;
        pos = line_end + 2;
        if (size == 0) {
            // Trailers end with an empty line.
            const qsizetype end = data.indexOf("\r\n", pos);
            if (end < 0)
                return 0;
            // No trailers. For "5\r\nhello\r\n0\r\n\r\n" from 0, the data ends at 8, the next size
            // line starts at 10, pos becomes 13 and the result is 15, the whole input.
            if (end == pos)
                return end + 2 - from;
            const qsizetype trailers_end = data.indexOf("\r\n\r\n", pos);
            return trailers_end < 0 ? 0 : trailers_end + 4 - from;
        }
        // A chunk counts as arrived only together with the two bytes of line end after it.
        if (data.size() < pos + size + 2)
            return 0;
        out.append(data.constData() + pos, size);
        pos += size + 2;
    }
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, quint16 port, QObject* parent)
    : QObject(parent), _socket(socket), _port(port) {
    // The connection owns the socket from here on, so deleting the connection deletes both.
    _socket->setParent(this);
    connect(_socket, &QTcpSocket::readyRead, this, &HttpConnection::_read);
    connect(_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

bool HttpConnection::is_open() const {
    return !_dropped && _socket->state() == QAbstractSocket::ConnectedState;
}

void HttpConnection::_read() {
    _buffer.append(_socket->readAll());
    _parse();
}

// Sets both flags before send: _close_after decides the Connection header and the close
// afterwards, and _busy, which stays set, keeps _parse away from the rejected bytes still in
// _buffer.
void HttpConnection::_fail(int status, const QByteArray& why) {
    Reply r = Reply::raw(why, "text/plain", status);
    _close_after = true;
    _busy = true;
    send(r);
}

void HttpConnection::_parse() {
    // Bytes that arrive while an answer is pending just stay in _buffer; _answered schedules the
    // parse that picks them up.
    if (_busy || _dropped)
        return;
    const qsizetype head_end = _buffer.indexOf("\r\n\r\n");
    if (head_end < 0) {
        if (_buffer.size() > max_head)
            _fail(431, "request head too large");
        return;
    }
    const QList<QByteArray> lines = _buffer.left(head_end).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    if (start.size() < 3) {
        _fail(400, "bad request line");
        return;
    }
    Request req;
    req.method = start[0].toUpper();
    req.port = _port;
    const QByteArray target = start[1];
    const QByteArray version = start[2].toUpper();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // Names are stored in lower case, which the lookups below rely on. A repeated header is
        // joined: "a" and then "b" become "a, b".
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (req.headers.contains(name))
            req.headers[name] += ", " + value;
        else
            req.headers.insert(name, value);
    }
    const qsizetype body_start = head_end + 4;
    qsizetype consumed = 0;
    // Chunked framing takes precedence; Content-Length is then not looked at.
    if (req.header("transfer-encoding").toLower().contains("chunked")) {
        const qsizetype n = decode_chunked(_buffer, body_start, req.body);
        if (n < 0) {
            _fail(400, "bad chunked body");
            return;
        }
        // Nothing has been removed from _buffer yet, so the next read starts over from the request
        // head.
        if (n == 0)
            return;
        consumed = body_start + n;
    } else {
        bool ok = true;
        const qlonglong length =
            req.headers.contains("content-length") ? req.header("content-length").toLongLong(&ok) : 0;
        if (!ok || length < 0 || length > max_body) {
            _fail(400, "bad content length");
            return;
        }
        if (_buffer.size() < body_start + length) {
            // This branch runs again on every partial read, so the flag keeps the interim answer
            // to one per request.
            if (req.header("expect").toLower() == "100-continue" && !_continue_sent) {
                _continue_sent = true;
                _socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            return;
        }
        req.body = _buffer.mid(body_start, length);
        consumed = body_start + length;
    }
    // Must happen before the signal: a receiver may answer at once, and _answered then takes
    // whatever is in _buffer for the next request.
    _buffer.remove(0, consumed);
    _continue_sent = false;

    const QUrl url = QUrl::fromEncoded(target);
    // The path is decoded, but the query is split while still encoded, so a %26 inside a value is
    // not taken for a separator.
    req.path = url.path(QUrl::FullyDecoded);
    req.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    const QByteArray conn = req.header("connection").toLower();
    // HTTP/1.0 closes unless the client asks for keep-alive; other versions stay open unless it
    // asks for close.
    _close_after = version == "HTTP/1.0" ? !conn.contains("keep-alive") : conn.contains("close");
    // Set before the signal, because send may run inside it and clear the flag through _answered.
    // Set afterwards, it would block the connection for good.
    _busy = true;
    _head_request = req.method == "HEAD";
    emit request_ready(this, req);
}

void HttpConnection::send(const Reply& reply) {
    if (!is_open())
        return;
    if (reply.drop) {
        drop();
        return;
    }
    // Encoding comes first, so the length header, chunk sizes and fault offsets below all count
    // encoded bytes.
    QByteArray body = encode_body(reply.body, reply.encoding);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    bool has_type = false;
    for (const auto& h : reply.headers) {
        if (h.first.toLower() == "content-type")
            has_type = true;
    }
    if (!has_type && !reply.content_type.isEmpty() && !body.isEmpty())
        head += "Content-Type: " + reply.content_type + "\r\n";
    // Replaces only the announced encoding; the body stays encoded as reply.encoding says.
    if (!reply.wrong_encoding.isEmpty())
        head += "Content-Encoding: " + reply.wrong_encoding + "\r\n";
    else if (reply.encoding != Reply::Encoding::identity)
        head += "Content-Encoding: " + encoding_name(reply.encoding) + "\r\n";
    for (const auto& h : reply.headers)
        head += h.first + ": " + h.second + "\r\n";
    if (reply.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
        QByteArray framed;
        constexpr qsizetype piece = 64 * 1024;
        // A body of 150000 bytes goes out as chunks of 10000, 10000 and 49f0 (hex), then the zero
        // chunk.
        for (qsizetype at = 0; at < body.size(); at += piece) {
            const QByteArray part = body.mid(at, piece);
            framed += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
        }
        body = framed + "0\r\n\r\n";
    } else {
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    head += _close_after ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";
    _socket->write(head);
    // An answer to HEAD keeps the headers of the full body, including its length, but sends none
    // of it.
    if (_head_request) body.clear();
    // A negative offset turns the fault off, while 0 sends the head alone. With chunked replies
    // the offset also counts the framing bytes.
    if (reply.cut_after >= 0 && !_head_request) {
        // A body cut off mid-transfer: the announced length never arrives.
        _socket->write(body.left(reply.cut_after));
        _socket->flush();
        _socket->disconnectFromHost();
        return;
    }
    if (reply.stall_after >= 0 && !_head_request) {
        // The rest never comes; the connection stays busy until the client gives up.
        _socket->write(body.left(reply.stall_after));
        return;
    }
    if (reply.trickle_bytes > 0 && !body.isEmpty()) {
        _trickled = body;
        _trickle(reply.trickle_bytes, reply.trickle_ms);
        return;
    }
    _socket->write(body);
    _answered();
}

// Sends one piece and re-arms itself: 10 bytes in pieces of 4 go out as 4, 4 and 2 with two waits.
// The client may leave during a wait, hence the check on entry.
void HttpConnection::_trickle(int bytes, int interval_ms) {
    if (!is_open()) return;
    _socket->write(_trickled.left(bytes));
    _trickled.remove(0, bytes);
    if (_trickled.isEmpty()) {
        _answered();
        return;
    }
    QTimer::singleShot(interval_ms, this, [this, bytes, interval_ms] { _trickle(bytes, interval_ms); });
}

void HttpConnection::_answered() {
    if (_close_after) {
        _socket->disconnectFromHost();
        return;
    }
    _busy = false;
    // Bytes already in _buffer raise no further readyRead, so a waiting request needs this push.
    // The zero timer lets the current send return first instead of nesting the next request inside
    // it.
    if (!_buffer.isEmpty())
        QTimer::singleShot(0, this, &HttpConnection::_parse);
}

void HttpConnection::drop() {
    // Set before abort, which can emit disconnected synchronously, so slots run from there already
    // see the connection as closed.
    _dropped = true;
    _socket->abort();
    deleteLater();
}

} // namespace fake
