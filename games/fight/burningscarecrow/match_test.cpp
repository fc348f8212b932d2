// Whole BurningScareCrow matches through the menu, and the rules of the rows and the
// burning: the layout by the screen's shape, the hit distance, one point a burn, the
// winning burn's order, burnt scarecrows and a decided match ignoring torches, and a
// target score no row could reach.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/burningscarecrow/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::BurningScareCrowApp;

// Red burns five blue scarecrows one throw at a time; blue burns one in between. (The
// middle ones are left alone: the other torch resting at its start place stands in the
// way and would put the throw out.)
TEST(BurningScareCrowMatch, TwoPlayersBurnToFive) {
    BurningScareCrowApp app;
    ASSERT_TRUE(app.StartPvp());
    EXPECT_TRUE(app.Scores().empty()) << "no score before the first burn";
    auto* red = app.RedTorch();
    const Vector2 home = app.At(red);
    for (int i = 0; i < 5; ++i) {
        if (i == 2) {
            // Blue's one throw: down at the sixth red scarecrow (clear of red's torch).
            app.ThrowAt(false, app.Crow(true, 5));
            ASSERT_TRUE(app.StepUntil([&] { return app.Crow(true, 5)->IsBurned; }, 2));
        }
        BurningScareCrow_CrowScript* target = app.Crow(false, i < 3 ? i : i + 1);
        app.ThrowAt(true, target);
        EXPECT_TRUE(red->IsMove);
        ASSERT_TRUE(app.StepUntil([&] { return target->IsBurned; }, 2)) << i;
        if (i == 4) break;
        // The burning look, the fire; then burnt a second later, the fire hidden.
        EXPECT_EQ(target->CrowSprite->GetSprite(), target->CrowSpriteList[0]);
        auto* fire = target->GetComponentInChildren<BurningScareCrow_FlameScript>();
        ASSERT_NE(fire, nullptr);
        EXPECT_FALSE(red->gameObject()->ActiveSelf()) << "the torch is gone";
        // It is back at its start place a second later, ready 0.1 s after that.
        const double gone = engine::Time::Now();
        ASSERT_TRUE(app.StepUntil([&] { return red->gameObject()->ActiveSelf(); }, 2));
        EXPECT_NEAR(engine::Time::Now() - gone, 1.0, 1.5 / 60);
        EXPECT_EQ(app.At(red), home);
        EXPECT_FALSE(red->IsCanControll);
        ASSERT_TRUE(app.StepUntil([&] { return red->IsCanControll; }, 0.2));
        EXPECT_EQ(target->CrowSprite->GetSprite(), target->CrowSpriteList[1]);
        EXPECT_FALSE(fire->gameObject()->ActiveSelf());
    }
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"1 0", "2 0", "2 1", "3 1", "4 1", "5 1"}));
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    // The winning burn's score line comes before the result.
    const auto& events = app.Hub().Events;
    EXPECT_EQ(events[events.size() - 2].Name, "OnSetScore");
    EXPECT_EQ(events.back().Name, "OnGameOver");
    EXPECT_EQ(app.CountSound("BurningScareCrow_Burn"), 6);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_BurningScareCrow"));
}

// The copies spread from DeltaX to the width less DeltaX, a sixth of the free width
// apart; the width is 1080 up to an aspect of 0.63 and follows a 1920 height beyond.
// The hit distance is the scarecrow's height over the screen's pixel height.
TEST(BurningScareCrowMatch, RowsFollowTheScreen) {
    struct Case {
        int W, H;
        float RowWidth;
    };
    for (Case c : {Case{1080, 1920, 1080}, Case{630, 1000, 1080}, Case{640, 1000, 0.64f * 1920},
                   Case{540, 960, 1080}}) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        BurningScareCrowApp app(1, c.W, c.H);
        app.Step(2);
        for (bool red : {true, false}) {
            BurningScareCrow_CrowScript* first = app.Crow(red, 0);
            const float dx = first->transform()->LocalPosition().x;
            for (int i = 1; i < 7; ++i) {
                BurningScareCrow_CrowScript* copy = app.Crow(red, i);
                ASSERT_NE(copy, nullptr) << i;
                EXPECT_NEAR(copy->transform()->LocalPosition().x, dx + (c.RowWidth - 2 * dx) / 6 * i, 1e-3f);
                EXPECT_EQ(copy->transform()->LocalPosition().y, first->transform()->LocalPosition().y);
            }
            EXPECT_EQ(app.Crow(red, 7), nullptr);
            EXPECT_NEAR(first->DistanceCollider, 190.0f / static_cast<float>(c.H), 1e-6f);
        }
    }
    // A row of one places no copy, and announces its one scarecrow to the bot.
    BurningScareCrowApp app;
    engine::SceneManager::Register("BurningScareCrowOneCrow", [] {
        BuildBurningScareCrowScene();
        for (auto* row : engine::FindObjectsOfType<BurningScareCrow_SpawnCrowScript>())
            if (row->gameObject()->name() == "RedCrowRow") row->TotalCrow = 1;
    });
    app.LoadScene("BurningScareCrowOneCrow");
    app.Step(3);
    EXPECT_EQ(app.Find("BurningScareCrow/RedCrowRow")->transform()->ChildCount(), 1);
    EXPECT_EQ(app.BlueTorch()->RedCrowPosList.size(), 1u);
    EXPECT_EQ(app.Find("BurningScareCrow/BlueCrowRow")->transform()->ChildCount(), 7);
}

// Burnt scarecrows and a decided match ignore torches; two in reach at once both burn
// (and both score), and the torch is gone after the first.
TEST(BurningScareCrowMatch, WhatATorchStillBurns) {
    BurningScareCrowApp app;
    ASSERT_TRUE(app.StartPvp());
    BurningScareCrow_CrowScript* a = app.Crow(false, 2);
    BurningScareCrow_CrowScript* b = app.Crow(false, 3);
    // Put the fourth where the third stands: one torch reaches both at once.
    b->transform()->SetPosition(a->transform()->Position());
    app.ThrowAt(true, a);
    ASSERT_TRUE(app.StepUntil([&] { return a->IsBurned; }, 2));
    EXPECT_TRUE(b->IsBurned);
    EXPECT_EQ(app.Gm()->RedScore, 2);
    EXPECT_FALSE(app.RedTorch()->gameObject()->ActiveSelf());
    // A burnt one ignores the next torch that passes: it flies on through.
    ASSERT_TRUE(app.StepUntil([&] { return app.RedTorch()->IsCanControll; }, 2));
    app.ThrowAt(true, a);
    app.Step(40);
    EXPECT_EQ(app.Gm()->RedScore, 2);
    // After the match is decided nothing burns.
    app.Gm()->RedScore = app.Gm()->ScoreToWin - 1;
    ASSERT_TRUE(app.StepUntil([&] { return app.RedTorch()->IsCanControll; }, 3));
    app.ThrowAt(true, app.Crow(false, 0));
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 2));
    BurningScareCrow_CrowScript* last = app.Crow(false, 6);
    last->transform()->SetPosition(app.BlueTorch()->transform()->Position());
    app.Gm()->OnCheckBlueCrowPos.Raise(app.BlueTorch()->transform());
    EXPECT_FALSE(last->IsBurned);
    EXPECT_EQ(app.GameOvers(), 1);
}

// The shared exit button and score line cover no scarecrow and neither torch.
TEST(BurningScareCrowMatch, TheShellKeepsOffTheField) {
    for (auto size : {std::pair{1080, 1920}, std::pair{1080, 2160}, std::pair{1440, 1920}}) {
        BurningScareCrowApp app(1, size.first, size.second);
        ASSERT_TRUE(app.StartPvp());
        for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()}) {
            for (bool red : {true, false})
                for (int i = 0; i < 7; ++i)
                    EXPECT_FALSE(shell.Overlaps(app.Crow(red, i)->Rect->WorldRect()))
                        << (red ? "red " : "blue ") << i << " on " << size.first << "x" << size.second;
            for (BurningScareCrow_ControllerScript* t : std::vector<BurningScareCrow_ControllerScript*>{
                     app.RedTorch(), app.BlueTorch()})
                EXPECT_FALSE(shell.Overlaps(t->gameObject()->rectTransform()->WorldRect()));
        }
    }
}

// A target score above the row's scarecrows could never be reached: the match is played
// to the row's count (and to at least one point), with a warning.
TEST(BurningScareCrowMatch, ATargetNoRowCanReachIsLowered) {
    struct Case {
        int Asked, Played;
    };
    for (Case c : {Case{9, 7}, Case{0, 1}, Case{7, 7}, Case{3, 3}}) {
        framework::testing::GameTestApp app;
        RegisterBurningScareCrowScene();
        app.OpenGame(kBurningScareCrowScene);
        // The scene as shipped with another target: set before the manager starts.
        app.ClearLogs();
        engine::SceneManager::Register("BurningScareCrowTarget", [asked = c.Asked] {
            BuildBurningScareCrowScene();
            engine::FindObjectOfType<BurningScareCrow_GameManagerScript>()->ScoreToWin = asked;
        });
        app.LoadScene("BurningScareCrowTarget");
        app.Step();
        EXPECT_EQ(BurningScareCrow_GameManagerScript::Instance()->ScoreToWin, c.Played) << c.Asked;
        EXPECT_EQ(app.HasLog("ScoreToWin"), c.Asked != c.Played) << c.Asked;
    }
}

}  // namespace
}  // namespace games
