/*
 * Keeps the process's one ad SDK object in a function-local static; a pointer taken from `inst`
 * dies with the next `install`.
 */
#include "platform/rewarded_ads/rewarded_ads.h"

#include "platform/rewarded_ads/desktop_rewarded_ads.h"

namespace {
std::unique_ptr<RewardedAds>& installed() {
    static std::unique_ptr<RewardedAds> ads;
    return ads;
}
} // namespace

RewardedAds* RewardedAds::inst() {
    auto& ads = installed();
    if (!ads) ads = std::make_unique<DesktopRewardedAds>();
    return ads.get();
}

void RewardedAds::install(std::unique_ptr<RewardedAds> ads) {
    installed() = std::move(ads);
}
