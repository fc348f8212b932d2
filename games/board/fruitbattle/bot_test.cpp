// The merge duel's bot at each level (its rhythm and where it drops) and the play zone's
// fit to the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "games/board/fruitbattle/layout.h"
#include "games/board/fruitbattle/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::FruitBattleApp;

// The bot ticks at its level's interval and slides for its level's time: its first drop
// comes one tick and one slide into play, and the next fruit a second after that, found
// by the first tick after it came.
TEST(FruitBattleBot, EachLevelsRhythm) {
    struct Case {
        BotLevel level;
        float tick, slide;
        std::vector<double> drops;  // seconds into play
    };
    const std::vector<Case> cases = {
        {BotLevel::Easy, 3.0f, 1.5f, {4.5, 7.5, 10.5}},
        {BotLevel::Normal, 1.5f, 1.0f, {2.5, 5.5, 8.5}},
        {BotLevel::Hard, 0.7f, 0.5f, {1.2, 3.3, 5.4}},
    };
    for (const Case& c : cases) {
        const std::string name = framework::ToString(c.level);
        FruitBattleApp app;
        ASSERT_TRUE(app.StartAgainstBot(c.level));
        EXPECT_FLOAT_EQ(FruitBattle_BluePlayer::GetTimeBot(), c.tick) << name;
        EXPECT_FLOAT_EQ(FruitBattle_BluePlayer::GetMoveTimeBot(), c.slide) << name;
        // Play started a frame ago.
        const double start = engine::Time::NowPrecise() - 1.0 / 60;
        std::vector<double> drops;
        app.Gm()->OnPlayDropFruitSound.Add(
            app.Gm(), [&] { drops.push_back(engine::Time::NowPrecise() - start); });
        app.StepSeconds(c.drops.back() + 0.2);
        ASSERT_EQ(drops.size(), c.drops.size()) << name;
        for (size_t i = 0; i < drops.size(); ++i)
            EXPECT_NEAR(drops[i], c.drops[i], 0.04) << name << " drop " << i;
    }
}

// The bot slides its fruit over the oldest fruit of the same tier on its board; with
// none of that tier, over one of its fruits; with only its own, it drops where it hangs.
TEST(FruitBattleBot, DropsOverTheOldestFruitOfTheSameTier) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, float>> fruits;  // tier and x, oldest first
        std::vector<float> targets;                 // where it may drop
    };
    const std::vector<Case> cases = {
        {"the oldest of its tier", {{1, 250}, {0, -240}, {0, 120}}, {-240}},
        {"none of its tier", {{2, 250}, {3, -200}}, {250, -200, 0}},
        {"only itself", {}, {0}},
    };
    for (const Case& c : cases) {
        FruitBattleApp app;
        ASSERT_TRUE(app.StartAgainstBot(BotLevel::Hard));
        FruitBattle_Fruit* held = app.Held(false);
        ASSERT_EQ(held->Exponent, 0) << c.name;
        for (auto [tier, x] : c.fruits) {
            FruitBattle_Fruit* f = app.Place(false, tier, {x, -300});
            f->Rigid->SetGravityScale(0);  // stays put where the bot will look
        }
        ASSERT_TRUE(app.StepUntil([&] { return held->IsDrop; }, 2)) << c.name;
        const float x = held->transform()->LocalPosition().x;
        bool hit = false;
        for (float t : c.targets) hit = hit || std::fabs(x - t) < 0.5f;
        EXPECT_TRUE(hit) << c.name << ": dropped at " << x;
    }
}

// Against the bot, blue's half plays nothing; the bot neither moves nor drops after the
// end.
TEST(FruitBattleBot, BluesFingersDoNothingAndTheBotStopsAtTheEnd) {
    FruitBattleApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Easy));
    FruitBattle_Fruit* held = app.Held(false);
    app.DropAt(false, 200);
    EXPECT_FALSE(held->IsDrop);
    EXPECT_NEAR(held->transform()->LocalPosition().x, 0, 1e-3f);
    app.Gm()->EndGame();
    app.StepSeconds(5);
    EXPECT_FALSE(held->IsDrop);
}

// The play zone shrinks to fit the area it is given and never grows; the strip sets the
// area's margins a frame after it starts.
TEST(FruitBattleBot, ThePlayZoneFitsTheScreen) {
    struct Case {
        float w, h, scale;
    };
    for (const Case& c :
         {Case{400, 1000, 0.5f}, Case{1600, 2000, 1}, Case{800, 500, 0.5f}, Case{0, 1000, 0}})
        EXPECT_FLOAT_EQ(FruitBattle_AutoFitPlayZone::FitScale(c.w, c.h, 800, 1000), c.scale)
            << c.w << "x" << c.h;
    FruitBattleApp app;
    app.Step(2);
    auto* area = app.Find<FruitBattle_BottomFitBanner>("FruitBattleCanvas/PlayArea");
    const engine::RectTransform* rt = area->gameObject()->rectTransform();
    EXPECT_FLOAT_EQ(rt->OffsetMin().y, area->Offset_Bottom);
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, -area->Offset_Top);
    auto* fit = area->AutoScalePlayZone;
    ASSERT_NE(fit, nullptr);
    const float expect = FruitBattle_AutoFitPlayZone::FitScale(
        rt->Size().x, rt->Size().y, fit->PlayZoneWidth, fit->PlayZoneHeight);
    EXPECT_FLOAT_EQ(fit->PlayZone->LocalScale().x, expect);
    EXPECT_FLOAT_EQ(expect, 1) << "the phone's screen holds the whole zone";
}

}  // namespace
}  // namespace games
