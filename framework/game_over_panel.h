#pragma once
// The two game-over panels. Both wait half a second (game time) so the game's last
// moment stays visible, show the result, and leave two seconds (real time) later: the
// two-player panel for the home screen, the single-player one back to the game's menu.
#include <string>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/ads_manager.h"
#include "framework/game_config.h"
#include "framework/palette.h"

namespace framework {

// What both panels share: the result band with its text and sounds, and leaving
// through the ads facade's game-over placement.
class GameOverPanelBase : public engine::Component {
  public:
    engine::Text* PanelText = nullptr;
    engine::Image* PanelImage = nullptr;
    engine::Color RedColor = kRedSide.WithAlpha(0);
    engine::Color BlueColor = kBlueSide.WithAlpha(0);
    engine::AudioClip* WinSound = nullptr;
    engine::AudioClip* LoseSound = nullptr;

    virtual void OnInterCallback(AdEvent result) = 0;

  protected:
    // Shows the band in `color` with `label`, plays `sound`, fades the band in.
    void ShowBand(const std::string& label, engine::Color color, engine::AudioClip* sound);
    // Logs "gameover_" plus the game key and asks for the interstitial; its answer
    // reaches OnInterCallback while the panel lives.
    void LeaveThroughInterstitial();
    engine::Subscriptions subs_;
};

class GameOverPanel : public GameOverPanelBase {
  public:
    void Start() override;
    void OnGameOver(SideEnum winner);
    void BackToMainHome();
    void OnInterCallback(AdEvent result) override;

  private:
    engine::Routine ShowResult(SideEnum winner);
};

class GameOverPanel_SinglePlayer : public GameOverPanelBase {
  public:
    void Start() override;
    void OnGameOver_SinglePlayer(SinglePlayerWinEnum result);
    void BackToMainMenu();
    void OnInterCallback(AdEvent result) override;

  private:
    engine::Routine ShowResult(SinglePlayerWinEnum result);
};

}  // namespace framework
