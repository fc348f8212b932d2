#pragma once
// Test support for the tile-pair puzzle: the scene opened as from the home list at a
// stored level, Play pressed as a player would, cards tapped where they lie, and pairs
// found with the board's own rules.
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/settings.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/solo/pikachu/board.h"
#include "games/solo/pikachu/cards.h"
#include "games/solo/pikachu/displays.h"
#include "games/solo/pikachu/game_manager.h"
#include "games/solo/pikachu/scene.h"

namespace games::testing {

class PikachuApp : public framework::testing::GameTestApp {
  public:
    static constexpr const char* kBoard = "PikachuCanvas/Pikachu_SpawnCard";

    // Opens the scene with `level` as the stored level (1: the first file in play), a
    // rewarded video ready or not.
    explicit PikachuApp(int level = 1, uint64_t seed = 1, bool videoReady = true)
        : GameTestApp(engine::testing::TestOptions{.Seed = seed}) {
        RegisterPikachuScene();
        Ads().Available = videoReady;
        engine::Settings::SetInt("Level_Pikachu", level);
        OpenGame(kPikachuScene, framework::GameType::SinglePlayer);
    }

    Pikachu_GameManager* Gm() const { return Pikachu_GameManager::Instance(); }
    Pikachu_SpawnCard* Board() const { return Find<Pikachu_SpawnCard>(kBoard); }
    Pikachu_TimeLine* TimeLine() const { return Find<Pikachu_TimeLine>("PikachuCanvas/TimeLineBack"); }
    engine::RectTransform* Bar() const {
        return Find("PikachuCanvas/TimeLineBack/TimeLineBar")->rectTransform();
    }

    // Play on the menu, then the countdown until the game starts (and a frame more, when
    // the time bar starts).
    bool Play() {
        const int games = Hub().Count("OnNewGame");
        if (!ClickButton("GameShell/MainMenu/PVPButton")) return false;
        if (!StepUntil([&] { return Hub().Count("OnNewGame") > games; }, 6)) return false;
        Step();
        return true;
    }
    // A finger taps the card where it lies.
    void Tap(Pikachu_MainCard* card) {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(card->transform()->Position());
        Touch(1).Down(s.x, s.y);
        Step();
        Touch(1).Up();
        Step();
    }
    Pikachu_MainCard* At(engine::Vector2Int cell) const {
        for (Pikachu_MainCard* c : Board()->CardList)
            if (c->TableNumber == cell) return c;
        return nullptr;
    }
    // A pair the board would remove now, or none.
    std::pair<Pikachu_MainCard*, Pikachu_MainCard*> RemovablePair() const {
        Pikachu_Grid g = *Board();
        if (!g.IsCheckTable()) return {nullptr, nullptr};
        return {At(g.FirstGridPos), At(g.SecondGridPos)};
    }
    // Two cards of different pictures.
    std::pair<Pikachu_MainCard*, Pikachu_MainCard*> WrongPair() const {
        auto& list = Board()->CardList;
        for (Pikachu_MainCard* b : list)
            if (b->Id != list[0]->Id) return {list[0], b};
        return {nullptr, nullptr};
    }
    // Taps a removable pair and waits out its removal.
    bool RemovePair() {
        auto [a, b] = RemovablePair();
        if (!a || !b) return false;
        Tap(a);
        Tap(b);
        StepSeconds(0.3f);
        return true;
    }
    int Results(const std::string& what) {
        int n = 0;
        for (const auto& e : Hub().Events)
            if (e.Name == "OnGameOver_SinglePlayer" && e.Args == what) ++n;
        return n;
    }
    std::string Score() const { return ReadText("PikachuCanvas/ScoreText"); }
};

}  // namespace games::testing
