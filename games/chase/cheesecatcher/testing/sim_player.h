#pragma once
// A cheese-race player for whole-match drivers (duoplay-sim): random taps hardly ever run
// a mouse as far as the cheese, so the sim plays each side as a person would, a thumb
// resting on its half and pushed, every fraction of a second (seeded), towards the cheese
// when one lies there and now and then anywhere; sometimes the thumb lifts for a moment.
#include <cstdint>
#include <random>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/cheesecatcher/mice.h"

namespace games::testing {

class CheeseCatcherSimPlayer {
  public:
    // Plays red, and blue too when `blue` (a two-player match).
    CheeseCatcherSimPlayer(uint64_t seed, bool blue) : rng_(seed * 104729 + 7), blue_(blue) {}

    void Step(framework::testing::GameTestApp& app) {
        Side(app, red_, true);
        if (blue_) Side(app, blueHand_, false);
    }

  private:
    struct Hand {
        bool Down = false;
        int Wait = 0;  // frames until the next change
    };

    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    void Side(framework::testing::GameTestApp& app, Hand& hand, bool red) {
        if (--hand.Wait > 0) return;
        const int finger = red ? 1 : 2;
        const engine::Vector2 thumb{0, red ? -2.5f : 2.5f};
        if (hand.Down && U() < 0.08) {
            app.Touch(finger).Up();
            hand.Down = false;
            hand.Wait = 5 + static_cast<int>(U() * 20);
            return;
        }
        if (!hand.Down) {
            app.Touch(finger).DownWorld(thumb);
            hand.Down = true;
            hand.Wait = 1;
            return;
        }
        engine::Vector2 dir{static_cast<float>(U() * 2 - 1), static_cast<float>(U() * 2 - 1)};
        engine::GameObject* mouse = app.Find(red ? "RedMouse" : "BlueMouse");
        engine::GameObject* container = app.Find("SpawnController");
        if (mouse && container && container->transform()->ChildCount() > 0 && U() < 0.8) {
            const engine::Vector3 c = container->transform()->GetChild(0)->Position();
            const engine::Vector3 m = mouse->transform()->Position();
            dir = {c.x - m.x, c.y - m.y};
        }
        if (dir.SqrMagnitude() < 1e-6f) dir = {0, 1};
        app.Touch(finger).MoveToWorld(thumb + dir.Normalized() * 0.6f);
        hand.Wait = 6 + static_cast<int>(U() * 24);
    }

    std::mt19937_64 rng_;
    bool blue_;
    Hand red_, blueHand_;
};

}  // namespace games::testing
