/*
 * Offers credits for watching a rewarded ad, runs one watch from sign-in to confirmed payment, and
 * keeps a local daily count that the service can correct. A watch creates a transaction,
 * initialises the SDK and loads an ad where needed, then shows it; SDK signals drive the later
 * steps, and payment is learned by polling the transaction. Coroutines recheck the handler, and a
 * flow generation or token where one applies, after a wait, since shared state may have moved on.
 * The test path shares initialisation and loading but has its own flags and no transaction.
 */
#include "scripts/manager/max_ad_handler.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gate.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_node.h"
#include "prefab/account_handler.h"
#include "prefab/pay_handler.h"
#include "prefab/report_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/env.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_context.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/dialog/vx_dialog_base.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtGlobal>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

// Returns a reference so that install() can swap the object. After install() with null, the next
// inst() makes a new default handler.
std::unique_ptr<MaxAdHandler>& installed() {
    static std::unique_ptr<MaxAdHandler> handler;
    return handler;
}

// Null means the real timer; a function set here replaces the wait in _sleep entirely.
MaxAdHandler::Sleeper g_sleeper = nullptr;

const QString UNAVAILABLE = QStringLiteral("LOC_REWARD_AD_UNAVAILABLE");
const QString DAILY_LIMIT = QStringLiteral("LOC_REWARD_AD_DAILY_LIMIT");
const QString IN_PROGRESS = QStringLiteral("LOC_REWARD_AD_IN_PROGRESS");
const QString UNKNOWN_ERROR = QStringLiteral("LOC_TOAST_UNKNOWN_ERROR");
const QString UNAUTHORIZED = QStringLiteral("LOC_TOAST_UNAUTHORIZED");
const QString NOT_COMPLETED = QStringLiteral("LOC_REWARD_AD_NOT_COMPLETED");

const QString NO_SDK_KEY = QStringLiteral("Please configure the ad SDK key (QUORB_APPLOVIN_SDK_KEY)");
const QString SDK_INIT_FAILED = QStringLiteral("The ad SDK failed to initialize");
const QString NO_PLUGIN = QStringLiteral("The ad plugin is not available");
const QString NO_AD_UNIT = QStringLiteral("Please configure rewarded ad unit id");

void toast(const QString& text, VxToast::ToastType type) { VxModal::inst()->show_toast(text, type); }

// The toasts that must not cover another one.
void quiet_toast(const QString& text, VxToast::ToastType type) {
    if (!VxModal::inst()->is_toast_showing()) toast(text, type);
}

void show_overlay() { VxModal::inst()->show_loading(); }
void hide_overlay() { VxModal::inst()->hide_loading(); }

void log_event(ReportHandler::EventType type, const QString& name, const QVariantMap& params) {
    ReportHandler::inst()->event_by_name(type, name, params);
}

// A value of the quota answer as a whole number 0..2^31-1, or nothing.
std::optional<int> whole_number(const QJsonValue& value) {
    double number = 0.0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Whole numbers are tried first. Text such as "12.7" or "1e3" falls to the double parse
        // below and ends as 12 or 1000.
        const qlonglong integer = text.toLongLong(&ok);
        if (ok) {
            number = double(integer);
        } else {
            number = text.toDouble(&ok);
            if (!ok) return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // Text can parse to infinity or NaN, and converting either to int is undefined.
    if (!std::isfinite(number)) return std::nullopt;
    const double whole = std::trunc(number);
    // The range is tested after the fraction is cut, so -0.5 passes as 0 while -1 is refused.
    if (whole < 0.0 || whole > double(std::numeric_limits<int>::max())) return std::nullopt;
    return int(whole);
}

// The order of the keys is their priority. A key that is present but unreadable does not end the
// search: a null "claimed_count" beside a "used" of 3 gives 3.
std::optional<int> first_whole(const QJsonObject& candidate, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        if (!candidate.contains(name)) continue;
        if (auto number = whole_number(candidate.value(name))) return number;
    }
    return std::nullopt;
}

} // namespace

// --- instance ---

MaxAdHandler::MaxAdHandler(QObject* parent) : QObject(parent) {}

MaxAdHandler::~MaxAdHandler() {
    // Callers awaiting a running quota sync go on (and find the handler gone).
    for (const auto& gate : std::exchange(_sync_waiters, {})) gate->open();
}

MaxAdHandler* MaxAdHandler::inst() {
    auto& handler = installed();
    if (!handler) handler = std::make_unique<MaxAdHandler>();
    return handler.get();
}

void MaxAdHandler::install(std::unique_ptr<MaxAdHandler> handler) {
    installed() = std::move(handler);
}

void MaxAdHandler::set_sleeper(Sleeper sleeper) { g_sleeper = sleeper; }

QCoro::Task<> MaxAdHandler::_sleep(double seconds) {
    if (g_sleeper) {
        co_await g_sleeper(seconds);
        co_return;
    }
    // A negative wait becomes zero, and fractions survive down to milliseconds: 1.5 becomes 1500.
    co_await QCoro::sleepFor(std::chrono::milliseconds(qint64(std::max(0.0, seconds) * 1000.0)));
}

QString MaxAdHandler::reason_name(RewardPromptReason reason) {
    switch (reason) {
    case RewardPromptReason::MANUAL: return QStringLiteral("manual");
    case RewardPromptReason::INSUFFICIENT_CREDITS: return QStringLiteral("insufficient_credits");
    case RewardPromptReason::CREDITS_EXHAUSTED_AFTER_GENERATION:
        return QStringLiteral("credits_exhausted_after_generation");
    case RewardPromptReason::APP_OPEN: return QStringLiteral("app_open");
    }
    // A value outside the cases above is reported as "manual".
    return QStringLiteral("manual");
}

bool MaxAdHandler::is_rewarded_ads_supported() { return Env::PLATFORM == DevicePlatform::ANDROID; }

// Wider than the rewarded ads: on iOS the SDK can be started for the debugger although
// rewarded_ad_unit_id() is empty there.
bool MaxAdHandler::is_mediation_debugger_supported() {
    return Env::PLATFORM == DevicePlatform::ANDROID || Env::PLATFORM == DevicePlatform::IOS;
}

QString MaxAdHandler::rewarded_ad_unit_id() {
    return Env::PLATFORM == DevicePlatform::ANDROID ? Env::APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID : QString();
}

// --- daily count and quota ---

void MaxAdHandler::_roll_day() {
    VxContext* context = VxContext::inst();
    // A time of 0 means that no view is counted, so there is nothing to expire.
    if (context->rewarded_ad_watch_time <= 0) return;
    if (UtilTime::is_same_day(context->rewarded_ad_watch_time)) return;
    context->rewarded_ad_watch_count = 0;
    // Cleared together with the count, so the next call leaves at the first check instead of
    // saving again.
    context->rewarded_ad_watch_time = 0;
    context->save();
}

// Not a plain getter: on the first call of a new day it resets the stored count and saves the
// context.
int MaxAdHandler::get_rewarded_ad_watch_count() {
    _roll_day();
    return VxContext::inst()->rewarded_ad_watch_count;
}

int MaxAdHandler::get_remaining_rewarded_ad_count() {
    // The count can be above the limit; 5 views against a limit of 3 leave 0, not -2.
    return std::max(0, _daily_limit - get_rewarded_ad_watch_count());
}

bool MaxAdHandler::can_watch_rewarded_ad() { return get_remaining_rewarded_ad_count() > 0; }

bool MaxAdHandler::is_new_user() const {
    const double first = VxContext::inst()->first_open_time;
    // With no first-open time recorded the user counts as new.
    if (first <= 0) return true;
    return double(UtilTime::now_unix_seconds()) - first < NEW_USER_DAYS * 86400.0;
}

void MaxAdHandler::_save_and_notify() {
    VxContext::inst()->save();
    emit_reward_limit_changed();
}

void MaxAdHandler::emit_reward_limit_changed() {
    // Changes of the ad limit travel on the wallet signal, so whatever listens to it must expect
    // it without a change of balance. With no account nothing is emitted.
    if (AccountInfo* account = VxContext::inst()->account_info) emit account->on_wallet_changed();
}

void MaxAdHandler::_count_paid_view() {
    // Rolled first, so that the first view paid after midnight counts as 1 for the new day and is
    // not added to yesterday's total.
    _roll_day();
    VxContext* context = VxContext::inst();
    context->rewarded_ad_watch_count = std::min(context->rewarded_ad_watch_count + 1, _daily_limit);
    context->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
    _save_and_notify();
}

void MaxAdHandler::_on_server_daily_limit() {
    VxContext* context = VxContext::inst();
    // The service's refusal overrides the local count. Filling it to the limit leaves 0 views
    // until the day changes or a quota sync brings other numbers.
    context->rewarded_ad_watch_count = _daily_limit;
    context->rewarded_ad_watch_time = double(UtilTime::now_unix_seconds());
    _save_and_notify();
    _daily_limit_toast();
}

void MaxAdHandler::_daily_limit_toast() { quiet_toast(DAILY_LIMIT, VxToast::ERROR); }

// Accepts the counts directly under "data" or in one of several nested objects. Each candidate is
// judged alone, so a claimed count from one object is never paired with a limit from another; the
// first complete one wins.
std::optional<MaxAdHandler::Quota> MaxAdHandler::parse_quota(const VxResponse& response) {
    if (!response.success) return std::nullopt;
    const QJsonObject json = response.json();
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (!data.isObject()) return std::nullopt;
    QList<QJsonObject> candidates{data.toObject()};
    for (const char* member : {"quota", "reward_quota", "ad_reward_quota", "reward"}) {
        const QJsonValue value = data.toObject().value(QString::fromLatin1(member));
        // "quota" may be an object, searched as a candidate here, or a plain number, read as a
        // limit below.
        if (value.isObject()) candidates.append(value.toObject());
    }
    for (const QJsonObject& candidate : candidates) {
        std::optional<qint64> claimed = first_whole(candidate, {"claimed_count", "received_count", "used_count",
                                                                "watch_count", "watched_count", "today_claimed_count",
                                                                "count", "claimed", "used"});
        std::optional<qint64> limit =
            first_whole(candidate, {"daily_limit", "limit", "max_count", "daily_quota", "quota", "total"});
        const std::optional<qint64> remaining =
            first_whole(candidate, {"remaining", "remaining_count", "remain_count", "left_count", "available_count"});
        // In 64 bits, so the sum of two large counts cannot wrap; a limit beyond 2^31-1 is cut.
        if (!limit && claimed && remaining)
            limit = std::min<qint64>(*claimed + *remaining, std::numeric_limits<int>::max());
        // Two of the three figures are enough: claimed 2 and remaining 3 give a limit of 5, while
        // limit 5 and remaining 3 give claimed 2. If the service reports more remaining than the
        // limit, claimed becomes 0.
        if (!claimed && limit && remaining) claimed = std::max<qint64>(0, *limit - *remaining);
        if (claimed && limit) return Quota{int(*claimed), int(*limit)};
    }
    return std::nullopt;
}

void MaxAdHandler::apply_quota(int claimed, int limit) {
    // A limit of 0 or less is ignored and the earlier numbers stay; it would also make the bounds
    // of the clamp below invalid when negative.
    if (limit <= 0) return;
    _daily_limit = limit;
    VxContext* context = VxContext::inst();
    // A claimed count of 7 with a limit of 5 is stored as 5.
    context->rewarded_ad_watch_count = std::clamp(claimed, 0, limit);
    // With no views the time goes back to 0, the state in which _roll_day has nothing to reset.
    context->rewarded_ad_watch_time =
        context->rewarded_ad_watch_count > 0 ? double(UtilTime::now_unix_seconds()) : 0.0;
    _save_and_notify();
}

// Answers whether a view is left, and asks the service only when the local count says none is.
// Concurrent callers share one request, and a cooldown limits how often a new one starts.
QCoro::Task<bool> MaxAdHandler::sync_reward_quota_when_local_exhausted() {
    QPointer<MaxAdHandler> self(this);
    _roll_day();
    if (can_watch_rewarded_ad()) co_return true;
    if (_sync_running) {
        // The running sync answers for this caller too.
        auto gate = std::make_shared<VxGate>();
        _sync_waiters.append(gate);
        co_await gate->wait();
        // The destructor opens the gates as well, so the handler may be gone when this resumes.
        co_return self && can_watch_rewarded_ad();
    }
    const double now = double(UtilTime::now_unix_seconds());
    // The cooldown runs from the start of the previous attempt, whether it succeeded or not, so a
    // failed sync also holds back the next one.
    if (now - _last_sync < REWARD_QUOTA_SYNC_COOLDOWN) co_return false;
    _last_sync = now;
    // Set before the first wait, so that a caller arriving during sign-in joins this sync. From
    // here on, each exit with a live handler must go through _end_sync, or the waiting callers
    // would never resume.
    _sync_running = true;

    const bool signed_in = co_await AccountHandler::inst()->on_login(false, false);
    if (!self) co_return false;
    if (!signed_in) {
        _end_sync();
        co_return false;
    }
    const VxResponse response = co_await _network.get_quota();
    if (!self) co_return false;
    const std::optional<Quota> quota = parse_quota(response);
    // Applied before _end_sync, because the released callers read the new count to form their own
    // answer.
    if (quota) apply_quota(quota->claimed, quota->limit);
    _end_sync();
    co_return quota && can_watch_rewarded_ad();
}

void MaxAdHandler::_end_sync() {
    _sync_running = false;
    // The list is emptied before a gate opens, so a caller that resumes and queues again does not
    // change the list being walked.
    for (const auto& gate : std::exchange(_sync_waiters, {})) gate->open();
}

// --- offers ---

bool MaxAdHandler::should_show_reward_prompt(RewardPromptReason reason) {
    if (!is_rewarded_ads_supported()) return false;
    if (!can_watch_rewarded_ad()) return false;
    if (reason == RewardPromptReason::APP_OPEN) return false;
    // A new user who already holds a full reward's worth of credits gets no offer. Other reasons,
    // and users past the new-user period, skip this test. A missing account counts as 0 credits,
    // so the offer stands.
    if (reason == RewardPromptReason::INSUFFICIENT_CREDITS && is_new_user()) {
        const AccountInfo* account = VxContext::inst()->account_info;
        const double credits = account ? account->credits() : 0.0;
        if (std::trunc(credits) >= REWARD_CREDITS) return false;
    }
    return true;
}

// Reads the counts at the time of the call, so the show and click events each carry the current
// figures. Events of a running flow use _reward_ad_event_params, which has figures saved at its
// start.
QVariantMap MaxAdHandler::_reward_ad_prompt_params(RewardPromptReason reason, const QString& source) {
    QVariantMap params{
        {QStringLiteral("reason"), reason_name(reason)},
        {QStringLiteral("placement"), REWARD_PLACEMENT},
        {QStringLiteral("reward_credits"), REWARD_CREDITS},
        {QStringLiteral("watch_count_before"), get_rewarded_ad_watch_count()},
        {QStringLiteral("remaining_before"), get_remaining_rewarded_ad_count()},
    };
    if (!source.isEmpty()) params.insert(QStringLiteral("source"), source);
    return params;
}

// Returns true only when a dialog was put on screen. The rules are checked again here, so callers
// need not check them first.
bool MaxAdHandler::show_rewarded_ad_prompt(RewardPromptReason reason, const QString& source) {
    if (!should_show_reward_prompt(reason)) return false;
    VxModal* modal = VxModal::inst();
    if (modal->is_dialog_show(DIALOG_NAME)) return false;

    auto info = std::make_shared<DialogInfo>();
    info->params = {{QStringLiteral("credits"), REWARD_CREDITS}, {QStringLiteral("reason"), reason_name(reason)}};
    if (!source.isEmpty()) info->params.insert(QStringLiteral("source"), source);
    info->mask_closeable = true;
    QPointer<MaxAdHandler> self(this);
    // The dialog can outlive the handler, so the callback holds a guarded pointer and its own copy
    // of the source.
    info->on_submit = [self, reason, source](const QVariant&) {
        if (!self) return;
        log_event(ReportHandler::CLICK, QStringLiteral("reward_ad_prompt_watch"),
                  self->_reward_ad_prompt_params(reason, source));
        self->watch_rewarded_ad_for_credits(reason, source);
    };

    QQuickItem* item = VxLayoutLoader::inst().instantiate(DIALOG_LAYOUT, {}, false);
    auto* dialog = qobject_cast<VxDialogBase*>(item);
    // The cast gives null both for a layout that did not build and for a root of another type. The
    // delete below covers both, as deleting null does nothing.
    if (!dialog) {
        qWarning().noquote() << "the reward prompt did not build:" << DIALOG_LAYOUT;
        delete item;
        return false;
    }
    dialog->set_info(info);
    modal->show_dialog(dialog, DIALOG_NAME);
    log_event(ReportHandler::AUTO, QStringLiteral("reward_ad_prompt_show"), _reward_ad_prompt_params(reason, source));
    return true;
}

// The source is taken by value because the coroutine can resume after the caller's argument is
// gone.
QCoro::Task<bool> MaxAdHandler::show_rewarded_ad_prompt_with_quota_sync(RewardPromptReason reason, QString source) {
    QPointer<MaxAdHandler> self(this);
    if (!is_rewarded_ads_supported()) co_return false;
    // A local count of 0 may be out of date, so the service is asked before the offer is refused.
    if (get_remaining_rewarded_ad_count() == 0) {
        const bool left = co_await sync_reward_quota_when_local_exhausted();
        if (!self) co_return false;
        // Sent for either answer, so that listeners redraw even when the sync changed nothing.
        emit_reward_limit_changed();
        if (!left) {
            _daily_limit_toast();
            co_return false;
        }
    }
    co_return show_rewarded_ad_prompt(reason, source);
}

void MaxAdHandler::show_app_open_rewarded_ad_prompt() {
    // The app-open offer is never made: its rule refuses, and nothing else happens.
    if (!should_show_reward_prompt(RewardPromptReason::APP_OPEN)) return;
}

void MaxAdHandler::prewarm_reward_ad_prompt(QQuickItem* host) {
    // One flag marks a finished prewarm, the other a running one; the second stops a repeated call
    // during the frame waits from building another dialog.
    if (_prompt_prewarmed || _prompt_prewarming || !is_rewarded_ads_supported()) return;
    if (!host || !vx::is_live(host)) return;
    _prewarm(QPointer<QQuickItem>(host));
}

// Builds the prompt hidden under the host, keeps it for one frame and frees it. A host that is
// gone after the first wait leaves the prewarm open for a later call, while a layout that does not
// build counts as done and is not tried again.
QCoro::Task<> MaxAdHandler::_prewarm(QPointer<QQuickItem> host) {
    QPointer<MaxAdHandler> self(this);
    _prompt_prewarming = true;
    co_await VxFrameClock::inst().wait_frames(1);
    if (!self) co_return;
    if (!host || !vx::is_live(host)) {
        _prompt_prewarming = false;
        co_return;
    }
    QQuickItem* item = VxLayoutLoader::inst().instantiate(DIALOG_LAYOUT, {}, false);
    if (auto* dialog = qobject_cast<VxDialogBase*>(item)) {
        auto info = std::make_shared<DialogInfo>();
        info->params = {{QStringLiteral("credits"), REWARD_CREDITS}};
        dialog->set_info(info);
        dialog->set_show_anim(false);
        dialog->setVisible(false);
        vx::add_child(host, dialog);
        // Nothing in it takes a pointer while it sits under the host (set once it is ready, so
        // no control's start takes it back).
        QList<QQuickItem*> pending{dialog};
        // Walks the whole item tree with a list instead of recursion: each item taken off the end
        // is switched off and its children are added.
        while (!pending.isEmpty()) {
            QQuickItem* node = pending.takeLast();
            node->setAcceptedMouseButtons(Qt::NoButton);
            node->setAcceptTouchEvents(false);
            node->setAcceptHoverEvents(false);
            if (VxNode* vx_node = VxNode::of(node)) vx_node->set_input_enabled(false);
            pending.append(node->childItems());
        }
        // The host may be destroyed during the frame and take the dialog with it; the guarded
        // pointer is then null and nothing is freed twice.
        QPointer<QQuickItem> built(dialog);
        co_await VxFrameClock::inst().wait_frames(1);
        // Comes before the check of the handler, so the dialog is freed even if the handler went
        // away during the wait.
        if (built) vx::free_node(built);
    } else {
        delete item;
    }
    if (!self) co_return;
    _prompt_prewarmed = true;
    _prompt_prewarming = false;
}

// --- analytics ---

QVariantMap MaxAdHandler::_reward_ad_event_params(const QVariantMap& extra) const {
    // The counts are the ones _begin_flow saved, so events of one flow agree with each other even
    // after the paid view has been counted.
    QVariantMap params{
        {QStringLiteral("tx_id"), _tx_id},
        {QStringLiteral("reason"), reason_name(_reason)},
        {QStringLiteral("placement"), REWARD_PLACEMENT},
        {QStringLiteral("reward_credits"), REWARD_CREDITS},
        {QStringLiteral("watch_count_before"), _watch_count_before},
        {QStringLiteral("remaining_before"), _remaining_before},
        {QStringLiteral("ad_unit_id"), _ad_unit_id.isEmpty() ? rewarded_ad_unit_id() : _ad_unit_id},
    };
    if (!_source.isEmpty()) params.insert(QStringLiteral("source"), _source);
    // Merged last, so a caller's value replaces a flow value of the same name.
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) params.insert(it.key(), it.value());
    return params;
}

QVariantMap MaxAdHandler::_ad_info_params(const RewardedAds::AdInfo& info) {
    return {
        {QStringLiteral("ad_unit_id"), info.ad_unit_id},
        {QStringLiteral("ad_format"), info.ad_format},
        {QStringLiteral("ad_network"), info.network_name},
        {QStringLiteral("network_placement"), info.network_placement},
        {QStringLiteral("creative_id"), info.creative_id},
    };
}

void MaxAdHandler::_report_unavailable(const QString& error_code, const QVariantMap& extra) {
    QVariantMap params = extra;
    params.insert(QStringLiteral("error_code"), error_code);
    log_event(ReportHandler::FAIL, QStringLiteral("reward_ad_unavailable"), _reward_ad_event_params(params));
}

void MaxAdHandler::_report_claim_failure(const QString& status) {
    // An empty status is reported as "unknown"; the expiry time is added only for "expired".
    QVariantMap extra{{QStringLiteral("claim_status"), status.isEmpty() ? QStringLiteral("unknown") : status}};
    if (status == QLatin1String("expired")) extra.insert(QStringLiteral("expire_time"), _expire_time);
    log_event(ReportHandler::FAIL, QStringLiteral("reward_ad_claim"), _reward_ad_event_params(extra));
}

// --- the watch flow ---

void MaxAdHandler::_attach_listener() {
    RewardedAds* ads = RewardedAds::inst();
    // The entry points call this each time. Without the check a second watch would connect the
    // slots again, and one signal would run them twice.
    if (_listened == ads) return;
    _listened = ads;
    connect(ads, &RewardedAds::initialized, this, &MaxAdHandler::_on_initialized);
    connect(ads, &RewardedAds::loaded, this, &MaxAdHandler::_on_loaded);
    // The slot is a coroutine that takes its arguments by value, since the signal's references may
    // be gone when it resumes.
    connect(ads, &RewardedAds::load_failed, this,
            [this](const QString& unit, const RewardedAds::AdError& error) { _on_load_failed(unit, error); });
    connect(ads, &RewardedAds::displayed, this, &MaxAdHandler::_on_displayed);
    connect(ads, &RewardedAds::display_failed, this,
            [this](const QString& unit, const RewardedAds::AdError& error, const RewardedAds::AdInfo& info) {
                _on_display_failed(unit, error, info);
            });
    connect(ads, &RewardedAds::revenue_paid, this, &MaxAdHandler::_on_revenue_paid);
    connect(ads, &RewardedAds::reward_received, this, &MaxAdHandler::_on_reward_received);
    connect(ads, &RewardedAds::hidden, this,
            [this](const QString& unit, const RewardedAds::AdInfo& info) { _on_hidden(unit, info); });
}

void MaxAdHandler::watch_rewarded_ad_for_credits(RewardPromptReason reason, const QString& source) {
    if (!is_rewarded_ads_supported()) return;
    if (!can_watch_rewarded_ad()) {
        _daily_limit_toast();
        emit_reward_limit_changed();
        return;
    }
    // A watch and a test share the SDK's load and its signals, so only one of them may be under
    // way. The two test flags cover a test that still waits for initialisation or a load.
    if (_flow_active || _test_flow_active || _test_show_after_load || _test_show_after_init) {
        quiet_toast(IN_PROGRESS, VxToast::DEFAULT);
        return;
    }
    RewardedAds* ads = RewardedAds::inst();
    const QString unit = rewarded_ad_unit_id();
    // No flow has begun yet, so _reason may still be that of an earlier one; the reason passed
    // here replaces it in the event.
    const QVariantMap unavailable{{QStringLiteral("reason"), reason_name(reason)}};
    if (!ads->is_plugin_present()) {
        _report_unavailable(QStringLiteral("plugin_unavailable"), unavailable);
        toast(UNAVAILABLE, VxToast::ERROR);
        return;
    }
    if (unit.isEmpty()) {
        _report_unavailable(QStringLiteral("empty_ad_unit"), unavailable);
        toast(UNAVAILABLE, VxToast::ERROR);
        return;
    }
    _attach_listener();
    _begin_flow(reason, source);
    // Not awaited: a QCoro task starts at once and runs on after its task object is dropped. The
    // generation lets it notice that its flow is no longer the current one.
    _run_flow(_flow_generation);
}

void MaxAdHandler::_begin_flow(RewardPromptReason reason, const QString& source) {
    _flow_active = true;
    // A coroutine of an earlier flow compares its saved number with this one before it touches
    // shared state.
    ++_flow_generation;
    _tx_id.clear();
    _expire_time.clear();
    _source.clear();
    _ad_unit_id.clear();
    _reason = RewardPromptReason::MANUAL;
    _watch_count_before = 0;
    _remaining_before = 0;
    _reward_callback = false;
    // Stops a poll left over from an earlier flow at its next check.
    ++_poll_token;

    _reason = reason;
    _source = source;
    // Taken before the view is counted, as events report the state before the watch.
    _watch_count_before = get_rewarded_ad_watch_count();
    _remaining_before = get_remaining_rewarded_ad_count();
    _ad_unit_id = rewarded_ad_unit_id();
}

// Ends the flow and stops its poll through the token. The flow's events must be logged before this
// call, because the transaction id, expiry and source are gone afterwards. The set of claimed
// transactions is kept.
void MaxAdHandler::_finish_flow() {
    _flow_active = false;
    _tx_id.clear();
    _expire_time.clear();
    _source.clear();
    _show_after_load = false;
    _show_after_init = false;
    _reward_callback = false;
    ++_poll_token;
}

QCoro::Task<> MaxAdHandler::_run_flow(int generation) {
    QPointer<MaxAdHandler> self(this);
    show_overlay();
    const bool signed_in = co_await AccountHandler::inst()->on_login(false, false);
    // If the flow has ended or been replaced during the wait, the overlay and the fields are no
    // longer this coroutine's to change.
    if (!self || !_is_flow(generation)) co_return;
    if (!signed_in) {
        hide_overlay();
        _finish_flow();
        toast(UNAUTHORIZED, VxToast::ERROR);
        co_return;
    }
    const VxResponse response = co_await _network.create_transaction();
    if (!self || !_is_flow(generation)) co_return;
    hide_overlay();
    const QJsonObject transaction = response.json()
                                        .value(QStringLiteral("data"))
                                        .toObject()
                                        .value(QStringLiteral("ad_reward_transaction"))
                                        .toObject();
    const QString tx_id = transaction.value(QStringLiteral("tx_id")).toString();
    // Missing levels of the answer read as empty objects, so a malformed body arrives here as an
    // empty tx_id and is handled like a failed request.
    if (!response.success || response.json().isEmpty() || tx_id.isEmpty()) {
        // Comes before _finish_flow, since its event still needs the source of the flow.
        _on_create_failed(response);
        _finish_flow();
        co_return;
    }
    _tx_id = tx_id;
    _expire_time = transaction.value(QStringLiteral("expire_time")).toString();
    log_event(ReportHandler::START, QStringLiteral("reward_ad"), _reward_ad_event_params());

    if (!RewardedAds::inst()->is_initialized()) {
        // Set before the call, because _on_initialized looks for it and a failed start clears it.
        _show_after_init = true;
        _initialize();
    } else {
        _show_or_load(_ad_unit_id);
    }
}

void MaxAdHandler::_on_create_failed(const VxResponse& response) {
    const QJsonObject json = response.json();
    const int code = json.value(QStringLiteral("code")).toInt(0);
    log_event(ReportHandler::FAIL, QStringLiteral("reward_ad_claim"),
              _reward_ad_event_params({{QStringLiteral("claim_status"), QStringLiteral("create_failed")},
                                       {QStringLiteral("status_code"), response.status_code},
                                       {QStringLiteral("error_code"), code}}));
    // The code in the body is tested before the HTTP status, so a 404 that carries code 4001 shows
    // the unauthorized text. A missing code reads as 0 and leaves the choice to the status. Code
    // 4201 also fills the local daily count.
    if (code == 4201) {
        _on_server_daily_limit();
    } else if (code == 4001 || code == 4019) {
        toast(UNAUTHORIZED, VxToast::ERROR);
    } else if (response.status_code == 404) {
        toast(UNAVAILABLE, VxToast::ERROR);
    } else {
        toast(UNKNOWN_ERROR, VxToast::ERROR);
    }
}

void MaxAdHandler::_initialize() {
    // A start is already running. The caller has set its flag, so _on_initialized will serve it
    // together with the earlier request.
    if (_initialising) {
        show_overlay();
        return;
    }
    if (Env::APPLOVIN_SDK_KEY.isEmpty()) {
        _init_failed(QStringLiteral("empty_sdk_key"), NO_SDK_KEY);
        return;
    }
    // Set before the SDK call, so that an answer arriving during the call is not overwritten
    // afterwards.
    _initialising = true;
    show_overlay();
    RewardedAds* ads = RewardedAds::inst();
    ads->set_verbose_logging(true);
    const QString unit = rewarded_ad_unit_id();
    // On iOS, reached for the debugger, there is no rewarded unit and the list is empty.
    ads->initialize(Env::APPLOVIN_SDK_KEY, unit.isEmpty() ? QStringList() : QStringList{unit});
}

void MaxAdHandler::_init_failed(const QString& error_code, const QString& developer_message) {
    // The transaction is not cancelled: it lapses on the service at its expiry.
    _open_debugger_after_init = false;
    // Remembered because _finish_flow clears the flag. It decides between the user's general
    // message and the developer text for a test or the debugger.
    const bool was_flow = _flow_active;
    if (was_flow) _report_unavailable(error_code);
    _test_flow_active = false;
    _test_show_after_init = false;
    _finish_flow();
    hide_overlay();
    if (was_flow) toast(UNAVAILABLE, VxToast::ERROR);
    else toast(developer_message, VxToast::ERROR);
}

// Serves whatever was waiting for the SDK. A watch and a test exclude each other, but the debugger
// may wait alongside either, so the flags are tested one by one. Each is cleared before its
// request runs.
void MaxAdHandler::_on_initialized(bool success) {
    _initialising = false;
    if (!success) {
        _init_failed(QStringLiteral("sdk_init_failed"), SDK_INIT_FAILED);
        return;
    }
    bool pending = false;
    if (_show_after_init) {
        _show_after_init = false;
        pending = true;
        _show_or_load(_ad_unit_id);
    }
    if (_test_show_after_init) {
        _test_show_after_init = false;
        pending = true;
        _test_show_or_load(rewarded_ad_unit_id());
    }
    if (_open_debugger_after_init) {
        _open_debugger_after_init = false;
        pending = true;
        hide_overlay();
        RewardedAds::inst()->show_mediation_debugger();
    }
    // Nobody was waiting, so no other step would take down the overlay that _initialize put up.
    if (!pending) hide_overlay();
}

// Shows the ad if one is ready; otherwise it leaves a flag and loads, and _on_loaded calls back in
// here. It ends the flow when the ad unit or the transaction id is missing.
void MaxAdHandler::_show_or_load(const QString& unit) {
    if (unit.isEmpty()) {
        _report_unavailable(QStringLiteral("empty_ad_unit"));
        if (!_tx_id.isEmpty()) _network.cancel_transaction(_tx_id); // not awaited
        _finish_flow();
        hide_overlay();
        toast(UNAVAILABLE, VxToast::ERROR);
        return;
    }
    // The id is handed to the SDK with the ad, and polling looks the result up under the same id,
    // so no reward could be confirmed without it.
    if (_tx_id.isEmpty()) {
        _finish_flow();
        hide_overlay();
        toast(UNKNOWN_ERROR, VxToast::ERROR);
        return;
    }
    RewardedAds* ads = RewardedAds::inst();
    if (ads->is_rewarded_ad_ready(unit)) {
        hide_overlay();
        // The app never reports the reward itself: the ad network tells the service.
        ads->show_rewarded_ad(unit, REWARD_PLACEMENT, _tx_id);
        return;
    }
    _show_after_load = true;
    // A load is already running, for example the background one from _on_hidden. The flag set
    // above makes _on_loaded show its ad, so no second load is started.
    if (_loading) {
        show_overlay();
        return;
    }
    _start_load(unit, true);
}

void MaxAdHandler::_test_show_or_load(const QString& unit) {
    if (unit.isEmpty()) {
        _test_flow_active = false;
        toast(NO_AD_UNIT, VxToast::ERROR);
        return;
    }
    // While this is set, the reward and revenue signals are ignored, so a test view neither claims
    // credits nor reports income.
    _test_flow_active = true;
    RewardedAds* ads = RewardedAds::inst();
    if (ads->is_rewarded_ad_ready(unit)) {
        hide_overlay();
        // Placement and transaction id are left empty, as a test has no transaction to confirm.
        ads->show_rewarded_ad(unit, QString(), QString());
        return;
    }
    _test_show_after_load = true;
    if (_loading) {
        show_overlay();
        return;
    }
    _start_load(unit, true);
}

void MaxAdHandler::_start_load(const QString& unit, bool notify) {
    // Set before the SDK call, so that an answer arriving during the call can clear it and the
    // timeout then finds nothing to do.
    _loading = true;
    _load_should_notify = notify;
    if (notify) show_overlay();
    RewardedAds::inst()->load_rewarded_ad(unit);
    _load_timeout();
}

// Tells a load that someone waits for from a quiet background one, whose end must not hide an
// overlay shown for something else. It has to be asked before the flags are cleared.
bool MaxAdHandler::_anything_waits_for_ad() const {
    return _load_should_notify || _show_after_load || _test_show_after_load || _flow_active || _test_flow_active;
}

QCoro::Task<> MaxAdHandler::_load_timeout() {
    QPointer<MaxAdHandler> self(this);
    // Each load takes a new number, and _on_loaded and _on_load_failed move it on as well, so the
    // timer of an answered load wakes to a different number and leaves.
    const int token = ++_load_token;
    co_await _sleep(REWARDED_LOAD_TIMEOUT);
    if (!self || token != _load_token || !_loading) co_return;
    _loading = false;
    const bool notify = _load_should_notify;
    if (_anything_waits_for_ad()) hide_overlay();
    _load_should_notify = false;
    // With the show flags cleared, an answer that comes after the timeout does not put an ad on
    // screen for a request that was given up.
    _show_after_load = false;
    _test_show_after_load = false;
    _test_flow_active = false;
    if (_flow_active) {
        // Saved before the wait below, so that only this flow is finished and not one begun in the
        // meantime.
        const int generation = _flow_generation;
        _report_unavailable(QStringLiteral("load_timeout"),
                            {{QStringLiteral("error_message"), QStringLiteral("Rewarded ad load timed out")}});
        const Recheck recheck = co_await _cancel_and_recheck();
        // A handled result has already shown its own toast and ended the flow, so the timeout
        // message is skipped.
        if (!self || recheck.handled) co_return;
        if (_is_flow(generation)) _finish_flow();
    }
    if (notify) toast(QStringLiteral("LOC_REWARD_AD_LOAD_TIMEOUT"), VxToast::ERROR);
}

void MaxAdHandler::_on_loaded(const QString& unit, const RewardedAds::AdInfo& info) {
    Q_UNUSED(unit)
    Q_UNUSED(info)
    _loading = false;
    _load_should_notify = false;
    // Makes the timer of this load leave when it wakes.
    ++_load_token;
    if (_test_show_after_load) {
        _test_show_after_load = false;
        _test_show_or_load(rewarded_ad_unit_id());
    } else if (_show_after_load) {
        // Cleared first, because _show_or_load sets it again if the ad turns out not to be ready.
        _show_after_load = false;
        _show_or_load(_ad_unit_id);
    }
}

QCoro::Task<> MaxAdHandler::_on_load_failed(QString unit, RewardedAds::AdError error) {
    Q_UNUSED(unit)
    QPointer<MaxAdHandler> self(this);
    _loading = false;
    if (_anything_waits_for_ad()) hide_overlay();
    // Kept in a local because the flag is cleared now but the toast comes after the wait on the
    // service.
    const bool notify = _load_should_notify;
    _load_should_notify = false;
    _show_after_load = false;
    _test_show_after_load = false;
    ++_load_token;
    _test_flow_active = false;
    if (_flow_active) {
        const int generation = _flow_generation;
        _report_unavailable(QStringLiteral("load_failed"),
                            {{QStringLiteral("error_message"), error.message},
                             {QStringLiteral("mediated_network_error_code"), error.mediated_network_error_code},
                             {QStringLiteral("mediated_network_error_message"), error.mediated_network_error_message}});
        // The transaction is still open on the service, so it is cancelled and read again before
        // the failure is shown.
        const Recheck recheck = co_await _cancel_and_recheck();
        if (!self || recheck.handled) co_return;
        if (_is_flow(generation)) _finish_flow();
    }
    if (notify) toast(QStringLiteral("LOC_REWARD_AD_LOAD_FAILED"), VxToast::ERROR);
}

void MaxAdHandler::_on_displayed(const QString& unit, const RewardedAds::AdInfo& info) {
    Q_UNUSED(unit)
    hide_overlay();
    // A test view is shown without a flow and therefore logs nothing.
    if (_flow_active)
        log_event(ReportHandler::FINISH, QStringLiteral("reward_ad_displayed"),
                  _reward_ad_event_params(_ad_info_params(info)));
}

QCoro::Task<> MaxAdHandler::_on_display_failed(QString unit, RewardedAds::AdError error, RewardedAds::AdInfo info) {
    Q_UNUSED(unit)
    Q_UNUSED(info)
    QPointer<MaxAdHandler> self(this);
    hide_overlay();
    _test_flow_active = false;
    if (_flow_active) {
        const int generation = _flow_generation;
        _report_unavailable(QStringLiteral("display_failed"),
                            {{QStringLiteral("error_message"), error.message},
                             {QStringLiteral("mediated_network_error_code"), error.mediated_network_error_code},
                             {QStringLiteral("mediated_network_error_message"), error.mediated_network_error_message}});
        const Recheck recheck = co_await _cancel_and_recheck();
        if (!self || recheck.handled) co_return;
        if (_is_flow(generation)) _finish_flow();
    }
    // There is no notify flag to ask, unlike after a failed load: an ad is shown only on request,
    // so someone is waiting for it.
    toast(QStringLiteral("LOC_REWARD_AD_DISPLAY_FAILED"), VxToast::ERROR);
}

void MaxAdHandler::_on_revenue_paid(const QString& unit, const RewardedAds::AdInfo& info) {
    // Test views stay out of the income figures. A flow is not required, so income that arrives
    // after the flow has ended is still reported.
    if (_test_flow_active) return;
    ReportHandler::inst()->report_rewarded_ad_revenue({
        {QStringLiteral("ad_unit_id"), info.ad_unit_id.isEmpty() ? unit : info.ad_unit_id},
        {QStringLiteral("ad_format"), info.ad_format},
        {QStringLiteral("network_name"), info.network_name},
        {QStringLiteral("network_placement"), info.network_placement},
        {QStringLiteral("placement"), info.placement},
        {QStringLiteral("creative_id"), info.creative_id},
        {QStringLiteral("revenue"), info.revenue},
        {QStringLiteral("revenue_precision"), info.revenue_precision},
        {QStringLiteral("dsp_name"), info.dsp_name},
    });
}

void MaxAdHandler::_on_reward_received(const QString& unit, const QString& reward, const RewardedAds::AdInfo& info) {
    Q_UNUSED(unit)
    if (_test_flow_active) return;
    if (!_flow_active || _tx_id.isEmpty()) return;
    // The SDK may report one view twice; its transaction is verified once.
    if (_reward_callback || _claimed.contains(_tx_id)) return;
    // Tells _on_hidden that the reward came, so that closing the ad does not cancel the
    // transaction being verified.
    _reward_callback = true;
    toast(QStringLiteral("LOC_REWARD_AD_VERIFYING"), VxToast::DEFAULT);
    QVariantMap extra = _ad_info_params(info);
    extra.insert(QStringLiteral("reward"), reward);
    log_event(ReportHandler::FINISH, QStringLiteral("reward_ad_sdk"), _reward_ad_event_params(extra));
    // The SDK's signal alone pays nothing: the view is counted only when the service reports the
    // transaction as "paid".
    _poll_claim(_tx_id);
}

QCoro::Task<> MaxAdHandler::_on_hidden(QString unit, RewardedAds::AdInfo info) {
    Q_UNUSED(unit)
    Q_UNUSED(info)
    QPointer<MaxAdHandler> self(this);
    hide_overlay();
    _test_flow_active = false;
    // Closed with no reward so far. If the reward had come, the poll would own the flow and end
    // it.
    if (_flow_active && !_reward_callback) {
        const int generation = _flow_generation;
        const Recheck recheck = co_await _cancel_and_recheck();
        if (!self) co_return;
        // The reward signal may arrive after the ad is hidden, during the wait above. The flag is
        // read again so that the flow is then left to the poll.
        if (!recheck.handled && _is_flow(generation) && !_reward_callback) {
            _report_claim_failure(recheck.status.isEmpty() ? QStringLiteral("canceled") : recheck.status);
            _finish_flow();
            toast(NOT_COMPLETED, VxToast::ERROR);
        }
    }
    // The next ad is loaded in the background, without a toast when it fails.
    const QString next = rewarded_ad_unit_id();
    // While a poll runs the flow is still active, so no background load starts then.
    if (!_flow_active && !_loading && !next.isEmpty()) _start_load(next, false);
}

bool MaxAdHandler::_is_final_status(const QString& status) {
    // "canceled" is left out on purpose of the check: _cancel_and_recheck then returns it as not
    // handled, and the caller ends the flow with its own message.
    return status == QLatin1String("paid") || status == QLatin1String("expired") ||
           status == QLatin1String("user_mismatch") || status == QLatin1String("not_found");
}

// Cancels the transaction, then finds out how it really ended, since a payment may have come
// first. "handled" is true when a final status went to _handle_claim_status; otherwise the caller
// still has to report and finish the flow.
QCoro::Task<MaxAdHandler::Recheck> MaxAdHandler::_cancel_and_recheck() {
    QPointer<MaxAdHandler> self(this);
    if (_tx_id.isEmpty()) co_return Recheck{};
    // Copied because _tx_id may be cleared or replaced during the waits.
    const QString tx_id = _tx_id;
    const VxResponse cancel = co_await _network.cancel_transaction(tx_id);
    if (!self) co_return Recheck{};
    QString status = RewardNetwork::claim_status(cancel);
    if (status == QLatin1String("canceled")) {
        const VxResponse read = co_await _network.get_transaction(tx_id);
        if (!self) co_return Recheck{};
        const QString again = RewardNetwork::claim_status(read);
        // A second read of "paid" replaces "canceled"; an empty one leaves it as it was.
        if (!again.isEmpty()) status = again;
    }
    if (_is_final_status(status)) {
        co_await _handle_claim_status(tx_id, status);
        co_return Recheck{true, status};
    }
    co_return Recheck{false, status};
}

// Reads the transaction at growing intervals until it leaves "pending" or the time is used up. It
// stops silently when the flow ends, another poll starts or the transaction changes.
QCoro::Task<> MaxAdHandler::_poll_claim(QString tx_id) {
    QPointer<MaxAdHandler> self(this);
    const int token = ++_poll_token;
    // The guarded pointer is tested first, so the members are not read once the handler is gone.
    auto current = [&] { return self && _poll_token == token && _tx_id == tx_id; };
    double waited = 0.0;
    double delay = REWARD_POLL_START_DELAY;
    while (waited < REWARD_POLL_MAX_TOTAL) {
        if (!current()) co_return;
        const VxResponse response = co_await _network.get_transaction(tx_id);
        if (!current()) co_return;
        const QString status = RewardNetwork::claim_status(response);
        // An empty status, as from an unreadable answer, is treated like "pending" and tried
        // again.
        if (!status.isEmpty() && status != QLatin1String("pending")) {
            co_await _handle_claim_status(tx_id, status);
            co_return;
        }
        co_await _sleep(delay);
        // Only the waits are added up; the time the requests take does not count towards the
        // total.
        waited += delay;
        // A first delay of 2 seconds would be followed by 3 and 4.5, until the maximum holds it.
        delay = std::min(delay * 1.5, REWARD_POLL_MAX_DELAY);
    }
    if (!current()) co_return;
    // One read after the last wait: a claim paid while it ran still counts.
    const VxResponse last = co_await _network.get_transaction(tx_id);
    if (!current()) co_return;
    // With the time used up, a last answer of "pending" or none at all is treated as "expired", so
    // the flow ends with a message.
    QString status = RewardNetwork::claim_status(last);
    // Not a conditional inside the co_await: GCC 12 destroys such a temporary twice.
    if (status.isEmpty() || status == QLatin1String("pending")) status = QStringLiteral("expired");
    co_await _handle_claim_status(tx_id, status);
}

// The one place where a transaction's end is turned into a toast, an event and the end of its
// flow. The poll and the cancel path can both arrive here, and the set of claimed ids lets only
// the first through.
QCoro::Task<> MaxAdHandler::_handle_claim_status(QString tx_id, QString status) {
    QPointer<MaxAdHandler> self(this);
    // Ignores a status for a flow that has ended or for another transaction.
    if (!_flow_active || tx_id != _tx_id) co_return;
    if (_claimed.contains(tx_id)) co_return;
    // Marked before any wait: whatever else reads this transaction's end now does nothing.
    _claimed.insert(tx_id);
    const int generation = _flow_generation;
    if (status == QLatin1String("paid")) {
        // The wallet is fetched before the view is counted, so that the wallet signal sent by
        // _count_paid_view follows the refresh.
        co_await PayHandler::inst()->get_wallet();
        if (!self) co_return;
        _count_paid_view();
        // Translated here because the amount has to be put into the text; the other toasts pass
        // the text id itself.
        toast(qtTrId("LOC_REWARD_AD_PAID").arg(REWARD_CREDITS), VxToast::SUCCESS);
        // The id is passed along because the flow, and _tx_id with it, may have been cleared
        // during the wallet wait.
        log_event(ReportHandler::FINISH, QStringLiteral("reward_ad_paid"),
                  _reward_ad_event_params({{QStringLiteral("tx_id"), tx_id},
                                           {QStringLiteral("claim_status"), QStringLiteral("paid")}}));
    } else if (status == QLatin1String("expired")) {
        toast(QStringLiteral("LOC_REWARD_AD_EXPIRED"), VxToast::ERROR);
        _report_claim_failure(status);
    } else if (status == QLatin1String("canceled")) {
        toast(NOT_COMPLETED, VxToast::ERROR);
        _report_claim_failure(status);
    } else {
        // "user_mismatch", "not_found" and statuses not named above share the general message; the
        // event keeps the exact status.
        toast(UNKNOWN_ERROR, VxToast::ERROR);
        _report_claim_failure(status);
    }
    // A new flow may have begun during the wallet wait, and finishing without this check would end
    // that one.
    if (_is_flow(generation)) _finish_flow();
}

// --- the test path and the debugger ---

void MaxAdHandler::show_rewarded_ad_for_test() {
    // The test path has no daily limit, sign-in or transaction; it only needs the platform, the
    // plugin and an ad unit.
    if (!is_rewarded_ads_supported()) return;
    if (_flow_active || _test_flow_active || _test_show_after_load || _test_show_after_init) {
        quiet_toast(IN_PROGRESS, VxToast::DEFAULT);
        return;
    }
    RewardedAds* ads = RewardedAds::inst();
    if (!ads->is_plugin_present() || rewarded_ad_unit_id().isEmpty()) {
        toast(UNAVAILABLE, VxToast::ERROR);
        return;
    }
    _attach_listener();
    if (!ads->is_initialized()) {
        // Set before the call, as the end of initialisation reads it to go on with the test.
        _test_show_after_init = true;
        _initialize();
    } else {
        _test_show_or_load(rewarded_ad_unit_id());
    }
}

void MaxAdHandler::show_mediation_debugger() {
    if (!is_mediation_debugger_supported()) return;
    RewardedAds* ads = RewardedAds::inst();
    if (!ads->is_plugin_present()) {
        toast(NO_PLUGIN, VxToast::ERROR);
        return;
    }
    // Checked here rather than left to _initialize, whose failure path would also end a running
    // watch or test.
    if (Env::APPLOVIN_SDK_KEY.isEmpty()) {
        toast(NO_SDK_KEY, VxToast::ERROR);
        return;
    }
    _attach_listener();
    if (ads->is_initialized()) {
        ads->show_mediation_debugger();
        return;
    }
    // Picked up by _on_initialized and dropped if the start fails. If a start is already running,
    // _initialize only shows the overlay and the debugger opens when that one ends.
    _open_debugger_after_init = true;
    _initialize();
}
