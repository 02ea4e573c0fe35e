#pragma once

#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QString>

// JSON files of the content network. No answer runs the error-code table; callers fall back on
// their own data.
class CDNNetwork {
public:
    enum class CDNType { FEATURED, RECOMMENDS, TASK_SETTING, GALLERY_NEW };

    // "FEATURED", "RECOMMENDS", ... as the kinds are named.
    static QString type_name(CDNType type);
    // "%s.json" of the kind's name in lower case: "task_setting.json".
    static QString file_name(CDNType type);

    // GETs the file of a content kind, relative to the content-network base.
    static QCoro::Task<VxResponse> get_cnd_data(CDNType type);
    // GETs a path relative to the content-network base, or a full URL.
    static QCoro::Task<VxResponse> get_data(QString path);
};
