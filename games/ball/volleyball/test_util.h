#pragma once
// Test support for volleyball: the scene opened as from the home list and started
// through its menu, its players, ball and buttons at hand, and fingers on either half.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/time.h"
#include "games/ball/volleyball/button.h"
#include "games/ball/volleyball/controller.h"
#include "games/ball/volleyball/court.h"
#include "games/ball/volleyball/game_manager.h"
#include "games/ball/volleyball/players.h"
#include "games/ball/volleyball/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class VolleyballApp : public TwoPlayerGameApp {
  public:
    static constexpr int kRedFinger = 1, kBlueFinger = 2;

    explicit VolleyballApp(uint64_t seed = 1)
        : TwoPlayerGameApp(kVolleyballScene, RegisterVolleyballScene, seed) {}

    Volleyball_GameManager* Gm() const { return Volleyball_GameManager::Instance(); }
    Volleyball_GameController* Controller() const {
        return engine::FindObjectOfType<Volleyball_GameController>();
    }
    Volleyball_Ball* Ball() const { return engine::FindObjectOfType<Volleyball_SpawnBall>()->Ball; }
    Volleyball_Volleyballer* Red(int i) const {
        return Controller()->RedList[static_cast<size_t>(i)];
    }
    Volleyball_Volleyballer* Blue(int i) const {
        return Controller()->BlueList[static_cast<size_t>(i)];
    }
    Volleyball_Volleyballer* Player(bool red, int i) const { return red ? Red(i) : Blue(i); }
    Volleyball_ButtonSkill* Button(bool red) const {
        return Find<Volleyball_ButtonSkill>(red ? "RedButtonSkill" : "BlueButtonSkill");
    }
    // Starts and steps until the players have started.
    bool Start(bool pvp, framework::BotLevel level = framework::BotLevel::Normal) {
        if (!(pvp ? StartPvp() : StartBot(level))) return false;
        Step(2);
        return Controller()->RedList.size() == 4 && Controller()->BlueList.size() == 4;
    }
    bool RedServes() const { return Red(3)->IsCanHitNewBall; }
    // The player of `red`'s side marked as the ball's target, or null.
    Volleyball_Volleyballer* Target(bool red) const {
        for (int i = 0; i < 4; ++i)
            if (Player(red, i)->IsTargetBall) return Player(red, i);
        return nullptr;
    }
    // One press of a side's button: a finger lands on the half, is held for a frame
    // (the button hears fingers that stay) and lifts.
    void Press(bool red) {
        const int finger = red ? kRedFinger : kBlueFinger;
        Touch(finger).DownWorld({0.5f, red ? -2.5f : 2.5f});
        Step(2);
        Touch(finger).Up();
        Step();
    }
    // Steps until the side's target has the ball in reach and the side's button is ready
    // (false when that does not happen in time).
    bool UntilInReach(bool red, double seconds = 5) {
        return StepUntil(
            [&] {
                Volleyball_Volleyballer* t = Target(red);
                return t && t->IsCanHitBall && Button(red)->IsReady();
            },
            seconds);
    }
    // Steps until the next point is scored.
    bool UntilPoint(double seconds = 10) {
        const int scores = Hub().Count("OnSetScore");
        return StepUntil([&] { return Hub().Count("OnSetScore") > scores; }, seconds);
    }
    std::string LastScore() {
        auto* e = Hub().Last("OnSetScore");
        return e ? e->Args : "";
    }
};

}  // namespace games::testing
