#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <QSharedPointer>

class TaskInfo;
class VXEntity3D;
struct VXAsset3D;

// The scene-composition page's model budget: a scene holds models up to TOTAL_SCORE points;
// each model costs points by its face limit and texture size, and further copies of a model
// already in the scene cost only their faces. The model cards of the pick lists use the same
// rule.
class TaskPlace {
public:
    static constexpr int TOTAL_SCORE = 200;

    // The points of one model, from its task input ("face_limit", "texture_size",
    // "texture_quality"): the faces in ten thousands (rounded), plus 16 for a 2048 texture
    // ("detailed" quality counts as 2048), 4 for 1024 and 1 for any other size; without the
    // texture the faces alone, but at least 1.
    static int calculate_score(const QJsonObject& task_info_input, bool include_texture = true);

    // The score of a stage's entities: the first copy of each task costs its full score, every
    // further copy its faces only. Freed entities, entities without asset or task id, and tasks
    // the task store does not hold count nothing.
    static int calculate_scene_score(const QList<QPointer<VXEntity3D>>& entities);
    // The distinct task ids of the entities, in their order (tasks the store lacks included).
    static QStringList placed_task_ids(const QList<QPointer<VXEntity3D>>& entities);

    // The asset a picked or reopened task places: its model is the output's "corv_model", else
    // "model", else "pbr_model"; its faces the input's "face_limit". Null without a model URL.
    static QSharedPointer<VXAsset3D> asset_of(const TaskInfo* info);
};
