#include "engine/vx_animation_driver.h"

#include <QCoreApplication>

VxAnimationDriver::VxAnimationDriver(QObject* parent) : QAnimationDriver(parent) {
    // Qt's animation timer adds elapsed() to the time it had when it (re)started the driver and
    // starts again from zero once every animation has ended, so the clock counts from each start.
    connect(this, &QAnimationDriver::started, this, [this] { _started_at = _total; });
}

VxAnimationDriver::~VxAnimationDriver() {
    // Not stop() first: uninstalling lets Qt's timer stop this driver itself and hand running
    // animations to its default driver; a driver stopped behind its back leaves the timer
    // believing its animations run, and the next driver is then never started.
    uninstall();
}

void VxAnimationDriver::advance_by(qint64 ms) {
    // Animations started since the last step register with Qt's animation timer through a
    // queued call: let those in first, so they start at the current time.
    // (Two hops: the animation timer starts, then asks the unified timer to start.)
    for (int hop = 0; hop < 2; ++hop)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    _total += ms;
    // Stepping a stopped driver would make Qt's timer start it again with no animation to run,
    // and the time from then on would count towards the next animation's first step.
    if (isRunning()) advanceAnimation();
}
