#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector3D>

class QQuickItem;
class VXCameraController;
class VXEntity3D;

// What the add-on knows of the page that hosts it: the stage node, the 3D view and its camera.
// It outlives the pages; a page sets these on attach and clears them on detach.
class VXGameManager : public QObject {
    Q_OBJECT
public:
    static VXGameManager* get_instance();

    void set_current_scene_root(QObject* stage);
    QObject* current_scene_root() const { return _root; }
    QPointer<QObject> current_camera;
    QPointer<VXCameraController> current_camera_controller;
    // The View3D the camera draws into (its size makes the rays).
    QPointer<QQuickItem> view;

    struct Ray {
        QVector3D origin;
        QVector3D direction;
    };
    // The ray through a scene (window) position, from the current camera.
    bool screen_ray(const QPointF& scene_position, Ray* ray) const;
    // Where that ray meets the ground (the plane y = 0).
    bool ground_point(const QPointF& scene_position, QVector3D* point) const;
    // The nearest loaded entity whose model's box the ray crosses, or nullptr.
    VXEntity3D* pick_entity(const QPointF& scene_position) const;

private:
    explicit VXGameManager(QObject* parent);
    QPointer<QObject> _root;
};
