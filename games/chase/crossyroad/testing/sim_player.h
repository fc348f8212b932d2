#pragma once
// A road-crossing player for whole-match drivers (duoplay-sim, the benchmark): random
// fingers almost never land on a move button at the right moment, so the sim plays each
// side as a careful person would. Now and then (seeded) it looks at the field: it taps
// its forward button when nothing will be crossing its column in the row ahead (and a log
// will be under it on a river), its back button when something is about to hit it and
// the row behind is clear; sometimes it hesitates, sometimes it hops without looking.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/object.h"
#include "engine/physics.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/crossyroad/crossers.h"
#include "games/chase/crossyroad/scene.h"
#include "games/chase/crossyroad/traffic.h"

namespace games::testing {

class CrossyRoadSimPlayer {
  public:
    // Plays red, and blue too when `blue` (a two-player match).
    CrossyRoadSimPlayer(uint64_t seed, bool blue) : rng_(seed * 7919 + 17), blue_(blue) {}

    void Step(framework::testing::GameTestApp& app) {
        Side(app, red_, true);
        if (blue_) Side(app, blueSide_, false);
    }

  private:
    struct Hand {
        int Finger = 0;  // the finger down, or 0
        int Held = 0;    // frames it has been down
        int Wait = 0;    // frames before the next look
    };

    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    static engine::Vector2 ButtonAt(bool red, bool forward) {
        const float x = forward == red ? kCrossyRoadButtonX : -kCrossyRoadButtonX;
        return {x, red ? -kCrossyRoadButtonY : kCrossyRoadButtonY};
    }

    // Something of the field crosses the band of rows [y0, y1] within `half` of column x
    // during the next `seconds`.
    static bool Crossing(const std::vector<CrossyRoad_Car*>& traffic, float x, float y0, float y1,
                         float seconds) {
        for (CrossyRoad_Car* v : traffic) {
            if (engine::GameObject* go = v->gameObject();
                go->name().find("Car") == std::string::npos)
                continue;
            const engine::Vector3 p = v->transform()->Position();
            auto* box = v->gameObject()->GetComponent<engine::BoxCollider2D>();
            const engine::Vector2 size = box ? box->Size() : engine::Vector2(1, 0.5f);
            if (p.y + size.y / 2 < y0 - 0.1f || p.y - size.y / 2 > y1 + 0.1f) continue;
            const float reach = size.x / 2 + 0.3f;
            const float vx = v->Speed * static_cast<float>(v->Direction);
            // Where it is now and where it will be: any overlap with the column on the way.
            const float a = p.x - x, b = p.x + vx * seconds - x;
            if (std::min(a, b) < reach && std::max(a, b) > -reach) return true;
        }
        return false;
    }

    static bool LogUnder(const std::vector<CrossyRoad_Car*>& traffic, float x, float y,
                         float after) {
        for (CrossyRoad_Car* v : traffic) {
            if (v->gameObject()->name().find("Wood") == std::string::npos) continue;
            const engine::Vector3 p = v->transform()->Position();
            if (std::fabs(p.y - y) > 0.2f) continue;
            const float at = p.x + v->Speed * static_cast<float>(v->Direction) * after;
            if (std::fabs(at - x) < 0.3f) return true;
        }
        return false;
    }

    void Side(framework::testing::GameTestApp& app, Hand& hand, bool red) {
        if (hand.Finger) {
            if (++hand.Held >= 2) {
                app.Touch(hand.Finger).Up();
                hand.Finger = 0;
            }
            return;
        }
        if (hand.Wait-- > 0) return;
        hand.Wait = 4 + static_cast<int>(U() * 6);
        // Found by kind: riding a log, a crosser hangs under the log.
        CrossyRoad_Red* crosser = nullptr;
        for (CrossyRoad_Red* c : engine::FindObjectsOfType<CrossyRoad_Red>())
            if ((dynamic_cast<CrossyRoad_Blue*>(c) == nullptr) == red) crosser = c;
        if (!crosser || crosser->IsDead) return;
        const std::vector<CrossyRoad_Car*> traffic = engine::FindObjectsOfType<CrossyRoad_Car>();
        const engine::Vector3 p = crosser->transform()->Position();
        const float dir = red ? 1.0f : -1.0f;
        const float ahead = p.y + 0.72f * dir, behind = p.y - 0.72f * dir;
        const bool atStart =
            red ? p.y <= crosser->FirstPos.y + 0.01f : p.y >= crosser->FirstPos.y - 0.01f;
        int press = 0;                                // +1 forward, -1 back
        if (crosser->PlayerTween.IsActive()) return;  // still in the air
        // A row is fit to hop into when nothing crosses the column on the way and for a
        // while after, and a river row has a log coming under it.
        // From half-way (a truck's line) to the row itself: the row it leaves is behind it
        // by then.
        auto fit = [&](float to, float seconds) {
            const float mid = (p.y + to) / 2;
            return !Crossing(traffic, p.x, std::min(mid, to), std::max(mid, to), seconds) &&
                   (!CrossyRoad_InRiver(to) || LogUnder(traffic, p.x, to, 0.3f));
        };
        // A log carrying it close to a side wall counts as danger too.
        const bool danger = Crossing(traffic, p.x, p.y, p.y, 1.0f) || std::fabs(p.x) > 2.0f;
        if (U() < 0.03 || fit(ahead, 1.0f)) {
            press = 1;  // onward (now and then without looking)
        } else if (danger && !atStart && fit(behind, 0.8f)) {
            press = -1;
        } else if (danger && fit(ahead, 0.5f)) {
            press = 1;  // the only way out
        }
        if (press == 0 || U() < 0.1) return;  // waits, or hesitates
        hand.Finger = (red ? 1 : 3) + (press > 0 ? 0 : 1);
        hand.Held = 0;
        app.Touch(hand.Finger).DownWorld(ButtonAt(red, press > 0));
    }

    std::mt19937_64 rng_;
    bool blue_;
    Hand red_, blueSide_;
};

}  // namespace games::testing
