#pragma once
// DuetFrogs' flies and the timeline that lets them fall in step with the music.
//
// World units of a camera of half-height 5; r is the screen's width over its height. A
// fly starts at y = 6 and falls at FlySpeed (4 a second) to the frogs' line at y = -2 in
// two seconds, the same two seconds by which the track's start is delayed: a fly reaches
// the frogs at the moment the track has played its time in the level file.
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/texture.h"

namespace games {

// A falling fly of the left frog (pooled).
class DuetFrogs_LeftFly : public engine::Component {
  public:
    engine::Rigidbody2D* SelfRigidbody2D = nullptr;
    float Speed = 4;
    bool IsPauseGame = false;  // this fly has reported its miss
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    std::vector<engine::SpritePtr> SpriteAnimationList;
    int IndexSpriteAnimation = 0;

    // Below the frogs' catching band the fly is missed; below the screen it goes back to
    // its pool.
    static constexpr float kMissY = -2.4f;
    static constexpr float kGoneY = -5.5f;

    void OnStartCountdown();
    void OnPauseGame();
    void OnResumeGame();
    engine::Routine SetSpeed();
    engine::Routine MoveAnimation(float seconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Fall(float speed);
    engine::Subscriptions subs_;
};

// A fly of the right frog: the same in every way.
class DuetFrogs_RightFly : public DuetFrogs_LeftFly {};

// The timeline of a turn: draws the level, loads it, starts its track two seconds in and
// spawns each fly at its time.
class DuetFrogs_SpawnFly : public engine::Component {
  public:
    float Ratio = 9.0f / 16.0f;
    std::vector<float> LeftFlyPosXList;   // outer column first
    std::vector<float> RightFlyPosXList;  // outer column first
    bool IsPauseGame = true;
    float MusicTime = 0;
    int Level = 0;
    engine::AudioClip* AudioClipTemp = nullptr;
    engine::Prefab LeftFly, RightFly;  // of DuetFrogs_LeftFly, DuetFrogs_RightFly
    float MusicalNote = 0;
    int TempPosX = 0;
    float FlySpeed = 4;
    std::vector<float> DelayTimeSpawnList;
    std::vector<bool> SideList;
    std::vector<float> MusicalNoteList;

    static constexpr float kSpawnY = 6;
    static constexpr float kMusicDelay = 2;
    // The progress line's full width.
    static constexpr float kMaxWidth = 2.62f;
    static constexpr int kPreloadFlies = 12;

    void OnNewTurn();
    // The level's flies become the timeline's. A missing, empty or malformed file is one
    // log line and gives false (the lists are left empty).
    bool LoadData(int level);
    engine::Routine PlaySound();
    void SpawnFly(bool isLeft, float musicalNote);
    void OnPauseGame();
    void OnResumeGame();

    void Start() override;
    void Update() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
