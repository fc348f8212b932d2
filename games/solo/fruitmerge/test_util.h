#pragma once
// Test support for the merge puzzle: the scene opened as from the home list, Play pressed
// as a player would, drops by a finger, piles set up fruit by fruit, and the board, the
// line and the panels read back.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/testing/game_test_app.h"
#include "games/solo/fruitmerge/board.h"
#include "games/solo/fruitmerge/boosters.h"
#include "games/solo/fruitmerge/displays.h"
#include "games/solo/fruitmerge/layout.h"
#include "games/solo/fruitmerge/mid_line.h"
#include "games/solo/fruitmerge/scene.h"

namespace games::testing {

class FruitMergeApp : public framework::testing::GameTestApp {
  public:
    static constexpr const char* kBoard =
        "FruitMergeCanvas/GamePanel/PlayZone/FruitMerge_GameController";

    explicit FruitMergeApp(uint64_t seed = 1)
        : GameTestApp(engine::testing::TestOptions{.Seed = seed}) {
        RegisterFruitMergeScene();
        OpenGame(kFruitMergeScene, framework::GameType::SinglePlayer);
    }

    FruitMerge_GameManager* Gm() const { return FruitMerge_GameManager::Instance(); }
    FruitMerge_GameController* Board() const { return Find<FruitMerge_GameController>(kBoard); }
    FruitMerge_MidLine* Line() const {
        return Find<FruitMerge_MidLine>(std::string(kBoard) + "/MidLine");
    }
    FruitMerge_NextDisplay* Next() const {
        return Find<FruitMerge_NextDisplay>("FruitMergeCanvas/Header/NextDisplay");
    }
    // The fruit in hand, or null.
    FruitMerge_Fruit* Hand() const {
        auto& list = Board()->FruitList;
        return !list.empty() && !list.back()->IsDrop ? list.back() : nullptr;
    }
    int Tier(const FruitMerge_Fruit* f) const { return f ? f->Exponent : -1; }

    // Play on the menu, then the countdown until the game starts (and a frame more).
    bool Play() { return StartSinglePlayer(); }
    // A finger lands at world x (on the board's height), slides to `toX` and lifts.
    void Drop(float x, float toX) {
        Touch(1).DownWorld({x, 0});
        Step();
        Touch(1).MoveToWorld({toX, 0});
        Step();
        Touch(1).Up();
        Step();
    }
    void Drop(float x) { Drop(x, x); }
    // Steps until the next fruit is in hand and touchable.
    bool WaitForHand() {
        return StepUntil([&] { return Hand() && Gm()->IsCanTouch; }, 3);
    }

    // A dropped fruit of `tier` placed at board position `at`, before the fruit in hand in
    // the board's list; `frozen` keeps it where it is.
    FruitMerge_Fruit* Put(int tier, engine::Vector2 at, bool frozen = false) {
        FruitMerge_GameController* board = Board();
        auto* f = framework::PoolingSystem::Spawn<FruitMerge_Fruit>(board->FruitPrefabs);
        f->transform()->SetParent(board->transform(), false);
        f->transform()->SetLocalScale({1, 1, 1});
        f->SetFruit(tier, board, board->AimLine);
        f->transform()->SetLocalPosition({at.x, at.y, 0});
        f->MarkDropped();
        f->ResetMotion();
        if (frozen) f->Body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        auto& list = board->FruitList;
        list.insert(Hand() ? list.end() - 1 : list.end(), f);
        if (FruitMerge_Fruit* hand = Hand()) board->ShowAimLine(hand->Exponent);
        Gm()->IsCanClear = list.size() > 1;  // as the next spawn would find it
        return f;
    }
    // Board units of a fruit's place.
    engine::Vector2 Local(const FruitMerge_Fruit* f) const {
        const engine::Vector3 p = f->transform()->LocalPosition();
        return {p.x, p.y};
    }
    std::vector<int> Tiers() const {
        std::vector<int> out;
        for (const FruitMerge_Fruit* f : Board()->FruitList) out.push_back(f->Exponent);
        return out;
    }
    std::string Score() const { return ReadText("FruitMergeCanvas/Header/ScoreText"); }
    std::string Best() const { return ReadText("FruitMergeCanvas/Header/HightText"); }
    int Losses() { return Hub().Count("OnGameOver_SinglePlayer"); }
};

}  // namespace games::testing
