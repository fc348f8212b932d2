#pragma once
// ShipBattle's match and its ships: the manager with both ships' health and the game's
// own events, the two ships (sailing by joystick or bot, their damage looks, the
// wrap-around at the walls, the stop at the end), the side walls and the fire pictures
// of a damaged ship.
//
// The arena wraps around: a ship that touches a wall reappears near the opposite one,
// a little inside it (0.2 units across, 0.5 up and down), so it does not touch that
// wall at once.
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "framework/game_config.h"
#include "games/common/side_walls.h"

namespace games {

class ShipBattle_Joystick;
class ShipBattle_Bot;

// One manager per scene; a second one destroys its own object.
class ShipBattle_GameManager : public engine::SceneSingleton<ShipBattle_GameManager> {
  public:
    // The ships' health at the start, lowered in place: the live health values.
    int InitScoreRed = 5;
    int InitScoreBlue = 5;
    // The match is decided: the ships stop, the bot stops (before the hub's result).
    engine::Event<> OnEndGame;
    // A side fires: every gun hears it.
    engine::Event<framework::SideEnum> OnShootBullet;
    // A health value changed: the ships update their looks.
    engine::Event<> OnSetHealth;

    // The score line shows both health values from the start of play.
    void OnNewGame();
    // One hit on the ship of `sideEnum`.
    void SetScore(framework::SideEnum sideEnum);

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool decided_ = false;
};

class ShipBattle_Red : public engine::Component {
  public:
    ShipBattle_Joystick* JoyStick = nullptr;
    float Speed = 2.4f;  // world units per second
    engine::Rigidbody2D* SelfRigidbody = nullptr;
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    // [1] the damaged look, [0] the badly damaged one.
    std::vector<engine::SpritePtr> ListSpriteShip;
    // Two fires on the ship, hidden at the start.
    std::vector<engine::GameObject*> ListFire;
    framework::SideEnum SideEnum = framework::SideEnum::Red;
    bool IsNewGame = false;
    int Health = 0;

    virtual void OnEndGame();
    virtual void OnNewGame();
    void CheckHealth();
    // Full speed along the joystick, or standing still; the bow turns to the drag.
    void Move();
    void OnSetHealth();

    void Start() override;
    void Update() override;
    // The wrap-around at the walls.
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

  protected:
    // The ship's heading: the signed angle from straight up to `v`, in degrees.
    void FaceTo(engine::Vector2 v);
    engine::Subscriptions subs_;
};

class ShipBattle_Blue : public ShipBattle_Red {
  public:
    ShipBattle_Blue() { SideEnum = framework::SideEnum::Blue; }
    ShipBattle_Bot* ShipBattleBot = nullptr;  // steers it against the bot

    // Faces down the screen at the countdown.
    void OnStartCountDown();
    void OnEndGame() override;
    // Sails by the bot's target (bot.cpp).
    void Bot();

    void Start() override;
    void Update() override;
};

// The side walls, half a unit outside the visible width; the top and bottom walls stay
// where the scene puts them.
class ShipBattle_FitBoder : public FitBorder {
  public:
    ShipBattle_FitBoder() { Margin = 0.5f; }
    engine::GameObject* TopBorder = nullptr;
    engine::GameObject* DownBorder = nullptr;
};

// A fire on a damaged ship: its pictures in turn every 0.1 s while it is shown.
class ShipBattle_Fire : public engine::Component {
  public:
    engine::SpriteRenderer* SelfSpriteRenderer = nullptr;
    std::vector<engine::SpritePtr> ListSpritrFire;
    int IndexRedSpriteRenderer = 0;

    void OnEnable() override;

  private:
    engine::Routine AnimationFire(float seconds);
};

}  // namespace games
