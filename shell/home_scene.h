#pragma once
// The home screen's search field and settings button, and its four category tabs. The
// selected tab and the search text live in GameManager, so the home screen comes back
// as the player left it.
#include "engine/audio.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace shell {

class GameListScrollerController;

class HomeScene : public engine::Component {
  public:
    shell::GameListScrollerController* GameListScrollerController = nullptr;
    engine::InputField* FilterGameInput = nullptr;
    engine::Button* SettingButton = nullptr;
    engine::AudioClip* ButtonSound = nullptr;
    engine::RectTransform* FilterTransform = nullptr;    // layout reference only
    engine::RectTransform* ScrollerTransform = nullptr;  // layout reference only

    void Start() override;
    void OnFilterGameByName(std::string filterString);
    void OpenSetting();
};

class SimpleFilter : public engine::Component {
  public:
    engine::Color32 OnColor{240, 104, 75, 255};
    engine::Color32 OffColor{90, 95, 110, 255};
    engine::Button* SinglePlayerButton = nullptr;
    engine::Button* TwoPlayerButton = nullptr;
    engine::Button* ChallengeButton = nullptr;
    engine::Button* HotGameButton = nullptr;

    void Start() override;
    void ShowSinglePlayerGame() { Show(framework::GameType::SinglePlayer); }
    void ShowTwoPlayerGame() { Show(framework::GameType::TwoPlayer); }
    void ShowChallengeGame() { Show(framework::GameType::Challenge); }
    void ShowHotGame() { Show(framework::GameType::HotGame); }
    void SetButtonDisplayState(framework::GameType type);

  private:
    engine::Routine StartFilter();
    void Show(framework::GameType type);
};

}  // namespace shell
