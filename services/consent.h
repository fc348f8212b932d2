#pragma once
// The consent-management service: whether the player must be asked for consent, and
// the form that asks. Every answer arrives on the main thread, after the call returns.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus s);

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

using FormErrorCallback = std::function<void(std::optional<FormError>)>;

class IConsentForm {
  public:
    virtual ~IConsentForm() = default;
    // Shows the form; `onDismissed` gets an error, or nothing once the player closed it.
    virtual void Show(FormErrorCallback onDismissed) = 0;
};

class IConsentService {
  public:
    virtual ~IConsentService() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                          FormErrorCallback onUpdated) = 0;
    virtual ConsentStatus GetConsentStatus() = 0;
    virtual void LoadConsentForm(
        std::function<void(std::shared_ptr<IConsentForm>, std::optional<FormError>)> onLoaded) = 0;
    // The player must be offered a way to change the answer later.
    virtual bool PrivacyOptionsRequired() = 0;
    virtual void ShowPrivacyOptionsForm(FormErrorCallback onDismissed) = 0;
    // The player's answer as the form recorded it, where the service can tell; the
    // consent flow itself reports only that it finished.
    virtual std::optional<bool> RecordedChoice() { return std::nullopt; }

    static std::shared_ptr<IConsentService> MakeLocal();
};

// How the local form is put in front of the player: two clear choices, agree or do
// not agree, reported once through `choose`. The UI plugs its popup in here.
class IConsentView {
  public:
    virtual ~IConsentView() = default;
    virtual bool CanPresent() { return true; }
    virtual void Present(std::function<void(bool agreed)> choose) = 0;
};

// The in-app popup: "Agree" and "Do not agree" over a dimmed screen.
class ConsentPopupView : public IConsentView {
  public:
    static constexpr const char* ObjectName = "ConsentPopup";
    bool CanPresent() override;
    void Present(std::function<void(bool agreed)> choose) override;
};

// The desktop stand-in: the player's choice is kept in the data folder; while none is
// kept, consent is required and the form is the plugged-in view.
class LocalConsentService : public IConsentService,
                            public std::enable_shared_from_this<LocalConsentService> {
  public:
    void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                  FormErrorCallback onUpdated) override;
    ConsentStatus GetConsentStatus() override;
    void LoadConsentForm(
        std::function<void(std::shared_ptr<IConsentForm>, std::optional<FormError>)> onLoaded)
        override;
    bool PrivacyOptionsRequired() override;
    void ShowPrivacyOptionsForm(FormErrorCallback onDismissed) override;

    // The player's kept answer, if any.
    std::optional<bool> RecordedChoice() override;

    // The view every local form uses (unset: the in-app popup).
    static void SetView(std::shared_ptr<IConsentView> view);
    static std::shared_ptr<IConsentView> View();
    static std::string ChoicePath();
    // The choice a consent file's `text` records, or nullopt when it records none.
    static std::optional<bool> ParseChoice(std::string_view text);

    // Error codes of the stand-in.
    static constexpr int kNoView = 1;
    static constexpr int kAlreadyShown = 2;

  private:
    static void Record(bool agreed);
    ConsentStatus status_ = ConsentStatus::Unknown;
};

}  // namespace services
