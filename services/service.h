#pragma once
// Where the app finds each outside service: the local stand-in unless something
// (a test, a platform build) put another implementation in its place.
//
//   services::Service<services::IDeviceInfo>::Get()->DeviceModel();
//
// An interface names its stand-in with `static std::shared_ptr<I> MakeLocal()`.
// Safe from any thread: callers keep the shared pointer for as long as they use it.
#include <memory>
#include <mutex>

namespace services {

template <class I>
class Service {
  public:
    static std::shared_ptr<I> Get() {
        std::lock_guard lock(Mutex());
        auto& slot = Slot();
        if (!slot) slot = I::MakeLocal();
        return slot;
    }
    static void Set(std::shared_ptr<I> impl) {
        std::lock_guard lock(Mutex());
        Slot() = std::move(impl);
    }
    // Back to the stand-in (made again on the next Get).
    static void Reset() { Set(nullptr); }

  private:
    static std::shared_ptr<I>& Slot() {
        static std::shared_ptr<I> slot;
        return slot;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
};

}  // namespace services
