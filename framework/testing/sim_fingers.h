#pragma once
// Seeded random fingers for whole-match drivers (duoplay-sim, the game benchmarks): a red
// finger in the bottom half, and a blue one in the top half in a two-player match, each
// landing now and then, sliding and lifting. Alone (a single-player game), the red finger
// uses the whole screen but the top corner band.
//
// Board games take presses on their pieces wherever they lie: when the scene has objects
// that take presses through their own hit areas, half the landings go to one of them,
// as a player reaching over the board does; games played on interface buttons (a grid of
// cells) ask for their buttons to count as such objects too. A finger never lands on the
// exit button.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/ui_pointer.h"
#include "framework/testing/game_test_app.h"

namespace framework::testing {

// How the fingers play, per frame: a lifted finger lands with the chance `Land`; a finger
// that is down lifts with the chance `Lift`, else slides to a new point with `Slide`, else
// stays. The default taps briefly; games played with thumbs resting on sticks ask for
// long holds.
struct SimTouchStyle {
    double Land = 0.015;
    double Lift = 0.3;
    double Slide = 0.3;
    // The interactable buttons in view take presses like objects with hit areas.
    bool PressButtons = false;
};

class SimFingers {
  public:
    SimFingers(uint64_t seed, bool pvp, bool solo, SimTouchStyle style = {})
        : rng_(seed), pvp_(pvp), solo_(solo), style_(style) {}
    void Step(GameTestApp& app) {
        Drive(app, red_, 1, false);
        if (pvp_ && !solo_) Drive(app, blue_, 2, true);
    }
    void LiftAll(GameTestApp& app) {
        if (red_) app.Touch(1).Up();
        if (blue_) app.Touch(2).Up();
        red_ = blue_ = false;
    }

  private:
    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    // A point in the player's half, clear of the middle band and of the exit button in
    // the top right corner (screen pixels, origin bottom left).
    void Point(bool blue, float& x, float& y) {
        x = static_cast<float>(40 + U() * 1000);
        if (solo_)
            y = static_cast<float>(40 + U() * 1600);
        else if (blue)
            y = static_cast<float>(1080 + U() * 800);
        else
            y = static_cast<float>(40 + U() * 800);
        if (x > 880) y = std::min(y, 1760.0f);
    }
    // Screen points of the objects that take presses through an enabled hit area (and
    // of the interactable buttons, when the style asks for them).
    void PressTargets(std::vector<engine::Vector2>& out) const {
        out.clear();
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) return;
        for (engine::Collider2D* c : engine::FindObjectsOfType<engine::Collider2D>()) {
            if (!c->Enabled() || !TakesPresses(c->gameObject())) continue;
            engine::Vector2 centre = c->Bounds().center();
            engine::Vector3 p = cam->WorldToScreenPoint({centre.x, centre.y, 0});
            out.push_back({p.x, p.y});
        }
        if (!style_.PressButtons) return;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
            engine::RectTransform* rt = b->gameObject()->rectTransform();
            if (!rt || !b->IsInteractable() || b->gameObject()->name() == "ExitButton") continue;
            engine::Vector2 centre = rt->WorldRect().center();
            engine::Vector3 p = cam->WorldToScreenPoint({centre.x, centre.y, 0});
            out.push_back({p.x, p.y});
        }
    }
    static bool TakesPresses(engine::GameObject* go) {
        for (engine::Transform* t = go->transform(); t; t = t->Parent())
            for (auto& comp : t->gameObject()->Components())
                if (comp->Enabled() && comp->WantsPointer()) return true;
        return false;
    }
    static bool OnExitButton(float x, float y) {
        engine::PointerHit hit = engine::PointerSystem::RaycastAt({x, y});
        for (engine::Transform* t = hit.Object ? hit.Object->transform() : nullptr; t;
             t = t->Parent())
            if (t->gameObject()->name() == "ExitButton") return true;
        return false;
    }
    void Land(bool blue, float& x, float& y) {
        PressTargets(targets_);
        if (!targets_.empty() && U() < 0.5) {
            size_t i = static_cast<size_t>(U() * static_cast<double>(targets_.size()));
            if (i >= targets_.size()) i = targets_.size() - 1;
            x = targets_[i].x;
            y = targets_[i].y;
            return;
        }
        Point(blue, x, y);
    }
    void Drive(GameTestApp& app, bool& down, int id, bool blue) {
        float x, y;
        if (!down) {
            if (U() < style_.Land) {
                Land(blue, x, y);
                if (OnExitButton(x, y)) return;
                app.Touch(id).Down(x, y);
                down = true;
            }
            return;
        }
        double r = U();
        if (r < style_.Lift) {
            app.Touch(id).Up();
            down = false;
        } else if (r < style_.Lift + style_.Slide) {
            Point(blue, x, y);
            app.Touch(id).MoveTo(x, y);
        }
    }
    std::mt19937_64 rng_;
    std::vector<engine::Vector2> targets_;
    bool pvp_, solo_;
    SimTouchStyle style_;
    bool red_ = false, blue_ = false;
};

// A game that random fingers never play to its end (a race of timed taps) names a player
// of its own for the sim: made for each run from the seed and the mode (two players or
// the bot), it is called before every frame of play instead of the random fingers.
using SimPlayer = std::function<void(GameTestApp&)>;
using SimPlayerMaker = std::function<SimPlayer(uint64_t seed, bool pvp)>;
inline std::map<std::string, SimPlayerMaker>& SimPlayers() {
    static std::map<std::string, SimPlayerMaker> players;
    return players;
}

}  // namespace framework::testing
