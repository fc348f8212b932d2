#pragma once
// A cat-chase player for whole-match drivers (duoplay-sim, the benchmark): random fingers
// hardly ever land on a stick's quarter and drag it anywhere useful, so the cat catches a
// mouse that stands still within seconds. This one plays as a person does: a thumb on its
// stick runs the mouse away from the cat, off the walls and round the traps it sees,
// wavering a little; the other thumb taps the skill button when the cat comes close.
// Against the bot, red alone.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/assaultsurvivor/cat.h"
#include "games/chase/assaultsurvivor/mice.h"
#include "games/chase/assaultsurvivor/scene.h"
#include "games/chase/assaultsurvivor/traps.h"

namespace games::testing {

class AssaultSurvivorSimPlayer {
  public:
    // Plays red, and blue too when `blue` (a two-player match).
    AssaultSurvivorSimPlayer(uint64_t seed, bool blue) : rng_(seed * 7919 + 41) {
        sides_.push_back({true, 31, 32});
        if (blue) sides_.push_back({false, 33, 34});
    }

    void Step(framework::testing::GameTestApp& app) {
        for (Thumbs& t : sides_) Play(app, t);
    }

  private:
    struct Thumbs {
        bool Red = true;
        int StickFinger = 0, ButtonFinger = 0;
        bool StickDown = false;
        int ButtonFrames = 0;  // > 0: the button finger is down for that many frames more
        int Frame = 0;
        float Slant = 0;  // degrees off the way it means to run
    };

    void Play(framework::testing::GameTestApp& app, Thumbs& t) {
        using engine::Vector2;
        auto* mouse = t.Red ? app.Find<AssaultSurvivor_Red>("Field/RedMouse")
                            : static_cast<AssaultSurvivor_Red*>(
                                  app.Find<AssaultSurvivor_Blue>("Field/BlueMouse"));
        auto* cat = app.Find<AssauiltSurvivor_Cat>("Field/Cat");
        auto* traps = app.Find<AssaultSurvivor_SpawnTrap>("Field/SpawnTrap");
        if (!mouse || !cat || !traps) return;
        const float cx = kAssaultSurvivorControlX, cy = kAssaultSurvivorControlY;
        const Vector2 stick = t.Red ? Vector2(-cx, -cy) : Vector2(cx, cy);
        const Vector2 button = t.Red ? Vector2(cx, -cy) : Vector2(-cx, cy);
        const Vector2 me(mouse->transform()->Position());
        // Away from the cat (harder the nearer it is), off the walls and the traps.
        Vector2 way;
        const bool catThere = cat->gameObject()->ActiveInHierarchy();
        if (catThere) {
            const Vector2 from = me - Vector2(cat->transform()->Position());
            way += from.Normalized() * (3.0f / std::max(from.Magnitude(), 0.3f));
        }
        const float hx = 5 * engine::Screen::Aspect() - 0.6f, hy = 4.4f;
        if (me.x > hx) way.x -= 3 * (me.x - hx + 0.2f);
        if (me.x < -hx) way.x += 3 * (-hx - me.x + 0.2f);
        if (me.y > hy) way.y -= 3 * (me.y - hy + 0.2f);
        if (me.y < -hy) way.y += 3 * (-hy - me.y + 0.2f);
        for (engine::Transform* trap : traps->ListPostTrap) {
            if (!trap || !trap->gameObject()->ActiveInHierarchy()) continue;
            const Vector2 off = me - Vector2(trap->Position());
            const float d = off.Magnitude();
            if (d < 1.2f) way += off.Normalized() * (4.0f / std::max(d, 0.2f));
        }
        if (t.Frame++ % 45 == 0) t.Slant = std::uniform_real_distribution<float>(-50, 50)(rng_);
        if (way.SqrMagnitude() < 1e-6f) way = Vector2(0, t.Red ? 1.0f : -1.0f);
        // The stick: landed once on its quarter, then dragged the way it means to run.
        if (!t.StickDown) {
            app.Touch(t.StickFinger).DownWorld(stick);
            t.StickDown = true;
        } else {
            const float r = std::atan2(way.y, way.x) + t.Slant * engine::Mathf::Deg2Rad;
            app.Touch(t.StickFinger).MoveToWorld(stick + Vector2(std::cos(r), std::sin(r)) * 0.3f);
        }
        // The button: a short press when the cat is close.
        if (t.ButtonFrames > 0) {
            if (--t.ButtonFrames == 0) app.Touch(t.ButtonFinger).Up();
        } else if (catThere &&
                   Vector2::Distance(me, Vector2(cat->transform()->Position())) < 1.5f &&
                   std::uniform_real_distribution<float>(0, 1)(rng_) < 0.1f) {
            app.Touch(t.ButtonFinger).DownWorld(button);
            t.ButtonFrames = 3;
        }
    }

    std::mt19937_64 rng_;
    std::vector<Thumbs> sides_;
};

}  // namespace games::testing
