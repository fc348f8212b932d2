#pragma once
// Test support for the multi-ball paddle game: the scene opened as from the home list,
// the balls, paddles and spawner at hand, and balls sent where a test needs them.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "games/ball/bounceball/balls.h"
#include "games/ball/bounceball/game_manager.h"
#include "games/ball/bounceball/paddles.h"
#include "games/ball/bounceball/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class BounceBallApp : public TwoPlayerGameApp {
  public:
    explicit BounceBallApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kBounceBallScene, RegisterBounceBallScene, seed, width, height) {}

    BounceBall_GameManager* Gm() const { return BounceBall_GameManager::Instance(); }
    BounceBall_SpawnBall* Spawner() const {
        return Find<BounceBall_SpawnBall>("BounceBall_SpawnBall");
    }
    BounceBall_Red* Red() const { return Find<BounceBall_Red>("Red"); }
    BounceBall_Blue* Blue() const { return Find<BounceBall_Blue>("Blue"); }
    std::vector<BounceBall_Ball*> ShownBalls() const {
        std::vector<BounceBall_Ball*> out;
        for (BounceBall_Ball* b : Spawner()->BallList)
            if (b->gameObject()->ActiveSelf()) out.push_back(b);
        return out;
    }
    static engine::Vector2 Pos(const engine::Component* c) {
        const engine::Vector3 p = c->transform()->Position();
        return {p.x, p.y};
    }
    static float Width(const BounceBall_Red* p) { return p->SelfSpriteRenderer->Size.x; }
    void Put(BounceBall_Ball* b, engine::Vector2 at, engine::Vector2 velocity) {
        b->transform()->SetPosition({at.x, at.y, 0});
        b->Rb2D->SetVelocity(velocity);
    }
    // Both paddles out of every ball's way.
    void PaddlesAside() {
        Red()->transform()->SetPosition({2.3f, -4, 0});
        Blue()->transform()->SetPosition({2.3f, 4, 0});
    }
    // Steps until the point is running (the first ball is out).
    bool WaitForPoint(double seconds = 4) {
        return StepUntil([&] { return Gm()->IsTurnRunning() && !ShownBalls().empty(); }, seconds);
    }
};

}  // namespace games::testing
