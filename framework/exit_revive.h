#pragma once
// The in-game exit button, and the revive panel of single-player games.
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/ads_manager.h"
#include "framework/game_config.h"

namespace framework {

// Leaves a game (outside a tournament); usable only while a game is being played.
class ExitButton : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;

    void Start() override;
    void ExitGame();
    void OnInterCallback(AdEvent result);

  private:
    void Disable(SideEnum) { SetInteractable(false); }
    void DisableSingle(SinglePlayerWinEnum) { SetInteractable(false); }
    void Enable() { SetInteractable(true); }
    void SetInteractable(bool on);
    engine::Subscriptions subs_;
};

// A second chance: a short count and two choices, close (the game ends as lost) or a
// rewarded video (the game goes on once the reward is granted).
class RevivePanel : public engine::Component {
  public:
    engine::GameObject* SelfPopup = nullptr;
    engine::Text* CountdownText = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::Button* WatchAdsButton = nullptr;

    void Start() override;
    void ShowRevivePopup();
    void Surrender();
    void WatchAds();
    void OnRewardCallback(AdEvent result);
    void Revive();

  private:
    engine::Routine Count();
    void SetButtons(bool interactable);
    engine::Subscriptions subs_;
};

}  // namespace framework
