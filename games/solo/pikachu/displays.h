#pragma once
// What stands around the tile-pair board: the time bar with its one revive, the hint
// button bought with a rewarded video, the line drawn along a found path, and the score.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class Pikachu_TimeLine : public engine::Component {
  public:
    float TotalTimeInput = 240;  // seconds for a board whose every cell holds a card
    float TotalTime = 0, CurrentTime = 0;
    engine::RectTransform* TimeLineBar = nullptr;  // its width shows the time left
    float FirstWidthBar = 0;                       // the bar's full width, read at start
    float CurrentWidthBar = 0;
    bool HasShowRevivePopup = false;  // a revive was taken in this game
    int TotalCard = 0, Row = 0, Column = 0;

    void Start() override;
    // Whether the countdown is running now.
    bool Counting() const { return counting_; }

  private:
    void OnSetTimeLine(int cards, int row, int column);
    void OnNewGame();
    engine::Routine StartAfterAFrame();
    engine::Routine Countdown();
    void StartCountdown();
    void StopCountdown();
    void OnRevive();
    void OnCancelRevive();
    void OnGameOver(framework::SinglePlayerWinEnum);
    void ShowBar();
    engine::Coroutine countdown_;
    bool counting_ = false;
    engine::Subscriptions subs_;
};

class Pikachu_HintButton : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    engine::Image* AdsIconImage = nullptr;
    engine::SpritePtr AdsAvailSprite, AdsNotAvailSprite;
    bool IsRewardAdsReady = true;

    void Start() override;
    void OnClick();

  private:
    void OnRewardAdsAvailable();
    void Refresh();
    engine::Subscriptions subs_;
};

class Pikachu_Line : public engine::Component {
  public:
    engine::Prefab Lr;  // the line template (a LineRenderer)

    void Start() override;

  private:
    void OnDrawLine(const std::vector<engine::Vector2>& points);
    engine::Routine ReturnLater(engine::GameObject* line);
    engine::Subscriptions subs_;
};

class Pikachu_ScoreText : public engine::Component {
  public:
    engine::Text* ScoreDisplayText = nullptr;

    void Start() override;

  private:
    void OnSetScore(int score);
    engine::Subscriptions subs_;
};

}  // namespace games
