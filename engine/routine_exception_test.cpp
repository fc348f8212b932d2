// A nested routine that throws hands its exception to the routine awaiting it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {
class Thrower : public Component {
public:
    std::vector<std::string> Trace;
    Routine Inner() {
        // Waiting first makes the throw happen in a later frame, after StartCoroutine has
        // returned.
        co_await NextFrame();
        throw std::runtime_error("step broke");
    }
    Routine Guarded() {
        try {
            // The exception is stored in the inner promise, the final awaiter resumes this
            // routine, and await_resume rethrows it here, inside the try.
            co_await Inner();
            Trace.push_back("after inner");
        } catch (const std::exception& e) {
            Trace.push_back(std::string("caught ") + e.what());
        }
        Trace.push_back("guard end");
    }
    Routine Unguarded() {
        co_await Inner();
        Trace.push_back("after inner");
    }
};
}  // namespace

TEST(RoutineExceptions, ReachTheAwaitingRoutineAndEndItWhenUncaught) {
    TestApp app;
    auto* t = GameObject::Create("T")->AddComponent<Thrower>();
    t->StartCoroutine(t->Guarded());
    app.Step(3);
    EXPECT_EQ(t->Trace, (std::vector<std::string>{"caught step broke", "guard end"}));

    t->Trace.clear();
    t->StartCoroutine(t->Unguarded());
    app.Step(3);
    EXPECT_TRUE(t->Trace.empty());
    // Exactly one line: the inner routine has a continuation and stores its exception silently,
    // and only the outermost routine, which has none, logs it.
    EXPECT_EQ(app.CountLog("Routine ended by an exception: step broke"), 1);
}
