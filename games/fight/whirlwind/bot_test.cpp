// What WhirlwindBattle's bot does at each level: it escapes to the run-off point for its
// level's time after a warning, flees red inside its level's distance, chases red while
// it has more axes, fetches an announced item, and otherwise wanders facing its way.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/whirlwind/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using framework::SideEnum;
using testing::Flat;
using testing::WhirlwindApp;
using Behaviour = WhirlwindBattle_Bot::Behaviour;

// Against the bot at `level`, the rings out of the way and red parked at `red`.
void AgainstTheBot(WhirlwindApp& app, BotLevel level, Vector2 red = {-2, -4.5f}) {
    ASSERT_TRUE(app.StartBot(level));
    app.RingsAway();
    app.Park(app.Red(), red);
}

// The angle between the bot's velocity and `toward`, in degrees.
float Off(WhirlwindApp& app, Vector2 toward) {
    return Vector2::Angle(app.Blue()->Body->Velocity(), toward);
}

class WhirlwindBotLevel : public ::testing::TestWithParam<BotLevel> {};

TEST_P(WhirlwindBotLevel, EscapesToTheRunOffPointForItsLevelsTime) {
    WhirlwindApp app;
    AgainstTheBot(app, GetParam());
    const float expected = GetParam() == BotLevel::Easy ? 3 : 4;
    const Vector2 runOff = Flat(app.Spawner()->RunOffFireBallTranform->Position());
    ASSERT_TRUE(app.StepUntil([&] { return app.Bot()->LastBehaviour == Behaviour::Escape; }, 9));
    const double start = engine::Time::NowPrecise();
    // Headed for the run-off point whatever the lane, then standing on it.
    EXPECT_LT(Off(app, runOff - Flat(app.Blue()->transform()->Position())), 1);
    ASSERT_TRUE(app.StepUntil([&] { return app.Bot()->LastBehaviour != Behaviour::Escape; }, 5));
    EXPECT_NEAR(engine::Time::NowPrecise() - start, expected, 1.5 / 60);
    EXPECT_LT(Vector2::Distance(Flat(app.Blue()->transform()->Position()), runOff), 0.1f);
}

TEST_P(WhirlwindBotLevel, FleesRedOnlyInsideItsLevelsDistance) {
    const float reach = GetParam() == BotLevel::Easy ? 2 : 3;
    for (float d : {reach - 0.3f, reach + 0.3f}) {
        WhirlwindApp app;
        AgainstTheBot(app, GetParam());
        app.StepSeconds(1);
        const Vector2 blue = Flat(app.Blue()->transform()->Position());
        app.Park(app.Red(), blue - Vector2(0, d));
        app.Step();
        const bool flees = d < reach;
        EXPECT_EQ(app.Bot()->LastBehaviour, flees ? Behaviour::Flee : Behaviour::Wander) << d;
        if (flees) {
            EXPECT_LT(Off(app, {0, 1}), 1) << "straight away from red";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Whirlwind, WhirlwindBotLevel,
                         ::testing::Values(BotLevel::Easy, BotLevel::Normal, BotLevel::Hard),
                         [](const auto& info) { return framework::ToString(info.param); });

TEST(WhirlwindBot, MoreAxesMakeAChaserUnlessAnEscapeRuns) {
    WhirlwindApp app;
    AgainstTheBot(app, BotLevel::Hard);
    app.StepSeconds(1);
    app.Gm()->OnIncreaseHeartOrAxe(SideEnum::Blue, WhirlwindBattle_ItemsEnum::AxeItem);
    // Red right beside it and an item announced: it still goes for red.
    const Vector2 blue = Flat(app.Blue()->transform()->Position());
    app.Park(app.Red(), blue + Vector2(1.5f, 0));
    app.StepSeconds(5);
    EXPECT_TRUE(app.Bot()->IsSpawnItem);
    app.Park(app.Red(), Flat(app.Blue()->transform()->Position()) + Vector2(1.5f, 0));
    app.Step();
    EXPECT_EQ(app.Bot()->LastBehaviour, Behaviour::Chase);
    EXPECT_LT(Off(app, Flat(app.Red()->transform()->Position()) -
                           Flat(app.Blue()->transform()->Position())),
              2);
    // The warning at 8 s wins over the chase.
    ASSERT_TRUE(app.StepUntil([&] { return app.Bot()->LastBehaviour == Behaviour::Escape; }, 3));
    // With equal counts it never chases.
    app.Gm()->OnIncreaseHeartOrAxe(SideEnum::Red, WhirlwindBattle_ItemsEnum::AxeItem);
    ASSERT_TRUE(app.StepUntil([&] { return app.Bot()->LastBehaviour != Behaviour::Escape; }, 5));
    EXPECT_NE(app.Bot()->LastBehaviour, Behaviour::Chase);
}

TEST(WhirlwindBot, FetchesAnAnnouncedItemUntilAnyoneTakesOne) {
    WhirlwindApp app;
    AgainstTheBot(app, BotLevel::Normal);
    ASSERT_TRUE(app.StepUntil([&] { return app.Bot()->IsSpawnItem; }, 6));
    EXPECT_NEAR(engine::Time::NowPrecise() - app.Hub().First("OnNewGame")->GameTime, 5, 1.5 / 60);
    const Vector2 spot = app.Items()->RandomPos;
    EXPECT_EQ(app.Bot()->ItemPosition, spot);
    // Red stands right next to it: fetching goes first.
    app.Park(app.Red(), Flat(app.Blue()->transform()->Position()) + Vector2(-1, 0));
    app.Step();
    EXPECT_EQ(app.Bot()->LastBehaviour, Behaviour::Fetch);
    EXPECT_LT(Off(app, spot - Flat(app.Blue()->transform()->Position())), 2);
    // Red gets there first (the bot is held back): the bot gives up its course.
    app.Blue()->Speed = 0;
    app.Park(app.Red(), spot);
    ASSERT_TRUE(app.StepUntil(
        [&] { return app.Items()->ListItem.empty() && app.Find("WhirlwindBattle_Item (1)"); }, 5));
    app.Step();
    EXPECT_FALSE(app.Bot()->IsSpawnItem);
    EXPECT_NE(app.Bot()->LastBehaviour, Behaviour::Fetch);
}

TEST(WhirlwindBot, WandersFacingWhereItRunsAndNeverWalksItsFrames) {
    WhirlwindApp app;
    AgainstTheBot(app, BotLevel::Easy);
    const engine::SpritePtr standing = app.Blue()->Picture->GetSprite();
    std::vector<Vector2> points;
    for (int f = 0; f < 120; ++f) {
        app.Step();
        WhirlwindBattle_Bot* bot = app.Bot();
        ASSERT_EQ(bot->LastBehaviour, Behaviour::Wander) << f;
        if (points.empty() || points.back() != bot->PointPosition)
            points.push_back(bot->PointPosition);
        // Its up side points at the point it heads for, set every frame.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(app.Blue()->transform()->EulerAngles().z,
                                              Vector2::SignedAngle({0, 1}, bot->BotDirection)),
                    0, 1e-2f)
            << f;
        EXPECT_LE(std::fabs(bot->PointPosition.x), 5 * bot->Ratio);
        EXPECT_LE(std::fabs(bot->PointPosition.y), 4.5f);
    }
    EXPECT_GE(points.size(), 4u) << "a new point every half second";
    EXPECT_EQ(app.Blue()->Picture->GetSprite(), standing);
}

}  // namespace
}  // namespace games
