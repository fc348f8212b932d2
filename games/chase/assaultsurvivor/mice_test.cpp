// The cat-chase mice and their skill buttons: a stick steers its mouse, the skill runs
// it at one and a half times its starting speed for 3 seconds and is not renewed by a
// second use, a thumb held on the button uses it again after the cooldown, a touch off
// the button does nothing, and the blue button is hidden against the bot.
#include <gtest/gtest.h>

#include "games/chase/assaultsurvivor/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::BotLevel;
using testing::AssaultSurvivorApp;

// Each stick steers its own mouse at its speed, facing the way it runs.
TEST(AssaultSurvivorMice, SticksSteerTheirMice) {
    AssaultSurvivorApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StillCat();
    app.ClearTraps();
    for (bool red : {true, false}) {
        AssaultSurvivor_Red* mouse =
            red ? static_cast<AssaultSurvivor_Red*>(app.Red()) : app.Blue();
        const Vector2 before = AssaultSurvivorApp::At(mouse);
        app.Steer(red, {1, 0});
        app.StepSeconds(0.5);
        const Vector2 moved = AssaultSurvivorApp::At(mouse) - before;
        EXPECT_GT(moved.x, 0.8f);
        EXPECT_LT(std::abs(moved.y), 0.05f);
        EXPECT_NEAR(mouse->SelfRigidbody->Velocity().x, mouse->SpeedMouse, 1e-3);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(mouse->transform()->EulerAngles().z, -90), 0, 0.1);
        EXPECT_TRUE(mouse->IsCanRunAnimation);
        app.Lift(red ? 1 : 2);
        app.Step();
        EXPECT_FALSE(mouse->IsCanRunAnimation);
    }
}

// The skill: 1.5 times the starting speed for 3 seconds, a second use inside them not
// renewing it; a thumb held on the button uses it again once the cooldown is over; a
// touch in the right quarter off the button does nothing.
TEST(AssaultSurvivorMice, TheSkillButton) {
    AssaultSurvivorApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StillCat();
    app.ClearTraps();
    auto* red = app.Red();
    auto* button = app.Button(true);
    const float init = red->InitSpeed;
    ASSERT_EQ(init, red->SpeedMouse);
    int uses = 0;
    engine::Subscriptions subs;
    subs.Add(app.Gm()->OnUseSkill, app.Gm(), [&](framework::SideEnum side) {
        EXPECT_EQ(side, framework::SideEnum::Red);
        ++uses;
    });
    const Vector2 off = AssaultSurvivorApp::At(button) + Vector2(0, button->ButtonRadius + 0.2f);
    app.Tap(3, off);
    EXPECT_EQ(uses, 0);
    app.Touch(3).DownWorld(AssaultSurvivorApp::At(button));
    app.Step(3);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(red->SpeedMouse, init * 1.5f) << "it runs while the mouse stands too";
    red->OnUseSkill(framework::SideEnum::Red);  // a second use inside the 3 seconds
    app.StepSeconds(2.9);
    EXPECT_TRUE(red->IsUseSkill);
    app.StepSeconds(0.2);
    EXPECT_FALSE(red->IsUseSkill);
    EXPECT_EQ(red->SpeedMouse, init);
    EXPECT_EQ(red->SkillTime, 3);
    ASSERT_TRUE(app.StepUntil([&] { return uses == 2; }, button->MoveCooldown));
    EXPECT_NEAR(button->CooldownTimer, button->MoveCooldown, 0.02f);
    app.Lift(3);
    // The end closes the button.
    app.Gm()->OnEndGame.Raise();
    button->CooldownTimer = 0;
    button->ClickButton();
    EXPECT_EQ(uses, 2);
}

// Against the bot the blue button is hidden and the blue mouse never runs faster.
TEST(AssaultSurvivorMice, TheBlueButtonIsHiddenAgainstTheBot) {
    for (bool pvp : {true, false}) {
        SCOPED_TRACE(pvp ? "two players" : "bot");
        AssaultSurvivorApp app;
        ASSERT_TRUE(pvp ? app.StartPvp() : app.StartBot(BotLevel::Hard));
        EXPECT_EQ(app.Button(false)->gameObject()->ActiveSelf(), pvp);
        EXPECT_EQ(app.Find("BlueJoystick")->ActiveSelf(), pvp);
        EXPECT_TRUE(app.Button(true)->gameObject()->ActiveSelf());
    }
}

}  // namespace
}  // namespace games
