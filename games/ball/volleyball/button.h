#pragma once
// The volleyball hit buttons, one per side, over the shared cooldown button: any finger
// held anywhere on the side's half presses it whenever its cooldown has run out, and the
// cooldown shows as a radial wipe. Blue's hides against the bot.
#include "games/common/action_button.h"

namespace games {

class Volleyball_ButtonSkill : public ActionButton {
  public:
    Volleyball_ButtonSkill();
    framework::SideEnum Side = framework::SideEnum::Red;
    float& MoveCooldown = Cooldown;  // seconds between presses

    void Start() override;
    // Every frame a finger stays on the half.
    void OnTouchScreen(engine::Vector2 touchPosition) override;
    // A press: the side's players strike if they can, then the ball's jump.
    void ClickButton();
    void HitBall();
};

}  // namespace games
