/*
 * Builds a table of random per-instance values and keeps it until the count changes. set_count()
 * marks it stale and tells the renderer, which asks for the buffer again.
 */
#include "widgets/task/particle_instancing.h"

#include <QRandomGenerator>

ParticleInstancing::ParticleInstancing(QQuick3DObject* parent) : QQuick3DInstancing(parent) {}

void ParticleInstancing::set_count(int count) {
    // A negative count becomes 0, which gives an empty buffer.
    count = qMax(0, count);
    if (count == _count) return;
    _count = count;
    _dirty = true;
    markDirty();
    emit count_changed();
}

QByteArray ParticleInstancing::getInstanceBuffer(int* instance_count) {
    if (_dirty) {
        // A fixed seed: the cloud looks the same every time, and in every screenshot.
        QRandomGenerator random(20260311);
        _buffer.resize(qsizetype(_count) * qsizetype(sizeof(InstanceTableEntry)));
        auto* entries = reinterpret_cast<InstanceTableEntry*>(_buffer.data());
        for (int i = 0; i < _count; ++i) {
            // The first value is the particle's index, the other three lie in 0 up to 1. Values
            // are drawn in index order, so raising the count keeps the earlier particles as they
            // were.
            const QVector4D seeds(float(i), float(random.generateDouble()), float(random.generateDouble()),
                                  float(random.generateDouble()));
            const QColor tint = QColor::fromRgbF(float(random.generateDouble()), float(random.generateDouble()),
                                                 float(random.generateDouble()), 1.0f);
            entries[i] = calculateTableEntry(QVector3D(), QVector3D(1, 1, 1), QVector3D(), tint, seeds);
        }
        _dirty = false;
    }
    if (instance_count) *instance_count = _count;
    return _buffer;
}
