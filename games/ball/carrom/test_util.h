#pragma once
// Test support for Carrom: the scene opened as from the home list, the strikers and the
// piece controller at hand, fingers that slide, aim and shoot as a player does, and
// positions of pieces set up between turns.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "framework/game_config.h"
#include "games/ball/carrom/game_manager.h"
#include "games/ball/carrom/scene.h"
#include "games/ball/carrom/striker.h"
#include "games/ball/carrom/table.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class CarromApp : public TwoPlayerGameApp {
  public:
    explicit CarromApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kCarromScene, RegisterCarromScene, seed, width, height) {
        Gm()->OnSetNewTurn.Add(Gm(), [this](framework::SideEnum) { ++turns_; });
    }

    Carrom_GameManager* Gm() const { return Carrom_GameManager::Instance(); }
    Carrom_BallController* Balls() const {
        return Find<Carrom_BallController>("Carrom_BallController");
    }
    Carrom_PlayerController* Players() const {
        return Find<Carrom_PlayerController>("Carrom_PlayerController");
    }
    Carrom_Red* Red() const { return Find<Carrom_Red>("RedStriker"); }
    Carrom_Blue* Blue() const { return Find<Carrom_Blue>("BlueStriker"); }
    Carrom_Red* Striker(framework::SideEnum side) const {
        return side == framework::SideEnum::Red ? Red() : static_cast<Carrom_Red*>(Blue());
    }
    engine::Vector2 At(const Carrom_Red* s) const { return s->Position2D(); }
    engine::Vector2 KnobAt(const Carrom_Red* s) const {
        return engine::Vector2(s->ControllBall->Position());
    }
    int Finger(const Carrom_Red* s) const { return s->Side == framework::SideEnum::Red ? 1 : 2; }

    // Steps until the side's striker has been placed and takes its player's touches.
    bool WaitForTurn(framework::SideEnum side, double maxSeconds = 30) {
        return StepUntil(
            [&] {
                Carrom_Red* s = Striker(side);
                return Players()->Side == side && s->gameObject()->ActiveSelf() &&
                       s->IsCanControll && s->SelfSpriteRenderer->GetSprite() != nullptr;
            },
            maxSeconds);
    }
    // Turn starts so far (the game's own event).
    int TurnStarts() const { return turns_; }

    // A finger lands at `from`, slides to `to` over a few frames and lifts (world units).
    void Drag(int finger, engine::Vector2 from, engine::Vector2 to, int frames = 6) {
        Touch(finger).DownWorld(from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Touch(finger).MoveToWorld(
                from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        Touch(finger).Up();
        Step();
    }
    // Pulls back from the striker to `pull` and lets go.
    void Shoot(Carrom_Red* s, engine::Vector2 pull) { Drag(Finger(s), At(s), pull); }
    // Pulls back so that the striker flies toward `target`.
    void ShootAt(Carrom_Red* s, engine::Vector2 target) {
        const engine::Vector2 at = At(s);
        Shoot(s, at - (target - at).Normalized() * 0.8f);
    }

    // Starts `side`'s turn afresh with the first pieces of the list at `spots` (at rest)
    // and the others taken off the board; pieces put on a pocket drop in during the turn.
    void SetPieces(const std::vector<engine::Vector2>& spots, framework::SideEnum side) {
        Players()->SetBall(side == framework::SideEnum::Red, side);
        auto& list = Balls()->BallList;
        std::vector<Carrom_ExtraBall*> keep;
        for (size_t i = 0; i < list.size(); ++i) {
            Carrom_ExtraBall* b = list[i];
            if (i < spots.size()) {
                b->transform()->SetPosition({spots[i].x, spots[i].y, 0});
                b->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
                b->FirstPos = b->PreviousPos = b->transform()->Position();
                b->IsMove = false;
                keep.push_back(b);
            } else {
                b->gameObject()->SetActive(false);
            }
        }
        list = keep;
    }
    // A two-player match whose turn of `side` starts afresh with these pieces (the queen
    // taken out), stepped until the striker takes its player's touches.
    bool PlayTurnWith(const std::vector<engine::Vector2>& pieces, framework::SideEnum side) {
        if (!StartTwoPlayers()) return false;
        DropQueen();
        SetPieces(pieces, side);
        return WaitForTurn(side);
    }
    // Takes the queen (the list's first piece) out of play.
    void DropQueen() {
        auto& list = Balls()->BallList;
        list.front()->gameObject()->SetActive(false);
        list.erase(list.begin());
    }
    // Steps until every piece and the striker rest and the next turn has begun.
    bool SettleShot(double maxSeconds = 20) {
        const int before = turns_;
        return StepUntil([&] { return turns_ != before || Gm()->IsDecided(); }, maxSeconds);
    }
    std::string LastScore() {
        auto* e = Hub().Last("OnSetScore");
        return e ? e->Args : "";
    }

  private:
    int turns_ = 0;
};

}  // namespace games::testing
