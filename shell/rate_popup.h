#pragma once
// The rating popup: after three happy endings GameManager asks for it; confirming
// starts the store's in-app review and ends the asking for good, closing lets it come
// back at the next trigger.
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "services/review.h"

namespace shell {

// Runs the store's review flow.
class InAppReviewClient : public engine::Component {
  public:
    std::shared_ptr<services::IInAppReview> reviewManager;  // made per request
    std::optional<services::ReviewInfo> playReviewInfo;     // the running request's ticket

    void StartRequestReview();
    engine::Routine RequestReview();
};

class RatePopup : public engine::Component {
  public:
    engine::Button* OKButton = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::GameObject* GreyBG = nullptr;
    engine::Transform* SelfPopup = nullptr;
    shell::InAppReviewClient* InAppReviewClient = nullptr;
    engine::Event<int> OnChangeStar;
    int CurrentStar = 5;
    std::string RatePlayerPrefs = "Rate";

    void Start() override;
    void ShowPopup();
    bool HasRated() const;
    void ChangeStar(int starIndex);
    void ConfirmRate();
    void ClosePopup();

  private:
    void Hide();
    engine::Subscriptions subs_;
};

// One star of the popup: lit for a count at or above its own number. A finger landing
// on it or sliding onto it selects its count.
class StarRatePopup : public engine::Component {
  public:
    engine::SpritePtr OnSprite, OffSprite;
    engine::Image* SelfImage = nullptr;
    shell::RatePopup* RatePopup = nullptr;
    int StarIndex = 1;

    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerEnter(engine::PointerEventData& e) override;

  private:
    void Show(int count);
    void Select();
    engine::Subscriptions subs_;
};

}  // namespace shell
