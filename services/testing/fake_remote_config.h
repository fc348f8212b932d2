#pragma once
// A scriptable remote configuration: the dependency answer, the fetch's outcome and
// the values it brings. Answers come at the end of the frame (as the platform's do),
// or, with `Hold`, only when the test calls Release.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/threads.h"
#include "services/remote_config.h"

namespace services::testing {

class FakeRemoteConfig : public IRemoteConfig {
  public:
    // The script.
    DependencyStatus Dependencies = DependencyStatus::Available;
    TaskStatus FetchTask = TaskStatus::Completed;
    ConfigInfo InfoAfterFetch{LastFetchStatus::Success, FetchFailureReason::Invalid, 0, ""};
    std::map<std::string, engine::Json> Remote;  // what the fetch brings
    bool Hold = false;                           // keep answers until Release
    // What happened.
    std::map<std::string, engine::Json> Defaults;
    int DependencyChecks = 0, Fetches = 0, Activations = 0;
    std::vector<double> CacheExpirations;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        ++DependencyChecks;
        auto status = Dependencies;
        Answer([done, status] { done(status); });
    }
    void SetDefaults(const std::map<std::string, engine::Json>& defaults) override {
        Defaults = defaults;
    }
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override {
        ++Fetches;
        CacheExpirations.push_back(cacheExpirationSeconds);
        auto task = FetchTask;
        Answer([this, done, task] {
            info_ = InfoAfterFetch;
            if (info_.LastFetch == LastFetchStatus::Success) fetched_ = Remote;
            done(task);
        });
    }
    ConfigInfo Info() override { return info_; }
    void ActivateAsync(std::function<void(bool)> done) override {
        ++Activations;
        active_ = fetched_;
        Answer([done] { done(true); });
    }
    ConfigValue GetValue(const std::string& key) override {
        if (auto it = active_.find(key); it != active_.end()) return {it->second};
        if (auto it = Defaults.find(key); it != Defaults.end()) return {it->second};
        return {};
    }

    // Delivers the held answers, oldest first.
    void Release() {
        auto held = std::move(held_);
        held_.clear();
        for (auto& f : held) f();
    }
    bool HasHeld() const { return !held_.empty(); }

  private:
    void Answer(std::function<void()> f) {
        if (Hold)
            held_.push_back(std::move(f));
        else
            engine::MainThread::Post(std::move(f));
    }
    ConfigInfo info_;
    std::map<std::string, engine::Json> fetched_, active_;
    std::vector<std::function<void()>> held_;
};

}  // namespace services::testing
