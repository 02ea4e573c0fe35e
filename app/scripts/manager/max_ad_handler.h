#pragma once

#include "platform/rewarded_ads/rewarded_ads.h"
#include "scripts/network/reward_network.h"
#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class QQuickItem;
class VxGate;

// Rewarded video ads: a paid view is worth REWARD_CREDITS, granted by the service through a
// reward transaction; the app then re-reads the balance. Offered on Android only: elsewhere the
// offer rules answer false and every entry that shows or starts something returns at once.
//
// The handler keeps the daily count of paid views in the context (a new UTC day clears it),
// follows the service's quota when the local count is used up, decides whether an offer may
// show for a reason, shows the reward prompt, and runs the watch flow:
//   sign in -> create the transaction -> initialise the SDK -> load -> show the ad (its custom
//   data is the transaction id) -> the SDK's reward -> poll the claim until the service decides.
// A failure to load or show, and an ad closed before its reward, cancel the transaction and read
// it again, so a view the service has already paid is still honoured.
//
// One claim per transaction: the first final status of a transaction is handled (and marked so
// before any wait); a second reward callback, a late poll or a re-check of the same transaction
// then counts, shows and logs nothing. One reward flow and one test flow at most, never both.
//
// Every timed wait goes through one sleeper (tests install a virtual clock). The balance signal
// `account_info.on_wallet_changed` doubles as the reward-state notification.
//
// A lazily created singleton; tests replace it through `install` (a subclass may answer the
// offer rules itself).
class MaxAdHandler : public QObject {
    Q_OBJECT
public:
    // Why an offer is made; analytics parameters carry the names of `reason_name`.
    enum class RewardPromptReason { MANUAL, INSUFFICIENT_CREDITS, CREDITS_EXHAUSTED_AFTER_GENERATION, APP_OPEN };
    Q_ENUM(RewardPromptReason)

    static constexpr double REWARDED_LOAD_TIMEOUT = 20.0;
    static constexpr int REWARD_CREDITS = 25;
    static constexpr int DAILY_REWARDED_AD_LIMIT = 6;
    static constexpr int NEW_USER_DAYS = 3;
    static constexpr double REWARD_POLL_START_DELAY = 0.5;
    static constexpr double REWARD_POLL_MAX_DELAY = 5.0;
    static constexpr double REWARD_POLL_MAX_TOTAL = 30.0;
    static constexpr double REWARD_QUOTA_SYNC_COOLDOWN = 60.0;
    static inline const QString REWARD_PLACEMENT = QStringLiteral("reward_credits");
    static inline const QString DIALOG_NAME = QStringLiteral("dialog_reward_ad");
    static inline const QString DIALOG_LAYOUT = QStringLiteral("widgets/account/dialog_reward_ad");

    // The one timed wait of the handler; nullptr: a real timer.
    using Sleeper = QCoro::Task<> (*)(double seconds);
    static void set_sleeper(Sleeper sleeper);

    explicit MaxAdHandler(QObject* parent = nullptr);
    ~MaxAdHandler() override;

    static MaxAdHandler* inst();
    // Replaces the instance (the previous one is destroyed); nullptr brings the default back.
    static void install(std::unique_ptr<MaxAdHandler> handler);

    // "manual", "insufficient_credits", "credits_exhausted_after_generation", "app_open".
    static QString reason_name(RewardPromptReason reason);

    // Android only.
    static bool is_rewarded_ads_supported();
    // iOS and Android.
    static bool is_mediation_debugger_supported();
    // The rewarded unit of the running platform: the configured Android unit on Android, empty
    // elsewhere.
    static QString rewarded_ad_unit_id();

    // --- daily count and quota ---
    // Paid views counted today (after the day rollover).
    int get_rewarded_ad_watch_count();
    // The daily limit minus today's count, never below 0.
    int get_remaining_rewarded_ad_count();
    bool can_watch_rewarded_ad();
    int daily_limit() const { return _daily_limit; }
    // First start unknown (0) or less than NEW_USER_DAYS days of 24 hours ago.
    bool is_new_user() const;

    // --- offers ---
    // Whether the offer may show for this reason (no side effect beyond the rollover).
    virtual bool should_show_reward_prompt(RewardPromptReason reason = RewardPromptReason::MANUAL);
    // Opens the reward prompt when the rules allow it and none is showing; true when it opened.
    virtual bool show_rewarded_ad_prompt(RewardPromptReason reason = RewardPromptReason::MANUAL,
                                         const QString& source = QString());
    // As above, first syncing a used-up quota with the service (the daily-limit toast when none
    // is left after it).
    QCoro::Task<bool> show_rewarded_ad_prompt_with_quota_sync(RewardPromptReason reason = RewardPromptReason::MANUAL,
                                                              QString source = QString());
    // The app-open offer: its rule always refuses, so nothing shows and nothing changes.
    virtual void show_app_open_rewarded_ad_prompt();
    // Builds the prompt once, off-screen under `host`, so that the first real one opens without
    // a stall (once per run, Android only).
    void prewarm_reward_ad_prompt(QQuickItem* host);
    bool is_prompt_prewarmed() const { return _prompt_prewarmed; }
    // Asks the service for the quota when no view is left locally; true when a view is left
    // afterwards. One request at a time (a second caller awaits the running one) and at most one
    // per REWARD_QUOTA_SYNC_COOLDOWN.
    QCoro::Task<bool> sync_reward_quota_when_local_exhausted();
    // The reward-state notification (the balance signal, balance unchanged).
    void emit_reward_limit_changed();
    bool can_show_non_reward_ads() const { return false; }

    // The quota in a reward-quota answer: the first candidate object ("data", then its
    // "quota", "reward_quota", "ad_reward_quota", "reward") that gives a claimed count and a
    // daily limit. Values read as whole numbers 0..2^31-1 (integers, reals cut toward zero, or
    // texts of either); anything else is skipped for the next key.
    struct Quota {
        int claimed = 0;
        int limit = 0;
    };
    static std::optional<Quota> parse_quota(const VxResponse& response);
    // Takes a quota: a limit above 0 becomes the daily limit and the claimed count (within
    // 0..limit) today's count.
    void apply_quota(int claimed, int limit);

    // --- the watch flow ---
    // Starts a reward flow; returns at once, the flow runs on.
    void watch_rewarded_ad_for_credits(RewardPromptReason reason = RewardPromptReason::MANUAL,
                                       const QString& source = QString());
    // The SDK's mediation debugger (iOS and Android).
    void show_mediation_debugger();
    // Shows an ad without a transaction (no analytics, nothing credited).
    void show_rewarded_ad_for_test();

    bool is_flow_active() const { return _flow_active; }
    bool is_test_flow_active() const { return _test_flow_active; }
    bool is_loading() const { return _loading; }
    QString current_tx_id() const { return _tx_id; }

    // The analytics parameters of the prompt, and of the watch flow with `extra` laid over them.
    QVariantMap _reward_ad_prompt_params(RewardPromptReason reason, const QString& source);
    QVariantMap _reward_ad_event_params(const QVariantMap& extra = QVariantMap()) const;

private:
    QCoro::Task<> _sleep(double seconds);
    void _roll_day();
    void _save_and_notify();
    void _count_paid_view();
    void _on_server_daily_limit();
    void _daily_limit_toast();

    QCoro::Task<> _prewarm(QPointer<QQuickItem> host);
    void _end_sync();

    void _attach_listener();
    QCoro::Task<> _run_flow(int generation);
    void _begin_flow(RewardPromptReason reason, const QString& source);
    void _finish_flow();
    bool _is_flow(int generation) const { return _flow_active && _flow_generation == generation; }
    void _on_create_failed(const VxResponse& response);
    void _initialize();
    void _on_initialized(bool success);
    void _init_failed(const QString& error_code, const QString& developer_message);
    void _show_or_load(const QString& unit);
    void _test_show_or_load(const QString& unit);
    void _start_load(const QString& unit, bool notify);
    QCoro::Task<> _load_timeout();
    bool _anything_waits_for_ad() const;

    void _on_loaded(const QString& unit, const RewardedAds::AdInfo& info);
    QCoro::Task<> _on_load_failed(QString unit, RewardedAds::AdError error);
    void _on_displayed(const QString& unit, const RewardedAds::AdInfo& info);
    QCoro::Task<> _on_display_failed(QString unit, RewardedAds::AdError error, RewardedAds::AdInfo info);
    void _on_revenue_paid(const QString& unit, const RewardedAds::AdInfo& info);
    void _on_reward_received(const QString& unit, const QString& reward, const RewardedAds::AdInfo& info);
    QCoro::Task<> _on_hidden(QString unit, RewardedAds::AdInfo info);

    // Cancels the current transaction and reads it again; `handled` when a final status was
    // found (and handled). `status` is what the cancel (or the read after it) answered.
    struct Recheck {
        bool handled = false;
        QString status;
    };
    QCoro::Task<Recheck> _cancel_and_recheck();
    QCoro::Task<> _poll_claim(QString tx_id);
    // Handles a final status of `tx_id` once, for the current transaction only, then finishes
    // the flow.
    QCoro::Task<> _handle_claim_status(QString tx_id, QString status);
    static bool _is_final_status(const QString& status);

    void _report_unavailable(const QString& error_code, const QVariantMap& extra = QVariantMap());
    void _report_claim_failure(const QString& status);
    static QVariantMap _ad_info_params(const RewardedAds::AdInfo& info);

    RewardNetwork _network;

    // Daily limit and quota sync.
    int _daily_limit = DAILY_REWARDED_AD_LIMIT;
    bool _sync_running = false;
    double _last_sync = -REWARD_QUOTA_SYNC_COOLDOWN;
    QList<std::shared_ptr<VxGate>> _sync_waiters;
    bool _prompt_prewarmed = false;
    bool _prompt_prewarming = false;

    // The watch flow.
    bool _flow_active = false;
    int _flow_generation = 0;
    QString _tx_id;
    QString _expire_time;
    RewardPromptReason _reason = RewardPromptReason::MANUAL;
    QString _source;
    int _watch_count_before = 0;
    int _remaining_before = 0;
    QString _ad_unit_id;
    bool _reward_callback = false;
    int _poll_token = 0;
    QSet<QString> _claimed; // transactions whose final status was handled

    bool _loading = false;
    bool _load_should_notify = false;
    int _load_token = 0;
    bool _show_after_load = false;
    bool _show_after_init = false;
    bool _test_flow_active = false;
    bool _test_show_after_load = false;
    bool _test_show_after_init = false;
    bool _open_debugger_after_init = false;
    bool _initialising = false;
    QPointer<RewardedAds> _listened; // the SDK whose callbacks are connected
};
