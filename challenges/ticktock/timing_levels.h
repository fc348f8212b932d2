#pragma once
// TickTock levels 2, 3, 4 and 12, one design: something moves back and forth without end,
// the player has a single tap, and the tap is judged by where the moving thing is at that
// instant. A good tap plays a success sequence and wins; a bad one loses (in level 2 and 3
// after a failure sequence). A 30-second clock loses the level if it runs out first.
//
//   2  a marker slides along a bar under a dancer, who leans to it
//   3  a screwdriver slides over a nail and drives it in
//   4  a razor slides up and down past a tuft of hair and shaves it
//   12 a claw swings and slides over a teddy and picks it up
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace challenges {

class OneTapTimingLevel : public engine::Component {
  public:
    bool IsNewGame = false;  // play runs and the tap is still free
    int Time = 30;           // seconds
    engine::Text* TimeText = nullptr;
    engine::Tween CurrentTween;  // the endless movement

    void Start() override;
    void OnNewGame();
    void OnStartTouching(engine::Vector2 position);
    bool HasEnded() const { return ended_; }

  protected:
    // Before play: what the clock shows (nothing by default).
    virtual void ShowClockBeforePlay() {}
    // As play starts, before the clock's first step.
    virtual void OnPlayStarts() {}
    virtual void StartMovement() = 0;
    // At the tap: the movement stops where it is.
    virtual void StopMovement() { CurrentTween.Kill(); }
    // The member's test and its success or failure sequence, ending with End.
    virtual void Judge() = 0;
    void End(bool win);
    // A sequence that dies with the level's copy.
    engine::Sequence NewSequence();
    void PlaySound(engine::AudioClip* clip);

  private:
    bool ended_ = false;
    engine::Subscriptions subs_;
};

class GameController_TickTockChallenge_level_2 : public OneTapTimingLevel {
  public:
    engine::Transform* TartgetObject = nullptr;
    engine::Transform* Triangle = nullptr;
    engine::Transform* Dervo = nullptr;
    float TimeMove = 0.9f;
    float DistanceCheck = 0.25f;  // world units
    engine::AudioClip* HandClapSound = nullptr;
    static constexpr float kSweepEnd = -380;
    // The lean of a miss at world distance `d`: −45 × d degrees, from −30 to −60.
    static float MissAngle(float d);
    void RotateDervo();

  protected:
    void ShowClockBeforePlay() override;
    void StartMovement() override;
    void Judge() override;
};

class GameController_TickTockChallenge_Level_3 : public OneTapTimingLevel {
  public:
    engine::Transform* Screwdriver = nullptr;
    engine::Transform* Nail = nullptr;
    engine::Transform* Target = nullptr;
    engine::Transform* ScrewdriverAndNail = nullptr;
    engine::GameObject* Hint = nullptr;
    float LimitLeft = -380;
    float TimeMove = 0.9f;
    float DistanceCheck = 0.2f;
    engine::AudioClip* ScrewdriverSound = nullptr;
    static constexpr float kDriveY = -0.12f;  // the screwdriver's tip on the nail (world)
    static constexpr float kDrivenY = -0.9f;  // the holder's end (world)

  protected:
    void StartMovement() override;
    void Judge() override;

  private:
    engine::Routine Shake();
    engine::Coroutine shake_;
};

class GameController_TickTockChallenge_Level_4 : public OneTapTimingLevel {
  public:
    engine::Transform* Razor = nullptr;
    engine::Transform* RazorRoot = nullptr;  // moves with the razor
    engine::GameObject* Hair = nullptr;
    engine::Transform* Target = nullptr;
    engine::GameObject* Hint = nullptr;
    float LimitDown = -420;
    float TimeMove = 0.9f;
    float DistanceCheck = 0.2f;
    engine::AudioClip* RazorSound = nullptr;
    void CutHair();

  protected:
    void OnPlayStarts() override;
    void StartMovement() override;
    void Judge() override;
};

class GameController_TickTockChallenge_Level_12 : public OneTapTimingLevel {
  public:
    engine::RectTransform* Rope = nullptr;  // its height is the rope's length
    engine::Transform* Claw = nullptr;      // slides
    engine::Transform* Claw_0 = nullptr;    // the head that goes down
    engine::Transform* Claw_Left = nullptr;
    engine::Transform* Claw_Right = nullptr;
    engine::Transform* NodeRotate = nullptr;  // the swinging joint
    engine::GameObject* Hint = nullptr;
    engine::Transform* Teddy = nullptr;
    static constexpr float kCatch = 100;  // |local x| of the claw that still catches
    void ClawMoveDown();

  protected:
    void ShowClockBeforePlay() override;
    void StartMovement() override;
    void StopMovement() override;
    void Judge() override;

  private:
    engine::Routine Swing();
    engine::Tween swing_;
};

// The templates (registered at "TiktokChallenge/Level_{2, 3, 4, 12}").
engine::Prefab TickTockChallengeLevel2Template();
engine::Prefab TickTockChallengeLevel3Template();
engine::Prefab TickTockChallengeLevel4Template();
engine::Prefab TickTockChallengeLevel12Template();

}  // namespace challenges
