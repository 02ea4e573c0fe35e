#include "scripts/manager/max_ad_handler.h"

#include <QDebug>

namespace {
std::unique_ptr<MaxAdHandler>& installed() {
    static std::unique_ptr<MaxAdHandler> handler;
    return handler;
}
} // namespace

MaxAdHandler* MaxAdHandler::inst() {
    auto& handler = installed();
    if (!handler) handler = std::make_unique<MaxAdHandler>();
    return handler.get();
}

void MaxAdHandler::install(std::unique_ptr<MaxAdHandler> handler) {
    installed() = std::move(handler);
}

QString MaxAdHandler::reason_name(RewardPromptReason reason) {
    switch (reason) {
    case RewardPromptReason::MANUAL: return QStringLiteral("manual");
    case RewardPromptReason::INSUFFICIENT_CREDITS: return QStringLiteral("insufficient_credits");
    case RewardPromptReason::CREDITS_EXHAUSTED_AFTER_GENERATION:
        return QStringLiteral("credits_exhausted_after_generation");
    case RewardPromptReason::APP_OPEN: return QStringLiteral("app_open");
    }
    return QString();
}

bool MaxAdHandler::should_show_reward_prompt(RewardPromptReason reason) {
    Q_UNUSED(reason);
    // The daily limit, the new-user rule and the app-open rules come with the rewarded-ad flow;
    // until then no offer is made, and never where rewarded ads are not offered.
    return false;
}

bool MaxAdHandler::show_rewarded_ad_prompt(RewardPromptReason reason, const QString& source) {
    Q_UNUSED(source);
    if (!should_show_reward_prompt(reason)) return false;
    return false;
}

QCoro::Task<bool> MaxAdHandler::show_rewarded_ad_prompt_with_quota_sync(RewardPromptReason reason,
                                                                        QString source) {
    // The quota comes with the rewarded-ad flow; until then the offer's own rules decide.
    co_return show_rewarded_ad_prompt(reason, source);
}

void MaxAdHandler::show_mediation_debugger() {
    qDebug() << "MaxAdHandler: no ad-mediation service on this platform";
}
