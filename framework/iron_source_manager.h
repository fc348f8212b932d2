#pragma once
// Connects the app to the ad mediation service: starts it, shows rewarded videos,
// answers the caller and reports each step to analytics, attribution and the SDK.
// Log lines begin with "DRAV - ".
#include <string>

#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui.h"
#include "framework/ads_manager.h"
#include "services/ad_mediation.h"

namespace framework {

class IronSourceManager : public engine::PersistentSingleton<IronSourceManager> {
  public:
    std::string PlacementName;    // the latest request's placement
    AdCallback OnRewardCallback;  // the pending request's callback
    // How long a video closed without a reward waits for a late reward notice before
    // its request is answered Fail (real seconds).
    float RewardGraceSeconds = 1.5f;

    void ShowReward(const std::string& placementName, AdCallback onRewardCallback,
                    float waitAvailable);
    bool IsRewardedVideoAvailable();
    bool HasPendingReward() const { return static_cast<bool>(OnRewardCallback); }

    void OnApplicationPause(bool paused) override;

    // The service's notices.
    void SdkInitializationCompletedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdShowFailedEvent(services::AdShowError error);
    void RewardedVideoAdRewardedEvent(std::string placement);
    void RewardedVideoAdClickedEvent(std::string placement);
    void ImpressionSuccessEvent(services::ImpressionData impressionData);

  protected:
    void SingletonAwake() override;

  private:
    engine::Routine SetUp();
    engine::Routine FailAfterClose(int request);
    // Hands the pending callback its one answer.
    void Answer(AdEvent result);
    engine::Subscriptions subs_;
    int request_ = 0;
    bool toldFail_ = false;  // the latest shown request was answered Fail
};

// Starts the mediation service's ad-quality monitor with the application key.
class IronSourceAdQualityInit : public engine::Component {
  public:
    void Awake() override;
};

// Leaves room at the bottom for a banner: none is shown, so only its own offset.
class BottomFitBanner : public engine::Component {
  public:
    float Offset = 0;
    void Start() override;
};

}  // namespace framework
