/*
 * Keeps a connectivity state from two sources: a network probe run as a coroutine, and the
 * system's own reachability report. The probe runs at awake and again on each return from the
 * background, and its outcome lands in two flags that the online check combines with a fresh
 * reachability query. The popup component works separately: it opens on an event from the hub and
 * closes on its button.
 */
#include "framework/internet_checker.h"

#include "engine/format.h"
#include "engine/log.h"
#include "framework/custom_event_manager.h"
#include "framework/log_manager.h"
#include "services/reachability.h"
#include "services/service.h"
#include "services/service_settings.h"

namespace framework {

void InternetChecker::SingletonAwake() {
    StartCoroutine(Probe());
}

bool InternetChecker::IsInternetReachability() {
    return services::Service<services::IReachability>::Get()->InternetReachability() !=
           engine::NetworkReachability::NotReachable;
}

bool InternetChecker::IsOnline() {
    return (IsRequesting || HasInternet) && IsInternetReachability();
}

engine::Routine InternetChecker::Probe() {
    // Calls made while a probe is running end here, so a quick pause and resume never puts two
    // requests in flight.
    if (IsRequesting) co_return;
    IsRequesting = true;
    // The old result is dropped at once; until the reply comes, IsRequesting alone keeps IsOnline
    // true.
    HasInternet = false;
    engine::HttpHandle request = services::Service<services::IReachability>::Get()->Probe(
        services::ServiceSettings::Current().ProbeUrl);
    co_await engine::AsyncHandle(request);
    IsRequesting = false;
    switch (request->Response.Result) {
        case engine::HttpResult::Success:
            HasInternet = true;
            break;
        case engine::HttpResult::ConnectionError:
        case engine::HttpResult::DataProcessingError:
            engine::Debug::Log("NO INTERNET");
            HasInternet = false;
            break;
        case engine::HttpResult::ProtocolError:
            engine::Debug::Log("PROTOCOL ERROR");
            HasInternet = false;
            break;
        default:
            HasInternet = false;
            break;
    }
}

void InternetChecker::OnApplicationPause(bool paused) {
    engine::Debug::Log("OnApplicationPause: " + engine::BoolText(paused));
    if (!paused) StartCoroutine(Probe());
}

void NoInternet::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnShowNoInternetPopup, this, &NoInternet::ShowPopup);
    if (AcceptButton) AcceptButton->OnClick.Add(this, &NoInternet::ClosePopup);
}

void NoInternet::ShowPopup() {
    if (SelfPopup) SelfPopup->SetActive(true);
    LogAnalytics("No_Internet_Show");
}

void NoInternet::ClosePopup() {
    if (SelfPopup) SelfPopup->SetActive(false);
}

}  // namespace framework
