#pragma once
// The consent-form wrapper the app's consent popup calls.
#include <functional>

namespace sdk {

class VelkorUMP {
  public:
    // Runs the consent flow and calls back exactly once, on the main thread: true when
    // the flow finished (no form needed, or the form was shown and closed), false on
    // any error. The value says only that the flow finished, not what was chosen.
    static void ShowConsentForm(std::function<void(bool)> onConsentValidated);
    static bool RequirePrivacyOptionsForm();
    static void ShowPrivacyOptionsForm();
};

}  // namespace sdk
