/*
 * Chooses what follows a request to animate a model, and builds the rig offer. The decision starts
 * from what the task record already holds and sends a request when that is not enough: first for
 * the sub-task list, then for one rig stage. The task is held weakly and checked again after every
 * wait, because it can be deleted meanwhile. The caller acts on the returned step; here just error
 * toasts and the loading overlay are shown.
 */
#include "widgets/edit/anim_flow.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/scene_preloader.h"
#include "prefab/vx_route.h"
#include "scripts/network/task_network.h"
#include "scripts/utils/util_io.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/dialog/vx_dialog_base.h"

#include <QDebug>
#include <QJsonArray>

namespace {

// Takes the first match in list order; an empty object means there is no such sub-task.
QJsonObject first_of_type(const QJsonArray& sub_tasks, const QString& sub_type) {
    for (const QJsonValue& v : sub_tasks)
        if (v.toObject().value("sub_type").toString() == sub_type) return v.toObject();
    return {};
}

// The task of a detail answer, or an empty object.
QJsonObject answered_task(const VxResponse& res) {
    if (!res.success) return {};
    // A missing key or an empty array yields an undefined value, which turns into an empty object,
    // so malformed answers look like failed ones.
    return res.json().value("data").toObject().value("tasks").toArray().at(0).toObject();
}

// The id is taken by value because the coroutine still needs it after suspending. The overlay is
// hidden for failed answers too.
QCoro::Task<VxResponse> detail_under_overlay(QString task_id) {
    VxModal::inst()->show_loading();
    const VxResponse res = co_await TaskNetwork().task_detail(task_id);
    VxModal::inst()->hide_loading();
    co_return res;
}

AnimFlow::Decision just(AnimFlow::Step step) {
    AnimFlow::Decision d;
    d.step = step;
    return d;
}

} // namespace

QCoro::Task<AnimFlow::Decision> AnimFlow::decide(QPointer<TaskInfo> task) {
    if (!task) co_return just(Step::NONE);
    if (task->rig_status == QLatin1String("success")) co_return just(Step::ANIM_MODE);
    // `subs_loaded` tells a list that is really empty from one not fetched yet. It is set after a
    // usable answer, so a failed fetch is tried again next time.
    if (task->sub_tasks.isEmpty() && !task->subs_loaded) {
        const VxResponse res = co_await detail_under_overlay(task->task_id);
        if (!task) co_return just(Step::NONE);
        const QJsonObject json = res.success ? res.json() : QJsonObject();
        if (json.isEmpty()) {
            VxModal::inst()->show_toast(QStringLiteral("LOC_TOAST_UNKNOWN_ERROR"), VxToast::ERROR);
            co_return just(Step::LOAD_FAILED);
        }
        task->subs_loaded = true;
        const QJsonObject data = json.value("data").toObject();
        if (data.contains("sub_tasks")) task->update_data(QJsonObject{{"sub_tasks", data.value("sub_tasks")}});
    }
    // A local copy, so changes to the task during the waits below do not disturb the loop.
    const QJsonArray subs = task->sub_tasks;
    if (subs.isEmpty()) co_return just(Step::RIG_OFFER);
    if (!first_of_type(subs, QStringLiteral("animate_retarget")).isEmpty()) co_return just(Step::ANIM_MODE);

    // The rig, else the rig check, decides from its answer; without one, from its record.
    static const QStringList stages{QStringLiteral("animate_rig"), QStringLiteral("animate_prerigcheck")};
    // The first stage with an id settles the outcome. If a rig exists but failed, the result is an
    // offer carrying the rig's id, and the rig check is not asked.
    for (const QString& sub_type : stages) {
        const QJsonObject record = first_of_type(subs, sub_type);
        const QString id = record.value("task_id").toString();
        if (id.isEmpty()) continue;
        const VxResponse res = co_await detail_under_overlay(id);
        if (!task) co_return just(Step::NONE);
        const QJsonObject answered = answered_task(res);
        const bool success = answered.value("status").toString() == QLatin1String("success");
        const QJsonObject output = answered.value("output").toObject();
        if (!answered.isEmpty() && success && sub_type == QLatin1String("animate_rig")) co_return just(Step::ANIM_MODE);
        // A missing `riggable` counts as false. A successful check with riggable true and another
        // rig type than biped is refused as well; a biped falls through to the offer.
        if (!answered.isEmpty() && success && sub_type == QLatin1String("animate_prerigcheck") &&
            (!output.value("riggable").toBool(false) || output.value("rig_type").toString() != QLatin1String("biped"))) {
            VxModal::inst()->show_toast(QStringLiteral("LOC_RIG_NOT_SUPPORT"), VxToast::ERROR);
            co_return just(Step::NOT_RIGGABLE);
        }
        AnimFlow::Decision offer = just(Step::RIG_OFFER);
        // When the request failed, the sub-task's record from the list stands in for the answer.
        offer.task_data = answered.isEmpty() ? record : answered;
        offer.task_id = id;
        co_return offer;
    }
    co_return just(Step::RIG_OFFER);
}

QCoro::Task<VxDialogBase*> AnimFlow::open_pre_rig(QPointer<TaskInfo> task, QJsonObject task_data, QString task_id,
                                                  QVariantMap extra, QQmlEngine* engine) {
    co_await ScenePreloader::warm_dialog(PRE_RIG_KEY, PRE_RIG_LAYOUT, VxRoute::inst()->root());
    // The task may have gone during the warm-up.
    if (!task || !engine) co_return nullptr;
    auto info = std::make_shared<DialogInfo>();
    info->mask_closeable = true;
    QVariantMap params{{QStringLiteral("task_info"), QVariant::fromValue(static_cast<QObject*>(task.data()))},
                       {QStringLiteral("task_data"), task_data.toVariantMap()},
                       {QStringLiteral("task_id"), task_id}};
    // Keys in `extra` replace equal ones above. This is also how `from_task_detail` can reach
    // DialogPreRig.
    params.insert(extra);
    info->params = params;
    QQuickItem* item = VxLayoutLoader::of(engine).instantiate(PRE_RIG_LAYOUT, {}, false);
    auto* dialog = qobject_cast<VxDialogBase*>(item);
    if (!dialog) {
        // The layout's root was of another type, or nothing was built; deleting null does nothing.
        delete item;
        qWarning().noquote() << "The rig offer could not be built from" << PRE_RIG_LAYOUT;
        co_return nullptr;
    }
    // Has to come before showing, as DialogPreRig takes its task from the info and uses it in
    // on_ready.
    dialog->set_info(info);
    UtilIO::show_dialog(dialog, PRE_RIG_KEY);
    co_return dialog;
}
