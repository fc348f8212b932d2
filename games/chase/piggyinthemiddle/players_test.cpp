// The keep-away actors as people play them: the pass buttons (their squares, their looks,
// a way the holder cannot pass, the buttons of the side that chases), the ball flying to
// the passer it was sent to, and a ghost on its floating joystick.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "games/chase/piggyinthemiddle/test_field.h"

namespace games {
namespace {

using engine::Vector2;
using testing::PiggyField;
using testing::Way;

constexpr const char* kShot = "PiggyInTheMiddle_Shot";

// Blue passes the first role with its buttons. A tap on the holder's own way (a zero
// vector) leaves the ball in its hands, silent, the looks as they were; any other way
// sends the ball at the vector times 3 with the pass sound, every button back to its
// normal look, and a second later the passer of that way holds it and its button is grey.
TEST(PiggyInTheMiddlePassers, AButtonSendsTheHoldersBallToItsPasser) {
    PiggyField f;
    ASSERT_TRUE(f.StartPvp());
    f.Park(f.RedGhost);
    auto looks = [&](std::optional<Way> grey) {
        for (Way w :
             {Way::TopDirection, Way::DownDirection, Way::LeftDirection, Way::RightDirection}) {
            PiggyInTheMiddle_RedButton* b = f.Button(w, false);
            EXPECT_EQ(b->SelfSpriteRenderer->GetSprite(), grey == w ? b->GreySprite : b->InitSprite)
                << testing::WayWord(w);
        }
    };
    Way from = f.WayOf(f.Holder());
    looks(from);
    for (Way w : {from, Way::LeftDirection, Way::RightDirection, Way::TopDirection,
                  Way::DownDirection, Way::LeftDirection}) {
        const std::string what =
            std::string("from ") + testing::WayWord(from) + " to " + testing::WayWord(w);
        PiggyInTheMiddle_RedPlayer* holder = f.Passer(from, false);
        ASSERT_EQ(f.Holder(), holder) << what;
        const int shots = f.App.CountSound(kShot);
        f.Tap(false, w);
        if (w == from) {
            f.App.StepSeconds(0.5);
            EXPECT_EQ(f.Holder(), holder) << what;
            EXPECT_TRUE(holder->IsCanTouch) << what;
            EXPECT_EQ(f.BallVelocity(), Vector2(0, 0)) << what;
            EXPECT_EQ(f.App.CountSound(kShot), shots) << what;
            looks(from);
            continue;
        }
        EXPECT_EQ(f.Holder(), nullptr) << what << ": in flight";
        EXPECT_FALSE(holder->IsCanTouch) << what;
        EXPECT_EQ(f.App.CountSound(kShot), shots + 1) << what;
        looks(std::nullopt);
        ASSERT_TRUE(f.HeldWithin(1.1)) << what;
        EXPECT_EQ(f.Holder(), f.Passer(w, false)) << what;
        EXPECT_TRUE(f.Passer(w, false)->IsCanTouch) << what;
        EXPECT_EQ(f.BallVelocity(), Vector2(0, 0)) << what;
        looks(w);
        from = w;
        f.App.Step(10);
    }
    EXPECT_EQ(f.App.GameOvers(), 0);
}

// A button's hit area is a square of side 0.9 (its corner answers, though a circle would
// not), nothing beyond it; and the chasing side's buttons, hidden for the role, never make
// the other side's holder pass, even where their squares are.
TEST(PiggyInTheMiddlePassers, OnlyAShownButtonsSquarePasses) {
    PiggyField f;
    ASSERT_TRUE(f.StartPvp());
    f.Park(f.RedGhost);
    PiggyInTheMiddle_RedPlayer* holder = f.Holder();
    const Way from = f.WayOf(holder);
    const Way to = from == Way::TopDirection ? Way::DownDirection : Way::TopDirection;
    for (Way w : {Way::TopDirection, Way::DownDirection, Way::LeftDirection, Way::RightDirection}) {
        f.Tap(true, w);
        f.Tap(false, to, {0.47f, 0});
        f.Tap(false, to, {0, -0.47f});
    }
    f.App.StepSeconds(0.3);
    EXPECT_EQ(f.Holder(), holder) << "nothing passed";
    EXPECT_EQ(f.App.CountSound(kShot), 0);
    f.Tap(false, to, {0.44f, -0.44f});
    EXPECT_EQ(f.Holder(), nullptr) << "the corner of the square passes";
    ASSERT_TRUE(f.HeldWithin(1.1));
    EXPECT_EQ(f.Holder(), f.Passer(to, false));
}

// The chasing ghost runs at 1.5 a second the way its joystick is dragged and faces it;
// let go, it stops at once, shows its standing frame and keeps its heading. The other
// side's joystick takes nothing in this role.
TEST(PiggyInTheMiddleGhosts, AGhostRunsWhereItsJoystickPoints) {
    PiggyField f;
    ASSERT_TRUE(f.StartPvp());
    PiggyInTheMiddle_RedGhost* g = f.RedGhost;
    f.App.Hold(1, {0, -2}, {0.5f, 0});
    const float x0 = g->transform()->Position().x;
    f.App.StepSeconds(0.6);
    EXPECT_NEAR(g->transform()->Position().x - x0, 0.9f, 0.06f);
    EXPECT_NEAR(g->transform()->Position().y, 0, 1e-3f);
    EXPECT_NEAR(g->RotatioZ, 90, 1e-3f);
    EXPECT_NEAR(g->transform()->EulerAngles().z, 270, 1e-3f) << "facing right";
    EXPECT_TRUE(g->IsCanRunAnimation);

    f.App.Lift(1);
    f.App.Step();
    const engine::Vector3 stop = g->transform()->Position();
    f.App.StepSeconds(0.5);
    EXPECT_NEAR((g->transform()->Position() - stop).Magnitude(), 0, 1e-4f);
    EXPECT_FALSE(g->IsCanRunAnimation);
    EXPECT_EQ(g->SelfSpriteRenderer->GetSprite(), g->MoveRedAnimationList[1]);
    EXPECT_NEAR(g->transform()->EulerAngles().z, 270, 1e-3f) << "the heading is kept";

    f.App.Hold(2, {0, 2}, {0.5f, 0.2f});
    f.App.StepSeconds(0.3);
    EXPECT_EQ(f.BlueGhost->Joystick->NormalizeJoyStickDragVector, Vector2(0, 0));
    EXPECT_FALSE(f.BlueGhost->Joystick->JoyStickBG->ActiveSelf());
    f.App.Lift(2);
}

}  // namespace
}  // namespace games
