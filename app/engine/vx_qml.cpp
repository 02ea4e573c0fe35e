#include "engine/vx_qml.h"

#include <QQmlEngine>

namespace vx {

void prepare_qml_engine(QQmlEngine& engine) {
    // qt_add_qml_module places the modules' qmldir files under this prefix.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

} // namespace vx
