#pragma once
// A bone-capture player for whole-match drivers (duoplay-sim, the benchmark): random
// fingers hardly ever steer a dog to the bone, so two random players never finish. This
// one plays as a person does: a thumb rests on its half and steers at the loose bone or
// at the carrier, and away from the other dog (and off the fence) while carrying, a little
// to one side or the other, changing every second or so. Against the bot, red alone.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/bonecapture/dogs.h"
#include "games/chase/bonecapture/scene.h"

namespace games::testing {

class BoneCaptureSimPlayer {
  public:
    // Plays red, and blue too when `blue` (a two-player match).
    BoneCaptureSimPlayer(uint64_t seed, bool blue) : rng_(seed * 7919 + 29) {
        sides_.push_back({true, 21});
        if (blue) sides_.push_back({false, 22});
    }

    void Step(framework::testing::GameTestApp& app) {
        for (Thumb& t : sides_) Play(app, t);
    }

  private:
    struct Thumb {
        bool Red = true;
        int Finger = 0;
        bool Down = false;
        int Frame = 0;
        float Slant = 0;  // degrees off the straight way
    };

    void Play(framework::testing::GameTestApp& app, Thumb& t) {
        using engine::Vector2;
        auto* self =
            t.Red ? static_cast<BoneCapture_Dog*>(app.Find<BoneCapture_Pug>("Field/RedDog"))
                  : static_cast<BoneCapture_Dog*>(app.Find<BoneCapture_Mug>("Field/BlueDog"));
        auto* other =
            t.Red ? static_cast<BoneCapture_Dog*>(app.Find<BoneCapture_Mug>("Field/BlueDog"))
                  : static_cast<BoneCapture_Dog*>(app.Find<BoneCapture_Pug>("Field/RedDog"));
        if (!self || !other || !self->DogJoyStick || !self->Bone) return;
        BoneCapture_JoyStick* stick = self->DogJoyStick;
        const Vector2 base = t.Red ? Vector2(0, -2.5f) : Vector2(0, 2.5f);
        // A thumb that landed before the stick was usable lifts and lands again.
        if (t.Down && !stick->IsTouching) {
            app.Touch(t.Finger).Up();
            t.Down = false;
            return;
        }
        if (!t.Down) {
            if (!stick->IsCanUseJoyStick) return;
            app.Touch(t.Finger).DownWorld(base);
            t.Down = true;
            return;
        }
        const Vector2 me(self->transform()->Position());
        const Vector2 them(other->transform()->Position());
        Vector2 way;
        if (self->IsHaveBone) {
            way = (me - them).Normalized();
            // Off the fence: the nearer it is, the harder the push back in.
            const float hx = kBoneCaptureFieldHalfX - 1.5f, hy = kBoneCaptureFieldHalfY - 1.5f;
            if (me.x > hx) way.x -= (me.x - hx);
            if (me.x < -hx) way.x += (-hx - me.x);
            if (me.y > hy) way.y -= (me.y - hy);
            if (me.y < -hy) way.y += (-hy - me.y);
        } else {
            way = Vector2(self->Bone->Position()) - me;
        }
        if (t.Frame++ % 60 == 0) t.Slant = std::uniform_real_distribution<float>(-35, 35)(rng_);
        const float r = std::atan2(way.y, way.x) + t.Slant * engine::Mathf::Deg2Rad;
        app.Touch(t.Finger).MoveToWorld(base + Vector2(std::cos(r), std::sin(r)) * 0.6f);
    }

    std::mt19937_64 rng_;
    std::vector<Thumb> sides_;
};

}  // namespace games::testing
