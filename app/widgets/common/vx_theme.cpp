#include "widgets/common/vx_theme.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

VxTheme::VxTheme(QObject* parent) : QObject(parent) {}

VxTheme* VxTheme::inst()
{
    // One instance for the run, shared by C++ and every QML engine; owned by the application so
    // it outlives the engines that hand it out.
    static VxTheme* theme = [] {
        auto* t = new VxTheme(QCoreApplication::instance());
        QQmlEngine::setObjectOwnership(t, QQmlEngine::CppOwnership);
        return t;
    }();
    return theme;
}

VxTheme* VxTheme::create(QQmlEngine*, QJSEngine*)
{
    return inst();
}
