#pragma once
// Test support for the bag game: the scene opened as from the home list, the wish
// picked and a round started as a player would, a finger slid over the board, boards
// set up toy by toy, and the counters, popups and stored progress read back.
#include <string>
#include <vector>

#include "engine/settings.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/testing/game_test_app.h"
#include "games/solo/blindbag/collection.h"
#include "games/solo/blindbag/controller.h"
#include "games/solo/blindbag/pieces.h"
#include "games/solo/blindbag/popups.h"
#include "games/solo/blindbag/round.h"
#include "games/solo/blindbag/scene.h"

namespace games::testing {

class BlindBagApp : public framework::testing::GameTestApp {
  public:
    static constexpr const char* kLayout = "BlindBagCanvas/Layout";
    static constexpr const char* kWish = "BlindBagCanvas/WishPopup/PopupBody/";

    explicit BlindBagApp(uint64_t seed = 1, const std::string& dataDir = "",
                         const char* scene = kBlindBagScene)
        : GameTestApp(engine::testing::TestOptions{.Seed = seed, .DataDir = dataDir}) {
        RegisterBlindBagScenes();
        OpenGame(scene, framework::GameType::SinglePlayer);
        Step(2);
    }

    BlindBag_GameController* Gc() const { return BlindBag_GameController::Instance(); }
    BlindBag_RoundController* Round() const { return Find<BlindBag_RoundController>(kLayout); }
    BlindBag_BagCell* Cell(int i) const { return Round()->BagCells[i]; }
    std::string Text(const std::string& underLayout) const {
        return ReadText(std::string(kLayout) + "/" + underLayout);
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }

    // A tap on the wish cell of catalogue entry i (the popup open).
    void PickWish(int i) {
        engine::Vector2 at;
        ScreenPointOf(std::string(kWish) + "WishCell" + std::to_string(i), at);
        Touch(1).Down(at.x, at.y);
        Step();
        Touch(1).Up();
        Step();
    }
    // The wish popup's plain start, once it has grown.
    bool StartRound(int wishEntry = -1) {
        StepSeconds(0.5);
        if (wishEntry >= 0) PickWish(wishEntry);
        if (!ClickButton(std::string(kWish) + "StartBtn")) return false;
        StepSeconds(0.6);
        return ClickButton(std::string(kLayout) + "/StartBtn");
    }
    // A finger that lands on cell `from` and slides over the given cells, a few frames on
    // each, then lifts.
    void Slide(const std::vector<int>& cells) {
        bool down = false;
        for (int c : cells) {
            engine::Vector2 at;
            ScreenPointOf(std::string(kLayout) + "/Board/BagCell" + std::to_string(c), at);
            if (!down)
                Touch(1).Down(at.x, at.y);
            else
                Touch(1).MoveTo(at.x, at.y);
            down = true;
            Step(3);
        }
        Touch(1).Up();
        Step();
    }
    void SlideAll() { Slide({0, 1, 2, 9, 5, 4, 3, 6, 7, 8}); }
    // Every cell holds a bag that has been opened.
    bool BoardOpen() const {
        for (auto* c : Round()->BagCells)
            if (!c->BagInside || !c->BagInside->IsOpened()) return false;
        return true;
    }
    // Puts an opened bag of `style` in cell i (None: empties it), as a deal and a touch
    // would have left it, with no round check attached.
    void Put(int i, BlindBag_ToyStyle style) {
        BlindBag_BagCell* cell = Cell(i);
        if (cell->BagInside) {
            framework::PoolingSystem::Despawn(cell->BagInside->gameObject());
            cell->BagInside = nullptr;
        }
        if (style == BlindBag_ToyStyle::None) return;
        auto* bag = framework::PoolingSystem::Spawn<BlindBag_BlindBag>(Round()->BagPrefab);
        bag->transform()->SetParent(Round()->BlindBigBox, false);
        bag->transform()->SetPosition(cell->transform()->Position());
        bag->transform()->SetLocalScale({1, 1, 1});
        bag->Init(style);
        bag->CurrentState = BlindBag_BlindBag::BagState::Opened;
        bag->Open();
        cell->BagInside = bag;
    }
    void PutBoard(const std::vector<BlindBag_ToyStyle>& styles) {
        for (int i = 0; i < 10; ++i) Put(i, i < static_cast<int>(styles.size()) ? styles[i] : BlindBag_ToyStyle::None);
    }
    int Money() const { return engine::Settings::GetInt("BlindBox_MoneyZodiac", 0); }
};

}  // namespace games::testing
