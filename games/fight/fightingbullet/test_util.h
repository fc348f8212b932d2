#pragma once
// Test support for FightingBullet: the scene opened as from the home list, the menu
// pressed as a player would, taps on the lane buttons, the lanes, spawners and bars by
// path, and a few fixture hands: which chicken goes next, and a chicken put down at a
// place in its lane.
#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/common/testing/two_player_app.h"
#include "games/fight/fightingbullet/chickens.h"
#include "games/fight/fightingbullet/game_manager.h"
#include "games/fight/fightingbullet/lanes.h"
#include "games/fight/fightingbullet/scene.h"
#include "games/fight/fightingbullet/spawners.h"

namespace games::testing {

class FightingBulletApp : public TwoPlayerGameApp {
  public:
    explicit FightingBulletApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kFightingBulletScene, RegisterFightingBulletScene, seed) {}

    FightingBullet_GameManager* Gm() const { return FightingBullet_GameManager::Instance(); }
    FightingBuller_StadiumLine* Lane(int i) const {
        return Find<FightingBuller_StadiumLine>("FightingBullet/Lane" + std::to_string(i));
    }
    FightingBullet_SpawnChicken* Spawner(bool red) const {
        return red ? static_cast<FightingBullet_SpawnChicken*>(
                         Find<FightingBullet_SpawnRedChicken>("FightingBullet/SpawnRedChicken"))
                   : Find<FightingBullet_SpawnBlueChicken>("FightingBullet/SpawnBlueChicken");
    }
    FightingBullet_LineCorn* Corn(bool red) const {
        return Find<FightingBullet_LineCorn>(std::string("FightingBullet/") +
                                             (red ? "RedEnd/RedCorn" : "BlueEnd/BlueCorn"));
    }
    std::vector<FightingBullet_Chicken*>& Reds(int lane) const {
        return Lane(lane)->ListChickenLine1Red;
    }
    std::vector<FightingBullet_Chicken*>& Blues(int lane) const {
        return Lane(lane)->ListChickenLine1Blue;
    }

    // A player's tap on a lane's button at their end.
    bool Tap(bool red, int lane) {
        return ClickButton(std::string("FightingBullet/Button") + (red ? "Red" : "Blue") + "Line" +
                           std::to_string(lane));
    }
    // Fixture: the next chicken of a side is of `kind` and the cooldown has run out, then
    // the player taps (and a frame passes). Answers the chicken sent, or null.
    FightingBullet_Chicken* Send(bool red, int lane, ChickenEnum kind = ChickenEnum::Small) {
        FightingBullet_SpawnChicken* s = Spawner(red);
        s->Queue[0] = kind == ChickenEnum::Big      ? &s->Big
                      : kind == ChickenEnum::Normal ? &s->Normal
                                                    : &s->Small;
        s->CooldownTimer = FightingBullet_SpawnChicken::kCooldown + 0.01f;
        const size_t before = (red ? Reds(lane) : Blues(lane)).size();
        if (!Tap(red, lane)) return nullptr;
        Step();  // a chicken made in a frame hears the game's events from the next one
        auto& list = red ? Reds(lane) : Blues(lane);
        return list.size() > before ? list.back() : nullptr;
    }
    // Fixture: a chicken moved to a height of its lane (canvas units from the centre).
    static void PutAt(FightingBullet_Chicken* c, float y) {
        const engine::Vector3 p = c->transform()->LocalPosition();
        c->transform()->SetLocalPosition({p.x, y, 0});
    }
    static float Y(const FightingBullet_Chicken* c) { return c->transform()->LocalPosition().y; }
};

}  // namespace games::testing
