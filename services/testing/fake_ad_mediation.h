#pragma once
// A scriptable mediation service that records every call. Availability is a switch;
// a show plays the scripted outcome at the end of the frame (as the platform's
// notices arrive), or waits for the test to raise the notices itself.
#include <string>
#include <vector>

#include "services/ad_mediation.h"

namespace services::testing {

class FakeAdMediation : public IAdMediation {
public:
    enum class Outcome {
        Manual,              // nothing happens until the test raises notices
        RewardThenClose,     // opened, rewarded, closed
        CloseWithoutReward,  // opened, closed
        CloseThenReward,     // opened, closed, rewarded (late)
        ShowFailed,          // show failed
    };
    Outcome ShowOutcome = Outcome::RewardThenClose;
    bool Available = true;
    // Becomes unavailable after each show (as a real network does until it loads again).
    bool UnavailableAfterShow = false;

    // What happened.
    std::string AppKey, AdUnit, AdQualityKey, UserId;
    bool Consent = false, TrackNetworkState = false, Validated = false;
    int InitCalls = 0;
    std::vector<std::pair<std::string, std::string>> MetaData;
    std::vector<std::string> Shows;
    std::vector<bool> Pauses;

    void SetMetaData(const std::string& key, const std::string& value) override { MetaData.emplace_back(key, value); }
    void ShouldTrackNetworkState(bool track) override { TrackNetworkState = track; }
    void ValidateIntegration() override { Validated = true; }
    void SetUserId(const std::string& userId) override { UserId = userId; }
    void SetConsent(bool consent) override { Consent = consent; }
    void Init(const std::string& appKey, const std::string& adUnit) override;
    void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
    void InitAdQuality(const std::string& appKey) override { AdQualityKey = appKey; }
    bool IsRewardedVideoAvailable() override { return Available; }
    void ShowRewardedVideo(const std::string& placement) override;

    // The notices, raised now.
    void RaiseAvailable();
    void RaiseOpened() { OnRewardedVideoAdOpened.Raise(); }
    void RaiseRewarded(const std::string& placement) { OnRewardedVideoAdRewarded.Raise(placement); }
    void RaiseClosed() { OnRewardedVideoAdClosed.Raise(); }
    void RaiseClicked(const std::string& placement) { OnRewardedVideoAdClicked.Raise(placement); }
    void RaiseShowFailed(int code, const std::string& description) {
        OnRewardedVideoAdShowFailed.Raise(AdShowError{code, description});
    }
    void RaiseImpression(const ImpressionData& data) { OnImpressionSuccess.Raise(data); }
};

}  // namespace services::testing
