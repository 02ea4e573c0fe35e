/*
 * Gives C++ and layouts one shared object, made on first use, owned by the application and not the
 * QML engine, and signalling only changed values.
 */
#include "widgets/common/cover_offset.h"

#include <QCoreApplication>
#include <QQmlEngine>

CoverOffset* CoverOffset::inst() {
    static CoverOffset* c = [] {
        auto* o = new CoverOffset(QCoreApplication::instance());
        QQmlEngine::setObjectOwnership(o, QQmlEngine::CppOwnership);
        return o;
    }();
    return c;
}

void CoverOffset::set_value(double value) {
    if (_value == value) return;
    _value = value;
    emit value_changed();
}
