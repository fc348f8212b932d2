// The one-tap timing levels (TickTock 2, 3, 4 and 12) played through the series scene: the
// clock of each, a tap on time with its success sequence, misses and their failure
// sequences, the single tap, and each level's edge: the dancer's lean, the razor's stroke
// and the claw's catch.
#include "challenges/ticktock/timing_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "challenges/testing/series_app.h"
#include "challenges/ticktock/scene.h"
#include "engine/time.h"

namespace {

using namespace challenges;
using challenges::testing::SeriesApp;

// `Judge` takes no position: the tap counts by when it comes, so one fixed point serves all four
// levels.
constexpr engine::Vector2 kTap{0, 2};

// Registers the scene, opens it and picks level `n`, and returns the level's component. The result
// is null when the pick fails or when the scene holds no `L`, so one ASSERT_NE in the caller
// catches both. The clock test does these steps by hand, because it has to look at the level
// before play starts.
template <class L>
L* OpenTiming(SeriesApp& app, int n) {
    RegisterTickTockChallengeScene();
    app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
    if (!app.PickLevel(n)) return nullptr;
    return engine::FindObjectOfType<L>();
}

// Gives the level by its base class. The default branch stands for 12, so another number would
// need a case of its own.
OneTapTimingLevel* OpenAny(SeriesApp& app, int n) {
    switch (n) {
        case 2:
            return OpenTiming<GameController_TickTockChallenge_level_2>(app, n);
        case 3:
            return OpenTiming<GameController_TickTockChallenge_Level_3>(app, n);
        case 4:
            return OpenTiming<GameController_TickTockChallenge_Level_4>(app, n);
        default:
            return OpenTiming<GameController_TickTockChallenge_Level_12>(app, n);
    }
}

// World distance, the same unit as `DistanceCheck`, and not canvas units.
float Distance(engine::Transform* a, engine::Transform* b) {
    return engine::Vector3::Distance(a->Position(), b->Position());
}

// Seconds of game time until the result (at most `limit`).
double SecondsToResult(SeriesApp& app, double limit = 5) {
    // A result that is already there ends the wait at once, and a wait that runs out returns about
    // `limit` without failing. Callers therefore check `LastResult` as well.
    const double t0 = engine::Time::NowPrecise();
    app.StepUntil([&] { return app.Results() > 0; }, limit);
    return engine::Time::NowPrecise() - t0;
}

// The clock reads 29 as play starts and the level is lost 30 seconds after the start;
// a tap afterwards changes nothing. Before play the dancer and the claw show 30.
TEST(OneTapTiming, TheClockLosesAfterThirtySecondsAndATapAfterItIsIgnored) {
    for (int n : {2, 3, 4, 12}) {
        SCOPED_TRACE(n);
        SeriesApp app;
        RegisterTickTockChallengeScene();
        app.OpenGame(kTickTockChallengeScene, framework::GameType::Challenge);
        auto* m = GameManager_TickTockChallenge::Instance();
        ASSERT_NE(m, nullptr);
        // The level is picked through the raw events, and a single step follows, so that the
        // clock's text can be read before play begins.
        framework::Hub()->OnShowPanel.Raise(framework::PanelType::HardModeSelection);
        m->OnSelectMiniGameFromScroll.Raise(n);
        app.Step();
        auto* l = engine::FindObjectOfType<OneTapTimingLevel>();
        ASSERT_NE(l, nullptr);
        // Only levels 2 and 12 override `ShowClockBeforePlay`; the other two keep the empty text
        // of their template.
        EXPECT_EQ(l->TimeText->GetText(), n == 2 || n == 12 ? "00:30" : "");
        ASSERT_TRUE(app.WaitForPlay(0));
        EXPECT_EQ(l->TimeText->GetText(), "00:29");
        // Play is taken to have begun one step before now, so that step's time is subtracted.
        const double start = engine::Time::NowPrecise() - engine::Time::DeltaTime();
        while (engine::Time::NowPrecise() < start + 29.5) app.Step();
        // The clock shows 29 in the first second and so reaches 0 after 29 seconds, one second
        // before the loss. At 29.5 it must read zero with no result yet.
        EXPECT_EQ(l->TimeText->GetText(), "00:00");
        EXPECT_EQ(app.Results(), 0);
        while (engine::Time::NowPrecise() < start + 30.1) app.Step();
        EXPECT_EQ(app.LastResult(), "Lose");
        EXPECT_FALSE(l->IsNewGame);
        app.TapWorld(kTap);
        // Three seconds outlast the longest success sequence (2 seconds in level 3), so a tap
        // wrongly accepted here would show up as a second result.
        app.StepSeconds(3);
        EXPECT_EQ(app.Results(), 1);
    }
}

// A tap while the moving part is on its mark plays the success sequence, and the win comes
// when its last move has ended; a second tap changes nothing.
TEST(OneTapTiming, ATapOnTheMarkPlaysTheSuccessSequenceAndWins) {
    struct Case {
        int N;
        double Seconds;  // the length of the success sequence
    };
    for (const Case& c : {Case{2, 1.0}, Case{3, 2.0}, Case{4, 1.2}, Case{12, 1.25}}) {
        SCOPED_TRACE(c.N);
        SeriesApp app;
        OneTapTimingLevel* l = OpenAny(app, c.N);
        ASSERT_NE(l, nullptr);
        // The mark is taken at half the tolerance (50 of 100 for the claw), since the part may
        // still move between this check and the tap.
        std::function<bool()> onMark;
        // The four classes are siblings, so exactly one cast succeeds. The lambdas copy the
        // pointer because it goes out of scope with its `if`, while `onMark` is called later.
        if (auto* l2 = dynamic_cast<GameController_TickTockChallenge_level_2*>(l))
            onMark = [=] {
                return Distance(l2->TartgetObject, l2->Triangle) < l2->DistanceCheck / 2;
            };
        if (auto* l3 = dynamic_cast<GameController_TickTockChallenge_Level_3*>(l))
            onMark = [=] { return Distance(l3->Screwdriver, l3->Target) < l3->DistanceCheck / 2; };
        if (auto* l4 = dynamic_cast<GameController_TickTockChallenge_Level_4*>(l))
            onMark = [=] { return Distance(l4->RazorRoot, l4->Target) < l4->DistanceCheck / 2; };
        if (auto* l12 = dynamic_cast<GameController_TickTockChallenge_Level_12*>(l))
            onMark = [=] { return std::abs(l12->Claw->LocalPosition().x) < 50; };
        ASSERT_TRUE(app.StepUntil(onMark, 8));
        app.TapWorld(kTap);
        // Both hold as soon as the first tap returns: the tap is used up and the movement stands
        // still while the sequence runs.
        EXPECT_FALSE(l->IsNewGame);
        EXPECT_FALSE(l->CurrentTween.IsActive());
        app.TapWorld(kTap);
        // The count starts only after the taps have returned, so two steps are added, and the
        // tolerance of 0.06 takes up the rest.
        const double took = SecondsToResult(app) + 2 * engine::Time::DeltaTime();
        EXPECT_EQ(app.LastResult(), "Win");
        EXPECT_NEAR(took, c.Seconds, 0.06);
        app.StepSeconds(1);
        EXPECT_EQ(app.Results(), 1);
        if (auto* l2 = dynamic_cast<GameController_TickTockChallenge_level_2*>(l)) {
            EXPECT_NEAR(l2->Dervo->LocalEulerAngles().z, -45, 0.1);
        }
        if (auto* l3 = dynamic_cast<GameController_TickTockChallenge_Level_3*>(l)) {
            // On success both parts hang under the holder, which carries them down together to
            // `kDrivenY`.
            EXPECT_EQ(l3->Nail->Parent(), l3->ScrewdriverAndNail);
            EXPECT_EQ(l3->Screwdriver->Parent(), l3->ScrewdriverAndNail);
            EXPECT_NEAR(l3->ScrewdriverAndNail->Position().y, -0.9f, 1e-3);
            EXPECT_FALSE(l3->Hint->ActiveSelf());
        }
        if (auto* l4 = dynamic_cast<GameController_TickTockChallenge_Level_4*>(l)) {
            EXPECT_FALSE(l4->Hair->ActiveSelf());
            EXPECT_NEAR(l4->Razor->LocalPosition().x, 1000, 1e-3);
        }
        if (auto* l12 = dynamic_cast<GameController_TickTockChallenge_Level_12*>(l)) {
            EXPECT_EQ(l12->Teddy->Parent(), l12->Claw_0);
            // Head and rope are back at the template's values (−245.5 and 295), so the claw has
            // gone down and come up again, with the teddy now its child.
            EXPECT_NEAR(l12->Claw_0->LocalPosition().y, -245.5f, 1e-3);
            EXPECT_NEAR(l12->Rope->SizeDelta().y, 295, 1e-3);
            EXPECT_NEAR(l12->NodeRotate->LocalEulerAngles().z, 0, 1e-3);
        }
    }
}

// A miss: the dancer leans by the distance (−45 degrees a unit, from −30 to −60) and the
// screwdriver drops beside the nail before the loss; the razor and the claw lose at once.
TEST(OneTapTiming, AMissPlaysTheFailureSequenceOrLosesAtOnce) {
    struct Case {
        int N;
        // For the razor this offset is vertical, since it slides up and down. Level 12 ignores it
        // and sets its own x.
        float Off;  // world units beside the mark
        double Seconds;
        float Lean;  // level 2
    };
    // For level 2, 0.5 gives −22.5, which is held at −30; 1.0 gives −45; 2.0 gives −90, held at
    // −60. The 0.6 of levels 3 and 4 lies well beyond their tolerance of 0.25.
    const Case cases[] = {{2, 0.5f, 1.0, -30}, {2, 1.0f, 1.0, -45}, {2, 2.0f, 1.0, -60},
                          {3, 0.6f, 1.0, 0},   {4, 0.6f, 0.0, 0},   {12, 0, 0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.N);
        SCOPED_TRACE(c.Off);
        SeriesApp app;
        OneTapTimingLevel* l = OpenAny(app, c.N);
        ASSERT_NE(l, nullptr);
        // Without this the endless movement would carry the part away from where the test puts it.
        l->CurrentTween.Kill();
        auto beside = [&](engine::Transform* mover, engine::Transform* mark) {
            const engine::Vector3 p = mark->Position();
            mover->SetPosition({p.x + c.Off, p.y, p.z});
        };
        if (auto* l2 = dynamic_cast<GameController_TickTockChallenge_level_2*>(l)) {
            // Fixes the tolerance, so that 0.5 stays a miss even if the template's value changes.
            l2->DistanceCheck = 0.25f;
            beside(l2->Triangle, l2->TartgetObject);
        }
        if (auto* l3 = dynamic_cast<GameController_TickTockChallenge_Level_3*>(l))
            beside(l3->Screwdriver, l3->Target);
        if (auto* l4 = dynamic_cast<GameController_TickTockChallenge_Level_4*>(l)) {
            // The razor is judged by its child `RazorRoot`, so the whole razor is shifted by the
            // gap between that child and the target. This leaves the child exactly `Off` above the
            // target.
            const engine::Vector3 p = l4->Target->Position() - l4->RazorRoot->Position();
            const engine::Vector3 r = l4->Razor->Position();
            l4->Razor->SetPosition({r.x + p.x, r.y + p.y + c.Off, r.z});
        }
        // Half a unit past `kCatch`, the nearest miss this test tries.
        if (auto* l12 = dynamic_cast<GameController_TickTockChallenge_Level_12*>(l))
            l12->Claw->SetLocalPosition({100.5f, l12->Claw->LocalPosition().y, 0});
        app.TapWorld(kTap);
        const double took = SecondsToResult(app) + 2 * engine::Time::DeltaTime();
        EXPECT_EQ(app.LastResult(), "Lose");
        EXPECT_NEAR(took, c.Seconds, 0.06);
        if (auto* l2 = dynamic_cast<GameController_TickTockChallenge_level_2*>(l)) {
            EXPECT_NEAR(l2->Dervo->LocalEulerAngles().z, c.Lean, 0.1);
        }
        if (auto* l3 = dynamic_cast<GameController_TickTockChallenge_Level_3*>(l)) {
            // The screwdriver comes down to the same height as on a hit, but the nail stays out of
            // the holder and is not driven.
            EXPECT_NEAR(l3->Screwdriver->Position().y,
                        GameController_TickTockChallenge_Level_3::kDriveY, 1e-3);
            EXPECT_NE(l3->Nail->Parent(), l3->ScrewdriverAndNail);
        }
        if (auto* l4 = dynamic_cast<GameController_TickTockChallenge_Level_4*>(l)) {
            EXPECT_TRUE(l4->Hair->ActiveSelf());
        }
    }
}

TEST(OneTapTiming, TheLeanOfAMissIsBounded) {
    using L = GameController_TickTockChallenge_level_2;
    // −45 × 0.5 is −22.5, too small a lean, so the lower bound applies. The bounds take over below
    // about 0.67 and above about 1.33 units.
    EXPECT_FLOAT_EQ(L::MissAngle(0.5f), -30);
    EXPECT_FLOAT_EQ(L::MissAngle(0.9f), -40.5f);
    EXPECT_FLOAT_EQ(L::MissAngle(1.0f), -45);
    EXPECT_FLOAT_EQ(L::MissAngle(2.0f), -60);
}

// The claw at exactly ±100 still catches; the swing is stopped and set back to 0.
TEST(OneTapTiming, TheClawCatchesAtExactlyAHundredEitherSide) {
    for (float x : {100.0f, -100.0f}) {
        SCOPED_TRACE(x);
        SeriesApp app;
        auto* l = OpenTiming<GameController_TickTockChallenge_Level_12>(app, 12);
        ASSERT_NE(l, nullptr);
        app.StepSeconds(0.5);
        EXPECT_GT(std::abs(l->NodeRotate->LocalEulerAngles().z), 1) << "it swings";
        // Stops the slide only. The swing runs on its own, and the tap has to end it through the
        // level's `StopMovement`.
        l->CurrentTween.Kill();
        l->Claw->SetLocalPosition({x, l->Claw->LocalPosition().y, 0});
        app.TapWorld(kTap);
        // The catch sets the claw straight over the teddy before it goes down, whichever side it
        // came from.
        EXPECT_NEAR(l->Claw->LocalPosition().x, 0, 1e-4);
        app.StepSeconds(0.3);
        EXPECT_NEAR(l->NodeRotate->LocalEulerAngles().z, 0, 1e-3);
        SecondsToResult(app);
        EXPECT_EQ(app.LastResult(), "Win");
    }
}

// The tuft goes 0.2 seconds into the razor's 1.2-second stroke, well before the win.
TEST(OneTapTiming, TheHairGoesAFifthOfASecondIntoTheStroke) {
    SeriesApp app;
    auto* l = OpenTiming<GameController_TickTockChallenge_Level_4>(app, 4);
    ASSERT_NE(l, nullptr);
    l->CurrentTween.Kill();
    const engine::Vector3 off = l->Target->Position() - l->RazorRoot->Position();
    // Moving the razor by the gap of its child puts `RazorRoot` right on the target, a distance of
    // 0.
    l->Razor->SetPosition(l->Razor->Position() + off);
    app.TapWorld(kTap);
    app.StepSeconds(0.1);
    EXPECT_TRUE(l->Hair->ActiveSelf());
    EXPECT_FALSE(l->Hint->ActiveSelf());
    // 0.1 + 0.15 = 0.25 seconds since the tap, just past the moment the tuft goes.
    app.StepSeconds(0.15);
    EXPECT_FALSE(l->Hair->ActiveSelf());
    EXPECT_EQ(app.Results(), 0);
    SecondsToResult(app);
    EXPECT_EQ(app.LastResult(), "Win");
}

}  // namespace
