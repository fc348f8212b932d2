// The fishing casino's tutorial element kinds, driven by the tutorial player's events:
// the fade and back, objects and texts spawned for a while, what a jump to another step
// leaves behind and who clears it, and the scene's own tutorial played through.
#include "framework/tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene_builder.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/ball/fishingcasino/test_util.h"
#include "games/ball/fishingcasino/tutorial.h"

namespace games {
namespace {

using framework::AnimationType;
using framework::CustomEventManager;
using testing::FishingCasinoApp;

// The tutorial's stage, shown as the tutorial player shows it when it opens (its
// elements start then).
engine::Transform* Stage(FishingCasinoApp& app) {
    engine::GameObject* stage = app.Find("GameShell/TutorialContainer");
    // Raises the opening event only while the stage is hidden. Tests call this several times, and
    // a second opening would make the spawn elements return what they have out.
    if (!stage->ActiveSelf()) {
        CustomEventManager::Instance()->OnOpenTutorial.Raise();
        app.Step();
    }
    return stage->transform();
}

// Each case notes when the alpha first drops, the lowest value it reaches and where it ends, which
// together tell a full fade and return from two fades running against each other.
TEST(FishingCasinoTutorial, AFadeImageFadesAfterItsDelayAndBackAfterItsOwnOrAtOnce) {
    struct Case {
        const char* Name;
        float Delay, DelayBack;
        double FadeStarts;  // seconds after the step starts
        float AlphaAtEnd;   // after both fades
        bool ReachesEnd;    // the first fade is seen through to its end value
    };
    // The fade lasts 0.4 s and the way back is timed from the fade's start. After 0.6 s the first
    // fade has reached 0; with no delay back both run together, and the alpha is expected to stay
    // at 0.05 or above.
    const std::vector<Case> cases = {
        {"no delay, back after 0.6 s", 0.01f, 0.6f, 1.0 / 60, 1, true},
        {"a delay of 0.5 s", 0.5f, 0.6f, 0.5, 1, true},
        {"no delay back: the later fade decides", 0.0f, 0.0f, 1.0 / 60, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FishingCasinoApp app;
        engine::SceneMaker s;
        engine::Ui u = s.Image(Stage(app), "Fader", nullptr, {100, 100});
        auto* e = u.Add<FishingCasino_TutorialElement_Fade_Image>();
        e->SelfImage = u.Get<engine::Image>();
        e->TutorialStep = 2;
        e->InitAlpha = 1;
        e->EndValueAlpha = 0;
        e->DelayTimeBack = c.DelayBack;
        // Differs from InitAlpha so the check after the opening can tell which of the two was
        // applied.
        e->InitAlphaAtStartTutorial = 0.25f;
        e->ListTweenData = {{AnimationType::Fade, engine::Ease::Linear, {}, 0.4f, c.Delay}};
        // Gives the new element a frame to start before events are raised for it.
        app.Step();
        auto* hub = CustomEventManager::Instance();
        hub->OnOpenTutorial.Raise();
        EXPECT_FLOAT_EQ(e->SelfImage->GetColor().a, 0.25f);
        // Back to full, so that a fade begun by the wrong step would show as a drop, and the wait
        // below can look for the first value under 1.
        e->SelfImage->SetColor(e->SelfImage->GetColor().WithAlpha(1));
        hub->OnStartTutorialStep.Raise(1);  // not its step
        app.StepSeconds(1);
        EXPECT_FLOAT_EQ(e->SelfImage->GetColor().a, 1);
        hub->OnStartTutorialStep.Raise(2);
        const double start = engine::Time::NowPrecise();
        ASSERT_TRUE(app.StepUntil([&] { return e->SelfImage->GetColor().a < 1; }, 2));
        // Allows one frame either side of one frame after the expected start: for the 0.5 s delay,
        // anything from 0.5 to about 0.533 s passes.
        EXPECT_NEAR(engine::Time::NowPrecise() - start, c.FadeStarts + 1.0 / 60, 1.0 / 60 + 1e-6);
        float lowest = 1;
        // 120 frames are two seconds, longer than the slowest case's 0.5 + 0.6 + 0.4 s.
        for (int i = 0; i < 120; ++i) {
            app.Step();
            lowest = std::min(lowest, e->SelfImage->GetColor().a);
        }
        // Compares two truth values, so the last case fails if the fade does get through to its
        // end.
        EXPECT_EQ(lowest < 0.05f, c.ReachesEnd) << lowest;
        EXPECT_NEAR(e->SelfImage->GetColor().a, c.AlphaAtEnd, 1e-3f);
    }
}

// Makes a started spawn element for step 1, of the plain or the text kind. Both are handled
// through the base pointer, so the tests drive them alike.
FishingCasino_TutorialElement_Spawn* MakeSpawner(FishingCasinoApp& app, bool text, float delay,
                                                 float stay) {
    engine::Transform* stage = Stage(app);
    engine::GameObject* holder = engine::GameObject::Create("Spawner", stage);
    FishingCasino_TutorialElement_Spawn* e = nullptr;
    if (text) {
        auto* t = holder->AddComponent<FishingCasino_TutorialElement_SpawnText>();
        t->Text = "<color=#F0684B>+2</color>";
        e = t;
    } else {
        e = holder->AddComponent<FishingCasino_TutorialElement_Spawn>();
    }
    // Here the text is the template's root, whereas the scene's own template has it on a child;
    // the text element has to find it in either place.
    e->SpawnPrefab = engine::Prefab{"TutorialThing", [](engine::Transform* parent) {
                                        engine::SceneMaker m;
                                        return m.Text(parent, "TutorialThing", "", 40).Go();
                                    }};
    e->TutorialStep = 1;
    e->HasParent = true;
    e->ParentTransform = stage;
    e->LocalPosition = {10, -300, 0};
    e->LocalRotate = {0, 0, 90};
    e->DeSpawnTime = stay;
    e->ListTweenData = {{AnimationType::None, engine::Ease::Linear, {}, 0, delay}};
    // The element must have started before a test raises its step, or it would miss the event.
    app.Step();
    return e;
}

// Covers both sides of the 0.01 s threshold, for the delay and for the stay. At or below it no
// wait is made, so such an object is placed on the first frame and, with no stay, returned at
// once.
TEST(FishingCasinoTutorial, SpawnedObjectsArePlacedAFrameAfterTheStepAndReturnedAfterTheirTime) {
    struct Case {
        const char* Name;
        float Delay, DeSpawn;
        bool Text;
    };
    for (const Case& c :
         {Case{"a second's stay", 0.0f, 1.0f, false}, Case{"no stay", 0.01f, 0.01f, false},
          Case{"a text after 0.2 s", 0.2f, 0.5f, true}}) {
        SCOPED_TRACE(c.Name);
        FishingCasinoApp app;
        FishingCasino_TutorialElement_Spawn* e = MakeSpawner(app, c.Text, c.Delay, c.DeSpawn);
        CustomEventManager::Instance()->OnStartTutorialStep.Raise(1);
        // Placed one frame later (after the delay, when above 0.01 s).
        engine::GameObject* placed = nullptr;
        int frames = 0;
        for (; frames < 60 && !placed; ++frames) {
            app.Step();
            // Searches by name because the scene's own elements also answer step 1 and spawn
            // texts. Inactive objects are included, since one with no stay is already back in its
            // pool when the frame ends.
            for (auto* t : engine::FindObjectsOfType<engine::Text>(true))
                if (t->gameObject()->name().find("TutorialThing (") != std::string::npos)
                    placed = t->gameObject();
        }
        ASSERT_NE(placed, nullptr);
        // A delay of 0.2 s is 12 frames at 60 a second, plus the one for placing: 13. Delays up to
        // 0.01 s give 1.
        EXPECT_EQ(frames, c.Delay > 0.01f ? static_cast<int>(std::ceil(c.Delay * 60)) + 1 : 1);
        EXPECT_EQ(placed->transform()->Parent(), e->ParentTransform);
        EXPECT_EQ(placed->transform()->LocalScale(), engine::Vector3(192, 192, 192));
        EXPECT_NEAR(placed->transform()->LocalEulerAngles().z, 90, 1e-3f);
        EXPECT_EQ(placed->transform()->LocalPosition(), engine::Vector3(10, -300, 0));
        if (c.Text) {
            EXPECT_EQ(placed->GetComponent<engine::Text>()->GetText(), "<color=#F0684B>+2</color>");
        }
        if (c.DeSpawn <= 0.01f) {
            // Returned in the very frame it was placed.
            EXPECT_FALSE(placed->ActiveSelf());
            EXPECT_TRUE(e->SpawnItemList.empty());
            continue;
        }
        EXPECT_TRUE(placed->ActiveSelf());
        EXPECT_EQ(e->SpawnItemList.size(), 1u);
        // Checks just before and just after the due time: a stay of one second must still hold at
        // about 0.967 s and be over by about 1.033 s.
        app.StepSeconds(c.DeSpawn - 1.0 / 30);
        EXPECT_TRUE(placed->ActiveSelf());
        app.StepSeconds(1.0 / 15);
        EXPECT_FALSE(placed->ActiveSelf());
        EXPECT_TRUE(e->SpawnItemList.empty());
        // The text list refers to the same objects, so it has to be emptied along with the spawn
        // list.
        if (c.Text) {
            EXPECT_TRUE(static_cast<FishingCasino_TutorialElement_SpawnText*>(e)->TextList.empty());
        }
    }
}

// A jump stops the element's wait, which also drops the return that would have followed it. The
// two cases cover the two ways the object left behind gets cleared.
TEST(FishingCasinoTutorial, AJumpLeavesASpawnedObjectUntilTheStepStateOrTheNextOpeningClearsIt) {
    struct Case {
        const char* Name;
        bool Cleaner;  // a step-state component for the step jumped to
    };
    for (const Case& c : {Case{"cleared by the step's cleaner", true},
                          Case{"cleared when the tutorial opens", false}}) {
        SCOPED_TRACE(c.Name);
        FishingCasinoApp app;
        FishingCasino_TutorialElement_Spawn* e = MakeSpawner(app, false, 0, 3);
        // Steps the scene's own tutorial does not have, and a stage of its own, so the
        // scene's cleaners take no part.
        e->TutorialStep = 5;
        engine::GameObject* stage = engine::GameObject::CreateUI("TestStage", Stage(app));
        e->ParentTransform = stage->transform();
        if (c.Cleaner) {
            auto* clear = engine::GameObject::Create("Cleaner", Stage(app))
                              ->AddComponent<FishingCasino_TutorialElement_SetSpawnStepState>();
            // Neither the spawner's step 5 nor the first jump's step 7, so the cleaner acts only
            // when the test asks for it.
            clear->TutorialStep = 6;
            clear->Parent = stage->transform();
        }
        auto* hub = CustomEventManager::Instance();
        hub->OnStartTutorialStep.Raise(5);
        // Enough for the placement, and far short of the 3 s stay.
        app.Step(2);
        ASSERT_EQ(e->SpawnItemList.size(), 1u);
        engine::GameObject* placed = e->SpawnItemList[0].Get();
        // Next: the element stops waiting, so its object is left where it is.
        hub->OnSetTutorialStepState.Raise(7);
        // Outlasts the 3 s stay. The object being active afterwards shows that its return was
        // dropped, not merely still to come.
        app.StepSeconds(4);
        EXPECT_TRUE(placed->ActiveSelf());
        if (c.Cleaner) {
            // No frame is stepped before the check, so the clearing has to happen within the event
            // itself.
            hub->OnSetTutorialStepState.Raise(6);
            EXPECT_FALSE(placed->ActiveSelf());
        } else {
            hub->OnOpenTutorial.Raise();
            EXPECT_FALSE(placed->ActiveSelf());
            EXPECT_TRUE(e->SpawnItemList.empty());
        }
    }
}

TEST(FishingCasinoTutorial, TheScenesTutorialPlaysItsStepsAndGoesBackToTheMenu) {
    FishingCasinoApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    int steps = 0;
    // Counts the steps as they start; the manager serves only as the listener's owner.
    CustomEventManager::Instance()->OnStartTutorialStep.Add(app.Gm(), [&](int) { ++steps; });
    bool spawned = false;
    // 26 seconds at 60 frames a second, time for the whole run. Exactly four starts are expected,
    // so a tutorial that began again within it would fail.
    for (int i = 0; i < 60 * 26; ++i) {
        app.Step();
        // The fish is out for only part of a step, so each frame is searched and a single sighting
        // is remembered.
        for (auto* image : engine::FindObjectsOfType<engine::Image>())
            spawned =
                spawned || image->gameObject()->name().find("TutorialRedFish (") != std::string::npos;
    }
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(spawned);
    // Back and Next jump between steps: the demonstration stays whole.
    const size_t pieces = Stage(app)->ChildCount();
    for (const char* button :
         {"BackButton", "BackButton", "NextButton", "NextButton", "BackButton"}) {
        ASSERT_TRUE(app.ClickButton(std::string("GameShell/TutorialPanel/SelfPopup/") + button))
            << button;
        // Longer than the 1.1 s delay of the score texts, so jumps can also happen while one is
        // showing.
        app.StepSeconds(1.5);
    }
    EXPECT_EQ(Stage(app)->ChildCount(), pieces);
    // Would be logged if something were despawned that had not come from a pool, such as a piece
    // of the stage.
    EXPECT_FALSE(app.HasLog("wasn't spawned from a pool")) << app.LogText();
    EXPECT_FALSE(app.HasError()) << app.LogText();
    // Either button will do; the second is tried only if the first cannot be clicked.
    ASSERT_TRUE(app.ClickButton("GameShell/TutorialPanel/SelfPopup/BackMainMenuButton") ||
                app.ClickButton("GameShell/TutorialPanel/SelfPopup/CloseButton"));
    app.Step(2);
    EXPECT_TRUE(app.Find("GameShell/MainMenu")->ActiveSelf());
}

}  // namespace
}  // namespace games
