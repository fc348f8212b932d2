#pragma once
// The one door through which the app asks for ads. Rewarded videos go to the
// mediation manager; full-screen requests answer Success at once and banners show
// nothing, so the flows that ask for them go straight on.
#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace framework {

enum class AdEvent { Fail = 0, Success = 1 };
// MAX: no network manager exists for it, so no rewarded video is ever available.
enum class AdNetworkType { MAX = 0, IronSource = 1 };
enum class BannerPlacementType {
    HomeScene = 0,
    MiniGameMenu = 1,
    SelectDifficultMode = 2,
    Gameplay_SinglePlayer = 3,
    Gameplay_DualPlayer = 4,
    SatisGame = 5,
    SatisGame_EndGame = 6,
};
const char* ToString(AdEvent e);
const char* ToString(BannerPlacementType p);

using AdCallback = std::function<void(AdEvent)>;

// A banner size of the mediation service (no banner is shown, so it changes nothing).
enum class BannerSize { Banner, Large, Rectangle, Smart };

class AdsManager : public engine::PersistentSingleton<AdsManager> {
  public:
    framework::AdNetworkType AdNetworkType =
        framework::AdNetworkType::MAX;  // the scene sets IronSource
    engine::Event<> OnRewardAdsAvailable;

    // Every request gets exactly one answer: Success when the reward was granted,
    // Fail otherwise (no video ready, the show failed, the video was closed without
    // the reward, or another video was already showing).
    void ShowReward(AdCallback rewardCallback, const std::string& placementName);
    bool IsRewardAvailable();
    void ShowInterstitial(AdCallback adCallback, const std::string& placementName);
    void ShowBanner(float refreshTime, BannerPlacementType bannerPlacementType);
    void HideBanner();
    float GetBannerHeightInCanvasPixel(float canvasWidth,
                                       BannerSize bannerSize = BannerSize::Banner);

  protected:
    void SingletonAwake() override;

  private:
    engine::Routine SubscribeToMediation();
    engine::Subscriptions subs_;
    void OnRewardedVideoAvailable();
};

// The facade's calls from panels, which also go on when a scene runs without the
// long-lived managers (a full-screen request then answers Success at once).
void ShowBanner(float refreshTime, BannerPlacementType placement);
void HideBanner();
void ShowInterstitial(AdCallback adCallback, const std::string& placementName);

}  // namespace framework
