#pragma once
// The ad mediation service: rewarded videos, their notices, impression data and the
// ad-quality monitor. Every notice is raised on the main thread.
#include <map>
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/object.h"

namespace services {

struct AdShowError {
    int Code = 0;
    std::string Description;
};

// What the service reports for each impression.
struct ImpressionData {
    std::string AdNetwork;
    std::string AdUnit;
    std::string InstanceName;
    double Revenue = 0;
    std::string AllData;  // the whole record as text
};

class IAdMediation {
public:
    static constexpr const char* kRewardedVideoUnit = "REWARDED_VIDEO";

    virtual ~IAdMediation() = default;

    // ---- notices ----
    engine::Event<> OnInitializationCompleted;
    engine::Event<> OnRewardedVideoAdOpened;
    engine::Event<> OnRewardedVideoAdClosed;
    engine::Event<> OnRewardedVideoAdAvailable;
    engine::Event<> OnRewardedVideoAdUnavailable;
    engine::Event<AdShowError> OnRewardedVideoAdShowFailed;
    engine::Event<std::string> OnRewardedVideoAdRewarded;  // the placement
    engine::Event<std::string> OnRewardedVideoAdClicked;   // the placement
    engine::Event<ImpressionData> OnImpressionSuccess;

    // ---- set-up ----
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void Init(const std::string& appKey, const std::string& adUnit) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void InitAdQuality(const std::string& appKey) = 0;

    // ---- rewarded videos ----
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    static std::shared_ptr<IAdMediation> MakeLocal();
};

// The desktop stand-in, a local "network" that really plays: a rewarded video is ready
// RewardedReadySeconds (real time) after Init and after each show; showing it puts up
// a full-screen panel over every scene with a countdown and a close button. The reward
// comes when the countdown ends; closing earlier closes without a reward.
class LocalAdMediation : public IAdMediation, public std::enable_shared_from_this<LocalAdMediation> {
public:
    void SetMetaData(const std::string& key, const std::string& value) override;
    void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
    void ValidateIntegration() override;
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetConsent(bool consent) override { consent_ = consent; }
    void Init(const std::string& appKey, const std::string& adUnit) override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void InitAdQuality(const std::string& appKey) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(const std::string& placement) override;

    // The panel's parts, for the window and for tests.
    static constexpr const char* kPanelName = "LocalRewardedVideo";
    bool IsShowing() const { return showing_; }
    // Advances the countdown and readiness (the stand-in's own object calls it).
    void Tick();
    void CloseVideo();

private:
    void EnsureDriver();
    void BuildPanel();
    void UpdatePanel();
    double Now() const;

    bool initialized_ = false;
    bool available_ = false;
    bool showing_ = false;
    bool rewarded_ = false;
    bool trackNetwork_ = false;
    bool paused_ = false;
    bool consent_ = false;
    double readyAt_ = 0;
    double showEndsAt_ = 0;
    std::string appKey_, userId_, placement_;
    std::map<std::string, std::string> metaData_;
    const void* world_ = nullptr;
    engine::Ref<engine::GameObject> driver_;
    engine::Ref<engine::GameObject> panel_;
};

}  // namespace services
