#pragma once

#include <QList>
#include <QMatrix4x4>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class QObject;
class TaskPlaceInfo;
class VXEntity3D;

// Saving a composed scene and placing it again: the placed-entity records and task snapshots of
// a stage, the saved-scene record written through the store, and the entities of a reopened
// record. The page decides when; this holds what.
namespace TaskPlaceScene {

struct Entities {
    QVariantList list;  // {"id", "transform", "detail_rotation_quat"} per entity
    QVariantList tasks; // one snapshot per task, in order of first appearance
};
// The valid entities with a task the store holds, in the order of the list.
Entities collect(const QList<QPointer<VXEntity3D>>& entities);

// A detail rotation as stored ({"x","y","z","w"}) and back; the older Euler form ({"x","y","z"}
// in radians) is only read.
QVariantMap quat_to_dict(const QQuaternion& q);

struct SaveState {
    TaskPlaceInfo* place_info = nullptr; // none until the first save that reached the disk
    qint64 current_scene_id = -1;
};
// Stores the scene (new while current_scene_id < 0) with `cover`; an empty cover keeps the
// record's previous one. True when the record reached the disk: then a new scene gets its
// record (the registry's, kept for the run) and id and is announced on the bus, an updated one emits on_update,
// and the previous cover is deleted when it differs. On failure nothing changes: no signal, the
// old cover stays, a new scene stays new.
bool save(SaveState& state, const QList<QPointer<VXEntity3D>>& entities, const QString& cover, int light_index,
          int bg_index, qint64 now_seconds);

// Deletes a previous cover file, only inside the cover folder of the model download cache.
bool delete_old_cover(const QString& path);

// Places the record's entities (their tasks restored into the store from the snapshots where
// missing) with their stored transforms and detail rotations; each loads its model. Records
// without id, snapshot or model URL are skipped.
QList<VXEntity3D*> restore(const QVariantMap& record);

} // namespace TaskPlaceScene
