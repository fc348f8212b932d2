#pragma once
// Test support for Yabusame: the scene opened as from the home list and its parts.
#include <vector>

#include "engine/object.h"
#include "games/common/testing/two_player_app.h"
#include "games/fight/yabusame/arrows.h"
#include "games/fight/yabusame/game_manager.h"
#include "games/fight/yabusame/riders.h"
#include "games/fight/yabusame/scene.h"

namespace games::testing {

inline constexpr engine::Vector2 kRedShoot{1.4f, -4.15f};
inline constexpr engine::Vector2 kBlueShoot{-1.4f, 4.15f};
enum YabusameFinger { RedShootFinger = 1, BlueShootFinger = 2 };

class YabusameApp : public TwoPlayerGameApp {
  public:
    explicit YabusameApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kYabusameScene, RegisterYabusameScene, seed) {}

    Yabusame_GameManager* Gm() const { return Yabusame_GameManager::Instance(); }
    Yabusame_Red* Red() const { return Find<Yabusame_Red>("Riders/RedRider"); }
    Yabusame_Blue* Blue() const { return Find<Yabusame_Blue>("Riders/BlueRider"); }
    Yabusame_AttackButton* Button(bool red) const {
        return Find<Yabusame_AttackButton>(red ? "RedShootButton" : "BlueShootButton");
    }
    // Every arrow made so far, pooled ones too.
    static std::vector<Yabusame_RedArrow*> Arrows() {
        return engine::FindObjectsOfType<Yabusame_RedArrow>(true);
    }
    // The arrows of a side in flight (released, not yet stopped).
    static std::vector<Yabusame_RedArrow*> Flying(framework::SideEnum side) {
        std::vector<Yabusame_RedArrow*> out;
        for (auto* a : Arrows())
            if (a->Side == side && a->IsMove && a->Speed > 0 &&
                a->gameObject()->ActiveInHierarchy())
                out.push_back(a);
        return out;
    }
};

}  // namespace games::testing
