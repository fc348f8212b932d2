// MusicanAndPianist's match through the menu as players play it: sending, catching in
// the window with its notes, misses, the two ways a turn ends, drawn pairs played again
// and the one result.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/reflex/musicanandpianist/test_util.h"

namespace games::testing {
namespace {

using Dir = MusicanAndPianist_ArrowDir;
using framework::BotLevel;

// Steps until the oldest arrow in flight is within `reach` of the defender's line.
bool UntilOldestNear(MusicanAndPianistApp& app, bool redDefends, float reach = 0.1f) {
    // The empty check must come first, since front() on an empty list is undefined. The limit of 3
    // exceeds the 2.4 s flight, so false means that the arrow was caught, missed or never sent.
    return app.StepUntil([&] {
        auto& list = app.Arrows()->ArrowList;
        return !list.empty() &&
               std::fabs(list.front()->transform()->Position().y - app.LineY(redDefends)) < reach;
    }, 3);
}

TEST(MusicanAndPianistMatch, ACaughtArrowPlaysItsNoteAndAMissedOneCostsTheDefender) {
    MusicanAndPianistApp app;
    // Play starts a two-player match when its first argument is true and then ignores the bot
    // level, so both sides are driven by presses here.
    ASSERT_TRUE(app.Play(true, BotLevel::Normal, /*redAttacks=*/true));
    EXPECT_EQ(app.ReadText("MusicanAndPianist_Board/RedAtkCountPanel/RedAttackLeft"), "x30");
    app.Press(true, Dir::up);
    EXPECT_EQ(app.Arrows()->ArrowList.size(), 1u);
    EXPECT_EQ(app.Gm()->AvailableAttackLeft, 29);
    EXPECT_EQ(app.ReadText("MusicanAndPianist_Board/RedAtkCountPanel/RedAttackLeft"), "x29");
    // A press of another direction, or before the window, catches nothing.
    app.Press(false, Dir::down, 2);
    // The right direction too early: the arrow has just left red's side and is still far from
    // blue's line, so it must stay in the list.
    app.Press(false, Dir::up, 2);
    EXPECT_EQ(app.Arrows()->ArrowList.size(), 1u);
    ASSERT_TRUE(UntilOldestNear(app, false));
    const int notes = app.CountSound("MusicanAndPianist_E");
    // Blue's notes run in reverse, left to right G, E, D, C, so up gives E. The count taken just
    // before the press isolates this one note.
    app.Press(false, Dir::up, 2);  // blue catches up: its E
    EXPECT_TRUE(app.Arrows()->ArrowList.empty());
    EXPECT_EQ(app.CountSound("MusicanAndPianist_E"), notes + 1);

    app.Press(true, Dir::left);
    // 2.6 s outlasts the whole 2.4 s flight, which ends beyond the line, so the miss has been
    // charged by now: 30 - 1 = 29 for blue.
    app.StepSeconds(2.6);  // flies past
    EXPECT_EQ(app.Gm()->BlueScore, 29);
    // Red's points come first in this text and blue's second, the opposite of SetScore's argument
    // order.
    EXPECT_EQ(app.Scores().back(), "30 29");
}

TEST(MusicanAndPianistMatch, NotesFollowTheCatchersDirection) {
    // Red catching left, up, down, right plays C, D, E, G; blue the reverse.
    MusicanAndPianistApp app;
    ASSERT_TRUE(app.Play(true, BotLevel::Normal, false));
    const char* redNotes[4] = {"MusicanAndPianist_C", "MusicanAndPianist_D", "MusicanAndPianist_E",
                               "MusicanAndPianist_G"};
    auto* c = app.Arrows();
    for (int d = 0; d < 4; ++d) {
        const int before = app.CountSound(redNotes[d]);
        // The side passed is the attacker, not the catcher: Blue here means that red catches, so
        // the note comes from red's order.
        c->PlaySoundClickOnTime(framework::SideEnum::Blue, static_cast<Dir>(d));
        EXPECT_EQ(app.CountSound(redNotes[d]), before + 1) << d;
        // Index 3 - d walks the same notes backwards: for left (0) blue gets entry 3, the G, and
        // for right (3) entry 0, the C.
        const int blueBefore = app.CountSound(redNotes[3 - d]);
        c->PlaySoundClickOnTime(framework::SideEnum::Red, static_cast<Dir>(d));
        EXPECT_EQ(app.CountSound(redNotes[3 - d]), blueBefore + 1) << d;
    }
    // The total over all sounds is compared, so a wrong note of whatever name would show up, not
    // just a missing one.
    const size_t all = app.Sounds().size();
    c->PlaySoundClickOnTime(framework::SideEnum::None, Dir::left);
    c->PlaySoundClickOnTime(framework::SideEnum::Red, Dir::none);
    EXPECT_EQ(app.Sounds().size(), all);
}

TEST(MusicanAndPianistMatch, OnePressCatchesOnlyTheOlderOfTwoArrowsInTheWindow) {
    MusicanAndPianistApp app;
    ASSERT_TRUE(app.Play(true, BotLevel::Normal, true));
    app.Press(true, Dir::right);
    app.Press(true, Dir::right);
    ASSERT_EQ(app.Arrows()->ArrowList.size(), 2u);
    // The pointer is kept before the catch so that the survivor can be told by identity; both
    // arrows have the same direction, and the list size alone would not show which one went.
    MusicanAndPianist_Arrow* newer = app.Arrows()->ArrowList[1];
    ASSERT_TRUE(UntilOldestNear(app, false));
    app.Press(false, Dir::right, 2);
    ASSERT_EQ(app.Arrows()->ArrowList.size(), 1u);
    EXPECT_EQ(app.Arrows()->ArrowList.front(), newer);
}

TEST(MusicanAndPianistMatch, TheThirtiethArrowEndsTheTurnAtOnceAndTheRolesSwapThreeSecondsLater) {
    MusicanAndPianistApp app;
    ASSERT_TRUE(app.Play(true, BotLevel::Normal, true));
    auto* clock = app.Find<MusicanAndPianist_Time>("MusicanAndPianist_Time");
    // i % 4 cycles through the four directions, so the limit of 30 is shown to be shared by the
    // buttons rather than counted for each.
    for (int i = 0; i < 30; ++i) app.Press(true, static_cast<Dir>(i % 4));
    EXPECT_EQ(app.Gm()->AvailableAttackLeft, 0);
    EXPECT_FALSE(clock->IsStart);
    EXPECT_EQ(app.ReadText("MusicanAndPianist_Board/RedAtkCountPanel/RedAttackLeft"), "x0");
    const double ended = engine::Time::RealtimePrecise();
    // Sent during the switch, this press must leave the count at 0 rather than take it to -1.
    app.Press(true, Dir::up);  // nothing more to send
    EXPECT_EQ(app.Gm()->AvailableAttackLeft, 0);
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CurrentTurn == framework::SideEnum::Blue; }, 4));
    EXPECT_NEAR(engine::Time::RealtimePrecise() - ended, 3, 0.05);
    EXPECT_EQ(app.Gm()->AvailableAttackLeft, 30);
    // The last arrow's 2.4 s flight fits inside the 3 s switch, so all thirty misses are charged
    // before the roles swap: 30 - 30 = 0.
    EXPECT_EQ(app.Gm()->BlueScore, 0);  // none caught
}

TEST(MusicanAndPianistMatch, TheClockRunningOutStopsSendingAndDrawnPairsStartAgain) {
    MusicanAndPianistApp app;
    ASSERT_TRUE(app.Play(true, BotLevel::Normal, true));
    // The limit is the 30 s clock plus a second of slack. No arrow is sent, so the clock alone
    // ends this turn.
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->isSwitching; }, 31));
    EXPECT_EQ(app.ReadText("MusicanAndPianist_Board/TimeTextRed"), "00:00");
    app.Press(true, Dir::up);
    EXPECT_TRUE(app.Arrows()->ArrowList.empty());
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CurrentTurn == framework::SideEnum::Blue; }, 3.2));
    // True marks the second turn of a pair; the end of this turn is where the points are compared.
    EXPECT_TRUE(app.Gm()->isSwitchTurn);
    // Blue's turn runs out as well: 30 all, so another pair starts, blue attacking first.
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->CurrentTurn == framework::SideEnum::Red; }, 36));
    EXPECT_EQ(app.GameOvers(), 0);
    // Back to false, so the turn now starting is the first of a new pair, with red attacking in
    // it.
    EXPECT_FALSE(app.Gm()->isSwitchTurn);
    EXPECT_EQ(app.Scores().back(), "30 30");
    // This pair: one arrow of red's gets past blue, and red wins when it ends.
    ASSERT_TRUE(app.StepUntil([&] { return app.ButtonsOut(); }, 2));
    app.Press(true, Dir::down);
    // One miss leaves 30 to 29, but the result waits for both turns. The limit of 70 has room for
    // the rest of red's 30 s, a 3 s switch and blue's own 30 s.
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 70));
    EXPECT_EQ(app.Winner(), "Red");
    ExpectResultPanelThenHome(app, "RED WIN");
}

TEST(MusicanAndPianistMatch, ABluePressAgainstTheBotDoesNothing) {
    MusicanAndPianistApp app;
    ASSERT_TRUE(app.Play(false, BotLevel::Easy, true));
    int tries = 0;
    // Counting the event itself shows that the press stops at the button; an unchanged arrow list
    // would also result from a try that caught nothing.
    app.Gm()->OnTryCatchingArrow.Add(app.Gm(), [&](Dir) { ++tries; });
    app.Press(false, Dir::left, 2);
    EXPECT_EQ(tries, 0);
    app.Press(true, Dir::left);  // red sends
    // Red's press still works in the same match, so the zero above comes from blue's side being
    // closed and not from dead input.
    EXPECT_EQ(app.Arrows()->ArrowList.size(), 1u);
}

TEST(MusicanAndPianistMatch, ControlsAndCountersStayClearOfTheShellsButtons) {
    MusicanAndPianistApp app;
    ASSERT_TRUE(app.Play(true, BotLevel::Normal, false));
    for (const char* path :
         {"MusicanAndPianist_Board/TimeTextBlue", "MusicanAndPianist_Board/BlueAtkCountPanel",
          "MusicanAndPianist_Board/TimeTextRed", "MusicanAndPianist_Board/RedAtkCountPanel",
          "MusicanAndPianist_Board/BlueRightButton", "MusicanAndPianist_Board/RedLeftButton",
          "MusicanAndPianist_Board/BlueLeftButton"}) {
        const engine::Rect r = app.Find(path)->rectTransform()->WorldRect();
        EXPECT_FALSE(r.Overlaps(app.ExitRect())) << path;
        EXPECT_FALSE(r.Overlaps(app.ScoreLineRect())) << path;
    }
}

}  // namespace
}  // namespace games::testing
