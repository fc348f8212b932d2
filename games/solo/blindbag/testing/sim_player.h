#pragma once
// A seeded player of the bag game for whole-session drivers (duoplay-sim, the benchmark):
// picks a wish now and then and starts (now and then through the video), slides a
// finger over the board to open the bags, takes or declines the offer of more bags,
// closes the showroom and the end-of-round popup, and after its rounds presses the exit.
#include <cstdint>
#include <random>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "framework/testing/game_test_app.h"
#include "games/solo/blindbag/controller.h"
#include "games/solo/blindbag/round.h"

namespace games::testing {

class BlindBagSimPlayer {
  public:
    static constexpr const char* kLayout = "BlindBagCanvas/Layout/";
    explicit BlindBagSimPlayer(uint64_t seed, int rounds = 1) : rng_(seed), rounds_(rounds) {}

    int RoundsPlayed() const { return played_; }
    bool Exited() const { return exited_; }

    void Step(framework::testing::GameTestApp& app) {
        if (exited_) return;
        ++frame_;
        if (wait_ > 0) {
            --wait_;
            return;
        }
        auto* round = app.Find<BlindBag_RoundController>("BlindBagCanvas/Layout");
        auto* gc = BlindBag_GameController::Instance();
        if (!round || !gc) return;
        if (Shown(app, "BlindBagCanvas/Showroom/PopupBody")) {
            Lift(app);
            Press(app, "BlindBagCanvas/Showroom/Grey", 40);
            return;
        }
        if (Shown(app, "BlindBagCanvas/SuggestBuyPopup/PopupBody")) {
            Lift(app);
            Press(app, U() < 0.3 ? "BlindBagCanvas/SuggestBuyPopup/PopupBody/WatchBtn"
                                 : "BlindBagCanvas/SuggestBuyPopup/PopupBody/CloseSuggestionBtn",
                  60);
            return;
        }
        if (Shown(app, "BlindBagCanvas/EndGamePopup/PopupBody")) {
            Lift(app);
            if (Press(app, "BlindBagCanvas/EndGamePopup/PopupBody/TapToCloseCloseBtn", 60)) {
                ++played_;
                ended_ = true;
            }
            return;
        }
        if (Shown(app, "BlindBagCanvas/WishPopup/PopupBody")) {
            Lift(app);
            if (played_ >= rounds_) {
                Exit(app);
                return;
            }
            // A wish: a tap on one of the cells, then a start.
            if (!picked_) {
                const int cell = static_cast<int>(U() * 12) % 12;
                engine::Vector2 at;
                if (app.ScreenPointOf("BlindBagCanvas/WishPopup/PopupBody/WishCell" +
                                          std::to_string(cell),
                                      at)) {
                    app.Touch(1).Down(at.x, at.y);
                    app.Step();
                    app.Touch(1).Up();
                }
                picked_ = true;
                wait_ = 20;
                return;
            }
            picked_ = false;
            tookMore_ = false;
            Press(app, U() < 0.3 ? "BlindBagCanvas/WishPopup/PopupBody/StartAdsBtn"
                                 : "BlindBagCanvas/WishPopup/PopupBody/StartBtn",
                  60);
            return;
        }
        if (ended_) {
            // Back at "PLAY": the next round opens the wish popup again, or the player leaves.
            ended_ = false;
            Lift(app);
            if (played_ >= rounds_)
                Exit(app);
            else
                Press(app, std::string(kLayout) + "StartBtn", 60);
            return;
        }
        if (round->CanClickStartBtn) {
            Lift(app);
            Press(app, std::string(kLayout) + "StartBtn", 60);
            return;
        }
        // Playing: a finger held down that wanders over the board's cells.
        if (!down_) {
            if (U() < 0.15) {
                engine::Vector2 at = CellPoint(app);
                app.Touch(1).Down(at.x, at.y);
                down_ = true;
            } else if (!tookMore_ && U() < 0.002) {
                // Once a round at most: every press adds 20 bags to the stock.
                tookMore_ = true;
                Press(app, std::string(kLayout) + "GetMoreBag", 10);
            }
            return;
        }
        if (U() < 0.04) {
            Lift(app);
            return;
        }
        if (U() < 0.2) {
            engine::Vector2 at = CellPoint(app);
            app.Touch(1).MoveTo(at.x, at.y);
        }
    }

  private:
    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    static bool Shown(framework::testing::GameTestApp& app, const std::string& path) {
        engine::GameObject* go = app.Find(path);
        return go && go->ActiveInHierarchy() && go->transform()->LocalScale().x > 0.99f;
    }
    bool Press(framework::testing::GameTestApp& app, const std::string& path, int wait) {
        wait_ = wait;
        return app.ClickButton(path);
    }
    void Lift(framework::testing::GameTestApp& app) {
        if (down_) app.Touch(1).Up();
        down_ = false;
    }
    engine::Vector2 CellPoint(framework::testing::GameTestApp& app) {
        engine::Vector2 at{540, 960};
        const int cell = static_cast<int>(U() * 10) % 10;
        app.ScreenPointOf(std::string(kLayout) + "Board/BagCell" + std::to_string(cell), at);
        return at;
    }
    void Exit(framework::testing::GameTestApp& app) {
        exited_ = app.ClickButton("GameShell/ExitButton");
    }

    std::mt19937_64 rng_;
    int rounds_;
    int played_ = 0;
    long frame_ = 0;
    int wait_ = 0;
    bool down_ = false, picked_ = false, tookMore_ = false, ended_ = false, exited_ = false;
};

}  // namespace games::testing
