// Fishing matches through the menu, as players play them: scores that never fall below 0
// and stop at the win, the fish of the three clocks from alternate edges, hooks shot by
// any finger on their half, turning back at their depth or with a fish, fish scored when
// their hook comes home, the bot's blind shots, and fish that pass a resting hook.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "games/ball/fishing/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::FishingApp;

TEST(FishingScore, NeverBelowZeroAndStopsAtTheWin) {
    struct Case {
        int red, change;
        std::string score;
        bool over;
    };
    const std::vector<Case> cases = {
        {1, -2, "0 0", false},  // a toxic fish at 1 leaves 0
        {0, -2, "0 0", false},
        {14, 4, "15 0", true},  // a gold fish at the win minus one stops at the win
        {5, 1, "6 0", false},
    };
    for (const Case& c : cases) {
        FishingApp app;
        ASSERT_TRUE(app.StartPvp());
        std::vector<std::string> order;
        app.Gm()->OnEndGame.Add(app.Gm(),
                                [&](bool) { order.push_back(std::to_string(app.GameOvers())); });
        app.Gm()->ScoreRed = c.red;
        app.Gm()->SetNewScore(c.change, true);
        EXPECT_EQ(app.Scores().back(), c.score) << c.red << " " << c.change;
        EXPECT_EQ(app.GameOvers(), c.over ? 1 : 0);
        if (c.over) {
            EXPECT_EQ(app.Winner(), "Red");
            EXPECT_EQ(order, std::vector<std::string>{"1"}) << "the result, then the game's end";
            EXPECT_EQ(app.Hub().Events.back().Name, "OnSetScore") << "the final score right after";
        }
    }
}

// The first fish of each kind comes one interval after the start; the kinds share the
// edge, so fish come from alternate edges, turned to face their way.
TEST(FishingFish, ClocksAndAlternateEdges) {
    FishingApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StepSeconds(1.1);
    EXPECT_TRUE(app.ShownFish().empty());
    ASSERT_TRUE(app.WaitForFish(0.3));
    std::vector<float> edges;
    std::vector<int> ids;
    for (int i = 0; i < 60 * 12; ++i) {
        const int before = app.Spawner()->CurrentFishIndex;
        app.Step();
        if (app.Spawner()->CurrentFishIndex != before) {
            Fishing_Fish* f = app.Spawner()->CurrentSpawnedFish;
            edges.push_back(f->transform()->LocalPosition().x);
            ids.push_back(f->FishID);
            const float turn = f->transform()->LocalEulerAngles().z;
            EXPECT_NEAR(turn, f->Dir == 1 ? 90 : -90, 1e-3f) << "facing its way";
        }
    }
    ASSERT_GT(edges.size(), 8u);
    for (size_t i = 1; i < edges.size(); ++i) EXPECT_LT(edges[i] * edges[i - 1], 0) << i;
    EXPECT_EQ(app.Spawner()->CurrentFishIndex, static_cast<int>(edges.size()) + 1);
    EXPECT_EQ(app.Spawner()->FishList.front()->FishID, 1);
}

// A touch anywhere on a player's half shoots that player's hook; held, it shoots again
// as soon as the hook is home. An empty run comes home with nothing.
TEST(FishingHooks, AFingerOnYourHalfShootsAgainEachTimeTheHookIsHome) {
    FishingApp app;
    ASSERT_TRUE(app.StartPvp());
    app.Step(2);
    Fishing_ShootFish* red = app.Hook(true);
    Fishing_ShootFish* blue = app.Hook(false);
    std::vector<int> collected;
    app.Gm()->OnCollectFish.Add(app.Gm(), [&](bool isRed, int id) {
        if (isRed) collected.push_back(id);
    });
    app.Touch(1).DownWorld({2.2f, -3});
    app.Step();
    EXPECT_FALSE(red->CanRotate);
    EXPECT_TRUE(blue->CanRotate) << "a finger on red's half shoots only red's hook";
    EXPECT_EQ(app.CountSound("Fishing_Shoot"), 1);
    int shots = 1;
    bool wasHome = false;
    for (int i = 0; i < 60 * 6; ++i) {
        // Keep the fish away from the hooks.
        for (Fishing_Fish* f : app.ShownFish()) f->transform()->SetPosition({-2.6f, 1, 0});
        app.Step();
        if (red->CanRotate) wasHome = true;
        if (wasHome && !red->CanRotate) {
            ++shots;
            wasHome = false;
        }
    }
    EXPECT_GE(shots, 3);
    ASSERT_FALSE(collected.empty());
    for (int id : collected) EXPECT_EQ(id, 0) << "home empty";
    EXPECT_EQ(app.Scores().size(), 0u) << "nothing scored";
    app.Lift(1);
    ASSERT_TRUE(app.StepUntil([&] { return red->CanRotate; }, 3));
    EXPECT_NEAR((FishingApp::Pos(red) - Vector2(0, -4.3f)).Magnitude(), 0, 1e-4f)
        << "every run ends on the hanging point, however far the last step overshot";
}

// A shot hook takes the first fish it meets, turns back at once, and hands it in at
// home: the side scores, and each hook shows the score where the fish came in (blue's
// turned for the top end).
TEST(FishingHooks, AFishOnTheHookScoresWhenItComesHome) {
    FishingApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitForFish());
    Fishing_ShootFish* red = app.Hook(true);
    app.Tap(1, {0, -3});
    ASSERT_FALSE(red->CanRotate);
    Fishing_Fish* fish = app.ShownFish().front();
    const int id = fish->FishID;
    bool taken = false;
    for (int i = 0; i < 120 && !taken; ++i) {
        fish->transform()->SetPosition(red->HookTransform->Position() +
                                       engine::Vector3(0.2f, 0.1f, 0));
        app.Step();
        taken = red->CurrentFishID == id;
    }
    ASSERT_TRUE(taken);
    EXPECT_FALSE(red->MoveDown) << "back at once";
    EXPECT_FALSE(fish->IsMoving);
    EXPECT_EQ(fish->transform()->Parent(), red->HookTransform);
    EXPECT_EQ(app.CountSound("Fishing_Catch"), 1);
    ASSERT_TRUE(app.StepUntil([&] { return red->CanRotate; }, 3));
    EXPECT_EQ(app.Scores().back(),
              std::to_string(fish->ScoreFish < 0 ? 0 : fish->ScoreFish) + " 0");
    EXPECT_FALSE(fish->gameObject()->ActiveSelf());
    int popups = 0, turned = 0;
    for (engine::Transform* t : app.Find("FishingCanvas")->transform()->Children()) {
        auto* text = t->gameObject()->GetComponent<engine::Text>();
        if (!text || !t->gameObject()->ActiveSelf() || text->GetText() != fish->ScoreText())
            continue;
        ++popups;
        if (std::fabs(t->LocalEulerAngles().z - 180) < 1e-3f) ++turned;
    }
    EXPECT_EQ(popups, 2) << "one per hook";
    EXPECT_EQ(turned, 0) << "red scored: both read from red's end";
}

// Two hooks within reach of one fish in the same frame: red's gets it.
TEST(FishingHooks, RedsHookWinsAFishBothReach) {
    FishingApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitForFish());
    Fishing_ShootFish* red = app.Hook(true);
    Fishing_ShootFish* blue = app.Hook(false);
    red->CanShoot();
    blue->CanShoot();
    // Both hooks' tips brought together over the fish, out on their shots.
    red->transform()->SetPosition({0, 0, 0});
    blue->transform()->SetPosition({0, 0.05f, 0});
    Fishing_Fish* fish = app.FishAt(FishingApp::Pos(red->HookTransform));
    ASSERT_NE(fish, nullptr);
    app.Step();
    EXPECT_EQ(red->CurrentFishID, fish->FishID);
    EXPECT_EQ(blue->CurrentFishID, 0);
}

// A fish that swims past a hook resting at home is not taken: only a hook out on a shot
// takes fish, so no fish is held where no return home would ever score it.
TEST(FishingHooks, AFishPassingARestingHookSwimsOn) {
    FishingApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitForFish());
    Fishing_ShootFish* red = app.Hook(true);
    ASSERT_TRUE(red->CanRotate);
    Fishing_Fish* fish = app.FishAt(FishingApp::Pos(red->HookTransform));
    app.Step(3);
    EXPECT_TRUE(fish->IsMoving);
    EXPECT_EQ(red->CurrentFishID, 0);
    EXPECT_NE(fish->transform()->Parent(), red->HookTransform);
    app.StepSeconds(10.5);
    EXPECT_FALSE(fish->gameObject()->ActiveSelf()) << "back to the pool after its 10 seconds";
}

// The bot's hook shoots 4 seconds into the match and then after every interval of its
// level spent swinging, wherever the fish are, silently.
TEST(FishingBot, ShootsOnItsLevelsClock) {
    struct Case {
        BotLevel level;
        float interval;
    };
    for (const Case& c :
         {Case{BotLevel::Easy, 1.2f}, Case{BotLevel::Normal, 0.9f}, Case{BotLevel::Hard, 0.6f}}) {
        FishingApp app;
        ASSERT_TRUE(app.StartBot(c.level));
        Fishing_ShootFish* blue = app.Hook(false);
        std::vector<double> shots;
        double swung = 0;
        bool home = true;
        for (int i = 0; i < 60 * 12; ++i) {
            for (Fishing_Fish* f : app.ShownFish()) f->transform()->SetPosition({-2.6f, 1, 0});
            app.Step();
            if (home && !blue->CanRotate) shots.push_back(swung);
            home = blue->CanRotate;
            if (home) swung += 1.0 / 60;
        }
        const std::string level = framework::ToString(c.level);
        ASSERT_GE(shots.size(), 3u) << level;
        EXPECT_NEAR(shots[0], 4, 0.05) << level;
        for (size_t i = 1; i < shots.size(); ++i)
            EXPECT_NEAR(shots[i] - shots[i - 1], c.interval, 0.05) << level << " shot " << i;
        EXPECT_EQ(app.CountSound("Fishing_Shoot"), 0) << "no shot sounds against the bot";
        app.Hold(2, {0, 3}, {0, 0});
        EXPECT_EQ(app.CountSound("Fishing_Shoot"), 0);
    }
}

// The swing starts toward its lower limit and turns back at each limit.
TEST(FishingHooks, TheSwing) {
    FishingApp app;
    ASSERT_TRUE(app.StartPvp());
    Fishing_ShootFish* red = app.Hook(true);
    app.Step(2);
    EXPECT_LT(red->RotateAngle, 0);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 180; ++i) {
        for (Fishing_Fish* f : app.ShownFish()) f->transform()->SetPosition({-2.6f, 1, 0});
        app.Step();
        lowest = std::min(lowest, red->RotateAngle);
        highest = std::max(highest, red->RotateAngle);
    }
    EXPECT_NEAR(lowest, -25, 1);
    EXPECT_NEAR(highest, 25, 1);
}

// A whole match against the bot through the menu: one result, its panel, home.
TEST(FishingMatch, AWholeMatchAgainstTheBot) {
    FishingApp app(2);
    ASSERT_TRUE(app.StartBot(BotLevel::Hard));
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 400));
    testing::ExpectResultPanelThenHome(app, testing::ResultText(app.Winner()));
}

}  // namespace
}  // namespace games
