#pragma once

#include "fake_service.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

namespace fake {

// One keep-alive HTTP/1.1 connection. Requests are parsed one at a time: the next one is read
// only after the current one has been answered (or dropped), so held and delayed answers keep
// their order and the socket stays alive while an answer waits.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket* socket, quint16 port, QObject* parent);

    void send(const Reply& reply);
    void drop();
    bool is_open() const;

signals:
    void request_ready(fake::HttpConnection* connection, const fake::Request& request);

private:
    void _read();
    void _parse();
    void _fail(int status, const QByteArray& why);
    // Sends the next piece of a trickled body.
    void _trickle(int bytes, int interval_ms);
    // The answer is out: close, or go on with the next request.
    void _answered();

    QTcpSocket* _socket;
    quint16 _port;
    QByteArray _buffer;
    bool _busy = false;
    bool _close_after = false;
    bool _dropped = false;
    bool _continue_sent = false;
    bool _head_request = false;
    QByteArray _trickled;   // what a trickled answer still has to send
};

} // namespace fake
