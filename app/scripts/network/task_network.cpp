/*
 * Builds the paths and JSON bodies of the task calls and sends them through AioNetwork. Calls that
 * start a job post to the single path "task", and the "task_type" in the body tells the jobs
 * apart. Reading and deleting put the task id into the path instead, so they check it first. The
 * static builders and checks need no instance and send nothing; the coroutines are thin wrappers
 * around them.
 */
#include "scripts/network/task_network.h"

#include "scripts/network/aio_network.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString TASK_PATH = QStringLiteral("task");
// Sent by anim_rig_body only for rig types other than "biped".
const QString OTHER_RIG_MODEL_VERSION = QStringLiteral("v2.0-20250506");

// For an id that passed is_safe_task_id the encoding changes nothing, as every character allowed
// there is unreserved in URLs.
QString task_path(const QString& task_id) {
    return QStringLiteral("task/%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(task_id)));
}

// What a call refused before sending gives back: like a request that got no answer.
VxResponse refused() { return VxResponse(false, 0); }

} // namespace

// The first character may not be a dot, which rules out "." and ".."; up to 127 more may follow,
// dots included. "v1.2" passes, while ".x", "a/b" and an empty text fail.
bool TaskNetwork::is_safe_task_id(const QString& task_id) {
    // Anchored on the whole text: "$" alone would also let a trailing newline through.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-][A-Za-z0-9_.-]{0,127}")));
    return re.match(task_id).hasMatch();
}

QString TaskNetwork::checked_extension(const QString& format) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9]{1,5}")));
    // Lower-casing comes before the match because the pattern knows only small letters: "JPEG"
    // gives "jpeg", while ".png" and "image/png" give an empty text.
    const QString ext = format.toLower();
    return re.match(ext).hasMatch() ? ext : QString();
}

// The id travels in the JSON body here, not in the path, so it is neither checked nor encoded; the
// other body builders that take an id do the same.
QJsonObject TaskNetwork::convert_model_body(const QString& task_id, const QString& format) {
    return {{"task_type", "convert_model"}, {"original_model_task_id", task_id}, {"format", format}};
}

QJsonObject TaskNetwork::pre_rig_check_body(const QString& task_id) {
    return {{"task_type", "animate_prerigcheck"}, {"original_model_task_id", task_id}};
}

QJsonObject TaskNetwork::anim_rig_body(const QString& task_id, const QString& rig_type) {
    QJsonObject body{{"task_type", "animate_rig"}, {"original_model_task_id", task_id},
                     {"rig_type", rig_type}};
    // The comparison is exact, so "Biped" counts as another rig type. A "biped" body has no
    // version key at all.
    if (rig_type != QLatin1String("biped")) body.insert("animation_model_version", OTHER_RIG_MODEL_VERSION);
    return body;
}

// Sends one animation as a text under "animation" and names no output format, unlike
// anims_retartget_body.
QJsonObject TaskNetwork::anim_retartget_body(const QString& task_id, const QString& animation) {
    return {{"task_type", "animate_retarget"}, {"original_model_task_id", task_id},
            {"animation", animation}, {"animate_in_place", true}};
}

// Sends the animations as an array under the plural key, in the caller's order; an empty list
// still gives an empty array.
QJsonObject TaskNetwork::anims_retartget_body(const QString& task_id, const QStringList& animations,
                                              const QString& format) {
    return {{"task_type", "animate_retarget"}, {"original_model_task_id", task_id},
            {"animations", QJsonArray::fromStringList(animations)}, {"animate_in_place", true},
            {"format", format}};
}

QJsonObject TaskNetwork::generate_img_body(const QString& model_version, bool t_pose,
                                           const QString& prompt, const QString& image) {
    // The prompt is always present, even when empty, whereas an empty image leaves its key out.
    QJsonObject body{{"model_version", model_version}, {"task_type", "generate_image"},
                     {"prompt", prompt}, {"t_pose", t_pose}, {"sketch_to_render", false}};
    if (!image.isEmpty()) body.insert("image", image);
    return body;
}

// Each call is a coroutine of its own that keeps its path and body in its frame until the
// request has finished; no member is touched after a wait.

QCoro::Task<VxResponse> TaskNetwork::get_oss_config(QString format) const {
    const QString ext = checked_extension(format);
    if (ext.isEmpty()) {
        qWarning() << "task: upload grant refused for an unsupported file extension";
        co_return refused();
    }
    // The checked extension holds only letters and digits, so encoding leaves it as it is: "PNG"
    // ends up as "format=png".
    const QString path = QStringLiteral("task/tmp_token/oss?format=%1")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(ext)));
    co_return co_await AioNetwork::api_get_request(path);
}

// The body goes out as given, so the caller must supply "task_type" and the rest itself.
QCoro::Task<VxResponse> TaskNetwork::generate_task(QJsonObject body) const {
    co_return co_await AioNetwork::api_post_request(TASK_PATH, body);
}

QCoro::Task<VxResponse> TaskNetwork::task_detail(QString task_id, bool handle_error) const {
    if (!is_safe_task_id(task_id)) co_return refused();
    const QString path = task_path(task_id);
    co_return co_await AioNetwork::api_get_request(path, handle_error);
}

// The format is passed on as written; checked_extension applies to upload grants only.
QCoro::Task<VxResponse> TaskNetwork::convert_model(QString task_id, QString format) const {
    const QJsonObject body = convert_model_body(task_id, format);
    co_return co_await AioNetwork::api_post_request(TASK_PATH, body);
}

QCoro::Task<VxResponse> TaskNetwork::delete_task(QString task_id) const {
    if (!is_safe_task_id(task_id)) co_return refused();
    const QString path = task_path(task_id);
    // The id in the path names the task, so the body is an empty object.
    co_return co_await AioNetwork::api_delete_request(path, QJsonObject());
}

QCoro::Task<VxResponse> TaskNetwork::pre_rig_check(QString task_id) const {
    const QJsonObject body = pre_rig_check_body(task_id);
    co_return co_await AioNetwork::api_post_request(TASK_PATH, body);
}

QCoro::Task<VxResponse> TaskNetwork::anim_rig(QString task_id, QString rig_type) const {
    const QJsonObject body = anim_rig_body(task_id, rig_type);
    co_return co_await AioNetwork::api_post_request(TASK_PATH, body);
}

QCoro::Task<VxResponse> TaskNetwork::anim_retartget(QString task_id, QString animation) const {
    const QJsonObject body = anim_retartget_body(task_id, animation);
    co_return co_await AioNetwork::api_post_request(TASK_PATH, body);
}

QCoro::Task<VxResponse> TaskNetwork::anims_retartget(QString task_id, QStringList animations,
                                                     QString format) const {
    const QJsonObject body = anims_retartget_body(task_id, animations, format);
    co_return co_await AioNetwork::api_post_request(TASK_PATH, body);
}

// With the default arguments only the model version is needed: the body then has an empty prompt,
// "t_pose" false and no "image".
QCoro::Task<VxResponse> TaskNetwork::generate_img(QString model_version, bool t_pose, QString prompt,
                                                  QString image) const {
    const QJsonObject body = generate_img_body(model_version, t_pose, prompt, image);
    co_return co_await AioNetwork::api_post_request(TASK_PATH, body);
}
