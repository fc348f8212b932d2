#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { for (;;) { co_await Wait(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
//
// Starting runs the routine at once up to its first wait. A routine ends when its
// owner is hidden or destroyed. Routines are member functions or take arguments by
// value; never capture locals by reference into one. A lambda written inside a
// co_await expression may capture only trivially destructible values (g++ 12 destroys
// such temporaries twice); WaitUntil and WaitWhile check this at compile time.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Component;
struct RoutineRunner;

// What a routine can wait on besides time: an operation finishing elsewhere
// (an HTTP request, a scene load).
struct AsyncOperation {
    bool IsDone = false;
    float Progress = 0;
    virtual ~AsyncOperation() = default;
};
using AsyncHandle = std::shared_ptr<AsyncOperation>;

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::coroutine_handle<promise_type> continuation;
        // A nested routine's exception, rethrown in the routine that awaits it.
        std::exception_ptr exception;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from pools kept by size, so a routine started every frame costs
        // no allocation once the pool has grown.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle handle() const { return h_; }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // `co_await Other()` runs the other routine to its end, then goes on; an
    // exception that ends the other routine goes on in the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle outer);
    void await_resume() const {
        if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
    }

private:
    Handle h_;
};

// A handle to a started routine: stop it or ask whether it still runs.
struct Coroutine {
    int Id = 0;
    explicit operator bool() const { return Id != 0; }
};

enum class WaitKind { Scaled, Realtime, NextFrame, FixedUpdate, EndOfFrame, Until, While, Async };

struct WaitAwaiter {
    WaitKind Kind;
    double Seconds = 0;
    std::function<bool()> Predicate;
    AsyncHandle Op;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Scaled seconds; resumes on the first frame at or after the time.
WaitAwaiter Wait(float seconds);
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter WaitForFixedUpdate();
WaitAwaiter WaitForEndOfFrame();
WaitAwaiter WaitUntilFn(std::function<bool()> pred);
WaitAwaiter WaitWhileFn(std::function<bool()> pred);

namespace detail {
// g++ 12 destroys a lambda temporary inside a co_await expression twice. A closure
// that captures only trivially destructible things (this, pointers, numbers) makes
// that harmless; anything else must be made into a named variable first.
template <class F>
constexpr void CheckAwaitedPredicate() {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "a predicate made inside co_await may capture only trivially destructible "
                  "values (this, pointers, numbers); name it in a variable first");
}
}  // namespace detail

template <class F>
WaitAwaiter WaitUntil(F&& pred) {
    detail::CheckAwaitedPredicate<F>();
    return WaitUntilFn(std::function<bool()>(std::forward<F>(pred)));
}
template <class F>
WaitAwaiter WaitWhile(F&& pred) {
    detail::CheckAwaitedPredicate<F>();
    return WaitWhileFn(std::function<bool()>(std::forward<F>(pred)));
}
WaitAwaiter WaitFor(AsyncHandle op);
inline WaitAwaiter operator co_await(AsyncHandle op) { return WaitFor(std::move(op)); }

}  // namespace engine
