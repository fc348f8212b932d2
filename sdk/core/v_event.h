#pragma once
// The SDK's multicast events. Handlers are added from any thread (services are made
// on first use, which may be a background thread) and run in the order added, over
// the list as it stood when the raise began. A handler that throws is reported and
// the others still run: the SDK's hooks never stop each other.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace sdk {

template <class... Args>
class VEvent {
  public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        std::lock_guard lock(m_);
        list_.emplace_back(++next_, std::move(fn));
        return next_;
    }
    void Remove(int id) {
        std::lock_guard lock(m_);
        for (auto it = list_.begin(); it != list_.end(); ++it)
            if (it->first == id) {
                list_.erase(it);
                return;
            }
    }
    void Clear() {
        std::lock_guard lock(m_);
        list_.clear();
    }
    int Count() const {
        std::lock_guard lock(m_);
        return static_cast<int>(list_.size());
    }
    // `what` names the event in the report of a failing handler.
    void Raise(const char* what, Args... args) { RaiseImpl(what, true, args...); }
    // For per-frame events: failures are swallowed without a report.
    void RaiseQuietly(Args... args) { RaiseImpl("", false, args...); }

  private:
    void RaiseImpl(const char* what, bool report, Args... args) {
        std::vector<std::pair<int, Fn>> copy;
        {
            std::lock_guard lock(m_);
            copy = list_;
        }
        for (auto& [id, fn] : copy) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                if (report)
                    engine::Debug::LogError(std::string(what) + " handler failed: " + e.what());
            } catch (...) {
                if (report) engine::Debug::LogError(std::string(what) + " handler failed");
            }
        }
    }

    mutable std::mutex m_;
    std::vector<std::pair<int, Fn>> list_;
    int next_ = 0;
};

}  // namespace sdk
