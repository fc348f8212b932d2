/*
 * Simulates rewarded videos with a small state machine that runs on real time. Init sets the
 * moment a video becomes ready, the driver object calls Tick once a frame to make it available and
 * later to grant the reward, and CloseVideo ends the showing and starts the next wait. The state
 * is a few flags and two deadlines; the panel only displays it. Notices that answer Init or
 * ShowRewardedVideo are posted to the main-thread queue, while Tick and CloseVideo raise theirs
 * directly.
 */
#include "services/ad_mediation.h"

#include <cmath>

#include "engine/log.h"
#include "engine/scene_builder.h"
#include "engine/threads.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/service_settings.h"

namespace services {

std::shared_ptr<IAdMediation> IAdMediation::MakeLocal() { return std::make_shared<LocalAdMediation>(); }

namespace {
// Ticks the stand-in once a frame, in real time, whatever the game's speed.
class LocalAdMediationDriver : public engine::Component {
public:
    // Weak, so the driver, which survives scene changes, does not keep the mediation alive; once
    // that is gone, Update does nothing.
    std::weak_ptr<LocalAdMediation> Mediation;
    void Update() override {
        if (auto m = Mediation.lock()) m->Tick();
    }
};

// Raises a notice at the end of the frame, as the platform's callbacks arrive.
template <class F>
void Later(const std::shared_ptr<LocalAdMediation>& self, F f) {
    // The queued task holds no ownership either: if the mediation is destroyed before the queue
    // runs, the notice is dropped.
    std::weak_ptr<LocalAdMediation> weak = self;
    engine::MainThread::Post([weak, f] {
        if (auto s = weak.lock()) f(*s);
    });
}
}  // namespace

double LocalAdMediation::Now() const { return engine::Time::RealtimePrecise(); }

void LocalAdMediation::SetMetaData(const std::string& key, const std::string& value) { metaData_[key] = value; }

void LocalAdMediation::ValidateIntegration() {
    engine::Debug::Log("LocalAdMediation: integration is valid (local rewarded videos)");
}

void LocalAdMediation::InitAdQuality(const std::string& appKey) {
    engine::Debug::Log(
        engine::Format("LocalAdMediation: ad quality monitor started for {0}", engine::MaskedSecret(appKey)));
}

// Runs first in Init, IsRewardedVideoAvailable and ShowRewardedVideo, so a change of world is
// noticed before the flags are used.
void LocalAdMediation::EnsureDriver() {
    const void* world = engine::World::Current();
    if (world != world_) {
        // A new run of the app: nothing of the last one is ready or showing.
        world_ = world;
        // After this reset Init must be called again, as Tick and IsRewardedVideoAvailable both
        // depend on initialized_.
        initialized_ = available_ = showing_ = false;
        driver_ = nullptr;
        panel_ = nullptr;
    }
    // Without a world no object is made; driver_ stays null, so a later call tries again.
    if (!world || driver_) return;
    engine::GameObject* go = engine::GameObject::Create("LocalAdMediation");
    engine::DontDestroyOnLoad(go);
    // Needs the mediation to be owned by a shared_ptr, as MakeLocal arranges; otherwise this
    // pointer is empty and Tick is not driven.
    go->AddComponent<LocalAdMediationDriver>()->Mediation = weak_from_this();
    driver_ = go;
}

void LocalAdMediation::Init(const std::string& appKey, const std::string& adUnit) {
    EnsureDriver();
    appKey_ = appKey;
    initialized_ = true;
    available_ = false;
    // With RewardedReadySeconds at 3, an Init at second 10 makes the first video available on the
    // first Tick at or after second 13.
    readyAt_ = Now() + ServiceSettings::Current().RewardedReadySeconds;
    engine::Debug::Log(engine::Format("LocalAdMediation: started with app key {0} for {1}",
                                      engine::MaskedSecret(appKey), adUnit));
    Later(shared_from_this(), [](LocalAdMediation& m) { m.OnInitializationCompleted.Raise(); });
}

bool LocalAdMediation::IsRewardedVideoAvailable() {
    EnsureDriver();
    return initialized_ && available_ && !showing_;
}

void LocalAdMediation::Tick() {
    if (!initialized_) return;
    double now = Now();
    // While a video shows, readiness is not looked at; CloseVideo sets the next readyAt_.
    if (showing_) {
        if (!rewarded_ && now >= showEndsAt_) {
            // Set before the notice goes out, so the reward is raised once per showing even if a
            // listener calls back into this object.
            rewarded_ = true;
            OnRewardedVideoAdRewarded.Raise(placement_);
        }
        UpdatePanel();
        return;
    }
    if (!available_ && now >= readyAt_) {
        available_ = true;
        OnRewardedVideoAdAvailable.Raise();
    }
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placement) {
    EnsureDriver();
    // Covers a call before Init, during the wait, and while another video shows; that running
    // video is left undisturbed.
    if (!IsRewardedVideoAvailable()) {
        Later(shared_from_this(), [](LocalAdMediation& m) {
            m.OnRewardedVideoAdShowFailed.Raise(AdShowError{509, "Show Fail - No ads to show"});
        });
        return;
    }
    placement_ = placement;
    // Showing uses up the ready video, so even an early close is followed by a full wait.
    available_ = false;
    showing_ = true;
    rewarded_ = false;
    showEndsAt_ = Now() + ServiceSettings::Current().RewardedVideoSeconds;
    BuildPanel();
    // One task raises all three notices, which fixes their order: unavailable, opened, impression.
    Later(shared_from_this(), [](LocalAdMediation& m) {
        m.OnRewardedVideoAdUnavailable.Raise();
        m.OnRewardedVideoAdOpened.Raise();
        const ServiceSettings& s = ServiceSettings::Current();
        ImpressionData d;
        d.AdNetwork = "LocalNetwork";
        d.AdUnit = "rewarded_video";
        d.InstanceName = "Local Rewarded";
        d.Revenue = s.ImpressionRevenue;
        d.AllData = engine::Format(
            "{{adNetwork: LocalNetwork, adUnit: rewarded_video, instanceName: Local Rewarded, revenue: {0}, placement: {1}}}",
            d.Revenue, m.placement_);
        m.OnImpressionSuccess.Raise(d);
    });
}

void LocalAdMediation::CloseVideo() {
    // A second close does nothing, so the closed notice and the new wait happen once per showing.
    if (!showing_) return;
    showing_ = false;
    if (auto* p = panel_.Get()) engine::Destroy(p);
    panel_ = nullptr;
    readyAt_ = Now() + ServiceSettings::Current().RewardedReadySeconds;
    OnRewardedVideoAdClosed.Raise();
}

void LocalAdMediation::BuildPanel() {
    if (panel_) engine::Destroy(panel_.Get());
    engine::SceneMaker s;
    engine::World& w = engine::World::Get();
    w.BeginBuild();
    engine::Ui canvas = s.Canvas(kPanelName, 32000);
    canvas.Get<engine::Canvas>()->Mode = engine::RenderMode::ScreenSpaceOverlay;
    engine::DontDestroyOnLoad(canvas.Go());
    s.Panel(canvas, "Screen", engine::Color(0.05f, 0.05f, 0.08f, 0.96f));
    s.Text(canvas, "Title", "Rewarded video", 72, engine::Color::Hex("#F5C542")).Pos(0, 300).Size(1000, 140);
    s.Text(canvas, "Placement", placement_.empty() ? "(no placement)" : placement_, 44,
           engine::Color(0.8f, 0.8f, 0.85f, 1))
        .Pos(0, 180)
        .Size(1000, 80);
    s.Text(canvas, "Countdown", "", 96).Pos(0, 0).Size(1000, 160);
    std::weak_ptr<LocalAdMediation> weak = weak_from_this();
    s.Button(canvas, "CloseButton", "X", {140, 140}, engine::Color(0.35f, 0.35f, 0.4f, 1))
        .Anchor({1, 1})
        .Pos(-110, -110)
        .OnClick([weak] {
            if (auto m = weak.lock()) m->CloseVideo();
        });
    w.EndBuild();
    // Stored before UpdatePanel, which finds the countdown text through panel_ and so fills it
    // without waiting for the next Tick.
    panel_ = canvas.Go();
    UpdatePanel();
}

void LocalAdMediation::UpdatePanel() {
    engine::GameObject* p = panel_.Get();
    if (!p) return;
    engine::Transform* t = p->transform()->Find("Countdown");
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    if (rewarded_) {
        text->SetText("Reward granted");
    } else {
        // Rounded up so that the count reaches 0 only when the time is over: 4.2 seconds left
        // shows 5 and 0.3 shows 1. The max keeps a late frame from showing a negative number.
        int left = static_cast<int>(std::ceil(std::max(0.0, showEndsAt_ - Now())));
        text->SetText(engine::Format("Reward in {0}", left));
    }
}

}  // namespace services
