/*
 * Passes the network question straight to the engine and turns a probe into one HTTP GET bounded
 * in time and body size.
 */
#include "services/reachability.h"

#include "services/service_settings.h"

namespace services {

std::shared_ptr<IReachability> IReachability::MakeLocal() { return std::make_shared<LocalReachability>(); }

engine::NetworkReachability LocalReachability::InternetReachability() {
    return engine::Application::InternetReachability();
}

engine::HttpHandle LocalReachability::Probe(const std::string& url) {
    engine::HttpOptions options;
    // The settings are read for each probe, so a changed limit applies from the next one.
    options.TimeoutSeconds = ServiceSettings::Current().ProbeTimeoutSeconds;
    options.MaxBodyBytes = ServiceSettings::Current().ProbeMaxAnswerBytes;
    return engine::Http::Get(url, options);
}

}  // namespace services
