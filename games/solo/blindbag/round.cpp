/*
 * Runs a round as a loop driven by events and timers. Start subscribes to the game controller's
 * events; SpawnBags fills the free cells and hands each bag a callback to OnOneBagOpen. Once no
 * bag on the board is closed, that method takes the first reward that CheckConditionReward finds,
 * adds its bags to the stock and lets ScoreCells clear the cells, whose completion leads back to
 * OnOneBagOpen. RemainedBagCount and each cell's BagInside are the state they share, so a cell
 * must be freed before the next check or deal looks at it.
 */
#include "games/solo/blindbag/round.h"

#include <array>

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
using Reward = BlindBag_RewardType;
using Style = BlindBag_ToyStyle;

namespace {
// Grows the object to the given scale and back to 1, each way taking the given time. The running
// tween is killed and the scale reset first, so a pop that interrupts another starts from 1 and
// not from a half-grown size.
void Pop(engine::Component* c, float to, float each) {
    if (!c) return;
    engine::Transform* t = c->transform();
    Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    Tween::Scale(t, to, each).OnComplete([t, each] { Tween::Scale(t, 1.0f, each); });
}
// A missing sprite leaves the present picture in place. Whether the button takes clicks is not
// touched here.
void SetPicture(engine::Button* b, const engine::SpritePtr& sprite) {
    if (!b || !sprite) return;
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->SetSprite(sprite);
}
std::string CurrentGame() {
    auto* gm = framework::GameManager::Instance();
    return gm ? gm->CurrentGame : std::string();
}
}  // namespace

// The subscriptions are made once, here, so the game controller has to exist by now or the round
// never hears its events.
void BlindBag_RoundController::Start() {
    if (auto* gc = BlindBag_GameController::Instance()) {
        subs_.Add(gc->OnChooseSpecial, this, &BlindBag_RoundController::SetupSpecialToy);
        subs_.Add(gc->OnInitRemainedBags, this, &BlindBag_RoundController::SetupInitBagsCount);
        subs_.Add(gc->OnGetReward, this, &BlindBag_RoundController::OnNoti);
        subs_.Add(gc->OnAddNewBags, this, &BlindBag_RoundController::OnAddBags);
        subs_.Add(gc->OnTryContinueProcess, this, &BlindBag_RoundController::TryContinueProcess);
        subs_.Add(gc->OnUpdateNotiAndCurrency, this,
                  &BlindBag_RoundController::OnUpdateNotiAndCurrency);
        subs_.Add(gc->OnOpenWishingPopup, this, &BlindBag_RoundController::OnOpenWishingPopup);
        subs_.Add(gc->OnStartGame, this, &BlindBag_RoundController::OnStartGame);
        subs_.Add(gc->OnEndGame, this, &BlindBag_RoundController::OnEndGame);
        subs_.Add(gc->OnCloseEndPopup, this, &BlindBag_RoundController::OnCloseEndGamePopup);
        if (AmountOfMoney) AmountOfMoney->SetText(gc->GetMoneyString());
    }
    WarmPools();
    ResetToyCounter();
    if (BoardGlow) {
        BoardGlow->SetColor(BoardGlow->GetColor().WithAlpha(0));
        // The resting size is kept before any glow has run; LightBoardGlow goes back to it before
        // each pulse.
        StartDeltaSizeGlow = BoardGlow->gameObject()->rectTransform()->SizeDelta();
    }
    if (NumberOfBuyMoreBags)
        NumberOfBuyMoreBags->SetText(BagCountText(BlindBag_GameConfig::GET_MORE_BAG_COUNT));
    // Only the picture is locked: the button still takes clicks, and with no style chosen yet a
    // click opens the wishing popup.
    SetStartLocked(true);
    CanClickStartBtn = false;
    SetGetMoreLocked(true);
    ShrinkHand();
    if (StartBtn) subs_.Add(StartBtn->OnClick, this, &BlindBag_RoundController::OnStartClick);
    if (GetMoreBag)
        subs_.Add(GetMoreBag->OnClick, this, &BlindBag_RoundController::GetMoreBagOnClick);
    if (OpenCollection)
        subs_.Add(OpenCollection->OnClick, this, &BlindBag_RoundController::OnOpenCollection);
}

// Works in three stages because each prefab is found on the object made before it: the bag names
// its toy, the toy its sparkle. All n objects of a stage are spawned before one is given back;
// returning each at once would let the pool hand out the same object again. Ten cells give n = 12.
void BlindBag_RoundController::WarmPools() {
    // A board's worth of bags, toys and sparkles made up front, so a deal, an opening or
    // a scoring reuses them instead of building objects mid-round.
    const int n = static_cast<int>(BagCells.size()) + 2;
    if (!BagPrefab) return;
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < n; ++i) made.push_back(framework::PoolingSystem::Spawn(BagPrefab));
    auto* bag = made.empty() ? nullptr : made.front()->GetComponent<BlindBag_BlindBag>();
    const engine::Prefab toy = bag ? bag->ToyPrefab : engine::Prefab{};
    for (engine::GameObject* g : made) framework::PoolingSystem::Despawn(g);
    made.clear();
    if (!toy) return;
    for (int i = 0; i < n; ++i) made.push_back(framework::PoolingSystem::Spawn(toy));
    auto* t = made.front()->GetComponent<BlindBag_Toy>();
    const engine::Prefab sparkle = t ? t->Sparkle : engine::Prefab{};
    for (engine::GameObject* g : made) framework::PoolingSystem::Despawn(g);
    made.clear();
    if (!sparkle) return;
    for (int i = 0; i < n; ++i) made.push_back(framework::PoolingSystem::Spawn(sparkle));
    for (engine::GameObject* g : made) framework::PoolingSystem::Despawn(g);
}

void BlindBag_RoundController::ResetToyCounter() {
    // UpdateNumberOfToy adds one before it shows the count, so starting at -1 ends at 0 and the
    // text reads x0.
    ToyCollected = -1;
    UpdateNumberOfToy();
}

void BlindBag_RoundController::SetStartLocked(bool locked) {
    SetPicture(StartBtn, locked ? StartBtnLockSprite : StartBtnNormalSprite);
}

// Unlike the start button, this one is really switched off while locked.
void BlindBag_RoundController::SetGetMoreLocked(bool locked) {
    SetPicture(GetMoreBag, locked ? GetMoreBagLockSprite : GetMoreBagNormalSprite);
    if (GetMoreBag) GetMoreBag->Interactable = !locked;
}

void BlindBag_RoundController::ShrinkHand() {
    if (!Hand) return;
    Tween::Kill(Hand);
    Tween::Scale(Hand, 0.0f, 0.2f);
}

// The old swing loops without end, so it is killed first, and the angle goes back to 0 because the
// swing starts from the current angle. Interrupted at -12 degrees, it would otherwise move only
// between -12 and -20.
void BlindBag_RoundController::SwingHand() {
    if (!Hand) return;
    Tween::Kill(Hand);
    Hand->SetLocalEulerAngles({0, 0, 0});
    engine::Transform* h = Hand;
    Tween::Scale(h, 1.0f, 0.2f).OnComplete([h] {
        Tween::LocalRotate(h, {0, 0, -20}, 0.3f).SetLoops(-1, LoopType::Yoyo);
    });
}

// ---- before a round ---------------------------------------------------------------------

void BlindBag_RoundController::OnOpenWishingPopup() {
    ResetToyCounter();
    CollectionCollected = 0;
    // Cleared for each new round, so that the offer of more bags can be made again when the stock
    // runs out.
    IsRefuseToBuyMore = false;
    OnCanStart();
    ShrinkHand();
}

// This alone does not let a round start: OnStartClick also asks for IsReadyToStart, which
// SetupSpecialToy sets once a style is chosen.
void BlindBag_RoundController::OnCanStart() {
    CanClickStartBtn = true;
    SetStartLocked(false);
}

void BlindBag_RoundController::SetupSpecialToy(Style style) {
    if (auto* gc = BlindBag_GameController::Instance()) {
        gc->SpecialStyle = style;
        gc->IsReadyToStart = true;
    }
    if (TextNoti) TextNoti->SetText("");
    if (StartTxt) StartTxt->SetText("START");
    SwingHand();
}

void BlindBag_RoundController::SetupInitBagsCount(int count) {
    RemainedBagCount = count;
}

// Only the stock grows. The new bags reach the board at the next SpawnBags, and only where a cell
// is free.
void BlindBag_RoundController::OnAddBags(int count) {
    RemainedBagCount += count;
}

// A click has three outcomes: with no style chosen it opens the wishing popup, with one chosen and
// the start allowed it starts the round, and during a round, when CanClickStartBtn is false, it
// does nothing.
void BlindBag_RoundController::OnStartClick() {
    auto* gc = BlindBag_GameController::Instance();
    if (!gc) return;
    if (!gc->IsReadyToStart)
        gc->OnOpenWishingPopup.Raise();
    else if (CanClickStartBtn)
        gc->StartGame();
}

void BlindBag_RoundController::OnStartGame() {
    SpawnBags();
    CanClickStartBtn = false;
    SetStartLocked(true);
    SetGetMoreLocked(false);
    ShrinkHand();
}

// ---- dealing ----------------------------------------------------------------------------

void BlindBag_RoundController::SpawnBags() {
    auto* gc = BlindBag_GameController::Instance();
    auto* cat = BlindBag_StyleCollections::Instance();
    if (!gc || !BagPrefab) return;
    int k = 0;
    for (BlindBag_BagCell* cell : BagCells) {
        // Cells that still hold a bag are passed over, so the same method serves the first deal
        // and each refill.
        if (cell->BagInside) continue;
        if (RemainedBagCount <= 0) break;
        RemainedBagCount -= 1;
        auto* bag = framework::PoolingSystem::Spawn<BlindBag_BlindBag>(BagPrefab);
        if (!bag) break;
        engine::Transform* t = bag->transform();
        // The bag starts at the centre of the box, without size and upside down, and the tweens
        // below bring it upright and full-sized to its cell.
        t->SetParent(BlindBigBox ? BlindBigBox : transform(), false);
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale({0, 0, 1});
        t->SetLocalEulerAngles({0, 0, 180});

        Style style;
        // A new user's bags follow the script, one step per bag, even when the style is then
        // replaced. Two Goats in a row in the script set IsTimeToSpecialSpawnMark; the second is
        // still dealt as a Goat, and the bags after it get the wished style while the flag is set.
        // LastSpawn keeps the script's style, not the one dealt. When the script is used up, the
        // player becomes an old user and styles are random.
        if (gc->IsNewUser()) {
            const Style s = gc->GetNextScriptStyle();
            if (s == Style::None) {
                gc->SetToOldUser();
                style = cat ? cat->GetRandomToyInfo().Style : Style::Rat;
            } else {
                if (gc->IsTimeToSpecialSpawnMark) {
                    style = gc->SpecialStyle;
                } else if (s == Style::Goat && LastSpawn == Style::Goat) {
                    gc->IsTimeToSpecialSpawnMark = true;
                    style = Style::Goat;
                } else {
                    style = s;
                }
                LastSpawn = s;
            }
        } else {
            style = cat ? cat->GetRandomToyInfo().Style : Style::Rat;
        }
        bag->Init(style);

        const engine::Vector3 to = cell->transform()->Position();
        // Bags leave 0.2 s apart: the third one, k = 2, starts at 0.4 s and lands at 0.8 s.
        const float delay = 0.2f * static_cast<float>(k);
        Tween::Move(t, to, 0.4f).SetDelay(delay).SetEase(Ease::Linear);
        Tween::Scale(t, 1.0f, 0.4f).SetDelay(delay).SetEase(Ease::Linear);
        Tween::LocalRotate(t, {0, 0, 0}, 0.4f).SetDelay(delay).SetEase(Ease::Linear);
        // RemainedBagCount has already dropped, but OnUseBags waits until this bag takes off, so
        // listeners count down in step with the flight.
        Invoke(delay, [this] {
            if (auto* c = BlindBag_GameController::Instance()) c->OnUseBags.Raise();
            BlindBag_PlayEffect(SpawnBagSound);
        });
        // The cell is taken while the bag is still in the air, so another deal cannot use it
        // twice. The bag is closed, which also holds back the reward search.
        cell->BagInside = bag;
        bag->OnOpen = [this] { OnOneBagOpen(); };
        ++k;
    }
}

// ---- the board check --------------------------------------------------------------------

bool BlindBag_RoundController::HoldsToy(const BlindBag_BagCell* cell) const {
    return cell && cell->BagInside && cell->BagInside->IsOpened();
}

// A closed bag reads as None, just like an empty cell, so its style cannot count before it is
// opened. The index is not checked; callers stay below the number of cells.
Style BlindBag_RoundController::StyleAt(int i) const {
    const BlindBag_BagCell* cell = BagCells[i];
    if (!HoldsToy(cell)) return Style::None;
    const BlindBag_Toy* toy = cell->BagInside->Toy;
    return toy ? toy->Style : cell->BagInside->CurrentToyStyle;
}

// Called after each opening and again after each scoring or popup, so it must bear repeated calls
// on the same board. It pays the wished-style bonus first, even while other bags are closed, then
// returns until all are open. After that a single reward is handled per call.
void BlindBag_RoundController::OnOneBagOpen() {
    auto* gc = BlindBag_GameController::Instance();
    if (!gc) return;
    for (BlindBag_BagCell* cell : BagCells) {
        if (!HoldsToy(cell)) continue;
        BlindBag_Toy* toy = cell->BagInside->Toy;
        if (!toy || toy->Style != gc->SpecialStyle || toy->GotReward) continue;
        // Marks the toy as paid; without it, each later opening would pay the bonus for the same
        // toy again.
        toy->GotReward = true;
        gc->OnGetReward.Raise(Reward::Favorite);
        BlindBag_PlayEffect(FavoriteAppearSound);
        gc->OnAddNewBags.Raise(BlindBag_GameConfig::BAG_REWARD_FAVORITE);
    }
    for (BlindBag_BagCell* cell : BagCells)
        if (cell->BagInside && !cell->BagInside->IsOpened()) {
            // A closed bag arms the flag. When the last bag is opened, the first pass clears it
            // and comes back after one second, so the toy can be seen before it is scored. Passes
            // after a scoring find it cleared and go on at once.
            IsDelay = true;
            return;
        }
    if (IsDelay) {
        IsDelay = false;
        Invoke(1, [this] { OnOneBagOpen(); });
        return;
    }
    Reward type = Reward::FullNotClear;
    std::vector<BlindBag_BagCell*> set;
    for (Reward r : PriorityCheck) {
        set = CheckConditionReward(r);
        if (!set.empty()) {
            type = r;
            break;
        }
    }
    // Nothing matched and there is stock left, so the gaps are refilled. On ten filled cells this
    // is not reached: ten different styles make TenUnique, and a repeated one makes at least
    // OnePair.
    if (set.empty()) {
        SpawnBags();
        return;
    }
    gc->OnGetReward.Raise(type);
    const int size = static_cast<int>(set.size());

    if (type == Reward::FullNotClear) {
        if (IsRefuseToBuyMore) {
            gc->EndGame();
            ScoreCells(set, true, [this, size] { AddRangeToy(size); });
            // The popup reads the totals when it fires, so counting must be over by then. At most
            // nine leftovers remain, since ten different ones would be TenUnique: the last lands
            // at 0.8 + 0.3 + 0.5 + 0.5 = 2.1 s and the last count follows at 2.9 s.
            Invoke(4, [this] {
                if (auto* c = BlindBag_GameController::Instance())
                    c->OnSHowPopupEndGame.Raise(ToyCollected, CollectionCollected);
            });
        } else {
            Invoke(0.5f, [] {
                if (auto* c = BlindBag_GameController::Instance()) c->OnAskBuyMoreEndGame.Raise();
            });
        }
        return;
    }

    switch (type) {
        case Reward::OnePair: BlindBag_PlayEffect(MatchSound); break;
        case Reward::ThreeLiner:
        case Reward::FourLiner: BlindBag_PlayEffect(LineSound); break;
        case Reward::TenUnique: BlindBag_PlayEffect(TenUniqueSound); break;
        case Reward::FivePair: BlindBag_PlayEffect(FivePairSound); break;
        default: break;
    }
    // The bags are added before the cells are cleared. A pair found with an empty stock thus
    // leaves one bag to deal, and the next check refills the board instead of ending the round.
    gc->OnAddNewBags.Raise(BlindBag_GameConfig::GetReward(type));

    // This has to be read before ScoreCells, which gives the bags back to the pool. A set counts
    // as one collection even if several of its toys are marked.
    bool won = false;
    for (BlindBag_BagCell* cell : set)
        if (HoldsToy(cell) && cell->BagInside->Toy && cell->BagInside->Toy->MarkAsCollection)
            won = true;
    if (won) CollectionCollected += 1;

    ScoreCells(set, true, [this, size, won] {
        AddRangeToy(size);
        auto* c = BlindBag_GameController::Instance();
        if (!c) return;
        // The callback may be kept by a listener for longer than this component lives, hence the
        // weak check before use.
        auto goOn = [self = engine::Ref<BlindBag_RoundController>(this)] {
            if (self) self->OnOneBagOpen();
        };
        if (won) {
            c->OnCollectNewSpecial(c->SpecialStyle);
            c->OnUpdateNotiAndCurrency.Raise();
            if (c->OpenShowroom.HasListeners())
                c->OpenShowroom.Raise(c->SpecialStyle, true);
            else
                goOn();  // with no showroom to close, nothing else would go on
        } else if (c->OnRollingCollection.HasListeners()) {
            // From here the listener holds the round: it goes on only when goOn is called.
            c->OnRollingCollection.Raise(goOn);
        } else {
            goOn();
        }
    });
}

// Only looks at the board and changes nothing. An empty result means that the reward does not
// apply; otherwise the cells to score come back.
std::vector<BlindBag_BagCell*> BlindBag_RoundController::CheckConditionReward(Reward type) {
    std::vector<BlindBag_BagCell*> out;
    const int n = static_cast<int>(BagCells.size());
    std::array<int, kBlindBagStyleCount> counts{};
    bool allHold = n > 0;
    for (int i = 0; i < n; ++i) {
        const Style s = StyleAt(i);
        if (!BagCells[i]->BagInside) allHold = false;
        if (s != Style::None && static_cast<int>(s) >= 0) ++counts[static_cast<int>(s)];
    }
    // Takes the first line in table order whose cells all show the same style. Other matching
    // lines wait for the next search, when these cells are already free.
    auto lineOf = [&](const std::vector<std::vector<int>>& lines) {
        for (const auto& line : lines) {
            bool ok = true;
            const Style first = line[0] < n ? StyleAt(line[0]) : Style::None;
            for (int i : line)
                if (i >= n || first == Style::None || StyleAt(i) != first) ok = false;
            if (!ok) continue;
            for (int i : line) out.push_back(BagCells[i]);
            return;
        }
    };
    switch (type) {
        case Reward::FullClear: {
            bool empty = true;
            for (auto* c : BagCells)
                if (c->BagInside) empty = false;
            // All the cells are empty here; they are returned because the caller takes an empty
            // list as no reward.
            if (empty && RemainedBagCount == 0) out = BagCells;
            break;
        }
        case Reward::FivePair:
        case Reward::TenUnique: {
            if (!allHold) break;
            bool ok = true;
            for (int i = 0; i < n; ++i) {
                const Style s = StyleAt(i);
                const int c = s == Style::None ? 0 : counts[static_cast<int>(s)];
                // FivePair asks that each style on the board appears at least twice, so 4 + 3 + 3
                // passes as well as five twos. TenUnique asks for exactly one of each.
                if (type == Reward::FivePair ? c < 2 : c != 1) ok = false;
            }
            if (ok) out = BagCells;
            break;
        }
        case Reward::FourLiner: lineOf(_4_Pairs); break;
        case Reward::ThreeLiner: lineOf(_3_Pairs); break;
        case Reward::OnePair:
            // The lowest cells win. Of three equal toys that form no line, the first two are
            // scored and the third stays.
            for (int i = 0; i < n && out.empty(); ++i)
                for (int j = i + 1; j < n; ++j)
                    if (StyleAt(i) != Style::None && StyleAt(i) == StyleAt(j)) {
                        out = {BagCells[i], BagCells[j]};
                        break;
                    }
            break;
        case Reward::FullNotClear:
            if (RemainedBagCount != 0) break;
            for (auto* c : BagCells)
                if (c->BagInside) out.push_back(c);
            break;
        default: break;
    }
    return out;
}

// ---- scoring ----------------------------------------------------------------------------

void BlindBag_RoundController::ScoreCells(const std::vector<BlindBag_BagCell*>& cells, bool,
                                          std::function<void()> completion) {
    const bool ten = cells.size() >= 10;
    // The count is shared by all the callbacks, which run long after this method has returned.
    auto left = std::make_shared<int>(0);
    for (auto* c : cells)
        if (c->BagInside) ++*left;
    if (ten) LightBoardGlow();
    // With no bag to move, as in a full clear, the completion runs before this call returns.
    if (*left == 0) {
        if (completion) completion();
        return;
    }
    const engine::Vector3 counter =
        NumberOfToy ? NumberOfToy->transform()->Position() : transform()->Position();
    int k = 0;
    for (BlindBag_BagCell* cell : cells) {
        BlindBag_BlindBag* bag = cell->BagInside;
        if (!bag) continue;
        const float o = 0.1f * static_cast<float>(k++);
        engine::Transform* t = bag->transform();
        Tween::Kill(t);
        engine::Ref<BlindBag_BagCell> cellRef(cell);
        engine::Ref<BlindBag_BlindBag> bagRef(bag);
        // The cell is freed before the completion runs, because the completion may deal again and
        // needs the space. For a pair, the bags arrive at 1.3 s and 1.4 s, and only the second
        // arrival completes.
        auto arrive = [this, cellRef, bagRef, left, completion] {
            BlindBag_PlayEffect(CollectSound);
            if (bagRef) framework::PoolingSystem::Despawn(bagRef->gameObject());
            if (cellRef) cellRef->BagInside = nullptr;
            if (--*left == 0 && completion) completion();
        };
        Tween::Scale(t, 1.5f, 0.5f).SetDelay(o + 0.3f).OnComplete([t, counter, arrive] {
            Tween::Scale(t, 0.0f, 0.5f);
            Tween::Move(t, counter, 0.5f).OnComplete(arrive);
        });
        if (bag->Toy) bag->Toy->Spark(cell->transform());
        cell->DoSparkle(o + 1.6f, !ten);
    }
}

// The image and its rectangle run separate tweens, so both are stopped and reset. The glow fades
// in over 0.1 s, pulses four times 0.6 s until 2.5 s, and fades out from 2.4 s. An even number of
// yoyo loops ends at the resting size.
void BlindBag_RoundController::LightBoardGlow() {
    if (!BoardGlow) return;
    engine::RectTransform* r = BoardGlow->gameObject()->rectTransform();
    Tween::Kill(BoardGlow);
    Tween::Kill(r);
    r->SetSizeDelta(StartDeltaSizeGlow);
    BoardGlow->SetColor(BoardGlow->GetColor().WithAlpha(0));
    Tween::Fade(BoardGlow, 1, 0.1f);
    Tween::SizeDelta(r, StartDeltaSizeGlow + engine::Vector2(10, 10), 0.6f)
        .SetDelay(0.1f)
        .SetLoops(4, LoopType::Yoyo);
    Tween::Fade(BoardGlow, 0, 0.1f).SetDelay(2.4f);
}

// The first toy counts at once and the others follow every 0.1 s, which is just the length of one
// pop, 0.05 s up and 0.05 s down.
void BlindBag_RoundController::AddRangeToy(int number) {
    for (int i = 0; i < number; ++i) {
        if (i == 0)
            UpdateNumberOfToy();
        else
            Invoke(0.1f * static_cast<float>(i), [this] { UpdateNumberOfToy(); });
    }
}

void BlindBag_RoundController::UpdateNumberOfToy() {
    ToyCollected += 1;
    if (auto* gc = BlindBag_GameController::Instance()) gc->OnCollectToyInGame.Raise(1);
    if (!NumberOfToy) return;
    Pop(NumberOfToy, 1.4f, 0.05f);
    Invoke(0.05f, [this] {
        if (NumberOfToy) NumberOfToy->SetText(BagCountText(ToyCollected));
    });
}

void BlindBag_RoundController::OnNoti(Reward type) {
    if (!TextNoti) return;
    auto* cat = BlindBag_StyleCollections::Instance();
    TextNoti->SetText(
        BlindBag_GameConfig::GetRewardNoti(cat ? cat->Theme : BlindBag_Theme::Zodiac, type));
    Pop(TextNoti, 1.4f, 0.2f);
}

// True makes this the last offer: the next time only leftovers remain with no stock, the round
// ends without asking. If bags were added meanwhile, the check refills the board instead.
void BlindBag_RoundController::TryContinueProcess(bool IsBuyMore) {
    if (IsBuyMore) IsRefuseToBuyMore = true;
    OnOneBagOpen();
}

void BlindBag_RoundController::OnUpdateNotiAndCurrency() {
    auto* gc = BlindBag_GameController::Instance();
    if (AmountOfMoney) {
        Pop(AmountOfMoney, 1.2f, 0.2f);
        Invoke(0.2f, [this] {
            if (auto* c = BlindBag_GameController::Instance())
                AmountOfMoney->SetText(c->GetMoneyString());
        });
    }
    if (NotiNewCollection && gc) NotiNewCollection->SetActive(!gc->NewCollections.empty());
}

// ---- buttons and ends -------------------------------------------------------------------

void BlindBag_RoundController::GetMoreBagOnClick() {
    // Switched off until the result is in, so that a second click cannot ask for another ad.
    // Without an ads manager the bags are given straight away.
    if (GetMoreBag) GetMoreBag->Interactable = false;
    auto* ads = framework::AdsManager::Instance();
    if (!ads) {
        OnRewardGetMoreBag(framework::AdEvent::Success);
        return;
    }
    engine::Ref<BlindBag_RoundController> self(this);
    ads->ShowReward(
        [self](framework::AdEvent result) {
            if (self) self->OnRewardGetMoreBag(result);
        },
        CurrentGame() + "_MoreBag");
}

void BlindBag_RoundController::OnRewardGetMoreBag(framework::AdEvent result) {
    if (result == framework::AdEvent::Success)
        if (auto* gc = BlindBag_GameController::Instance())
            gc->OnAddNewBags.Raise(BlindBag_GameConfig::GET_MORE_BAG_COUNT);
    if (GetMoreBag) GetMoreBag->Interactable = true;
}

void BlindBag_RoundController::OnOpenCollection() {
    if (NotiNewCollection) NotiNewCollection->SetActive(false);
    if (auto* gc = BlindBag_GameController::Instance()) gc->OnOpenCollectionPopup.Raise();
}

void BlindBag_RoundController::OnEndGame() {
    SetGetMoreLocked(true);
}

// Clearing IsReadyToStart sends the next click to the wishing popup, which is why the button can
// look unlocked while CanClickStartBtn is still false.
void BlindBag_RoundController::OnCloseEndGamePopup() {
    if (auto* gc = BlindBag_GameController::Instance()) gc->IsReadyToStart = false;
    ResetToyCounter();
    CollectionCollected = 0;
    if (StartTxt) StartTxt->SetText("PLAY");
    SetStartLocked(false);
    SwingHand();
}

}  // namespace games
