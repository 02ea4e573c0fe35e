/*
 * Looks up each debug row by its node name once the page is ready and sets its visibility from
 * what the platform and the ad handler support; a row missing from the layout is skipped.
 */
#include "widgets/settings/debug_entry_page.h"

#include "scripts/env.h"
#include "scripts/manager/max_ad_handler.h"

DebugEntryPage::DebugEntryPage(QQuickItem* parent) : VxPageBase(parent) {}

void DebugEntryPage::on_ready() {
    VxPageBase::on_ready();
    const bool android = Env::PLATFORM == DevicePlatform::ANDROID;
    const QList<std::pair<const char*, bool>> rows{
        {"BtnTestRewardedAd", MaxAdHandler::is_rewarded_ads_supported()},
        {"BtnMediationDebugger", MaxAdHandler::is_mediation_debugger_supported()},
        {"BtnTestTiktokAdRevenue", android},
        {"BtnTestTiktokParams", android},
    };
    for (const auto& [name, shown] : rows)
        if (auto* row = vx::find_node<QQuickItem>(this, QString::fromLatin1(name))) row->setVisible(shown);
}
