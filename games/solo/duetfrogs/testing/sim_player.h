#pragma once
// A DuetFrogs player for whole-game drivers (duoplay-sim, the benchmark): random fingers
// never follow a falling fly, so the sim holds a finger in each frog's quarter and slides
// it under the lowest fly of that side. It lets a fly through now and then (how often is
// drawn once from the seed, so some seeds play every fly and others miss), and answers
// the revive panel as the sim's single-player player does.
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/input.h"
#include "engine/object.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/sim_fingers.h"
#include "games/solo/duetfrogs/flies.h"
#include "games/solo/duetfrogs/frogs.h"

namespace games::testing {

class DuetFrogsSimPlayer {
  public:
    explicit DuetFrogsSimPlayer(uint64_t seed)
        : rng_(seed * 7919 + 31), revive_(seed, framework::testing::SimSoloStyle{.Touch = {0, 0, 0}}) {
        lapse_ = 0.03 * U();
    }

    void Step(framework::testing::GameTestApp& app) {
        if (engine::GameObject* popup = app.Find("GameShell/RevivePanel/SelfPopup");
            popup && popup->ActiveInHierarchy()) {
            // The panel takes the fingers; they come down again once play goes on.
            Lift(app);
            revive_.Step(app);
            return;
        }
        auto* left = engine::FindObjectOfType<DuetFrogs_LeftFrog>();
        auto* right = engine::FindObjectOfType<DuetFrogs_RightFrog>();
        if (left) Side(app, hands_[0], left, left->LeftFlyList, -1);
        if (right) Side(app, hands_[1], right, right->RightFlyList, 1);
    }

  private:
    struct Hand {
        int Finger;
        bool Down = false;
        DuetFrogs_LeftFly* Target = nullptr;
        float TargetY = 0;
        bool LetThrough = false;
    };

    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    void Lift(framework::testing::GameTestApp& app) {
        for (Hand& h : hands_)
            if (h.Down) {
                app.Touch(h.Finger).Up();
                h.Down = false;
            }
    }

    template <class Frog, class List>
    void Side(framework::testing::GameTestApp& app, Hand& hand, Frog* frog, const List& flies, int side) {
        DuetFrogs_LeftFly* lowest = nullptr;
        for (auto* f : flies) {
            const float y = f->transform()->Position().y;
            if (!f->gameObject()->ActiveInHierarchy() || f->IsPauseGame || y < DuetFrogs_LeftFly::kMissY)
                continue;
            if (!lowest || y < lowest->transform()->Position().y) lowest = f;
        }
        if (!lowest) return;
        const float y = lowest->transform()->Position().y;
        // A new fly to follow (a pooled one comes back from the top).
        if (lowest != hand.Target || y > hand.TargetY + 0.5f) {
            hand.Target = lowest;
            hand.LetThrough = U() < lapse_;
        }
        hand.TargetY = y;
        const float r = engine::Screen::Aspect();
        float x = lowest->transform()->Position().x;
        if (hand.LetThrough) x = std::fabs(x) > 2.5f * r ? side * 1.25f * r : side * 3.75f * r;
        if (std::fabs(frog->transform()->Position().x - x) < 1e-3f && hand.Down) return;
        if (hand.Down)
            app.Touch(hand.Finger).MoveToWorld({x, -3.5f});
        else
            app.Touch(hand.Finger).DownWorld({x, -3.5f});
        hand.Down = true;
    }

    std::mt19937_64 rng_;
    framework::testing::SimSoloPlayer revive_;
    double lapse_ = 0;  // the chance that a fly is let through
    Hand hands_[2] = {{1}, {2}};
};

}  // namespace games::testing
