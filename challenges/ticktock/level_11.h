#pragma once
// TickTock level 11, knife throw: a log with an apple on its rim turns steadily; the player
// throws a single knife up at it and must hit the apple, which bursts into two halves
// that fly off in arcs. A knife that sticks in the wood beside the apple loses, and so
// does the clock. Only the knife can touch the apple: the log has no collider over it.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace challenges {

class TiktokChallenge_Level_11 : public engine::Component {
  public:
    static constexpr float kTurnSpeed = 72;    // degrees per second: a turn in 5 seconds
    static constexpr float kStickBelow = 360;  // the knife stops this far below the log
    static constexpr float kGravity = 10;      // world units per second squared

    engine::RectTransform* WoodRectTransform = nullptr;
    engine::Image* WoodImage = nullptr;
    engine::Image* AppleImage = nullptr;
    engine::Image* KnifeImage = nullptr;
    engine::RectTransform* KnifeRectTransform = nullptr;
    engine::Transform* AppleLeftPart = nullptr;
    engine::Transform* AppleRightPart = nullptr;
    bool CanTouch = true;  // one throw, from the start
    bool StartGame = false;
    bool IsEndGame = false;
    bool MoveParabol = false;
    int TimeRemaing = 20;
    engine::Text* TimeText = nullptr;
    engine::AudioClip* ThrowSound = nullptr;
    float TotalTime = 0;
    engine::Vector2 RightDirection{1, 1};
    engine::Vector2 LeftDirection{-1, 1};
    float Range = 3;  // the halves' launch speed, world units per second

    void Start() override;
    void Update() override;
    void OnNewGame();
    void OnStartTouching(engine::Vector2 position);
    void Hit();
    void Miss();
    bool HasEnded() const { return ended_; }

  private:
    engine::Routine CheckAfterSticking();
    bool ended_ = false;
    engine::Subscriptions subs_;
};

class TiktokChallenge_Level_11_Apple : public engine::Component {
  public:
    TiktokChallenge_Level_11* Level = nullptr;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// The level's template (registered at "TiktokChallenge/Level_11").
engine::Prefab TickTockChallengeLevel11Template();

}  // namespace challenges
