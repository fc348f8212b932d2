// FightingBullet's chickens: two canvas units a frame whatever the frame's length, and
// none while the clock stands; the far end costs the other side exactly the chicken's
// damage, once; its own start costs nothing; upgrades by kind; and a chicken handed out
// again by the pool starts as its template made it.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/fightingbullet/test_util.h"

namespace games {
namespace {

using testing::FightingBulletApp;

TEST(FightingBulletChickens, TwoUnitsAFrameWhateverTheFrameAndNoneOnAStoppedClock) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    FightingBullet_Chicken* red = app.Send(true, 2);
    FightingBullet_Chicken* blue = app.Send(false, 4);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    float r = FightingBulletApp::Y(red), b = FightingBulletApp::Y(blue);
    app.Step(60);
    EXPECT_FLOAT_EQ(FightingBulletApp::Y(red) - r, 120) << "60 frames of a second: 120 units";
    EXPECT_FLOAT_EQ(FightingBulletApp::Y(blue) - b, -120);
    // Slow motion: the same frames, the same way.
    engine::Time::SetTimeScale(0.5f);
    r = FightingBulletApp::Y(red);
    app.Step(30);
    EXPECT_FLOAT_EQ(FightingBulletApp::Y(red) - r, 60);
    // The tournament's pause stops the clock: nobody walks on under its popup.
    engine::Time::SetTimeScale(0);
    r = FightingBulletApp::Y(red);
    b = FightingBulletApp::Y(blue);
    app.Step(30);
    EXPECT_EQ(FightingBulletApp::Y(red), r);
    EXPECT_EQ(FightingBulletApp::Y(blue), b);
    engine::Time::SetTimeScale(1);
    app.Step();
    EXPECT_FLOAT_EQ(FightingBulletApp::Y(red) - r, 2);
}

TEST(FightingBulletChickens, TheFarEndCostsItsDamageOnceItsOwnStartNothing) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    FightingBullet_Chicken* normal = app.Send(true, 1, ChickenEnum::Normal);
    ASSERT_NE(normal, nullptr);
    FightingBulletApp::PutAt(normal, 560);
    ASSERT_TRUE(app.StepUntil([&] { return app.Reds(1).empty(); }, 1));
    app.Step(10);
    EXPECT_EQ(app.Corn(false)->CurrentCorn, 17);
    EXPECT_EQ(app.Corn(true)->CurrentCorn, 20);
    EXPECT_FALSE(normal->gameObject()->ActiveSelf());
    EXPECT_EQ(app.CountSound("FightingBullet_PlaceChicken"), 1);
    // A blue one pushed back home (walking up, as a push makes it) leaves without damage.
    FightingBullet_Chicken* blue = app.Send(false, 2, ChickenEnum::Big);
    ASSERT_NE(blue, nullptr);
    app.Gm()->OnChickenMove.Raise(ChickenMoveEnum::MoveUp, blue);
    ASSERT_TRUE(app.StepUntil([&] { return app.Blues(2).empty(); }, 2));
    EXPECT_EQ(app.Corn(true)->CurrentCorn, 20);
    EXPECT_EQ(app.Corn(false)->CurrentCorn, 17);
    // And a blue one at red's end costs red its damage.
    FightingBullet_Chicken* small = app.Send(false, 3);
    FightingBulletApp::PutAt(small, -560);
    ASSERT_TRUE(app.StepUntil([&] { return app.Blues(3).empty(); }, 1));
    EXPECT_EQ(app.Corn(true)->CurrentCorn, 19);
}

struct UpgradeCase {
    ChickenEnum Kind;
    int Power, Dame;
    const char* Picture;  // the name of the picture it shows after the corn
};

TEST(FightingBulletChickens, UpgradesByKindAndAReusedChickenStartsFromItsTemplate) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    const UpgradeCase cases[] = {{ChickenEnum::Small, 20, 3, "FightingBullet_RedNormal"},
                                 {ChickenEnum::Normal, 40, 5, "FightingBullet_RedBig"},
                                 {ChickenEnum::Big, 40, 5, "FightingBullet_RedBig"}};
    float y = 0;
    for (const UpgradeCase& c : cases) {
        FightingBullet_Chicken* chicken = app.Send(true, 5, c.Kind);
        ASSERT_NE(chicken, nullptr);
        FightingBulletApp::PutAt(chicken, y -= 150);  // off the spawn point for the next
        app.Gm()->OnUpgadeChicken.Raise(chicken);
        EXPECT_EQ(chicken->Power, c.Power) << c.Picture;
        EXPECT_EQ(chicken->Dame, c.Dame) << c.Picture;
        EXPECT_EQ(chicken->ImageChicken->GetSprite()->Name, c.Picture);
        // A second corn does not stack: the kind stays what it was.
        app.Gm()->OnUpgadeChicken.Raise(chicken);
        EXPECT_EQ(chicken->Power, c.Power);
        EXPECT_EQ(chicken->ChickenEnum, c.Kind);
    }
    // The upgraded Small one reaches the far end and its damage is the upgraded one.
    FightingBullet_Chicken* small = app.Reds(5)[0];
    for (FightingBullet_Chicken* c : app.Reds(5)) FightingBulletApp::PutAt(c, 590);
    app.Step(2);
    EXPECT_EQ(app.Corn(false)->CurrentCorn, 20 - 3 - 5 - 5);
    // The pool hands the same Small chicken out again: a plain Small chicken.
    FightingBullet_Chicken* again = app.Send(true, 5, ChickenEnum::Small);
    ASSERT_EQ(again, small);
    EXPECT_EQ(again->Power, 10);
    EXPECT_EQ(again->Dame, 1);
    EXPECT_EQ(again->ImageChicken->GetSprite()->Name, "FightingBullet_RedSmall");
    EXPECT_EQ(again->ImageChicken->rectTransform()->SizeDelta(), engine::Vector2(76, 76));
    EXPECT_FALSE(again->PushFx->ActiveSelf());
}

TEST(FightingBulletChickens, ThePushEffectRunsOneAnimationUntilTheChickenLeaves) {
    FightingBulletApp app;
    ASSERT_TRUE(app.StartPvp());
    FightingBullet_Chicken* red = app.Send(true, 2);
    FightingBullet_Chicken* blue = app.Send(false, 2);
    FightingBulletApp::PutAt(red, -50);
    FightingBulletApp::PutAt(blue, 50);
    app.Step();
    EXPECT_TRUE(red->IsPushing());
    EXPECT_TRUE(red->PushFx->ActiveSelf());
    // Switched on every frame of the contact: still the one animation, a frame each 0.4 s,
    // the first 0.2 s in.
    const int index = red->Index;
    app.StepSeconds(0.25);
    EXPECT_EQ(red->FxPush_1->GetSprite(), red->PushAnimationList[static_cast<size_t>(index)]);
    app.StepSeconds(0.4 * 3);
    EXPECT_EQ(red->Index, (index + 3) % static_cast<int>(red->PushAnimationList.size()));
    // The contact ends (blue is taken away): the effect stays until red leaves the field.
    FightingBulletApp::PutAt(blue, 590);
    app.Gm()->OnChickenMove.Raise(ChickenMoveEnum::MoveUp, blue);
    app.Gm()->OnChickenMove.Raise(ChickenMoveEnum::MoveUp, red);
    app.Step(10);
    EXPECT_TRUE(red->PushFx->ActiveSelf());
    FightingBulletApp::PutAt(red, 590);
    app.Step(2);
    EXPECT_FALSE(red->PushFx->ActiveSelf());
    EXPECT_FALSE(red->IsPushing());
}

}  // namespace
}  // namespace games
