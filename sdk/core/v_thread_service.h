#pragma once
// The main thread's identity, its hand-off queue (one action per frame) and the
// plain threads of the stop-time reports.
#include <functional>
#include <memory>
#include <thread>

#include "sdk/core/v_services.h"

namespace sdk {

class VAction;

class VThreadService : public IPioneerService {
  public:
    static void Init();
    static bool IsMainThread();
    static std::thread::id MainThreadId();
    static void EnqueueMainThread(std::shared_ptr<VAction> action);
    static void RunOneMainThreadAction();
    static size_t MainThreadQueueSize();

    // A new thread for work that must not wait for the pool (stop-time reports).
    static void StartThread(std::function<void()> fn);
    // Waits up to `seconds` for the started threads to end; true when all did.
    static bool WaitForThreads(double seconds);

    void OnPreContinue() override;

    static void Reset();
};

}  // namespace sdk
