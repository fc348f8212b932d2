#pragma once
// DuetFrogs' player side: the two frogs that follow a finger each in the bottom-left and
// bottom-right quarters and catch their own side's flies, the score, the progress line
// that wins the turn, and the one revive a turn.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "games/solo/duetfrogs/flies.h"

namespace games {

// One frog's rules, written once for both frogs; `Side` is -1 for the left frog and 1
// for the right one, which mirrors every x.
template <class Fly, int Side>
class DuetFrogs_Frog : public engine::Component {
  public:
    float Ratio = 9.0f / 16.0f;
    float CatchDistanceX = 0.5f;  // half width of the catching band
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;

    static constexpr float kLineY = -2;     // the frogs' line
    static constexpr float kBandDepth = 0.4f;  // the band reaches this far below the line

    // Every frame: catches the flies of this side within the band.
    void CheckCatch();
    // A finger in this frog's quarter: the frog jumps to its x, kept over the side's three
    // fly columns, and faces it.
    void Move(engine::Vector2 touchPos);
    void OnStartCountdown();

    // Listens to the countdown, its side's new flies and its quarter of the screen.
    void Start() override;
    void Update() override { CheckCatch(); }

  protected:
    std::vector<Fly*>& Flies() { return flies_; }
    void Add(Fly* fly);
    void Place();
    std::vector<Fly*> flies_;
    engine::Subscriptions subs_;
};

class DuetFrogs_LeftFrog : public DuetFrogs_Frog<DuetFrogs_LeftFly, -1> {
  public:
    // The left flies in play.
    std::vector<DuetFrogs_LeftFly*>& LeftFlyList = flies_;
    void AddLeftFly(DuetFrogs_LeftFly* fly) { Add(fly); }
};

class DuetFrogs_RightFrog : public DuetFrogs_Frog<DuetFrogs_RightFly, 1> {
  public:
    std::vector<DuetFrogs_RightFly*>& RightFlyList = flies_;
    void AddRightFly(DuetFrogs_RightFly* fly) { Add(fly); }
};

class DuetFrogs_ScoreText : public engine::Component {
  public:
    engine::Text* ScoreText = nullptr;

    void OnStartCountdown();
    void OnSetScore(int score);
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// The progress line: one width step for each fly caught (or forgiven by a revive); the
// turn is won when every fly of the level is, counted in whole flies.
class DuetFrogs_ScoreLine : public engine::Component {
  public:
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;  // sliced, pivot at its left
    float Temp = 0;
    float Width = 0;
    float MaxWidth = 0;
    static constexpr float kHeight = 0.23f;

    void OnStartCountdown();
    void OnSetTemp(float maxWidth, float temp);
    void OnSetScore(int score);
    void Start() override;

  private:
    void Refresh();
    void OnResumeGame() { Refresh(); }
    engine::Subscriptions subs_;
};

// One revive a turn through the shared revive panel; the next miss loses.
class DuetFrogs_RevivePopup : public engine::Component {
  public:
    bool IsShowRevivePopup = false;  // this turn's revive is used
    static constexpr float kResumeDelay = 3;

    void OnNewTurn();
    void OnShowRevivePopup();
    void OnRevive();
    void OnCancelRevive();
    engine::Routine ResumeGame();
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
