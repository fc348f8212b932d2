// Routines: run to the first wait at start, scaled against real waits, ending with the
// owner, nesting, stopping, and resumption order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> Trace;
    Routine Scaled(float s, std::string tag) {
        Trace.push_back(tag + " start");
        co_await Wait(s);
        Trace.push_back(tag + " done");
    }
    Routine Real(float s, std::string tag) {
        co_await WaitRealtime(s);
        Trace.push_back(tag + " done");
    }
    Routine Inner(std::string tag) {
        Trace.push_back(tag + " inner start");
        co_await Wait(0.5f);
        Trace.push_back(tag + " inner end");
    }
    Routine Outer(std::string tag) {
        Trace.push_back(tag + " outer start");
        co_await Inner(tag);
        Trace.push_back(tag + " outer after inner");
        co_await NextFrame();
        Trace.push_back(tag + " outer end");
    }
    Routine Frames(std::string tag) {
        for (;;) {
            co_await NextFrame();
            Trace.push_back(tag);
        }
    }
    // Stops every routine of its owner from inside itself, as a handler it calls would,
    // then starts a fresh one.
    Routine StopsAll(std::string tag, bool restart) {
        Trace.push_back(tag + " before stop");
        StopAllCoroutines();
        Trace.push_back(tag + " after stop");
        if (restart) StartCoroutine(Scaled(0.1f, tag + " fresh"));
        co_await Wait(0.5f);
        Trace.push_back(tag + " never");
    }
    Routine StopsAllInside(std::string tag) {
        co_await NextFrame();
        co_await StopsAll(tag, false);
        Trace.push_back(tag + " outer never");
    }
    Routine UntilFlag(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Trace.push_back("flag seen");
    }
};

Runner* MakeRunner(const char* name = "R") {
    return GameObject::Create(name)->AddComponent<Runner>();
}

}  // namespace

TEST(Routines, StartRunsToTheFirstWaitAndScaledWaitsResumeOnTime) {
    TestApp app;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Scaled(0.5f, "a"));
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"a start"}));
    app.StepSeconds(0.48);
    EXPECT_EQ(r->Trace.size(), 1u);
    app.StepSeconds(0.03);
    EXPECT_EQ(r->Trace.back(), "a done");
}

TEST(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    TestApp app;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Scaled(0.2f, "scaled"));
    r->StartCoroutine(r->Real(0.2f, "real"));
    Time::SetTimeScale(0);
    app.StepSeconds(1.0);
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"scaled start", "real done"}));
    Time::SetTimeScale(1);
    app.StepSeconds(0.25);
    EXPECT_EQ(r->Trace.back(), "scaled done");
}

TEST(Routines, HidingOrDestroyingTheOwnerEndsThemAndStartingOnHiddenLogs) {
    TestApp app;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Scaled(0.1f, "hidden"));
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);  // showing does not bring it back
    app.StepSeconds(0.5);
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"hidden start"}));

    r->gameObject()->SetActive(false);
    Coroutine c = r->StartCoroutine(r->Scaled(0.1f, "never"));
    EXPECT_FALSE(c);
    EXPECT_TRUE(app.HasLog("is inactive"));

    Runner* d = MakeRunner("D");
    Ref<Runner> weak = d;
    Coroutine dc = d->StartCoroutine(d->Frames("tick"));
    Destroy(d->gameObject());
    app.Step(3);
    EXPECT_FALSE(weak);
    EXPECT_FALSE(World::Get().IsRoutineRunning(dc.Id));
}

TEST(Routines, NestedRoutineRunsToItsEndThenTheCallerGoesOn) {
    TestApp app;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Outer("n"));
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"n outer start", "n inner start"}));
    app.StepSeconds(0.5);
    EXPECT_EQ(r->Trace.back(), "n outer after inner");
    app.Step();
    EXPECT_EQ(r->Trace.back(), "n outer end");
}

TEST(Routines, StopByHandleStopAllAndStoppingANestedChain) {
    TestApp app;
    Runner* r = MakeRunner();
    Coroutine a = r->StartCoroutine(r->Frames("a"));
    Coroutine b = r->StartCoroutine(r->Frames("b"));
    app.Step();
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"a", "b"}));
    r->StopCoroutine(a);
    EXPECT_FALSE(r->IsRoutineRunning(a));
    EXPECT_TRUE(r->IsRoutineRunning(b));
    r->Trace.clear();
    app.Step();
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"b"}));

    r->StartCoroutine(r->Outer("x"));  // waiting inside the inner routine
    r->StopAllCoroutines();
    r->Trace.clear();
    app.StepSeconds(1);
    EXPECT_TRUE(r->Trace.empty());

    // Stopping by handle a routine that waits inside a nested one ends the whole chain;
    // a routine started in its place runs alone.
    r->StopAllCoroutines();
    Coroutine first = r->StartCoroutine(r->Outer("first"));
    app.StepSeconds(0.25);
    r->StopCoroutine(first);
    Coroutine second = r->StartCoroutine(r->Outer("second"));
    r->Trace.clear();
    app.StepSeconds(1);
    EXPECT_FALSE(r->IsRoutineRunning(first));
    EXPECT_FALSE(r->IsRoutineRunning(second));
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"second inner end", "second outer after inner",
                                                  "second outer end"}));
}

// A routine that stops all of its owner's routines (a handler it raises ends the match)
// goes on to its next wait and ends there; the others end at once, a routine started
// after the stop runs, and a stop from inside a nested routine ends its caller too.
TEST(Routines, StoppingAllFromInsideARoutineEndsItAtItsNextWait) {
    TestApp app;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Frames("other"));
    Coroutine self = r->StartCoroutine(r->StopsAll("s", true));
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"s before stop", "s after stop", "s fresh start"}));
    EXPECT_FALSE(r->IsRoutineRunning(self));
    app.StepSeconds(1);
    EXPECT_EQ(r->Trace.back(), "s fresh done");
    EXPECT_EQ(std::count(r->Trace.begin(), r->Trace.end(), "other"), 0);

    r->Trace.clear();
    r->StartCoroutine(r->StopsAllInside("n"));
    app.StepSeconds(1);
    EXPECT_EQ(r->Trace, (std::vector<std::string>{"n before stop", "n after stop"}));
}

namespace {
// Starts a routine each time it is shown, as a pooled effect does.
class Blinker : public Component {
public:
    void OnEnable() override { StartCoroutine(Tick()); }
    Routine Tick() {
        for (;;) co_await NextFrame();
    }
};
}  // namespace

// Hiding an object ends its routines and showing it starts them again, frame after
// frame, without allocating once the routines' frames are pooled.
TEST(Routines, HidingAndShowingAnObjectWithRoutinesCostsNoAllocation) {
    TestApp app;
    GameObject* go = GameObject::Create("Mark");
    go->AddComponent<Blinker>();
    for (int i = 0; i < 10; ++i) {
        go->SetActive(i % 2 == 1);
        app.Step();
    }
    size_t allocations = 0;
    for (int i = 0; i < 40; ++i) {
        engine::testing::AllocCounter::Start();
        go->SetActive(i % 2 == 1);
        app.Step();
        allocations += engine::testing::AllocCounter::Stop();
    }
    if (engine::testing::AllocCounter::Available()) {
        EXPECT_EQ(allocations, 0u);
    }
}

TEST(Routines, WaitsResumeInTheOrderTheyWereStarted) {
    TestApp app;
    Runner* r1 = MakeRunner("One");
    Runner* r2 = MakeRunner("Two");
    std::vector<std::string> order;
    // Started in the order two, one, two: resumed the same way although made apart.
    r2->StartCoroutine(r2->Scaled(0.1f, "2a"));
    r1->StartCoroutine(r1->Scaled(0.1f, "1a"));
    r2->StartCoroutine(r2->Scaled(0.1f, "2b"));
    app.StepSeconds(0.2);
    EXPECT_EQ(r2->Trace, (std::vector<std::string>{"2a start", "2b start", "2a done", "2b done"}));

    bool flag = false;
    r1->StartCoroutine(r1->UntilFlag(&flag));
    app.Step(2);
    EXPECT_EQ(r1->Trace.back(), "1a done");
    flag = true;
    app.Step();
    EXPECT_EQ(r1->Trace.back(), "flag seen");
}

// A wait for the end of the frame resumes in the frame it was started in, after every
// LateUpdate, in the order the waits were started (a check that must see everything the
// frame did).
TEST(Routines, EndOfFrameWaitsResumeLateInTheSameFrame) {
    struct Late : Component {
        std::vector<std::string>* Trace = nullptr;
        void LateUpdate() override { Trace->push_back("late"); }
    };
    struct Checker : Component {
        std::vector<std::string>* Trace = nullptr;
        bool Go = false;
        Routine Check(std::string tag) {
            const long long frame = Time::FrameCount();
            co_await WaitForEndOfFrame();
            Trace->push_back(tag + (Time::FrameCount() == frame ? " same frame" : " later frame"));
        }
        void Update() override {
            if (!Go) return;
            Go = false;
            Trace->push_back("update");
            StartCoroutine(Check("first"));
            StartCoroutine(Check("second"));
        }
    };
    TestApp app;
    std::vector<std::string> trace;
    auto* checker = GameObject::Create("Checker")->AddComponent<Checker>();
    checker->Trace = &trace;
    GameObject::Create("Late")->AddComponent<Late>()->Trace = &trace;
    app.Step();
    trace.clear();
    checker->Go = true;
    app.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "late", "first same frame", "second same frame"}));
}

TEST(Invoke, RunsAfterTheDelayAndIsCancelledWithItsOwner) {
    TestApp app;
    Runner* r = MakeRunner();
    int calls = 0;
    r->Invoke(0.5f, [&] { ++calls; });
    app.StepSeconds(0.45);
    EXPECT_EQ(calls, 0);
    app.StepSeconds(0.1);
    EXPECT_EQ(calls, 1);
    r->Invoke(0.1f, [&] { ++calls; });
    r->CancelInvoke();
    Runner* gone = MakeRunner("Gone");
    gone->Invoke(0.1f, [&] { ++calls; });
    Destroy(gone->gameObject());
    app.StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
}

// A call still waiting when the app closes goes with it: it never runs and keeps
// nothing of its owner (the sanitizer build sees a leak otherwise).
TEST(Invoke, StillWaitingWhenTheAppClosesIsDropped) {
    int calls = 0;
    {
        TestApp app;
        MakeRunner()->Invoke(5, [&] { ++calls; });
        app.Step();
    }
    EXPECT_EQ(calls, 0);
}
