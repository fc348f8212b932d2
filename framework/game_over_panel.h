#pragma once
// The two game-over panels. Both wait half a second (game time) so the game's last
// moment stays visible, show the result, and leave two seconds (real time) later: the
// two-player panel for the home screen, the single-player one back to the game's menu.
#include "engine/audio.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/ads_manager.h"
#include "framework/game_config.h"
#include "framework/palette.h"

namespace framework {

class GameOverPanel : public engine::Component {
  public:
    engine::Text* PanelText = nullptr;
    engine::Image* PanelImage = nullptr;
    engine::Color RedColor = kRedSide.WithAlpha(0);
    engine::Color BlueColor = kBlueSide.WithAlpha(0);
    engine::AudioClip* WinSound = nullptr;
    engine::AudioClip* LoseSound = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnGameOver(SideEnum winner);
    void BackToMainHome();
    void OnInterCallback(AdEvent result);

  private:
    engine::Routine ShowResult(SideEnum winner);
};

class GameOverPanel_SinglePlayer : public engine::Component {
  public:
    engine::Text* PanelText = nullptr;
    engine::Image* PanelImage = nullptr;
    engine::Color RedColor = kRedSide.WithAlpha(0);
    engine::Color BlueColor = kBlueSide.WithAlpha(0);
    engine::AudioClip* WinSound = nullptr;
    engine::AudioClip* LoseSound = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnGameOver_SinglePlayer(SinglePlayerWinEnum result);
    void BackToMainMenu();
    void OnInterCallback(AdEvent result);

  private:
    engine::Routine ShowResult(SinglePlayerWinEnum result);
};

}  // namespace framework
