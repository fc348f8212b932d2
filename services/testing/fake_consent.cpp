/*
 * Plays a consent service from the fields a test sets. Each call counts itself, copies the
 * scripted error and posts the callback to the main thread, so editing the script after a call
 * does not alter an answer already on its way. A loaded form reports its showings back to the
 * service that made it.
 */
#include "services/testing/fake_consent.h"

#include "engine/threads.h"

namespace services::testing {

namespace {
class FakeForm : public IConsentForm {
  public:
    FakeForm(FakeConsentService* owner, std::optional<FormError> dismissError)
        : owner_(owner), dismissError_(std::move(dismissError)) {}
    void Show(FormErrorCallback onDismissed) override {
        ++owner_->ShowCalls;
        auto err = dismissError_;
        engine::MainThread::Post([onDismissed, err] { onDismissed(err); });
    }

  private:
    // Not owned: the service must outlive the forms it hands out, since Show writes to its
    // counter.
    FakeConsentService* owner_;
    std::optional<FormError> dismissError_;
};
}  // namespace

void FakeConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                                  FormErrorCallback onUpdated) {
    ++UpdateCalls;
    Params.push_back(params);
    auto err = UpdateError;
    // Changes before the callback is delivered; a scripted error leaves the earlier status in
    // place.
    if (!err) status_ = StatusAfterUpdate;
    engine::MainThread::Post([onUpdated, err] { onUpdated(err); });
}

void FakeConsentService::LoadConsentForm(
    std::function<void(std::shared_ptr<IConsentForm>, std::optional<FormError>)> onLoaded) {
    ++LoadCalls;
    auto err = LoadError;
    std::shared_ptr<IConsentForm> form;
    // The form takes its dismiss error now, so setting DismissError after loading affects only
    // later forms.
    if (!err) form = std::make_shared<FakeForm>(this, DismissError);
    engine::MainThread::Post([onLoaded, form, err] { onLoaded(form, err); });
}

void FakeConsentService::ShowPrivacyOptionsForm(FormErrorCallback onDismissed) {
    ++PrivacyFormCalls;
    auto err = DismissError;
    engine::MainThread::Post([onDismissed, err] { onDismissed(err); });
}

}  // namespace services::testing
