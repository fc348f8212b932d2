#pragma once
// The cat-chase field: the trap groups (one of three shown at a time, a new draw every
// trap turn), the traps that catch a mouse (the match is lost) or the cat (it is gone for
// 5 seconds), and the side walls just outside the screen's width.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "games/common/side_walls.h"

namespace games {

class AssaultSurvivor_SpawnTrap : public engine::Component {
  public:
    std::vector<engine::GameObject*> ListGroupTrap;  // three groups; their children are traps
    std::vector<engine::Transform*> ListPostTrap;    // the traps of the group shown, in order
    int NumberGroupTrap = 0;                         // the group drawn last
    engine::GameObject* Cat = nullptr;
    engine::GameObject* WarningSpawnCat = nullptr;  // shown while the cat is away

    void Start() override;
    // At the countdown and at every trap turn: the cat pauses, a group is drawn and shown
    // with every trap in it (sprung ones come back), the others hidden.
    void OnSpawnTrap();
    void OnSpawnCat();
    void OnWarningSpawnCat(bool show);
    // 5 seconds, then the cat is back, the warning hides and the cat pauses.
    engine::Routine SpawnCat();

  private:
    engine::Subscriptions subs_;
};

class AssaultSurvivor_Trap : public engine::Component {
  public:
    engine::SpritePtr TrapOnSprite;  // the sprung picture, kept from then on
    engine::SpriteRenderer* Renderer = nullptr;
    engine::AudioClip* SoundChamBay = nullptr;  // a mouse caught

    // A mouse in it loses the match; the cat in it is gone for a while.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// The side walls half a unit outside the screen's width; the top and bottom walls stay
// where the scene put them.
class AssaulitSurvivor_FitBoder : public FitBorder {
  public:
    engine::GameObject* TopBorder = nullptr;   // left where the scene put it
    engine::GameObject* DownBorder = nullptr;  // likewise
    AssaulitSurvivor_FitBoder() { Margin = 0.5f; }
};

}  // namespace games
