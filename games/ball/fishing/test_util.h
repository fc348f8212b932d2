#pragma once
// Test support for Fishing: the scene opened as from the home list, the hooks, the
// spawner and its fish at hand, and fish put where a test needs them.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "games/ball/fishing/fish.h"
#include "games/ball/fishing/game_manager.h"
#include "games/ball/fishing/hooks.h"
#include "games/ball/fishing/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class FishingApp : public TwoPlayerGameApp {
  public:
    explicit FishingApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kFishingScene, RegisterFishingScene, seed, width, height) {}

    Fishing_GameManager* Gm() const { return Fishing_GameManager::Instance(); }
    Fishing_CreateFish* Spawner() const { return Find<Fishing_CreateFish>("Fishing_CreateFish"); }
    Fishing_ShootFish* Hook(bool red) const {
        return Find<Fishing_ShootFish>(red ? "RedHookPivot/RedHook" : "BlueHookPivot/BlueHook");
    }
    std::vector<Fishing_Fish*> ShownFish() const {
        std::vector<Fishing_Fish*> out;
        for (Fishing_Fish* f : Spawner()->FishList)
            if (f->gameObject()->ActiveInHierarchy()) out.push_back(f);
        return out;
    }
    static engine::Vector2 Pos(const engine::Component* c) {
        const engine::Vector3 p = c->transform()->Position();
        return {p.x, p.y};
    }
    static engine::Vector2 Pos(const engine::Transform* t) {
        const engine::Vector3 p = t->Position();
        return {p.x, p.y};
    }
    // A fish of the scene's, held still at `at` until a hook takes it.
    Fishing_Fish* FishAt(engine::Vector2 at) {
        Fishing_Fish* f = ShownFish().empty() ? nullptr : ShownFish().front();
        if (f) f->transform()->SetPosition({at.x, at.y, 0});
        return f;
    }
    // Steps until the first fish is in the lake.
    bool WaitForFish(double seconds = 3) {
        return StepUntil([&] { return !ShownFish().empty(); }, seconds);
    }
};

}  // namespace games::testing
