#pragma once
// SnowballFight's match: the manager with both sides' hits and the game's own events,
// the snowballs brought in for each side, the yetis in the screen's corners and the
// borders far outside it, the camera shake on every hit and the pooled hit effects.
#include "engine/camera_shake.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "games/common/side_walls.h"

namespace games {

// One manager per scene; a second one destroys its own object.
class SnowballFight_GameManager : public engine::SceneSingleton<SnowballFight_GameManager> {
  public:
    int RedScores = 0;
    int BlueScores = 0;
    int WinScores = 10;

    // A snowball for red (true) or blue (false) is wanted.
    engine::Event<bool> OnSpawnSnow;
    // Right after the match's one result: no more snowballs.
    engine::Event<> OnEndGame;
    // Every hit that counts.
    engine::Event<> OnShakeCamera;
    // A snowball burst on a yeti or on the other snowball: where, turned how, whose.
    engine::Event<engine::Vector3, engine::Quaternion, bool> OnSnowballFX;

    // The score line at 0 • 0 and one snowball for each side.
    void StartGame();
    // One hit, for red when `isRed`. Once a side has won, hits change nothing.
    void SetScore(bool isRed);
    void SpawnSnow(bool isRed) { OnSpawnSnow.Raise(isRed); }
    bool IsMatchOver() const { return isMatchOver_; }

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool isMatchOver_ = false;
};

// Brings each side's snowball in, from just outside the middle of its edge.
class SnowballFight_SpawnSnow : public engine::Component {
  public:
    engine::Prefab RedSnow;
    engine::Prefab BlueSnow;
    bool IsEndGame = false;

    void SpawnSnow(bool isRed);
    void OnEndGame() { IsEndGame = true; }
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// The yetis just inside the screen's four corners and the borders well outside it, by
// the screen's shape: the side borders 4 units out, the top and bottom ones at ±9.
class SnowballFight_FitYeti : public FitBorder {
  public:
    engine::GameObject* LeftRed = nullptr;
    engine::GameObject* RightRed = nullptr;
    engine::GameObject* LeftBlue = nullptr;
    engine::GameObject* RightBLue = nullptr;
    engine::GameObject* TopBorder = nullptr;
    engine::GameObject* BottomBorder = nullptr;

    SnowballFight_FitYeti();
    void Start() override;
};

// A short, strong shake of the camera on every hit.
class SnowballFight_CameraFX : public engine::CameraShake {
  public:
    SnowballFight_CameraFX();
    void OnShakeCamera() { Shake(); }
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// Puts a burst of snow where a snowball ended, in the thrower's colour.
class SnowballFight_SpawnSnowballFX : public engine::Component {
  public:
    engine::Prefab RedSnowballFX;
    engine::Prefab BlueSnowballFX;

    void OnSnowballFX(engine::Vector3 position, engine::Quaternion rotation, bool isRed);
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

// A pooled burst: three pieces of snow fly apart along the effect's own axes and fade,
// and the effect goes back to its pool a second after it was shown.
class SnowballFight_RedSnowballFX : public engine::Component {
  public:
    engine::GameObject* BigSnowballFX = nullptr;
    engine::GameObject* MediumSnowballFX = nullptr;
    engine::GameObject* SmallSnowballFX = nullptr;
    engine::SpriteRenderer* BigSnowballSpriteRenderer = nullptr;
    engine::SpriteRenderer* MediumSnowballSpriteRenderer = nullptr;
    engine::SpriteRenderer* SmallSnowballSpriteRenderer = nullptr;
    float Alpha = 1;  // world units: how far the pieces fly

    void OnEnable() override;
};

// The blue burst: the same, from a template of its own.
class SnowballFight_BlueSnowballFX : public SnowballFight_RedSnowballFX {};

}  // namespace games
