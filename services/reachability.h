#pragma once
// Whether the device has a network, and one connectivity probe over HTTP.
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/http.h"

namespace services {

class IReachability {
public:
    virtual ~IReachability() = default;
    // What the system reports about the network.
    virtual engine::NetworkReachability InternetReachability() = 0;
    // One GET of `url` (the body is not read); the handle completes on the main thread
    // and can be awaited in a routine.
    virtual engine::HttpHandle Probe(const std::string& url) = 0;

    static std::shared_ptr<IReachability> MakeLocal();
};

// The desktop stand-in: the engine's reachability and a real request over engine
// Http, limited by ServiceSettings::ProbeTimeoutSeconds.
class LocalReachability : public IReachability {
public:
    engine::NetworkReachability InternetReachability() override;
    engine::HttpHandle Probe(const std::string& url) override;
};

}  // namespace services
