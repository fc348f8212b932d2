/*
 * Asks the player for consent once loading has finished, or uses the answer already stored, and
 * then leaves for the home scene. The loading event starts StartGDPR, where a stored answer leads
 * straight to GoOn; otherwise the consent form or the popup's buttons lead to Answer. Answer
 * stores the choice before it calls GoOn, because GoOn reads the consent value back from the
 * settings.
 */
#include "shell/gdpr_consent_popup.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "framework/custom_event_manager.h"
#include "framework/firebase_manager.h"
#include "framework/game_config.h"
#include "framework/log_manager.h"
#include "sdk/config/velkor_ump.h"
#include "services/ad_mediation.h"
#include "services/browser.h"
#include "services/consent.h"
#include "services/service.h"
#include "services/service_settings.h"

namespace shell {

using framework::CustomEventManager;

void GDPRConsentPopup::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnFinishLoading, this, &GDPRConsentPopup::StartGDPR);
    if (YesButton) YesButton->OnClick.Add(this, &GDPRConsentPopup::AnswerYes);
    if (NoButton) NoButton->OnClick.Add(this, &GDPRConsentPopup::AnswerNo);
    if (PrivacyButton) PrivacyButton->OnClick.Add(this, &GDPRConsentPopup::OpenPrivacyPolicy);
    if (WebsiteButton) WebsiteButton->OnClick.Add(this, &GDPRConsentPopup::OpenWebsite);
}

void GDPRConsentPopup::StartGDPR() {
    if (engine::Settings::GetInt(GDPRConsentKey, 0) != 0) {
        GoOn();
        return;
    }
    if (framework::FirebaseManager::IsShowCMP()) {
        engine::Debug::Log("Show CMP");
        // The form answers through a callback, so the Ref is tested before use and an answer for a
        // popup that is gone is dropped.
        engine::Ref<GDPRConsentPopup> self(this);
        sdk::VelkorUMP::ShowConsentForm([self](bool finished) {
            if (self) self->OnConsentFormDone(finished);
        });
        return;
    }
    engine::Debug::Log("Show GDPR");
    if (SelfPopup) SelfPopup->SetActive(true);
}

void GDPRConsentPopup::OnConsentFormDone(bool finished) {
    // The form reports only that it finished; what the player chose is what the consent
    // service recorded. An error, or a form that recorded no choice, is a no: consent
    // that was not given is never stored as given.
    std::optional<bool> choice;
    if (finished) choice = services::Service<services::IConsentService>::Get()->RecordedChoice();
    Answer(choice.value_or(false));
}

void GDPRConsentPopup::Answer(bool yes) {
    if (answered_) return;
    answered_ = true;
    // Yes stores 1 and no stores 2; 0 means not answered, so a stored no also skips the question
    // on the next start.
    engine::Settings::SetInt(GDPRConsentKey, yes ? 1 : 2);
    engine::Settings::Save();
    GoOn();
    framework::LogAnalytics(yes ? "yes_consent" : "no_consent");
}

// Reached without Answer too, from a stored answer or the header's scene hooks, so it needs its
// own flag. If nothing is stored yet, the key reads 0 and the service is told false.
void GDPRConsentPopup::GoOn() {
    if (wentOn_) return;  // the home scene loads once
    wentOn_ = true;
    if (SelfPopup) SelfPopup->SetActive(false);
    services::Service<services::IAdMediation>::Get()->SetConsent(
        engine::Settings::GetInt(GDPRConsentKey, 0) == 1);
    engine::SceneManager::LoadScene(framework::GameConfig::HOME_SCENE);
}

void GDPRConsentPopup::OpenPrivacyPolicy() {
    services::Service<services::IBrowser>::Get()->OpenURL(
        services::ServiceSettings::Current().PrivacyPolicyUrl);
}

void GDPRConsentPopup::OpenWebsite() {
    services::Service<services::IBrowser>::Get()->OpenURL(
        services::ServiceSettings::Current().WebsiteUrl);
}

}  // namespace shell
