/*
 * Runs the screens around a round and ties them to the game controller through events. The wish
 * popup sends out the chosen toy and the number of bags; the bag counter hears that number, flies
 * pictures in and counts up. The offer popup either adds bags after a rewarded video or lets the
 * controller go on without them, and the end popup pays out and then reports its closing. The
 * controller must exist before the Start methods here run, since a missing one is skipped and not
 * looked for again. Where there is no ads manager, the ad steps go straight on as if answered.
 */
#include "games/solo/blindbag/popups.h"

#include <algorithm>

#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/game_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/solo/blindbag/controller.h"
#include "games/solo/blindbag/popup_look.h"

namespace games {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using framework::AdEvent;
using Style = BlindBag_ToyStyle;

namespace {
// Ad placement names are the current game's name plus a suffix; without a game manager only the
// suffix is left.
std::string Placement(const char* suffix) {
    auto* gm = framework::GameManager::Instance();
    return (gm ? gm->CurrentGame : std::string()) + suffix;
}
void Hide(engine::Component* c) {
    if (c) c->gameObject()->SetActive(false);
}
// The values follow the field order of BlindBag_PopupTimes. A wish popup's closing fade ends after
// 0.2 + 0.3 = 0.5 s, an offer's after 0.3 + 0.3 = 0.6 s, and callbacks passed to the close run at
// that moment.
const BlindBag_PopupTimes kWishTimes{0.7f, 0.3f, 0.2f, 0.2f, 0.2f, 0.3f, 0.2f};
const BlindBag_PopupTimes kOfferTimes{0.95f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
}  // namespace

// ---- the wish popup ---------------------------------------------------------------------

void BlindBag_WishingCell::Start() {
    // The highlight starts transparent to match IsOn being false; UpdateGlow later fades the same
    // three pictures.
    for (engine::Image* img : {Glow, ShiningGlow, ToySpecialImage})
        if (img) img->SetColor(img->GetColor().WithAlpha(0));
    if (TapController) subs_.Add(TapController->OnTouching, this, &BlindBag_WishingCell::TryClick);
    if (ShiningGlow) {
        // The spin comes before the pulse because it kills the tweens already on the transform.
        BlindBag_Spin(ShiningGlow->transform(), 3);
        BlindBag_Pulse(ShiningGlow->transform(), 0.75f, 1.5f);
    }
}

// Dresses the cell for one toy. Without a catalogue the pictures get a null sprite. The shining
// glow alone keeps its laid-out size, while the others take their sprite's own size.
void BlindBag_WishingCell::InitSelf(Style style) {
    CurrentStyle = style;
    auto* cat = BlindBag_StyleCollections::Instance();
    auto set = [&](engine::Image* img, engine::SpritePtr s, bool native) {
        if (!img) return;
        img->SetSprite(std::move(s));
        if (native) img->SetNativeSize();
    };
    set(ToyImage, cat ? cat->GetNormalSprite(style) : nullptr, true);
    set(ToySpecialImage, cat ? cat->GetSpecialSprite(style) : nullptr, true);
    set(ToyGlow, cat ? cat->GetGlowSprite(style) : nullptr, true);
    // This glow is switched on and off instead of faded, so it has to be brought in line with IsOn
    // here as well as in UpdateGlow.
    if (ToyGlow) ToyGlow->gameObject()->SetActive(IsOn);
    set(ShiningGlow, cat ? cat->GetGlowShinningSprite(style) : nullptr, false);
}

// Runs for each touching event, so one held finger may report the same toy repeatedly. The popup's
// handler copes with that: the sound plays only on a change, and UpdateGlow returns early for a
// cell already in the right state.
void BlindBag_WishingCell::TryClick(engine::Vector2 position) {
    if (BlindBag_RectHolds(gameObject()->rectTransform(), position) && OnClick) OnClick(CurrentStyle);
}

void BlindBag_WishingCell::UpdateGlow(bool on) {
    if (IsOn == on) return;
    IsOn = on;
    for (engine::Image* img : {Glow, ShiningGlow, ToySpecialImage})
        if (img) {
            // Kills a fade still under way so a quick change of choice does not leave two fades on
            // one picture. The spin and pulse were started on the transform, not on the image.
            Tween::Kill(img);
            Tween::Fade(img, on ? 1.0f : 0.0f, 0.2f);
        }
    if (ToyGlow) ToyGlow->gameObject()->SetActive(on);
    if (on && Glow) {
        engine::Transform* t = Glow->transform();
        Tween::Kill(t);
        t->SetLocalScale({1, 1, 1});
        // Two yoyo loops make one bump: 1 to 1.1 and back to 1, 0.4 s in all. The scale is reset
        // first so that an interrupted bump does not become the new resting size.
        Tween::Scale(t, 1.1f, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    }
}

void BlindBag_WishPopup::Start() {
    if (auto* gc = BlindBag_GameController::Instance())
        subs_.Add(gc->OnOpenWishingPopup, this, &BlindBag_WishPopup::OpenPopup);
    if (StartBtn) subs_.Add(StartBtn->OnClick, this, &BlindBag_WishPopup::OnStartBtnClick);
    if (StartAdsBtn) subs_.Add(StartAdsBtn->OnClick, this, &BlindBag_WishPopup::OnStartAdsBtnClick);
    auto* cat = BlindBag_StyleCollections::Instance();
    for (size_t i = 0; i < Cells.size(); ++i) {
        // Cells and catalogue styles are paired by index. A cell beyond the end of the catalogue
        // is not dressed and keeps the style it had, though it still gets the click handler.
        if (cat && i < cat->ToyStyles.size()) Cells[i]->InitSelf(cat->ToyStyles[i].Style);
        Cells[i]->OnClick = [this](Style s) { OnOneCellChosen(s); };
    }
}

void BlindBag_WishPopup::OpenPopup() {
    if (StartBagCountTxt) StartBagCountTxt->SetText(BagCountText(BlindBag_GameConfig::INIT_BLIND_BAGS));
    if (StartBagAdsCountTxt)
        StartBagAdsCountTxt->SetText(BagCountText(BlindBag_GameConfig::INIT_BLIND_BAGS_ADS));
    // Choosing the current toy again lights its cell without the pick sound, because the style has
    // not changed.
    OnOneCellChosen(CurrentChosen);
    BlindBag_OpenPopup(Grey, PopupRect, kWishTimes);
}

void BlindBag_WishPopup::OnOneCellChosen(Style style) {
    // The comparison has to come before the assignment below, or a change could no longer be told
    // from a repeat.
    if (style != CurrentChosen) BlindBag_PlayEffect(PickSound);
    CurrentChosen = style;
    for (auto* c : Cells) c->UpdateGlow(c->CurrentStyle == style);
}

void BlindBag_WishPopup::Close() {
    BlindBag_ClosePopup(Grey, PopupRect, kWishTimes);
}

// Both start buttons end here. The events go out at once, while the popup is still closing, and
// the toy is announced before the bags. The bag counter waits 0.3 + 0.2 = 0.5 s on its own, just
// as long as this popup's closing fade.
void BlindBag_WishPopup::Begin(int bags) {
    Close();
    if (auto* gc = BlindBag_GameController::Instance()) {
        gc->OnChooseSpecial.Raise(CurrentChosen);
        gc->OnInitRemainedBags.Raise(bags);
    }
}

void BlindBag_WishPopup::OnStartBtnClick() {
    Begin(BlindBag_GameConfig::INIT_BLIND_BAGS);
}

void BlindBag_WishPopup::OnStartAdsBtnClick() {
    // The button stays off until the answer comes, so a second tap cannot ask for another video
    // meanwhile.
    if (StartAdsBtn) StartAdsBtn->Interactable = false;
    auto* ads = framework::AdsManager::Instance();
    if (!ads) {
        // With no ads manager the larger stock is granted directly.
        OnAdsAnswer(AdEvent::Success);
        return;
    }
    // The answer may arrive after the popup is destroyed, so the callback holds a reference it can
    // test, not a bare pointer.
    engine::Ref<BlindBag_WishPopup> self(this);
    ads->ShowReward(
        [self](AdEvent result) {
            if (self) self->OnAdsAnswer(result);
        },
        Placement("_MoreBag"));
}

// Only a success starts the round. After any other answer the popup stays open, and the button
// works again so the player can retry or start with the smaller stock.
void BlindBag_WishPopup::OnAdsAnswer(AdEvent result) {
    if (result == AdEvent::Success) Begin(BlindBag_GameConfig::INIT_BLIND_BAGS_ADS);
    if (StartAdsBtn) StartAdsBtn->Interactable = true;
}

// ---- the offer of more bags -------------------------------------------------------------

void BlindBag_SuggestBuyPopup::Start() {
    // Grey and body are hidden directly, without the closing animation, whose callback would tell
    // the controller to continue.
    Hide(Grey);
    if (PopupBody) PopupBody->gameObject()->SetActive(false);
    if (WatchBtn) subs_.Add(WatchBtn->OnClick, this, &BlindBag_SuggestBuyPopup::GetMoreBagOnClick);
    if (CloseSuggestionBtn)
        subs_.Add(CloseSuggestionBtn->OnClick, this, &BlindBag_SuggestBuyPopup::ClosePopup);
    if (auto* gc = BlindBag_GameController::Instance())
        subs_.Add(gc->OnAskBuyMoreEndGame, this, &BlindBag_SuggestBuyPopup::OpenPopup);
    if (BagShiningGlow) {
        BlindBag_Spin(BagShiningGlow, 5);
        BlindBag_Pulse(BagShiningGlow, 0.85f, 1.5f);
    }
}

void BlindBag_SuggestBuyPopup::OpenPopup() {
    if (MoreBagCountText) MoreBagCountText->SetText(BagCountText(BlindBag_GameConfig::GET_MORE_BAG_COUNT));
    BlindBag_OpenPopup(Grey, PopupBody, kOfferTimes);
}

void BlindBag_SuggestBuyPopup::ClosePopup() {
    // Declining raises the continue event with true, and only once the dimming has faded; the
    // rewarded path below raises it with false.
    BlindBag_ClosePopup(Grey, PopupBody, kOfferTimes, [] {
        if (auto* gc = BlindBag_GameController::Instance()) gc->OnTryContinueProcess.Raise(true);
    });
}

void BlindBag_SuggestBuyPopup::GetMoreBagOnClick() {
    if (WatchBtn) WatchBtn->Interactable = false;
    auto* ads = framework::AdsManager::Instance();
    if (!ads) {
        OnReward(AdEvent::Success);
        return;
    }
    engine::Ref<BlindBag_SuggestBuyPopup> self(this);
    ads->ShowReward(
        [self](AdEvent result) {
            if (self) self->OnReward(result);
        },
        Placement("_MoreBag"));
}

void BlindBag_SuggestBuyPopup::OnReward(AdEvent result) {
    if (result == AdEvent::Success) {
        engine::Ref<BlindBag_SuggestBuyPopup> self(this);
        // The bags are added when the fade ends, 0.6 s after the reward, so they fly in over an
        // uncovered board. The controller is then told to go on 2 s later, which gives the counter
        // time to start climbing: its first step comes 0.2 + 1 = 1.2 s after the bags are added.
        BlindBag_ClosePopup(Grey, PopupBody, kOfferTimes, [self] {
            auto* gc = BlindBag_GameController::Instance();
            // The popup itself is needed for the delayed call, so if it is gone neither the bags
            // nor the continue event are sent.
            if (!gc || !self) return;
            gc->OnAddNewBags.Raise(BlindBag_GameConfig::GET_MORE_BAG_COUNT);
            self->Invoke(2, [] {
                if (auto* c = BlindBag_GameController::Instance()) c->OnTryContinueProcess.Raise(false);
            });
        });
    }
    if (WatchBtn) WatchBtn->Interactable = true;
}

// ---- the end of a round -----------------------------------------------------------------

void BlindBag_EndGamePopup::Start() {
    Hide(Grey);
    if (PopupBody) PopupBody->gameObject()->SetActive(false);
    if (TapToCloseCloseBtn)
        subs_.Add(TapToCloseCloseBtn->OnClick, this, &BlindBag_EndGamePopup::ClosePopup);
    if (auto* gc = BlindBag_GameController::Instance())
        subs_.Add(gc->OnSHowPopupEndGame, this, &BlindBag_EndGamePopup::OpenPopup);
}

void BlindBag_EndGamePopup::OpenPopup(int toys, int collections) {
    auto* gc = BlindBag_GameController::Instance();
    // The coins are paid on opening, one per toy, so the payout does not depend on the closing tap
    // or on the ad.
    if (gc) gc->AddMoney(toys);
    open_ = true;
    if (ToyGottenText) ToyGottenText->SetText("x" + std::to_string(toys));
    // The collection block shows only when at least one special toy was found; its pictures are
    // left untouched otherwise.
    if (CollectionGottenGameObj) CollectionGottenGameObj->SetActive(collections > 0);
    if (collections > 0) {
        auto* cat = BlindBag_StyleCollections::Instance();
        const Style s = gc ? gc->SpecialStyle : Style::None;
        if (CollectionGottenImage) {
            CollectionGottenImage->SetSprite(cat ? cat->GetSpecialSprite(s) : nullptr);
            CollectionGottenImage->SetNativeSize();
        }
        if (CollectionGlowGottenImage) {
            CollectionGlowGottenImage->SetSprite(cat ? cat->GetGlowSprite(s) : nullptr);
            CollectionGlowGottenImage->SetNativeSize();
        }
        if (CollectionGlowShiningGottenImage) {
            CollectionGlowShiningGottenImage->SetSprite(cat ? cat->GetGlowShinningSprite(s) : nullptr);
            // Safe to repeat each round: the spin kills the previous one before starting, so turns
            // do not add up.
            BlindBag_Spin(CollectionGlowShiningGottenImage->transform(), 6);
        }
        if (CollectionGottenText) CollectionGottenText->SetText("x" + std::to_string(collections));
    }
    if (Rewards) Rewards->SetLocalScale({1, 1, 1});
    BlindBag_OpenPopup(Grey, PopupBody, kOfferTimes);
}

void BlindBag_EndGamePopup::ClosePopup() {
    // One payout closes once, however many taps land while it goes.
    if (!open_) return;
    // Cleared before the ad is requested, so further taps during the ad or the fade return above.
    // OpenPopup sets it again for the next round.
    open_ = false;
    auto* ads = framework::AdsManager::Instance();
    if (!ads) {
        Closing();
        return;
    }
    engine::Ref<BlindBag_EndGamePopup> self(this);
    // The result is ignored: whatever the ad reports, the popup closes.
    ads->ShowInterstitial(
        [self](AdEvent) {
            if (self) self->Closing();
        },
        Placement("_Claim"));
}

void BlindBag_EndGamePopup::Closing() {
    // Notices and currency are refreshed before the close is announced, both after the dimming has
    // gone.
    BlindBag_ClosePopup(Grey, PopupBody, kOfferTimes, [] {
        auto* gc = BlindBag_GameController::Instance();
        if (!gc) return;
        gc->OnUpdateNotiAndCurrency.Raise();
        gc->OnCloseEndPopup.Raise();
    });
}

// ---- the rules --------------------------------------------------------------------------

void BlindBag_RulePopup::Start() {
    if (OpenBtn) subs_.Add(OpenBtn->OnClick, this, &BlindBag_RulePopup::OpenPopup);
    if (CloseBtn) subs_.Add(CloseBtn->OnClick, this, &BlindBag_RulePopup::HidePopup);
}

void BlindBag_RulePopup::OpenPopup() {
    BlindBag_OpenPopup(Grey, PopupRect, kWishTimes);
    if (!Content) return;
    engine::RectTransform* content = Content;
    // Waits until the body has fully grown, 0.2 + 0.2 = 0.4 s, then slides the content to its zero
    // position in 0.1 s. The call is given the content as its target and captures only that
    // pointer, not the popup.
    Tween::DelayedCall(kWishTimes.GrowAfter + kWishTimes.Grow, [content] {
        Tween::AnchorPosY(content, 0, 0.1f);
    }).SetTarget(content);
}

void BlindBag_RulePopup::HidePopup() {
    BlindBag_ClosePopup(Grey, PopupRect, kWishTimes);
}

// ---- the bag counter --------------------------------------------------------------------

void BlindBag_GetNewBagEffect::Start() {
    if (NumberOfBag) NumberOfBag->SetText("x0");
    if (PlusBag) PlusBag->transform()->SetLocalScale({0, 0, 1});
    RemainedBagCount = 0;
    if (BagPrefab) {
        // The pictures of one batch made up front (a batch flies from every spot at most).
        std::vector<engine::GameObject*> made;
        // All pictures are taken before any is given back; returning each one straight away could
        // let the pool hand out the same picture again and leave just one made.
        for (size_t i = 0; i < PlaceSpawnBags.size(); ++i)
            made.push_back(framework::PoolingSystem::Spawn(BagPrefab));
        for (engine::GameObject* g : made) framework::PoolingSystem::Despawn(g);
    }
    if (auto* gc = BlindBag_GameController::Instance()) {
        subs_.Add(gc->OnInitRemainedBags, this, &BlindBag_GetNewBagEffect::DelayAddNewBag);
        subs_.Add(gc->OnAddNewBags, this, &BlindBag_GetNewBagEffect::AddBags);
        subs_.Add(gc->OnUseBags, this, &BlindBag_GetNewBagEffect::UseBags);
    }
}

// The opening stock waits 0.3 s longer than bags added later, 0.5 s in all before the first
// picture appears, because the wish popup is still closing.
void BlindBag_GetNewBagEffect::DelayAddNewBag(int n) {
    Invoke(0.3f, [this, n] { AddBags(n); });
}

void BlindBag_GetNewBagEffect::AddBags(int n) {
    Invoke(0.2f, [this, n] { FlyBags(n); });
}

void BlindBag_GetNewBagEffect::FlyBags(int n) {
    // Zero or fewer bags do nothing, which also keeps CountUp from dividing by zero.
    if (n <= 0) return;
    const int spots = static_cast<int>(PlaceSpawnBags.size());
    const int m = std::min(n, spots);
    for (int i = 0; i < m && BagPrefab; ++i) {
        // When there are fewer bags than spots, the last spots are used: with 10 spots and 3 bags,
        // m is 3 and the spots are 7, 8 and 9. With more bags than spots each spot sends one
        // picture.
        engine::Transform* spot = PlaceSpawnBags[spots - m + i];
        engine::GameObject* pic = framework::PoolingSystem::Spawn(BagPrefab);
        engine::Transform* t = pic->transform();
        t->SetParent(spot, false);
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale({0, 0, 1});
        // Starts are spread over less than a second whatever the batch size: 4 pictures start at
        // 0, 0.25, 0.5 and 0.75 s.
        const float at = static_cast<float>(i) / static_cast<float>(m);
        Tween::Scale(t, 1.0f, 0.3f).SetDelay(at);
        if (Destination) Tween::Move(t, Destination->Position(), 0.4f).SetDelay(at + 0.8f);
        engine::Ref<engine::GameObject> ref(pic);
        // The shrink starts and ends 0.01 s after the move (at + 1.21 s against at + 1.2 s), so
        // the picture goes back to the pool after its flight is over.
        Tween::Scale(t, 0.0f, 0.4f).SetDelay(at + 0.81f).OnComplete([this, ref] {
            BlindBag_PlayEffect(SoundEfx);
            if (ref) framework::PoolingSystem::Despawn(ref.Get());
        });
    }
    // Counts every bag, including those that got no picture.
    StartCoroutine(CountUp(n));
    if (PlusBag) {
        PlusBag->SetText("+" + std::to_string(n));
        engine::Transform* p = PlusBag->transform();
        // An earlier batch's pending shrink would otherwise hide the new label too soon.
        Tween::Kill(p);
        Tween::Scale(p, 1.0f, 0.2f);
        Tween::Scale(p, 0.0f, 0.2f).SetDelay(0.8f);
    }
}

// Waits 1 s, about when the first picture nears the counter, then spreads the n steps over one
// more second: for 30 bags, a step every 1/30 s.
engine::Routine BlindBag_GetNewBagEffect::CountUp(int n) {
    co_await engine::Wait(1);
    for (int i = 0; i < n; ++i) {
        AddNumberOfBag(true);
        co_await engine::Wait(1.0f / static_cast<float>(n));
    }
}

void BlindBag_GetNewBagEffect::UseBags() {
    AddNumberOfBag(false);
}

// The count changes at once, even with no label; the label follows 0.1 s later, at the peak of its
// bump. It reads the count at that time, so quick steps show the latest value.
void BlindBag_GetNewBagEffect::AddNumberOfBag(bool add) {
    RemainedBagCount += add ? 1 : -1;
    if (!NumberOfBag) return;
    engine::Transform* t = NumberOfBag->transform();
    Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    Tween::Scale(t, 1.4f, 0.1f).OnComplete([t] { Tween::Scale(t, 1.0f, 0.1f); });
    // Timed separately from the bump, because the next step may kill that tween before it
    // completes.
    Invoke(0.1f, [this] {
        if (NumberOfBag) NumberOfBag->SetText(BagCountText(RemainedBagCount));
    });
}

// ---- the bottom inset -------------------------------------------------------------------

void BlindBag_BottomFitBanner::Start() {
    engine::RectTransform* r = RectTransform ? RectTransform : gameObject()->rectTransform();
    if (!r) return;
    float h = 0;
    // Measured once at start, so a later change in banner height is not followed. Without an ads
    // manager, or with a negative height, the inset is 0.
    if (auto* ads = framework::AdsManager::Instance()) h = ads->GetBannerHeightInCanvasPixel(1080);
    if (h < 0) h = 0;
    r->SetOffsetMin({0, h});
    r->SetOffsetMax({0, 0});
}

}  // namespace games
