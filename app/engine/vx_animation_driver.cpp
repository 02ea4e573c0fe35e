#include "engine/vx_animation_driver.h"

#include <QCoreApplication>

VxAnimationDriver::VxAnimationDriver(QObject* parent) : QAnimationDriver(parent) {}

VxAnimationDriver::~VxAnimationDriver() {
    if (isRunning()) stop();
    uninstall();
}

void VxAnimationDriver::advance_by(qint64 ms) {
    // Animations started since the last step register with Qt's animation timer through a
    // queued call: let those in first, so they start at the current time.
    // (Two hops: the animation timer starts, then asks the unified timer to start.)
    for (int hop = 0; hop < 2; ++hop)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    _elapsed += ms;
    advanceAnimation();
}
