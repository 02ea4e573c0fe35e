#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The global shader parameter "cover_offset": how far the light over the featured covers has
// swung (-1 to 1). The home tab writes it about three times a second from the device's tilt;
// every featured cover's material reads it (layouts as `CoverOffset.value`).
class CoverOffset : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double value READ value WRITE set_value NOTIFY value_changed)

public:
    static CoverOffset* inst();
    static CoverOffset* create(QQmlEngine*, QJSEngine*) { return inst(); }

    double value() const { return _value; }
    void set_value(double value);

signals:
    void value_changed();

private:
    explicit CoverOffset(QObject* parent) : QObject(parent) {}
    double _value = 0.0;
};
