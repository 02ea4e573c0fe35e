/*
 * Two things must meet before a run ends, the elapsed minimum time and the creator's answer, and
 * whichever comes second gets through _try_end and emits `ended`.
 */
#include "widgets/create/creation_handshake.h"

#include "prefab/task/task_creator.h"
#include "scripts/data/task_info.h"

void CreationHandshake::start() {
    _running = true;
    _anim_ready = false;
    _has_result = false;
    _record.clear();
    _wait(++_run);
}

QCoro::Task<> CreationHandshake::_wait(quint64 run) {
    QPointer<CreationHandshake> self(this);
    co_await TaskInfo::sleep_for(MIN_SECONDS);
    // A restart raises _run, so a wait left over from run 1 wakes during run 2, finds 1 != 2 and
    // leaves the new run's flags alone.
    if (!self || run != _run || !_running) co_return;
    _anim_ready = true;
    _try_end();
}

void CreationHandshake::on_result(TaskCreator* creator, const QVariantMap& record) {
    if (!_running) return;
    _creator = creator;
    // Busy until the run ends, even though the creator's own flow is over.
    if (creator && !_anim_ready) creator->set_is_submitting(true);
    _record = record;
    _has_result = true;
    _try_end();
}

void CreationHandshake::_try_end() {
    if (!_has_result || !_anim_ready) return;
    QPointer<CreationHandshake> self(this);
    const QVariantMap record = _record;
    emit ended(record);
    // A slot of `ended` may have deleted this object.
    if (!self) return;
    if (_creator) _creator->set_is_submitting(false);
    _running = false;
    _anim_ready = false;
    _has_result = false;
    _record.clear();
}
