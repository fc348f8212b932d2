#pragma once
// Seeded random fingers for whole-match drivers (duoplay-sim, the game benchmarks): a red
// finger in the bottom half, and a blue one in the top half in a two-player match, each
// landing now and then, sliding and lifting. Alone (a single-player game), the red finger
// uses a band of the screen (all but its edges, unless the game asks for another), and
// SimSoloPlayer adds the game's buttons and the answer to a revive offer.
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
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/ui_pointer.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/sim_style.h"

namespace framework::testing {

class SimFingers {
  public:
    SimFingers(uint64_t seed, bool pvp, bool solo, SimTouchStyle style = {})
        : rng_(seed), pvp_(pvp), solo_(solo), style_(style) {}
    // A finger of a single-player game, landing and sliding within the band (fractions of
    // the screen's height from the bottom).
    SimFingers(uint64_t seed, const SimSoloStyle& solo)
        : rng_(seed),
          pvp_(false),
          solo_(true),
          style_(solo.Touch),
          bandBottom_(solo.BandBottom),
          bandTop_(solo.BandTop) {}
    bool Down() const { return red_ || blue_; }
    // A uniform draw in [0, 1) of the fingers' own sequence.
    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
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
    // A point in the player's half, clear of the middle band and of the exit button in
    // the top right corner (screen pixels, origin bottom left).
    void Point(bool blue, float& x, float& y) {
        x = static_cast<float>(40 + U() * 1000);
        if (solo_)
            y = static_cast<float>(1920 * (bandBottom_ + U() * (bandTop_ - bandBottom_)));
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
    double bandBottom_ = 40.0 / 1920, bandTop_ = 1640.0 / 1920;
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
// The seeded player of a single-player game: its finger (as the style says), one of the
// game's buttons now and then while the finger is up, and the answer to the shared revive
// panel: one to three seconds after it opens, a video (at most one revive a game, taken
// half the time) or the close button. Step it before each frame of play.
class SimSoloPlayer {
  public:
    SimSoloPlayer(uint64_t seed, SimSoloStyle style)
        : fingers_(seed, style), style_(std::move(style)) {}

    void Step(GameTestApp& app) {
        if (const int games = app.Hub().Count("OnNewGame"); games != games_) {
            games_ = games;
            revived_ = false;
        }
        if (engine::GameObject* popup = app.Find("GameShell/RevivePanel/SelfPopup");
            popup && popup->ActiveInHierarchy()) {
            AnswerRevive(app);
            return;
        }
        reviveWait_ = -1;
        if (!fingers_.Down() && !style_.Buttons.empty() && fingers_.U() < style_.ButtonChance) {
            const size_t i =
                static_cast<size_t>(fingers_.U() * static_cast<double>(style_.Buttons.size()));
            const std::string& path = style_.Buttons[std::min(i, style_.Buttons.size() - 1)];
            engine::Button* b = app.Find<engine::Button>(path);
            if (b && b->gameObject()->ActiveInHierarchy() && b->IsInteractable()) {
                app.ClickButton(path);
                return;
            }
        }
        fingers_.Step(app);
    }
    void LiftAll(GameTestApp& app) { fingers_.LiftAll(app); }

  private:
    void AnswerRevive(GameTestApp& app) {
        fingers_.LiftAll(app);
        if (reviveWait_ < 0) reviveWait_ = 60 + static_cast<int>(fingers_.U() * 120);
        if (--reviveWait_ > 0) return;
        reviveWait_ = -1;
        const std::string panel = "GameShell/RevivePanel/SelfPopup/";
        if (!revived_ && fingers_.U() < 0.5) {
            revived_ = true;
            if (auto* watch = app.Find<engine::Button>(panel + "WatchAdsButton");
                watch && watch->IsInteractable()) {
                app.ClickButton(panel + "WatchAdsButton");
                return;
            }
        }
        if (auto* close = app.Find<engine::Button>(panel + "CloseButton");
            close && close->IsInteractable())
            app.ClickButton(panel + "CloseButton");
    }

    SimFingers fingers_;
    SimSoloStyle style_;
    int games_ = -1;
    bool revived_ = false;
    int reviveWait_ = -1;  // frames until the answer; -1: no offer open
};

}  // namespace framework::testing
