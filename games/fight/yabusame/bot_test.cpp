// The Yabusame bot at each level: it shoots only while the red rider is nearly level
// with it (its level's window of angles), never while it turns, never twice on one
// arrow, only with its ray clear of the posts, and not after the match.
#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/time.h"
#include "games/fight/yabusame/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::YabusameApp;

struct BotCase {
    BotLevel Level;
    float Low, High;  // the window, degrees
};
class YabusameBot : public ::testing::TestWithParam<BotCase> {};

struct Shot {
    double At;
    float G;  // the ray's angle from straight up
    bool Turning;
};

TEST_P(YabusameBot, ShootsOnlyWhenLevelAndClear) {
    const BotCase c = GetParam();
    YabusameApp app(6);
    ASSERT_TRUE(app.StartBot(c.Level));
    EXPECT_FALSE(app.Find("BlueShootButton")->ActiveSelf());
    Yabusame_Blue* blue = app.Blue();
    std::vector<Shot> shots;
    app.Gm()->OnAttack.Add(app.Gm(), [&](float delay, SideEnum side) {
        if (side != SideEnum::Blue) return;
        EXPECT_FLOAT_EQ(delay, 2);
        shots.push_back({engine::Time::Now(), 180 - blue->Angle, blue->IsBotRotate});
        EXPECT_TRUE(blue->IsCheckRay) << "one shot for each arrow on the bow";
    });
    app.StepUntil([&] { return shots.size() >= 4 || app.GameOvers() > 0; }, 120);
    ASSERT_GE(shots.size(), 2u) << "the bot shoots at every level";
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_GE(shots[i].G, c.Low - 1e-3f) << i;
        EXPECT_LE(shots[i].G, c.High + 1e-3f) << i;
        EXPECT_FALSE(shots[i].Turning) << i;
        if (i > 0) {
            EXPECT_GE(shots[i].At - shots[i - 1].At, 1.8 - 1e-3) << "not before the reload";
        }
    }
    // Once the match is decided it shoots no more.
    if (app.GameOvers() == 0) {
        app.Gm()->WinScore = app.Gm()->RedScore + 1;
        app.Gm()->SetScore(1, 0);
    }
    const size_t before = shots.size();
    app.StepSeconds(10);
    EXPECT_EQ(shots.size(), before);
}

INSTANTIATE_TEST_SUITE_P(Yabusame, YabusameBot,
                         ::testing::Values(BotCase{BotLevel::Easy, 75, 105},
                                           BotCase{BotLevel::Normal, 85, 95},
                                           BotCase{BotLevel::Hard, 88, 92}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

TEST(YabusameBotRay, APostOnItsRayHoldsItsFire) {
    YabusameApp app(6);
    // A wall of wood down the middle: every ray toward red meets it.
    engine::GameObject* wall = engine::GameObject::Create("WoodWall");
    wall->SetLayer(kYabusameWoodLayer);
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 12});
    ASSERT_TRUE(app.StartBot(BotLevel::Easy));
    int shots = 0;
    app.Gm()->OnAttack.Add(app.Gm(),
                           [&](float, SideEnum side) { shots += side == SideEnum::Blue; });
    app.StepSeconds(30);
    EXPECT_EQ(shots, 0);
    // Without it the same ride brings shots: riders, bounds and arrows never block.
    engine::Destroy(wall);
    app.StepSeconds(30);
    EXPECT_GT(shots, 0);
}

TEST(YabusameBotRay, InATwoPlayerMatchBlueShootsOnlyWithItsButton) {
    YabusameApp app(6);
    ASSERT_TRUE(app.StartPvp());
    int shots = 0;
    app.Gm()->OnAttack.Add(app.Gm(),
                           [&](float, SideEnum side) { shots += side == SideEnum::Blue; });
    app.StepSeconds(30);
    EXPECT_EQ(shots, 0);
}

}  // namespace
}  // namespace games
