#pragma once
// Test support for the merge duel: the scene opened as from the home list, the boards,
// the held fruits and the overflow lines at hand, fingers that slide and drop as a
// player does, and fruits put on a board between frames.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/game_config.h"
#include "games/board/fruitbattle/boards.h"
#include "games/board/fruitbattle/fruits.h"
#include "games/board/fruitbattle/game_manager.h"
#include "games/board/fruitbattle/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class FruitBattleApp : public TwoPlayerGameApp {
  public:
    explicit FruitBattleApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kFruitBattleScene, RegisterFruitBattleScene, seed, width, height) {}

    FruitBattle_GameManager* Gm() const { return FruitBattle_GameManager::Instance(); }
    FruitBattle_Player* Board(bool red) const {
        return Find<FruitBattle_Player>(std::string("FruitBattleCanvas/PlayArea/PlayZone/") +
                                        (red ? "RedBoard" : "BlueBoard"));
    }
    FruiBattle_MidLine* Line(bool red) const {
        const std::string side = red ? "Red" : "Blue";
        return Find<FruiBattle_MidLine>("FruitBattleCanvas/PlayArea/PlayZone/" + side + "Board/" +
                                        side + "MidLine");
    }
    // The board's held fruit (null in the second after a drop).
    FruitBattle_Fruit* Held(bool red) const {
        auto* b = Board(red);
        if (!b) return nullptr;
        for (FruitBattle_Fruit* f : b->FruitList)
            if (!f->IsDrop) return f;
        return nullptr;
    }
    // A board point (its own canvas units) as a world point.
    engine::Vector2 World(bool red, engine::Vector2 local) const {
        return engine::Vector2(Board(red)->transform()->TransformPoint({local.x, local.y, 0}));
    }
    int Finger(bool red) const { return red ? 1 : 2; }

    // The side's finger lands in its half, slides to the board's x and lifts.
    void DropAt(bool red, float x) {
        const engine::Vector2 at = World(red, {x, 0});
        Touch(Finger(red)).DownWorld(World(red, {0, 0}));
        Step();
        Touch(Finger(red)).MoveToWorld(at);
        Step();
        Touch(Finger(red)).Up();
        Step();
    }
    // A fruit of `tier` as if dropped earlier, put at a board point (its own canvas
    // units): falling, listed before the held fruit, and no next fruit asked for.
    FruitBattle_Fruit* Place(bool red, int tier, engine::Vector2 local) {
        FruitBattle_Player* b = Board(red);
        FruitBattle_Fruit* held = Held(red);
        b->SpawnFruit(tier);
        FruitBattle_Fruit* f = b->FruitList.back();
        f->transform()->SetLocalPosition({local.x, local.y, 0});
        f->Collider->SetEnabled(true);
        f->GravityScaleValue = red ? 1 : -1;
        f->Rigid->SetGravityScale(static_cast<float>(f->GravityScaleValue));
        f->IsDrop = true;
        if (held) {
            auto& list = b->FruitList;
            list.erase(std::find(list.begin(), list.end(), held));
            list.push_back(held);
            held->SetColorTrajectory();
        }
        return f;
    }
    // A fruit held still across (or away from) the side's overflow line: no gravity, no
    // speed, its collider on.
    FruitBattle_Fruit* Park(bool red, engine::Vector2 local) {
        FruitBattle_Fruit* f = Place(red, 0, local);
        f->Rigid->SetGravityScale(0);
        f->Rigid->SetVelocity({0, 0});
        return f;
    }
    std::string LastScore() {
        auto* e = Hub().Last("OnSetScore");
        return e ? e->Args : "";
    }
};

}  // namespace games::testing
