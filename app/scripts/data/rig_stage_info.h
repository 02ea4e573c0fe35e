#pragma once

#include <QString>
#include <QVariantMap>

// Where the rigging of one model stands: the task of the rig check, the task of the rig once it
// was requested, and which of the two runs now. Kept in the task manager's stage table and,
// as its dictionary, in the context's rigging cache so a pipeline survives a restart.
struct RigStageInfo {
    static inline const QString PRE_RIG = QStringLiteral("pre_rig");
    static inline const QString RIG = QStringLiteral("rig");

    QString pre_rig_task_id;
    QString rig_task_id;
    QString stage;   // PRE_RIG while the rig check runs, RIG while the rig runs

    // Missing keys (and values that are no text) read as empty.
    static RigStageInfo from_dict(const QVariantMap& data);
    QVariantMap to_dict() const;

    // The task followed at this stage; empty when the stage names none.
    QString stage_task_id() const;

    bool operator==(const RigStageInfo&) const = default;
};
