#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

// The rewarded-ad handler, as far as the server access layer and the task creator reach it:
// whether a rewarded-ad offer may show for a reason, and opening it. Tests install a recording
// subclass through `install`.
class MaxAdHandler : public QObject {
    Q_OBJECT
public:
    // Why an offer is made; analytics parameters carry the names of `reason_name`.
    enum class RewardPromptReason { MANUAL, INSUFFICIENT_CREDITS, CREDITS_EXHAUSTED_AFTER_GENERATION, APP_OPEN };
    Q_ENUM(RewardPromptReason)

    using QObject::QObject;

    static MaxAdHandler* inst();
    // Replaces the instance (the previous one is destroyed); nullptr brings the default back.
    static void install(std::unique_ptr<MaxAdHandler> handler);

    // "manual", "insufficient_credits", "credits_exhausted_after_generation", "app_open".
    static QString reason_name(RewardPromptReason reason);

    // Whether the offer may show for this reason. Rewarded ads are offered on Android only.
    virtual bool should_show_reward_prompt(RewardPromptReason reason = RewardPromptReason::MANUAL);
    // Opens the offer when the rules allow it; true when it opened.
    virtual bool show_rewarded_ad_prompt(RewardPromptReason reason = RewardPromptReason::MANUAL,
                                         const QString& source = QString());
    // The offer after bringing the day's reward quota up to date with the service (the debug
    // entry's test row); true when it opened.
    virtual QCoro::Task<bool> show_rewarded_ad_prompt_with_quota_sync(RewardPromptReason reason,
                                                                      QString source);
    // The ad-mediation service's own debugging screen (the debug entry's row).
    virtual void show_mediation_debugger();
};
