// RhythmHammer's tutorial pieces: the chain of marker moves with its pauses and skipped
// kinds, and the step-state element's first look, with and without its transform.
#include <gtest/gtest.h>

#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "games/reflex/rhythmhammer/test_util.h"
#include "games/reflex/rhythmhammer/tutorial.h"

namespace games::testing {
namespace {

using framework::AnimationType;

TEST(RhythmHammerTutorial, AChainJumpsToItsStartMarkerPausesOnlyOverAHundredthAndSkipsColours) {
    RhythmHammerApp app;
    engine::SceneMaker s;
    engine::GameObject* from = s.Object("From", nullptr, {-2, 0, 0});
    engine::GameObject* to = s.Object("To", nullptr, {2, 1, 0});
    engine::GameObject* go = s.Object("Piece", nullptr, {0, -3, 0});
    auto* e = go->AddComponent<RhythmHammer_TutotialTransform>();
    e->TutorialStep = 4;
    e->ListTweenData_Custom = {
        {AnimationType::LocalMove, engine::Ease::Linear, from->transform(), to->transform(),
         {0, 1, 0}, {1, 0, 0}, 1, 0.01f},
        {AnimationType::Color, engine::Ease::Linear, nullptr, nullptr, {}, {}, 5, 0},
        {AnimationType::Scale, engine::Ease::Linear, nullptr, nullptr, {}, {2, 2, 1}, 0.5f, 0.5f}};
    app.Step();
    EXPECT_EQ(e->InitPositionAtStartTutorial, engine::Vector3(0, -3, 0));
    framework::Hub()->OnStartTutorialStep.Raise(4);
    app.Step();
    // No pause for 0.01 s: at once at the start marker plus its offset, then on its way.
    const engine::Vector3 p = go->transform()->LocalPosition();
    EXPECT_LT(p.x, -1.5f);
    EXPECT_GT(p.y, 0.9f);
    app.StepSeconds(1.0);
    EXPECT_NEAR(go->transform()->LocalPosition().x, 3, 0.02);
    EXPECT_NEAR(go->transform()->LocalPosition().y, 1, 0.02);
    // The colour item adds nothing: the scale follows after its own half-second pause.
    app.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(go->transform()->LocalScale().x, 1);
    app.StepSeconds(0.6);
    EXPECT_NEAR(go->transform()->LocalScale().x, 2, 0.01);
    // Opening the tutorial puts the first look back.
    framework::Hub()->OnOpenTutorial.Raise();
    EXPECT_EQ(go->transform()->LocalPosition(), engine::Vector3(0, -3, 0));
    EXPECT_EQ(go->transform()->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST(RhythmHammerTutorial, StepStateTakesItsOwnWorldPlacePlusTheOffsetWhenItHasATransform) {
    RhythmHammerApp app;
    engine::SceneMaker s;
    engine::GameObject* go = s.Object("Piece", nullptr, {1.5f, 2, 3});
    auto* e = go->AddComponent<RhythmHammer_TutorialSetStepState>();
    e->TutorialStep = 2;
    e->InitPosition = {0.5f, -1, 9};
    e->InitScale = {2, 2, 1};
    framework::Hub()->OnSetTutorialStepState.Raise(1);  // not its step
    EXPECT_EQ(go->transform()->LocalPosition(), engine::Vector3(1.5f, 2, 3));
    framework::Hub()->OnSetTutorialStepState.Raise(2);
    EXPECT_EQ(go->transform()->LocalPosition(), engine::Vector3(0.5f, -1, 9));
    EXPECT_EQ(go->transform()->LocalScale(), engine::Vector3(2, 2, 1));

    go->transform()->SetPosition({1.5f, 2, 3});
    e->InitTransform = go->transform();
    framework::Hub()->OnSetTutorialStepState.Raise(2);
    EXPECT_EQ(e->InitTransformPosition, engine::Vector3(1.5f, 2, 3));
    EXPECT_EQ(go->transform()->LocalPosition(), engine::Vector3(2, 1, 0));
}

}  // namespace
}  // namespace games::testing
