#pragma once
// PaintFight's match: each side throws paint at the other side's half of one picture;
// a side's score is the percentage of that half its paint covers. A side at 100 wins at
// once; otherwise the timer ends the match after a minute and the higher percentage
// wins (equal percentages draw). The manager holds the scores, the game's own events
// and the one "the match has ended" flag that both ways to end share.
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class PaintFight_GameManager : public engine::SceneSingleton<PaintFight_GameManager> {
  public:
    int RedScores = 0;   // red's percentage, 0 to 100
    int BlueScores = 0;  // blue's percentage, 0 to 100
    // A side throws a bucket at a target point (world units).
    engine::Event<framework::SideEnum, engine::Vector2> OnThrowPaintBucket;
    // A bucket of that side landed at its target.
    engine::Event<framework::SideEnum, engine::Vector2> OnPaint;
    // The game's own end signal (the timer stops, the joysticks rest).
    engine::Event<> OnGameOver;
    // Set once, by 100 % or by the timer, with the match's only result.
    bool IsGameOver = false;

    // Records a side's percentage, shows both on the score line, and ends the match
    // when one reaches 100 (the hub's result first, then the game's own end).
    void SetScore(framework::SideEnum side, int score);
    // Time is up: the game's own end first, then the hub's result by the percentages.
    void EndGame();
};

// The match clock: whole seconds left, "59" ... "10", "09" ... "00"; the match ends in
// the frame that shows "00".
class PaintFight_Time : public engine::Component {
  public:
    engine::Text* TimeText = nullptr;
    float TimePlayFloat = 60;  // seconds left
    int TimePlay = 60;         // whole seconds left
    bool IsStart = false;      // the clock runs

    void OnTime();      // the hub's OnNewGame: starts
    void OnGameOver();  // the manager's: stops

    void Start() override;
    void Update() override;

  private:
    void ShowTime();
    int shown_ = -1;  // the value on screen, so the text is only rewritten when it changes
    engine::Subscriptions subs_;
};

}  // namespace games
