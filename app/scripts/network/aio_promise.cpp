#include "scripts/network/aio_promise.h"

#include <QCoroSignal>

QCoro::Task<AioResponse> AioPromise::wait() {
    // A copy: QCoro's co_return moves from a non-const lvalue, which would empty the response
    // for every later reader.
    if (_completed) co_return AioResponse(_response);
    // The promise cannot go away while we wait: the caller holds a reference to it.
    const AioResponse response = co_await qCoro(this, &AioPromise::finished);
    co_return response;
}

void AioPromise::complete(const AioResponse& response) {
    if (_completed) return;
    _completed = true;
    _response = response;
    emit finished(_response);
}
