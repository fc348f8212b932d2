#pragma once
// The action button of the arena fights: a square around the button's world position,
// tested on the per-frame touching event of a quarter, so a finger held on a ready
// button acts again each time the cooldown runs out. The cooldown shows as a radial
// wipe: the material value "_ClipAngle" is (1 − max(remaining / cooldown, 0)) × 360,
// a full circle when ready. Without a cooldown the button acts in every frame of a
// held touch and draws no wipe.
//
// A game's button class derives from it, sets the region, the cooldown and the
// bot-mode rule in its constructor and gives the action in Act() (and, for a button
// that can be closed, the rule in IsOpen()).
#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "framework/game_config.h"
#include "games/common/joystick.h"

namespace games {

inline const std::string kClipAngle = "_ClipAngle";

// (1 − max(remaining / cooldown, 0)) × 360; 360 when there is no cooldown.
float CooldownWipeAngle(float remaining, float cooldown);

class ActionButton : public engine::Component {
  public:
    float ButtonRadius = 0.5f;  // world units: half the side of the square
    framework::TouchRegionType Region = framework::TouchRegionType::RedRight;
    // A second region heard the same way (a button open to both quarters of a half, one
    // finger in each).
    std::optional<framework::TouchRegionType> SecondRegion;
    JoystickBindTime BindAt = JoystickBindTime::StartCountdown;
    bool HideInBotMode = false;  // a blue button (see FixedJoystick)

    bool HasCooldown = true;
    float Cooldown = 2;       // seconds
    float CooldownTimer = 0;  // seconds left; keeps falling below 0 while ready
    // The wipe's renderer (optional).
    engine::Renderer* CooldownLayer = nullptr;

    // Every frame a finger stays in the region.
    virtual void OnTouchScreen(engine::Vector2 touchPosition);
    bool InSquare(engine::Vector2 touchPosition) const;
    bool IsReady() const { return !HasCooldown || CooldownTimer <= 0; }
    // A closed button refuses presses without starting its cooldown (a game's own rule:
    // the match is over, the actor is busy). Open unless the game's button says so.
    virtual bool IsOpen() const { return true; }
    // Acts when ready and open, and starts the cooldown.
    void Press();

    // The right quarter of `side`'s half; a blue button also hides against the bot.
    // (For games that set their side in the scene.)
    void UseSideQuarter(framework::SideEnum side);

    void BindTouch();
    void UnbindTouch();
    bool IsBound() const { return bound_; }

    void Start() override;
    void Update() override;

  protected:
    // What the button does.
    virtual void Act() {}
    void OnStartCountdown();

  private:
    bool bound_ = false;
    engine::Subscriptions subs_, touchSubs_;
};

}  // namespace games
