#include "scenes/task_place/task_place.h"

#include "addons/Scenewright/vx_entity_3d.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/task_manager.h"

#include <QSet>

#include <cmath>

int TaskPlace::calculate_score(const QJsonObject& input, bool include_texture) {
    const double faces = input.value(QStringLiteral("face_limit")).toDouble(0);
    // std::round rounds halves away from zero.
    const int face_score = int(std::round(faces / 10000.0));
    if (!include_texture) return std::max(face_score, 1);
    int texture_size = input.value(QStringLiteral("texture_size")).toInt(2048);
    if (input.value(QStringLiteral("texture_quality")).toString() == QLatin1String("detailed")) texture_size = 2048;
    const int texture_score = texture_size == 2048 ? 16 : texture_size == 1024 ? 4 : 1;
    return texture_score + face_score;
}

int TaskPlace::calculate_scene_score(const QList<QPointer<VXEntity3D>>& entities) {
    int score = 0;
    QSet<QString> counted;
    for (const QPointer<VXEntity3D>& e : entities) {
        if (!e || !e->asset || e->asset->task_id.isEmpty()) continue;
        const TaskInfo* info = TaskManager::inst()->get_info(e->asset->task_id);
        if (!info) continue;
        const bool first = !counted.contains(info->task_id);
        counted.insert(info->task_id);
        score += calculate_score(info->input, first);
    }
    return score;
}

QStringList TaskPlace::placed_task_ids(const QList<QPointer<VXEntity3D>>& entities) {
    QStringList ids;
    for (const QPointer<VXEntity3D>& e : entities)
        if (e && e->asset && !e->asset->task_id.isEmpty() && !ids.contains(e->asset->task_id)) ids.append(e->asset->task_id);
    return ids;
}

QSharedPointer<VXAsset3D> TaskPlace::asset_of(const TaskInfo* info) {
    if (!info) return {};
    QString url;
    for (const char* key : {"corv_model", "model", "pbr_model"}) {
        if (info->output.contains(QLatin1String(key))) {
            url = info->output.value(QLatin1String(key)).toString();
            break;
        }
    }
    if (url.isEmpty()) return {};
    auto asset = QSharedPointer<VXAsset3D>::create();
    asset->id = asset->task_id = info->task_id;
    asset->name = info->name;
    asset->model_url = url;
    asset->faces = info->input.value(QStringLiteral("face_limit")).toInt();
    return asset;
}
