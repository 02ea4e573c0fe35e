#pragma once

#include "addons/Scenewright/vx_entity_3d.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class VXCameraController;


// The scene page's stage node: the bounds of its orbit camera, which the layout may override.
// Lives inside the stage's Node in the layout ("task_place_3d").
class TaskPlace3D : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double min_pitch MEMBER min_pitch)
    Q_PROPERTY(double max_pitch MEMBER max_pitch)
    Q_PROPERTY(double min_zoom MEMBER min_zoom)
    Q_PROPERTY(double max_zoom MEMBER max_zoom)

public:
    explicit TaskPlace3D(QObject* parent = nullptr) : QObject(parent) {}

    double min_pitch = -60, max_pitch = 30;
    double min_zoom = 2.0, max_zoom = 12.0;
    static constexpr double MIN_HEIGHT = 0.5, MAX_HEIGHT = 10.0;

    // Puts the bounds on the camera controller (zoom limit on).
    void apply(VXCameraController* controller) const;
};

// The grid under an edited model: while it follows an entity it hands the shader the entity's
// ground position and scale ("entity_trans" = x, z, scale x) every frame.
class HorizonGrid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The grid's Model; its first material takes "entity_trans".
    Q_PROPERTY(QObject* model MEMBER model)

public:
    explicit HorizonGrid(QObject* parent = nullptr) : QObject(parent) {}
    ~HorizonGrid() override;

    QPointer<QObject> model;

    VXEntity3D* current_editing_entity() const { return _entity; }
    // nullptr stops following.
    void set_current_editing_entity(VXEntity3D* entity);
    // Shows or hides the grid, with its frame step.
    void set_shown(bool shown);
    bool is_shown() const;

    void step();

private:
    void update_callback();
    QPointer<VXEntity3D> _entity;
    bool _shown = false;
    int _callback = -1;
};

// The patterned spot light over the stage: it turns about its own z axis by
// frame time x 0.3 x rotate_speed radians every frame while it is shown.
class VoronoiLight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The SpotLight node.
    Q_PROPERTY(QObject* light READ light WRITE set_light)
    Q_PROPERTY(double rotate_speed MEMBER rotate_speed)

public:
    explicit VoronoiLight(QObject* parent = nullptr) : QObject(parent) {}
    ~VoronoiLight() override;

    double rotate_speed = 1.0;

    QObject* light() const { return _light; }
    void set_light(QObject* light);

    // The cone angle of the spot (degrees) and the distance over which it fades.
    double spot_angle() const;
    void set_spot_angle(double degrees);
    double range() const { return _range; }
    void set_range(double metres);

    // Starts or stops turning.
    void set_running(bool on);
    void step(double dt);

private:
    QPointer<QObject> _light;
    double _range = 0;
    int _callback = -1;
};
