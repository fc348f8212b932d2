#pragma once
// A SlingPuck player for whole-match drivers (duoplay-sim, the benchmark): random fingers
// almost never land on a puck and pull it back, so the sim plays each side as a person
// would. Once its puck rests on its half, it lands on the puck, pulls it back past its
// band to a seeded place along the end (the band's aim then runs toward the gap), and lets
// go; now and then it waits a little before the next shot.
#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/testing/game_test_app.h"
#include "games/ball/slingpuck/coins.h"

namespace games::testing {

class SlingPuckSimPlayer {
  public:
    // Plays red, and blue too when `blue` (a two-player match).
    SlingPuckSimPlayer(uint64_t seed, bool blue) : rng_(seed * 6151 + 29), blue_(blue) {}

    void Step(framework::testing::GameTestApp& app) {
        Side(app, red_, false);
        if (blue_) Side(app, blueHand_, true);
    }

  private:
    struct Hand {
        int Frame = -1;  // frames into the pull, or -1 when no finger is down
        int Wait = 30;   // frames before it looks again
        engine::Vector2 From, To;
    };
    static constexpr int kPullFrames = 14;

    float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

    // The side's puck on the table, or null.
    static SlingPuck_RedCoin* Puck(bool blue) {
        for (SlingPuck_RedCoin* c : engine::FindObjectsOfType<SlingPuck_RedCoin>())
            if (c->gameObject()->ActiveInHierarchy() && c->IsRedGetScore != blue && c->IsCanSpawn)
                return c;
        return nullptr;
    }

    void Side(framework::testing::GameTestApp& app, Hand& h, bool blue) {
        const int finger = blue ? 2 : 1;
        if (h.Frame >= 0) {
            ++h.Frame;
            if (h.Frame <= kPullFrames) {
                const float t = static_cast<float>(h.Frame) / kPullFrames;
                app.Touch(finger).MoveToWorld(h.From + (h.To - h.From) * t);
            } else {
                app.Touch(finger).Up();
                h.Frame = -1;
                h.Wait = static_cast<int>(U(20, 90));
            }
            return;
        }
        if (h.Wait > 0) {
            --h.Wait;
            return;
        }
        SlingPuck_RedCoin* puck = Puck(blue);
        if (!puck || !puck->SelfRigidbody2D || puck->SelfRigidbody2D->Velocity().Magnitude() > 0.4f)
            return;
        const engine::Vector2 at = puck->Position2D();
        // The finger lands on its own half, on the puck or just this side of the middle
        // line when the puck lies in the gap.
        const engine::Vector2 land{at.x, blue ? std::max(at.y, 0.02f) : std::min(at.y, -0.02f)};
        if ((land - at).Magnitude() > SlingPuck_RedCoin::kHoldDistance * 0.9f) return;
        h.From = land;
        const float back = puck->SlingPosY + (blue ? 0.9f : -0.9f);
        h.To = {U(-1.6f, 1.6f), back};
        app.Touch(finger).DownWorld(land);
        h.Frame = 0;
    }

    std::mt19937_64 rng_;
    bool blue_;
    Hand red_, blueHand_;
};

}  // namespace games::testing
