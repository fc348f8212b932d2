// RhythmHammer's match through the menu as players play it: roles, nails sliding a
// fixed distance a frame, strikes, misses, the two ways a turn ends and the one result.
#include <gtest/gtest.h>

#include "games/reflex/rhythmhammer/test_util.h"

namespace games::testing {
namespace {

constexpr float kFrameWorld = 10.0f / 192;  // a nail's step per frame in world units

TEST(RhythmHammerMatch, RolesShowAndSwapAndUntouchedTurnsEndInADraw) {
    RhythmHammerApp app;
    ASSERT_TRUE(app.StartPvpPlaying(/*moveUp=*/true));
    const double playFrom = engine::Time::NowPrecise();
    // Red places: its hand is out and its hammer away; blue the reverse.
    EXPECT_TRUE(app.Red()->Hand->ActiveSelf());
    EXPECT_FALSE(app.Red()->Hammer->ActiveSelf());
    EXPECT_FALSE(app.Red()->Hammer_mid->ActiveSelf());
    EXPECT_TRUE(app.Blue()->Hammer->ActiveSelf());
    EXPECT_FALSE(app.Blue()->Hand->ActiveSelf());
    EXPECT_TRUE(app.Gm()->TurnDisplayRed->ActiveSelf());
    EXPECT_FALSE(app.Gm()->TurnDisplayBlue->ActiveSelf());
    EXPECT_EQ(app.ReadText("RhythmHammer_Board/TurnDisplayRed/CountNailText"), "X 30");

    // The clock runs the turn's 30 s out; then the roles swap and blue places.
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CountTurn == 1; }, 31));
    EXPECT_NEAR(engine::Time::NowPrecise() - playFrom, 30, 0.6);
    EXPECT_FALSE(app.Gm()->IsMoveUp);
    EXPECT_TRUE(app.Red()->Hammer->ActiveSelf());
    EXPECT_FALSE(app.Red()->Hand->ActiveSelf());
    EXPECT_TRUE(app.Blue()->Hand->ActiveSelf());
    EXPECT_TRUE(app.Gm()->TurnDisplayBlue->ActiveSelf());

    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 31));
    EXPECT_EQ(app.Winner(), "None");
    EXPECT_EQ(app.Scores().back(), "30 30");
    ExpectResultPanelThenHome(app, "DRAW");
}

TEST(RhythmHammerMatch, NailsSlideAFixedDistanceEachFrame) {
    RhythmHammerApp app;
    ASSERT_TRUE(app.StartPvpPlaying(true));
    app.TapSide(/*red=*/true);
    ASSERT_TRUE(app.StepUntil([&] { return !app.Controller()->NailList.empty(); }, 1));
    RhythmHammer_Nail* n = app.Controller()->NailList.front();
    const float y0 = n->transform()->Position().y;
    EXPECT_NEAR(y0, -4.4f, 0.06f);  // out at red's edge
    app.Step(30);
    EXPECT_NEAR(n->transform()->Position().y - y0, 30 * kFrameWorld, 1e-3);
    EXPECT_EQ(app.Gm()->QtyNail, 29);
    EXPECT_EQ(app.ReadText("RhythmHammer_Board/TurnDisplayRed/CountNailText"), "X 29");
    // Blue's tap in its hammering turn swings its hammer, not a hand.
    app.TapSide(false);
    EXPECT_EQ(app.Gm()->QtyNail, 29);
}

TEST(RhythmHammerMatch, AStrikeDrivesInEveryNailWithinReachAndOnlyThose) {
    RhythmHammerApp app;
    ASSERT_TRUE(app.StartPvpPlaying(/*moveUp=*/false));  // red hammers at y -3
    app.Gm()->SpeedMove = 0;                              // a still lane
    const int sounds = app.CountSound("RhythmHammer_Hammer");
    // No nail near: only the sound.
    app.TapSide(true);
    app.StepSeconds(0.3);
    EXPECT_EQ(app.CountSound("RhythmHammer_Hammer"), sounds + 1);
    EXPECT_EQ(app.Scores().back(), "30 30");

    RhythmHammer_Nail* a = app.PutNail(-3.5f);  // 0.5 from the head's landing
    RhythmHammer_Nail* b = app.PutNail(-2.4f);  // 0.6
    RhythmHammer_Nail* c = app.PutNail(-1.9f);  // 1.1: out of reach
    app.TapSide(true);
    app.StepSeconds(0.3);
    EXPECT_EQ(app.CountSound("RhythmHammer_Hammer"), sounds + 2);
    EXPECT_TRUE(a->IsHited);
    EXPECT_TRUE(b->IsHited);
    EXPECT_FALSE(c->IsHited);
    ASSERT_EQ(app.Controller()->NailList.size(), 1u);
    EXPECT_EQ(app.Controller()->NailList.front(), c);
    EXPECT_EQ(a->SelfImage->GetSprite(), a->NailHitedSprite);
}

TEST(RhythmHammerMatch, TheMissAtOnePointEndsTheMatchOnceAndLaterNailsChangeNothing) {
    RhythmHammerApp app;
    ASSERT_TRUE(app.StartPvpPlaying(true));  // blue hammers
    app.Gm()->ScoreBlue = 1;
    app.PutNail(4.99f);
    app.PutNail(4.5f);
    app.Step(2);
    ASSERT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Winner(), "Red");
    // The result first, then the score line with the hammerer at 0.
    const auto& events = app.Hub().Events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().Name, "OnSetScore");
    EXPECT_EQ(events.back().Args, "30 0");
    const size_t scores = app.Scores().size();
    app.StepSeconds(0.5);  // the second nail leaves too
    EXPECT_EQ(app.Scores().size(), scores);
    EXPECT_FALSE(app.Gm()->IsNewGame);
    ExpectResultPanelThenHome(app, "RED WIN");
}

TEST(RhythmHammerMatch, AllNailsPlacedEndTheTurnThreeSecondsAfterTheLastHasLeft) {
    RhythmHammerApp app;
    ASSERT_TRUE(app.StartPvpPlaying(true));
    app.Gm()->ScoreBlue = 100;  // blue stands by; its misses must not end the match here
    for (int i = 0; i < 30; ++i) app.TapSide(true);
    app.Step(20);
    EXPECT_EQ(app.Gm()->QtyNail, 0);
    EXPECT_EQ(app.NailsOnScreen(), 30);
    // Blocked now: no nails left.
    app.TapSide(true);
    app.Step(20);
    EXPECT_EQ(app.NailsOnScreen(), 30);

    ASSERT_TRUE(app.StepUntil([&] { return app.NailsOnScreen() < 30; }, 5));
    const int clock = app.Gm()->Timer;  // the first nail out stopped the clock
    ASSERT_TRUE(app.StepUntil([&] { return app.NailsOnScreen() == 0; }, 5));
    const double lastOut = engine::Time::NowPrecise();
    EXPECT_EQ(app.Gm()->Timer, clock);
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CountTurn == 1; }, 5));
    EXPECT_NEAR(engine::Time::NowPrecise() - lastOut, 3, 0.05);
    EXPECT_EQ(app.Gm()->ScoreBlue, 70);
    EXPECT_EQ(app.ReadText("RhythmHammer_Board/TurnDisplayBlue/CountNailText"), "X 30");
}

TEST(RhythmHammerMatch, TheClockRunningOutClearsUnhitNailsWhileHitOnesSlideOnFree) {
    RhythmHammerApp app;
    ASSERT_TRUE(app.StartPvpPlaying(true));
    RhythmHammer_Nail* hit = app.PutNail(0);
    hit->SetHitNail(true);
    app.Controller()->RemoveNailFormList(hit);
    RhythmHammer_Nail* unhit = app.PutNail(0.5f);
    app.Gm()->Timer = 1;
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CountTurn == 1; }, 1.2));
    EXPECT_FALSE(unhit->gameObject()->ActiveSelf());
    EXPECT_TRUE(hit->gameObject()->ActiveSelf());
    EXPECT_TRUE(app.Controller()->NailList.empty());
    // The hit nail leaves on its own, costing nothing.
    ASSERT_TRUE(app.StepUntil([&] { return !hit->gameObject()->ActiveSelf(); }, 4));
    EXPECT_EQ(app.Scores().back(), "30 30");
    EXPECT_EQ(app.GameOvers(), 0);
}

TEST(RhythmHammerMatch, TheGeneratedClipsAreShippedAndTheMusicStartsWithPlay) {
    RhythmHammerApp app;
    ASSERT_TRUE(app.StartPvpPlaying(true));
    for (const char* name : {"RhythmHammer_Music", "RhythmHammer_Nail", "RhythmHammer_Hammer"})
        EXPECT_FALSE(engine::AudioClip::Load(name)->IsSilent()) << name;
    EXPECT_NEAR(engine::AudioClip::Load("RhythmHammer_Music")->Length(), 8, 0.01);
    EXPECT_GE(app.CountSound("RhythmHammer_Music"), 1);
}

TEST(RhythmHammerMatch, ControlsAndScoresStayClearOfTheShellsButtons) {
    RhythmHammerApp app;
    ASSERT_TRUE(app.StartPvpPlaying(true));
    for (const char* path : {"RhythmHammer_Board/TurnDisplayRed", "RhythmHammer_Board/TurnDisplayBlue",
                             "RhythmHammer_Board/RedHand", "RhythmHammer_Board/BlueHand"}) {
        const engine::Rect r = app.Find(path)->rectTransform()->WorldRect();
        EXPECT_FALSE(r.Overlaps(app.ExitRect())) << path;
        EXPECT_FALSE(r.Overlaps(app.ScoreLineRect())) << path;
    }
}

}  // namespace
}  // namespace games::testing
