#pragma once
// The scene both challenge series share: the game shell (the challenge menu, countdown,
// exit button, tutorial and no-internet popup, but no single-player game-over panel: the
// series' own popup answers each level), and over it the frame's canvas "ChallengeFrame":
// the play area the levels fill ("LevelLoader"), the tap source above it, a band across
// the top with the level label and the skip button (the shell's exit button keeps the top
// right corner), and the end-of-level popup "EndGame" over everything of the frame.
//
//   SeriesScene scene = BuildSeriesScene({.Title = "Tick Tock Challenge", ...});
//   AddSeriesComponents<GameManager_TickTockChallenge, TickTockChallenge_LevelLoader, ...>(scene);
#include <string>
#include <vector>

#include "challenges/frame/frame.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/tutorial.h"

namespace challenges {

struct SeriesSceneOptions {
    std::string Title;
    std::vector<framework::TutorialData> TutorialSteps;
    // A LEVELS button in the menu, below HOME ("GameShell/MainMenu/GameListButton"): the
    // series' level list opens from it.
    bool LevelListButton = false;
};

// The objects of a series scene that the series' components go on.
struct SeriesScene {
    framework::GameShell Shell;
    engine::GameObject* Canvas = nullptr;       // "ChallengeFrame"
    engine::GameObject* Manager = nullptr;      // the series manager's object
    engine::GameObject* Loader = nullptr;       // "ChallengeFrame/LevelLoader": the play area
    engine::GameObject* Tap = nullptr;          // "ChallengeFrame/TapController"
    engine::Text* LevelText = nullptr;          // "ChallengeFrame/LevelDisplayText"
    engine::Button* SkipButton = nullptr;       // "ChallengeFrame/SkipLevel"
    engine::Image* SkipAdsNoti = nullptr;       // its video mark
    engine::GameObject* EndGame = nullptr;      // "ChallengeFrame/EndGame"
    engine::GameObject* Popup = nullptr;        // "ChallengeFrame/EndGame/SelfPopup"
    engine::Button* TryAgainButton = nullptr;   // ".../SelfPopup/Card/TryAgainButton"
    engine::Button* MenuButton = nullptr;       // ".../SelfPopup/Card/SkipButton"
    engine::Button* NextLevelButton = nullptr;  // ".../SelfPopup/Card/NextLevelButton"
    engine::GameObject* WinEffect = nullptr;
    engine::GameObject* LoseEffect = nullptr;
    engine::Button* PlayButton =
        nullptr;  // the menu's play button ("GameShell/MainMenu/PVPButton")
    engine::Button* LevelListButton = nullptr;  // with the option only
};

// The play area's top edge lies this far below the canvas's top: the band of the label,
// the skip button and the shell's exit button.
constexpr float kSeriesTopBand = 200;

// Call inside a scene builder.
SeriesScene BuildSeriesScene(const SeriesSceneOptions& options);

// A series' seven components on the scene's objects.
template <class Manager, class Loader, class Label, class PlayButton, class EndGame, class Skip,
          class Tap>
void AddSeriesComponents(SeriesScene& scene) {
    scene.Manager->AddComponent<Manager>();
    scene.Loader->AddComponent<Loader>();
    scene.Tap->AddComponent<Tap>();
    auto* label = scene.LevelText->gameObject()->AddComponent<Label>();
    label->LevelText = scene.LevelText;
    auto* play = scene.PlayButton->gameObject()->AddComponent<PlayButton>();
    play->SelfButton = scene.PlayButton;
    auto* skip = scene.SkipButton->gameObject()->AddComponent<Skip>();
    skip->SelfButton = scene.SkipButton;
    skip->AdsAvailableNoti = scene.SkipAdsNoti;
    auto* end = scene.EndGame->AddComponent<EndGame>();
    end->SelfPopup = scene.Popup;
    end->TryAgainButton = scene.TryAgainButton;
    end->SkipButton = scene.MenuButton;
    end->NextLevelButton = scene.NextLevelButton;
    end->WinEffect = scene.WinEffect;
    end->LoseEffect = scene.LoseEffect;
    end->WinSound = engine::AudioClip::Load("Win", 1.2f);
    end->LoseSound = engine::AudioClip::Load("Lose", 1.2f);
}

}  // namespace challenges
