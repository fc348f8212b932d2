#pragma once
// The consent step after loading: a stored answer goes straight on; otherwise the
// maker's consent form (when remote configuration asks for it) or the app's own yes/no
// popup asks. The answer is stored under "GDPR" (1 yes, 2 no), handed to the ad
// mediation service, and "HomeScene" is loaded.
#include <string>

#include "engine/event.h"
#include "engine/ui.h"

namespace shell {

class GDPRConsentPopup : public engine::Component {
  public:
    engine::Button* YesButton = nullptr;
    engine::Button* NoButton = nullptr;
    engine::Button* PrivacyButton = nullptr;
    engine::Button* WebsiteButton = nullptr;
    engine::GameObject* SelfPopup = nullptr;
    std::string GDPRConsentKey = "GDPR";

    void Start() override;

    void StartGDPR();
    void AnswerYes() { Answer(true); }
    void AnswerNo() { Answer(false); }
    void OpenPrivacyPolicy();
    void OpenWebsite();
    // Uncalled by the app (a control in scene data may call them); each goes on.
    void StartSDK(bool) { GoOn(); }
    void ShowPopupATT() { GoOn(); }
    void AutorizationTrackingReceived(int) { GoOn(); }

  private:
    void OnConsentFormDone(bool finished);
    void Answer(bool yes);
    void GoOn();
    bool answered_ = false;
    bool wentOn_ = false;
    engine::Subscriptions subs_;
};

}  // namespace shell
