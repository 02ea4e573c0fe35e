#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The event area of the service. No state.
//
// Event and submission ids come from server data and go into request paths as one checked,
// percent-encoded segment: "", "." and ".." are refused and nothing is sent (a failed response
// with status 0).
class EventNetwork {
public:
    // GET "event?offset=%d&size=%d&sort=%s": "data" holds "events" and, when the service sends
    // it, "has_more".
    static QCoro::Task<VxResponse> get_event_list(int offset, int size = 10, QString sort = QStringLiteral("time_desc"));
    // GET "event/%s": "data" is one event object (and maybe "submissions").
    static QCoro::Task<VxResponse> event_detail(QString id);
    // POST "event/%s/submission" with the event id.
    static QCoro::Task<VxResponse> apply_event(QString id, QJsonObject data);
    // PUT "event/submission/%s" with the submission id.
    static QCoro::Task<VxResponse> modify_event_submission(QString id, QJsonObject data);
    // GET "event/%s/my-submission".
    static QCoro::Task<VxResponse> get_my_submission(QString id);

    // An id as one path segment, percent-encoded; empty for "", "." and "..".
    static QString path_segment(const QString& id);

    // One component of the entry form as the submission sends it.
    struct Component {
        QString type;          // "model", "image" or another (which sends nothing)
        QStringList task_ids;  // of a model component, in tile order
        QStringList image_urls; // of an image component, in tile order
    };
    // The submission body, the same for POST and PUT: "data" with "email" and "detail" (each only
    // when the event asks for it; trimmed) and "components" (one object per model or image
    // component, "index" its position among all components), and "tasks", every task id of the
    // model components once, in form and tile order. Empty ids and URLs are left out.
    static QJsonObject submission_body(const QList<Component>& components, bool ask_email, const QString& email,
                                       bool ask_detail, const QString& detail);
};
