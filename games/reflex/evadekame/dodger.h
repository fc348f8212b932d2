#pragma once
// A player for EvadeKame tests: after each attack of the other side on the slot this
// side stands in, it presses (as a finger does) the first ready button of another slot,
// `reaction` seconds later; it misses every `missEvery`-th attack aimed at it (0: none).
#include <vector>

#include "engine/time.h"
#include "games/reflex/evadekame/test_util.h"

namespace games::testing {

class Dodger {
  public:
    Dodger(EvadeKameApp& app, bool red, double reaction, int missEvery = 0)
        : app_(app), red_(red), reaction_(reaction), missEvery_(missEvery) {
        app.Player(!red)->OnAttack.Add(app.Player(!red), [this](int slot) {
            if (slot != app_.Slot(red_)) return;
            ++aimed_;
            if (missEvery_ > 0 && aimed_ % missEvery_ == 0) return;
            due_.push_back({engine::Time::NowPrecise() + reaction_, slot});
        });
    }
    // Before each frame: the presses that are due.
    void Step() {
        const double now = engine::Time::NowPrecise();
        for (size_t i = 0; i < due_.size();) {
            if (due_[i].At > now) {
                ++i;
                continue;
            }
            const int from = due_[i].Slot;
            due_.erase(due_.begin() + static_cast<long>(i));
            if (app_.Slot(red_) != from) continue;
            for (int s = 0; s < 3; ++s)
                if (s != from && app_.Button(red_, s)->CooldownTimer <= 0) {
                    app_.Press(red_, s);
                    break;
                }
        }
    }

  private:
    struct Due {
        double At;
        int Slot;
    };
    EvadeKameApp& app_;
    bool red_;
    double reaction_;
    int missEvery_;
    int aimed_ = 0;
    std::vector<Due> due_;
};

}  // namespace games::testing
