#pragma once
// The app-wide event hub. It has no logic of its own: panels, services and games talk
// to one another only by raising and hearing these events. Subscribers add their
// handlers when they start and remove them when they are destroyed.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace framework {

class CustomEventManager;
// The hub, when the first scene's managers exist (null before).
CustomEventManager* Hub();

class CustomEventManager : public engine::PersistentSingleton<CustomEventManager> {
  public:
    engine::Event<PanelType> OnShowPanel;
    engine::Event<> OnStartCountdown;
    engine::Event<> OnNewGame;
    engine::Event<> OnShowMiniMenu;
    engine::Event<engine::Vector2Int> OnSetScore;  // x: red, y: blue
    engine::Event<SideEnum> OnGameOver;            // the winner; None: a draw
    engine::Event<SinglePlayerWinEnum> OnGameOver_SinglePlayer;
    engine::Event<> OnShowRevivePopup;
    engine::Event<> OnRevive;
    engine::Event<> OnCancelRevive;
    engine::Event<> OnExitGame;
    engine::Event<> OnOpenSetting;
    engine::Event<> OnOpenMiniGame;
    engine::Event<> OnOpenTutorial;
    engine::Event<> OnCloseTutorial;
    engine::Event<int> OnStartTutorialStep;
    engine::Event<> OnFetchRemoteConfigSuccess;
    engine::Event<> OnFetchRemoteConfigFail;
    engine::Event<> OnShowNoInternetPopup;
    engine::Event<> OnFinishLoading;
    engine::Event<int> OnSetTutorialStepState;
    engine::Event<> OnShowTournamentStartPopup;
    engine::Event<> OnShowTournamentGamePopup;
    engine::Event<> OnShowTournamentBotLevelPopup;
    engine::Event<> OnShowTournamentQuitPopup;
    // Raised by the exit button during a tournament game (opens the tournament's quit popup).
    engine::Event<> OnShowTutorialQuitInGame;
    engine::Event<> OnChangeTagFilter;
    engine::Event<> OnShowRatePopup;
    engine::Event<> OnFinishCheckingForceUpdate;
};

inline CustomEventManager* Hub() {
    return CustomEventManager::Instance();
}

}  // namespace framework
