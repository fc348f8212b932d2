// Tweens: eases, loops, delays, sequences, kills, lifetimes, time scale, shakes and the
// camera shaker.
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/camera_shake.h"
#include "engine/engine.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// Slack for values read on a frame boundary. End values are mostly compared with EXPECT_EQ
// instead, since a finished tween is expected to land exactly on its target.
constexpr float kTol = 1e-3f;

// A float property with its own getter and setter.
struct Value {
    // The getter and setter below capture this object's address, so a Value has to stay in place
    // and outlive the tweens made from it.
    float V = 0;
    std::function<float()> Get() {
        return [this] { return V; };
    }
    std::function<void(float)> Set() {
        return [this](float x) { V = x; };
    }
    // Leaves ease, loops and delay at their defaults; a test chains its own settings onto the
    // returned handle.
    Tween To(float end, float duration) { return Tween::To(Get(), Set(), end, duration); }
};

class TweenTest : public ::testing::Test {
  protected:
    // A new app for each test, built before the test body runs. At() steps it against the absolute
    // game time, so its argument is a point on the clock and not a length to wait.
    TestApp app;
    // Steps whole frames until `seconds` of game time have passed since the start.
    void At(double seconds) {
        while (Time::NowPrecise() + 1e-9 < seconds) app.Step();
    }
};

// Walks the eases by number, so a newly added one is covered as soon as kEaseCount grows. The
// trace prints the ease's name when a check fails.
TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int n = 0; n < kEaseCount; ++n) {
        Ease e = EaseFromNumber(n);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EvaluateEase(e, 0), 0.0f);
        // An odd number of flashes ends at the end value, an even one at the start.
        bool flash = e >= Ease::Flash && e <= Ease::InOutFlash;
        // For the flash eases the third argument is the number of flashes, hence 3 here and 2
        // below; the other eases take it as the overshoot.
        EXPECT_EQ(EvaluateEase(e, 1, flash ? 3.0f : kDefaultOvershoot), 1.0f);
        if (flash) {
            EXPECT_EQ(EvaluateEase(e, 1, 2.0f), 0.0f);
        }
    }
}

// Pins the numbers of the eases as well as their shapes, since EaseFromNumber turns a plain number
// into an ease. Number 99 is out of range and has to fall back to Unset, which evaluates like
// OutQuad.
TEST(TweenEase, NumbersAndMidpoints) {
    struct Case {
        int Number;
        Ease Expected;
        float At;
        float Value;
    };
    // Values worked out by hand from the formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InQuint
    // is 0.5 to the fifth = 0.03125, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {0, Ease::Unset, 0.5f, 0.75f},  // the default ease: OutQuad
        {1, Ease::Linear, 0.25f, 0.25f},        {2, Ease::InSine, 0.5f, 0.29289f},
        {3, Ease::OutSine, 0.5f, 0.70711f},     {5, Ease::InQuad, 0.5f, 0.25f},
        {6, Ease::OutQuad, 0.5f, 0.75f},        {7, Ease::InOutQuad, 0.25f, 0.125f},
        {9, Ease::OutCubic, 0.5f, 0.875f},      {11, Ease::InQuart, 0.5f, 0.0625f},
        {14, Ease::InQuint, 0.5f, 0.03125f},    {17, Ease::InExpo, 0.5f, 0.03125f},
        {21, Ease::OutCirc, 0.5f, 0.86603f},    {29, Ease::InBounce, 0.5f, 0.234375f},
        {30, Ease::OutBounce, 0.5f, 0.765625f}, {31, Ease::InOutBounce, 0.5f, 0.5f},
        {32, Ease::Flash, 0.5f, 1.0f},          {99, Ease::Unset, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(EaseFromNumber(c.Number), c.Expected);
        // With two flashes the value rises to 1 at half time and falls back to 0 at the end, which
        // is why the table expects 1.0 at 0.5.
        float ov = c.Expected == Ease::Flash ? 2.0f : kDefaultOvershoot;  // two flashes
        EXPECT_NEAR(EvaluateEase(EaseFromNumber(c.Number), c.At, ov), c.Value, 1e-4f);
    }
    // Back overshoots below zero, elastic past one.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
    // A keyframed curve.
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 2);
    // The curve runs from 0 to 2, so its midpoint is 1: a custom curve's value is used as it is
    // and not scaled to end at one.
    EXPECT_NEAR(EvaluateEase(Ease::Custom, 0.5f, kDefaultOvershoot, 0, &curve), 1.0f, 1e-5f);
    // EaseInOut has flat ends, which gives 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-5f);
}

// Two tweens over the same second, one left at the default ease and one on a straight curve.
// Halfway they read 0.75 and 0.5, so a curve that was ignored would show up as 0.75.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurvesApply) {
    Value a, b;
    a.To(1, 1);
    b.To(1, 1).SetEase(AnimationCurve::Linear(0, 0, 1, 1));
    At(0.5);
    EXPECT_NEAR(a.V, 0.75f, kTol);
    EXPECT_NEAR(b.V, 0.5f, kTol);
}

// Samples linear tweens from 0 to 1 with loops of one second, so the whole part of the time is the
// loop number and the fraction is the progress within it.
TEST(Tween, LoopsRestartYoyoIncremental) {
    struct Case {
        const char* Name;
        int Loops;
        LoopType Type;
        std::vector<std::pair<double, float>> Samples;  // time, value
        bool ActiveAtEnd;
    };
    // Yoyo runs odd passes backwards: at 1.25 it reads 1 - 0.25 = 0.75, and it rests at 0 after
    // two loops but at 1 after three. Incremental adds the loop's whole change each time, so 1.5 s
    // gives 1.5 and three loops end at 3. A loop count of -1 goes on without end.
    const std::vector<Case> cases = {
        {"restart", 2, LoopType::Restart, {{0.5, 0.5f}, {1.25, 0.25f}, {2.5, 1.0f}}, false},
        {"yoyo", 2, LoopType::Yoyo, {{0.5, 0.5f}, {1.25, 0.75f}, {2.5, 0.0f}}, false},
        {"yoyo odd", 3, LoopType::Yoyo, {{1.75, 0.25f}, {2.5, 0.5f}, {3.5, 1.0f}}, false},
        {"incremental", 3, LoopType::Incremental, {{0.5, 0.5f}, {1.5, 1.5f}, {3.5, 3.0f}}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {{10.25, 0.25f}, {11.5, 0.5f}}, true},
        {"endless incremental", -1, LoopType::Incremental, {{4.5, 4.5f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new app per case puts the clock back to the start; the sample times are counted from
        // there.
        TestApp local;
        Value v;
        int completes = 0;
        // Counts completions of the whole tween. A finished pass is not a completion, so the
        // finite cases expect 1 and the endless ones 0.
        Tween t = v.To(1, 1).SetEase(Ease::Linear).SetLoops(c.Loops, c.Type).OnComplete([&] {
            ++completes;
        });
        // The samples have to be in rising order of time, because the clock is only stepped
        // forward.
        for (auto [time, value] : c.Samples) {
            while (Time::NowPrecise() + 1e-9 < time) local.Step();
            EXPECT_NEAR(v.V, value, kTol) << "at " << time;
        }
        EXPECT_EQ(t.IsActive(), c.ActiveAtEnd);
        EXPECT_EQ(completes, c.ActiveAtEnd ? 0 : 1);
    }
}

// The start value is read when the delay runs out and not when the tween is made; OnStart fires at
// that same moment.
TEST_F(TweenTest, DelayWaitsThenTakesTheStartValue) {
    Value v{5};
    int starts = 0;
    bool done = false;
    Tween t =
        v.To(1, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; }).OnComplete([&] {
            done = true;
        });
    At(0.25);
    v.V = 3;  // changed during the delay: the tween starts from here
    At(0.5);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(v.V, 3, kTol);
    // Half a second after the start the value is halfway from 3 to 1. Had the tween kept the 5 it
    // was created with, this would read 3.
    At(1.0);
    EXPECT_NEAR(v.V, 2, kTol);
    // Elapsed leaves the delay out: the clock stands at 1.0 but the tween has run for 0.5.
    EXPECT_NEAR(t.Elapsed(), 0.5f, kTol);
    EXPECT_TRUE(t.IsPlaying());
    At(1.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(v.V, 1.0f);
}

// Each callback logs its name and the game time at which it fired, so both the order and the
// moments are checked.
TEST_F(TweenTest, SequenceTimingsWithJoinsInsertsAndCallbacks) {
    std::vector<std::pair<std::string, float>> events;
    // The returned closure copies the name but refers to events, which outlives the sequence here.
    auto mark = [&](std::string what) {
        return [&events, what] { events.emplace_back(what, Time::Now()); };
    };
    Value a, b, c, d;
    Sequence s = Sequence::Create();
    // Before the shift: A runs 0 to 1, B joins it at 0 and ends at 0.5, the interval reaches 1.5,
    // and D runs from 1.5 to 2. Insert places C at 0.25 without moving the end. PrependInterval
    // then pushes everything added so far back by 0.25, giving 2.25 in total. The callback
    // inserted at 0 afterwards is not pushed back.
    s.Append(a.To(1, 1).OnComplete(mark("A")))
        .Join(b.To(1, 0.5f).OnComplete(mark("B")))
        .AppendInterval(0.5f)
        .AppendCallback(mark("cb1.5"))
        .Insert(0.25f, c.To(1, 0.5f).OnComplete(mark("C")))
        .InsertCallback(1.0f, mark("cb1.0"))
        .Append(d.To(1, 0.5f).OnComplete(mark("D")))
        .PrependInterval(0.25f)
        .InsertCallback(0, mark("cb0"))
        .OnComplete(mark("seq"));
    EXPECT_NEAR(s.Duration(), 2.25f, kTol);
    app.StepSeconds(3);
    // These are the times after the shift, such as 0.25 + 0.75 = 1.0 for C. The callback at 0
    // fires in the first frame, so it logs 1/60. A and cb1.0 fall on the same moment and fire in
    // the order in which they were added.
    const std::vector<std::pair<std::string, float>> expected = {
        {"cb0", 1 / 60.0f}, {"B", 0.75f},     {"C", 1.0f},  {"A", 1.25f},
        {"cb1.0", 1.25f},   {"cb1.5", 1.75f}, {"D", 2.25f}, {"seq", 2.25f},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].first);
        EXPECT_NEAR(events[i].second, expected[i].second, kTol) << events[i].first;
    }
    EXPECT_FALSE(s.IsActive());
}

// Items with delays and loops of their own keep them in the sequence: each item's span
// is its delay plus all its loops, and its completion comes at the end of its last loop.
TEST_F(TweenTest, SequenceItemsKeepTheirDelaysLoopsAndCompletions) {
    auto* arm = GameObject::Create("Arm");
    std::vector<float> ends;
    std::vector<float> anglesAtEnds;
    // Three items take 0.1 + 2 * 0.45 = 1.0 s and the last, without a delay, takes 0.9 s, hence
    // the 3.9 s below and the ends at 1, 2, 3 and 3.9.
    Sequence s = Sequence::Create();
    for (int i = 0; i < 4; ++i) {
        // A swing to -30 degrees and back in 0.45 s each way, after 0.1 s for all but the last.
        Tween pump = Tween::LocalRotate(arm->transform(), {0, 0, -30}, 0.45f)
                         .SetEase(Ease::Linear)
                         .SetLoops(2, LoopType::Yoyo)
                         .OnComplete([&] {
                             ends.push_back(Time::Now());
                             anglesAtEnds.push_back(arm->transform()->LocalEulerAngles().z);
                         });
        if (i < 3) pump.SetDelay(0.1f);
        s.Append(pump);
    }
    EXPECT_NEAR(s.Duration(), 3.9f, kTol);
    At(0.55f);  // the first swing is at its far end
    // DeltaAngle gives the signed difference, so the check holds whether the angle reads -30 or
    // 330.
    EXPECT_NEAR(Mathf::DeltaAngle(0, arm->transform()->LocalEulerAngles().z), -30, 1.5f);
    app.StepSeconds(4);
    const std::vector<float> expected = {1.0f, 2.0f, 3.0f, 3.9f};
    ASSERT_EQ(ends.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // One frame of slack, since a completion is seen on the frame that reaches or passes its
        // time.
        EXPECT_NEAR(ends[i], expected[i], 1 / 60.0f + kTol) << "pump " << i;
        // The arm has to be back at zero when the completion runs, so the last loop's end value is
        // written before the callback.
        EXPECT_NEAR(Mathf::DeltaAngle(0, anglesAtEnds[i]), 0, 0.5f) << "pump " << i;
    }
}

// The second move takes its start from where the first one ended, and a restart has to put both
// back to those recorded starts.
TEST_F(TweenTest, SequencedMovesChainAndLoop) {
    auto* go = GameObject::Create("Mover");
    int calls = 0;
    Sequence s = Sequence::Create();
    s.Append(Tween::Move(go->transform(), {1, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tween::Move(go->transform(), {1, 1, 0}, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(2, LoopType::Restart);
    // The first move is over and the second is halfway: x stays at 1 and y is 0.5.
    At(1.5);
    EXPECT_NEAR(go->transform()->Position().x, 1, kTol);
    EXPECT_NEAR(go->transform()->Position().y, 0.5f, kTol);
    At(2.5);  // second loop: back to the start values, then on again
    EXPECT_NEAR(go->transform()->Position().x, 0.5f, kTol);
    EXPECT_NEAR(go->transform()->Position().y, 0, kTol);
    // Just past the end of two loops of 2 s. The callback sits at the end of a loop and has to run
    // once in each, the last one included.
    At(4.1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(go->transform()->Position(), Vector3(1, 1, 0));

    // A yoyo sequence plays back to the start.
    Value v;
    Sequence y = Sequence::Create();
    y.Append(v.To(1, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    // One second forward and half a second back leaves the value at 0.5; the next second finishes
    // the return to 0.
    app.StepSeconds(1.5);
    EXPECT_NEAR(v.V, 0.5f, 0.02f);
    app.StepSeconds(1);
    EXPECT_EQ(v.V, 0.0f);
}

// A plain kill leaves the value where it stands. A completing kill first jumps to the end and
// fires OnComplete. OnKill fires once in both cases.
TEST(Tween, KillWithAndWithoutComplete) {
    struct Case {
        const char* Name;
        bool Complete;
        float Value;
        int Completes;
    };
    for (const Case& c : {Case{"kill", false, 0.5f, 0}, Case{"kill completing", true, 1.0f, 1}}) {
        SCOPED_TRACE(c.Name);
        TestApp local;
        Value v;
        int completes = 0, kills = 0;
        Tween t = v.To(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
        while (Time::NowPrecise() + 1e-9 < 0.5) local.Step();
        t.Kill(c.Complete);
        EXPECT_NEAR(v.V, c.Value, kTol);
        EXPECT_FALSE(t.IsActive());
        // Calls on a dead handle have to do nothing: a second completing kill may not move the
        // value or raise either count.
        t.Kill(true);  // inert now
        t.Complete();
        local.StepSeconds(1);
        EXPECT_NEAR(v.V, c.Value, kTol);
        EXPECT_EQ(completes, c.Completes);
        EXPECT_EQ(kills, 1);
    }
}

// Covers the static calls that act on many tweens at once. Their return values count the tweens
// they touched, which is how the test tells which ones matched.
TEST_F(TweenTest, GlobalKillPauseAndPlay) {
    auto* go = GameObject::Create("Box");
    auto* other = GameObject::Create("Other");
    Value v;
    Tween a = Tween::Move(go->transform(), {1, 0, 0}, 1);
    Tween b = Tween::Scale(go->transform(), 2, 1);
    Tween c = Tween::Move(other->transform(), {1, 0, 0}, 1);
    // This tween has no target object, so Kill(go) passes it by; it is reached through its id
    // below.
    v.To(1, 1).SetId("fade");
    EXPECT_EQ(Tween::ActiveCount(), 4);
    EXPECT_EQ(Tween::Kill(go), 2);  // both tweens of the object's transform
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Two are left after the kill: the move of the other object and the one with the id. Paused
    // tweens stay active but do not advance.
    EXPECT_EQ(Tween::PauseAll(), 2);
    app.StepSeconds(0.5);
    EXPECT_EQ(v.V, 0.0f);
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(Tween::PlayAll(), 2);
    app.StepSeconds(0.5);
    EXPECT_GT(v.V, 0.0f);
    // Passing true completes the tween on the way out, so the value jumps to 1 although only part
    // of its second has run.
    EXPECT_EQ(Tween::KillById("fade", true), 1);
    EXPECT_EQ(v.V, 1.0f);
    // The last one left is the move of the other object. It completes as well, which puts that
    // object at its exact end position.
    EXPECT_EQ(Tween::KillAll(true), 1);
    EXPECT_EQ(other->transform()->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// An inactive target does not hold its tween up, while a destroyed one ends it without any
// callback, OnKill included. The rule also covers a delayed call tied to the target and a sequence
// with a single step on it.
TEST_F(TweenTest, HiddenTargetsRunDestroyedOnesDie) {
    auto* hidden = GameObject::Create("Hidden");
    auto* doomed = GameObject::Create("Doomed");
    auto* holder = GameObject::Create("Holder");
    hidden->SetActive(false);
    bool hiddenDone = false, doomedDone = false, doomedKilled = false, called = false,
         seqDone = false;
    Tween::Move(hidden->transform(), {2, 0, 0}, 0.5f).OnComplete([&] { hiddenDone = true; });
    Tween t = Tween::Move(doomed->transform(), {2, 0, 0}, 1)
                  .OnComplete([&] { doomedDone = true; })
                  .OnKill([&] { doomedKilled = true; });
    Tween::DelayedCall(1, [&] { called = true; }).SetTarget(doomed->transform());
    // The first step moves a living object and is over at 0.2 s, so the sequence is inside the
    // doomed object's step when that object goes at 0.25 s.
    Sequence s = Sequence::Create();
    s.Append(Tween::Move(holder->transform(), {1, 0, 0}, 0.2f))
        .Append(Tween::Move(doomed->transform(), {0, 1, 0}, 1))
        .OnComplete([&] { seqDone = true; });
    app.StepSeconds(0.25);
    Destroy(doomed);
    // Long enough for each of the tweens to have finished by itself, so a callback that was still
    // pending would have fired by now.
    app.StepSeconds(1.5);
    EXPECT_TRUE(hiddenDone);
    EXPECT_EQ(hidden->transform()->Position(), Vector3(2, 0, 0));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(doomedDone || doomedKilled || called || seqDone);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Runs the same tween and the same delayed call on both clocks: first with game time stopped, then
// at half speed.
TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroRealTimeGoesOn) {
    Value scaled, real;
    bool scaledCall = false, realCall = false;
    scaled.To(1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) moves the tween to unscaled time; the last argument of the second delayed
    // call does the same for the call.
    real.To(1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { scaledCall = true; });
    Tween::DelayedCall(
        0.5f, [&] { realCall = true; }, true);
    Time::SetTimeScale(0);
    app.StepSeconds(1.5);
    EXPECT_EQ(scaled.V, 0.0f);
    EXPECT_EQ(real.V, 1.0f);
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(realCall);
    Time::SetTimeScale(0.5f);
    // One real second at scale 0.5 is half a second of game time: the scaled tween gets to 0.5 and
    // the scaled call is just due.
    app.StepSeconds(1);
    EXPECT_NEAR(scaled.V, 0.5f, kTol);
    EXPECT_TRUE(scaledCall);
    Time::SetTimeScale(1);
}

// Two tweens on one value both write it in each frame, and the one that started later writes last,
// so its value is what remains.
TEST_F(TweenTest, LaterStartedTweenWins) {
    Value v;
    v.To(10, 2).SetEase(Ease::Linear);
    v.To(-10, 1).SetEase(Ease::Linear);  // starts from where the first put it in that frame
    // In the first frame the first tween sets about 0.083, and the second starts from there:
    // halfway to -10 gives about -4.96, hence the wider tolerance.
    At(0.5);
    EXPECT_NEAR(v.V, -5, 0.05f);
    At(1.5);  // the later one is done; the first carries on from its own start
    // The first tween kept its own start at 0 and its own clock: 1.5 s of 2 s towards 10 is 7.5.
    EXPECT_NEAR(v.V, 7.5f, kTol);

    // Started later although created first: its delay ran out after the other began.
    Value w;
    w.To(4, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    w.To(-4, 2).SetEase(Ease::Linear);
    // The undelayed tween gets to -1 after 0.5 s of 2 s. The delayed one starts there, and half a
    // second later it is halfway from -1 to 4, at 1.5.
    app.StepSeconds(1.0);  // the first runs from about -1 (where the other stood at 0.5 s) to 4
    EXPECT_NEAR(w.V, 1.5f, 0.1f);
}

// A tween with nothing to do still has to fire its completion once, and at the right time.
TEST(Tween, ZeroDurationAndStartingAtTheEndStillComplete) {
    struct Case {
        const char* Name;
        float Start;
        float Duration;
        double CompleteBy;
    };
    // With no duration the completion comes in the first frame. A tween already at its end value
    // with a duration still waits out its 0.5 s.
    const Case cases[] = {{"zero duration", 0, 0, 1 / 60.0},
                          {"already there", 1, 0.5f, 0.5},
                          {"already there, no time", 1, 0, 1 / 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp local;
        Value v{c.Start};
        int completes = 0;
        Tween t = v.To(1, c.Duration).OnComplete([&] { ++completes; });
        while (Time::NowPrecise() + 1e-9 < c.CompleteBy) {
            // Checked before each step, so a completion that comes too early fails here and not
            // just at the end.
            EXPECT_EQ(completes, 0);
            local.Step();
        }
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(v.V, 1.0f);
        EXPECT_FALSE(t.IsActive());
    }
    TestApp local;
    int calls = 0;
    Tween::DelayedCall(0, [&] { ++calls; });
    local.Step();
    EXPECT_EQ(calls, 1);
}

// Runs several single-axis tweens on one transform at once. Each may write only its own axis, or
// they would overwrite one another.
TEST_F(TweenTest, TransformShortcuts) {
    auto* go = GameObject::Create("T");
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->rectTransform()->SetRootSize({1080, 1920});
    auto* ui = GameObject::CreateUI("Panel", canvas->transform());
    RectTransform* rt = ui->rectTransform();
    Transform* t = go->transform();
    t->SetPosition({0, 5, 0});
    Tween::MoveX(t, 3, 1);
    Tween::LocalMoveZ(t, -2, 1);
    Tween::ScaleY(t, 4, 1);
    Tween::AnchorPosY(rt, 50, 1);
    Tween::SizeDelta(rt, {300, 40}, 1);
    // Relative: the 2 is added to the height found at the start, so y goes from 5 to 7.
    Tween::MoveY(t, 2, 1).SetRelative().SetDelay(0.1f);
    app.StepSeconds(1.5);
    EXPECT_EQ(t->Position(), Vector3(3, 7, -2));
    EXPECT_EQ(t->LocalScale(), Vector3(1, 4, 1));
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(0, 50));
    EXPECT_EQ(rt->SizeDelta(), Vector2(300, 40));

    // From: the target jumps to the given value and comes back.
    Tween::LocalMove(t, {9, 9, 9}, 1).From().SetEase(Ease::Linear);
    // Holds before a frame is stepped: From() applies the given value right away and makes the old
    // position the end.
    EXPECT_EQ(t->LocalPosition(), Vector3(9, 9, 9));
    app.StepSeconds(1.1);
    EXPECT_EQ(t->LocalPosition(), Vector3(3, 7, -2));
}

// Shortest takes the smaller way round, while Beyond360 follows the numbers as given, whole turns
// included.
TEST(Tween, RotateShortestOrByValue) {
    struct Case {
        const char* Name;
        bool Local;
        float From;
        float To;
        RotateMode Mode;
        float Half;  // Euler z at half time (local: as set; world: in [0, 360))
        float End;
    };
    // From 350 to 10 the short way is 20 degrees up, so half time reads 360. In world space 0 to
    // 270 is 90 degrees backwards, which is 315 at half time, while by value it is 135.
    const Case cases[] = {
        {"local shortest across 0", true, 350, 10, RotateMode::Shortest, 360, 10},
        {"local by value twice round", true, 0, 720, RotateMode::Beyond360, 360, 720},
        {"world shortest backwards", false, 0, 270, RotateMode::Shortest, 315, 270},
        {"world by value", false, 0, 270, RotateMode::Beyond360, 135, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp local;
        Transform* t = GameObject::Create("R")->transform();
        t->SetLocalEulerAngles({0, 0, c.From});
        if (c.Local)
            Tween::LocalRotate(t, {0, 0, c.To}, 1, c.Mode).SetEase(Ease::Linear);
        else
            Tween::Rotate(t, {0, 0, c.To}, 1, c.Mode).SetEase(Ease::Linear);
        while (Time::NowPrecise() + 1e-9 < 0.5) local.Step();
        // Local angles are read back as they were set and may pass 360; world angles are wrapped,
        // so the two need separate expected values.
        float half = c.Local ? t->LocalEulerAngles().z : t->EulerAngles().z;
        EXPECT_NEAR(half, c.Half, 0.05f);
        local.StepSeconds(1);
        float end = c.Local ? t->LocalEulerAngles().z : t->EulerAngles().z;
        EXPECT_NEAR(end, c.End, 1e-3f);
    }
}

// A path begins at the object's current position, here the origin, and the listed points follow
// it.
TEST_F(TweenTest, PathsAndJumps) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    Transform* j = GameObject::Create("J")->transform();
    Tween::Path(a, {{1, 0, 0}, {1, 1, 0}}, 1).SetEase(Ease::Linear);
    Tween::Path(b, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom).SetEase(Ease::Linear);
    Tween::LocalJump(j, {2, 0, 0}, 1, 1, 1).SetEase(Ease::Linear);
    At(0.25);
    // The path is two legs of one unit, so a quarter of the time covers 0.5 units.
    EXPECT_NEAR(a->Position().x, 0.5f, kTol);  // an even pace along the path
    At(0.5);
    EXPECT_NEAR(a->Position().x, 1, kTol);
    EXPECT_NEAR(a->Position().y, 0, kTol);
    EXPECT_NEAR(b->Position().x, 1, 0.02f);  // through the middle waypoint
    EXPECT_NEAR(b->Position().y, 1, 0.02f);
    // The hop is halfway along its 2 units and at the top of its arc, one unit up; it ends back at
    // height 0.
    EXPECT_NEAR(j->LocalPosition().x, 1, kTol);
    EXPECT_NEAR(j->LocalPosition().y, 1, kTol);
    app.StepSeconds(1);
    EXPECT_EQ(a->Position(), Vector3(1, 1, 0));
    EXPECT_EQ(b->Position(), Vector3(2, 0, 0));
    EXPECT_EQ(j->LocalPosition(), Vector3(2, 0, 0));
}

// A shake has to give the position back exactly, also when a second shake starts on top of it or
// when it is killed.
TEST(Tween, ShakeAlwaysEndsAtHome) {
    struct Case {
        const char* Name;
        int Vibrato;
        ShakeRandomness Mode;
        bool Overlap;
        bool KillMidway;
    };
    const Case cases[] = {
        {"full", 10, ShakeRandomness::Full, false, false},
        {"harmonic, vibrato 0", 0, ShakeRandomness::Harmonic, false, false},
        {"overlapping", 10, ShakeRandomness::Full, true, false},
        {"killed midway", 10, ShakeRandomness::Full, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp local;
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<Camera>();
        const Vector3 home(1, 2, -10);
        go->transform()->SetPosition(home);
        Tween first =
            Tween::ShakePosition(cam, 0.5f, Vector3(0.3f, 0.3f, 0), c.Vibrato, 0, true, c.Mode);
        float moved = 0;
        // Fifteen frames are 0.25 s, half of the shake. The largest distance seen proves that the
        // camera did move.
        for (int i = 0; i < 15; ++i) {
            local.Step();
            moved = std::max(moved, Vector3::Distance(go->transform()->Position(), home));
        }
        EXPECT_GT(moved, 0.05f);
        // Starts while the camera is off its place, so a shake that took the current position for
        // its home would leave the camera displaced.
        if (c.Overlap) Tween::ShakePosition(cam, 0.5f, 0.5f);
        if (c.KillMidway) first.Kill();
        local.StepSeconds(1);
        Vector3 p = go->transform()->Position();
        // Exact comparison: a small error left by each shake would add up over a game.
        EXPECT_EQ(p.x, home.x);
        EXPECT_EQ(p.y, home.y);
        EXPECT_EQ(p.z, home.z);
    }
}

// The camera shaker: the main camera when none is set, moved no further than its
// strength, and home again after hits that land one on top of another.
TEST(Tween, CameraShakeOfHitsComesBackHome) {
    // Checks the shaker's settings against the largest offset seen on each axis over 40 frames.
    TestApp local;
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
    const Vector3 home(0, 0, -10);
    go->transform()->SetPosition(home);
    auto* shaker = GameObject::Create("Shaker")->AddComponent<CameraShake>();
    shaker->ShakeTime = 0.3f;
    shaker->ShakeStrength = {0.2f, 0.1f, 0};
    shaker->Vibrato = 0;
    shaker->Randomness = 0;
    shaker->Mode = ShakeRandomness::Harmonic;
    EXPECT_TRUE(shaker->Shake().IsActive());
    float dx = 0, dy = 0;
    for (int i = 0; i < 40; ++i) {
        // Hits at 0.1 s and 0.15 s fall inside the first 0.3 s shake. The last one ends at 0.45 s,
        // well before the loop does at about 0.67 s.
        if (i == 6 || i == 9) shaker->Shake();  // more hits while it shakes
        local.Step();
        const Vector3 p = go->transform()->Position();
        dx = std::max(dx, std::fabs(p.x - home.x));
        dy = std::max(dy, std::fabs(p.y - home.y));
    }
    EXPECT_GT(dx + dy, 0.02f);
    // The limit holds although three shakes overlap, so their offsets may not add up.
    EXPECT_LE(dx, 0.2f + 1e-4f);
    EXPECT_LE(dy, 0.1f + 1e-4f);
    EXPECT_EQ(go->transform()->Position(), home);
    // No camera in the scene: nothing to shake, and no error.
    go->SetActive(false);
    // With the camera's object inactive no main camera is found, and Shake() hands back an inert
    // tween.
    EXPECT_FALSE(shaker->Shake().IsActive());
    EXPECT_FALSE(local.HasError());
}

// A colour tween and an alpha tween share one colour. The first would keep writing alpha 1; the
// second starts later, so its alpha is the one that remains.
TEST_F(TweenTest, ColoursAndAlpha) {
    Color col = Color::white();
    auto get = [&] { return col; };
    auto set = [&](Color c) { col = c; };
    Tween::To(get, set, Color(1, 0, 0, 1), 1).SetEase(Ease::Linear);
    Tween::ToAlpha(get, set, 0, 1).SetEase(Ease::Linear);
    At(0.5);
    EXPECT_NEAR(col.g, 0.5f, kTol);
    EXPECT_NEAR(col.a, 0.5f, kTol);
    app.StepSeconds(1);
    EXPECT_EQ(col, Color(1, 0, 0, 0));
}

TEST_F(TweenTest, ZeroDurationStepsInASequenceAndSelfKills) {
    Transform* t = GameObject::Create("Demo")->transform();
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMove(t, {2, 0, 0}, 0))
        .Append(Tween::LocalMove(t, {4, 0, 0}, 1).SetEase(Ease::Linear));
    // The first step puts x at 2 in no time and the second starts from there: halfway from 2 to 4
    // is 3.
    At(0.5);
    EXPECT_NEAR(t->LocalPosition().x, 3, kTol);

    // A tween may kill itself and others from its own completion.
    Value a, b;
    int kills = 0;
    Tween tb = b.To(1, 5).OnKill([&] { ++kills; });
    // Declared before it is assigned, so that the completion can refer to the handle of its own
    // tween.
    Tween ta;
    ta = a.To(1, 0.1f)
             .OnComplete([&] {
                 ta.Kill();
                 tb.Kill();
             })
             .OnKill([&] { ++kills; });
    app.StepSeconds(0.2);
    // One kill for each tween: killing itself inside its completion may not make the first one
    // report twice.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
}

// Loading a scene ends the tweens without a target. One that is tied to an object kept across
// loads goes on.
TEST_F(TweenTest, UntargetedTweensEndWithTheirScene) {
    SceneManager::Register("TweenSceneA", [] { GameObject::Create("A"); });
    SceneManager::Register("TweenSceneB", [] { GameObject::Create("B"); });
    app.LoadScene("TweenSceneA");
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    Value v;
    bool called = false;
    Tween loose = v.To(1, 5);
    Tween kept = v.To(1, 5).SetTarget(keeper->transform());
    // Due 1 s after its creation in scene A, so the 1.5 s spent in scene B would have fired it had
    // it lived on.
    Tween::DelayedCall(1, [&] { called = true; });
    app.LoadScene("TweenSceneB");
    app.StepSeconds(1.5);
    EXPECT_FALSE(loose.IsActive());
    EXPECT_TRUE(kept.IsActive());
    EXPECT_FALSE(called);
}

// Once tweens are under way, updating them may not touch the heap. The mix covers transforms,
// plain functions and a looping sequence with a callback.
TEST_F(TweenTest, SteadyStateUpdatesAllocateNothing) {
    if (!engine::testing::AllocCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    // Sized once up front: the tweens keep pointers to its elements, which a growing vector would
    // leave dangling.
    std::vector<float> values(50);
    for (int i = 0; i < 50; ++i) {
        Transform* t = GameObject::Create("M")->transform();
        Tween::Move(t, {1, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        float* p = &values[static_cast<size_t>(i)];
        Tween::To([p] { return *p; }, [p](float x) { *p = x; }, 1, 0.3f).SetLoops(-1);
    }
    Sequence s = Sequence::Create();
    s.Append(Tween::Scale(GameObject::Create("S")->transform(), 2, 0.2f))
        .AppendCallback([] {})
        .SetLoops(-1);
    // A few frames first, so that what the tweens set up at their start is not counted.
    app.Step(3);
    engine::testing::AllocCounter::Start();
    // Calls the tween system directly, which keeps the rest of the frame out of the count.
    for (int i = 0; i < 60; ++i) TweenSystem::Get().Update(1 / 60.0, 1 / 60.0);
    EXPECT_EQ(engine::testing::AllocCounter::Stop(), 0u);
}

// A handle without a tween accepts calls and does nothing, and a completion may start a new tween
// while the system is updating.
TEST_F(TweenTest, HandlesAreWeakAndCallbacksMayStartTweens) {
    Value v;
    Tween inert;
    EXPECT_FALSE(inert.IsActive());
    inert.Kill();
    inert.Pause();
    Tween second;
    Tween first = v.To(1, 0.5f).OnComplete([&] { second = v.To(0, 0.5f); });
    app.StepSeconds(0.5);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    first.Kill(true);  // the old handle does not reach the new tween in the pool
    EXPECT_TRUE(second.IsActive());
    app.StepSeconds(0.6);
    EXPECT_EQ(v.V, 0.0f);
}

// A step that ends in a goal stops every step under way from inside its own completion
// (itself included) and sends a walker along a route: the killed steps stay where they
// are and never complete, and the route runs in the parent's local frame at an even
// pace to its own completion.
TEST_F(TweenTest, ACompletionMayKillItselfAndOthersAndStartALocalPath) {
    Transform* board = GameObject::Create("Board")->transform();
    // Offset and scaled so that local and world positions differ: a local x of 1 is 10 + 2 * 1 =
    // 12 in the world.
    board->SetPosition({10, 0, 0});
    board->SetLocalScale({2, 2, 1});
    Transform* runner = GameObject::Create("Runner", board)->transform();
    Transform* walker = GameObject::Create("Walker", board)->transform();
    int walkerSteps = 0, routes = 0;
    Tween step;
    // Four units in one second: it is about 2 units up when the runner's step ends at 0.5 s.
    Tween other = Tween::LocalMove(walker, {0, 4, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        ++walkerSteps;
    });
    Tween route;
    // The step kills its own handle first, then the walker's, then starts the route on the walker
    // just freed.
    step = Tween::LocalMove(runner, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        step.Kill();
        other.Kill();
        // The first point is where the walker stands. With the killed move stopped near (0, 2, 0),
        // this makes the first leg close to zero long.
        route = Tween::LocalPath(walker, {walker->LocalPosition(), {0, 2, 0}, {3, 2, 0}}, 1.5f)
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { ++routes; });
    });
    At(0.5);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(runner->LocalPosition(), Vector3(1, 0, 0));
    const float killedAt = walker->LocalPosition().y;
    EXPECT_NEAR(killedAt, 2, 0.05f);
    At(1.0);
    // Half a second of 1.5 over a 3-unit route (the first leg is zero long): 1 unit on.
    EXPECT_NEAR(walker->LocalPosition().x, 1, 0.05f);
    EXPECT_NEAR(walker->LocalPosition().y, 2, 0.05f);
    EXPECT_NEAR(walker->Position().x, 12, 0.1f) << "in the board's frame";
    app.StepSeconds(1.5);
    EXPECT_EQ(walker->LocalPosition(), Vector3(3, 2, 0));
    EXPECT_EQ(routes, 1);
    // The killed move would have been done by now, so a count of zero shows that it did not
    // complete.
    EXPECT_EQ(walkerSteps, 0);
}

}  // namespace

namespace {

// Systems made on first use, from inside a tween callback while the frame walks the
// system list.
template <int N>
struct LateSystem : System {
    // Counts the frames in which the system was reached, which shows when it joined the list.
    int Frames = 0;
    void OnEndOfFrame() override { ++Frames; }
};

// The fold over the comma operator asks for LateSystem 0, 1, 2 and so on in order, and each
// request makes a system of its own type.
template <int... N>
void MakeSystems(std::integer_sequence<int, N...>) {
    (World::Get().GetSystem<LateSystem<N>>(), ...);
}

TEST_F(TweenTest, SystemsMadeFromCallbacksJoinTheFrame) {
    // The call is due in the first frame, so 24 systems are added to the list while that frame is
    // being run.
    Tween::DelayedCall(0, [] { MakeSystems(std::make_integer_sequence<int, 24>{}); });
    app.Step(2);
    // Two steps give two counts: the systems took part in the very frame they were made in. Both
    // the first and the last are checked.
    EXPECT_EQ(app.world().GetSystem<LateSystem<0>>().Frames, 2);
    EXPECT_EQ(app.world().GetSystem<LateSystem<23>>().Frames, 2);
}

}  // namespace
