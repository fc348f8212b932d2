#pragma once
// PaintFight's paint buckets: thrown from just beyond the thrower's own screen edge, they
// spin across the screen to the aim point in one second, stamp the splat there and fade
// away back into their pool.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "framework/game_config.h"

namespace games {

class PaintFight_RedBucket : public engine::Component {
  public:
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    engine::SpritePtr PaintSprite;  // the side's splat shape: where it lands
    framework::SideEnum Side = framework::SideEnum::Red;
    engine::Vector2 TargetPos;  // the point thrown at (world units)
    engine::AudioClip* ThrowEffect = nullptr;
    bool CanRotate = false;  // spinning in flight

    // The landing point: the centre of the splat stamped for a hit at TargetPos.
    engine::Vector2 LandingPoint() const;
    // The flight, started each time a bucket comes out of the pool.
    engine::Routine Moving();

    void OnEnable() override;
    void Update() override;

  private:
    void Land();
};

class PaintFight_BlueBucket : public PaintFight_RedBucket {
  public:
    PaintFight_BlueBucket() { Side = framework::SideEnum::Blue; }
};

class PaintFight_SpawnPaintBucket : public engine::Component {
  public:
    engine::Prefab RedBucket;   // a PaintFight_RedBucket
    engine::Prefab BlueBucket;  // a PaintFight_BlueBucket

    // The manager's OnThrowPaintBucket: a bucket from beyond the thrower's edge.
    void SpawnPaintBucket(framework::SideEnum side, engine::Vector2 targetPos);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
