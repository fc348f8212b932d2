#pragma once
// TickTock level 8, path blocks: blocks on a board, each with its route drawn as a line.
// A tap sends a block along its route; when every block has finished its route the level
// is won. Routes cross, so the order matters: a sent block that touches another block
// cracks and loses, and so does the clock.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace challenges {

class TiktokChallenge_Level_8_Block;

class TiktokChallenge_Level_8 : public engine::Component {
  public:
    std::vector<TiktokChallenge_Level_8_Block*> BlockList;
    int DoneCount = 0;
    int TimeRemaing = 20;
    engine::Text* TimeText = nullptr;
    bool IsEndGame = false;

    void Start() override;
    void OnNewGame();
    // A block finished its route.
    void SetDone();
    // No block takes a tap any more.
    void StopMoveBlock();
    void Lose();
    // A block whose route cannot be followed takes no part (logged by the block).
    void Refuse(TiktokChallenge_Level_8_Block* block);
    bool HasEnded() const { return ended_; }

  private:
    bool ended_ = false;
    engine::Subscriptions subs_;
};

class TiktokChallenge_Level_8_Block : public engine::Component {
  public:
    TiktokChallenge_Level_8* Level = nullptr;
    std::vector<engine::RectTransform*> TargetMoveList;  // point 0: where the block starts
    engine::RectTransform* LastPosLine = nullptr;        // where the drawn line ends
    engine::LineRenderer* Line = nullptr;
    engine::RectTransform* SelfRectTransform = nullptr;
    bool CanTouch = false;
    engine::AudioClip* MovingSound = nullptr;
    engine::AudioClip* CrackSound = nullptr;  // may be absent
    engine::Tween MoveTween;                  // the current leg
    bool Sent() const { return sent_; }

    // Seconds per leg for a route of `points` points (0: a jump).
    static float LegTime(int points);

    void Start() override;
    void OnNewGame();
    void OnStartTouching(engine::Vector2 position);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void MoveTo(int k);
    bool sent_ = false;
    bool refused_ = false;
    engine::Subscriptions subs_;
};

// The level's template (registered at "TiktokChallenge/Level_8").
engine::Prefab TickTockChallengeLevel8Template();

}  // namespace challenges
