#pragma once
// The fish: three kinds that swim across the lake from alternate edges, go back to the
// pool after 10 seconds unless a hook takes them, and score for the hook's side when it
// comes home; the spawner with its three clocks and the hook-to-fish test.
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace games {

class Fishing_ShootFish;

class Fishing_Fish : public engine::Component {
  public:
    static constexpr float kLifetime = 10;  // back to the pool after this unless taken

    engine::Collider2D* Collider = nullptr;
    engine::AudioClip* CatchGoldFishAudio = nullptr;  // played when a hook takes it
    engine::AudioClip* CatchNormalFishAudio = nullptr;
    engine::AudioClip* CatchToxicFishAudio = nullptr;
    int ScoreFish = 1;
    int Dir = 1;  // +1 swims toward negative x, −1 toward positive x
    float MoveSpeed = 1;
    bool IsMoving = true;
    bool IsNormalFish = false, IsGoldFish = false, IsToxicFish = false;
    bool CanGetScore = true;
    int FishID = -1;  // given at its first spawn
    bool IsEndGame = false;

    // The popup text of its kind.
    std::string ScoreText() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void OnHookHitFish(bool isRed, int id, engine::Transform* hook);
    void OnCollectFish(bool isRed, int id);

  private:
    engine::Routine BackToPool(float seconds);
    void OnEndGame(bool) { IsEndGame = true; }
    engine::Subscriptions subs_;
};

class Fishing_CreateFish : public engine::Component {
  public:
    float Ratio = 0;
    bool IsRight = false;  // the next fish comes from the left edge (shared by the kinds)
    float MinWideLake = 1, MaxWideLake = -1.4f;  // the lanes' y, local to the spawner
    float CreateFishNormalTime = 1.5f, CreateFishGoldTime = 6, CreateFishToxicTime = 4;
    engine::Prefab RightFishNormal, RightFishGold, RightFishToxic;  // from the left edge
    engine::Prefab LeftFishNormal, LeftFishGold, LeftFishToxic;     // from the right edge
    std::vector<Fishing_Fish*> FishList;                            // every fish object spawned
    Fishing_Fish* CurrentSpawnedFish = nullptr;
    int CurrentFishIndex = 0;
    Fishing_ShootFish* RedHook = nullptr;
    Fishing_ShootFish* BlueHook = nullptr;
    engine::Transform* RedHookTransform = nullptr;
    engine::Transform* BlueHookTransform = nullptr;
    float CatchRange = 0.5f;

    void Start() override;
    void Update() override;

  private:
    void OnSpawnFish();
    void OnSetHook(Fishing_ShootFish* hook, engine::Transform* at, bool isRed);
    void OnEndGame(bool);
    engine::Routine SpawnKind(float interval, const engine::Prefab* right,
                              const engine::Prefab* left);
    void Spawn(const engine::Prefab& prefab, float x, float y);
    // Whether `hook` may take `fish`: out on a shot, with nothing on it yet, and near.
    bool Takes(const Fishing_ShootFish* hook, const engine::Transform* at,
               const Fishing_Fish* fish) const;
    engine::Subscriptions subs_;
};

}  // namespace games
