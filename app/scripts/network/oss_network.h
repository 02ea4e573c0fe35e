#pragma once

#include "scripts/network/aio_request.h"
#include "scripts/network/oss_info.h"
#include "scripts/network/vx_response.h"

#include <QCoroTask>

// The upload of a file to object storage with the signed form of a temporary upload grant.
// Callers request the grant (task requests), build an OssInfo from its "oss_token", upload, and
// on success use `key`.
class OssNetwork {
public:
    // The form in the order the storage checks it, the file last.
    static AioForm build_form(const OssInfo& info, const QByteArray& file);

    // POSTs the form to `info.url` with no headers (120 s).
    static QCoro::Task<VxResponse> upload_img(OssInfo info, QByteArray file);
};
