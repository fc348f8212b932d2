#pragma once
// A game scene's start menu (two-player, single-player and challenge variants) and the
// bot-level choice. Starting sets the match mode, raises OnStartCountdown and hands
// over to the countdown panel.
#include <map>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace framework {

class MiniGameMenu : public engine::Component {
  public:
    framework::PanelType PanelType = framework::PanelType::MainMenu;
    engine::Button* TutorialButton = nullptr;
    engine::Button* PVPButton = nullptr;  // two people, or the single-player game
    engine::Button* PVEButton = nullptr;  // against the bot
    engine::Button* BackButton = nullptr;

    void Start() override;
    virtual void StartPVPGame();

    void ShowMenu(framework::PanelType panelType);
    void OnShowMiniMenu();
    void ShowTutorial();
    void ShowDifficultPopup();
    void QuitGame();
    void DisableAllButton();

  protected:
    // Steps shared by every start: the mode, hiding, the countdown, the music.
    void StartMatch(bool countdown = true);

  private:
    engine::Subscriptions subs_;
};

class MiniGameMenu_SinglePlayer : public MiniGameMenu {
  public:
    engine::Text* LevelText = nullptr;
    bool ShowBannerInGameplay = true;
    void Start() override;
    void OnEnable() override;
    void StartPVPGame() override;

  private:
    void ShowLevel();
};

class MiniGameMenu_Challenge : public MiniGameMenu {
  public:
    bool ShowBannerInGameplay = true;
    // False in a challenge series scene, whose level loader raises the countdown of each
    // level itself: the start button then only sets the mode and leaves the menu.
    bool StartsCountdown = true;
    void StartPVPGame() override;
};

// What a bot-level choice shows, shared by the game scenes' choice and the tournament's:
// the bot's face, the level's word, the Play button's and the level buttons' pictures.
// Choosing a level sets GameConfig's bot level and the look; what Play and Back do is
// each choice's own.
class BotLevelChoice : public engine::Component {
  public:
    engine::Image* FaceImage = nullptr;
    std::vector<engine::SpritePtr> FaceSpriteList;  // Easy, Normal, Hard
    engine::Text* HardModeText = nullptr;
    engine::Button* PlayButton = nullptr;
    std::vector<engine::SpritePtr> HardModeButtonSpriteList;
    engine::Button* BackButton = nullptr;
    std::vector<engine::Button*> SelectLevelButtonList;  // index = BotLevel number
    std::vector<engine::SpritePtr> HardModeSmallIconList;
    engine::SpritePtr HardModeIcon_None;
    std::map<BotLevel, std::string> BotLevelStringDict;

    void Awake() override;
    void SetHardMode(BotLevel level);
    // A level button: SetHardMode with its index, then the button sound.
    void SelectHardMode(int index);

  protected:
    // Binds each level button to SelectHardMode with its index.
    void BindLevelButtons();
};

class HardModeSelection : public BotLevelChoice {
  public:
    framework::PanelType PanelType = framework::PanelType::HardModeSelection;
    engine::GameObject* SelfPopup = nullptr;

    void Start() override;
    void ShowPanel(framework::PanelType panelType);
    void PlayGame();
    void ClosePanel();

  private:
    engine::Subscriptions subs_;
};

}  // namespace framework
