#pragma once
// The SDK's background work. Scheduled actions wait on one shared queue; every frame
// of the SDK object takes one from the front, runs it on a thread-pool thread when it
// is ready and otherwise puts it back at the end. So at most one action starts per
// frame, and scheduled work pauses while frames do.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sdk {

class VAction : public std::enable_shared_from_this<VAction> {
  public:
    virtual ~VAction() = default;

    void Schedule();
    void Cancel();
    bool Cancelled() const { return cancelled_.load(); }

    virtual bool CanInvoke() { return true; }
    virtual void Invoke() = 0;
    virtual bool Done() const { return done_.load(); }
    virtual std::exception_ptr Exception() const;
    // Finished, one way or the other.
    bool Over() const { return Done() || Exception() != nullptr; }

    // Hooks the queue to the SDK object's frames (once).
    static void InitVAction();
    // One turn of the queue (the per-frame hook).
    static void Tick();
    static size_t QueueSize();
    static void Reset();

  protected:
    void SetDone() { done_ = true; }
    void SetException(std::exception_ptr e);

  private:
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    mutable std::mutex exceptionMutex_;
    std::exception_ptr exception_;
};

// Actions that do their own work.
class StartAction : public VAction {};

class UnitAction : public StartAction {
  public:
    explicit UnitAction(std::function<void()> fn) : fn_(std::move(fn)) {}
    void Invoke() override;

  private:
    std::function<void()> fn_;
};

// An HTTP request performed on the calling thread (never the main thread).
class HttpRequest : public StartAction {
  public:
    std::string RequestType = "POST";
    std::string URL;
    std::string JsonBody;
    std::map<std::string, std::string> Headers;
    double Timeout = 100;  // seconds
    // The largest answer taken; a longer one fails like an error status.
    size_t MaxAnswerBytes = 1u << 20;
    std::string Result;

    void Invoke() override;
    std::string InvokeAndGet() {
        Invoke();
        return Result;
    }
};

// Whether a public page answers within the time limit.
class NetCheckRequest : public StartAction {
  public:
    int TimeoutMs = 5000;
    bool Reachable = false;
    void Invoke() override;
    bool InvokeAndGet() {
        Invoke();
        return Reachable;
    }
};

// Downloads an address to a file (written atomically).
class FileGetRequest : public StartAction {
  public:
    FileGetRequest(std::string url, std::string path)
        : Url(std::move(url)), Path(std::move(path)) {}
    std::string Url, Path;
    double Timeout = 100;
    void Invoke() override;
};

// Actions that wrap another and add a condition.
class ChainAction : public VAction {
  public:
    explicit ChainAction(std::shared_ptr<VAction> inner) : Inner(std::move(inner)) {}
    bool CanInvoke() override { return Inner->CanInvoke(); }
    void Invoke() override { Inner->Invoke(); }
    bool Done() const override { return Inner->Done(); }
    std::exception_ptr Exception() const override { return Inner->Exception(); }
    std::shared_ptr<VAction> Inner;
};

// Ready once its delay has passed since it was made.
class DelayAction : public ChainAction {
  public:
    DelayAction(std::shared_ptr<VAction> inner, int64_t delayMs);
    bool CanInvoke() override;

  private:
    int64_t readyAt_;
};

// Ready once the SDK's start-up has succeeded.
class WaitInit : public ChainAction {
  public:
    using ChainAction::ChainAction;
    bool CanInvoke() override;
};

// Runs the wrapped action on the main thread: at once when called there, otherwise
// on a later frame.
class MainThreadAction : public ChainAction {
  public:
    using ChainAction::ChainAction;
    void Invoke() override;
};

// Actions that decide when they run again.
class EndAction : public ChainAction {
  public:
    using ChainAction::ChainAction;
};

// Runs at its next time (first: when made), then again `intervalMs` after each run
// ends, until cancelled.
class RepeatAction : public EndAction {
  public:
    RepeatAction(std::shared_ptr<VAction> inner, int64_t intervalMs);
    bool CanInvoke() override;
    void Invoke() override;

  private:
    int64_t intervalMs_;
    std::atomic<int64_t> next_;
};

// One run, `intervalMs` after it was made.
class ScheduleAction : public EndAction {
  public:
    ScheduleAction(std::shared_ptr<VAction> inner, int64_t intervalMs);
    bool CanInvoke() override;

  private:
    int64_t at_;
};

}  // namespace sdk
