#pragma once
// Around the board: the score text, and the touch that turns the whole screen's taps into
// board units.
#include "engine/event.h"
#include "engine/ui.h"

namespace games {

class Line98_ScoreText : public engine::Component {
  public:
    engine::Text* ScoreText = nullptr;
    void Start() override;
    void Show(int score);

  private:
    void ShowZero() { Show(0); }
    engine::Subscriptions subs_;
};

class Line98_Touch : public engine::Component {
  public:
    bool IsMatchWidth = false;  // the canvas fits the screen by its width
    void Start() override;
    void OnStartTouching(engine::Vector2 pos);

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
