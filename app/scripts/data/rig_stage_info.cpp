/*
 * Converts a rigging stage to and from its dictionary and picks the task id that belongs to the
 * current stage.
 */
#include "scripts/data/rig_stage_info.h"

namespace {

QString text(const QVariantMap& d, const QString& key) {
    const auto it = d.constFind(key);
    return it != d.constEnd() && it->typeId() == QMetaType::QString ? it->toString() : QString();
}

} // namespace

RigStageInfo RigStageInfo::from_dict(const QVariantMap& data) {
    RigStageInfo s;
    s.pre_rig_task_id = text(data, QStringLiteral("pre_rig_task_id"));
    s.rig_task_id = text(data, QStringLiteral("rig_task_id"));
    s.stage = text(data, QStringLiteral("stage"));
    return s;
}

QVariantMap RigStageInfo::to_dict() const {
    QVariantMap d{{QStringLiteral("pre_rig_task_id"), pre_rig_task_id},
                  {QStringLiteral("stage"), stage}};
    // Left out while there is no rig task; from_dict reads the missing key as empty, so the round
    // trip gives an equal value.
    if (!rig_task_id.isEmpty()) d.insert(QStringLiteral("rig_task_id"), rig_task_id);
    return d;
}

QString RigStageInfo::stage_task_id() const {
    if (stage == PRE_RIG) return pre_rig_task_id;
    if (stage == RIG) return rig_task_id;
    // An unknown or empty stage follows no task.
    return {};
}
