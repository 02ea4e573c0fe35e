#pragma once

#include "addons/Scenewright/vx_asset_3d.h"

#include <QMatrix4x4>
#include <QObject>
#include <QPointer>
#include <QQuaternion>
#include <QSharedPointer>
#include <QVector3D>

#include <memory>

class TaskLoading3D;
class VxGltfScene;

// One placed copy of an asset. It is the controller of its own Quick 3D node (`node()`, named
// after the entity): the node carries the placement (position, turn, scale), a child node the
// detail rotation, and below that the model the scene builder made from the asset's file.
class VXEntity3D : public QObject {
    Q_OBJECT
public:
    // `node` becomes the entity's (freed with it).
    VXEntity3D(QSharedPointer<VXAsset3D> asset, QObject* node, QObject* parent = nullptr);
    ~VXEntity3D() override;

    QSharedPointer<VXAsset3D> asset;
    bool is_loading = false;
    // The file's CPU data once loaded, shared by the copies of one task.
    std::shared_ptr<const VXCachedMesh> cached_mesh;

    QObject* node() const { return _node; }
    QObject* detail_node() const { return _detail; }
    QObject* model() const { return _model; }

    QString name() const;
    void set_name(const QString& name);

    // The loading effect round the entity while it loads (the viewer's particles and progress
    // tape), following loading_progress; it gathers on the model once loaded. Built once.
    void show_loading_animation();
    TaskLoading3D* task_loading() const;

    // Download then build the asset's model; ends with loading_completed or loading_failed.
    void load_mesh_from_asset();
    // The download's share of the loading, and the read's, on a 0 to 2 scale.
    double loading_progress() const { return _progress; }
    void set_loading_progress(double value);

    QMatrix4x4 global_transform() const;
    QVector3D global_position() const;
    void set_global_position(const QVector3D& position);
    QVector3D scale() const;
    void set_scale(const QVector3D& scale);
    QQuaternion rotation() const;
    void set_rotation(const QQuaternion& rotation);

    QQuaternion get_detail_rotation_quat() const;
    void set_detail_rotation_quat(const QQuaternion& rotation);
    // The detail rotation as Euler angles in radians (x, y, z).
    QVector3D model_detail_rotation() const;
    void set_model_detail_rotation(const QVector3D& radians);

    // Model space to the stage: the placement and the detail rotation.
    QMatrix4x4 get_render_transform() const;

signals:
    void loading_progress_changed(double value);
    void loading_completed(VXEntity3D* entity);
    void loading_failed(VXEntity3D* entity, const QString& reason);

private:
    void fail(const QString& reason);
    void finish(const std::shared_ptr<const VXCachedMesh>& mesh, QObject* model);

    QPointer<QObject> _node;
    QPointer<QObject> _detail;
    QPointer<QObject> _model;
    double _progress = 0;
    QPointer<TaskLoading3D> _task_loading;
};
