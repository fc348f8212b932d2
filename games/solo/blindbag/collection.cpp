/*
 * Runs the collection side of a round and of the book through events of BlindBag_GameController,
 * which answers for the money and the piece counts. OnRollingCollection makes the roller pick a
 * wished toy or give up, and either way the continuation it was handed gets called, so the round
 * can go on. OpenShowroom brings up the showroom; closing it either resumes the round or moves on
 * to the next new piece. The book drives its cells directly: it hands them styles and a click
 * handler and refreshes them after a purchase.
 */
#include "games/solo/blindbag/collection.h"

#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/solo/blindbag/controller.h"
#include "games/solo/blindbag/popup_look.h"

namespace games {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vector2;
using Style = BlindBag_ToyStyle;

namespace {
// A selection glow fading on or off; turned on it pops.
void FadeGlow(engine::Image* glow, bool on) {
    if (!glow) return;
    // The old fade goes first, so that a quick change from on to off does not leave two tweens
    // pulling at the same alpha.
    Tween::Kill(glow);
    Tween::Fade(glow, on ? 1.0f : 0.0f, 0.2f);
    if (!on) return;
    engine::Transform* t = glow->transform();
    Tween::Kill(t);
    // The pop starts from 1 even if an earlier one was cut short. Its two yoyo loops of 0.2 s go
    // to 1.1 and back, so it ends at 1 again.
    t->SetLocalScale({1, 1, 1});
    Tween::Scale(t, 1.1f, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}
const BlindBag_PopupTimes kBookTimes{0.7f, 0.3f, 0.2f, 0.2f, 0.2f, 0.3f, 0.2f};
const BlindBag_PopupTimes kShowroomTimes{0.6f, 0.3f, -1, 0, 0.3f, 0.3f, 0.3f};
}  // namespace

// ---- the roller -------------------------------------------------------------------------

void BlindBag_CollectionRoller::Start() {
    if (auto* gc = BlindBag_GameController::Instance()) {
        subs_.Add(gc->OnRollingCollection, this, &BlindBag_CollectionRoller::Roll);
        subs_.Add(gc->OnChooseSpecial, this, &BlindBag_CollectionRoller::ResetCurrentCollected);
        subs_.Add(gc->OnCollectToyInGame, this, &BlindBag_CollectionRoller::OnCollectToyInGame);
    }
    Breathe();
    if (GlowShining) GlowShining->SetLocalScale({0, 0, 1});
    if (Glow) Glow->SetActive(false);
}

// Sways without end between normal size and a slightly narrower, taller one. Roll kills this tween
// for its own bounce on the same transform, so it has to be started again when the bounce ends.
void BlindBag_CollectionRoller::Breathe() {
    engine::Transform* t = transform();
    Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    Tween::Scale(t, engine::Vector3(0.98f, 1.03f, 1), 0.8f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

// A stage past the end of the list, or one without a sprite, leaves the present icon in place. The
// stage must not be negative.
void BlindBag_CollectionRoller::SetIcon(int stage) {
    if (RollingIcon && stage < static_cast<int>(Sprites.size()) && Sprites[stage])
        RollingIcon->SetSprite(Sprites[stage]);
}

void BlindBag_CollectionRoller::ResetCurrentCollected(Style) {
    CurrentCollected = 0;
    SetIcon(0);
}

void BlindBag_CollectionRoller::OnCollectToyInGame(int count) {
    CurrentCollected += count;
    // The stage is tested with the count already added, as the game has always shown it:
    // each icon arrives one toy before its limit.
    const int c = CurrentCollected;
    // With toys coming one at a time and a limit of 30: at 28 the sum is 29 and nothing happens,
    // at 29 it is 30 and the icon changes, at 30 the first half fails. So the change comes once.
    if (c < UnlockLimit1 && c + count >= UnlockLimit1) {
        SetIcon(1);
    } else if (c < UnlockLimit2 && c + count >= UnlockLimit2) {
        SetIcon(2);
    } else if (c < UnlockLimit3 && c + count >= UnlockLimit3) {
        SetIcon(3);
        if (Glow) Glow->SetActive(true);
    }
}

// Picks among the opened wished toys without a mark, then animates. The continuation runs at once
// on a failed roll, and after the mark has landed on a successful one.
void BlindBag_CollectionRoller::Roll(std::function<void()> continuation) {
    auto* gc = BlindBag_GameController::Instance();
    candidates_.clear();
    for (BlindBag_BagCell* cell : BagCells) {
        BlindBag_BlindBag* bag = cell->BagInside;
        if (!bag || !bag->IsOpened() || !bag->Toy) continue;
        // A toy that already carries a mark is passed over, so it cannot be given a second one.
        if (gc && bag->Toy->Style == gc->SpecialStyle && !bag->Toy->MarkAsCollection)
            candidates_.push_back(cell);
    }
    const float draw = engine::Random::Value();
    // A candidate is needed in any case. The last condition ignores the draw: a player who has no
    // piece yet wins as soon as IsTimeToSpecialSpawnMark is set.
    const bool success =
        gc && !candidates_.empty() &&
        (draw < BlindBag_GameConfig::COLLECTION_ROLLING_RATE ||
         (gc->IsNewUserotGetCollection() && gc->IsTimeToSpecialSpawnMark));
    if (success) {
        if (Glow) Glow->SetActive(true);
        if (GlowShining) {
            GlowShining->SetLocalScale({1, 1, 1});
            BlindBag_Spin(GlowShining, 6);
        }
    } else if (continuation) {
        // A failed roll lets the caller go on before Roll returns; the bounce below is then only
        // for show.
        continuation();
    }

    // Success implies a non-empty list, so the range has at least one index; three candidates give
    // 0, 1 or 2.
    BlindBag_BagCell* chosen =
        success ? candidates_[engine::Random::Range(0, static_cast<int>(candidates_.size()))]
                : nullptr;
    // The bag and its toy are looked up only after the bounce, when the cell may be gone, so the
    // lambda holds a Ref and not the bare pointer.
    engine::Ref<BlindBag_BagCell> chosenRef(chosen);
    engine::Transform* t = transform();
    Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    // Four loops of 0.3 s take 1.2 s. An even number of yoyo loops ends at normal size, where the
    // breathing takes over without a jump.
    Tween::Scale(t, engine::Vector3(0.9f, 1.2f, 1), 0.3f)
        .SetLoops(4, LoopType::Yoyo)
        .OnComplete([this, success, chosenRef, continuation] {
            Breathe();
            if (!success) return;
            auto* c = BlindBag_GameController::Instance();
            // From here on the player no longer counts as new, so later rolls depend on the draw.
            if (c) c->SetNewUserGotCollection();
            BlindBag_PlayEffect(SpawnMarkSound);
            BlindBag_Toy* toy = chosenRef && chosenRef->BagInside ? chosenRef->BagInside->Toy : nullptr;
            if (!toy || !CollectionMarkPrefab || !toy->MarkHolder) {
                // The toy went away under the roll: the round still goes on, once.
                if (continuation) continuation();
                return;
            }
            engine::GameObject* mark = framework::PoolingSystem::Spawn(
                CollectionMarkPrefab, transform()->Position(), engine::Quaternion::identity());
            engine::Transform* m = mark->transform();
            // The mark starts at the roller but becomes a child of the toy's holder before it
            // moves, so the flight to local zero below ends on the holder.
            m->SetParent(toy->MarkHolder, true);
            m->SetLocalScale({0, 0, 1});
            engine::Ref<BlindBag_Toy> toyRef(toy);
            // The mark grows for 0.7 s, flies for 0.3 s and rests for 0.4 s. Together with the 1.2
            // s bounce this puts the continuation 2.6 s after the roll.
            Tween::Scale(m, 2.0f, 0.7f).OnComplete([this, m, toyRef, continuation] {
                Tween::Scale(m, 1.0f, 0.3f);
                Tween::LocalMove(m, {0, 0, 0}, 0.3f).OnComplete([this, toyRef, continuation] {
                    // The toy is marked on landing, before the continuation, so a roll started by
                    // the round going on already sees it as taken.
                    if (toyRef) toyRef->MarkToCollection();
                    Invoke(0.4f, [continuation] {
                        if (continuation) continuation();
                    });
                    // Counted from the landing, like the wait above, so the glow lasts 0.6 s
                    // longer than the continuation's wait.
                    Invoke(1.0f, [this] {
                        if (GlowShining) {
                            Tween::Kill(GlowShining);
                            GlowShining->SetLocalScale({0, 0, 1});
                        }
                        // With fewer than 50 toys collected the glow was lit for this roll alone
                        // and goes off; from 50 on it is left as it is.
                        if (Glow && CurrentCollected < UnlockLimit2) Glow->SetActive(false);
                    });
                });
            });
        });
}

// ---- the showroom -----------------------------------------------------------------------

engine::Image* BlindBag_Showroom::GreyImage() const {
    return Grey ? Grey->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void BlindBag_Showroom::Start() {
    if (auto* gc = BlindBag_GameController::Instance())
        subs_.Add(gc->OpenShowroom, this, &BlindBag_Showroom::OpenPopup);
    if (Grey) subs_.Add(Grey->OnClick, this, &BlindBag_Showroom::ClosePopup);
}

// May be called for one piece after another, so everything a former showing left running is
// stopped and reset before the new sprites go in.
void BlindBag_Showroom::OpenPopup(Style style, bool isShowInGame) {
    IsShowInGame = isShowInGame;
    CanClose = false;
    BlindBag_OpenPopup(GreyImage(), PopupBody, kShowroomTimes);
    auto* cat = BlindBag_StyleCollections::Instance();
    // The toy's glow pulses without end once shown. Left alive, that tween would fight the new one
    // over the scale.
    for (engine::Component* c : {static_cast<engine::Component*>(GlowShinning),
                                 static_cast<engine::Component*>(ToyGlow)})
        if (c) {
            Tween::Kill(c->transform());
            c->transform()->SetLocalScale({0, 0, 1});
        }
    if (SpakleEffect) {
        Tween::Kill(SpakleEffect);
        SpakleEffect->SetLocalScale({0, 0, 1});
    }
    if (ToyImage) {
        ToyImage->SetSprite(cat ? cat->GetSpecialSprite(style) : nullptr);
        ToyImage->SetNativeSize();
    }
    if (ToyGlow) {
        ToyGlow->SetSprite(cat ? cat->GetGlowSprite(style) : nullptr);
        ToyGlow->SetNativeSize();
        engine::Transform* g = ToyGlow->transform();
        // Grows from 0 to 1.6 first, and only then begins the endless pulse between 1.6 and 1.7.
        Tween::Scale(g, 1.6f, 0.4f).OnComplete([g] {
            Tween::Scale(g, 1.7f, 0.8f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        });
    }
    if (GlowShinning) {
        GlowShinning->SetSprite(cat ? cat->GetGlowShinningSprite(style) : nullptr);
        BlindBag_Spin(GlowShinning->transform(), 6);
        GlowShinning->transform()->SetLocalScale({0, 0, 1});
        Tween::Scale(GlowShinning->transform(), 1.6f, 0.3f).SetDelay(0.3f);
    }
    engine::Ref<BlindBag_Showroom> self(this);
    if (SpakleEffect) {
        // The sparkle is the last thing to arrive, 0.3 s of delay and 0.3 s of growth, so its end
        // is what allows closing, 0.6 s after opening.
        Tween::Scale(SpakleEffect, 1.0f, 0.3f).SetDelay(0.3f).OnComplete([self] {
            if (self) self->CanClose = true;
        });
    } else {
        // With no sparkle there is no tween to wait for, and the popup would otherwise never
        // close.
        CanClose = true;
    }
}

void BlindBag_Showroom::ClosePopup() {
    if (!CanClose) return;
    // A second tap during the closing animation stops at the check above, so the callback and the
    // events it raises come once per showing.
    CanClose = false;
    engine::Image* grey = GreyImage();
    if (grey) grey->RaycastTarget = false;
    engine::Ref<BlindBag_Showroom> self(this);
    BlindBag_ClosePopup(grey, PopupBody, kShowroomTimes, [self, grey] {
        if (!self) return;
        // Taps were switched off for the closing; they must be back on before the next showing,
        // which may start a few lines below.
        if (grey) grey->RaycastTarget = true;
        auto* gc = BlindBag_GameController::Instance();
        if (!gc) return;
        // Opened by the round, the popup was holding it up: the round is told to go on and no
        // further piece is shown here.
        if (self->IsShowInGame) {
            gc->OnTryContinueProcess.Raise(false);
            return;
        }
        // Asking also takes the piece off the new ones, so each is shown once and the chain of
        // showings ends at None.
        const Style next = gc->GetNewCollectionToShow();
        if (next != Style::None) {
            gc->OpenShowroom.Raise(next, false);
            gc->OnUpdateCollections.Raise();
        }
    });
}

// ---- a cell of the book -----------------------------------------------------------------

void BlindBag_CollectionCell::Start() {
    // The flag and the glow's alpha must agree at the start, because UpdateGlow does nothing when
    // the flag already has the wanted value.
    IsOn = false;
    if (Glow) Glow->SetColor(Glow->GetColor().WithAlpha(0));
    if (TapController) {
        subs_.Add(TapController->OnTouching, this, &BlindBag_CollectionCell::TryClick);
        subs_.Add(TapController->OnStartTouching, this, &BlindBag_CollectionCell::TryDoubleClick);
    }
}

void BlindBag_CollectionCell::InitSelf(Style style) {
    CurrentStyle = style;
    auto* cat = BlindBag_StyleCollections::Instance();
    if (ToyImage) {
        ToyImage->SetSprite(cat ? cat->GetSpecialSprite(style) : nullptr);
        ToyImage->SetNativeSize();
    }
    if (ToyGlowImage) {
        ToyGlowImage->SetSprite(cat ? cat->GetGlowSprite(style) : nullptr);
        ToyGlowImage->SetNativeSize();
    }
    UpdateSelf();
}

// A style with no piece, or a missing controller, gives 0: the count is hidden and the lock image
// shown. Three pieces read "x3".
void BlindBag_CollectionCell::UpdateSelf() {
    auto* gc = BlindBag_GameController::Instance();
    const int n = gc ? gc->GetCollectionCount(CurrentStyle) : 0;
    if (Count) {
        Count->gameObject()->SetActive(n > 0);
        if (n > 0) Count->SetText("x" + std::to_string(n));
    }
    if (UnlockImage) UnlockImage->SetActive(n <= 0);
}

void BlindBag_CollectionCell::TryClick(Vector2 position) {
    if (BlindBag_RectHolds(gameObject()->rectTransform(), position) && OnClick) OnClick(CurrentStyle);
}

void BlindBag_CollectionCell::TryDoubleClick(Vector2 position) {
    auto* gc = BlindBag_GameController::Instance();
    // A style without a piece leaves before the time is stored, so a tap made then cannot be the
    // first half of a double tap.
    if (!gc || gc->GetCollectionCount(CurrentStyle) < 1) return;
    if (!BlindBag_RectHolds(gameObject()->rectTransform(), position)) return;
    const float now = engine::Time::Now();
    // Touches at 1.00 s and 1.15 s are 0.15 s apart and open the showroom; at 1.00 s and 1.25 s
    // they do not.
    if (now - TimeClick < 0.2f) gc->OpenShowroom.Raise(CurrentStyle, false);
    TimeClick = now;
}

void BlindBag_CollectionCell::UpdateGlow(bool on) {
    if (IsOn == on) return;
    IsOn = on;
    FadeGlow(Glow, on);
}

// ---- the book ---------------------------------------------------------------------------

void BlindBag_CollectionPopup::Start() {
    if (auto* gc = BlindBag_GameController::Instance()) {
        subs_.Add(gc->OnOpenCollectionPopup, this, &BlindBag_CollectionPopup::OpenPopup);
        // OpenPopup refreshes the cells only when there is no new piece to show. This second
        // handler brings them up to date in the other case too.
        subs_.Add(gc->OnOpenCollectionPopup, this, &BlindBag_CollectionPopup::UpdateCells);
    }
    if (UnlockBtn) subs_.Add(UnlockBtn->OnClick, this, &BlindBag_CollectionPopup::Unlock);
    if (CloseBtn) subs_.Add(CloseBtn->OnClick, this, &BlindBag_CollectionPopup::HidePopup);
    auto* cat = BlindBag_StyleCollections::Instance();
    for (size_t i = 0; i < Cells.size(); ++i) {
        // Cells and catalogue are matched by index; a cell beyond the catalogue keeps the style
        // None.
        if (cat && i < cat->ToyStyles.size()) Cells[i]->InitSelf(cat->ToyStyles[i].Style);
        Cells[i]->OnClick = [this](Style s) { OnOneCellChosen(s); };
    }
    if (UnlockBtn) UnlockBtn->gameObject()->SetActive(false);
}

void BlindBag_CollectionPopup::RefreshPrice() {
    auto* gc = BlindBag_GameController::Instance();
    if (!gc) return;
    const bool enough = gc->GetMoneyCount() >= BlindBag_GameConfig::COLLECTION_COST;
    if (CurrentMoneyTxt) {
        CurrentMoneyTxt->SetText(gc->GetMoneyString());
        CurrentMoneyTxt->SetColor(enough ? ColorEnough : ColorNotEnough);
    }
    if (UnlockBtn)
        if (auto* img = UnlockBtn->gameObject()->GetComponent<engine::Image>()) {
            const engine::SpritePtr& s = enough ? BtnEnough : BtnNotEnough;
            if (s) img->SetSprite(s);
        }
    if (MoneyNeedTxt) MoneyNeedTxt->SetText(std::to_string(BlindBag_GameConfig::COLLECTION_COST));
}

// Opens the showroom on the next new piece, if there is one. The flag lets a caller that refreshes
// the cells itself avoid doing it twice.
void BlindBag_CollectionPopup::ShowNextNew(bool refreshWhenNone) {
    auto* gc = BlindBag_GameController::Instance();
    if (!gc) return;
    const Style next = gc->GetNewCollectionToShow();
    if (next == Style::None) {
        if (refreshWhenNone) UpdateCells();
        return;
    }
    gc->OpenShowroom.Raise(next, false);
    gc->OnUpdateCollections.Raise();
}

void BlindBag_CollectionPopup::OpenPopup() {
    BlindBag_OpenPopup(Grey, PopupRect, kBookTimes);
    RefreshPrice();
    ShowNextNew(true);
}

void BlindBag_CollectionPopup::HidePopup() {
    BlindBag_ClosePopup(Grey, PopupRect, kBookTimes);
}

void BlindBag_CollectionPopup::UpdateCells() {
    for (auto* c : Cells) c->UpdateSelf();
}

void BlindBag_CollectionPopup::OnOneCellChosen(Style style) {
    // Choosing the same style again is silent, which also keeps the repeated call from Unlock
    // quiet.
    if (style != CurrentChosen) BlindBag_PlayEffect(PickSound);
    CurrentChosen = style;
    for (auto* c : Cells) c->UpdateGlow(c->CurrentStyle == style);
    auto* gc = BlindBag_GameController::Instance();
    if (UnlockBtn) UnlockBtn->gameObject()->SetActive(gc && gc->GetCollectionCount(style) <= 0);
    RefreshPrice();
}

void BlindBag_CollectionPopup::Unlock() {
    auto* gc = BlindBag_GameController::Instance();
    // A refused payment ends here with nothing collected and the popup unchanged.
    if (!gc || !gc->OnBuyCollection(BlindBag_GameConfig::COLLECTION_COST)) return;
    gc->OnCollectNewSpecial(CurrentChosen);
    ShowNextNew(false);
    UpdateCells();
    // Chosen again now that the count is above 0, which hides the unlock button and shows the
    // money left.
    OnOneCellChosen(CurrentChosen);
    gc->OnUpdateNotiAndCurrency.Raise();
}

}  // namespace games
