#pragma once

#include <QAnimationDriver>

// A hand-driven animation clock for tests: once installed, every Qt animation of this thread
// (QPropertyAnimation, groups, QML animations on the GUI thread) sees the time advance only by
// advance_by(), so page and dialog animations are checked at fixed times without waiting.
// Install it after creating the test's window (a window's render loop installs a driver of its
// own); uninstalled when destroyed.
class VxAnimationDriver : public QAnimationDriver {
    Q_OBJECT
public:
    explicit VxAnimationDriver(QObject* parent = nullptr);
    ~VxAnimationDriver() override;

    // Moves the clock forward and steps every running animation once. Qt starts animations
    // through queued calls, so pending queued calls are delivered first.
    void advance_by(qint64 ms);
    qint64 elapsed() const override { return _total - _started_at; }

protected:
    void advance() override { advanceAnimation(); }

private:
    qint64 _total = 0;      // all time advanced
    qint64 _started_at = 0; // _total when the driver last started
};
