#include "widgets/list/list_item_protocol.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace {

QMetaMethod find_method(const QMetaObject* mo, const QByteArray& name, int arguments) {
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() == name && m.parameterCount() == arguments) return m;
    }
    return {};
}

} // namespace

namespace ListItemProtocol {

bool set_field(QObject* item, const char* name, const QVariant& value) {
    if (!item) return false;
    const QMetaObject* mo = item->metaObject();
    const QMetaMethod setter = find_method(mo, QByteArray("set_") + name, 1);
    if (setter.isValid()) {
        const QMetaType type = setter.parameterMetaType(0);
        if (type.id() == QMetaType::QVariant) return setter.invoke(item, Q_ARG(QVariant, value));
        QVariant converted = value;
        if (!converted.convert(type)) return false;
        // A generic argument of the parameter's own type.
        return setter.invoke(item, QGenericArgument(type.name(), converted.constData()));
    }
    if (qstrcmp(name, "data") == 0) return false;
    const int index = mo->indexOfProperty(name);
    if (index >= 0) return mo->property(index).write(item, value);
    return item->setProperty(name, value) || true; // a dynamic property, for items of QML only
}

bool invoke_if_present(QObject* object, const char* method) {
    if (!object) return false;
    const QMetaMethod m = find_method(object->metaObject(), method, 0);
    return m.isValid() && m.invoke(object);
}

} // namespace ListItemProtocol
