#pragma once
// Test support for SlingPuck: the scene opened as from the home list, each side's puck
// and sling at hand, and a finger that holds a puck, pulls it back and lets go.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "games/ball/slingpuck/coins.h"
#include "games/ball/slingpuck/game_manager.h"
#include "games/ball/slingpuck/scene.h"
#include "games/ball/slingpuck/slings.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class SlingPuckApp : public TwoPlayerGameApp {
  public:
    explicit SlingPuckApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kSlingPuckScene, RegisterSlingPuckScene, seed, width, height) {}

    SlingPuck_GameManager* Gm() const { return SlingPuck_GameManager::Instance(); }
    // The side's puck in play (not yet counted), or null.
    SlingPuck_RedCoin* Puck(bool red) const {
        for (SlingPuck_RedCoin* c : engine::FindObjectsOfType<SlingPuck_RedCoin>())
            if (c->gameObject()->ActiveInHierarchy() && c->IsRedGetScore == red && c->IsCanSpawn)
                return c;
        return nullptr;
    }
    int ShownPucks() const {
        int n = 0;
        for (SlingPuck_RedCoin* c : engine::FindObjectsOfType<SlingPuck_RedCoin>())
            n += c->gameObject()->ActiveInHierarchy() ? 1 : 0;
        return n;
    }
    SlingPuck_RedSling* Sling(bool red) const {
        return Find<SlingPuck_RedSling>(red ? "RedSling" : "BlueSling");
    }
    static engine::Vector2 Pos(const engine::Component* c) {
        const engine::Vector3 p = c->transform()->Position();
        return {p.x, p.y};
    }
    // A puck put at rest at `at`.
    void Put(SlingPuck_RedCoin* c, engine::Vector2 at, engine::Vector2 velocity = {}) {
        c->transform()->SetPosition({at.x, at.y, 0});
        c->SelfRigidbody2D->SetVelocity(velocity);
    }
    // The side's finger lands on the puck, pulls it to `to` over a few frames, and lets
    // go.
    void Pull(bool red, engine::Vector2 to, int frames = 6) {
        SlingPuck_RedCoin* c = Puck(red);
        const int finger = red ? 1 : 2;
        const engine::Vector2 from = Pos(c);
        Touch(finger).DownWorld(from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Touch(finger).MoveToWorld(
                from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        Touch(finger).Up();
        Step();
    }
};

}  // namespace games::testing
