#pragma once

#include "addons/Scenewright/vx_entity_3d.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector3D>

#include <functional>
#include <memory>

// The placed entities of the current stage. Outlives the page that shows them: a page hands it
// its stage node on attach and clears it on detach.
class VXEntityManager : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(VXEntity3D*)>;

    static VXEntityManager* get_instance();

    // The node new entities go under (the stage); nullptr detaches.
    void set_root(QObject* root);
    QObject* root() const { return _root; }

    // In order of creation; entries may have been freed.
    QList<QPointer<VXEntity3D>> entity_list;

    // A new entity of `asset` at `position` on the stage, loading its model; `callback` runs once
    // it has loaded. A load that fails removes the entity again (entity_failed tells why).
    // nullptr without a stage or asset. `select` is kept for callers that pass it; selection
    // belongs to the edit system.
    VXEntity3D* create_entity3D_from_asset(const QSharedPointer<VXAsset3D>& asset, const QVector3D& position,
                                           Callback callback = {}, bool select = false);
    void delete_entity(VXEntity3D* entity);
    // Frees every entity.
    void clear();
    // The live entities.
    QList<VXEntity3D*> entities() const;

    // Triangles of the loaded entities, plus the face limits of the ones still loading.
    int get_total_faces() const;

    // The read files of this run, by local path, while any entity holds one.
    std::shared_ptr<const VXCachedMesh> cached_mesh_for(const QString& path) const;
    void keep_cached_mesh(const QString& path, const std::shared_ptr<const VXCachedMesh>& mesh);

signals:
    void entity_created(VXEntity3D* entity);
    void entity_loaded(VXEntity3D* entity);
    void entity_failed(VXEntity3D* entity, const QString& reason);
    // After an entity left the list (deleted, failed or cleared).
    void entities_changed();

private:
    explicit VXEntityManager(QObject* parent = nullptr);
    QPointer<QObject> _root;
    QHash<QString, std::weak_ptr<const VXCachedMesh>> _meshes;
    int _serial = 0;
};
