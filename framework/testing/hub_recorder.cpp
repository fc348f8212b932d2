/*
 * Subscribes to the events of a CustomEventManager and appends each one raised to Events, with its
 * argument as text, its times and its frame. Attach stores one undo function per subscription and
 * Detach runs them. The lookups scan Events from one end, and recorded events outlive a Detach, so
 * one list can span several hubs.
 */
#include "framework/testing/hub_recorder.h"

#include "engine/format.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"

namespace framework::testing {

void HubRecorder::Record(const char* name, std::string args) {
    HubEvent e;
    e.Name = name;
    e.Args = std::move(args);
    e.RealTime = engine::Time::RealtimePrecise();
    e.GameTime = engine::Time::NowPrecise();
    e.Frame = engine::Time::FrameCount();
    Events.push_back(e);
    // The event is stored before the callback runs, so Count and Last already include it. The
    // reference points into Events: a callback that raises another hub event must first copy what
    // it still needs, as the vector may move.
    if (OnEvent) OnEvent(Events.back());
}

namespace {
std::string Text(int v) {
    return std::to_string(v);
}
std::string Text(engine::Vector2Int v) {
    return engine::Format("{0} {1}", v.x, v.y);
}
// Serves argument types other than the two above, and needs a ToString for them. A Vector2Int of 2
// and 0 becomes "2 0".
template <class E>
std::string Text(E v) {
    return ToString(v);
}
}  // namespace

void HubRecorder::Attach(CustomEventManager& hub) {
    // Without this, attaching twice to one hub would record each event twice.
    Detach();
    engine::Ref<CustomEventManager> ref(&hub);
    auto hook = [&](auto& event, const char* name) {
        using Ev = std::remove_reference_t<decltype(event)>;
        // The undo function outlives this call, so it keeps the event's address. That address lies
        // inside the hub, so it is used only while ref still holds.
        auto member = &event;
        int id;
        if constexpr (std::is_same_v<Ev, engine::Event<>>) {
            id = event.Add([this, name] { Record(name, ""); });
        } else {
            id = event.Add([this, name](auto v) { Record(name, Text(v)); });
        }
        detach_.push_back([ref, member, id] {
            if (ref) member->Remove(id);
        });
    };
    // An event missing from this list is not recorded. The text is the key that Count, First and
    // Last search for, and its pointer is kept, so it must be a literal or live as long.
    hook(hub.OnShowPanel, "OnShowPanel");
    hook(hub.OnStartCountdown, "OnStartCountdown");
    hook(hub.OnNewGame, "OnNewGame");
    hook(hub.OnShowMiniMenu, "OnShowMiniMenu");
    hook(hub.OnSetScore, "OnSetScore");
    hook(hub.OnGameOver, "OnGameOver");
    hook(hub.OnGameOver_SinglePlayer, "OnGameOver_SinglePlayer");
    hook(hub.OnShowRevivePopup, "OnShowRevivePopup");
    hook(hub.OnRevive, "OnRevive");
    hook(hub.OnCancelRevive, "OnCancelRevive");
    hook(hub.OnExitGame, "OnExitGame");
    hook(hub.OnOpenSetting, "OnOpenSetting");
    hook(hub.OnOpenMiniGame, "OnOpenMiniGame");
    hook(hub.OnOpenTutorial, "OnOpenTutorial");
    hook(hub.OnCloseTutorial, "OnCloseTutorial");
    hook(hub.OnStartTutorialStep, "OnStartTutorialStep");
    hook(hub.OnFetchRemoteConfigSuccess, "OnFetchRemoteConfigSuccess");
    hook(hub.OnFetchRemoteConfigFail, "OnFetchRemoteConfigFail");
    hook(hub.OnShowNoInternetPopup, "OnShowNoInternetPopup");
    hook(hub.OnFinishLoading, "OnFinishLoading");
    hook(hub.OnSetTutorialStepState, "OnSetTutorialStepState");
    hook(hub.OnShowTournamentStartPopup, "OnShowTournamentStartPopup");
    hook(hub.OnShowTournamentGamePopup, "OnShowTournamentGamePopup");
    hook(hub.OnShowTournamentBotLevelPopup, "OnShowTournamentBotLevelPopup");
    hook(hub.OnShowTournamentQuitPopup, "OnShowTournamentQuitPopup");
    hook(hub.OnShowTutorialQuitInGame, "OnShowTutorialQuitInGame");
    hook(hub.OnChangeTagFilter, "OnChangeTagFilter");
    hook(hub.OnShowRatePopup, "OnShowRatePopup");
    hook(hub.OnFinishCheckingForceUpdate, "OnFinishCheckingForceUpdate");
}

void HubRecorder::Detach() {
    for (auto& d : detach_) d();
    // Emptying the list makes a second Detach do nothing and Attached return false.
    detach_.clear();
}

int HubRecorder::Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : Events)
        if (e.Name == name) ++n;
    return n;
}

// The pointer leads into Events, so it holds only until the next event is recorded or the list is
// cleared.
const HubEvent* HubRecorder::First(const std::string& name) const {
    for (const auto& e : Events)
        if (e.Name == name) return &e;
    return nullptr;
}

const HubEvent* HubRecorder::Last(const std::string& name) const {
    for (auto it = Events.rbegin(); it != Events.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

// Names come in the order raised, repeats included.
std::vector<std::string> HubRecorder::Names() const {
    std::vector<std::string> r;
    for (const auto& e : Events) r.push_back(e.Name);
    return r;
}

}  // namespace framework::testing
