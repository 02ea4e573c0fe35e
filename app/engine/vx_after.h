#pragma once

#include <QObject>

#include <functional>

class QPauseAnimation;

namespace vx {

// Runs `work` once, `seconds` from now, on Qt's animation clock (so a test's hand-driven
// animation clock moves it with every other tween). Dropped when `context` is destroyed first;
// the returned pause can be stopped to cancel it.
QPauseAnimation* after(QObject* context, double seconds, std::function<void()> work);

} // namespace vx
