/*
 * Converts between placed entities and the saved-scene record. collect turns the stage into entity
 * rows plus task snapshots, save merges these into the record and writes it through the pagination
 * manager, and restore reads the same two lists to rebuild the entities. Rows and snapshots are
 * joined by task id, so a row is of use only while its snapshot is in the record. SaveState
 * carries the scene's identity from one save to the next.
 */
#include "scenes/task_place/task_place_scene.h"

#include "addons/Scenewright/vx_entity_manager.h"
#include "engine/vx_3d.h"
#include "scenes/task_place/task_place.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/utils/util_comm.h"
#include "scripts/vx_ui_signals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace TaskPlaceScene {

QVariantMap quat_to_dict(const QQuaternion& q) {
    return {{"x", q.x()}, {"y", q.y()}, {"z", q.z()}, {"w", q.scalar()}};
}

Entities collect(const QList<QPointer<VXEntity3D>>& entities) {
    Entities out;
    QSet<QString> snapped;
    for (const QPointer<VXEntity3D>& e : entities) {
        if (!e || !e->asset || e->asset->task_id.isEmpty()) continue;
        const TaskInfo* info = TaskManager::inst()->get_info(e->asset->task_id);
        if (!info) continue;
        // Entities of tasks a, a and b give three rows in list but two snapshots in tasks.
        if (!snapped.contains(info->task_id)) {
            snapped.insert(info->task_id);
            out.tasks.append(info->to_dict().toVariantMap());
        }
        out.list.append(QVariantMap{{"id", e->asset->task_id},
                                    {"transform", UtilComm::transform3d_to_dict(e->global_transform())},
                                    {"detail_rotation_quat", quat_to_dict(e->get_detail_rotation_quat())}});
    }
    return out;
}

bool delete_old_cover(const QString& path) {
    if (path.isEmpty() || path.startsWith(QLatin1String(":")) || path.startsWith(QLatin1String("qrc:"))) return false;
    // The record asked for here serves only to learn the cover folder; its file name is dropped.
    const QString folder = QFileInfo(AssetManager::inst()->get_info(QString(), QStringLiteral("probe"),
                                                                    AssetManager::MY_TASK_COVER).save_to).absolutePath();
    const QFileInfo file(path);
    // Canonical paths resolve symbolic links and "..", so the file must really lie directly in the
    // cover folder; one in a subfolder is refused too. A missing folder has an empty canonical
    // path and matches nothing.
    if (folder.isEmpty() || !file.exists() || file.canonicalPath() != QFileInfo(folder).canonicalFilePath()) return false;
    return QFile::remove(file.canonicalFilePath());
}

bool save(SaveState& state, const QList<QPointer<VXEntity3D>>& entities, const QString& cover, int light_index,
          int bg_index, qint64 now_seconds) {
    const Entities data = collect(entities);
    // An id without a record also counts as new, since there would be nothing to update.
    const bool is_new = state.current_scene_id < 0 || !state.place_info;
    // Read now because update_data below overwrites the record that holds it.
    const QString old_cover = state.place_info ? state.place_info->cover : QString();
    // Starting from the stored record keeps the fields not set here: an update retains its id and
    // its bg_index, and the bg_index argument counts only for a new scene.
    QVariantMap record = state.place_info ? state.place_info->to_dict() : QVariantMap{};
    if (is_new) {
        record.insert("id", QString::number(now_seconds));
        record.insert("bg_index", bg_index);
    }
    record.insert("cover", cover.isEmpty() ? old_cover : cover);
    record.insert("list", data.list);
    record.insert("tasks", data.tasks);
    record.insert("light_index", light_index);
    // The state is untouched up to here, so a failed save can simply be tried again.
    if (!TaskPlacePaginationManager::inst()->save_scene(record, is_new)) return false;

    if (is_new) {
        // The registry's record lives for the run: the grids' tiles keep it after the page goes.
        state.place_info = TaskPlaceInfoManager::inst()->update_info(record.value("id").toString(), record);
        state.current_scene_id = now_seconds;
        emit VxUISignals::inst()->vx_task_place_saved(state.place_info);
    } else {
        state.place_info->update_data(record);
        emit state.place_info->on_update();
    }
    // Comes last, when neither the stored record nor the one in memory names the old file any
    // more.
    if (!cover.isEmpty() && old_cover != cover) delete_old_cover(old_cover);
    return true;
}

QList<VXEntity3D*> restore(const QVariantMap& record) {
    QList<VXEntity3D*> out;
    // Indexed by task id for the rows below; if an id occurs twice, the later snapshot wins.
    QHash<QString, QVariantMap> snapshots;
    for (const QVariant& v : record.value("tasks").toList()) {
        const QVariantMap snap = v.toMap();
        const QString id = snap.value("task_id").toString();
        if (!id.isEmpty()) snapshots.insert(id, snap);
    }
    for (const QVariant& v : record.value("list").toList()) {
        const QVariantMap item = v.toMap();
        const QString id = item.value("id").toString();
        if (id.isEmpty() || !snapshots.contains(id)) continue;
        // A missing record comes back from the snapshot; a present one takes it in.
        TaskInfo* info = TaskManager::inst()->load_data(QVariantList{snapshots.value(id)}).value(0);
        // value(0) is null when load_data returned an empty list, so the store is asked directly.
        if (!info) info = TaskManager::inst()->get_info(id);
        if (!info) continue;
        const QSharedPointer<VXAsset3D> asset = TaskPlace::asset_of(info);
        if (!asset) continue;
        const QMatrix4x4 transform = UtilComm::dict_to_transform3d(item.value("transform").toMap());
        // The fourth column of the matrix is the translation. It is given at creation, which is
        // why only rotation and scale are applied from the decomposition below.
        VXEntity3D* e = VXEntityManager::get_instance()->create_entity3D_from_asset(asset, transform.column(3).toVector3D());
        if (!e) continue;
        QVector3D position, scale;
        QQuaternion rotation;
        vx3d::decompose(transform, &position, &rotation, &scale);
        e->set_rotation(rotation);
        e->set_scale(scale);
        const QVariantMap quat = item.value("detail_rotation_quat").toMap();
        const QVariantMap euler = item.value("detail_rotation").toMap();
        // The quaternion wins when both forms are present. Missing parts default to w = 1 and x,
        // y, z = 0, which is no rotation.
        if (!quat.isEmpty())
            e->set_detail_rotation_quat(QQuaternion(quat.value("w", 1).toFloat(), quat.value("x").toFloat(),
                                                    quat.value("y").toFloat(), quat.value("z").toFloat()));
        else if (!euler.isEmpty())
            e->set_model_detail_rotation(QVector3D(euler.value("x").toFloat(), euler.value("y").toFloat(), euler.value("z").toFloat()));
        // A load that failed at once has removed it already.
        if (VXEntityManager::get_instance()->entity_list.contains(e)) out.append(e);
    }
    return out;
}

} // namespace TaskPlaceScene
