#pragma once
// A DuelNew player for whole-match drivers (duoplay-sim, the benchmark): random fingers
// hardly ever walk a swordsman anywhere, so two random players never meet. This one plays
// as duellists do: a thumb on the stick walks at the other swordsman, a little to one side
// or the other (changing every second or so), and the other thumb swings when close.
// Against the bot, red alone.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/duelnew/players.h"

namespace games::testing {

class DuelNewSimPlayer {
  public:
    // Plays red, and blue too when `blue` (a two-player match).
    DuelNewSimPlayer(uint64_t seed, bool blue) : rng_(seed * 7919 + 17) {
        sides_.push_back({true, 11, 12});
        if (blue) sides_.push_back({false, 13, 14});
    }

    void Step(framework::testing::GameTestApp& app) {
        for (Duellist& d : sides_) Play(app, d);
    }

  private:
    struct Duellist {
        bool Red = true;
        int StickFinger = 0, ButtonFinger = 0;
        bool StickDown = false;
        int ButtonFrames = 0;  // > 0: the button finger is down for that many frames more
        int Frame = 0;
        float Slant = 0;  // degrees off the straight way to the other swordsman
    };

    void Play(framework::testing::GameTestApp& app, Duellist& d) {
        using engine::Vector2;
        const Vector2 stick = d.Red ? Vector2(-1.45f, -3.9f) : Vector2(1.45f, 3.9f);
        const Vector2 button = d.Red ? Vector2(1.45f, -3.9f) : Vector2(-1.45f, 3.9f);
        auto* self = app.Find<DuelNew_Player>(d.Red ? "Players/Red" : "Players/Blue");
        auto* other = app.Find<DuelNew_Player>(d.Red ? "Players/Blue" : "Players/Red");
        if (!self || !other) return;
        const engine::Vector3 a = self->transform()->LocalPosition(), b = other->transform()->LocalPosition();
        const Vector2 to{b.x - a.x, b.y - a.y};
        if (d.Frame++ % 70 == 0) d.Slant = std::uniform_real_distribution<float>(-40, 40)(rng_);
        // The stick: landed once, then dragged toward the other swordsman.
        if (!d.StickDown) {
            app.Touch(d.StickFinger).DownWorld(stick);
            d.StickDown = true;
        } else {
            const float r = std::atan2(to.y, to.x) + d.Slant * engine::Mathf::Deg2Rad;
            app.Touch(d.StickFinger).MoveToWorld(stick + Vector2(std::cos(r), std::sin(r)) * 0.5f);
        }
        // The button: a short press when close.
        if (d.ButtonFrames > 0) {
            if (--d.ButtonFrames == 0) app.Touch(d.ButtonFinger).Up();
        } else if (to.Magnitude() < 1.3f && std::uniform_real_distribution<float>(0, 1)(rng_) < 0.2f) {
            app.Touch(d.ButtonFinger).DownWorld(button);
            d.ButtonFrames = 3;
        }
    }

    std::mt19937_64 rng_;
    std::vector<Duellist> sides_;
};

}  // namespace games::testing
