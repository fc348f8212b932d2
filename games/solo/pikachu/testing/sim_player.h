#pragma once
// A tile-pair player for whole-game drivers (duoplay-sim, the benchmark): random fingers
// would hardly ever tap two matching cards that can be joined, so the sim looks at the
// board as a person does. Each seed plays at its own pace, a few seconds a pair (some
// quicker than the clock needs, some slower), and now and then taps a wrong pair; so
// some seeds clear the board and others run out of time, revive or not. The shared
// revive panel is answered as the sim's other single-player games answer it.
#include <cstdint>
#include <random>
#include <utility>

#include "engine/camera.h"
#include "engine/object.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/sim_fingers.h"
#include "games/solo/pikachu/board.h"
#include "games/solo/pikachu/cards.h"

namespace games::testing {

class PikachuSimPlayer {
  public:
    explicit PikachuSimPlayer(uint64_t seed)
        : rng_(seed * 104729 + 7), revive_(seed, framework::testing::SimSoloStyle{}) {
        // Seconds a pair: the clock gives five.
        secondsPerPair_ = 2.5 + U() * 5.5;
    }

    void Step(framework::testing::GameTestApp& app) {
        if (engine::GameObject* popup = app.Find("GameShell/RevivePanel/SelfPopup");
            popup && popup->ActiveInHierarchy()) {
            Lift(app);
            revive_.Step(app);
            return;
        }
        if (down_) {
            Lift(app);
            return;
        }
        if (--wait_ > 0) return;
        auto* board = engine::FindObjectOfType<Pikachu_SpawnCard>();
        if (!board || board->CardList.empty()) return;
        if (second_ && second_->gameObject()->ActiveInHierarchy() && !second_->IsRemoving) {
            Tap(app, second_);
            second_ = nullptr;
            wait_ = Frames(secondsPerPair_ * (0.5 + U()));
            return;
        }
        second_ = nullptr;
        auto [a, b] = Choose(*board);
        if (!a || !b) {
            wait_ = 10;
            return;
        }
        Tap(app, a);
        second_ = b;
        wait_ = Frames(0.3 + U() * 0.5);
    }

  private:
    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    static int Frames(double seconds) { return static_cast<int>(seconds * 60) + 1; }

    // The pair the board's own check finds, or now and then two cards of different
    // pictures.
    std::pair<Pikachu_MainCard*, Pikachu_MainCard*> Choose(const Pikachu_SpawnCard& board) {
        const auto& cards = board.CardList;
        if (U() < 0.1) {
            Pikachu_MainCard* a = cards[static_cast<size_t>(U() * static_cast<double>(cards.size())) % cards.size()];
            for (Pikachu_MainCard* c : cards)
                if (c->Id != a->Id && !c->IsRemoving && !a->IsRemoving) return {a, c};
        }
        Pikachu_Grid g = board;
        if (!g.IsCheckTable()) return {nullptr, nullptr};
        Pikachu_MainCard *a = nullptr, *b = nullptr;
        for (Pikachu_MainCard* c : cards) {
            if (c->IsRemoving) continue;
            if (c->TableNumber == g.FirstGridPos) a = c;
            if (c->TableNumber == g.SecondGridPos) b = c;
        }
        return {a, b};
    }
    void Tap(framework::testing::GameTestApp& app, Pikachu_MainCard* card) {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(card->transform()->Position());
        app.Touch(1).Down(s.x, s.y);
        down_ = true;
    }
    void Lift(framework::testing::GameTestApp& app) {
        if (down_) app.Touch(1).Up();
        down_ = false;
    }

    std::mt19937_64 rng_;
    framework::testing::SimSoloPlayer revive_;
    double secondsPerPair_ = 4;
    Pikachu_MainCard* second_ = nullptr;
    bool down_ = false;
    int wait_ = 30;
};

}  // namespace games::testing
