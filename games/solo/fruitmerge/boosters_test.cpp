// Undo, Clear, their stored free uses and videos, Restart, the score with its stored best,
// the next display and the layout, as a player meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "games/solo/fruitmerge/test_util.h"
#include "services/testing/fake_ad_mediation.h"

namespace games {
namespace {

using engine::Vector2;
using services::testing::FakeAdMediation;
using testing::FruitMergeApp;

constexpr const char* kUndo = "FruitMergeCanvas/Boosters/UndoButton";
constexpr const char* kClear = "FruitMergeCanvas/Boosters/ClearButton";
constexpr const char* kRestart = "FruitMergeCanvas/Header/RestartButton";

// Drops the fruit in hand at world x and waits for the next one in hand.
void DropAndWait(FruitMergeApp& app, float x) {
    app.Drop(x);
    app.WaitForHand();
}

// Undo right after a drop: the dropped fruit back in hand with its tier, the pile where it
// was when that fruit was let go, score and queue as they were; the merges it caused are
// undone, but the count of merges goes on.
TEST(FruitMergeBoosters, UndoTakesBackTheLastDropButNotTheMergeCount) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    DropAndWait(app, -1.2f);
    DropAndWait(app, 1.2f);
    app.StepSeconds(1);
    FruitMerge_GameController* board = app.Board();
    const std::vector<int> tiers = app.Tiers();
    std::vector<Vector2> places;
    for (FruitMerge_Fruit* f : board->FruitList) places.push_back(app.Local(f));
    const std::vector<int> queue = board->ExponentNextList;
    const int score = app.Gm()->Score;
    // This drop lands on the fruit of its tier at the left and merges with it.
    const int held = app.Hand()->Exponent;
    DropAndWait(app, -1.2f);
    app.StepSeconds(0.5);
    const int merges = app.Gm()->MergeCount;
    ASSERT_GT(merges, 0);
    ASSERT_NE(app.Gm()->Score, score);

    ASSERT_TRUE(app.ClickButton(kUndo));
    EXPECT_EQ(app.Tiers(), tiers);
    EXPECT_EQ(app.Hand()->Exponent, held);
    EXPECT_TRUE(app.Gm()->IsCanTouch);
    for (size_t i = 0; i + 1 < places.size(); ++i) {
        EXPECT_NEAR(app.Local(board->FruitList[i]).x, places[i].x, 2) << i;
        EXPECT_NEAR(app.Local(board->FruitList[i]).y, places[i].y, 2) << i;
        EXPECT_TRUE(board->FruitList[i]->IsDrop);
    }
    EXPECT_EQ(board->ExponentNextList, queue);
    EXPECT_EQ(app.Gm()->Score, score);
    EXPECT_EQ(app.Score(), std::to_string(score));
    EXPECT_EQ(app.Gm()->MergeCount, merges) << "the merge count is not taken back";
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_Undo", -1), 2)
        << "one free use spent and stored";
    EXPECT_EQ(app.ReadText(std::string(kUndo) + "/QtyBadge/QtyUse"), "2");
    // Undos go back one drop at a time to the start of the game: the first drop undone
    // leaves only the fruit in hand, and then neither booster can be used.
    ASSERT_TRUE(app.ClickButton(kUndo));
    ASSERT_TRUE(app.ClickButton(kUndo));
    EXPECT_EQ(app.Tiers().size(), 1u);
    EXPECT_FALSE(app.Gm()->IsCanUndo);
    EXPECT_FALSE(app.Gm()->IsCanClear);
    ASSERT_TRUE(app.ClickButton(kUndo));
    ASSERT_TRUE(app.ClickButton(kClear));
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_Undo", -1), 0);
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_Clear", 3), 3)
        << "an unusable booster spends nothing";
}

// The snapshots of a finished game do not reach the next one.
TEST(FruitMergeBoosters, UndoAtTheStartOfANewGameIsNotPossible) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    DropAndWait(app, 0);
    ASSERT_TRUE(app.Gm()->IsCanUndo);
    app.Put(2, {0, 400}, true);
    ASSERT_TRUE(app.StepUntil([&] { return app.Losses() > 0; }, 10));
    ASSERT_TRUE(app.StepUntil([&] { return app.Find("GameShell/MainMenu")->ActiveSelf(); }, 4));
    ASSERT_TRUE(app.Play());
    EXPECT_FALSE(app.Gm()->IsCanUndo);
    ASSERT_TRUE(app.ClickButton(kUndo));
    EXPECT_EQ(app.Tiers(), (std::vector<int>{0}));
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_Undo", 3), 3);
}

// Clear takes away, twice, every dropped fruit of the smallest dropped tier; the fruit in
// hand stays whatever its tier; no points, and it can be undone.
TEST(FruitMergeBoosters, ClearTakesTheTwoSmallestDroppedTiersAndLeavesTheHand) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    app.Put(0, {-300, -440}, true);
    app.Put(0, {300, -440}, true);
    app.Put(1, {0, -430}, true);
    app.Put(3, {-150, -200}, true);
    ASSERT_EQ(app.Tiers(), (std::vector<int>{0, 0, 1, 3, 0}));
    const int score = app.Gm()->Score, merges = app.Gm()->MergeCount;
    ASSERT_TRUE(app.ClickButton(kClear));
    EXPECT_EQ(app.Tiers(), (std::vector<int>{3, 0}));
    EXPECT_FALSE(app.Hand()->IsDrop);
    EXPECT_EQ(app.Gm()->Score, score);
    EXPECT_EQ(app.Gm()->MergeCount, merges);
    EXPECT_TRUE(app.Gm()->IsCanClear) << "a dropped fruit is left to clear";
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_Clear", -1), 2);
    ASSERT_TRUE(app.ClickButton(kUndo));
    EXPECT_EQ(app.Tiers(), (std::vector<int>{0, 0, 1, 3, 0}));
}

// The free uses last the life of the app; the fourth use asks for a video and only a
// granted one clears.
TEST(FruitMergeBoosters, AfterThreeFreeUsesAClearCostsAVideo) {
    FruitMergeApp app;
    engine::Settings::SetInt("FruitMerge_Clear", 0);
    app.Restart();  // a later run of the app, the free uses spent in an earlier one
    RegisterFruitMergeScene();
    app.OpenGame(kFruitMergeScene, framework::GameType::SinglePlayer);
    ASSERT_TRUE(app.Play());
    const std::string button = kClear;
    EXPECT_TRUE(app.Find(button + "/AdsIcon")->ActiveSelf());
    EXPECT_FALSE(app.Find(button + "/QtyBadge/QtyUse")->ActiveSelf());
    app.Put(0, {-300, -440}, true);
    app.Put(1, {300, -430}, true);

    // No video to show: nothing happens and the count stays.
    app.Ads().Available = false;
    ASSERT_TRUE(app.ClickButton(kClear));
    app.StepSeconds(1);
    EXPECT_EQ(app.Tiers().size(), 3u);
    EXPECT_EQ(app.Ads().Shows.size(), 0u);
    // A video that pays out clears.
    app.Ads().Available = true;
    app.Ads().ShowOutcome = FakeAdMediation::Outcome::RewardThenClose;
    ASSERT_TRUE(app.ClickButton(kClear));
    app.StepSeconds(1);
    ASSERT_EQ(app.Ads().Shows.size(), 1u);
    EXPECT_EQ(app.Ads().Shows[0], "FruitMerge_Clear");
    EXPECT_EQ(app.Tiers(), (std::vector<int>{0}));
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_Clear", -1), 0);
}

// Restart: the board empties, the queue starts again and has already moved on by one when
// the first fruit moves in on the next frame; the score starts from 0.
TEST(FruitMergeBoosters, RestartStartsAgainWithTheFirstFruitMovingIn) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    app.Put(0, {-300, -440});
    app.Put(0, {-300, -350});
    app.StepSeconds(0.5);
    ASSERT_GT(app.Gm()->Score, 0);
    app.Touch(7).DownWorld(app.Find(kRestart)->transform()->Position());
    app.Step();
    app.Touch(7).Up();
    app.Step();  // the press: the board empties
    EXPECT_EQ(app.Score(), "0");
    FruitMerge_Fruit* coming = app.Hand();
    ASSERT_NE(coming, nullptr) << "in hand on the next frame";
    EXPECT_EQ(app.Tiers(), (std::vector<int>{0}));
    EXPECT_FALSE(app.Gm()->IsCanTouch) << "moving in";
    EXPECT_FALSE(app.Gm()->IsCanUndo);
    EXPECT_EQ(app.Board()->ExponentNextList.size(), 3u);
    app.StepSeconds(0.6);
    // The display shows the queue as it is now.
    ASSERT_EQ(app.Next()->BubbleNextList.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(app.Next()->BubbleNextList[i]->GetSprite(),
                  FruitMerge_GameController::ByTier(app.Board()->FruitSpriteList,
                                                    app.Board()->ExponentNextList[i]));
    EXPECT_TRUE(app.Gm()->IsCanTouch);
}

// Undo or Restart while a fruit moves in: the fruit in hand afterwards stands at the hand
// at full size, and the cut-short move does not carry anything off later.
TEST(FruitMergeBoosters, UndoOrRestartDuringAMoveInLeaveTheHandFruitInPlace) {
    for (const char* button : {kUndo, kRestart}) {
        SCOPED_TRACE(button);
        FruitMergeApp app;
        ASSERT_TRUE(app.Play());
        app.Drop(0.8f);
        ASSERT_TRUE(app.StepUntil([&] { return app.Hand() != nullptr; }, 2));
        app.Step(6);  // a tenth of a second into the move
        ASSERT_FALSE(app.Gm()->IsCanTouch);
        FruitMerge_Fruit* cut = app.Hand();
        ASSERT_TRUE(app.ClickButton(button));
        // Back in the pool, the fruit that was moving in stays where it was left.
        const engine::Vector3 left = cut->transform()->LocalPosition();
        const bool pooled = !cut->gameObject()->ActiveSelf();
        app.StepSeconds(1.2);
        if (pooled && !cut->gameObject()->ActiveSelf()) {
            EXPECT_EQ(cut->transform()->LocalPosition(), left);
        }
        FruitMerge_Fruit* hand = app.Hand();
        ASSERT_NE(hand, nullptr);
        EXPECT_FLOAT_EQ(hand->transform()->LocalScale().x, 1);
        const engine::Vector3 at = app.Board()->HandPosition(hand->RadiusFruit);
        EXPECT_NEAR(app.Local(hand).x, at.x, 1e-3f);
        EXPECT_NEAR(app.Local(hand).y, at.y, 1e-3f);
        EXPECT_TRUE(app.Gm()->IsCanTouch);
        EXPECT_TRUE(app.Board()->AimLine->gameObject()->ActiveSelf());
        EXPECT_TRUE(app.Board()->AimLine->Enabled());
    }
}

// The best score is stored as soon as the score reaches it, under the bot level's name.
TEST(FruitMergeBoosters, TheBestIsStoredAtOncePerLevelName) {
    FruitMergeApp app;
    framework::GameConfig::SetBotLevel(framework::BotLevel::Hard);
    engine::Settings::SetInt("FruitMerge_HighSore_SinglePlayer_Hard", 6);
    engine::Settings::SetInt("FruitMerge_HighSore_SinglePlayer_Easy", 50);
    ASSERT_TRUE(app.Play());
    EXPECT_EQ(app.ReadText("FruitMergeCanvas/Header/ModeText"), "Hard");
    EXPECT_EQ(app.Best(), "6");
    auto* gm = app.Gm();
    gm->OnIncreaseScore.Raise(2);
    EXPECT_EQ(app.Best(), "6");
    gm->OnIncreaseScore.Raise(4);  // equal: the same value written again
    EXPECT_EQ(app.Best(), "6");
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_HighSore_SinglePlayer_Hard", 0), 6);
    gm->OnIncreaseScore.Raise(3);
    EXPECT_EQ(app.Best(), "9");
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_HighSore_SinglePlayer_Hard", 0), 9);
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_HighSore_SinglePlayer_Easy", 0), 50);
    app.Step();
    app.Restart();
    EXPECT_EQ(engine::Settings::GetInt("FruitMerge_HighSore_SinglePlayer_Hard", 0), 9) << "on disk";
    framework::GameConfig::SetBotLevel(framework::BotLevel::Normal);
}

// After each new fruit: the first picture goes, the other two slide up in half a second,
// and half a second later the new third one appears.
TEST(FruitMergeBoosters, TheNextDisplayMovesOnAfterEachFruit) {
    FruitMergeApp app;
    ASSERT_TRUE(app.Play());
    FruitMerge_NextDisplay* next = app.Next();
    const std::vector<engine::Image*> before = next->BubbleNextList;
    ASSERT_EQ(before.size(), 3u);
    app.Drop(0);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hand() != nullptr; }, 2));
    EXPECT_EQ(next->BubbleNextList.size(), 2u);
    EXPECT_EQ(next->BubbleNextList[0], before[1]);
    app.StepSeconds(0.25);
    const float halfway = next->BubbleNextList[0]->transform()->LocalPosition().x;
    EXPECT_GT(halfway, next->BubblePosXList[0]);
    EXPECT_LT(halfway, next->BubblePosXList[1]);
    app.StepSeconds(0.3);
    ASSERT_EQ(next->BubbleNextList.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(next->BubbleNextList[i]->transform()->LocalPosition().x,
                    next->BubblePosXList[i], 1e-3f);
}

// The game's panel fits between the header and the boosters a frame after it starts; the
// play zone scales down (never up) to fit; the line's texture scrolls a width a second.
TEST(FruitMergeBoosters, TheLayoutFitsThePanelScalesThePlayZoneAndScrollsTheLine) {
    FruitMergeApp app;
    auto* panel = app.Find("FruitMergeCanvas/GamePanel")->rectTransform();
    EXPECT_NEAR(panel->OffsetMin().y, 260, 1e-3f);
    EXPECT_NEAR(panel->OffsetMax().y, -330, 1e-3f);
    auto* fit = app.Find<FruitMerge_AutoFitPlayZone>("FruitMergeCanvas/GamePanel");
    EXPECT_FLOAT_EQ(fit->PlayZone->LocalScale().x, 1);
    struct Case {
        Vector2 Size;
        float Scale;
    };
    for (const Case& c :
         {Case{{400, 2000}, 0.5f}, Case{{2000, 500}, 0.5f}, Case{{1600, 2000}, 1}}) {
        panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        panel->SetSizeDelta(c.Size);
        fit->FitPlayZoneIntoScale();
        EXPECT_FLOAT_EQ(fit->PlayZone->LocalScale().x, c.Scale);
        EXPECT_FLOAT_EQ(fit->PlayZone->LocalScale().y, c.Scale);
    }
    auto* moving = app.Find<FruitMerge_MovingLine>(std::string(FruitMergeApp::kBoard) + "/MidLine");
    const float t0 = moving->Timer;
    app.StepSeconds(0.25);
    EXPECT_NEAR(moving->LineMaterial->MainTextureOffset.x, -(t0 + 0.25f), 0.02f);
    app.StepSeconds(1);
    EXPECT_LT(moving->Timer, moving->MoveTime) << "it wraps";
}

}  // namespace
}  // namespace games
