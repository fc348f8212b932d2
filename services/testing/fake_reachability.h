#pragma once
// A scriptable network: the system's reachability is a field, and each probe either
// completes at once with the scripted result or waits until the test answers it.
#include <memory>
#include <string>
#include <vector>

#include "services/reachability.h"

namespace services::testing {

class FakeReachability : public IReachability {
public:
    engine::NetworkReachability Reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // The result every new probe gets at once; InProgress keeps it pending for Answer.
    engine::HttpResult NextResult = engine::HttpResult::Success;
    long NextStatus = 200;
    std::vector<std::string> ProbedUrls;
    std::vector<engine::HttpHandle> Pending;

    engine::NetworkReachability InternetReachability() override { return Reachability; }
    engine::HttpHandle Probe(const std::string& url) override {
        ProbedUrls.push_back(url);
        auto req = std::make_shared<engine::HttpRequest>();
        req->Url = url;
        if (NextResult == engine::HttpResult::InProgress) {
            Pending.push_back(req);
        } else {
            Complete(*req, NextResult, NextStatus);
        }
        return req;
    }
    // Completes the oldest pending probe.
    void Answer(engine::HttpResult result, long status = 200) {
        if (Pending.empty()) return;
        auto req = Pending.front();
        Pending.erase(Pending.begin());
        Complete(*req, result, status);
    }
    void Offline() { Reachability = engine::NetworkReachability::NotReachable; }

private:
    static void Complete(engine::HttpRequest& req, engine::HttpResult result, long status) {
        req.Response.Result = result;
        req.Response.Status = result == engine::HttpResult::ConnectionError ? 0 : status;
        if (result != engine::HttpResult::Success) req.Response.Error = engine::HttpResultName(result);
        req.Progress = 1;
        req.IsDone = true;
    }
};

}  // namespace services::testing
