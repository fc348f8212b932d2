#pragma once
// The tournament: up to seven two-player games drawn from the home list, played by two
// people or against the bot at one level, with a running red/blue score. The home
// scene holds its button and popups (start, bot level, next game, quit, result); every
// game scene holds the in-game quit popup the exit button opens during a tournament.
#include <vector>

#include "engine/event.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/menus.h"
#include "framework/palette.h"

namespace shell {

// The progress dots and the two score texts, shared by the popups that show them: dot i
// is red or blue after the winner of game i, white while game i is not played.
class TournamentProgressDisplay : public engine::Component {
  public:
    std::vector<engine::Image*> ScoreProgressList;
    engine::Color RedColor = framework::kRedSide;
    engine::Color BlueColor = framework::kBlueSide;
    engine::Text* RedScoreText = nullptr;
    engine::Text* BlueScoreText = nullptr;

    void ShowProgress();
};

class TournamentButton : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    engine::Text* RedScore = nullptr;
    engine::Text* BlueScore = nullptr;
    void Start() override;
    void OpenTournament();
};

class TournamentFeature : public engine::Component {
  public:
    engine::GameObject* StartPopup = nullptr;
    engine::GameObject* PlayPopup = nullptr;
    engine::GameObject* BotLevelPopup = nullptr;
    engine::GameObject* QuitPopup = nullptr;
    engine::GameObject* ResultPopup = nullptr;

    void Start() override;
    void ShowStartPopup() { Show(StartPopup); }
    void ShowPlayPopup() { Show(PlayPopup); }
    void ShowBotLevelPopup() { Show(BotLevelPopup); }
    void QuitTournamentPopup() { Show(QuitPopup); }

  private:
    static void Show(engine::GameObject* popup) {
        if (popup) popup->SetActive(true);
    }
    engine::Subscriptions subs_;
};

class Tournament_StartPopup : public engine::Component {
  public:
    engine::Button* PVPButton = nullptr;
    engine::Button* PVEButton = nullptr;
    engine::Button* BackButton = nullptr;
    void Awake() override;
    void PlayTwoPlayers();
    void PlayAgainstBot();
    void Back();
};

// The level for a whole tournament, chosen with the game scenes' look; its Play draws
// the tournament and its Back returns to the start popup. It sits on its own popup
// object.
class Tournament_BotLevelPopup : public framework::BotLevelChoice {
  public:
    void Start() override;
    void PlayTournament();
    void BackToStart();
};

class Tournament_PlayPopup : public TournamentProgressDisplay {
  public:
    engine::Button* PlayButton = nullptr;
    engine::Button* BackButton = nullptr;
    engine::Image* GameBanner = nullptr;
    engine::Text* GameNameText = nullptr;
    engine::Text* GameRuleText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Play();
    void Back();

  private:
    bool starting_ = false;  // Play has started loading the game
};

class Tournament_QuitPopup : public TournamentProgressDisplay {
  public:
    engine::Button* ResumeButton = nullptr;
    engine::Button* QuitButton = nullptr;
    void Awake() override;
    void OnEnable() override { ShowProgress(); }
    void Resume();
    void Quit();
};

class TournamentResult : public TournamentProgressDisplay {
  public:
    engine::Button* NewTournamentButton = nullptr;
    engine::Button* MainMenuButton = nullptr;
    engine::Image* WinnerImage = nullptr;
    engine::SpritePtr BigRedSprite, BigBlueSprite;
    engine::SpritePtr BigDrawSprite;  // equal scores
    engine::Text* WinnerScoreText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void NewTournament();
    void MainMenu();
};

class TournamentQuitInGame : public TournamentProgressDisplay {
  public:
    engine::GameObject* SelfPopup = nullptr;
    engine::Button* ResumeButton = nullptr;
    engine::Button* QuitButton = nullptr;

    void Start() override;
    void ShowPopup();
    void Resume();
    void Quit();

  private:
    engine::Subscriptions subs_;
};

}  // namespace shell
