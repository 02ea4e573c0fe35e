/*
 * Creates, tracks and frees the placed entities under one stage node, and reports each change by
 * signal. Creating makes a node, wraps it in an entity, lists it, connects its two outcome signals
 * and then starts the load; a failed load goes back out through delete_entity. The list holds
 * guarded pointers, so readers go through entities(), which skips the freed ones. Without a stage
 * set, nothing is created.
 */
#include "addons/Scenewright/vx_entity_manager.h"

#include "engine/vx_3d.h"

#include <QCoreApplication>

VXEntityManager::VXEntityManager(QObject* parent) : QObject(parent) {}

VXEntityManager* VXEntityManager::get_instance() {
    static VXEntityManager* instance = new VXEntityManager(QCoreApplication::instance());
    return instance;
}

void VXEntityManager::set_root(QObject* root) { _root = root; }

VXEntity3D* VXEntityManager::create_entity3D_from_asset(const QSharedPointer<VXAsset3D>& asset, const QVector3D& position,
                                                        Callback callback, bool) {
    if (!asset || !_root) return nullptr;
    QObject* node = vx3d::create(vx3d::engine_of(_root), QStringLiteral("Node"));
    if (!node) return nullptr;
    vx3d::set_parent(node, _root);
    auto* entity = new VXEntity3D(asset, node, this);
    entity->set_name(QStringLiteral("%1_%2").arg(asset->name.isEmpty() ? QStringLiteral("model") : asset->name).arg(++_serial));
    entity->set_global_position(position);
    entity_list.append(entity);
    // Both outcomes are connected before the load starts, so one emitted during
    // load_mesh_from_asset is still handled.
    connect(entity, &VXEntity3D::loading_completed, this, [this, callback](VXEntity3D* e) {
        emit entity_loaded(e);
        if (callback) callback(e);
    });
    connect(entity, &VXEntity3D::loading_failed, this, [this](VXEntity3D* e, const QString& reason) {
        emit entity_failed(e, reason);
        delete_entity(e);
    });
    emit entity_created(entity);
    entity->load_mesh_from_asset();
    return entity;
}

void VXEntityManager::delete_entity(VXEntity3D* entity) {
    if (!entity) return;
    entity_list.removeAll(QPointer<VXEntity3D>(entity));
    entity->disconnect(this);
    // Later: the entity may be the sender of the signal being handled.
    entity->deleteLater();
    // The node is freed together with the entity, which happens later, so it is hidden now to
    // leave the stage at once.
    if (QObject* node = entity->node()) vx3d::set_visible(node, false);
    emit entities_changed();
}

void VXEntityManager::clear() {
    // A copy of the live pointers: the member list is already empty while the entities are
    // destroyed.
    const QList<VXEntity3D*> all = entities();
    entity_list.clear();
    for (VXEntity3D* e : all) {
        e->disconnect(this);
        delete e;
    }
    if (!all.isEmpty()) emit entities_changed();
}

QList<VXEntity3D*> VXEntityManager::entities() const {
    QList<VXEntity3D*> out;
    for (const QPointer<VXEntity3D>& e : entity_list)
        if (e) out.append(e);
    return out;
}

int VXEntityManager::get_total_faces() const {
    qint64 n = 0;
    for (VXEntity3D* e : entities()) {
        if (e->cached_mesh) n += e->cached_mesh->triangle_count();
        else if (e->is_loading && e->asset) n += e->asset->faces;
    }
    // Summed in 64 bits and capped, so a huge stage reads as INT_MAX instead of wrapping negative.
    return int(std::min<qint64>(n, INT_MAX));
}

std::shared_ptr<const VXCachedMesh> VXEntityManager::cached_mesh_for(const QString& path) const {
    // An unknown path yields an empty weak_ptr, so it gives null just as an expired entry does.
    return _meshes.value(path).lock();
}

void VXEntityManager::keep_cached_mesh(const QString& path, const std::shared_ptr<const VXCachedMesh>& mesh) {
    // Expired entries are swept on each insert, which keeps dead paths from piling up.
    for (auto it = _meshes.begin(); it != _meshes.end();) it = it->expired() ? _meshes.erase(it) : std::next(it);
    _meshes.insert(path, mesh);
}
