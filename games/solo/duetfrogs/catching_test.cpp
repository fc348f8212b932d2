// DuetFrogs' player side: the frogs' steering and catching band, the score and the line
// that wins the turn in whole flies, and the one revive a turn.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/custom_event_manager.h"
#include "games/solo/duetfrogs/test_util.h"

namespace games {
namespace {

using testing::DuetFrogsApp;
using testing::LevelText;

const char* kWatch = "GameShell/RevivePanel/SelfPopup/WatchAdsButton";
const char* kClose = "GameShell/RevivePanel/SelfPopup/CloseButton";

// A level of `n` flies a second apart, alternating sides, the first at 1 s.
std::string Flies(int n) {
    std::vector<float> times, notes;
    std::vector<bool> left;
    for (int i = 0; i < n; ++i) {
        times.push_back(1.0f + static_cast<float>(i));
        left.push_back(i % 2 == 0);
        notes.push_back(static_cast<float>(i % 3));
    }
    return LevelText(times, left, notes);
}
// A level whose flies come long after a test is over (the test puts its own).
std::string Later() { return LevelText({100, 101, 102}, {true, false, true}, {1, 2, 3}); }

TEST(DuetFrogsCatching, CatchingBand) {
    struct Case {
        const char* Name;
        float Dx, Dy;  // from the frog
        bool Caught;
    };
    const Case cases[] = {
        {"on the frog", 0, 0, true},
        {"0.49 aside", 0.49f, -0.2f, true},
        {"0.49 aside the other way", -0.49f, -0.2f, true},
        {"0.5 aside", 0.5f, -0.2f, false},
        {"at the band's lower edge", 0, -0.4f, true},
        {"below the band", 0, -0.42f, false},
        {"above the frog", 0, 0.02f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DuetFrogsApp app;
        auto assets = app.UseLevel(Later());
        ASSERT_TRUE(app.Play());
        for (bool left : {true, false}) {
            const engine::Vector3 frog = left ? app.Left()->transform()->Position()
                                              : app.Right()->transform()->Position();
            const int before = app.Gm()->Score;
            DuetFrogs_LeftFly* fly = app.Put(left, {frog.x + c.Dx, frog.y + c.Dy});
            app.Step();
            EXPECT_EQ(app.Gm()->Score - before, c.Caught ? 1 : 0) << (left ? "left" : "right");
            EXPECT_EQ(fly->gameObject()->ActiveSelf(), !c.Caught);
            if (fly->gameObject()->ActiveSelf()) {
                framework::PoolingSystem::Despawn(fly->gameObject());
            }
        }
    }
}

TEST(DuetFrogsCatching, FrogCatchesOnlyItsOwnSide) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(Later());
    ASSERT_TRUE(app.Play());
    const engine::Vector3 left = app.Left()->transform()->Position();
    // A right fly over the left frog: the left frog does not know it.
    DuetFrogs_LeftFly* stray = app.Put(false, {left.x, left.y - 0.1f});
    app.Step();
    EXPECT_EQ(app.Gm()->Score, 0);
    EXPECT_TRUE(stray->gameObject()->ActiveSelf());
}

TEST(DuetFrogsCatching, FingersSteerTheFrogsWithinTheirColumns) {
    const float r = 1080.0f / 1920.0f;
    struct Case {
        const char* Name;
        bool Left;
        float FingerX, FrogX;
        bool Mirrored;
    };
    const Case cases[] = {
        {"left, beyond the outer column", true, -3.0f, -3.75f * r, true},
        {"left, beyond the inner column", true, -0.2f, -1.25f * r, false},
        {"left, between", true, -1.6f, -1.6f, true},
        {"right, beyond the outer column", false, 2.9f, 3.75f * r, false},
        {"right, beyond the inner column", false, 0.3f, 1.25f * r, true},
        {"right, between", false, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DuetFrogsApp app;
        auto assets = app.UseLevel(Flies(1));
        ASSERT_TRUE(app.Play());
        engine::Component* frog = c.Left ? static_cast<engine::Component*>(app.Left()) : app.Right();
        EXPECT_NEAR(frog->transform()->Position().x, (c.Left ? -2.5f : 2.5f) * r, 1e-4f);
        app.Steer(c.Left, c.FingerX);
        app.Step(2);
        EXPECT_NEAR(frog->transform()->Position().x, c.FrogX, 1e-3f);
        EXPECT_FLOAT_EQ(frog->transform()->Position().y, -2);
        auto* picture = frog->gameObject()->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(picture->FlipX, c.Mirrored) << "the frog faces the finger's side";
        // A finger held still keeps the frog's facing.
        app.Step(3);
        EXPECT_EQ(picture->FlipX, c.Mirrored);
    }
}

// A whole turn as a player: Play, both frogs under every fly, the line fills, one Win,
// the text shows every fly, and the menu comes back with the next level.
TEST(DuetFrogsCatching, CatchingEveryFlyWinsTheTurn) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(Flies(6));
    const std::string levelBefore = app.ReadText("GameShell/MainMenu/LevelText");
    ASSERT_TRUE(app.Play());
    EXPECT_EQ(app.Score(), "0");
    app.PlayAlong(15);
    EXPECT_EQ(app.Results(), 1);
    EXPECT_EQ(app.Result(), "Win");
    EXPECT_EQ(app.Gm()->Score, 6);
    EXPECT_EQ(app.Score(), "6");
    EXPECT_EQ(app.ReadText("DuetFrogsCanvas/ScoreText"), "<color=#F0684B>6</color>");
    EXPECT_NEAR(app.Line()->Width, 2.62f, 1e-4f);
    EXPECT_NEAR(app.Line()->SelfSpriteRenderer->Size.x, 2.62f, 1e-4f);
    EXPECT_FLOAT_EQ(app.Line()->SelfSpriteRenderer->Size.y, 0.23f);
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 0);
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnShowMiniMenu") > 0; }, 5));
    app.Step();
    EXPECT_NE(app.ReadText("GameShell/MainMenu/LevelText"), levelBefore);
}

// The line's width steps come from many additions, but the win counts whole flies: with
// hundreds of flies the second-to-last catch does not win, the last one does.
TEST(DuetFrogsCatching, WinCountsWholeFliesNotWidths) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(Flies(1));
    ASSERT_TRUE(app.Play());
    DuetFrogs_GameManager* gm = app.Gm();
    for (int n : {262, 300, 1000}) {
        SCOPED_TRACE(n);
        gm->StartGame();
        app.Spawner()->DelayTimeSpawnList.clear();  // no fly of the test level meanwhile
        gm->FlyCount = n;
        gm->OnSetTemp.Raise(2.62f, 2.62f / static_cast<float>(n));
        const int results = app.Results();
        for (int i = 0; i < n - 1; ++i) gm->SetScore();
        EXPECT_EQ(app.Results(), results) << "won before the last fly";
        gm->SetScore();
        EXPECT_EQ(app.Results(), results + 1);
        EXPECT_EQ(app.Result(), "Win");
        EXPECT_LE(app.Line()->Width, 2.62f);
    }
}

TEST(DuetFrogsCatching, FirstMissOffersTheReviveAndClosingItLoses) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(Flies(4));
    ASSERT_TRUE(app.Play());
    app.StepSeconds(3.5);  // the first fly passes the frog that stayed away
    ASSERT_TRUE(app.ReviveShown());
    EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1);
    EXPECT_EQ(app.Results(), 0);
    ASSERT_TRUE(app.ClickButton(kClose));
    app.Step();
    EXPECT_EQ(app.Results(), 1);
    EXPECT_EQ(app.Result(), "Lose");
    app.StepSeconds(5);
    EXPECT_EQ(app.Results(), 1);
}

// A paid revive: 3 s frozen, then the flies fall on; the missed fly counts as resolved, so
// catching the rest still wins; a second miss would lose at once without a panel.
TEST(DuetFrogsCatching, RevivedTurnCanStillBeWonAndASecondMissLoses) {
    for (bool missAgain : {false, true}) {
        SCOPED_TRACE(missAgain ? "a second miss" : "catching the rest");
        DuetFrogsApp app;
        auto assets = app.UseLevel(Flies(5));
        ASSERT_TRUE(app.Play());
        // The first fly is left alone; later ones are caught (but for the third, when
        // missing again).
        // Pooled flies come back as new ones: each is known by its latest spawn.
        int seen = 0;
        std::vector<DuetFrogs_LeftFly*> order;
        std::map<DuetFrogs_LeftFly*, size_t> spawn;
        auto add = [&](DuetFrogs_LeftFly* f) {
            spawn[f] = order.size();
            order.push_back(f);
        };
        app.Gm()->AddLeftFly.Add(app.Gm(), add);
        app.Gm()->AddRightFly.Add(app.Gm(), [&](DuetFrogs_RightFly* f) { add(f); });
        auto skip = [&](DuetFrogs_LeftFly* f) {
            auto it = spawn.find(f);
            if (it == spawn.end()) return false;
            return it->second == 0 || (missAgain && it->second == 2 && seen > 0);
        };
        app.PlayAlong(4, skip);
        ASSERT_TRUE(app.ReviveShown());
        seen = 1;
        const float frozenAt = order.size() > 1 ? order[1]->transform()->Position().y : 0;
        ASSERT_TRUE(app.ClickButton(kWatch));
        ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnRevive") > 0; }, 3));
        const double revivedAt = engine::Time::NowPrecise();
        ASSERT_TRUE(app.StepUntil([&] { return !app.Gm()->IsMissOpen; }, 5));
        EXPECT_NEAR(engine::Time::NowPrecise() - revivedAt, 3.0, 0.05);
        if (order.size() > 1) {
            EXPECT_NEAR(order[1]->transform()->Position().y, frozenAt, 1e-4f);
        }
        app.PlayAlong(10, skip);
        EXPECT_EQ(app.Results(), 1);
        EXPECT_EQ(app.Hub().Count("OnShowRevivePopup"), 1) << "one panel a turn";
        EXPECT_EQ(app.Result(), missAgain ? "Lose" : "Win");
        if (!missAgain) {
            EXPECT_EQ(app.Gm()->Score, 4);
            EXPECT_NEAR(app.Line()->Width, 2.62f, 1e-4f);
        }
    }
}

TEST(DuetFrogsCatching, NewMatchResetsListsLineTextAndRevive) {
    DuetFrogsApp app;
    auto assets = app.UseLevel(Flies(3));
    ASSERT_TRUE(app.Play());
    // The first fly caught, the second let through.
    std::vector<DuetFrogs_LeftFly*> order;
    app.Gm()->AddRightFly.Add(app.Gm(), [&](DuetFrogs_RightFly* f) { order.push_back(f); });
    app.PlayAlong(4.5, [&](DuetFrogs_LeftFly* f) { return !order.empty() && f == order[0]; });
    ASSERT_EQ(app.Gm()->Score, 1);
    ASSERT_TRUE(app.ReviveShown());
    ASSERT_TRUE(app.ClickButton(kClose));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnShowMiniMenu") > 0; }, 5));
    app.Step();
    app.Put(true, {-2, 3});
    ASSERT_TRUE(app.Play());
    EXPECT_EQ(app.Score(), "0");
    EXPECT_FLOAT_EQ(app.Line()->Width, 0);
    EXPECT_FLOAT_EQ(app.Line()->SelfSpriteRenderer->Size.x, 0);
    EXPECT_FALSE(app.Revive()->IsShowRevivePopup);
    EXPECT_TRUE(app.Left()->LeftFlyList.empty());
    EXPECT_TRUE(app.Right()->RightFlyList.empty());
    app.PlayAlong(10);
    EXPECT_EQ(app.Results(), 2);
    EXPECT_EQ(app.Result(), "Win");
}

}  // namespace
}  // namespace games
