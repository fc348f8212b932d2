#pragma once
// The standard set-up every game scene calls: the main camera, the shell's canvas with
// the right menu, the bot-level choice, the countdown, the score line, the game-over
// panel, the exit button, the revive panel and the tutorial player with the scene's
// steps. Placeholder looks (shapes, colours, labels) laid out for a 1080x1920
// portrait canvas, so a scene is legible without art.
//
//   GameShellOptions o;
//   o.Title = "Ping Pong";
//   o.TutorialSteps = {{"Slide to move your paddle", 3}};
//   GameShell shell = BuildGameSceneShell(o);
//   ... the game's own objects; its tutorial elements go under shell.TutorialStage.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene_builder.h"
#include "framework/game_config.h"
#include "framework/palette.h"
#include "framework/tutorial.h"

namespace framework {

class MiniGameMenu;
class BotLevelChoice;
class HardModeSelection;
class CountdownPanel;
class ScoreText;
class GameOverPanel;
class GameOverPanel_SinglePlayer;
class ExitButton;
class RevivePanel;
class TutorialManager;
class NoInternet;

struct GameShellOptions {
    // TwoPlayer: two-player menu (tutorial, two players, bot), bot-level choice, score
    // line and the two-player game-over panel. SinglePlayer: "Level {0}" menu, the
    // single-player game-over panel and the revive panel. Challenge: the challenge
    // menu, the single-player panel and the no-internet popup.
    GameType Kind = GameType::TwoPlayer;
    std::string Title;  // the game's name on its menu
    std::vector<TutorialData> TutorialSteps;
    engine::Color Background = kInk;
    bool ScoreLine = true;  // two-player games with a display of their own turn it off
    bool BotButton = true;  // two-player games without a bot turn it off
    bool Revive = true;     // single-player games without a second chance turn it off
    // A challenge series scene (Kind Challenge): its own end-of-level popup answers each
    // level's end, so there is no single-player game-over panel, and its loader raises the
    // countdown of every level it loads, so the menu's play button only leaves the menu.
    bool ChallengeSeries = false;
    // A game that opens straight into play and raises none of the match events (no
    // countdown, no result) turns it off: no menu, countdown, tutorial or game-over
    // panel, only the exit button (and the score line when asked for).
    bool Menu = true;
};

struct GameShell {
    engine::Camera* MainCamera = nullptr;
    engine::GameObject* Canvas = nullptr;        // "GameShell"
    engine::Transform* TutorialStage = nullptr;  // holds the tutorial's demonstration
    MiniGameMenu* Menu = nullptr;
    HardModeSelection* BotLevelChoice = nullptr;
    CountdownPanel* Countdown = nullptr;
    ScoreText* Score = nullptr;
    GameOverPanel* GameOver = nullptr;
    GameOverPanel_SinglePlayer* GameOverSinglePlayer = nullptr;
    ExitButton* Exit = nullptr;
    RevivePanel* Revive = nullptr;
    TutorialManager* Tutorial = nullptr;
    NoInternet* NoInternetPopup = nullptr;
};

// Call inside a scene builder (objects start with the scene).
GameShell BuildGameSceneShell(const GameShellOptions& options);

// Lays out a bot-level choice (face, level word, level buttons, Play, Back) on `popup`
// and wires it into `choice`; the tournament's bot-level popup uses it too.
void LayOutBotLevelChoice(engine::SceneMaker& s, engine::Ui popup, BotLevelChoice* choice);

// The popup cards' one drawing ("Card") is made at this size and stretched a little to
// each card.
inline constexpr engine::Vector2 kPopupCardArtSize{940, 800};

// A full-screen dimmed layer named `name` over `parent` holding a centred rounded card,
// with `title` at its top when not empty; returns the card. The layer takes the touches
// that land on it, so nothing behind the popup answers them.
engine::Ui PopupCard(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
                     const std::string& title, engine::Vector2 size);
inline engine::GameObject* PopupLayer(const engine::Ui& card) {
    return card.Go()->transform()->Parent()->gameObject();
}

// The no-internet popup (hidden) with its OK button, in one look for the home scene and
// the game scenes: an object "NoInternet" under `parent` holding the component.
NoInternet* BuildNoInternetPopup(engine::SceneMaker& s, engine::Transform* parent);

// A part that a later layer adds to every game scene's shell (the tournament's in-game
// quit popup), built last over the shell's canvas. Adding a part again under the same
// name replaces it.
void AddGameShellPart(const std::string& name, std::function<void(GameShell&)> build);

// The canvas's sorting order: the shell's panels cover the game's own drawing.
constexpr int kShellSortingOrder = 100;
// The shared exit button sits in the canvas's top right corner, 12 units in from both
// edges; the score line reads along the left edge, its centre this far in. A game keeps
// its play area and controls clear of both.
inline constexpr engine::Vector2 kExitButtonSize{124, 84};
constexpr float kScoreLineInset = 56;

// A button's label (its child "Text") that follows the button's picture as it changes
// (the bot-level buttons change theirs with the level).
class LegibleLabel : public engine::Component {
  public:
    engine::Image* Background = nullptr;
    engine::Text* Label = nullptr;
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

  private:
    void Refresh();
    engine::Color shown_{0, 0, 0, 0};
};
// Adds a LegibleLabel to a button built by SceneMaker::Button.
void MakeLabelLegible(engine::Ui button);

}  // namespace framework
