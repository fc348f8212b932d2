#pragma once
// Doubles of the consent service: a scripted platform service that records every
// call, and a view that waits for the test to choose.
#include <functional>
#include <optional>
#include <vector>

#include "services/consent.h"

namespace services::testing {

// Answers like the platform: on the main thread, after the call returns.
class FakeConsentService : public IConsentService {
  public:
    // The script.
    std::optional<FormError> UpdateError;
    ConsentStatus StatusAfterUpdate = ConsentStatus::Obtained;
    std::optional<FormError> LoadError;
    std::optional<FormError> DismissError;
    bool PrivacyOptions = false;
    // What happened.
    int UpdateCalls = 0, LoadCalls = 0, ShowCalls = 0, PrivacyFormCalls = 0;
    std::vector<ConsentRequestParameters> Params;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                  FormErrorCallback onUpdated) override;
    ConsentStatus GetConsentStatus() override { return status_; }
    void LoadConsentForm(
        std::function<void(std::shared_ptr<IConsentForm>, std::optional<FormError>)> onLoaded)
        override;
    bool PrivacyOptionsRequired() override { return PrivacyOptions; }
    void ShowPrivacyOptionsForm(FormErrorCallback onDismissed) override;

  private:
    ConsentStatus status_ = ConsentStatus::Unknown;
};

// A view that keeps each presentation until the test picks an answer.
class ScriptedConsentView : public IConsentView {
  public:
    int Presented = 0;
    void Present(std::function<void(bool agreed)> choose) override {
        ++Presented;
        pending_.push_back(std::move(choose));
    }
    bool HasPending() const { return !pending_.empty(); }
    // Answers the oldest presentation.
    void Choose(bool agreed) {
        if (pending_.empty()) return;
        auto f = std::move(pending_.front());
        pending_.erase(pending_.begin());
        f(agreed);
    }

  private:
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace services::testing
