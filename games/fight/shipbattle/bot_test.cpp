// What the ShipBattle bot does at each level: where it steers (a wandering point on
// Easy, the scene's points beside the red ship on Normal and Hard), when it fires (one
// interval after the start and every interval after, wherever red is), and that it stops
// with the match and does nothing in a two-player match.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/shipbattle/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::ShipBattleApp;

struct LevelCase {
    BotLevel Level;
    const char* Target;  // what it steers to
    double Interval;     // seconds between shots
};

class ShipBattleBot : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ShipBattleBot, SteersToItsTargetAndFiresOnItsInterval) {
    const LevelCase c = GetParam();
    ShipBattleApp app(2);
    std::vector<double> shots;
    ASSERT_TRUE(app.StartBot(c.Level));
    const double start = app.Hub().First("OnNewGame")->GameTime;
    app.Gm()->OnShootBullet.Add(app.Gm(), [&](SideEnum s) {
        if (s == SideEnum::Blue) shots.push_back(engine::Time::Now());
    });
    ShipBattle_Blue* blue = app.Blue();
    const Vector2 pointAt = app.At("ShipBattle_Point");
    bool pointMoved = false;
    for (int f = 0; f < 60 * 7 && app.GameOvers() == 0; ++f) {
        app.Step();
        pointMoved = pointMoved || app.At("ShipBattle_Point") != pointAt;
        // Full speed straight at the target, the bow turned to it.
        const Vector2 to = app.At(c.Target) - app.At("BlueShip");
        if (to.Magnitude() < 0.2f) continue;
        const Vector2 v = blue->SelfRigidbody->Velocity();
        EXPECT_NEAR(v.Magnitude(), app.Bot()->Speed, 1e-3f);
        EXPECT_GT(Vector2::Dot(v.Normalized(), to.Normalized()), 0.98f) << f;
    }
    EXPECT_EQ(pointMoved, c.Level == BotLevel::Easy) << "the point wanders only on Easy";
    ASSERT_GE(shots.size(), 2u);
    EXPECT_NEAR(shots[0] - start, c.Interval, 1.5 / 60);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], c.Interval, 1.5 / 60);
}

INSTANTIATE_TEST_SUITE_P(ShipBattle, ShipBattleBot,
                         ::testing::Values(LevelCase{BotLevel::Easy, "ShipBattle_Point", 2.5},
                                           LevelCase{BotLevel::Normal, "RedShip/NormalPoint", 3.0},
                                           LevelCase{BotLevel::Hard, "RedShip/HardPoint", 2.7}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

// The wandering point's waypoints lie over the whole arena, half a unit past its sides,
// at whole numbers from -5 to 4 in height; a new one every half second.
TEST(ShipBattleBotPoint, WaypointsCoverTheArena) {
    ShipBattleApp app(6);
    ASSERT_TRUE(app.StartBot(BotLevel::Easy));
    auto* point = app.Find<ShipBattle_Point>("ShipBattle_Point");
    const float edge = 5 * point->Ratio + 0.5f;
    std::vector<Vector2> seen;
    for (int i = 0; i < 400; ++i) {
        const Vector2 w = point->SetDestination();
        EXPECT_GE(w.x, -edge);
        EXPECT_LE(w.x, edge);
        EXPECT_EQ(w.y, std::floor(w.y));
        EXPECT_GE(w.y, -5);
        EXPECT_LE(w.y, 4);
        seen.push_back(w);
    }
    float lo = 0, hi = 0;
    for (const Vector2& w : seen) lo = std::min(lo, w.y), hi = std::max(hi, w.y);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 4);
    // Followed at 3.5 units a second at most.
    Vector2 last = app.At("ShipBattle_Point");
    for (int f = 0; f < 60; ++f) {
        app.Step();
        const Vector2 now = app.At("ShipBattle_Point");
        EXPECT_LE(Vector2::Distance(now, last), 3.5f / 60 + 1e-4f);
        last = now;
    }
}

// A target right on the bot gives no speed and an upright bow; the match's end stops
// it; in a two-player match the bot does nothing at all.
TEST(ShipBattleBotEdges, TargetOnTheBotEndAndTwoPlayers) {
    {
        ShipBattleApp app;
        ASSERT_TRUE(app.StartBot(BotLevel::Normal));
        app.Step(30);
        // The ship held still for a frame, its target put right on it.
        ShipBattle_Bot* bot = app.Bot();
        const float speed = bot->Speed;
        bot->Speed = 0;
        app.Step(2);
        app.Find("RedShip/NormalPoint")->transform()->SetPosition(app.Find("BlueShip")->transform()->Position());
        bot->Speed = speed;
        app.Step();
        EXPECT_EQ(bot->TargetDirection, Vector2(0, 0));
        EXPECT_EQ(app.Blue()->SelfRigidbody->Velocity(), Vector2(0, 0));
        EXPECT_NEAR(app.Heading("BlueShip"), 0, 1e-3f);
        app.Gm()->InitScoreRed = 1;
        app.Gm()->SetScore(SideEnum::Red);
        EXPECT_FALSE(app.Bot()->IsNewGame);
        EXPECT_EQ(app.Bot()->Speed, 0);
        const int sounds = app.CountSound("ShipBattle_Fire");
        app.StepSeconds(4);
        EXPECT_EQ(app.CountSound("ShipBattle_Fire"), sounds) << "no more shots";
    }
    ShipBattleApp app;
    ASSERT_TRUE(app.StartPvp());
    const Vector2 blue = app.At("BlueShip"), point = app.At("ShipBattle_Point");
    app.StepSeconds(4);
    EXPECT_EQ(app.CountSound("ShipBattle_Fire"), 0);
    EXPECT_EQ(app.At("BlueShip"), blue);
    EXPECT_EQ(app.At("ShipBattle_Point"), point);
}

}  // namespace
}  // namespace games
