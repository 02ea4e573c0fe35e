#include "engine/vx_qml.h"

#include "engine/vx_layout_loader.h"

#include <QQmlEngine>

namespace vx {

void prepare_qml_engine(QQmlEngine& engine) {
    // qt_add_qml_module places the modules' qmldir files under this prefix.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Every engine gets its layout loader now, so the first engine's is the app's.
    VxLayoutLoader::for_engine(&engine);
}

} // namespace vx
