/*
 * Shows the rating popup when the hub raises OnShowRatePopup and no rating is stored, and turns a
 * confirmation into a store review. A selected star calls ChangeStar, which records the count and
 * raises OnChangeStar, and the subscribed stars redraw themselves from that event. Confirming
 * starts the review coroutine, stores the answer and hides the popup without waiting for the
 * store, while closing only hides it. The coroutine waits twice, first for the review info and
 * then for the launched flow to finish.
 */
#include "shell/rate_popup.h"

#include "engine/settings.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "services/service.h"

namespace shell {

// ---- InAppReviewClient -------------------------------------------------------------------------

void InAppReviewClient::StartRequestReview() {
    StartCoroutine(RequestReview());
}

namespace {
struct ReviewAnswer : engine::AsyncOperation {
    std::optional<services::ReviewInfo> Info;
    std::optional<std::string> Error;
};
}  // namespace

engine::Routine InAppReviewClient::RequestReview() {
    reviewManager = services::Service<services::IInAppReview>::Get();
    // The callback and the waiting routine share ownership of the answer, so it stays valid
    // whichever of them ends last. IsDone is set after both fields, so the routine resumes with
    // the result complete.
    auto answer = std::make_shared<ReviewAnswer>();
    reviewManager->RequestReviewFlow(
        [answer](std::optional<services::ReviewInfo> info, std::optional<std::string> error) {
            answer->Info = std::move(info);
            answer->Error = std::move(error);
            answer->IsDone = true;
        });
    co_await engine::AsyncHandle(answer);
    if (answer->Error || !answer->Info) co_return;  // the store said no: nothing is retried
    playReviewInfo = answer->Info;
    auto launched = std::make_shared<engine::AsyncOperation>();
    reviewManager->LaunchReviewFlow(*playReviewInfo, [launched] { launched->IsDone = true; });
    co_await engine::AsyncHandle(launched);
    playReviewInfo.reset();
}

// ---- RatePopup ----------------------------------------------------------------------------------

void RatePopup::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnShowRatePopup, this, &RatePopup::ShowPopup);
    if (OKButton) OKButton->OnClick.Add(this, &RatePopup::ConfirmRate);
    if (CloseButton) CloseButton->OnClick.Add(this, &RatePopup::ClosePopup);
}

bool RatePopup::HasRated() const {
    // A missing key and a stored 0 both mean not rated; any other number ends the asking.
    return engine::Settings::HasKey(RatePlayerPrefs) &&
           engine::Settings::GetInt(RatePlayerPrefs, 0) != 0;
}

void RatePopup::ShowPopup() {
    if (HasRated()) return;
    if (GreyBG) GreyBG->SetActive(true);
    if (!SelfPopup) return;
    SelfPopup->gameObject()->SetActive(true);
    // The popup grows from nothing to full size in a quarter of a second. Z starts at 1, so only
    // the visible axes are flattened.
    SelfPopup->SetLocalScale({0, 0, 1});
    engine::Tween::Scale(SelfPopup, 1, 0.25f);
}

void RatePopup::ChangeStar(int starIndex) {
    CurrentStar = starIndex;
    OnChangeStar.Raise(starIndex);
}

void RatePopup::ConfirmRate() {
    // The review starts whatever the stars say, and the asking ends whatever the store says.
    if (InAppReviewClient) InAppReviewClient->StartRequestReview();
    engine::Settings::SetInt(RatePlayerPrefs, 1);
    Hide();
}

void RatePopup::ClosePopup() {
    Hide();
}

void RatePopup::Hide() {
    if (GreyBG) GreyBG->SetActive(false);
    if (SelfPopup) SelfPopup->gameObject()->SetActive(false);
}

// ---- StarRatePopup ------------------------------------------------------------------------------

void StarRatePopup::Start() {
    if (RatePopup) subs_.Add(RatePopup->OnChangeStar, this, &StarRatePopup::Show);
}

void StarRatePopup::Show(int count) {
    // With a count of 3, stars 1 to 3 get OnSprite, while star 4 gets OffSprite because 3 < 4.
    if (SelfImage) SelfImage->SetSprite(count < StarIndex ? OffSprite : OnSprite);
}

void StarRatePopup::Select() {
    if (RatePopup) RatePopup->ChangeStar(StarIndex);
}

void StarRatePopup::OnPointerEnter(engine::PointerEventData&) {
    Select();
}

}  // namespace shell
