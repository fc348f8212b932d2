// The fruits as players meet them: holding and sliding within the board, dropping only
// with a finger that landed after the fruit came, the aim line, merging and the throw's
// damage, and the freeze at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/board/fruitbattle/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using testing::FruitBattleApp;

// The held fruit follows its finger across, within the band between the walls (less its
// radius); a finger beyond the band leaves it where it was. Blue's board is turned, and
// the fruit goes where blue's finger is all the same.
TEST(FruitBattleFruit, TheHeldFruitFollowsItsFingerWithinTheBoard) {
    struct Case {
        std::string name;
        bool red;
        std::vector<float> fingerX;  // board x of the finger, in turn
        float x;
    };
    const std::vector<Case> cases = {
        {"inside", true, {150}, 150},
        {"blue, inside", false, {-220}, -220},
        {"beyond the band", true, {150, 390}, 150},
        {"past the wall", false, {-100, -600}, -100},
    };
    for (const Case& c : cases) {
        FruitBattleApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        FruitBattle_Fruit* held = app.Held(c.red);
        const int f = app.Finger(c.red);
        app.Touch(f).DownWorld(app.World(c.red, {0, 0}));
        app.Step();
        for (float x : c.fingerX) {
            app.Touch(f).MoveToWorld(app.World(c.red, {x, -100}));
            app.Step();
        }
        EXPECT_NEAR(held->transform()->LocalPosition().x, c.x, 0.5f) << c.name;
        EXPECT_NEAR(held->transform()->LocalPosition().y, 385 - held->RadiusFruit, 0.5f) << c.name;
        EXPECT_FALSE(held->IsDrop) << c.name;
        app.Touch(f).Up();
        app.Step();
        EXPECT_TRUE(held->IsDrop) << c.name;
        EXPECT_EQ(held->GravityScaleValue, c.red ? 1 : -1) << c.name;
        EXPECT_TRUE(held->Collider->Enabled()) << c.name;
        EXPECT_FALSE(app.Board(c.red)->AimLine->Enabled()) << c.name;
    }
}

// A finger already down when the new fruit appears slides it but lifting drops nothing;
// the next touch drops it.
TEST(FruitBattleFruit, AFingerFromBeforeTheFruitCameCannotDropIt) {
    FruitBattleApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    app.DropAt(true, 0);
    app.Touch(1).DownWorld(app.World(true, {0, 0}));
    app.StepSeconds(1.1);
    FruitBattle_Fruit* held = app.Held(true);
    ASSERT_NE(held, nullptr);
    app.Touch(1).MoveToWorld(app.World(true, {-180, 0}));
    app.Step(2);
    EXPECT_NEAR(held->transform()->LocalPosition().x, -180, 0.5f);
    app.Touch(1).Up();
    app.Step();
    EXPECT_FALSE(held->IsDrop);
    app.DropAt(true, 90);
    EXPECT_TRUE(held->IsDrop);
}

// The aim line runs from the held fruit straight down its board to the nearest thing
// below (the overflow line is passed over); with nothing below it ends at y = -3.8.
TEST(FruitBattleFruit, TheAimLineEndsOnWhatLiesBelow) {
    FruitBattleApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    FruitBattle_Fruit* resting = app.Place(true, 2, {0, -300});
    app.StepSeconds(0.6);
    engine::LineRenderer* line = app.Board(true)->AimLine;
    FruitBattle_Fruit* held = app.Held(true);
    ASSERT_EQ(line->PositionCount(), 2);
    const float top = app.World(true, {0, resting->transform()->LocalPosition().y + 58}).y;
    EXPECT_NEAR(line->GetPosition(1).y, top, 0.02f) << "the top of the fruit below";
    EXPECT_NEAR(line->GetPosition(0).y, app.World(true, {0, 385}).y, 0.01f)
        << "from the held fruit's top";
    EXPECT_NEAR(line->GetPosition(0).x,
                app.World(true, {held->transform()->LocalPosition().x, 0}).x, 1e-3f);
    EXPECT_EQ(line->StartColor, app.Board(true)->GetColorLineTopList(held->Exponent));
    // Nothing below at all.
    app.Find<engine::Collider2D>("FruitBattleCanvas/PlayArea/PlayZone/RedBoard/Floor")
        ->SetEnabled(false);
    resting->Collider->SetEnabled(false);
    app.Step(2);
    EXPECT_NEAR(line->GetPosition(1).y, -3.8f, 1e-4f);
}

// Two fruits of one tier that touch merge: the higher stays and grows a tier, the other
// is thrown across, bursts on the other board and deals the side's merge count times its
// tier + 1, shown in the colour of the side that is hit.
TEST(FruitBattleFruit, EqualFruitsMergeAndTheOtherIsThrownAcross) {
    for (bool red : {true, false}) {
        const std::string name = red ? "red" : "blue";
        FruitBattleApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        (red ? app.Gm()->MergeCountRed : app.Gm()->MergeCountBlue) = 3;
        FruitBattle_Fruit* low = app.Place(red, 2, {-20, -300});
        FruitBattle_Fruit* high = app.Place(red, 2, {0, -100});
        ASSERT_TRUE(app.StepUntil([&] { return low->Exponent == 3 || high->Exponent == 3; }, 3))
            << name;
        FruitBattle_Fruit* kept = low->Exponent == 3 ? low : high;
        FruitBattle_Fruit* thrown = kept == low ? high : low;
        // Gravity pulls red's fruits down the screen and blue's up: the one nearer the
        // top of its board, by world height, is red's upper one and blue's lower one.
        EXPECT_EQ(kept, red ? high : low) << name;
        EXPECT_EQ(thrown->Exponent, 2) << name;
        EXPECT_EQ(app.Gm()->CurrentMaxExponent, 3) << name;
        EXPECT_EQ(red ? app.Gm()->MergeCountRed : app.Gm()->MergeCountBlue, 4) << name;
        const auto& list = app.Board(red)->FruitList;
        EXPECT_EQ(std::count(list.begin(), list.end(), thrown), 0) << name;
        EXPECT_FALSE(thrown->Collider->Enabled()) << name;
        EXPECT_NEAR(kept->Collider->Radius(), 70, 1e-3f) << name << ": the tier-3 size";
        EXPECT_EQ(app.CountSound("FruitBattle_Merge"), 2) << name;
        EXPECT_EQ(app.CountSound("FruitBattle_Throw"), 2) << name;
        app.StepSeconds(0.06);
        EXPECT_FALSE(kept->IsMerged) << name;
        ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnSetScore") > 1; }, 1)) << name;
        EXPECT_EQ(app.LastScore(), red ? "200 188" : "188 200") << name << ": 4 x 3";
        auto* burst = engine::FindObjectOfType<FruitBattle_CrushedFruitEffect>();
        ASSERT_NE(burst, nullptr) << name;
        EXPECT_EQ(burst->Score->GetText(), "-12") << name;
        EXPECT_EQ(burst->Score->GetColor().WithAlpha(1), red ? burst->Blue : burst->Red) << name;
        // It landed on the other board.
        const float landed = burst->transform()->Position().y;
        EXPECT_TRUE(red ? landed > 0.3f : landed < -0.3f) << name << " " << landed;
        app.StepSeconds(1.1);
        EXPECT_FALSE(burst->gameObject()->ActiveSelf()) << name << ": back in its pool";
    }
}

// At the end every fruit freezes; a throw still in the air bursts but hurts no one.
TEST(FruitBattleFruit, TheEndFreezesFruitsAndLateBurstsHurtNoOne) {
    FruitBattleApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    FruitBattle_Fruit* falling = app.Place(true, 3, {200, 0});
    app.Place(false, 1, {0, -300});
    FruitBattle_Fruit* b = app.Place(false, 1, {10, -100});
    ASSERT_TRUE(app.StepUntil(
        [&] { return b->IsMerged || b->Exponent == 2 || app.Gm()->MergeCountBlue > 0; }, 3));
    app.Gm()->EndGame();
    const engine::Vector3 at = falling->transform()->Position();
    app.StepSeconds(1);
    EXPECT_EQ(falling->transform()->Position(), at);
    EXPECT_EQ(falling->Rigid->Constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_NE(engine::FindObjectOfType<FruitBattle_CrushedFruitEffect>(), nullptr)
        << "the burst shows";
    EXPECT_EQ(app.Gm()->HealRed, 200);
    EXPECT_EQ(app.Gm()->HealBlue, 200);
    // Nor does a finger hold or drop anything any more.
    FruitBattle_Fruit* held = app.Held(true);
    ASSERT_NE(held, nullptr);
    app.DropAt(true, 100);
    EXPECT_FALSE(held->IsDrop);
}

// A fast landing sounds once; a fruit settling softly does not sound again.
TEST(FruitBattleFruit, AFastCollisionSounds) {
    FruitBattleApp app;
    ASSERT_TRUE(app.StartTwoPlayers());
    app.Place(true, 4, {0, 300});
    app.StepSeconds(1.5);
    const int n = app.CountSound("FruitBattle_Collider");
    EXPECT_GE(n, 1);
    app.StepSeconds(1);
    EXPECT_EQ(app.CountSound("FruitBattle_Collider"), n);
}

}  // namespace
}  // namespace games
