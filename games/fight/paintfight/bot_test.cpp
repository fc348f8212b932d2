// The PaintFight bot at each level: where its aim point goes (each spot of red's half,
// missed by at most the level's spread) and when it throws (at once, then every 3
// seconds at the spot it reached, 20 throws); in a two-player match it does nothing.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/fight/paintfight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::PaintFightApp;

struct Throw {
    double At;  // seconds after the match started
    Vector2 Target;
};

struct BotCase {
    BotLevel Level;
    float Delta;
};
class PaintFightBot : public ::testing::TestWithParam<BotCase> {};

TEST_P(PaintFightBot, WalksTheSpotsAndThrowsEveryThreeSeconds) {
    const BotCase c = GetParam();
    PaintFightApp app(5);
    const Vector2 start = app.AimPoint(false);
    std::vector<Throw> throws;
    double begin = 0;
    app.Gm()->OnThrowPaintBucket.Add(app.Gm(), [&](SideEnum s, Vector2 p) {
        if (s == SideEnum::Blue) throws.push_back({engine::Time::Now() - begin, p});
    });
    auto* hub = framework::CustomEventManager::Instance();
    hub->OnNewGame.Add(app.Gm(), [&] { begin = engine::Time::Now(); });
    ASSERT_TRUE(app.StartBot(c.Level));
    PaintFight_Bot* bot = app.Bot();
    EXPECT_TRUE(bot->Enabled());
    EXPECT_FLOAT_EQ(bot->Delta, c.Delta);
    app.StepSeconds(61);
    ASSERT_EQ(bot->ThrowPosList.size(), 1u);
    const std::vector<Vector2>& spots = bot->ThrowPosList[0];
    ASSERT_EQ(spots.size(), 19u);
    const float R = 1080.0f / 1920.0f;
    EXPECT_EQ(spots[0], Vector2(0.785f - 2 * R, -1.25f));
    EXPECT_EQ(spots[15], Vector2(0.785f + 4 * R, -3.25f));
    ASSERT_EQ(throws.size(), 20u);
    // The first from where it stood, at once.
    EXPECT_LT(throws[0].At, 2.0 / 60);
    EXPECT_EQ(throws[0].Target, start);
    float widest = 0;
    for (size_t k = 1; k < throws.size(); ++k) {
        EXPECT_NEAR(throws[k].At, 3.0 * static_cast<double>(k), 2.0 / 60) << k;
        const Vector2 spot = spots[k - 1];
        const float mx = std::fabs(throws[k].Target.x - spot.x);
        const float my = std::fabs(throws[k].Target.y - spot.y);
        EXPECT_LE(mx, c.Delta + 1e-4f) << k;
        EXPECT_LE(my, c.Delta + 1e-4f) << k;
        widest = std::max({widest, mx, my});
    }
    // The spread is the level's: some throw misses its spot by more than half of it.
    EXPECT_GT(widest, c.Delta / 2);
    // It paints red's half, and only that.
    EXPECT_GT(app.Surface()->SumBluePixel, 0);
    EXPECT_EQ(app.Surface()->SumRedPixel, 0);
    EXPECT_EQ(app.GameOvers(), 1);
}

INSTANTIATE_TEST_SUITE_P(PaintFight, PaintFightBot,
                         ::testing::Values(BotCase{BotLevel::Easy, 1.0f},
                                           BotCase{BotLevel::Normal, 0.5f},
                                           BotCase{BotLevel::Hard, 0.25f}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

TEST(PaintFightBotOff, InATwoPlayerMatchTheBotNeitherMovesNorThrows) {
    PaintFightApp app;
    ASSERT_TRUE(app.StartPvp());
    const Vector2 start = app.AimPoint(false);
    int blue = 0;
    app.Gm()->OnThrowPaintBucket.Add(app.Gm(),
                                     [&](SideEnum s, Vector2) { blue += s == SideEnum::Blue; });
    app.StepSeconds(10);
    EXPECT_FALSE(app.Bot()->Enabled());
    EXPECT_EQ(blue, 0);
    EXPECT_EQ(app.AimPoint(false), start);
}

}  // namespace
}  // namespace games
