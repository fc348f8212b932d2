// Event<>: multicast semantics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {
// Calls are logged here in the order they happen, across all listeners, so one comparison checks
// both who was called and when. The list outlives a test, so a test clears it before the raise it
// wants to look at.
std::vector<std::string> g_calls;

// Logs each call as its tag, a suffix for the method and the value, so "a-self1" is RemoveSelf on
// a with 1. Three of the methods also act on Source while it is calling them, which is what puts
// the event under test.
class Listener : public Component {
public:
    std::string Tag;
    Event<int>* Source = nullptr;
    void OnValue(int v) { g_calls.push_back(Tag + std::to_string(v)); }
    // Removes its own entry in the middle of the raise that is calling it. The event must copy its
    // list first, or the raise would go on walking entries that have changed.
    void RemoveSelf(int v) {
        g_calls.push_back(Tag + "-self" + std::to_string(v));
        Source->Remove(this, &Listener::RemoveSelf);
    }
    Listener* ToAdd = nullptr;
    void AddOther(int v) {
        g_calls.push_back(Tag + "-adds" + std::to_string(v));
        if (ToAdd) Source->Add(ToAdd, &Listener::OnValue);
        // Cleared so that only the first call adds. A second raise would otherwise add the same
        // listener again and change the expected log.
        ToAdd = nullptr;
    }
    void Reenter(int v) {
        g_calls.push_back(Tag + "-re" + std::to_string(v));
        // Counts down to 0, so the nesting ends: a raise with 1 raises once more with 0 and stops
        // there.
        if (v > 0) Source->Raise(v - 1);
    }
};

// Gives each listener its own GameObject, so destroying one leaves the others alone. It only
// stores the event; the test adds the entries itself.
Listener* Make(const std::string& tag, Event<int>* src) {
    auto* l = GameObject::Create(tag)->AddComponent<Listener>();
    l->Tag = tag;
    l->Source = src;
    return l;
}
}  // namespace

TEST(Event, RaiseWorksOnASnapshotOfTheList) {
    TestApp app;
    Event<int> ev;
    Listener* a = Make("a", &ev);
    Listener* b = Make("b", &ev);
    Listener* c = Make("c", &ev);
    ev.Add(a, &Listener::RemoveSelf);
    ev.Add(b, &Listener::AddOther);
    b->ToAdd = c;
    g_calls.clear();
    ev.Raise(1);
    // a removed itself but was called; c was added and waits for the next raise.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a-self1", "b-adds1"}));
    g_calls.clear();
    ev.Raise(2);
    // b no longer adds anything, and c is called because it joined the list after the first raise
    // had taken its snapshot.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b-adds2", "c2"}));
}

TEST(Event, DuplicatesRemoveLastAndAbsentRemove) {
    TestApp app;
    Event<int> ev;
    Listener* a = Make("a", &ev);
    Listener* b = Make("b", &ev);
    ev.Add(a, &Listener::OnValue);
    ev.Add(b, &Listener::OnValue);
    ev.Add(a, &Listener::OnValue);
    g_calls.clear();
    ev.Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1", "a1"}));
    // The list is a, b, a. Taking out the last a leaves a, b, so the order in the next log tells
    // which copy went: removing the first one would give b2, a2.
    ev.Remove(a, &Listener::OnValue);  // the last one
    ev.Remove(b, &Listener::RemoveSelf);  // not there: nothing
    g_calls.clear();
    ev.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a2", "b2"}));
    // A callable has no object and method to be found by, so the id returned by Add is what
    // singles it out.
    int id = ev.Add(a, [](int v) { g_calls.push_back("lambda" + std::to_string(v)); });
    ev.Remove(id);
    // Only the first a entry is left for this owner by now, so b alone should answer the next
    // raise.
    ev.RemoveAll(a);
    g_calls.clear();
    ev.Raise(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b3"}));
    EXPECT_TRUE(ev.HasListeners());
}

TEST(Event, DestroyedOwnerIsSkippedOnlyOnceReallyDestroyed) {
    TestApp app;
    Event<int> ev;
    Listener* a = Make("a", &ev);
    Listener* b = Make("b", &ev);
    ev.Add(a, &Listener::OnValue);
    ev.Add(b, &Listener::OnValue);
    Destroy(a->gameObject());
    g_calls.clear();
    ev.Raise(1);  // asked to be destroyed, not yet: still called
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1"}));
    app.Step();
    g_calls.clear();
    ev.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b2"}));
    // The entry of a dead owner still counts until a raise comes across it. The raise with 2
    // skipped a and then pruned it, which brings the count from 2 to 1.
    EXPECT_EQ(ev.Count(), 1);
}

TEST(Event, ReentrantRaiseAndEmptyRaise) {
    TestApp app;
    Event<int> ev;
    ev.Raise(5);  // nothing listens: nothing happens
    EXPECT_FALSE(ev.HasListeners());
    Listener* a = Make("a", &ev);
    Listener* b = Make("b", &ev);
    ev.Add(a, &Listener::Reenter);
    ev.Add(b, &Listener::OnValue);
    g_calls.clear();
    ev.Raise(1);
    // The inner raise runs to its end inside a's call: a-re1 starts it with 0, which logs a-re0
    // and b0, and only then does the outer raise reach b with 1.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a-re1", "a-re0", "b0", "b1"}));
}

TEST(Event, SteadyStateRaiseDoesNotAllocate) {
    if (!engine::testing::AllocCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    TestApp app;
    Event<int> ev;
    Listener* a = Make("a", &ev);
    int sum = 0;
    ev.Add(a, [&sum](int v) { sum += v; });
    ev.Add(a, [&sum](int v) { sum += 2 * v; });
    // One raise before counting starts, so that any first-time work is not charged to the loop.
    ev.Raise(1);
    engine::testing::AllocCounter::Start();
    for (int i = 0; i < 1000; ++i) ev.Raise(1);
    EXPECT_EQ(engine::testing::AllocCounter::Stop(), 0u);
    // Each raise adds 1 + 2 = 3. The uncounted one and the 1000 counted ones make 1001 * 3 = 3003.
    EXPECT_EQ(sum, 3003);
}

namespace {
class Subscriber : public Component {
public:
    // Destroyed with the component, and each subscription then removes its own entry from the
    // event. The event's check for dead owners is not needed for that.
    Subscriptions Subs;
    std::vector<int> Seen;
    void OnValue(int v) { Seen.push_back(v); }
};
}  // namespace

TEST(Event, SubscriptionsLeaveWithTheirOwnerAndOutliveTheirEvent) {
    TestApp app;
    Event<int> ev;
    auto* s = GameObject::Create("s")->AddComponent<Subscriber>();
    s->Subs.Add(ev, s, &Subscriber::OnValue);
    s->Subs.Add(ev, s, [s](int v) { s->Seen.push_back(-v); });
    ev.Raise(1);
    EXPECT_EQ(s->Seen, (std::vector<int>{1, -1}));
    Destroy(s->gameObject());
    app.Step();
    // Gone from the list itself, not merely skipped.
    EXPECT_EQ(ev.Count(), 0);

    // A subscription reset by hand, assigned over, and one whose event went first.
    Subscription first = ev.Subscribe(nullptr, [](int) {});
    Subscription second = ev.Subscribe(nullptr, [](int) {});
    EXPECT_EQ(ev.Count(), 2);
    first.Reset();
    EXPECT_FALSE(first.Connected());
    // The entry first held was already removed by Reset, so the assignment only takes over
    // second's handle and id. The entry itself stays in the event, hence a count of 1.
    first = std::move(second);
    EXPECT_EQ(ev.Count(), 1);
    EXPECT_TRUE(first.Connected());
    // Declared outside the block so that it lasts longer than the event it subscribes to.
    Subscription outlives;
    {
        Event<int> shortLived;
        outlives = shortLived.Subscribe(nullptr, [](int) {});
        EXPECT_TRUE(outlives.Connected());
    }
    EXPECT_FALSE(outlives.Connected());
    outlives.Reset();  // the event has gone: nothing to touch
}

namespace {
// A listener with two methods, writing which one was called into a shared trace.
class Tagged : public Component {
public:
    int Tag = 0;
    std::vector<int>* Trace = nullptr;
    // Tag * 10 plus 1 or 2 keeps each pair of listener and method distinct: tag 12 writes 121 here
    // and 122 from Second. Callables write the same number negated.
    void First(int) { Trace->push_back(Tag * 10 + 1); }
    void Second(int) { Trace->push_back(Tag * 10 + 2); }
};
}  // namespace

// Thousands of adds and removes in every order (duplicates, removal by id of an older
// copy, whole owners, raises between them) against a plain list of what should be there.
TEST(Event, ManyAddsAndRemovesInAnyOrderMatchAPlainList) {
    TestApp app;
    Event<int> ev;
    std::vector<int> trace;
    std::vector<Tagged*> ls;
    for (int i = 0; i < 12; ++i) {
        auto* l = GameObject::Create("T")->AddComponent<Tagged>();
        l->Tag = i + 1;
        l->Trace = &trace;
        ls.push_back(l);
    }
    struct Expect {
        int Id, Owner, Call;  // Call: the trace value a raise writes
        bool Bound;
    };
    std::vector<Expect> model;
    // A fixed seed repeats the same sequence of steps, so a failure at a given step can be
    // reproduced.
    Random::InitState(7);
    for (int step = 0; step < 6000; ++step) {
        // Of the ten values, 0 to 3 add a method, 4 adds a callable, 5 and 6 remove by method, and
        // 7 removes by id. An 8 clears an owner only when the step is a multiple of 7. Whatever is
        // left over, including a 7 on an empty model, raises and compares.
        const int what = Random::Range(0, 10);
        const int who = Random::Range(0, 12);
        Tagged* l = ls[static_cast<size_t>(who)];
        const bool second = Random::Range(0, 2) == 1;
        auto method = second ? &Tagged::Second : &Tagged::First;
        const int call = l->Tag * 10 + (second ? 2 : 1);
        if (what < 4) {
            model.push_back({ev.Add(l, method), who, call, true});
        } else if (what == 4) {
            const int id = ev.Add(l, [&trace, call](int) { trace.push_back(-call); });
            model.push_back({id, who, -call, false});
        } else if (what < 7) {
            ev.Remove(l, method);
            // Searches from the back because Remove takes the last matching entry; erasing the
            // first would leave the model in a different order.
            for (size_t i = model.size(); i-- > 0;)
                if (model[i].Bound && model[i].Call == call) {
                    model.erase(model.begin() + static_cast<long>(i));
                    break;
                }
        } else if (what == 7 && !model.empty()) {
            const size_t at = static_cast<size_t>(Random::Range(0, static_cast<int>(model.size())));
            // The entry picked may be an older copy of a pair that was added several times, which
            // makes the event unlink it from the middle of its chain.
            ev.Remove(model[at].Id);
            model.erase(model.begin() + static_cast<long>(at));
        } else if (what == 8 && step % 7 == 0) {
            ev.RemoveAll(l);
            std::erase_if(model, [&](const Expect& e) { return e.Owner == who; });
        } else {
            trace.clear();
            ev.Raise(0);
            std::vector<int> expected;
            for (const Expect& e : model) expected.push_back(e.Call);
            ASSERT_EQ(trace, expected) << "after step " << step;
        }
        // Checked after every step, so a wrong removal shows at once and not only at the next
        // raise.
        ASSERT_EQ(ev.Count(), static_cast<int>(model.size())) << "after step " << step;
    }
}
