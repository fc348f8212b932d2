// Chameleon's rules: the disc's speed-ups, shots at most once a second, eating (points,
// sounds, floating texts), the waves of beetles with the luxury one after every third
// refill, and the end at WinScore, after which a tongue still out eats nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/reflex/chameleon/test_util.h"

namespace games {
namespace {

using testing::ChameleonApp;

TEST(ChameleonRules, TheDiscSpeedsUpForFiveSecondsThenTurnsSteadily) {
    ChameleonApp app;
    app.Table()->Speed = 1;  // one turn a second at the start
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.StepSeconds(2);
    EXPECT_EQ(app.Table()->transform()->LocalEulerAngles().z, 0) << "still during the countdown";
    ASSERT_TRUE(app.WaitForPlay());
    const double start = engine::Time::NowPrecise() - 2.0 / 60;  // WaitForPlay's frames
    const float expected[] = {1.1f, 1.21f, 1.331f, 1.4641f, 1.61051f, 1.61051f, 1.61051f};
    for (int i = 0; i < 7; ++i) {
        app.StepUntil([&] { return engine::Time::NowPrecise() - start >= i + 1.5; });
        EXPECT_NEAR(app.Table()->Speed, expected[i], 1e-4f) << i + 1.5 << " s";
    }
    // A second at the top speed turns it 1.61051 turns, counter-clockwise.
    const float before = app.Table()->transform()->LocalEulerAngles().z;
    app.Step(60);
    EXPECT_NEAR(app.Table()->transform()->LocalEulerAngles().z - before, 360 * 1.61051f, 0.5f);
}

TEST(ChameleonRules, ShotsComeAtMostOnceASecond) {
    ChameleonApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StillDisc();
    app.Table()->transform()->SetLocalEulerAngles({0, 0, 45});  // no beetle on the line
    const int shotSounds = app.CountSound("Chameleon_Shot");
    // Each shot, as seen frame by frame: out to -3.2 in 0.2 s, back in a third of that.
    int shots = 0;
    double leftAt = -1, outFor = -1, backAfter = -1;
    auto step = [&] {
        const float before = app.TongueY(true);
        app.Step();
        const float y = app.TongueY(true);
        if (before == -5 && y > -5) {
            ++shots;
            leftAt = engine::Time::NowPrecise();
        }
        if (leftAt >= 0 && outFor < 0 && std::abs(y + 3.2f) < 1e-3f)
            outFor = engine::Time::NowPrecise() - leftAt;
        if (leftAt >= 0 && backAfter < 0 && before > -5 && y == -5)
            backAfter = engine::Time::NowPrecise() - leftAt;
    };
    // Red holds a finger for 3.5 seconds: a shot at once and one each second after.
    app.Touch(1).DownWorld(testing::kRedHalf);
    for (int frame = 0; frame < 210; ++frame) step();
    app.Touch(1).Up();
    EXPECT_EQ(shots, 4);
    EXPECT_NEAR(outFor, 0.2, 1.5 / 60);
    EXPECT_NEAR(backAfter, 0.2 + 0.2 / 3, 1.5 / 60);
    // Blue taps five times in under a second: one shot; a finger held down shoots once.
    app.StepSeconds(1);
    for (int i = 0; i < 5; ++i) app.Tap(false);
    app.StepSeconds(1);
    app.Touch(2).DownWorld(testing::kBlueHalf);
    app.StepSeconds(2.5);
    app.Touch(2).Up();
    app.Step();
    EXPECT_EQ(app.CountSound("Chameleon_Shot"), shotSounds + 4 + 2);
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0);
}

// One shot at a beetle held on the middle line.
TEST(ChameleonRules, AnEatenBeetleScoresSoundsAndShowsItsText) {
    struct Case {
        const char* Name;
        bool Pvp;
        bool Red;      // whose tongue
        int Beetle;    // 0 and 2 normal, 1 and 3 toxic, -1 the luxury one
        int StartRed;  // the scores before the shot
        int StartBlue;
        const char* Score;  // sent after the eat
        const char* Sound;  // "" for none
        const char* Text;
    };
    const Case cases[] = {
        {"red eats a normal beetle", true, true, 0, 0, 0, "1 0", "Chameleon_EatGood",
         "<color=#FFFFFF>+1</color>"},
        {"blue eats a luxury beetle", true, false, -1, 0, 2, "0 5", "Chameleon_EatGood",
         "<color=#C5B221>+3</color>"},
        {"a toxic beetle takes a point", true, true, 1, 3, 0, "2 0", "Chameleon_EatBad",
         "<color=#AE91EB>-1</color>"},
        {"a toxic beetle at 0 leaves 0, and still sounds", true, false, 3, 0, 0, "0 0",
         "Chameleon_EatBad", "<color=#AE91EB>-1</color>"},
        {"against the bot blue's eats are silent", false, false, 2, 0, 0, "0 1", "",
         "<color=#FFFFFF>+1</color>"},
        {"against the bot red's are heard", false, true, 3, 1, 0, "0 0", "Chameleon_EatBad",
         "<color=#AE91EB>-1</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChameleonApp app;
        ASSERT_TRUE(c.Pvp ? app.StartPvp() : app.StartBot(framework::BotLevel::Easy));
        app.StillDisc();
        app.Blue()->StopAllCoroutines();  // the bot's own shots would eat the beetle facing blue
        app.Gm()->ScoreRed = c.StartRed;
        app.Gm()->ScoreBlue = c.StartBlue;
        Chameleon_OniKabuto* beetle = c.Beetle < 0 ? app.Luxury() : app.Beetle(c.Beetle);
        beetle->gameObject()->SetActive(true);
        app.Face(beetle, c.Red);
        const engine::Vector3 at = beetle->transform()->Position();
        const int good = app.CountSound("Chameleon_EatGood"),
                  bad = app.CountSound("Chameleon_EatBad");
        if (c.Pvp || c.Red)
            app.Tap(c.Red);
        else
            app.Blue()->StickOutTongueBot();
        ASSERT_TRUE(app.StepUntil([&] { return !app.Shown(beetle); }, 0.5)) << "eaten";
        ASSERT_EQ(app.Scores(), std::vector<std::string>{c.Score});
        const int sounds =
            app.CountSound("Chameleon_EatGood") - good + app.CountSound("Chameleon_EatBad") - bad;
        EXPECT_EQ(sounds, *c.Sound ? 1 : 0);
        if (*c.Sound) {
            EXPECT_EQ(app.CountSound(c.Sound),
                      (std::string(c.Sound) == "Chameleon_EatGood" ? good : bad) + 1);
        }
        // The floating text: upright for red, turned for blue, from the beetle to the
        // middle line in a second, then gone in two.
        engine::Transform* texts = app.Find("Chameleon_Scores")->transform();
        ASSERT_EQ(texts->ChildCount(), 1);
        engine::GameObject* label = texts->GetChild(0)->gameObject();
        EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), c.Text);
        EXPECT_NEAR(label->transform()->Position().x, at.x, 0.01f);
        EXPECT_NEAR(label->transform()->Position().y, at.y, 0.15f);
        EXPECT_NEAR(label->transform()->LocalEulerAngles().z, c.Red ? 0 : 180, 1e-3f);
        app.StepSeconds(1);
        EXPECT_NEAR(label->transform()->Position().y, 0, 1e-3f);
        EXPECT_LT(label->GetComponent<engine::Text>()->GetColor().a, 0.6f);
        app.StepSeconds(1.05);
        EXPECT_FALSE(label->ActiveSelf()) << "back in its pool";
        app.StepSeconds(2);
        EXPECT_NEAR(label->GetComponent<engine::Text>()->GetColor().a, 1, 1e-3f)
            << "opaque for its next use";
    }
}

TEST(ChameleonRules, WavesRefillAndEveryFourthBringsTheLuxuryBeetle) {
    ChameleonApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StillDisc();
    auto eat = [&](Chameleon_OniKabuto* b) {
        app.StepSeconds(1);  // the tongue is back and ready again
        app.Face(b, true);
        app.Tap(true);
        ASSERT_TRUE(app.StepUntil([&] { return !app.Shown(b); }, 0.5));
    };
    Chameleon_Turntable* t = app.Table();
    EXPECT_FALSE(app.Shown(app.Luxury())) << "hidden until a luxury wave";
    for (int refill = 1; refill <= 3; ++refill) {
        SCOPED_TRACE(refill);
        // A toxic one and the first normal one bring nobody back.
        ASSERT_NO_FATAL_FAILURE(eat(app.Beetle(1)));
        ASSERT_NO_FATAL_FAILURE(eat(app.Beetle(0)));
        app.StepSeconds(0.6);
        EXPECT_FALSE(app.Shown(app.Beetle(0)));
        EXPECT_FALSE(app.Shown(app.Beetle(1)));
        // The second normal one: every hidden beetle is back half a second later.
        ASSERT_NO_FATAL_FAILURE(eat(app.Beetle(2)));
        app.StepSeconds(0.45);
        EXPECT_FALSE(app.Shown(app.Beetle(2)));
        app.StepSeconds(0.1);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(app.Shown(app.Beetle(i))) << i;
        EXPECT_EQ(t->NumberSpawn, refill);
        EXPECT_EQ(t->OniKabutoNumber, 2);
        EXPECT_EQ(t->ToxicOniKabutoNumber, 2);
    }
    // After the third refill any beetle eaten brings the luxury wave: entry 3 gives way.
    ASSERT_NO_FATAL_FAILURE(eat(app.Beetle(1)));
    app.StepSeconds(0.55);
    EXPECT_TRUE(app.Shown(app.Beetle(0)));
    EXPECT_TRUE(app.Shown(app.Beetle(1)));
    EXPECT_TRUE(app.Shown(app.Beetle(2)));
    EXPECT_FALSE(app.Shown(app.Beetle(3)));
    EXPECT_TRUE(app.Shown(app.Luxury()));
    EXPECT_EQ(t->NumberSpawn, 0);
    EXPECT_EQ(t->OniKabutoNumber, 2);
    EXPECT_EQ(t->ToxicOniKabutoNumber, 1);
    // A refill leaves the luxury beetle where it is, and brings entry 3 back.
    ASSERT_NO_FATAL_FAILURE(eat(app.Beetle(0)));
    ASSERT_NO_FATAL_FAILURE(eat(app.Beetle(2)));
    app.StepSeconds(0.55);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(app.Shown(app.Beetle(i))) << i;
    EXPECT_TRUE(app.Shown(app.Luxury()));
    // Eating it gives three and changes no count.
    ASSERT_NO_FATAL_FAILURE(eat(app.Luxury()));
    EXPECT_EQ(t->OniKabutoNumber, 2);
    EXPECT_EQ(t->ToxicOniKabutoNumber, 2);
    EXPECT_EQ(app.Gm()->ScoreRed, 8);  // 2 a wave but the first (a toxic at 0), and 3
}

TEST(ChameleonRules, TheMatchEndsOnceAndTonguesStillOutEatNoMore) {
    ChameleonApp app;
    app.Gm()->WinScore = 2;
    ASSERT_TRUE(app.StartPvp());
    app.StillDisc();
    app.Gm()->ScoreRed = 1;
    app.Gm()->ScoreBlue = 1;
    // A normal beetle at each end, both tongues out in the same frame: they reach their
    // beetles in the same step; the first eat decides, the other eats nothing.
    app.Face(app.Beetle(0), true);  // beetle 2 faces blue
    // Red shoots from the frame after its finger lands, blue on its landing: red's
    // finger goes first, so both shoot in one frame.
    app.Touch(1).DownWorld(testing::kRedHalf);
    app.Step();
    app.Touch(2).DownWorld(testing::kBlueHalf);
    app.Step(3);
    app.Touch(1).Up();
    app.Touch(2).Up();
    app.StepSeconds(0.4);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"2 1"});
    EXPECT_FALSE(app.Shown(app.Beetle(0)));
    EXPECT_TRUE(app.Shown(app.Beetle(2))) << "left on the disc";
    std::vector<std::string> names = app.Hub().Names();
    const auto over = std::find(names.begin(), names.end(), "OnGameOver");
    ASSERT_NE(over, names.end());
    EXPECT_EQ(std::find(over, names.end(), "OnSetScore") - over, 1)
        << "the result before the final score";
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    // The disc turns on after the end, and nothing it brings under a tongue is eaten.
    app.Table()->Speed = 1;
    const float angle = app.Table()->transform()->LocalEulerAngles().z;
    for (int i = 0; i < 2; ++i) {  // the panel takes the players home 2.5 s after the end
        app.Blue()->TimeCountDown = 1;
        app.Blue()->StickOutTongueBot();
        app.StepSeconds(0.8);
    }
    EXPECT_GT(app.Table()->transform()->LocalEulerAngles().z, angle + 360);
    EXPECT_EQ(app.Scores().size(), 1u);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

}  // namespace
}  // namespace games
