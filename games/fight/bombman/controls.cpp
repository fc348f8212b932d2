/*
 * Forwards a bomb press to the scene's manager; without one, nothing happens.
 */
#include "games/fight/bombman/controls.h"

#include "games/fight/bombman/grid.h"

namespace games {

void BombMan_Red_Attack_Button::Attack() {
    if (auto* gm = BombMan_Manager()) gm->OnAttack.Raise(side);
}

}  // namespace games
