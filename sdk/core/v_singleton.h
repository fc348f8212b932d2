#pragma once
// The SDK's plain singletons: made with the parameterless constructor on first read.
// Creation is locked, so two threads reading first at once share one instance (two
// senders would split the queue). Instances are never freed at exit: a report thread
// still posting while the process ends must not find its service gone.
#include <atomic>
#include <mutex>

namespace sdk {

template <class T>
class VSingleton {
  public:
    static T& Instance() {
        T* p = Slot().load(std::memory_order_acquire);
        if (p) return *p;
        std::lock_guard lock(Mutex());
        p = Slot().load(std::memory_order_relaxed);
        if (!p) {
            p = new T();
            Slot().store(p, std::memory_order_release);
        }
        return *p;
    }
    static bool HasInstance() { return Slot().load(std::memory_order_acquire) != nullptr; }
    // Drops the instance, as a new process would have none (tests; nothing may still
    // be using it).
    static void ResetInstance() {
        std::lock_guard lock(Mutex());
        delete Slot().exchange(nullptr);
    }

  private:
    static std::atomic<T*>& Slot() {
        static std::atomic<T*> slot{nullptr};
        return slot;
    }
    static std::mutex& Mutex() {
        static std::mutex* m = new std::mutex;  // outlives exit, like the instance
        return *m;
    }
};

}  // namespace sdk
