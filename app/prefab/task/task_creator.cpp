/*
 * Runs each task flow as a coroutine that can outlive the page owning the creator. The model and
 * image entry points only fill a `Generation` for `_run_generation`, both texture entries share
 * `_run_texture`, and segmentation has a shorter flow of its own. After the busy guard come
 * sign-in, then for generations the price test, then any upload, the request and the local record.
 * A step that fails on the way ends in `_finish`, which clears the busy flag before it calls back.
 * A `QPointer` to the creator is tested after waits, while the steps that concern the whole app go
 * through singletons and static methods.
 */
#include "prefab/task/task_creator.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_input_blocker.h"
#include "prefab/account_handler.h"
#include "prefab/pay_handler.h"
#include "prefab/report_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_settings_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/oss_info.h"
#include "scripts/network/oss_network.h"
#include "scripts/network/vx_response.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QVariantList>

#include <cmath>

namespace {

const QString DEFAULT_MODEL_VERSION = QStringLiteral("v3.1-20260211");
// `on_segmentation` sends this whatever model version the settings hold.
const QString SEGMENTATION_MODEL_VERSION = QStringLiteral("v1.0-20250506");
// Stands in for a `z8_face_limit` of 0, which means "not set".
constexpr int DEFAULT_Z8_FACE_LIMIT = 5000;
constexpr int CODE_INSUFFICIENT_BALANCE = 4017;
constexpr int NUMBERED_GENERATION_EVENTS = 3;

// These strings go into request bodies and local records and also select the analytics events, so
// a changed value changes all three. The price lookup in `_run_generation` spells "generate_image"
// out itself and must stay equal to `GENERATE_IMAGE`.
const QString IMAGE_TO_MODEL = QStringLiteral("image_to_model");
const QString TEXT_TO_MODEL = QStringLiteral("text_to_model");
const QString GENERATE_IMAGE = QStringLiteral("generate_image");
const QString TEXTURE_MODEL = QStringLiteral("texture_model");
const QString MESH_SEGMENTATION = QStringLiteral("mesh_segmentation");

using Reason = MaxAdHandler::RewardPromptReason;

// An answer without a numeric "code" reads as 0, so an empty or broken body never counts as a
// short balance.
bool is_insufficient_balance(const VxResponse& response) {
    return response.json().value(QStringLiteral("code")).toInt() == CODE_INSUFFICIENT_BALANCE;
}

// The balance as the credit test reads it: its whole part.
int whole_balance() {
    // With no account loaded the balance is 0, which fails the test for any task that costs
    // something.
    const AccountInfo* account = VxContext::inst()->account_info;
    const double credits = account ? account->credits() : 0.0;
    // Fractions are dropped, not rounded: 29.9 credits count as 29 and do not pay for a task
    // costing 30.
    return int(std::trunc(credits));
}

// Files a created task and announces it, so that a listener of the bus finds its live record.
void file_and_announce(const QVariantMap& record, bool need_emit) {
    TaskManager::inst()->load_data(QVariantList{record}, true);
    if (need_emit) emit VxUISignals::inst()->vx_task_created(record);
}

// The blocker of the reward prompt leaves at the prompt or at the safety release, whichever
// comes first; neither needs the creator.
QCoro::Task<> release_blocker_after(QPointer<QQuickItem> blocker, double seconds) {
    co_await TaskInfo::sleep_for(seconds);
    // The prompt path may have deleted the item already; the pointer is then null and the second
    // delete is skipped.
    if (blocker) delete blocker.data();
}

} // namespace

TaskCreator::TaskCreator(QObject* parent) : QObject(parent) {}

TaskCreator::~TaskCreator() {
    // Otherwise the overlay of a texture flow whose page went away would cover the app for good.
    if (_is_submitting && _show_loading) VxModal::inst()->hide_loading();
}

// The overlay follows every call, even one that repeats the current value, while the signal is
// sent only on a change. The flag is stored first, so a slot reads the new value. The signal comes
// last because a slot may free the creator, and no member is touched after it.
void TaskCreator::set_is_submitting(bool value) {
    const bool changed = _is_submitting != value;
    _is_submitting = value;
    if (_show_loading) {
        if (value)
            VxModal::inst()->show_loading();
        else
            VxModal::inst()->hide_loading();
    }
    if (changed) emit is_submitting_changed();
}

// Works once per failure: after a short balance the first call returns true and the next returns
// false. A caller that needs the answer twice has to keep it.
bool TaskCreator::consume_suppress_create_failure_toast() {
    const bool value = _suppress_create_failure_toast;
    _suppress_create_failure_toast = false;
    return value;
}

// --- bodies and records ---

QJsonObject TaskCreator::format_body(QJsonObject body) const {
    // The settings are read at the moment of the call. `_run_generation` calls this just before
    // sending, so a setting changed during sign-in or upload still counts.
    return format_body(std::move(body), TaskManager::inst()->task_setting);
}

QJsonObject TaskCreator::format_body(QJsonObject body, const TaskSettingsInfo& settings) {
    const QString version =
        settings.model_version.isEmpty() ? DEFAULT_MODEL_VERSION : settings.model_version;
    body.insert(QStringLiteral("model_version"), version);
    if (version == VxConstants::Z8_MODEL_VERSION) {
        // Z8 takes a face count and nothing else.
        body.insert(QStringLiteral("face_limit"),
                    settings.z8_face_limit != 0 ? settings.z8_face_limit : DEFAULT_Z8_FACE_LIMIT);
        // Leaving here keeps the pbr, texture and geometry keys out of a Z8 body.
        return body;
    }
    // A limit of 0 means "no limit chosen", and the key is left out instead of being sent as 0.
    if (settings.face_limit != 0) body.insert(QStringLiteral("face_limit"), settings.face_limit);
    body.insert(QStringLiteral("pbr"), settings.pbr);
    // `texture_size` goes out only with the standard quality; with `hd_texture` on, the chosen
    // size is ignored.
    if (settings.hd_texture) {
        body.insert(QStringLiteral("texture_quality"), QStringLiteral("detailed"));
    } else {
        body.insert(QStringLiteral("texture_quality"), QStringLiteral("standard"));
        body.insert(QStringLiteral("texture_size"), settings.texture_size);
    }
    if (settings.is_ultra) body.insert(QStringLiteral("geometry_quality"), QStringLiteral("detailed"));
    return body;
}

// The generation flows ask for a creation time; the texture and segmentation flows do not, so
// readers of a record must cope with a missing "create_time".
QVariantMap TaskCreator::local_record(const QString& task_id, const QVariantMap& input,
                                      bool with_create_time) {
    QVariantMap record{{QStringLiteral("task_id"), task_id},
                       {QStringLiteral("input"), input},
                       {QStringLiteral("status"), QStringLiteral("queued")}};
    if (with_create_time) {
        // ISO 8601 in UTC, whole seconds, with a "Z".
        record.insert(QStringLiteral("create_time"),
                      QDateTime::fromSecsSinceEpoch(UtilTime::now_unix_seconds(), Qt::UTC)
                          .toString(Qt::ISODate));
    }
    return record;
}

// Expects {"data": {"task_ids": ["a", "b"]}} and returns "a". A missing level reads as an empty
// object or array, so a malformed answer gives an empty id, which the flows treat as a failed
// creation.
QString TaskCreator::created_task_id(const VxResponse& response) {
    if (!response.success) return QString();
    const QJsonObject json = response.json();
    if (json.isEmpty()) return QString();
    const QJsonArray ids =
        json.value(QStringLiteral("data")).toObject().value(QStringLiteral("task_ids")).toArray();
    return ids.isEmpty() ? QString() : ids.first().toString();
}

// --- analytics ---

void TaskCreator::on_success(const QString& task_id, const QString& task_type) {
    _send_created_events(task_id, task_type);
}

// Static, so it can run after the creator is freed. An empty task type sends the "create_task"
// event alone.
void TaskCreator::_send_created_events(const QString& task_id, const QString& task_type) {
    ReportHandler* report = ReportHandler::inst();
    const QVariantMap params{{QStringLiteral("task_id"), task_id}};
    report->event_by_name(EventType::FINISH, QStringLiteral("create_task"), params);
    if (task_type == TEXT_TO_MODEL || task_type == IMAGE_TO_MODEL) {
        report->event_to_facebook(QStringLiteral("generate_model"), params);
        VxContext* context = VxContext::inst();
        // Counted before the test, so the first generation sends "generate_model_1", the third
        // "generate_model_3" and the fourth no numbered event. The count is saved each time, so
        // that a restart does not begin the numbering again.
        context->model_generate_count += 1;
        // Only a device's first generations get a numbered event.
        if (context->model_generate_count <= NUMBERED_GENERATION_EVENTS)
            report->event_to_facebook(
                QStringLiteral("generate_model_%1").arg(context->model_generate_count));
        context->save();
    } else if (task_type == GENERATE_IMAGE) {
        report->event_to_facebook(QStringLiteral("generate_image"), params);
    }
}

// --- shared steps ---

bool TaskCreator::_begin(bool show_loading) {
    // Nothing suspends between this test and the flag being set, so two flows started on the main
    // thread cannot both pass.
    if (_is_submitting) return false;
    _suppress_create_failure_toast = false;
    // Must precede `set_is_submitting`, which reads it to decide about the overlay. It also
    // replaces the choice left by an earlier flow.
    _show_loading = show_loading;
    set_is_submitting(true);
    return true;
}

void TaskCreator::_finish(QPointer<TaskCreator> self, const FinishCallback& on_finish,
                          const QVariantMap& record) {
    if (!self) return;   // the owner is gone, and with it whoever listens
    // Busy is cleared before the callback, so the callback can start another flow on the same
    // creator.
    self->set_is_submitting(false);
    // Tested again because a slot of `is_submitting_changed` may have freed the creator. Calling
    // an empty `std::function` would throw, hence the second test.
    if (self && on_finish) on_finish(record);
}

// The parameters are taken by value so that the coroutine owns them across the wait. On false the
// caller only has to return: either `_finish` has already called back, or the creator is gone and
// nobody may be called.
QCoro::Task<bool> TaskCreator::_sign_in(QPointer<TaskCreator> self, FinishCallback on_finish) {
    const bool signed_in = co_await AccountHandler::inst()->on_login();
    if (!self) co_return false;
    if (!signed_in) _finish(self, on_finish, QVariantMap());
    co_return signed_in;
}

// Three outcomes: no grant gives {false, ""}, a failed upload {true, ""}, success {true, key}. A
// vanished owner looks like a missing grant, so callers test their own pointer before reading the
// result.
QCoro::Task<TaskCreator::Upload> TaskCreator::_upload(QPointer<TaskCreator> owner, QByteArray image,
                                                     QString file_name) {
    // A local network object, because this static coroutine has no creator whose `_net` it could
    // use.
    const TaskNetwork net;
    // Only the part after the last dot is passed: "photo.final.png" asks for "png", and a name
    // without a dot asks for an empty format.
    const VxResponse grant = co_await net.get_oss_config(QFileInfo(file_name).suffix());
    // Nobody is left to use the upload.
    if (!owner) co_return Upload{};
    if (!grant.success) co_return Upload{};
    const OssInfo info = OssInfo::from_json(grant.json()
                                                .value(QStringLiteral("data")).toObject()
                                                .value(QStringLiteral("oss_token")).toObject());
    const VxResponse uploaded = co_await OssNetwork::upload_img(info, image);
    // The key comes with the grant, not with the upload's answer, so a grant lacking one counts as
    // a failed upload even when the transfer succeeded.
    if (!uploaded.success || info.key.isEmpty()) co_return Upload{true, QString()};
    co_return Upload{true, info.key};
}

// --- model and image flows ---

QCoro::Task<> TaskCreator::on_img(QByteArray image, QString file_name, FinishCallback on_finish) {
    Generation job;
    job.cost = Cost::MODEL;
    job.task_type = IMAGE_TO_MODEL;
    job.source = Source::UPLOAD;
    job.image = std::move(image);
    job.file_name = std::move(file_name);
    return _run_generation(std::move(job), std::move(on_finish));
}

QCoro::Task<> TaskCreator::on_url(QString url, FinishCallback on_finish, bool need_emit) {
    Generation job;
    job.cost = Cost::MODEL;
    job.task_type = IMAGE_TO_MODEL;
    job.source = Source::URL;
    job.url = std::move(url);
    job.need_emit = need_emit;
    // `_run_generation` starts with `_begin(false)`, so the busy flag leaves the overlay alone.
    // These two flags make the flow hide it explicitly once the service has answered.
    job.hide_loading_on_success = true;
    job.hide_loading_on_failure = true;
    return _run_generation(std::move(job), std::move(on_finish));
}

QCoro::Task<> TaskCreator::on_img_to_img(QByteArray image, QString file_name, QString model_id,
                                         QString prompt, bool t_pose, FinishCallback on_finish,
                                         bool need_emit) {
    Generation job;
    job.cost = Cost::IMAGE;
    job.task_type = GENERATE_IMAGE;
    job.source = Source::UPLOAD;
    job.image = std::move(image);
    job.file_name = std::move(file_name);
    job.image_model = std::move(model_id);
    job.prompt = std::move(prompt);
    job.t_pose = t_pose;
    job.need_emit = need_emit;
    return _run_generation(std::move(job), std::move(on_finish));
}

QCoro::Task<> TaskCreator::on_url_to_img(QString url, QString model_id, QString prompt,
                                         bool t_pose, FinishCallback on_finish, bool need_emit) {
    Generation job;
    job.cost = Cost::IMAGE;
    job.task_type = GENERATE_IMAGE;
    job.source = Source::URL;
    job.url = std::move(url);
    job.image_model = std::move(model_id);
    job.prompt = std::move(prompt);
    job.t_pose = t_pose;
    job.need_emit = need_emit;
    // Only a failed request hides the overlay here; after a success this flow leaves it as it is.
    job.hide_loading_on_failure = true;
    return _run_generation(std::move(job), std::move(on_finish));
}

QCoro::Task<> TaskCreator::on_prompt(QString prompt, FinishCallback on_finish) {
    Generation job;
    job.cost = Cost::MODEL;
    job.task_type = TEXT_TO_MODEL;
    job.source = Source::PROMPT;
    job.prompt = std::move(prompt);
    return _run_generation(std::move(job), std::move(on_finish));
}

// Every wait below may outlive the creator (its page can be freed meanwhile): after each one the
// flow goes on only through `self`, and the steps that belong to the app rather than to the page
// (filing and announcing a task the service has made and charged for) run either way.
QCoro::Task<> TaskCreator::_run_generation(Generation job, FinishCallback on_finish) {
    // Tested ahead of `_begin` so that a running flow wins over the empty-prompt case: a second
    // start gets neither toast nor callback. Nothing suspends before `_begin`, so its result needs
    // no check.
    if (_is_submitting) co_return;
    if (job.source == Source::PROMPT && job.prompt.isEmpty()) {
        // `_begin` is not reached on this path, so a flag left by an earlier flow is cleared here;
        // otherwise the callback could consume an outdated true.
        _suppress_create_failure_toast = false;
        VxModal::inst()->show_toast(QStringLiteral("LOC_PROMPT_SHOULD_NOT_BE_EMPTY"));
        if (on_finish) on_finish(QVariantMap());
        co_return;
    }
    _begin(false);
    QPointer<TaskCreator> self(this);

    // Has to be read before the sign-in, which changes the answer.
    const bool was_signed_out = AccountHandler::is_not_login();
    if (!co_await _sign_in(self, on_finish)) co_return;
    if (was_signed_out) {
        // The sign-in only starts the balance refresh; the credit test must not read the balance
        // of nobody (0) and turn a first generation away.
        co_await PayHandler::inst()->get_wallet();
        if (!self) co_return;
    }

    TaskManager* manager = TaskManager::inst();
    const int cost = job.cost == Cost::MODEL
                         ? manager->get_model_price()
                         : manager->get_price(QStringLiteral("generate_image"), job.image_model);
    // Kept in a local because the prompt at the end needs the balance from before the task, and
    // the wallet is refreshed in between.
    const int balance = whole_balance();
    // A price of 0 or less skips the test. At a cost of 30, a balance of 30 passes and 29 is
    // turned away.
    if (cost > 0 && balance < cost) {
        // Set before `_finish`, since the callback is where a caller can first consume it.
        _suppress_create_failure_toast = true;
        MaxAdHandler* ads = MaxAdHandler::inst();
        if (ads->should_show_reward_prompt(Reason::INSUFFICIENT_CREDITS))
            ads->show_rewarded_ad_prompt(Reason::INSUFFICIENT_CREDITS);
        else
            ReportHandler::inst()->event_to_facebook(QStringLiteral("credits_exhausted"));
        _finish(self, on_finish, QVariantMap());
        co_return;
    }

    // A URL job sends its address as it is; an upload job replaces this with the object key; a
    // prompt job never uses it.
    QString image = job.url;
    if (job.source == Source::UPLOAD) {
        const Upload upload = co_await _upload(self, job.image, job.file_name);
        if (!self) co_return;
        if (upload.key.isEmpty()) {
            // The caller shows its own failure toast.
            _finish(self, on_finish, QVariantMap());
            co_return;
        }
        image = upload.key;
    }

    VxResponse response;
    // Image generations carry their own model id and ignore the generation settings; only model
    // bodies go through `format_body`.
    if (job.task_type == GENERATE_IMAGE) {
        response = co_await _net.generate_img(job.image_model, job.t_pose, job.prompt, image);
    } else {
        QJsonObject body{{QStringLiteral("task_type"), job.task_type}};
        if (job.task_type == TEXT_TO_MODEL)
            body.insert(QStringLiteral("prompt"), job.prompt);
        else
            body.insert(QStringLiteral("image"), image);
        response = co_await _net.generate_task(format_body(body));
    }

    const QString task_id = created_task_id(response);
    if (task_id.isEmpty()) {
        // The error-code table has already shown a 4017 with its offer.
        if (self && is_insufficient_balance(response)) self->_suppress_create_failure_toast = true;
        // The overlay belongs to the app, so it is hidden even when the creator is gone and
        // `_finish` does nothing.
        if (job.hide_loading_on_failure) VxModal::inst()->hide_loading();
        _finish(self, on_finish, QVariantMap());
        co_return;
    }

    QVariantMap input{{QStringLiteral("task_type"), job.task_type}};
    if (job.task_type == TEXT_TO_MODEL) input.insert(QStringLiteral("prompt"), job.prompt);
    const QVariantMap record = local_record(task_id, input, true);

    // Busy ends before the announcement and the callback, so both find the creator idle. Each step
    // tests `self` anew because a slot or listener of the step before may have freed the creator.
    if (self) self->set_is_submitting(false);
    file_and_announce(record, job.need_emit);
    if (self && on_finish) on_finish(record);
    // From here on nothing touches the creator: the callback may have freed it.
    PayHandler::inst()->get_wallet();
    if (job.hide_loading_on_success) VxModal::inst()->hide_loading();
    _send_created_events(task_id, job.task_type);
    _reward_prompt_after_generation(cost, balance);
}

QCoro::Task<> TaskCreator::_reward_prompt_after_generation(int cost, int balance_before) {
    // A flow that got this far had at least the cost, so only equality remains: cost 30 with
    // balance 30 goes on, balance 31 returns. Free tasks return as well.
    if (cost <= 0 || balance_before > cost) co_return;
    VxModal* modal = VxModal::inst();
    QPointer<QQuickItem> blocker = new VxInputBlocker(modal);
    blocker->setObjectName(REWARD_PROMPT_INPUT_BLOCKER_NAME);
    modal->add_child(blocker);
    // Whatever happens next, touches come back in at most this long.
    release_blocker_after(blocker, REWARD_PROMPT_INPUT_BLOCKER_SAFETY_RELEASE_SEC);

    // This delay is shorter than the safety release, so the blocker normally leaves below, right
    // after the prompt decision, and the release then finds a null pointer.
    co_await TaskInfo::sleep_for(REWARD_PROMPT_AFTER_GENERATION_DELAY_SEC);
    MaxAdHandler* ads = MaxAdHandler::inst();
    if (ads->should_show_reward_prompt(Reason::CREDITS_EXHAUSTED_AFTER_GENERATION))
        ads->show_rewarded_ad_prompt(Reason::CREDITS_EXHAUSTED_AFTER_GENERATION);
    if (blocker) delete blocker.data();
}

// --- texture and segmentation flows ---

QCoro::Task<> TaskCreator::on_texture_generation(QString model_task_id, QByteArray image,
                                                 QString file_name, FinishCallback on_finish) {
    return _run_texture(std::move(model_task_id), std::move(image), std::move(file_name),
                        QString(), true, std::move(on_finish));
}

QCoro::Task<> TaskCreator::on_texture_generation_url(QString model_task_id, QString url,
                                                     FinishCallback on_finish) {
    return _run_texture(std::move(model_task_id), QByteArray(), QString(), std::move(url), false,
                        std::move(on_finish));
}

QCoro::Task<> TaskCreator::_run_texture(QString model_task_id, QByteArray image, QString file_name,
                                        QString url, bool upload, FinishCallback on_finish) {
    // Asking for the overlay here ties it to the busy flag: every later
    // `set_is_submitting(false)`, including the one in `_finish`, also hides it.
    if (!_begin(true)) co_return;
    QPointer<TaskCreator> self(this);

    if (!co_await _sign_in(self, on_finish)) co_return;
    // A sign-in that ran hid its own overlay, which is also this flow's.
    VxModal::inst()->show_loading();

    QString reference = url;
    if (upload) {
        const Upload result = co_await _upload(self, image, file_name);
        if (!self) co_return;
        if (result.key.isEmpty()) {
            // Only a failed transfer is reported with this toast; without a grant the flow ends
            // with just the empty record.
            if (result.grant_ok)
                VxModal::inst()->show_toast(QStringLiteral("LOC_UPLOAD_ERROR"), VxToast::ERROR);
            _finish(self, on_finish, QVariantMap());
            co_return;
        }
        reference = result.key;
    }

    const QJsonObject body{{QStringLiteral("task_type"), TEXTURE_MODEL},
                           {QStringLiteral("original_model_task_id"), model_task_id},
                           {QStringLiteral("image"), reference}};
    const VxResponse response = co_await _net.generate_task(body);
    const QString task_id = created_task_id(response);
    if (task_id.isEmpty()) {
        if (self && is_insufficient_balance(response)) self->_suppress_create_failure_toast = true;
        _finish(self, on_finish, QVariantMap());
        co_return;
    }

    const QVariantMap input{{QStringLiteral("task_type"), TEXTURE_MODEL},
                            {QStringLiteral("original_model_task_id"), model_task_id},
                            {QStringLiteral("image"), reference}};
    const QVariantMap record = local_record(task_id, input, false);
    // Clearing busy hides the overlay before the callback runs, so whatever the callback shows is
    // not covered by it.
    if (self) self->set_is_submitting(false);
    // Filed, so that the caller's announcement finds the live record; the caller announces.
    TaskManager::inst()->load_data(QVariantList{record}, true);
    if (self && on_finish) on_finish(record);
    _send_created_events(model_task_id, QString());
    PayHandler::inst()->get_wallet();
}

QCoro::Task<> TaskCreator::on_segmentation(QString model_task_id, FinishCallback on_finish) {
    if (!_begin(false)) co_return;
    QPointer<TaskCreator> self(this);

    if (!co_await _sign_in(self, on_finish)) co_return;

    const QJsonObject body{{QStringLiteral("task_type"), MESH_SEGMENTATION},
                           {QStringLiteral("original_model_task_id"), model_task_id},
                           {QStringLiteral("model_version"), SEGMENTATION_MODEL_VERSION}};
    const VxResponse response = co_await _net.generate_task(body);
    // Nothing suspends between this check and the end of the failure branch, which is why that
    // branch may use members directly.
    if (!self) co_return;
    const QString task_id = created_task_id(response);
    if (task_id.isEmpty()) {
        if (is_insufficient_balance(response)) _suppress_create_failure_toast = true;
        _finish(self, on_finish, QVariantMap());
        co_return;
    }

    const QVariantMap input{{QStringLiteral("task_type"), MESH_SEGMENTATION},
                            {QStringLiteral("original_model_task_id"), model_task_id}};
    const QVariantMap record = local_record(task_id, input, false);
    // The callback may free the creator; the event call after it is static and uses only locals of
    // the coroutine.
    _finish(self, on_finish, record);
    _send_created_events(task_id, QString());
}
