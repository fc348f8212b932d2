// Yabusame's arrows: where a released arrow flies, and how it ends: stuck in wood, in
// the other rider (a point) or at a side bound; after the match it scores no more.
#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/scene_builder.h"
#include "games/fight/yabusame/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;
using testing::YabusameApp;

// Red's arrow, shot at once toward the right along y = `y` from x = -1.5 (the riders
// stand still at their places: the match has not started).
Yabusame_RedArrow* ShootRight(YabusameApp& app, float y) {
    Yabusame_RedArrow* arrow = app.Red()->WaitingArrow();
    if (!arrow) return nullptr;
    app.Gm()->OnAttack.Raise(2, SideEnum::Red);
    arrow->Angle = -90;  // (-sin, cos) of -90: straight right
    arrow->transform()->SetPosition({-1.5f, y, 0});
    arrow->transform()->SetEulerAngles({0, 0, -90});
    return arrow;
}

engine::GameObject* Obstacle(const std::string& name, Vector3 at, Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    return go;
}

TEST(YabusameArrows, AnArrowFliesAlongItsAngle) {
    YabusameApp app;
    app.Step(2);
    struct Case {
        float Angle;
        Vector2 Way;
    };
    for (Case c :
         {Case{0, {0, 1}}, Case{90, {-1, 0}}, Case{-90, {1, 0}}, Case{30, {-0.5f, 0.866f}}}) {
        Yabusame_RedArrow* arrow = app.Red()->WaitingArrow();
        ASSERT_NE(arrow, nullptr);
        app.Gm()->OnAttack.Raise(2, SideEnum::Red);
        arrow->Angle = c.Angle;
        arrow->transform()->SetPosition({0, -4.5f, 0});
        app.Step();
        const Vector3 a = arrow->transform()->Position();
        app.StepSeconds(0.1);
        const Vector3 b = arrow->transform()->Position();
        const Vector2 moved{b.x - a.x, b.y - a.y};
        EXPECT_NEAR(moved.x, c.Way.x * 10 * 0.1f, 0.02f) << c.Angle;
        EXPECT_NEAR(moved.y, c.Way.y * 10 * 0.1f, 0.02f) << c.Angle;
        app.StepSeconds(2);  // the reload
    }
}

TEST(YabusameArrows, WoodHoldsAnArrowHalfASecondThenItIsGone) {
    YabusameApp app;
    app.Step(2);
    Obstacle("OldWoodPost", {0, -3, 0}, {0.4f, 0.8f});
    Yabusame_RedArrow* arrow = ShootRight(app, -3);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(app.StepUntil([&] { return arrow->Speed == 0; }, 1));
    const Vector3 stuck = arrow->transform()->Position();
    EXPECT_LT(stuck.x, 0);
    app.StepSeconds(0.4);
    EXPECT_TRUE(arrow->gameObject()->ActiveSelf());
    EXPECT_EQ(arrow->transform()->Position(), stuck);
    app.StepSeconds(0.15);
    EXPECT_FALSE(arrow->gameObject()->ActiveSelf());
    EXPECT_EQ(app.Gm()->RedScore, 0);
    EXPECT_EQ(app.CountSound("Yabusame_Hit"), 0);
}

TEST(YabusameArrows, AnArrowInTheOtherRiderIsAPointAndGoesAtOnce) {
    YabusameApp app;
    app.Step(2);
    // Red's at blue, standing at (1.95, 2.7).
    Yabusame_RedArrow* arrow = ShootRight(app, 2.7f);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(app.StepUntil([&] { return !arrow->gameObject()->ActiveSelf(); }, 1));
    EXPECT_EQ(app.Gm()->RedScore, 1);
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "1 0");
    EXPECT_EQ(app.CountSound("Yabusame_Hit"), 1);
    EXPECT_LT(arrow->transform()->Position().x, 1.95f);
    // Blue's at red, standing at (-1.95, -2.7).
    Yabusame_RedArrow* back = app.Blue()->WaitingArrow();
    ASSERT_NE(back, nullptr);
    app.Gm()->OnAttack.Raise(2, SideEnum::Blue);
    back->Angle = 90;  // straight left
    back->transform()->SetPosition({1.5f, -2.7f, 0});
    ASSERT_TRUE(app.StepUntil([&] { return !back->gameObject()->ActiveSelf(); }, 1));
    EXPECT_EQ(app.Gm()->BlueScore, 1);
    EXPECT_EQ(app.Hub().Last("OnSetScore")->Args, "1 1");
}

TEST(YabusameArrows, AfterTheEndArrowsPassRidersAndEndAtTheBounds) {
    YabusameApp app;
    app.Step(2);
    app.Gm()->WinScore = 1;
    app.Gm()->SetScore(0, 1);  // blue has won
    ASSERT_EQ(app.GameOvers(), 1);
    app.Step(3);  // the reload pending at the end was dropped; a new arrow for the test:
    app.Red()->SpawnArrow();
    app.Step();
    Yabusame_RedArrow* arrow = ShootRight(app, 2.7f);
    ASSERT_NE(arrow, nullptr);
    bool passed = false;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            passed = passed || arrow->transform()->Position().x > 2.7f;
            return !arrow->gameObject()->ActiveSelf();
        },
        2));
    EXPECT_TRUE(passed);
    EXPECT_EQ(app.Gm()->RedScore, 0);
    EXPECT_EQ(app.CountSound("Yabusame_Hit"), 0);
    // It went on to the bound beyond the screen's side.
    EXPECT_GT(arrow->transform()->Position().x, 5);
}

TEST(YabusameArrows, AShotReleasesOnlyTheArrowOnTheBow) {
    YabusameApp app;
    app.Step(2);
    Obstacle("Wood", {0, -4.6f, 0}, {0.4f, 0.6f});
    Yabusame_RedArrow* first = ShootRight(app, -4.6f);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(app.StepUntil([&] { return first->Speed == 0; }, 1));
    const Vector3 stuck = first->transform()->Position();
    // A second shot before the first is gone: the new arrow on the bow leaves, the stuck
    // one stays; arrows in the pool stay there.
    app.Red()->SpawnArrow();
    app.Step();
    Yabusame_RedArrow* second = app.Red()->WaitingArrow();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    app.Gm()->OnAttack.Raise(2, SideEnum::Red);
    EXPECT_TRUE(second->IsMove);
    EXPECT_EQ(first->Speed, 0);
    EXPECT_EQ(first->transform()->Position(), stuck);
    for (auto* a : YabusameApp::Arrows()) {
        if (!a->gameObject()->ActiveSelf()) {
            EXPECT_FALSE(a->IsMove);
        }
    }
    // Blue's arrow stays on its bow: another side's shot.
    EXPECT_NE(app.Blue()->WaitingArrow(), nullptr);
}

}  // namespace
}  // namespace games
