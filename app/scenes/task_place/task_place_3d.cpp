/*
 * Passes the stage's camera limits to a camera controller and drives two stage effects from the
 * shared frame clock. The grid and the spot light each hold one clock callback id, with -1 meaning
 * not registered. The grid ticks while it is shown and has an entity to follow, the light while it
 * is switched running.
 */
#include "scenes/task_place/task_place_3d.h"

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_entity_3d.h"
#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"

#include <QQuickWindow>

#include <QVariant>
#include <QVector3D>

#include <cmath>

void TaskPlace3D::apply(VXCameraController* controller) const {
    if (!controller) return;
    controller->min_pitch_angle = min_pitch;
    controller->max_pitch_angle = max_pitch;
    controller->enable_zoom_limit = true;
    controller->min_zoom_distance = min_zoom;
    controller->max_zoom_distance = max_zoom;
    controller->min_height = MIN_HEIGHT;
    controller->max_height = MAX_HEIGHT;
    // Comes last so that it works from the complete new set of limits.
    controller->apply_limits();
}

// --- grid ---------------------------------------------------------------------------------------

HorizonGrid::~HorizonGrid() {
    // The callback captures this, so it must not outlive the object.
    if (_callback >= 0) VxFrameClock::inst().remove_callback(_callback);
}

void HorizonGrid::set_current_editing_entity(VXEntity3D* entity) {
    _entity = entity;
    update_callback();
    // Updates the material at once instead of waiting for the next frame. With a null entity
    // step() returns early, and the material keeps its last position.
    step();
}

void HorizonGrid::set_shown(bool shown) {
    _shown = shown;
    if (model) vx3d::set_visible(model, shown);
    update_callback();
}

bool HorizonGrid::is_shown() const { return _shown && model && vx3d::visible(model); }

void HorizonGrid::update_callback() {
    const bool want = _shown && _entity;
    if (want && _callback < 0) {
        _callback = VxFrameClock::inst().add_callback(this, [this](double) { step(); });
    } else if (!want && _callback >= 0) {
        VxFrameClock::inst().remove_callback(_callback);
        _callback = -1;
    }
}

void HorizonGrid::step() {
    if (!_entity || !model) return;
    const QList<QObject*> materials = vx3d::materials(model);
    if (materials.isEmpty() || !materials.first()) return;
    const QVector3D p = _entity->global_position();
    // Packs ground position and size into one vector: an entity at (1, 0, 2) with x scale 0.5
    // gives (1, 2, 0.5). Height is left out.
    materials.first()->setProperty("entity_trans", QVector3D(p.x(), p.z(), _entity->scale().x()));
}

// --- spot light -----------------------------------------------------------------------------------

VoronoiLight::~VoronoiLight() {
    if (_callback >= 0) VxFrameClock::inst().remove_callback(_callback);
}

void VoronoiLight::set_light(QObject* light) {
    _light = light;
    // A positive range set earlier is kept. Otherwise it is derived from the light, so a
    // linearFade of 25 gives 4 metres; no fade gives 0.
    if (_light && _range <= 0) {
        // The layout's fade gives the starting range.
        const double linear = _light->property("linearFade").toDouble();
        _range = linear > 0 ? 100.0 / linear : 0;
    }
}

double VoronoiLight::spot_angle() const { return _light ? _light->property("coneAngle").toDouble() : 0; }

void VoronoiLight::set_spot_angle(double degrees) {
    if (!_light) return;
    _light->setProperty("coneAngle", degrees);
    // The inner cone follows at 60 percent: 40 degrees outside gives 24 inside.
    _light->setProperty("innerConeAngle", degrees * 0.6);
}

void VoronoiLight::set_range(double metres) {
    _range = metres;
    // Quick 3D scales linearFade by 0.01: the light is at half strength at `metres`.
    if (_light && metres > 0) _light->setProperty("linearFade", 100.0 / metres);
}

void VoronoiLight::set_running(bool on) {
    // The id check makes repeated calls harmless, since a second callback would double the turning
    // speed.
    if (on && _callback < 0) _callback = VxFrameClock::inst().add_callback(this, [this](double dt) { step(dt); });
    else if (!on && _callback >= 0) {
        VxFrameClock::inst().remove_callback(_callback);
        _callback = -1;
    }
}

void VoronoiLight::step(double dt) {
    if (!_light) return;
    // Scaling by dt keeps the speed independent of the frame rate: at rotate_speed 1, one second
    // turns 0.3 radians, about 17.2 degrees.
    const float degrees = float(dt * 0.3 * rotate_speed * 180.0 / M_PI);
    // Multiplying on the right turns the light about its own z axis, the one it shines along, so
    // its aim stays put.
    vx3d::set_rotation(_light, vx3d::rotation(_light) * QQuaternion::fromAxisAndAngle(0, 0, 1, degrees));
}
