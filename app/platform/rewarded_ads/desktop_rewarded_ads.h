#pragma once

#include "platform/rewarded_ads/rewarded_ads.h"

// Desktops have no ad-mediation SDK: the plug-in is missing, so the handler reports rewarded
// ads as unavailable before it asks anything else. Real ads need the phone SDK.
class DesktopRewardedAds : public RewardedAds {
    Q_OBJECT
public:
    using RewardedAds::RewardedAds;

    bool is_plugin_present() const override { return false; }
    bool is_initialized() const override { return false; }
    void set_verbose_logging(bool) override {}
    void initialize(const QString&, const QStringList&) override {}
    bool is_rewarded_ad_ready(const QString&) const override { return false; }
    void load_rewarded_ad(const QString&) override {}
    void show_rewarded_ad(const QString&, const QString&, const QString&) override {}
    void show_mediation_debugger() override {}
};
