#pragma once
// The harness for challenge tests: GameTestApp with a series scene opened from the home
// list, its menu's play button pressed as a player would, taps and holds on the play area
// (through the series' tap source) and presses on the end-of-level popup; and a small
// stand-in level for the frame's own tests, which ends with a win on a tap right of the
// middle and a loss on a tap left of it.
#include <string>

#include "challenges/frame/gromax.h"
#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "framework/testing/game_test_app.h"

namespace challenges::testing {

inline const std::string kPopup = "ChallengeFrame/EndGame/SelfPopup";
inline const std::string kPopupCard = kPopup + "/Card/";
inline const std::string kPlayButton = "GameShell/MainMenu/PVPButton";
inline const std::string kSkipButton = "ChallengeFrame/SkipLevel";
inline const std::string kLevelLabel = "ChallengeFrame/LevelDisplayText";
inline const std::string kLoader = "ChallengeFrame/LevelLoader";

class SeriesApp : public framework::testing::GameTestApp {
  public:
    using GameTestApp::GameTestApp;

    // The play button pressed; steps until the first level's countdown is over.
    bool PressPlay() {
        const int before = Hub().Count("OnNewGame");
        return ClickButton(kPlayButton) && WaitForPlay(before);
    }
    // Steps until OnNewGame is raised once more than `before`, then a frame.
    bool WaitForPlay(int before) {
        if (!StepUntil([&] { return Hub().Count("OnNewGame") > before; }, 6)) return false;
        Step();
        return true;
    }
    // TickTock: template `n` started as the level list's card starts it; steps until its
    // countdown is over.
    bool PickLevel(int n) {
        auto* m = GameManager_TickTockChallenge::Instance();
        if (!m) return false;
        const int before = Hub().Count("OnNewGame");
        if (auto* hub = framework::Hub())
            hub->OnShowPanel.Raise(framework::PanelType::HardModeSelection);
        m->OnSelectMiniGameFromScroll.Raise(n);
        return WaitForPlay(before);
    }
    // A tap on the play area at a world point: down, a frame, up, a frame.
    void TapWorld(engine::Vector2 at, int finger = 5) {
        Touch(finger).DownWorld(at);
        Step();
        Touch(finger).Up();
        Step();
    }
    // The levels' results so far, and the last one ("Win", "Lose"; "" before any).
    int Results() { return Hub().Count("OnGameOver_SinglePlayer"); }
    std::string LastResult() {
        const auto* e = Hub().Last("OnGameOver_SinglePlayer");
        return e ? e->Args : "";
    }
    bool Shows(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    bool PopupShows() const {
        engine::GameObject* p = Find(kPopup);
        return p && p->ActiveInHierarchy();
    }
    // The popup's button ("NextLevelButton", "TryAgainButton", "SkipButton") is shown.
    bool PopupOffers(const std::string& button) const {
        engine::GameObject* b = Find(kPopupCard + button);
        return b && b->ActiveInHierarchy();
    }
    bool PressPopup(const std::string& button) { return ClickButton(kPopupCard + button); }
};

// The frame tests' level: it plays from the hub's OnNewGame (a TickTock level) or from
// the first press (a Gromax level), then a tap right of the middle wins and one left of it
// loses. `Number` is its template number.
class FrameTestLevel : public engine::Component {
  public:
    int Number = 0;
    bool Gromax = false;
    bool Playing = false;
    bool Ended = false;
    int Starts = 0;
    void Start() override {
        ++Starts;
        if (auto* hub = framework::Hub(); hub && !Gromax)
            subs_.Add(hub->OnNewGame, this, [this] { Playing = true; });
        ChallengeTapController* tap =
            Gromax
                ? static_cast<ChallengeTapController*>(GromaxChallenge_TapController::Instance())
                : static_cast<ChallengeTapController*>(TickTockChallenge_TapController::Instance());
        if (tap) subs_.Add(tap->OnStartTouching, this, &FrameTestLevel::OnTap);
    }
    void OnTap(engine::Vector2 at) {
        if (!Playing) {
            Playing = Gromax;
            return;
        }
        RaiseLevelResultOnce(
            this, Ended,
            at.x > 0 ? framework::SinglePlayerWinEnum::Win : framework::SinglePlayerWinEnum::Lose);
    }

  private:
    engine::Subscriptions subs_;
};

inline engine::Prefab FrameTestTemplate(int number, bool gromax) {
    return engine::Prefab{"TestLevel" + std::to_string(number), [=](engine::Transform* parent) {
                              engine::SceneMaker s;
                              engine::Ui root =
                                  LevelRoot(s, parent, "TestLevel" + std::to_string(number));
                              s.Text(root, "Name", "Test level " + std::to_string(number), 80);
                              auto* l = root.Add<FrameTestLevel>();
                              l->Number = number;
                              l->Gromax = gromax;
                              return root.Go();
                          }};
}

// Stand-in templates at template numbers first..last of a series.
inline void RegisterFrameTestLevels(bool gromax, int first, int last) {
    for (int n = first; n <= last; ++n) {
        if (gromax)
            RegisterGromaxLevel(n, FrameTestTemplate(n, true));
        else
            RegisterTickTockLevel(n, FrameTestTemplate(n, false));
    }
}

// The template number of the level a loader shows (0: none).
template <class Loader>
int ShownLevel(const Loader* loader) {
    if (!loader || !loader->CurrentMiniLevel) return 0;
    auto* l = loader->CurrentMiniLevel->gameObject()->template GetComponent<FrameTestLevel>();
    return l ? l->Number : -1;
}

}  // namespace challenges::testing
