// Whole cat-chase matches through the menu and the match's rules: the trap clock and its
// groups, one result whatever catches whom in one step, the cat trapped and back, the
// cat's choice of mouse, its dash cycle, and a cat that stands for good after the result.
#include <gtest/gtest.h>

#include <string>

#include "games/chase/assaultsurvivor/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::AssaultSurvivorApp;

int ActiveGroups(AssaultSurvivorApp& app) {
    int n = 0;
    for (engine::GameObject* g : app.Spawner()->ListGroupTrap) n += g->ActiveSelf() ? 1 : 0;
    return n;
}

// A group is in place from the countdown; the clock shows 29 in the first frame of play,
// and a new group comes with 30 shown at once, every trap of it live.
TEST(AssaultSurvivorMatch, TrapClockAndGroups) {
    AssaultSurvivorApp app(3);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.Step();
    EXPECT_EQ(ActiveGroups(app), 1) << "placed at the countdown";
    ASSERT_TRUE(app.WaitForPlay());
    app.StillCat();
    app.Step();
    EXPECT_EQ(app.ReadText("AssaultSurvivorCanvas/TimeText"), "29");
    int spawns = 0;
    engine::Subscriptions subs;
    subs.Add(app.Gm()->OnSpawnTrap, app.Gm(), [&] { ++spawns; });
    ASSERT_TRUE(app.StepUntil([&] { return spawns == 1; }, 30));
    EXPECT_EQ(app.ReadText("AssaultSurvivorCanvas/TimeText"), "30");
    EXPECT_EQ(ActiveGroups(app), 1);
    auto* spawner = app.Spawner();
    engine::GameObject* shown =
        spawner->ListGroupTrap[static_cast<size_t>(spawner->NumberGroupTrap)];
    EXPECT_TRUE(shown->ActiveSelf());
    ASSERT_EQ(static_cast<int>(spawner->ListPostTrap.size()), shown->transform()->ChildCount());
    for (int i = 0; i < shown->transform()->ChildCount(); ++i)
        EXPECT_EQ(spawner->ListPostTrap[static_cast<size_t>(i)], shown->transform()->GetChild(i));
}

// One result, whatever catches in one physics step: a mouse on two traps, or the cat on
// one mouse while the other runs into a trap. The first is reported, nothing after it.
TEST(AssaultSurvivorMatch, OneResultWhenTwoCatchesComeInOneStep) {
    for (bool catToo : {false, true}) {
        SCOPED_TRACE(catToo ? "a catch and a trap" : "two traps");
        AssaultSurvivorApp app;
        ASSERT_TRUE(app.StartPvp());
        int deaths = 0, ends = 0;
        engine::Subscriptions subs;
        subs.Add(app.Gm()->OnMouseDead, app.Gm(), [&](framework::SideEnum) { ++deaths; });
        subs.Add(app.Gm()->OnEndGame, app.Gm(), [&] { ++ends; });
        auto traps = app.Traps();
        ASSERT_GE(traps.size(), 2u);
        const Vector2 spot(-1, -1.8f);
        AssaultSurvivorApp::Put(traps[0], spot);
        if (catToo) {
            AssaultSurvivorApp::Put(app.Cat(), AssaultSurvivorApp::At(app.Blue()));
        } else {
            AssaultSurvivorApp::Put(traps[1], spot);
        }
        AssaultSurvivorApp::Put(app.Red(), spot);
        app.Step(3);
        EXPECT_EQ(app.GameOvers(), 1);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(app.Gm()->IsGameOver);
        app.StepSeconds(1);
        EXPECT_EQ(app.GameOvers(), 1);
    }
}

// A red thumb that never moves is caught against the bot: the panel names blue, the
// players go home; the caught mouse shows its dead picture.
TEST(AssaultSurvivorMatch, AnIdleRedIsCaughtAgainstTheBot) {
    AssaultSurvivorApp app(2);
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    app.ClearTraps();
    app.Cat()->IsCatchRed = true;
    app.Cat()->TimeCheck = -100;  // no second choice
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 60));
    EXPECT_EQ(app.Winner(), "Blue");
    EXPECT_EQ(app.Red()->BodySpriteRenderer->GetSprite(), app.Red()->DeadSprite);
    EXPECT_EQ(app.Red()->SpeedMouse, 0);
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
}

// The cat trapped: the trap goes, the warning shows, the cat hides at its start place
// and is back 5 seconds later with its dash clock where it stopped. A mouse that runs
// into a trap while the cat is away still loses.
TEST(AssaultSurvivorMatch, ATrapTakesTheCatAwayForFiveSeconds) {
    AssaultSurvivorApp app;
    ASSERT_TRUE(app.StartPvp());
    app.ClearTraps();
    app.StepSeconds(0.5);
    auto* cat = app.Cat();
    const Vector2 home = cat->InitPos;
    engine::Transform* trap = app.Traps()[0];
    AssaultSurvivorApp::Put(trap, AssaultSurvivorApp::At(cat));
    app.Step(2);
    ASSERT_FALSE(cat->gameObject()->ActiveSelf());
    EXPECT_FALSE(trap->gameObject()->ActiveSelf());
    EXPECT_TRUE(app.Spawner()->WarningSpawnCat->ActiveSelf());
    EXPECT_EQ(AssaultSurvivorApp::At(cat), home);
    const float dash = cat->JumpDuration;
    app.StepSeconds(4.8);
    EXPECT_FALSE(cat->gameObject()->ActiveSelf());
    EXPECT_EQ(cat->JumpDuration, dash) << "its dash clock waits while it is away";
    ASSERT_TRUE(app.StepUntil([&] { return cat->gameObject()->ActiveSelf(); }, 0.5));
    EXPECT_FALSE(app.Spawner()->WarningSpawnCat->ActiveSelf());
    EXPECT_EQ(cat->Speed, 0) << "it pauses as it comes back";
}

TEST(AssaultSurvivorMatch, AMouseInATrapLosesWhileTheCatIsAway) {
    AssaultSurvivorApp app2;
    ASSERT_TRUE(app2.StartPvp());
    app2.ClearTraps();
    AssaultSurvivorApp::Put(app2.Traps()[0], AssaultSurvivorApp::At(app2.Cat()));
    app2.Step(2);
    ASSERT_FALSE(app2.Cat()->gameObject()->ActiveSelf());
    AssaultSurvivorApp::Put(app2.Blue(), AssaultSurvivorApp::At(app2.Traps()[1]));
    app2.Step(2);
    EXPECT_EQ(app2.GameOvers(), 1);
    EXPECT_EQ(app2.Winner(), "Red");
}

// Between two players the cat hunts the nearer mouse, blue on a tie; against the bot it
// takes red about 7 times in 10, wherever the mice are.
TEST(AssaultSurvivorMatch, TheCatsChoiceOfMouse) {
    AssaultSurvivorApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* cat = app.Cat();
    struct Case {
        Vector2 Red, Blue;
        bool CatchRed;
    };
    for (const Case& c : {Case{{0, -1}, {0, 2}, true}, Case{{0, -2}, {0, 1}, false},
                          Case{{1, 0}, {-1, 0}, false}}) {
        AssaultSurvivorApp::Put(cat, {0, 0});
        AssaultSurvivorApp::Put(app.Red(), c.Red);
        AssaultSurvivorApp::Put(app.Blue(), c.Blue);
        cat->CatchRedOrBlue();
        EXPECT_EQ(cat->IsCatchRed, c.CatchRed) << c.Red.ToString() << " " << c.Blue.ToString();
    }
    framework::GameConfig::SetPVPMode(false);
    int red = 0;
    for (int i = 0; i < 1000; ++i) {
        cat->CatchRedOrBlue();
        red += cat->IsCatchRed ? 1 : 0;
    }
    EXPECT_GT(red, 640);
    EXPECT_LT(red, 760);
}

// Every 9 seconds the cat stands a second with red eyes, dashes 0.1 s at 10 above its
// speed, and goes on; after the result nothing of it moves, its dash included.
TEST(AssaultSurvivorMatch, DashCycleAndAStillCatAfterTheResult) {
    AssaultSurvivorApp app;
    ASSERT_TRUE(app.StartPvp());
    app.ClearTraps();
    auto* cat = app.Cat();
    // The mice out of its reach: it runs at a mouse that keeps away.
    cat->JumpDuration = 8.95f;
    app.Step(5);
    EXPECT_EQ(cat->Speed, 0);
    EXPECT_EQ(cat->EyeSpriteRenderer->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(cat->BodyCatspriteRenderer->GetSprite(), cat->DelayJumpSprite);
    ASSERT_TRUE(app.StepUntil([&] { return cat->Speed > cat->InitSpeed; }, 1.1));
    EXPECT_EQ(cat->Speed, cat->InitSpeed + 10);
    ASSERT_TRUE(app.StepUntil([&] { return cat->Speed == cat->InitSpeed; }, 0.2));
    EXPECT_EQ(cat->EyeSpriteRenderer->GetColor(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(cat->BodyCatspriteRenderer->GetSprite(), cat->NormalBodySprite);

    AssaultSurvivorApp::Put(app.Red(), AssaultSurvivorApp::At(cat));
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 1));
    EXPECT_FALSE(cat->CatCollider->Enabled());
    const Vector2 at = AssaultSurvivorApp::At(cat);
    cat->JumpDuration = 9.5f;
    app.StepSeconds(1.5);  // a dash would have come by now
    EXPECT_EQ(AssaultSurvivorApp::At(cat), at);
    EXPECT_EQ(app.GameOvers(), 1);
}

}  // namespace
}  // namespace games
