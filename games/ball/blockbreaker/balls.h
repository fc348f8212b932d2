#pragma once
// The balls: one of each colour, launched from the middle of its side toward its own
// paddle, bounced off the paddles and the bricks of its own colour at a speed that grows
// for its first minute, nudged now and then, and brought back a second after it leaves.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "framework/game_config.h"

namespace games {

class BlockBreaker_SpawnBreaker;

class BlockBreaker_Ball : public engine::Component {
  public:
    bool IsRedBall = true;                // breaks red bricks and counts for red
    bool IsVelocityRed = true;            // launched downward (red) or upward (blue)
    bool IsSetActive = false;             // the launch has been given
    float Speed = 4;                      // off paddles and bricks
    float TimeCounter = 0;                // toward the next speed step
    float CountTime = 15;                 // to the next nudge
    bool IsSetVelocity = false;           // the nudge of this period has been given
    engine::Transform* Player = nullptr;  // its side's paddle
    BlockBreaker_SpawnBreaker* SpawnBreaker = nullptr;
    engine::Rigidbody2D* Rb2D = nullptr;
    engine::SpriteRenderer* SpriteRendererBall = nullptr;
    engine::AudioClip* TiengBongChamBoder = nullptr;    // a side wall
    engine::AudioClip* TiengBongChamBreaker = nullptr;  // a brick
    engine::AudioClip* TiengBongChamPlayer = nullptr;   // a paddle

    static constexpr float kLaunchSpeed = 5;
    static constexpr float kMaxSpeed = 6;  // the speed steps stop past it
    static constexpr float kSpeedStep = 0.04f;
    static constexpr float kHitRange = 0.4f;  // a brick is hit within this in x and y

    void SetData(BlockBreaker_SpawnBreaker* spawnBreaker, bool isVelocityRed, bool isRed,
                 bool isSetActive, engine::Transform* redPlayer, engine::Transform* bluePlayer,
                 engine::SpritePtr sprite);
    void MirrorReflection(engine::Vector2 direction);
    framework::SideEnum Side() const {
        return IsRedBall ? framework::SideEnum::Red : framework::SideEnum::Blue;
    }

    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void HitBricks();
    void Nudge();
};

class BlockBreaker_SpawnBall : public engine::Component {
  public:
    static constexpr float kStartY = 2.5f;  // balls start at (0, ±2.5)
    static constexpr float kRespawnDelay = 1;

    engine::Prefab BallPrefab;
    BlockBreaker_SpawnBreaker* SpawnBreaker = nullptr;
    engine::Transform* RedPlayer = nullptr;
    engine::Transform* BluePlayer = nullptr;
    engine::SpritePtr SpriteRedBall, SpriteBlueBall;
    std::vector<BlockBreaker_Ball*> BallList;  // the two balls of the start

    void Start() override;

  private:
    void OnNewGame();
    void OnEndGame();
    void OnSpawnRed() { StartCoroutine(Respawn(true)); }
    void OnSpawnBlue() { StartCoroutine(Respawn(false)); }
    engine::Routine Respawn(bool red);
    BlockBreaker_Ball* SpawnOne(bool red);
    engine::Subscriptions subs_;
    bool ended_ = false;
};

}  // namespace games
