#pragma once

#include "scripts/network/aio_response.h"

#include <QCoroTask>
#include <QObject>
#include <QSharedPointer>

class AioClient;
class AioExchange;

// The pending result of one request. It finishes exactly once; holders keep it alive through
// the shared pointer (the client holds one until the request has ended), so a finished promise
// can still be read by everyone that shares it.
class AioPromise : public QObject {
    Q_OBJECT
public:
    explicit AioPromise(QObject* parent = nullptr) : QObject(parent) {}

    bool is_completed() const { return _completed; }
    // The response of a finished request (an empty failed one before that).
    AioResponse get_response() const { return _response; }

    // Awaits the end of the request; returns at once when it has already ended. The caller must
    // hold a reference to the promise while it waits.
    QCoro::Task<AioResponse> wait();

signals:
    // Emitted once, when the request ends.
    void finished(const AioResponse& response);
    // Bytes of the body received so far and the total (-1 when unknown), while it arrives.
    void progress(qint64 received, qint64 total);

private:
    friend class AioClient;
    friend class AioExchange;
    void complete(const AioResponse& response);

    bool _completed = false;
    AioResponse _response;
};

using AioPromisePtr = QSharedPointer<AioPromise>;
