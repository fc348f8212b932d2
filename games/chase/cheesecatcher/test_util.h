#pragma once
// Test support for CheeseCatcher: the scene opened as from the home list, its menu
// pressed as a player would, the mice, the cheese, its spawner and the robot found by
// path.
#include "engine/math.h"
#include "games/chase/cheesecatcher/field.h"
#include "games/chase/cheesecatcher/game_manager.h"
#include "games/chase/cheesecatcher/mice.h"
#include "games/chase/cheesecatcher/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

constexpr engine::Vector2 kCheeseRedThumb{0.5f, -2.5f};
constexpr engine::Vector2 kCheeseBlueThumb{-0.5f, 2.5f};
enum CheeseFinger { CheeseRedFinger = 1, CheeseBlueFinger = 2 };

class CheeseCatcherApp : public TwoPlayerGameApp {
  public:
    explicit CheeseCatcherApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kCheeseCatcherScene, RegisterCheeseCatcherScene, seed, width, height) {}

    CheeseCatcher_GameManager* Gm() const { return CheeseCatcher_GameManager::Instance(); }
    CheeseCatcher_RedMouse* Red() const { return Find<CheeseCatcher_RedMouse>("RedMouse"); }
    CheeseCatcher_BlueMouse* Blue() const { return Find<CheeseCatcher_BlueMouse>("BlueMouse"); }
    CheeseCatcher_SpawnCheese* Spawner() const {
        return Find<CheeseCatcher_SpawnCheese>("SpawnCheese");
    }
    CheeseCatcher_VaccumRobot* Robot() const {
        return Find<CheeseCatcher_VaccumRobot>("VaccumRobot");
    }
    CheeseCatcher_BlueJoyStick* BlueStick() const {
        return Find<CheeseCatcher_BlueJoyStick>("BlueJoyStick");
    }
    // The cheese (the container's first child), or null before the first one.
    engine::GameObject* Cheese() const {
        engine::Transform* c = Find("SpawnController")->transform();
        return c->ChildCount() > 0 ? c->GetChild(0)->gameObject() : nullptr;
    }
    bool CheeseOnField() const { return Cheese() && Cheese()->ActiveSelf(); }
    engine::Vector2 CheeseAt() const {
        const engine::Vector3 p = Cheese()->transform()->Position();
        return {p.x, p.y};
    }

    static void Put(engine::Component* c, engine::Vector2 at) {
        c->transform()->SetPosition({at.x, at.y, 0});
        if (auto* rb = c->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
    }
    // The robot far off the field, wandering where no mouse goes.
    void RobotAway() {
        Put(Robot(), {40, 40});
        Robot()->Speed = 0;
    }
};

}  // namespace games::testing
