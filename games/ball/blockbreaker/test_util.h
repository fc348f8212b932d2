#pragma once
// Test support for the brick-wall duel: the scene opened as from the home list, the
// walls, balls and paddles at hand, and bricks broken as balls would break them.
#include <string>

#include "engine/math.h"
#include "games/ball/blockbreaker/balls.h"
#include "games/ball/blockbreaker/bricks.h"
#include "games/ball/blockbreaker/game_manager.h"
#include "games/ball/blockbreaker/paddles.h"
#include "games/ball/blockbreaker/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class BlockBreakerApp : public TwoPlayerGameApp {
  public:
    explicit BlockBreakerApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kBlockBreakerScene, RegisterBlockBreakerScene, seed, width, height) {}

    BlockBreaker_GameManager* Gm() const { return BlockBreaker_GameManager::Instance(); }
    BlockBreaker_SpawnBreaker* Walls() const {
        return Find<BlockBreaker_SpawnBreaker>("BlockBreaker_SpawnBreaker");
    }
    BlockBreaker_SpawnBall* Balls() const {
        return Find<BlockBreaker_SpawnBall>("BlockBreaker_SpawnBall");
    }
    BlockBreaker_Ball* BallOf(bool red) const {
        for (BlockBreaker_Ball* b : Balls()->BallList)
            if (b->gameObject()->ActiveSelf() && b->IsRedBall == red) return b;
        return nullptr;
    }
    int ShownBalls() const {
        int n = 0;
        for (BlockBreaker_Ball* b : Balls()->BallList) n += b->gameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    engine::Transform* RedPaddle() const { return Find("RedPlayer")->transform(); }
    engine::Transform* BluePaddle() const { return Find("BluePlayer")->transform(); }
    BlockBreaker_Breaker* Brick(int index) const {
        for (auto* list : {&Walls()->RedBreakerList, &Walls()->BlueBreakerList})
            for (BlockBreaker_Breaker* b : *list)
                if (b->BreakerIndex == index) return b;
        return nullptr;
    }
    // Hits `index` as a ball of `side` would until it breaks.
    void Break(int index, framework::SideEnum side) {
        BlockBreaker_Breaker* b = Brick(index);
        while (b && b->gameObject()->ActiveSelf()) Gm()->OnLostHaealBreaker.Raise(index, side);
    }
    // Both balls parked out of everyone's way (the walls and the paddles untouched).
    void ParkBalls() {
        for (BlockBreaker_Ball* b : Balls()->BallList) {
            b->transform()->SetPosition(
                {b->IsRedBall ? -2.3f : 2.3f, b->IsRedBall ? -3.3f : 3.3f, 0});
            b->Rb2D->SetVelocity({0, 0});
        }
    }
    static engine::Vector2 Pos(const engine::Component* c) {
        const engine::Vector3 p = c->transform()->Position();
        return {p.x, p.y};
    }
};

}  // namespace games::testing
