#pragma once
// One fruit, a pooled object of the board. In hand it neither falls nor collides and
// follows the finger along the top; dropped, it falls, rolls and stacks, and when it
// touches a fruit of its own tier the two become one of the next tier.
#include <array>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace games {

class FruitMerge_GameController;

class FruitMerge_Fruit : public engine::Component {
  public:
    engine::Image* FruitImage = nullptr;
    engine::Image* GhostingImage = nullptr;  // gets the tier's picture; never shown
    engine::Rigidbody2D* Body = nullptr;
    engine::CircleCollider2D* Collider = nullptr;
    engine::Transform* TrajectoryPosition_1 = nullptr;  // where its aim line starts

    int Exponent = 0;  // its tier
    bool IsDrop = false;
    bool IsTouched = false;
    bool IsMerged = false;
    float RadiusFruit = 0;  // board units
    float Ratio = 0;        // the hand's reach: the right wall's x less 28
    FruitMerge_GameController* Board = nullptr;
    engine::LineRenderer* Line = nullptr;
    engine::Vector2 PosCollision;
    bool CacheCollisionSound = false;
    engine::Vector2 CacheLastPosition;
    float TriggerVelocityToPlaySound = 2;  // world units a second
    int FrameCountForCachingDistance = 5;

    void Start() override;
    void Update() override;

    // Makes a pooled fruit the fruit in hand of that tier.
    void SetFruit(int exponent, FruitMerge_GameController* board, engine::LineRenderer* line);
    // The tier's pictures at their size, and the collider to match.
    void SetTier(int exponent);
    // Let go: it falls and collides from now on.
    void MarkDropped();
    // Half the picture's height, in board units.
    float HalfHeight() const;

    void OnCollisionEnter2D(engine::Collision2D& c) override;
    void OnCollisionStay2D(engine::Collision2D& c) override { Merge(c); }

    // After `seconds`: it may merge again, or it goes back to the pool.
    void ClearMergedAfter(float seconds) { mergedFor_ = seconds; }
    void DespawnAfter(float seconds) { despawnIn_ = seconds; }
    // Nothing pending on a fruit that goes back to the pool.
    void ForgetPending() { mergedFor_ = despawnIn_ = -1; }
    // Its movement is measured afresh from where it stands (after it was placed).
    void ResetMotion();

  private:
    bool InHand() const;
    void OnStartTouching(engine::Vector2 p);
    void OnTouching(engine::Vector2 p);
    void OnStopTouching();
    void OnEndGame();
    void Merge(engine::Collision2D& c);
    void UpdateAimLine();
    void UpdateContactSound();
    engine::Subscriptions subs_;
    // The distances moved over the last frames (a ring of at most kMaxFrames).
    static constexpr int kMaxFrames = 32;
    std::array<float, kMaxFrames> moves_{};
    int moveHead_ = 0, moveCount_ = 0;
    float mergedFor_ = -1, despawnIn_ = -1;
    std::vector<engine::RaycastHit2D> hits_;
};

}  // namespace games
