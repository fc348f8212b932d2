/*
 * Moves work between threads: queued actions run on the main thread from the update event, and
 * StartThread runs functions on detached threads that are counted so WaitForThreads can wait for
 * them. Init belongs on the main thread, because it records its caller as such. The queue, main id
 * and hook share g_mutex, while the thread count has its own mutex and condition variable.
 */
#include "sdk/core/v_thread_service.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

#include "engine/log.h"
#include "sdk/core/v_action.h"
#include "sdk/core/v_game_obj.h"

namespace sdk {

namespace {
std::mutex g_mutex;
std::thread::id g_mainId;
std::deque<std::shared_ptr<VAction>> g_mainQueue;
int g_hook = 0;

// Outlive exit: a report thread may still be ending while the process goes.
std::mutex& ThreadsMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::condition_variable& ThreadsEnded() {
    static auto* cv = new std::condition_variable;
    return *cv;
}
int g_running = 0;
}  // namespace

void VThreadService::Init() {
    std::lock_guard l(g_mutex);
    g_mainId = std::this_thread::get_id();
    // Event ids start at 1, so 0 means not hooked; a repeated Init adds no second handler, which
    // would run two actions per frame.
    if (!g_hook) g_hook = VGameObj::OnUpdate().Add([] { RunOneMainThreadAction(); });
}

bool VThreadService::IsMainThread() {
    std::lock_guard l(g_mutex);
    return std::this_thread::get_id() == g_mainId;
}

std::thread::id VThreadService::MainThreadId() {
    std::lock_guard l(g_mutex);
    return g_mainId;
}

void VThreadService::EnqueueMainThread(std::shared_ptr<VAction> action) {
    std::lock_guard l(g_mutex);
    g_mainQueue.push_back(std::move(action));
}

void VThreadService::RunOneMainThreadAction() {
    std::shared_ptr<VAction> a;
    {
        std::lock_guard l(g_mutex);
        if (g_mainQueue.empty()) return;
        // Taken out under the lock but run after it is released, so an action may enqueue another
        // without deadlock. Three queued actions need three updates, and a cancelled one still
        // uses up its turn.
        a = std::move(g_mainQueue.front());
        g_mainQueue.pop_front();
    }
    if (a->Cancelled()) return;
    try {
        a->Invoke();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("VThreadService > main-thread action failed: ") +
                                e.what());
    } catch (...) {
        engine::Debug::LogError("VThreadService > main-thread action failed");
    }
}

size_t VThreadService::MainThreadQueueSize() {
    std::lock_guard l(g_mutex);
    return g_mainQueue.size();
}

void VThreadService::StartThread(std::function<void()> fn) {
    {
        std::lock_guard l(ThreadsMutex());
        // Counted before the thread exists, so a wait right after StartThread cannot see zero too
        // early.
        ++g_running;
    }
    std::thread([fn = std::move(fn)] {
        try {
            fn();
        } catch (...) {
            // Stop-time reports are best effort: their failures end here.
        }
        std::lock_guard l(ThreadsMutex());
        if (--g_running == 0) ThreadsEnded().notify_all();
    }).detach();
}

bool VThreadService::WaitForThreads(double seconds) {
    std::unique_lock l(ThreadsMutex());
    // Returns true at once when nothing runs, and false if time runs out first; the threads then
    // carry on.
    return ThreadsEnded().wait_for(l, std::chrono::duration<double>(seconds),
                                   [] { return g_running == 0; });
}

void VThreadService::OnPreContinue() {
    std::lock_guard l(g_mutex);
    g_mainId = std::this_thread::get_id();
}

void VThreadService::Reset() {
    std::lock_guard l(g_mutex);
    g_mainQueue.clear();
    g_mainId = std::thread::id();
    // This forgets the id but leaves the handler in OnUpdate; VGameObj::Reset clears that, so the
    // two resets belong together for the next Init to leave exactly one handler.
    g_hook = 0;
}

}  // namespace sdk
