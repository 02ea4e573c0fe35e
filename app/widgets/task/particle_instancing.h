#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick3D/qquick3dinstancing.h>

// The loading effect's particle cloud: `count` instances of one small quad, each carrying only
// its own random numbers (in the instance's custom data and colour). Where a particle is, and
// how it moves, is worked out in the particle material's vertex shader.
class ParticleInstancing : public QQuick3DInstancing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE set_count NOTIFY count_changed)

public:
    explicit ParticleInstancing(QQuick3DObject* parent = nullptr);

    int count() const { return _count; }
    void set_count(int count);

signals:
    void count_changed();

protected:
    QByteArray getInstanceBuffer(int* instance_count) override;

private:
    int _count = 2048;
    bool _dirty = true;
    QByteArray _buffer;
};
