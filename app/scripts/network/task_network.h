#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The REST calls of the service's task area. Holds no state: whoever needs a call makes its own
// instance. Every call goes through the API layer (base, token, headers, log, error toasts) and
// returns its response; the caller tests `success` and the JSON.
class TaskNetwork {
public:
    // The temporary upload grant for a file of this extension ("jpeg", "png", ...). The
    // extension is lower-cased and must be 1 to 5 letters or digits; any other sends nothing and
    // gives a failed response.
    QCoro::Task<VxResponse> get_oss_config(QString format = QStringLiteral("jpeg")) const;
    // POST "task" with the caller's body.
    QCoro::Task<VxResponse> generate_task(QJsonObject body) const;
    // GET "task/<id>". `handle_error` false leaves the error toasts to the caller (the polling
    // loops report each code once instead of every 2 seconds).
    QCoro::Task<VxResponse> task_detail(QString task_id, bool handle_error = true) const;
    QCoro::Task<VxResponse> convert_model(QString task_id, QString format) const;
    QCoro::Task<VxResponse> delete_task(QString task_id) const;
    QCoro::Task<VxResponse> pre_rig_check(QString task_id) const;
    QCoro::Task<VxResponse> anim_rig(QString task_id, QString rig_type) const;
    QCoro::Task<VxResponse> anim_retartget(QString task_id, QString animation) const;
    QCoro::Task<VxResponse> anims_retartget(QString task_id, QStringList animations,
                                            QString format) const;
    QCoro::Task<VxResponse> generate_img(QString model_version, bool t_pose = false,
                                         QString prompt = QString(),
                                         QString image = QString()) const;

    // The fixed bodies, built without sending.
    static QJsonObject convert_model_body(const QString& task_id, const QString& format);
    static QJsonObject pre_rig_check_body(const QString& task_id);
    static QJsonObject anim_rig_body(const QString& task_id, const QString& rig_type);
    static QJsonObject anim_retartget_body(const QString& task_id, const QString& animation);
    static QJsonObject anims_retartget_body(const QString& task_id, const QStringList& animations,
                                            const QString& format);
    static QJsonObject generate_img_body(const QString& model_version, bool t_pose,
                                         const QString& prompt, const QString& image);

    // Task ids become path segments: only letters, digits, "_", "-" and inner dots pass, so a
    // value from server data cannot reach another route.
    static bool is_safe_task_id(const QString& task_id);
    // The checked, lower-cased upload extension, or an empty text when it is not acceptable.
    static QString checked_extension(const QString& format);
};
