#pragma once
// The cheese race's field: the one piece of cheese (eaten, it waits above the field until
// the next one is placed a second later, away from both mice), the vacuum robot that
// wanders over the field for ever, and the side walls.
#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "games/common/side_walls.h"

namespace games {

class CheeseCatcher_Cheese : public engine::Component {
  public:
    engine::AudioClip* EatCheeseAudio = nullptr;

    // A mouse reached it: the point, the sound if asked, and off the field at once.
    void OnEatChesse(bool isRed, bool isUseAudio);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class CheeseCatcher_SpawnCheese : public engine::Component {
  public:
    engine::Prefab CheesePrefab;  // the cheese, taken through the pool
    // The cheese's parent (at the world origin): the mice find the cheese as its first child.
    engine::GameObject* SpawnController = nullptr;
    float SpawnPosX = 0, SpawnPosY = 0;  // the last spot drawn
    float Ratio = 0;                     // screen width over height, measured at start
    engine::GameObject* BlueMouseTranform = nullptr;
    engine::GameObject* RedMouseTranform = nullptr;

    static constexpr float kKeepAway = 2;  // the next cheese is farther than this from a mouse
    static constexpr float kGap = 1;       // seconds from eating to the next cheese
    static constexpr int kMaxDraws = 200;  // spots tried before taking the farthest one

    void OnFirtChesseSpawn();
    void OnSpawnCheese();

    void Start() override;

  private:
    void DrawSpot();
    bool FarFromMice(engine::Vector2 spot, float& nearest) const;
    engine::Routine PlaceLater(float seconds);
    void Place();
    engine::Subscriptions subs_;
};

namespace detail {

// Something that walks straight to a destination at `Speed`, and on reaching it draws the
// next one (standing still for that frame). The two wanderers differ in where their
// destinations lie, which way they face and when they move.
class CheeseCatcherWanderer : public engine::Component {
  public:
    engine::Vector2 WayPoint;
    float Speed = 3;  // world units per second
    float Ratio = 0;  // screen width over height, measured at start

    void Update() override;

  protected:
    virtual bool Moving() const = 0;
    virtual engine::Vector2 DrawWayPoint() = 0;
    // Degrees about z, after a step.
    virtual float Facing() const = 0;
};

}  // namespace detail

// The robot wanders once play has started and never stops; bumping into it stuns a mouse
// (its collider's name holds "Vaccum"). It faces the centre of the screen.
class CheeseCatcher_VaccumRobot : public detail::CheeseCatcherWanderer {
  public:
    void Start() override;

  protected:
    bool Moving() const override;
    engine::Vector2 DrawWayPoint() override;
    float Facing() const override;
};

// Side walls just outside the visible width; the top and bottom walls stay where the
// scene put them.
class CheeseCatcher_FitBoder : public FitBorder {
  public:
    engine::GameObject* TopBorder = nullptr;
    engine::GameObject* DownBorder = nullptr;
};

}  // namespace games
