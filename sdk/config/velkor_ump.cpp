/*
 * Carries a consent request through a chain of callbacks: refresh the consent info, read the
 * status, load a form when one is required, show it, and answer the caller once it is dismissed. A
 * shared Flow goes through every stage, captured by value in the lambdas, so it lives until the
 * last callback lets go of it. Failing stages go through Fail, which logs and then answers false;
 * the other endings call Finish(true). The two privacy-options methods stand apart from this chain
 * and use no Flow.
 */
#include "sdk/config/velkor_ump.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "engine/log.h"
#include "services/consent.h"
#include "services/service.h"

namespace sdk {

namespace {
using services::ConsentStatus;
using services::FormError;

std::mutex g_mutex;
std::function<void(bool)> _onConsentValidated;  // the latest caller's callback

// One run of the flow. Each run keeps its own caller, so a second run started while
// the first is open cannot take the first caller's answer away; and it answers once.
struct Flow {
    std::function<void(bool)> callback;
    bool answered = false;
    // The flag is set before calling out, so a callback that leads back here finds the run already
    // answered. If the callback throws under Guard, Fail logs the error but its false is dropped.
    void Finish(bool ok) {
        if (answered) return;
        answered = true;
        if (callback) callback(ok);
    }
};

void Fail(const std::shared_ptr<Flow>& flow, const std::string& text) {
    engine::Debug::LogError(text);
    flow->Finish(false);
}

void OnFormDismissed(const std::shared_ptr<Flow>& flow, const std::optional<FormError>& error) {
    if (error) {
        Fail(flow,
             "VelkorUMP > OnConsentInfoUpdated === ConsentForm load error: " + error->Message);
        return;
    }
    flow->Finish(true);
}

void OnFormLoaded(const std::shared_ptr<Flow>& flow, std::shared_ptr<services::IConsentForm> form,
                  const std::optional<FormError>& error) {
    // A null form without an error is a failure too, logged as "no form"; Show below needs a real
    // object.
    if (error || !form) {
        Fail(flow, "VelkorUMP > OnConsentInfoUpdated === ConsentForm load error: " +
                       (error ? error->Message : std::string("no form")));
        return;
    }
    form->Show([flow](std::optional<FormError> e) { OnFormDismissed(flow, e); });
}

void OnConsentInfoUpdated(const std::shared_ptr<Flow>& flow,
                          const std::optional<FormError>& error) {
    if (error) {
        Fail(flow, "VelkorUMP > OnConsentInfoUpdated === Error: " + error->Message);
        return;
    }
    auto consent = services::Service<services::IConsentService>::Get();
    ConsentStatus status = consent->GetConsentStatus();
    // Only Required opens a form. Any other status, Unknown included, is logged and answered with
    // true.
    if (status == ConsentStatus::Required) {
        consent->LoadConsentForm(
            [flow](std::shared_ptr<services::IConsentForm> form, std::optional<FormError> e) {
                OnFormLoaded(flow, form, e);
            });
        return;
    }
    engine::Debug::Log(std::string("VelkorUMP > OnConsentInfoUpdated === ConsentStatus: ") +
                       services::ConsentStatusName(status));
    flow->Finish(true);
}

// Platform calls may throw; that too is an error of the flow.
template <class F>
void Guard(const std::shared_ptr<Flow>& flow, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Fail(flow, std::string("VelkorUMP > OnConsentInfoUpdated === Error: ") + e.what());
    }
}
}  // namespace

void VelkorUMP::ShowConsentForm(std::function<void(bool)> onConsentValidated) {
    {
        std::lock_guard l(g_mutex);
        _onConsentValidated = onConsentValidated;
    }
    auto flow = std::make_shared<Flow>();
    flow->callback = std::move(onConsentValidated);
    Guard(flow, [&] {
        services::ConsentRequestParameters params;
        params.TagForUnderAgeOfConsent = false;
        services::Service<services::IConsentService>::Get()->RequestConsentInfoUpdate(
            params, [flow](std::optional<FormError> e) {
                // The outer Guard covers only the request call itself. If the service answers
                // after that call has returned, this inner Guard catches what the next stage
                // throws.
                Guard(flow, [&] { OnConsentInfoUpdated(flow, e); });
            });
    });
}

bool VelkorUMP::RequirePrivacyOptionsForm() {
    try {
        return services::Service<services::IConsentService>::Get()->PrivacyOptionsRequired();
    } catch (const std::exception&) {
        // A service that throws counts as "not required", so callers need no handler of their own.
        return false;
    }
}

void VelkorUMP::ShowPrivacyOptionsForm() {
    try {
        services::Service<services::IConsentService>::Get()->ShowPrivacyOptionsForm(
            [](std::optional<FormError> e) {
                if (e)
                    engine::Debug::LogError("VelkorUMP > ShowPrivacyOptionsForm === Error: " +
                                            e->Message);
            });
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("VelkorUMP > ShowPrivacyOptionsForm === Error: ") +
                                e.what());
    }
}

}  // namespace sdk
