/*
 * Turns a pointer position in the window into a ray from the current camera, and uses that ray to
 * find a ground point or the entity under the pointer. screen_ray does the projection and the
 * other two queries build on it, so both fail when there is no camera or the view has no size. The
 * stage is passed on to the entity manager, whose entities are the ones picked.
 */
#include "addons/Scenewright/vx_game_manager.h"

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_entity_manager.h"
#include "engine/vx_3d.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <cmath>
#include <limits>

VXGameManager::VXGameManager(QObject* parent) : QObject(parent) {}

VXGameManager* VXGameManager::get_instance() {
    static VXGameManager* instance = new VXGameManager(QCoreApplication::instance());
    return instance;
}

void VXGameManager::set_current_scene_root(QObject* stage) {
    _root = stage;
    VXEntityManager::get_instance()->set_root(stage);
}

bool VXGameManager::screen_ray(const QPointF& scene_position, Ray* ray) const {
    if (!current_camera || !view || view->width() <= 0 || view->height() <= 0) return false;
    const QPointF p = view->mapFromScene(scene_position);
    // Maps the view to -1..1 with y upwards: in an 800 by 600 view, (400, 300) gives (0, 0) and
    // the top left corner gives (-1, 1).
    const double x = 2.0 * p.x() / view->width() - 1.0;
    const double y = 1.0 - 2.0 * p.y() / view->height();
    // A perspective camera with a vertical field of view.
    const double fov = current_camera->property("fieldOfView").toDouble();
    // Degrees times pi/360 is half the angle in radians: 60 gives tan(30°), about 0.577.
    const double t = std::tan((fov > 0 ? fov : 60.0) * M_PI / 360.0);
    const double aspect = view->width() / view->height();
    const QMatrix4x4 m = vx3d::scene_transform(current_camera);
    ray->origin = m.map(QVector3D());
    // The camera looks along its own -z; mapVector leaves out the translation, which belongs to
    // the origin alone.
    ray->direction = m.mapVector(QVector3D(float(x * t * aspect), float(y * t), -1)).normalized();
    return true;
}

bool VXGameManager::ground_point(const QPointF& scene_position, QVector3D* point) const {
    Ray r;
    if (!screen_ray(scene_position, &r) || std::abs(r.direction.y()) < 1e-6f) return false;
    // From a height of 10 with direction y -0.5, s is 20. A zero or negative s puts the ground at
    // or behind the camera.
    const float s = -r.origin.y() / r.direction.y();
    if (s <= 0) return false;
    *point = r.origin + r.direction * s;
    point->setY(0);
    return true;
}

VXEntity3D* VXGameManager::pick_entity(const QPointF& scene_position) const {
    Ray r;
    if (!screen_ray(scene_position, &r)) return nullptr;
    VXEntity3D* best = nullptr;
    float best_t = std::numeric_limits<float>::max();
    for (VXEntity3D* e : VXEntityManager::get_instance()->entities()) {
        if (e->is_loading || !e->cached_mesh) continue;
        QVector3D box_min, box_max;
        if (!e->cached_mesh->bounds(&box_min, &box_max)) continue;
        // The ray in model space against the model's box (slabs).
        bool ok = false;
        // A transform flattened by a zero scale has no inverse, so such an entity can't be picked.
        const QMatrix4x4 inv = e->get_render_transform().inverted(&ok);
        if (!ok) continue;
        const QVector3D o = inv.map(r.origin), d = inv.mapVector(r.direction);
        // Starting at 0 rejects boxes behind the camera. Each axis narrows the range: 2..5 and
        // 3..7 leave 3..5, and the ray enters at 3.
        float lo = 0, hi = std::numeric_limits<float>::max();
        for (int i = 0; i < 3 && lo <= hi; ++i) {
            // A ray parallel to this pair of faces would divide by zero; outside them, hi = -1
            // ends the loop as a miss.
            if (std::abs(d[i]) < 1e-9f) {
                if (o[i] < box_min[i] || o[i] > box_max[i]) hi = -1;
                continue;
            }
            float a = (box_min[i] - o[i]) / d[i], b = (box_max[i] - o[i]) / d[i];
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        }
        if (lo > hi) continue;
        // Compared in the stage: the model-space parameter is scaled by the transform.
        const float t = (e->get_render_transform().map(o + d * lo) - r.origin).length();
        if (t < best_t) {
            best_t = t;
            best = e;
        }
    }
    return best;
}
