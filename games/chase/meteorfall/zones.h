#pragma once
// Meteors: the spawner's timeline of warning zones (one every 2 seconds, two from 22
// seconds on, three from 42), each zone's fall (the meteor and its shadow come down at
// half a second, it lands at one second and is lethal until 1.3 seconds, then the zone
// goes back to the pool), and the side walls.
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "games/common/side_walls.h"

namespace games {

class MeteorFall_WarningZone;

class MeteorFall_SpawnWarningZone : public engine::Component {
  public:
    engine::Prefab WarningZone;  // the zone template, taken through the pool

    static constexpr float kPeriod = 2;         // seconds between a loop's zones
    static constexpr float kSecondLoopAt = 22;  // from the timeline's start
    static constexpr float kThirdLoopAt = 42;

    // A timeline from its beginning: one loop now, a second and a third later.
    void SpawnWarningZone();
    // A death or the end: every loop stops, the pending ones too.
    void DespawnWarningZone(bool isRedDie);
    void OnEndGame();

    void Start() override;

  private:
    engine::Routine SpawnerLoop();
    engine::Routine LoopAfter(float seconds);
    void SpawnOne();
    engine::Subscriptions subs_;
};

class MeteorFall_WarningZone : public engine::Component {
  public:
    engine::CircleCollider2D* WarningZoneCircleCollider2D = nullptr;  // lethal while it lands
    engine::GameObject* Meteor = nullptr;
    engine::GameObject* MeteorShadow = nullptr;
    // Frame 0 marks the zone, frames 1 and after are the impact.
    std::vector<engine::SpritePtr> DestroyMeteorAnimationList;
    engine::SpriteRenderer* MeteroSpriteRenderer = nullptr;
    int IndexMeteroSpriterender = 1;
    bool IsCanRunAnimation = false;
    engine::AudioClip* ReadyForFall = nullptr;
    engine::AudioClip* CollisionWithoutDinosaur = nullptr;
    engine::AudioClip* CollisionWithDinosaur = nullptr;

    static constexpr float kFallAt = 0.5f;    // the meteor shows and falls
    static constexpr float kFallTime = 0.5f;  // seconds of its fall
    static constexpr float kLandAt = 1.0f;    // lethal from here
    static constexpr float kGoneAt = 1.3f;    // to here, then back to the pool
    static constexpr float kFrameTime = 0.1f;

    // Starts the fall, timed from now.
    void ActiveMeteor();
    // Only the removal at 1.3 seconds.
    void InactiveWarningZone();

    // A dinosaur entered the lethal circle: its sound, once per dinosaur and fall. The
    // dinosaur it hits tells the zone itself, as it gives up its collider at once.
    void OnDinosaurEnter(engine::GameObject* dinosaur);

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    bool heardRed_ = false, heardBlue_ = false;
    engine::Routine ShowMeteor();
    engine::Routine Land();
    engine::Routine HideMeteor();
    engine::Routine Remove();
    engine::Routine ImpactAnimation();
    void ShowFrame(int index);
};

// Side walls just outside the visible width.
class MeteorFall_FitBorder : public FitBorder {};

}  // namespace games
