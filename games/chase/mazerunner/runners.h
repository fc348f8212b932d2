#pragma once
// The maze's two runners and the bot. A runner steps one cell at a time the way its
// side's four-way joystick points, through the openings of the cell it stands on, and
// wins the round by standing on the goal. Against the bot, the blue piece instead walks
// one of the routes the map stores for the bot's level, at the level's pace.
#include <map>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "framework/game_config.h"
#include "games/chase/joysticks/joysticks.h"
#include "games/chase/mazerunner/maze_map.h"

namespace games {

class MazeRunner_MazeBoard;

// The red half steers the red runner; nothing ends it but the finger's lift.
class MazeRunner_RedJoyStick : public MazeRunner_JoyStick {
  public:
    MazeRunner_RedJoyStick() {
        StartRegion = DragRegion = framework::TouchRegionType::Red;
        BindAt = JoystickBindTime::FirstStart;
        ResetOnGameOver = false;
    }
};

// The blue half; against the bot it hides itself at the countdown (the blue runner then
// reads nothing from it).
class MazeRunner_BlueJoyStick : public MazeRunner_JoyStick {
  public:
    MazeRunner_BlueJoyStick() {
        StartRegion = DragRegion = framework::TouchRegionType::Blue;
        BindAt = JoystickBindTime::FirstStart;
        HideInBotMode = true;
        ResetOnGameOver = false;
    }
    // What the countdown does to it.
    void SetJoystick() { OnStartCountdown(); }
};

class MazeRunner_Player : public engine::Component {
  public:
    engine::GameObject* SelfDisplay = nullptr;  // shown when play starts
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    MazeRunner_JoyStick* Joystick = nullptr;
    MazeRunner_MazeBoard* MazeBoard = nullptr;
    engine::Vector2Int LocationInMatrix;  // the cell it stands on (changes on arrival)
    // The step under way, or the last refused attempt; zero after each arrival and
    // whenever the stick is let go.
    engine::Vector2Int MoveDirection;
    bool IsEndTurn = false;   // the round is over for it
    bool IsNewGame = false;   // play has started
    bool IsGameOver = false;  // the match is over
    float MovementSpeed = 256;  // local units a second
    engine::Tween CurrentMoveTween;

    void OnNewGame();
    void OnGameOver(framework::SideEnum winner);
    void OnChangeScore(engine::Vector2Int score);
    // The runner's joystick steers it: always red's, blue's only in a two-player match.
    bool ReadsJoystick() const;

    void Start() override;
    void Update() override;

  private:
    void OnArrive();
    engine::Subscriptions subs_;
};

class MazeRunner_Bot : public engine::Component {
  public:
    MazeRunner_MapData MapData;  // kept only against the bot
    // Seconds a cell of the route.
    std::map<framework::BotLevel, float> SpeedForBotDictionary{{framework::BotLevel::Easy, 0.35f},
                                                               {framework::BotLevel::Normal, 0.4f},
                                                               {framework::BotLevel::Hard, 0.45f}};
    float SpeedForBot = 0;
    engine::Tween CurrentMoveTweenForBot;
    // The route it walks now (empty when it stands).
    MazeRunner_Route CurrentRoute;

    void SetData(const MazeRunner_MapData& mapData);
    // The level's pace and one of its routes, then the walk.
    void SetWayBot();
    void MoveBot(const MazeRunner_Route& route);
    void OnChangeScore(engine::Vector2Int score);
    void OnEndGame();
    void OnNewGame();

    void Start() override;

  private:
    engine::Routine ChooseAfter(float seconds);
    void OnArrive();
    engine::Coroutine choosing_;
    bool ended_ = false;
    engine::Subscriptions subs_;
};

}  // namespace games
