#pragma once

#include "scripts/data/task_info.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QQmlEngine;
class VxDialogBase;

// What the edit sheet and the edit header do when the user asks to animate a finished model:
// straight into animation mode when the model is rigged or already has an animation, the rig
// offer when it can still be rigged, a refusal when its rig check says it cannot. The sub-task
// list is fetched once when the record has none, and stored through the record's own merge, so
// its rig rule applies. The rig's and the rig check's own answers decide over their records.
// Every request runs under the loading overlay.
class AnimFlow {
    Q_GADGET
public:
    static inline const QString PRE_RIG_KEY = QStringLiteral("dialog_pre_rig");
    static inline const QString PRE_RIG_LAYOUT = QStringLiteral("widgets/edit/dialog_pre_rig");

    enum class Step { NONE, ANIM_MODE, RIG_OFFER, NOT_RIGGABLE, LOAD_FAILED };
    Q_ENUM(Step)

    struct Decision {
        Step step = Step::NONE;
        // For the rig offer: the sub-task it follows (the answered task, else its record) and
        // its id; both empty when there is none yet.
        QJsonObject task_data;
        QString task_id;
    };

    // NONE when the record goes away while a request runs.
    static QCoro::Task<Decision> decide(QPointer<TaskInfo> task);

    // Opens the rig offer "dialog_pre_rig" for the task: warmed up before its first opening ever,
    // then built from its layout with {"task_info", "task_data", "task_id"} plus `extra`, and
    // shown under its name. Returns the dialog, or nullptr when none could be built.
    static QCoro::Task<VxDialogBase*> open_pre_rig(QPointer<TaskInfo> task, QJsonObject task_data, QString task_id,
                                                   QVariantMap extra, QQmlEngine* engine);
};
