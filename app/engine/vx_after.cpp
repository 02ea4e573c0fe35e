/*
 * Wraps the delay in a QPauseAnimation that `context` owns.
 */
#include "engine/vx_after.h"

#include <QPauseAnimation>

namespace vx {

QPauseAnimation* after(QObject* context, double seconds, std::function<void()> work) {
    // Rounds to whole milliseconds, 0.0166 s to 17; a delay of 0 finishes inside start().
    auto* pause = new QPauseAnimation(qMax(0, int(seconds * 1000.0 + 0.5)), context);
    QObject::connect(pause, &QAbstractAnimation::finished, context, [work = std::move(work)] { work(); });
    pause->start(QAbstractAnimation::DeleteWhenStopped);
    return pause;
}

} // namespace vx
