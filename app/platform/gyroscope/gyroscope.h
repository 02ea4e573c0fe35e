#pragma once

#include <QVector3D>

#include <memory>

// The device's gyroscope: its rotation rate in radians a second about the device's x, y and z
// axes, zero on a device without one. The viewer reads it once a frame to tilt its camera.
class Gyroscope {
public:
    virtual ~Gyroscope() = default;

    virtual QVector3D rotation_rate() const = 0;

    // The installed gyroscope (the desktop one, which has none, until another is installed).
    static Gyroscope* inst();
    static void install(std::unique_ptr<Gyroscope> gyroscope);
};

// Desktops have no gyroscope: the rate is always zero.
class DesktopGyroscope : public Gyroscope {
public:
    QVector3D rotation_rate() const override { return {}; }
};

// A test double: the rate it is told.
class ScriptedGyroscope : public Gyroscope {
public:
    QVector3D rate;
    QVector3D rotation_rate() const override { return rate; }
};
