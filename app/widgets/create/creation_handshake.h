#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class TaskCreator;

// The minimum time of one creation run by a creation widget: a run shows its loading state for
// at least MIN_SECONDS, even when the task creator answers at once. The creator is held in its
// submitting state until the run ends, so nothing else starts with it meanwhile; `ended` comes
// once both the answer and the minimum time are there, and then the creator is let go.
class CreationHandshake : public QObject {
    Q_OBJECT
public:
    static constexpr double MIN_SECONDS = 1.5;

    explicit CreationHandshake(QObject* parent = nullptr) : QObject(parent) {}

    // A run starts: the minimum time runs from now.
    void start();
    // The creator's answer (a task record, or empty on failure).
    void on_result(TaskCreator* creator, const QVariantMap& record);

    bool is_anim_ready() const { return _anim_ready; }
    bool has_result() const { return _has_result; }
    bool is_running() const { return _running; }

signals:
    // The run is over; the creator leaves its submitting state right after.
    void ended(const QVariantMap& record);

private:
    QCoro::Task<> _wait(quint64 run);
    void _try_end();

    QPointer<TaskCreator> _creator;
    QVariantMap _record;
    bool _anim_ready = false;
    bool _has_result = false;
    bool _running = false;
    quint64 _run = 0;
};
