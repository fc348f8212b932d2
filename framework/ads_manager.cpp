/*
 * Routes rewarded-video requests to the IronSource manager and answers the other ad calls locally:
 * an interstitial reports Success within the call, and banner calls only write a log line.
 * AdNetworkType decides the route, both for showing a reward and for asking whether one is ready.
 * Word that a video is available comes from the mediation service and is passed on through
 * OnRewardAdsAvailable. The free functions at the end wrap the singleton for callers that may run
 * without one.
 */
#include "framework/ads_manager.h"

#include "engine/log.h"
#include "framework/iron_source_manager.h"
#include "services/ad_mediation.h"
#include "services/service.h"

namespace framework {

const char* ToString(AdEvent e) {
    return e == AdEvent::Success ? "Success" : "Fail";
}

const char* ToString(BannerPlacementType p) {
    switch (p) {
        case BannerPlacementType::HomeScene:
            return "HomeScene";
        case BannerPlacementType::MiniGameMenu:
            return "MiniGameMenu";
        case BannerPlacementType::SelectDifficultMode:
            return "SelectDifficultMode";
        case BannerPlacementType::Gameplay_SinglePlayer:
            return "Gameplay_SinglePlayer";
        case BannerPlacementType::Gameplay_DualPlayer:
            return "Gameplay_DualPlayer";
        case BannerPlacementType::SatisGame:
            return "SatisGame";
        case BannerPlacementType::SatisGame_EndGame:
            return "SatisGame_EndGame";
    }
    // Reached only by a value outside the enum, such as a cast 7, which then reads as the home
    // scene.
    return "HomeScene";
}

void AdsManager::SingletonAwake() {
    StartCoroutine(SubscribeToMediation());
}

engine::Routine AdsManager::SubscribeToMediation() {
    // AdNetworkType is assigned after the component is added, so the wait lets that assignment
    // land first. Read at once, the field could still hold its MAX default and the subscription
    // would be skipped.
    co_await engine::NextFrame();
    if (AdNetworkType != framework::AdNetworkType::IronSource) co_return;
    subs_.Add(services::Service<services::IAdMediation>::Get()->OnRewardedVideoAdAvailable, this,
              &AdsManager::OnRewardedVideoAvailable);
}

void AdsManager::OnRewardedVideoAvailable() {
    if (OnRewardAdsAvailable.HasListeners()) OnRewardAdsAvailable.Raise();
}

void AdsManager::ShowReward(AdCallback rewardCallback, const std::string& placementName) {
    if (AdNetworkType == framework::AdNetworkType::IronSource) {
        if (IronSourceManager* iron = IronSourceManager::Instance()) {
            iron->ShowReward(placementName, std::move(rewardCallback), 0);
            return;
        }
    }
    // The callback is still intact here, as it is moved only on the path that returns. Fail is
    // delivered within the call, before ShowReward returns, so callers must be ready for an
    // immediate answer.
    if (rewardCallback) rewardCallback(AdEvent::Fail);
}

bool AdsManager::IsRewardAvailable() {
    if (AdNetworkType != framework::AdNetworkType::IronSource) return false;
    IronSourceManager* iron = IronSourceManager::Instance();
    return iron && iron->IsRewardedVideoAvailable();
}

void AdsManager::ShowInterstitial(AdCallback adCallback, const std::string& /*placementName*/) {
    if (adCallback) adCallback(AdEvent::Success);
}

void AdsManager::ShowBanner(float /*refreshTime*/, BannerPlacementType bannerPlacementType) {
    engine::Debug::Log(engine::Format("Show Banner at {0}", ToString(bannerPlacementType)));
}

void AdsManager::HideBanner() {
    engine::Debug::Log("Hide Banner");
}

float AdsManager::GetBannerHeightInCanvasPixel(float /*canvasWidth*/, BannerSize /*bannerSize*/) {
    return 0;
}

void ShowBanner(float refreshTime, BannerPlacementType placement) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(refreshTime, placement);
}

void HideBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void ShowInterstitial(AdCallback adCallback, const std::string& placementName) {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitial(std::move(adCallback), placementName);
    else if (adCallback)
        adCallback(AdEvent::Success);
}

}  // namespace framework
