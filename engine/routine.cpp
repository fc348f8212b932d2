#include "engine/routine.h"

#include <exception>
#include <new>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // the sanitizer must see every frame freed
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kGrain = 64, kClasses = 33;  // frames up to 2 KiB are kept
// Routines live on the main thread. The pool is never torn down, so a frame destroyed
// late in the program's exit still has somewhere to go.
struct FramePool {
    std::vector<void*> Free[kClasses];
};
FramePool& Pool() {
    static FramePool* pool = new FramePool;
    return *pool;
}
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPoolFrames || c >= kClasses) return ::operator new(size);
    auto& list = Pool().Free[c];
    if (list.empty()) return ::operator new(c * kGrain);
    void* p = list.back();
    list.pop_back();
    return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPoolFrames || c >= kClasses) {
        ::operator delete(p);
        return;
    }
    try {
        Pool().Free[c].push_back(p);
    } catch (...) {
        ::operator delete(p);
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: its caller goes on at once.
        if (p.runner && !p.runner->Stack.empty()) p.runner->Stack.pop_back();
        return p.continuation;
    }
    if (p.runner) p.runner->Done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A nested routine hands its exception to the routine awaiting it.
    if (continuation) {
        exception = std::current_exception();
        return;
    }
    // Game logic does not throw; if something does, the routine ends with a log line.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) {
    RoutineRunner* r = outer.promise().runner;
    h_.promise().runner = r;
    h_.promise().continuation = outer;
    if (r) r->Stack.push_back(h_);
    return h_;
}

bool WaitAwaiter::await_ready() const noexcept {
    return Kind == WaitKind::Async && (!Op || Op->IsDone);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineRunner* r = h.promise().runner;
    if (!r) return;
    r->Kind = Kind;
    r->Predicate = Predicate;
    r->Op = Op;
    World& w = World::Get();
    switch (Kind) {
        case WaitKind::Scaled: r->Until = w.time + Seconds; break;
        case WaitKind::Realtime: r->Until = w.realtime + Seconds; break;
        default: break;
    }
    w.EnqueueWait(r);
}

WaitAwaiter Wait(float seconds) { return {WaitKind::Scaled, seconds, {}, {}}; }
WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds, {}, {}}; }
WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}, {}}; }
WaitAwaiter WaitForFixedUpdate() { return {WaitKind::FixedUpdate, 0, {}, {}}; }
WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}, {}}; }
WaitAwaiter WaitUntilFn(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred), {}};
}
WaitAwaiter WaitWhileFn(std::function<bool()> pred) {
    return {WaitKind::While, 0, std::move(pred), {}};
}
WaitAwaiter WaitFor(AsyncHandle op) { return {WaitKind::Async, 0, {}, std::move(op)}; }

}  // namespace engine
