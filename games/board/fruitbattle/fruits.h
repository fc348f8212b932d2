#pragma once
// The merge duel's fruits. A fruit starts as its board's held fruit: it hangs still at
// the top, follows its player's finger (or the bot) sideways with an aim line down the
// board, and drops when the finger lifts. Two fruits of one tier that touch merge: the
// higher one grows a tier, the other is thrown over to the other board, bursts there and
// takes health from the other side.
#include <array>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace games {

class FruitBattle_Player;

// The distances a fruit moved in its last frames, oldest first, at most `N` kept: a
// queue that never allocates.
template <int N>
class FruitBattle_DistanceQueue {
  public:
    void Enqueue(float d) {
        if (count_ == N) Dequeue();
        items_[static_cast<size_t>((first_ + count_) % N)] = d;
        ++count_;
    }
    float Dequeue() {
        const float d = items_[static_cast<size_t>(first_)];
        first_ = (first_ + 1) % N;
        --count_;
        return d;
    }
    int Count() const { return count_; }
    float Sum() const {
        float s = 0;
        for (int i = 0; i < count_; ++i) s += items_[static_cast<size_t>((first_ + i) % N)];
        return s;
    }

  private:
    std::array<float, N> items_{};
    int first_ = 0, count_ = 0;
};

class FruitBattle_Fruit : public engine::Component {
  public:
    engine::Image* FruitImage = nullptr;
    engine::Transform* TrajectoryPosition_1 = nullptr;  // the aim ray's start
    engine::Rigidbody2D* Rigid = nullptr;
    engine::CircleCollider2D* Collider = nullptr;
    engine::LineRenderer* AimLine = nullptr;
    int Exponent = 0;
    int GravityScaleValue = 0;
    bool IsDrop = false;
    bool IsTouched = false;
    float Ratio = 0;  // the held fruit's side limit: BorderRight's x + 28
    FruitBattle_Player* Player = nullptr;
    float RadiusFruit = 0;
    bool IsRed = true;
    engine::Prefab CrushedFruitEffect;
    engine::Vector2 PosCollision;
    bool IsMerged = false;
    bool CacheCollisionSound = false;
    engine::Vector2 CacheLastPosition;
    static constexpr int FrameCountForCachingDistance = 5;
    FruitBattle_DistanceQueue<FrameCountForCachingDistance> MoveDistanceQueue;
    float TriggerVelocityToPlaySound = 2;  // world units a second

    static constexpr float kBorderMargin = 28;
    static constexpr float kAimLength = 99;
    static constexpr float kNoHitY = -3.8f;
    static constexpr float kThrowDistance = 600;
    static constexpr float kThrowSeconds = 0.5f;
    static constexpr float kBurstFade = 1;
    static constexpr float kMergeGuardSeconds = 0.05f;

    void Start() override;
    void OnDestroy() override {}
    void Update() override;
    virtual void SetFruit(int exponent, FruitBattle_Player* board, engine::LineRenderer* aimLine,
                          bool isRed);
    virtual void SetComboAndEffectScore() {}
    virtual void DesSpawnFruit(FruitBattle_Fruit* thrown);

    void OnStartTouching(engine::Vector2 touchPos);
    void OnTouching(engine::Vector2 touchPos);
    void OnStopTouching();
    void OnEndGame();
    // The drop of the held fruit, the player's and the bot's.
    void DropFruit();

    void MergeFruit();
    void ResetFruit();
    void SpawnCrushedFruitEffect();
    void ShowTrajectory();
    void HideTrajectory();
    void SetTrajectoryPosition();
    void SetColorTrajectory();
    void CheckSoundCollider();
    engine::Routine DelaySetIsMerge();

    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;

  protected:
    // Which events the fruit hears, fixed at its first start (pooled copies keep them).
    virtual void Subscribe() {}
    void SubscribeTouches(bool redHalf);
    engine::Subscriptions subs_;

  private:
    void CheckMerge(engine::GameObject* other);
    void ApplyPicture();
    std::vector<engine::RaycastHit2D> hits_;  // the aim ray's, kept between frames
};

class FruitBatlle_RedFruit : public FruitBattle_Fruit {
  public:
    void SetComboAndEffectScore() override;

  protected:
    void Subscribe() override;
};

class FruitBattle_FruitBlue : public FruitBattle_Fruit {
  public:
    engine::Tween BotMove;
    void SetComboAndEffectScore() override;
    // The bot's move: the held fruit slides over its target in `timeMove` and drops.
    void OnBotDropFruit(float timeMove);

  protected:
    void Subscribe() override;
};

// A thrown fruit's burst on the other board: the burst picture, its juice and the damage.
class FruitBattle_CrushedFruitEffect : public engine::Component {
  public:
    engine::Image* FruitImage = nullptr;
    engine::Image* WaterImage = nullptr;
    engine::Text* Score = nullptr;
    engine::Color Red, Blue;  // the text's colour on the side it hits

    void SetEffect(engine::SpritePtr fruitImage, engine::SpritePtr waterImage, int score,
                   float timeFade, bool isRed);
};

}  // namespace games
