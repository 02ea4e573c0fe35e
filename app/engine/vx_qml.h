#pragma once

class QQmlEngine;

namespace vx {

// Prepares a QML engine for the app's layouts: the import path of the statically linked
// modules ("VxEngine", "Quorb"), the engine-wide settings and the engine's VxLayoutLoader.
// Every engine that builds layouts, the app's and each test's, goes through here.
void prepare_qml_engine(QQmlEngine& engine);

} // namespace vx
