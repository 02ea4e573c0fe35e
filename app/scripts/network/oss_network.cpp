/*
 * Uploads a file by turning a grant into form fields and posting them to the grant's own URL
 * through AioNetwork.
 */
#include "scripts/network/oss_network.h"

#include "scripts/network/aio_network.h"

// The grant's values are copied unchanged, since the signature covers the policy as issued. The
// "success_action_status" field asks the storage to answer a successful upload with 200 instead of
// its default 204.
AioForm OssNetwork::build_form(const OssInfo& info, const QByteArray& file) {
    return {
        {QStringLiteral("key"), info.key.toUtf8()},
        {QStringLiteral("policy"), info.policy.toUtf8()},
        {QStringLiteral("x-oss-signature-version"), info.x_oss_signature_version.toUtf8()},
        {QStringLiteral("x-oss-credential"), info.x_oss_credential.toUtf8()},
        {QStringLiteral("x-oss-date"), info.x_oss_date.toUtf8()},
        {QStringLiteral("x-oss-signature"), info.x_oss_signature.toUtf8()},
        {QStringLiteral("x-oss-security-token"), info.security_token.toUtf8()},
        {QStringLiteral("success_action_status"), QByteArrayLiteral("200")},
        {QStringLiteral("type"), info.extension().toUtf8()},
        {QStringLiteral("file_name"), info.file_name().toUtf8()},
        {QStringLiteral("file"), file},
    };
}

QCoro::Task<VxResponse> OssNetwork::upload_img(OssInfo info, QByteArray file) {
    return AioNetwork::oss_upload_request(info.url, file, build_form(info, file));
}
