#pragma once
// Test support for the keep-away game: the scene opened as from the home list, started
// through its menu, fingers that tap a side's pass buttons or steer its ghost, and a look
// at where the ball is and who holds it.
#include <gtest/gtest.h>

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "games/chase/piggyinthemiddle/ball.h"
#include "games/chase/piggyinthemiddle/game_manager.h"
#include "games/chase/piggyinthemiddle/players.h"
#include "games/chase/piggyinthemiddle/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

using Way = PiggyInTheMiddle_StateEnum;

inline const char* WayWord(Way w) {
    return PiggyInTheMiddleWayName(w);
}

class PiggyField {
  public:
    TwoPlayerGameApp App;
    PiggyInTheMiddle_GameManager* Manager = nullptr;
    PiggyInTheMiddle_Ball* Ball = nullptr;
    PiggyInTheMiddle_RedGhost* RedGhost = nullptr;
    PiggyInTheMiddle_BlueGhost* BlueGhost = nullptr;

    explicit PiggyField(uint64_t seed = 1, int width = 1080, int height = 1920)
        : App(kPiggyInTheMiddleScene, RegisterPiggyInTheMiddleScene, seed, width, height) {
        Manager = PiggyInTheMiddle_GameManager::Instance();
        Ball = engine::FindObjectOfType<PiggyInTheMiddle_Ball>(true);
        RedGhost = App.Find<PiggyInTheMiddle_RedGhost>("RedGhost");
        BlueGhost = App.Find<PiggyInTheMiddle_BlueGhost>("BlueGhost");
    }

    // Through the menu until a passer holds the ball of the first role.
    bool StartPvp() { return App.StartPvp() && HeldWithin(0.5); }
    bool StartBot(framework::BotLevel level) { return App.StartBot(level) && HeldWithin(0.5); }

    PiggyInTheMiddle_RedPlayer* Passer(Way w, bool red) const {
        return App.Find<PiggyInTheMiddle_RedPlayer>(
            std::string(red ? "RedPlayer_" : "BluePlayer_") + WayWord(w));
    }
    PiggyInTheMiddle_RedButton* Button(Way w, bool red) const {
        return App.Find<PiggyInTheMiddle_RedButton>(
            std::string(red ? "RedButton_" : "BlueButton_") + WayWord(w));
    }
    // The passer whose hands the ball rests in, or null (in flight, or hidden). A pass
    // leaves the ball under its passer until the next one takes it.
    PiggyInTheMiddle_RedPlayer* Holder() const {
        engine::Transform* parent = Ball->transform()->Parent();
        if (!parent || BallVelocity().SqrMagnitude() > 0) return nullptr;
        return parent->gameObject()->GetComponent<PiggyInTheMiddle_RedPlayer>();
    }
    bool HeldWithin(double seconds) {
        return App.StepUntil([this] { return Holder() != nullptr; }, seconds);
    }
    // The way of `side`'s passer `p` stands for.
    Way WayOf(const PiggyInTheMiddle_RedPlayer* p) const {
        for (Way w :
             {Way::TopDirection, Way::DownDirection, Way::LeftDirection, Way::RightDirection})
            for (bool red : {true, false})
                if (Passer(w, red) == p) return w;
        ADD_FAILURE() << "not a passer";
        return Way::TopDirection;
    }

    engine::Vector2 BallAt() const { return engine::Vector2(Ball->transform()->Position()); }
    engine::Vector2 BallVelocity() const { return Ball->SelfRigidbody2D->Velocity(); }

    // A tap on a side's pass button for a way (or `offset` from its centre).
    void Tap(bool red, Way w, engine::Vector2 offset = {}) {
        App.Tap(red ? 1 : 2, PiggyInTheMiddleButtonAt(w, red) + offset);
    }
    // The chasing ghost runs into the ball (as far as the ball's trigger knows: it is put
    // on it), and the step that finds them together passes.
    void Catch(PiggyInTheMiddle_RedGhost* ghost) {
        const engine::Vector2 at = BallAt();
        ghost->transform()->SetPosition({at.x, at.y, 0});
        App.Step(2);
    }
    // A ghost out of the way, in a corner of the field away from every pass.
    void Park(PiggyInTheMiddle_RedGhost* ghost) {
        ghost->transform()->SetPosition({1.9f, -3.4f, 0});
        App.Step();
    }
    // The countdown between the roles, until the second role has begun.
    bool WaitForSecondRole() {
        return App.StepUntil([this] { return BlueGhost->gameObject()->ActiveSelf(); }, 3.5) &&
               HeldWithin(0.5);
    }
};

}  // namespace games::testing
