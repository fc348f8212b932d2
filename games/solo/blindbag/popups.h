/*
 * Declares the components behind these screens. Their pointers default to null and most are tested
 * before use, so a layout may leave out many of the parts. The popups do not call each other: they
 * subscribe to controller events in Start, and each keeps its subscriptions in its own subs_
 * member.
 */
#pragma once
// The screens around a round: the wish popup that starts it (30 bags, or 60 after a
// rewarded video), the offer of more bags when the stock runs out, the end-of-round
// popup that pays the toys out as coins, the rules popup, the animated bag counter and
// the layout's bottom inset.
#include <functional>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "framework/ads_manager.h"
#include "games/solo/blindbag/config.h"
#include "games/solo/blindbag/pieces.h"

namespace games {

// One toy to wish for. It only reports that it was touched; the popup decides which cell is lit
// and calls UpdateGlow on all of them.
class BlindBag_WishingCell : public engine::Component {
  public:
    engine::Image* ToyImage = nullptr;
    engine::Image* ToySpecialImage = nullptr;
    engine::Image* ToyGlow = nullptr;
    engine::Image* Glow = nullptr;
    engine::Image* ShiningGlow = nullptr;
    BlindBag_TapController* TapController = nullptr;
    BlindBag_ToyStyle CurrentStyle = BlindBag_ToyStyle::None;
    // The last state given to UpdateGlow, which does nothing when asked for the same state again.
    bool IsOn = false;
    std::function<void(BlindBag_ToyStyle)> OnClick;

    void Start() override;
    void InitSelf(BlindBag_ToyStyle style);
    void TryClick(engine::Vector2 position);
    void UpdateGlow(bool on);

  private:
    engine::Subscriptions subs_;
};

// Keeps exactly one chosen style, which lasts between openings, and hands it over when either
// start button begins a round.
class BlindBag_WishPopup : public engine::Component {
  public:
    engine::Image* Grey = nullptr;
    engine::Transform* PopupRect = nullptr;
    engine::AudioClip* PickSound = nullptr;
    std::vector<BlindBag_WishingCell*> Cells;
    engine::Button* StartBtn = nullptr;
    engine::Text* StartBagCountTxt = nullptr;
    engine::Button* StartAdsBtn = nullptr;
    engine::Text* StartBagAdsCountTxt = nullptr;
    // Already set before the first touch, so a round can be started without picking a toy.
    BlindBag_ToyStyle CurrentChosen = BlindBag_ToyStyle::Rat;

    void Start() override;
    void OpenPopup();
    void OnOneCellChosen(BlindBag_ToyStyle style);
    void OnStartBtnClick();
    void OnStartAdsBtnClick();
    // Also called directly with a success when there is no ads manager.
    void OnAdsAnswer(framework::AdEvent result);

  private:
    void Begin(int bags);
    void Close();
    engine::Subscriptions subs_;
};

// Both ways out end in the controller's continue event: true after a refusal, false after a reward
// and its added bags.
class BlindBag_SuggestBuyPopup : public engine::Component {
  public:
    engine::Image* Grey = nullptr;
    engine::Transform* PopupBody = nullptr;
    engine::Text* MoreBagCountText = nullptr;
    engine::Transform* BagShiningGlow = nullptr;
    engine::Button* WatchBtn = nullptr;
    engine::Button* CloseSuggestionBtn = nullptr;

    void Start() override;
    void OpenPopup();
    void ClosePopup();
    void GetMoreBagOnClick();
    void OnReward(framework::AdEvent result);

  private:
    engine::Subscriptions subs_;
};

// OpenPopup pays and shows the result, ClosePopup asks for the ad, and Closing plays the fade and
// reports back.
class BlindBag_EndGamePopup : public engine::Component {
  public:
    engine::Image* Grey = nullptr;
    engine::Transform* PopupBody = nullptr;
    engine::Transform* Rewards = nullptr;
    engine::Text* ToyGottenText = nullptr;
    engine::GameObject* CollectionGottenGameObj = nullptr;
    engine::Image* CollectionGottenImage = nullptr;
    engine::Image* CollectionGlowGottenImage = nullptr;
    engine::Image* CollectionGlowShiningGottenImage = nullptr;
    engine::Text* CollectionGottenText = nullptr;
    engine::Button* TapToCloseCloseBtn = nullptr;

    void Start() override;
    void OpenPopup(int toys, int collections);
    void ClosePopup();

  private:
    void Closing();
    // True from opening until the first accepted closing tap.
    bool open_ = false;
    engine::Subscriptions subs_;
};

class BlindBag_RulePopup : public engine::Component {
  public:
    engine::Image* Grey = nullptr;
    engine::Transform* PopupRect = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* OpenBtn = nullptr;
    // Optional; brought back to its zero position each time the rules open.
    engine::RectTransform* Content = nullptr;

    void Start() override;
    void OpenPopup();
    void HidePopup();

  private:
    engine::Subscriptions subs_;
};

// Bags pass through a chain of delays: DelayAddNewBag, then AddBags, then FlyBags, which starts
// the pictures and CountUp together.
class BlindBag_GetNewBagEffect : public engine::Component {
  public:
    engine::Prefab BagPrefab;
    // Its length limits how many pictures one batch flies, not how many bags are counted.
    std::vector<engine::Transform*> PlaceSpawnBags;
    engine::Transform* Destination = nullptr;
    engine::Text* PlusBag = nullptr;
    engine::Text* NumberOfBag = nullptr;
    engine::AudioClip* SoundEfx = nullptr;
    // Changed one bag at a time, so while a batch is being counted it is below the full stock.
    int RemainedBagCount = 0;

    void Start() override;
    void DelayAddNewBag(int n);
    void AddBags(int n);
    void UseBags();
    void AddNumberOfBag(bool add);

  private:
    void FlyBags(int n);
    engine::Routine CountUp(int n);
    engine::Subscriptions subs_;
};

// Raises the bottom edge of a rect by the banner's height and sets its top offset to zero.
class BlindBag_BottomFitBanner : public engine::Component {
  public:
    // When null, the object's own rect is used.
    engine::RectTransform* RectTransform = nullptr;
    void Start() override;
};

}  // namespace games
