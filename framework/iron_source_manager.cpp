/*
 * Runs rewarded videos through the mediation service, one request at a time. ShowReward stores the
 * caller's callback and starts the video; the service's notices then drive the rest, ending in
 * Answer, which hands over Success or Fail once and frees the slot. A reward or a failed show
 * answers directly, while a close starts a timed wait because the reward may come after it. A
 * non-empty OnRewardCallback is what marks a request as pending. The handlers also report to
 * analytics and attribution, and two small components start the ad-quality monitor and size a
 * banner spacer.
 */
#include "framework/iron_source_manager.h"

#include "engine/log.h"
#include "framework/game_config.h"
#include "framework/log_manager.h"
#include "framework/sdk_bridge.h"
#include "services/service.h"
#include "services/service_settings.h"

namespace framework {

namespace {
std::shared_ptr<services::IAdMediation> Mediation() {
    return services::Service<services::IAdMediation>::Get();
}

// Without a LogManager instance the event is dropped, so reporting never blocks the ad flow.
void Record(AdsReward::Status_Result status, const std::string& placement) {
    if (LogManager* l = LogManager::Instance())
        l->LogEvent_Firebase_Object(AdsReward(status, placement));
}
void Attribution(AppflyerEventName e) {
    if (LogManager* l = LogManager::Instance()) l->LogEvent_AppsFlyer(ToString(e), std::nullopt);
}
}  // namespace

void IronSourceManager::SingletonAwake() {
    StartCoroutine(SetUp());
}

engine::Routine IronSourceManager::SetUp() {
    co_await engine::NextFrame();
    auto m = Mediation();
    // The handlers are attached before Init below, so notices raised while the service starts up
    // already have a listener.
    subs_.Add(m->OnInitializationCompleted, this,
              &IronSourceManager::SdkInitializationCompletedEvent);
    subs_.Add(m->OnRewardedVideoAdOpened, this, &IronSourceManager::RewardedVideoAdOpenedEvent);
    subs_.Add(m->OnRewardedVideoAdClosed, this, &IronSourceManager::RewardedVideoAdClosedEvent);
    // The service reports availability as two separate notices; the lambdas fold them into one
    // handler with a bool.
    subs_.Add(m->OnRewardedVideoAdAvailable, this,
              [this] { RewardedVideoAvailabilityChangedEvent(true); });
    subs_.Add(m->OnRewardedVideoAdUnavailable, this,
              [this] { RewardedVideoAvailabilityChangedEvent(false); });
    subs_.Add(m->OnRewardedVideoAdShowFailed, this,
              &IronSourceManager::RewardedVideoAdShowFailedEvent);
    subs_.Add(m->OnRewardedVideoAdRewarded, this, &IronSourceManager::RewardedVideoAdRewardedEvent);
    subs_.Add(m->OnRewardedVideoAdClicked, this, &IronSourceManager::RewardedVideoAdClickedEvent);
    subs_.Add(m->OnImpressionSuccess, this, &IronSourceManager::ImpressionSuccessEvent);
    m->SetMetaData("is_child_directed", "false");
    m->ShouldTrackNetworkState(true);
    m->ValidateIntegration();
    m->SetUserId(Sdk()->DeviceId());
    m->Init(GameConfig::IronSourceKey(), services::IAdMediation::kRewardedVideoUnit);
}

void IronSourceManager::OnApplicationPause(bool paused) {
    engine::Debug::Log("DRAV - OnApplicationPause = " + engine::BoolText(paused));
    Mediation()->OnApplicationPause(paused);
}

bool IronSourceManager::IsRewardedVideoAvailable() {
    return Mediation()->IsRewardedVideoAvailable();
}

void IronSourceManager::ShowReward(const std::string& placementName, AdCallback onRewardCallback,
                                   float /*waitAvailable*/) {
    PlacementName = placementName;
    engine::Debug::Log("DRAV - ShowRewardedVideoButtonClicked");
    // The click is reported before the checks below, so requests that are refused or find no video
    // are counted too.
    Record(AdsReward::Status_Result::Ads_Reward_Click, placementName);
    Attribution(AppflyerEventName::af_rewarded_show);
    LogAnalytics("RewardShow_" + placementName);
    if (OnRewardCallback) {
        // A video is already showing: its request keeps its own answer, and this one
        // is refused rather than leaving the first unanswered.
        engine::Debug::Log("DRAV - A rewarded video is already showing; request refused");
        if (onRewardCallback) onRewardCallback(AdEvent::Fail);
        return;
    }
    auto m = Mediation();
    if (m->IsRewardedVideoAvailable()) {
        // The new number makes any grace wait left from an earlier video stale. If video 4 was
        // rewarded and video 5 starts within the grace period, the wait holding 4 sees 5 and
        // leaves its callback alone.
        ++request_;
        toldFail_ = false;
        // An empty callback is replaced by one that does nothing, since an empty slot would read
        // as no request pending. The slot is filled before the show call, so a notice raised
        // during that call finds its request.
        OnRewardCallback = onRewardCallback ? std::move(onRewardCallback) : [](AdEvent) {};
        m->ShowRewardedVideo(placementName);
    } else {
        if (onRewardCallback) onRewardCallback(AdEvent::Fail);
        engine::Debug::Log("DRAV - Rewarded video is not available");
    }
}

// Answers at most once per request: later calls find the slot empty and return.
void IronSourceManager::Answer(AdEvent result) {
    if (!OnRewardCallback) return;
    AdCallback cb = std::move(OnRewardCallback);
    // A moved-from std::function has an unspecified value, so the slot is cleared explicitly.
    // Clearing it and setting toldFail_ before the call lets the callback request another video
    // without being refused, and keeps that new request's state from being overwritten here.
    OnRewardCallback = nullptr;
    toldFail_ = result == AdEvent::Fail;
    cb(result);
}

void IronSourceManager::SdkInitializationCompletedEvent() {
    engine::Debug::Log("DRAV - I got SdkInitializationCompletedEvent");
}

void IronSourceManager::RewardedVideoAdOpenedEvent() {
    Attribution(AppflyerEventName::af_rewarded_displayed);
    engine::Debug::Log("DRAV - I got RewardedVideoAdOpenedEvent");
    Record(AdsReward::Status_Result::Ads_Reward_Show, PlacementName);
}

void IronSourceManager::RewardedVideoAdClosedEvent() {
    engine::Debug::Log("DRAV - I got RewardedVideoAdClosedEvent");
    // The reward notice may still follow the close; without one the request gets
    // its answer once the grace period is over.
    if (OnRewardCallback) StartCoroutine(FailAfterClose(request_));
}

engine::Routine IronSourceManager::FailAfterClose(int request) {
    co_await engine::WaitRealtime(RewardGraceSeconds);
    // Either test ends the wait: a newer video has taken over, or this request was answered in the
    // meantime.
    if (request != request_ || !OnRewardCallback) co_return;
    engine::Debug::Log("DRAV - Rewarded video closed without a reward");
    Answer(AdEvent::Fail);
}

void IronSourceManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    engine::Debug::Log("DRAV - I got RewardedVideoAvailabilityChangedEvent, value = " +
                       engine::BoolText(available));
}

void IronSourceManager::RewardedVideoAdShowFailedEvent(services::AdShowError error) {
    engine::Debug::Log(
        engine::Format("DRAV - I got RewardedVideoAdShowFailedEvent, code : {0}, description : {1}",
                       error.Code, error.Description));
    engine::Debug::Log(engine::Format("DRAV - Rewarded video show failed: {0} ({1})",
                                      error.Description, error.Code));
    // A failed show is answered immediately, with no grace period; Answer also sets toldFail_, so
    // a reward notice that still follows is ignored.
    Answer(AdEvent::Fail);
    Record(AdsReward::Status_Result::Ads_Reward_Fail, PlacementName);
    LogAnalytics("RewardShowFailed");
}

void IronSourceManager::RewardedVideoAdRewardedEvent(std::string placement) {
    engine::Debug::Log("DRAV - I got RewardedVideoAdRewardedEvent, placement = " + placement);
    // With a grace of 1.5 seconds, a reward 1 second after the close finds the callback and gives
    // Success. At 2 seconds, Fail has been given and the notice stops here, unless a newer request
    // has since reset toldFail_ or filled the slot.
    if (!OnRewardCallback && toldFail_) {
        // The caller was already told Fail (the grace after the close ran out, or the
        // show failed): what is reported stays what the caller was told.
        engine::Debug::Log("DRAV - The reward came after its request was answered Fail");
        return;
    }
    Attribution(AppflyerEventName::af_rewarded_ad_completed);
    Record(AdsReward::Status_Result::Ads_Reward_Complete, PlacementName);
    Answer(AdEvent::Success);
    LogAnalytics("RewardShowSuccess");
    if (LogManager* l = LogManager::Instance()) l->VelkorLog_Ads(1, AdType::Reward, PlacementName);
}

void IronSourceManager::RewardedVideoAdClickedEvent(std::string placement) {
    engine::Debug::Log("DRAV - I got RewardedVideoAdClickedEvent, placement = " + placement);
    Record(AdsReward::Status_Result::Ads_Reward_Click, PlacementName);
}

// Reports one impression's revenue twice, to Firebase as an event and to the attribution service
// as ad revenue. Both take amount, network and currency from the same values, so a change to one
// report should be matched in the other.
void IronSourceManager::ImpressionSuccessEvent(services::ImpressionData d) {
    engine::Debug::Log("DRAV - I got ImpressionSuccessEvent allData: " + d.AllData);
    const std::string& platform = services::ServiceSettings::Current().MediationName;
    FirebaseManager::LogEvent("ad_impression", {{"ad_platform", platform},
                                                {"ad_source", d.AdNetwork},
                                                {"ad_unit_name", d.AdUnit},
                                                {"ad_format", d.InstanceName},
                                                {"currency", std::string("USD")},
                                                {"value", d.Revenue}});
    services::AdRevenue r;
    r.MonetizationNetwork = d.AdNetwork;
    r.MediationNetwork = platform;
    r.Revenue = d.Revenue;
    r.Currency = "USD";
    r.Extra = {{"ad_unit_name", d.AdUnit}, {"ad_format", d.InstanceName}};
    services::Service<services::IAttribution>::Get()->LogAdRevenue(r);
    engine::Debug::Log("DRAV - Ads from network: " + d.AdNetwork);
}

void IronSourceAdQualityInit::Awake() {
    Mediation()->InitAdQuality(GameConfig::IronSourceKey());
}

// Sets the height to the banner's height plus Offset; with no AdsManager the banner part stays 0.
// A banner of 150 and an Offset of 20 would give 170. This is worked out once at start, so later
// changes to Offset have no effect.
void BottomFitBanner::Start() {
    engine::RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    float banner = 0;
    if (AdsManager* ads = AdsManager::Instance()) banner = ads->GetBannerHeightInCanvasPixel(1080);
    rt->SetSizeDelta({0, banner + Offset});
}

}  // namespace framework
