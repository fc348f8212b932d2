// What the NinjaFight bot does at each level: when it throws (the scene's cooldown
// times the level's factor), where it throws (at the red ninja's place at that moment,
// wherever red goes), how it wanders and that it turns straight back from what it
// touches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/ninjafight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::NinjaFightApp;

struct Throw {
    double Time;
    Vector2 Aim;       // the new shuriken's flight direction
    Vector2 TowardRed;  // from blue to red at that moment
};

// The bot's shuriken that has just left its hand (placed 0.6 from the bot, and it may
// have flown a step since).
NinjaFight_Shuriken* NewestBlueShuriken(NinjaFightApp& app) {
    const Vector2 blue = app.At("Blue");
    for (auto* s : engine::FindObjectsOfType<NinjaFight_Shuriken>()) {
        if (s->gameObject()->name() != "Blue_Shuriken" || s->Spent()) continue;
        const engine::Vector3 p = s->transform()->Position();
        if (Vector2::Distance({p.x, p.y}, blue) < 0.6f + 0.25f) return s;
    }
    return nullptr;
}

struct LevelCase {
    BotLevel Level;
    float Interval;  // 0.5 s in the scene times the level's factor
};

class NinjaFightBot : public ::testing::TestWithParam<LevelCase> {};

TEST_P(NinjaFightBot, ThrowsAtRedAtTheLevelsPace) {
    const LevelCase c = GetParam();
    NinjaFightApp app(11);
    ASSERT_TRUE(app.StartBot(c.Level));
    NinjaFight_Blue* blue = app.Blue();
    EXPECT_NEAR(blue->AttackTimeCoolDown, c.Interval, 1e-5f);
    // Red keeps moving, so the aim has to follow.
    std::vector<Throw> throws;
    float last = blue->AttackTimeCountDown;
    auto step = [&] {
        app.Step();
        const float now = blue->AttackTimeCountDown;
        if (now > last) {
            NinjaFight_Shuriken* s = NewestBlueShuriken(app);
            ASSERT_NE(s, nullptr);
            const Vector2 to = app.At("Red") - app.At("Blue");
            throws.push_back({engine::Time::Now(), Vector2(s->FlySpeed.x, s->FlySpeed.y).Normalized(),
                              to.Normalized()});
        }
        last = now;
    };
    const Vector2 ways[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int leg = 0; leg < 8 && app.GameOvers() == 0; ++leg) {
        app.Touch(NinjaFightApp::RedMoveFinger).DownWorld(NinjaFightApp::kRedMove);
        step();
        app.Touch(NinjaFightApp::RedMoveFinger).MoveToWorld(NinjaFightApp::kRedMove + ways[leg % 4]);
        for (int f = 0; f < 40 && app.GameOvers() == 0; ++f) step();
        app.Touch(NinjaFightApp::RedMoveFinger).Up();
        step();
    }
    ASSERT_GE(throws.size(), 4u);
    for (size_t i = 1; i < throws.size(); ++i)
        EXPECT_NEAR(throws[i].Time - throws[i - 1].Time, c.Interval, 1.5 / 60) << i;
    // Straight at red: within what red and the bot move in the frame of the throw.
    for (const Throw& t : throws) EXPECT_GT(Vector2::Dot(t.Aim, t.TowardRed), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(NinjaFight, NinjaFightBot,
                         ::testing::Values(LevelCase{BotLevel::Easy, 0.9f},
                                           LevelCase{BotLevel::Normal, 0.8f},
                                           LevelCase{BotLevel::Hard, 0.55f}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

// The bot keeps one direction for ChangeDir_Time, then takes a new one; whatever it
// runs into sends it straight back until then.
TEST(NinjaFightBotWalk, WandersAndTurnsBackFromARock) {
    NinjaFightApp app(4);
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    NinjaFight_Blue* blue = app.Blue();
    blue->AttackTimeCoolDown = 1000;  // no shurikens in the way of this test
    blue->AttackTimeCountDown = 1000;
    const float period = blue->ChangeDir_Time;
    // Changes of direction come every ChangeDir_Time, each a unit vector.
    std::vector<double> changes;
    Vector2 dir = blue->MoveDir;
    const double start = engine::Time::Now();
    while (engine::Time::Now() - start < 3.5 * period) {
        app.Step();
        if (blue->MoveDir != dir && blue->MoveDir != -dir) {
            changes.push_back(engine::Time::Now());
            EXPECT_NEAR(blue->MoveDir.Magnitude(), 1, 1e-4f);
        }
        dir = blue->MoveDir;
    }
    ASSERT_GE(changes.size(), 3u);
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i] - changes[i - 1], period, 1.5 / 60);

    // Right after a change: put the bot just right of the big rock, heading into it.
    ASSERT_TRUE(app.StepUntil([&] { return blue->MoveDir != dir && blue->MoveDir != -dir; }, 2));
    const float touching = -1.45f + 0.5f + 0.32f;
    blue->SelfRigidbody->SetPosition({touching + 0.15f, 1.25f});
    blue->MoveDir = {-1, 0};
    app.StepSeconds(0.4);
    EXPECT_EQ(blue->MoveDir, Vector2(1, 0));
    EXPECT_GT(blue->SelfRigidbody->Velocity().x, 0);
    EXPECT_GT(app.At("Blue").x, touching + 0.5f) << "straight back along its path";
    EXPECT_NEAR(app.At("Blue").y, 1.25f, 0.01f);
}

}  // namespace
}  // namespace games
