#include "engine/vx_qml.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quorb"));
    QQmlEngine engine;
    vx::prepare_qml_engine(engine);
    QQuickWindow window;
    window.resize(375, 667);
    window.show();
    return app.exec();
}
