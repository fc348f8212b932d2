#pragma once
// A keep-away player for whole-match drivers (duoplay-sim, the benchmark): random fingers
// hardly ever run a ghost into the ball, so a role would last for ever. The sim plays each
// side as a person: chasing, its thumb lands on its half once the joystick takes it and
// drags towards the ball, now and then off on a wrong way for a moment; passing, it waits
// a moment after one of its passers takes the ball and taps the arrow of the pass that
// keeps farthest from the ghost (misjudging now and then).
#include <cstdint>
#include <random>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/piggyinthemiddle/ball.h"
#include "games/chase/piggyinthemiddle/players.h"
#include "games/chase/piggyinthemiddle/scene.h"

namespace games::testing {

class PiggyInTheMiddleSimPlayer {
  public:
    // Plays red, and blue too when `blue` (a two-player match). `wander` is the share of
    // the time a chasing thumb goes a wrong way.
    PiggyInTheMiddleSimPlayer(uint64_t seed, bool blue, double wander = 0.35)
        : rng_(seed * 7919 + 41), blue_(blue), wander_(wander) {}

    void Step(framework::testing::GameTestApp& app) {
        Side(app, red_, true);
        if (blue_) Side(app, blueHand_, false);
    }

  private:
    struct Hand {
        bool Down = false;
        int Wait = 0;         // frames before it acts again
        int Frames = 0;       // frames left of the current way of chasing
        bool Wrong = false;   // chasing a wrong way for now
        engine::Vector2 Way;  // that wrong way
        engine::Vector2 Land;
        const PiggyInTheMiddle_RedPlayer* Holder = nullptr;  // the passer it waits on
    };

    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    template <class T>
    static T* Shown() {
        for (T* t : engine::FindObjectsOfType<T>())
            if (typeid(*t) == typeid(T)) return t;
        return nullptr;
    }

    void Lift(framework::testing::GameTestApp& app, Hand& hand, int finger) {
        if (hand.Down) app.Touch(finger).Up();
        hand.Down = false;
    }

    void Side(framework::testing::GameTestApp& app, Hand& hand, bool red) {
        const int finger = red ? 1 : 2;
        PiggyInTheMiddle_RedGhost* ghost =
            red ? Shown<PiggyInTheMiddle_RedGhost>()
                : static_cast<PiggyInTheMiddle_RedGhost*>(Shown<PiggyInTheMiddle_BlueGhost>());
        auto* ball = engine::FindObjectOfType<PiggyInTheMiddle_Ball>();
        if (!ball) {
            Lift(app, hand, finger);
            return;
        }
        if (ghost) {
            Chase(app, hand, finger, red, *ghost, *ball);
            return;
        }
        Lift(app, hand, finger);
        Pass(app, hand, finger, red);
    }

    void Chase(framework::testing::GameTestApp& app, Hand& hand, int finger, bool red,
               PiggyInTheMiddle_RedGhost& ghost, PiggyInTheMiddle_Ball& ball) {
        // A thumb that lands before the joystick takes it steers nothing until it lifts.
        if (!hand.Down) {
            if (!ghost.Joystick || !ghost.Joystick->IsCanUseJoyStick) return;
            hand.Land = {static_cast<float>(U() * 2 - 1), red ? -1.8f : 1.8f};
            app.Touch(finger).DownWorld(hand.Land);
            hand.Down = true;
            return;
        }
        if (--hand.Frames <= 0) {
            hand.Wrong = U() < wander_;
            hand.Frames = 15 + static_cast<int>(U() * 45);
            const float a = static_cast<float>(U() * 6.2831853);
            hand.Way = {std::cos(a), std::sin(a)};
        }
        const engine::Vector3 g = ghost.transform()->Position(), b = ball.transform()->Position();
        engine::Vector2 way =
            hand.Wrong ? hand.Way : engine::Vector2(b.x - g.x, b.y - g.y).Normalized();
        app.Touch(finger).MoveToWorld(hand.Land + way * 0.6f);
    }

    void Pass(framework::testing::GameTestApp& app, Hand& hand, int finger, bool red) {
        const PiggyInTheMiddle_RedPlayer* holder = nullptr;
        for (PiggyInTheMiddle_RedPlayer* p :
             engine::FindObjectsOfType<PiggyInTheMiddle_RedPlayer>())
            if (p->IsCanTouch && (typeid(*p) == typeid(PiggyInTheMiddle_RedPlayer)) == red)
                holder = p;
        if (!holder) {
            hand.Holder = nullptr;
            return;
        }
        if (holder != hand.Holder) {
            // A look at the field before the tap.
            hand.Holder = holder;
            hand.Wait = 20 + static_cast<int>(U() * 60);
        }
        if (hand.Wait-- > 0) return;
        PiggyInTheMiddle_RedGhost* chaser =
            red ? static_cast<PiggyInTheMiddle_RedGhost*>(
                      engine::FindObjectOfType<PiggyInTheMiddle_BlueGhost>())
                : engine::FindObjectOfType<PiggyInTheMiddle_RedGhost>();
        const engine::Vector3 g = chaser ? chaser->transform()->Position() : engine::Vector3();
        const engine::Vector3 from = holder->transform()->Position();
        const PiggyInTheMiddle_StateEnum ways[] = {
            PiggyInTheMiddle_StateEnum::TopDirection, PiggyInTheMiddle_StateEnum::DownDirection,
            PiggyInTheMiddle_StateEnum::LeftDirection, PiggyInTheMiddle_StateEnum::RightDirection};
        const engine::Vector2 vectors[] = {holder->TopDirection, holder->DownDirection,
                                           holder->LeftDirection, holder->RightDirection};
        int best = -1;
        float far = -1;
        for (int i = 0; i < 4; ++i) {
            if (vectors[i].SqrMagnitude() < 1e-10f) continue;
            // The pass that keeps farthest from the ghost all the way (with a person's
            // misjudgement).
            const engine::Vector2 a(from.x, from.y), path = vectors[i] * 3, ghost(g.x, g.y);
            const float t =
                engine::Mathf::Clamp01(engine::Vector2::Dot(ghost - a, path) / path.SqrMagnitude());
            const float d = (a + path * t - ghost).Magnitude() + static_cast<float>(U() * 1.2);
            if (d > far) {
                far = d;
                best = i;
            }
        }
        if (best < 0) return;
        app.Touch(finger).DownWorld(PiggyInTheMiddleButtonAt(ways[best], red));
        hand.Down = true;
        hand.Wait = 2;  // lifted by the next frame's Lift
    }

    std::mt19937_64 rng_;
    bool blue_;
    double wander_;
    Hand red_, blueHand_;
};

}  // namespace games::testing
