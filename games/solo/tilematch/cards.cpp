/*
 * Runs a round of a match-three card game: cards are dealt over a board, a tapped card moves to a
 * bar, and three of a kind in the bar are eaten. Prepare clears the last round and must come
 * before Deal, because card indices count up from an empty list. A tap goes from the card through
 * a short delay to the controller, which moves the index from the board's lists to the bar's, lays
 * the bar out and later checks it for a triple or a loss. Cards are pooled, so delayed work checks
 * a life or level number before it acts.
 */
#include "games/solo/tilematch/cards.h"

#include <algorithm>

#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/solo/tilematch/game_manager.h"
#include "games/solo/tilematch/levels.h"

namespace games {

using engine::Vector3;
using framework::SinglePlayerWinEnum;

namespace {

void Play(engine::AudioClip* clip) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip);
}

// Picks x and y inside the play area and keeps the caller's z, so a wandering card stays at its
// depth.
Vector3 RandomPoint(float z) {
    return {engine::Random::Range(kTileMatchAreaMinX, kTileMatchAreaMaxX),
            engine::Random::Range(kTileMatchAreaMinY, kTileMatchAreaMaxY), z};
}

}  // namespace

// ---- one card ---------------------------------------------------------------------------

void TileMatch_MainCard::Awake() {
    // Cards begin untappable; the end of Shuffle turns taps on.
    if (Button) Button->Interactable = false;
}

void TileMatch_MainCard::Start() {
    if (Button) subs_.Add(Button->OnClick, this, &TileMatch_MainCard::Click);
    if (auto* gm = TileMatch_GameManager::Instance()) {
        // The event reaches every subscribed card, so each acts only when it is the one named.
        subs_.Add(gm->OnSetEnabledButton, this, [this](TileMatch_MainCard* card, bool on) {
            if (card == this) SetEnabled(on);
        });
        subs_.Add(gm->OnSetEnabledButtonWhenEndGame, this, [this](bool on) { SetEnabled(on); });
    }
}

void TileMatch_MainCard::SetEnabled(bool on) {
    if (Button) Button->Interactable = on;
}

void TileMatch_MainCard::Click() {
    // Off at once: a second tap before the card reaches the bar would put it in twice.
    SetEnabled(false);
    // The handle is kept so that StopMoves can call off a tap still waiting out its delay.
    tap_ = StartCoroutine(EnterBar());
}

// The controller may refuse the card, for instance when the round has ended during the delay; the
// sound plays either way.
engine::Routine TileMatch_MainCard::EnterBar() {
    co_await engine::Wait(TileMatch_CardController::kTapDelay);
    if (CardController) CardController->AddCardToHolder(this);
    Play(TiengLatBai);
}

// Makes a pooled card ready for a new round. Deal calls it before Shuffle, since it stops movement
// and turns taps off.
void TileMatch_MainCard::Setup(TileMatch_CardController* board, int index, int id,
                               engine::SpritePtr picture) {
    // A new life number makes completions left from the card's earlier use do nothing, as they
    // compare the number they captured with this one.
    ++life_;
    StopMoves();
    CardController = board;
    CardIndex = index;
    Id = id;
    if (Image) Image->SetSprite(std::move(picture));
    SetEnabled(false);
}

// Ends both the running tween and a pending tap, so a card sent back to the pool cannot enter the
// bar afterwards.
void TileMatch_MainCard::StopMoves() {
    move_.Kill();
    if (tap_) StopCoroutine(tap_);
    tap_ = {};
}

// Three random hops, then home. Each turn takes 0.125 seconds and each move 0.4, so the four pairs
// last 2.1 seconds, and only then can the card be tapped. OriginPos must be set beforehand, as
// both the depth and the last stop come from it.
void TileMatch_MainCard::Shuffle(float restAngle) {
    StopMoves();
    engine::Transform* t = transform();
    const float z = OriginPos.z;
    engine::Sequence s = engine::Sequence::Create();
    for (int i = 0; i < 3; ++i) {
        s.Append(engine::Tween::Rotate(t, {0, 0, engine::Random::Range(-50.0f, 50.0f)}, 0.125f));
        s.Append(engine::Tween::Move(t, RandomPoint(z), 0.4f));
    }
    s.Append(engine::Tween::Rotate(t, {0, 0, restAngle}, 0.125f));
    s.Append(engine::Tween::Move(t, OriginPos, 0.4f));
    const int life = life_;
    s.OnComplete([this, life] {
        if (life == life_) SetEnabled(true);
    });
    move_ = s;
}

void TileMatch_MainCard::MoveToSlot(Vector3 slot) {
    // Stops the tween but not the tap: for a card just added, this runs inside its own EnterBar,
    // which still has its sound to play.
    move_.Kill();
    transform()->SetAsLastSibling();
    transform()->SetEulerAngles({0, 0, 0});
    move_ = engine::Tween::Move(transform(), slot, TileMatch_CardController::kSlotSeconds);
}

// Drops and shrinks the card, then returns it to the pool. Both tweens start at 0.2 seconds; the
// drop ends at 0.7 and the shrink at 1.2, which is when Despawn runs.
void TileMatch_MainCard::Eat() {
    move_.Kill();
    engine::Transform* t = transform();
    engine::Sequence s = engine::Sequence::Create();
    s.Insert(0.2f, engine::Tween::MoveY(t, -1.5f, 0.5f));
    s.Insert(0.2f, engine::Tween::Scale(t, 0.0f, 1.0f));
    const int life = life_;
    s.OnComplete([this, life] {
        if (life == life_) Despawn();
    });
    move_ = s;
}

// Swells the card to twice its size and shrinks it to nothing in half a second, then lets Eat
// finish. Eat adds its own 1.2 seconds, so the card goes back to the pool after about 1.7.
void TileMatch_MainCard::EatHint() {
    move_.Kill();
    engine::Transform* t = transform();
    t->SetAsLastSibling();
    const Vector3 size = t->LocalScale();
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tween::Scale(t, size * 2.0f, 0.25f));
    s.Append(engine::Tween::Scale(t, 0.0f, 0.25f));
    const int life = life_;
    s.OnComplete([this, life] {
        if (life == life_) Eat();
    });
    move_ = s;
}

// Taps come back at once, not when the half-second move ends, so a card can be tapped again on its
// way home.
void TileMatch_MainCard::ReturnToOrigin() {
    move_.Kill();
    engine::Transform* t = transform();
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tween::Move(t, OriginPos, 0.5f));
    s.Join(engine::Tween::Rotate(t, OriginEulerAngle, 0.5f));
    move_ = s;
    SetEnabled(true);
}

void TileMatch_MainCard::Despawn() {
    // Outdates completions captured during this use before the object can be handed out again.
    ++life_;
    StopMoves();
    SetEnabled(false);
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- kind lists -------------------------------------------------------------------------

std::vector<int>& TileMatch_KindLists::operator[](int kind) {
    // A linear search over pairs, which keeps kinds in the order they were first added. A missing
    // kind is appended with an empty list, and that may move the entries, so references taken
    // earlier must not be used afterwards.
    for (auto& e : Entries)
        if (e.first == kind) return e.second;
    Entries.emplace_back(kind, std::vector<int>{});
    return Entries.back().second;
}

// Unlike the subscript, adds nothing for an unknown kind and returns null.
const std::vector<int>* TileMatch_KindLists::Find(int kind) const {
    for (const auto& e : Entries)
        if (e.first == kind) return &e.second;
    return nullptr;
}

void TileMatch_KindLists::Erase(int kind) {
    Entries.erase(std::remove_if(Entries.begin(), Entries.end(),
                                 [kind](const auto& e) { return e.first == kind; }),
                  Entries.end());
}

namespace {
// Removes the first match only, and does nothing when the value is absent.
void EraseValue(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}
}  // namespace

// ---- the board --------------------------------------------------------------------------

void TileMatch_CardController::Start() {
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnStartCountdown, this, &TileMatch_CardController::Prepare);
        subs_.Add(hub->OnNewGame, this, &TileMatch_CardController::Deal);
        subs_.Add(hub->OnGameOver_SinglePlayer, this, &TileMatch_CardController::OnGameOver);
    }
    if (auto* gm = TileMatch_GameManager::Instance()) {
        subs_.Add(gm->OnReturnCard, this, &TileMatch_CardController::ReturnCard);
        subs_.Add(gm->OnRemoveAllCardInHolder, this, &TileMatch_CardController::ReturnAll);
        subs_.Add(gm->OnGetCardHint, this, &TileMatch_CardController::Hint);
        subs_.Add(gm->OnIsCanCheck, this, [this](bool on) { IsCheckLose = on; });
        subs_.Add(gm->OnHasShowRevivePopup, this, [this](bool on) { HasShowRevivePopup = on; });
    }
}

// Empties the board for the next round without dealing; Deal does that when OnNewGame is raised.
void TileMatch_CardController::Prepare() {
    // Bar checks already scheduled carry the old number and drop out when they fire.
    ++level_;
    playing_ = false;
    CancelInvoke();
    StopAllCoroutines();
    ListCardInCardHolder.clear();
    DictionaryCard.Clear();
    CardTypePosDict.Clear();
    // Eaten cards remain in this list though they are back in the pool. The active test keeps them
    // from being despawned twice.
    for (TileMatch_MainCard* card : ListTotalCard)
        if (card && card->gameObject()->ActiveSelf()) card->Despawn();
    ListTotalCard.clear();
    CardCount = 0;
    IsCheckWin = true;
    IsCheckLose = true;
    HasShowRevivePopup = false;
}

// Fills the board from a level's own layout if its number of kinds agrees with the expected one,
// else from a random deal. Every card gets the next index, its home position and a place in its
// kind's list before its shuffle starts.
void TileMatch_CardController::Deal() {
    Play(MoveCardToTargetAudio);
    playing_ = true;
    auto* gm = TileMatch_GameManager::Instance();
    auto* session = framework::GameManager::Instance();
    const int level = session ? session->GetCurrentLevelForSinglePlayerGame() : 1;
    const int kinds = gm ? gm->GetPairCount() : TileMatch_PairCount(level);

    // The level's authored deal; without one, the kinds shuffled over random points.
    std::vector<TileMatchDealCard> deal;
    if (std::optional<TileMatchLevel> authored = TileMatch_LoadLevel(level);
        authored && authored->Kinds == kinds) {
        deal = std::move(authored->Cards);
    } else {
        // Three of each kind, so every card can be matched: four kinds give 0,0,0,1,1,1 and so on,
        // 12 cards. Each place is then swapped with one picked from itself onwards.
        std::vector<int> order;
        for (int k = 0; k < kinds; ++k) order.insert(order.end(), 3, k);
        for (size_t i = 0; i < order.size(); ++i)
            std::swap(order[i], order[static_cast<size_t>(
                                    engine::Random::Range(static_cast<int>(i), static_cast<int>(order.size())))]);
        for (int k : order) {
            const Vector3 p = RandomPoint(0);
            deal.push_back({k, p.x, p.y, engine::Random::Range(-50.0f, 50.0f)});
        }
    }

    const float z = transform()->Position().z;
    const Vector3 scale = transform()->LocalScale() / 0.82f;
    for (const TileMatchDealCard& d : deal) {
        auto* card = framework::PoolingSystem::Spawn<TileMatch_MainCard>(MainCardPrefab);
        // If the pool yields nothing the deal stops short, and CardCount holds only the cards
        // really placed.
        if (!card) break;
        card->transform()->SetParent(transform(), false);
        card->transform()->SetAsLastSibling();
        card->transform()->SetPosition({d.X, d.Y, z});
        card->transform()->SetEulerAngles({0, 0, 0});
        card->transform()->SetLocalScale(scale);
        // Raised before use, so indices start at 1 and card n sits at ListTotalCard[n - 1]. CardAt
        // relies on this, which is why eaten cards are never taken out of that list during a
        // round.
        CardCount += 1;
        const size_t picture = static_cast<size_t>(d.Id);
        card->Setup(this, CardCount, d.Id, picture < Images.size() ? Images[picture] : nullptr);
        card->OriginPos = {d.X, d.Y, z};
        ListTotalCard.push_back(card);
        DictionaryCard[d.Id].push_back(CardCount);
        card->Shuffle(d.Angle);
    }
    ReportCount();
}

// Turns a 1-based index into a card, or null when out of range. Index 0 wraps to a huge size_t,
// but the test for index >= 1 rejects it first.
TileMatch_MainCard* TileMatch_CardController::CardAt(int index) const {
    const size_t i = static_cast<size_t>(index - 1);
    return index >= 1 && i < ListTotalCard.size() ? ListTotalCard[i] : nullptr;
}

void TileMatch_CardController::ReportCount() {
    if (auto* gm = TileMatch_GameManager::Instance()) {
        gm->OnSetScore.Raise(CardCount);
        gm->OnCountTotalCard.Raise(CardCount);
    }
}

// Moves a card from the board to the bar. Its index leaves DictionaryCard and joins
// CardTypePosDict, so it counts for one of them only: Hint reads the first and CheckHolder the
// second.
void TileMatch_CardController::AddCardToHolder(TileMatch_MainCard* card) {
    if (!playing_ || !card) return;
    // A card the hint took while it was on its way is gone already.
    const std::vector<int>* onBoard = DictionaryCard.Find(card->Id);
    if (!onBoard || std::find(onBoard->begin(), onBoard->end(), card->CardIndex) == onBoard->end())
        return;
    ListCardInCardHolder.push_back(card);
    CardTypePosDict[card->Id].push_back(card->CardIndex);
    card->SetEnabled(false);
    if (auto* gm = TileMatch_GameManager::Instance()) gm->OnSetDataButtonReturn.Raise(card);
    EraseValue(DictionaryCard[card->Id], card->CardIndex);
    LayoutHolder();
}

// Slides each bar card to the slot of its position, closing gaps, and schedules a check. Cards
// beyond the last slot are not moved.
void TileMatch_CardController::LayoutHolder() {
    if (!playing_) return;
    for (size_t i = 0; i < ListCardInCardHolder.size() && i < ListTranformCardHolder.size(); ++i)
        ListCardInCardHolder[i]->MoveToSlot(ListTranformCardHolder[i]->Position());
    // The check waits out the slide in real time, so a frozen game still settles its bar.
    const int level = level_;
    // The delayed call can outlive the controller or the round, hence the weak reference and the
    // level number.
    engine::Ref<TileMatch_CardController> self(this);
    engine::Tween::DelayedCall(
        kCheckDelay,
        [self, level] {
            if (self && self->level_ == level) self->CheckHolder();
        },
        true);
}

// Settles the bar: eats one triple if there is one, else sees whether the bar is full.
void TileMatch_CardController::CheckHolder() {
    if (!playing_) return;
    for (auto& [kind, indices] : CardTypePosDict.Entries) {
        if (indices.size() != 3) continue;
        Play(TiengAnCard);
        // A copy, so the loops below do not depend on the kind's list while listeners run.
        const std::vector<int> triple = indices;
        auto* gm = TileMatch_GameManager::Instance();
        for (int index : triple)
            if (gm) gm->OnRemoveCardFormListCardUndo.Raise(index);
        for (int index : triple) RemoveByTriple(CardAt(index));
        indices.clear();
        CheckWin();
        // One triple a check. RemoveByTriple has already scheduled a new layout, and with it
        // another check. Leaving here also means a card that fills the bar and completes a triple
        // does not lose the round.
        return;
    }
    if (static_cast<int>(ListCardInCardHolder.size()) >= Capacity() && IsCheckLose) {
        // Several checks may be pending at once; this lets only one of them decide the loss.
        // OnIsCanCheck or the next Prepare can turn it on again.
        IsCheckLose = false;
        if (auto* gm = TileMatch_GameManager::Instance()) {
            gm->OnStopCountDown.Raise();
        }
        SetBoardTaps(false);
        for (TileMatch_MainCard* card : ListCardInCardHolder) card->SetEnabled(false);
        ReviveDecision();
    }
}

// Takes one card of a triple out of the bar. The count is reported card by card, so a triple takes
// 9 to 8, 7 and 6, where Hint goes from 9 to 6 in one report.
void TileMatch_CardController::RemoveByTriple(TileMatch_MainCard* card) {
    if (!card) return;
    card->Eat();
    ListCardInCardHolder.erase(
        std::remove(ListCardInCardHolder.begin(), ListCardInCardHolder.end(), card),
        ListCardInCardHolder.end());
    CardCount -= 1;
    if (auto* gm = TileMatch_GameManager::Instance()) gm->OnEatCard.Raise(card->CardIndex);
    ReportCount();
    Invoke(kRelayoutDelay, [this] { LayoutHolder(); });
}

void TileMatch_CardController::CheckWin() {
    if (CardCount > 0 || !IsCheckWin || !playing_) return;
    if (auto* gm = TileMatch_GameManager::Instance()) gm->OnStopCountDown.Raise();
    // Cleared before the event goes out, so the win is raised once even if a listener leads back
    // here.
    IsCheckWin = false;
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnGameOver_SinglePlayer.Raise(SinglePlayerWinEnum::Win);
}

void TileMatch_CardController::ReviveDecision() {
    auto* hub = framework::CustomEventManager::Instance();
    // One offer a level; and with nobody to offer it, the full bar is the end.
    if (HasShowRevivePopup || !hub || !hub->OnShowRevivePopup.HasListeners()) {
        Lose();
        return;
    }
    SetBoardTaps(true);
    HasShowRevivePopup = true;
    hub->OnShowRevivePopup.Raise();
}

// Drops pending layouts and coroutines before announcing the loss, so no late relayout stirs the
// bar.
void TileMatch_CardController::Lose() {
    CancelInvoke();
    StopAllCoroutines();
    if (auto* hub = framework::CustomEventManager::Instance())
        hub->OnGameOver_SinglePlayer.Raise(SinglePlayerWinEnum::Lose);
    playing_ = false;
}

// Walks the board's lists only, so cards in the bar keep their state.
void TileMatch_CardController::SetBoardTaps(bool on) {
    for (const auto& [kind, indices] : DictionaryCard.Entries)
        for (int index : indices)
            if (TileMatch_MainCard* card = CardAt(index)) card->SetEnabled(on);
}

// Undoes AddCardToHolder: the index goes back to the board's list and the card flies home. A card
// no longer in the bar, such as one eaten since, is ignored.
void TileMatch_CardController::ReturnCard(TileMatch_MainCard* card) {
    if (!playing_ || !card) return;
    auto it = std::find(ListCardInCardHolder.begin(), ListCardInCardHolder.end(), card);
    if (it == ListCardInCardHolder.end()) return;
    ListCardInCardHolder.erase(it);
    EraseValue(CardTypePosDict[card->Id], card->CardIndex);
    DictionaryCard[card->Id].push_back(card->CardIndex);
    card->ReturnToOrigin();
}

// Works from the back and tells the undo list about each card before it goes.
void TileMatch_CardController::ReturnAll() {
    auto* gm = TileMatch_GameManager::Instance();
    while (!ListCardInCardHolder.empty()) {
        TileMatch_MainCard* card = ListCardInCardHolder.back();
        if (gm) gm->OnRemoveCardFormListCardUndo.Raise(card->CardIndex);
        const size_t before = ListCardInCardHolder.size();
        ReturnCard(card);
        // ReturnCard refuses when no round is on. Without this pop the loop would then never end.
        if (ListCardInCardHolder.size() == before) ListCardInCardHolder.pop_back();
    }
}

// Eats the first kind, in the order dealt, with exactly three cards on the board. A kind with one
// of its three already in the bar is passed over, and if none qualifies nothing happens.
void TileMatch_CardController::Hint() {
    if (!playing_) return;
    for (auto& [kind, indices] : DictionaryCard.Entries) {
        if (indices.size() != 3) continue;
        Play(TiengAnCard);
        CardCount -= 3;
        ReportCount();
        auto* gm = TileMatch_GameManager::Instance();
        const std::vector<int> three = indices;
        const int k = kind;
        for (int index : three) {
            TileMatch_MainCard* card = CardAt(index);
            if (!card) continue;
            card->SetEnabled(false);
            card->EatHint();
            if (gm) gm->OnEatCardHint.Raise(index);
        }
        DictionaryCard.Erase(k);
        CheckWin();
        // Erasing an entry invalidates the loop over Entries, so the method must leave here.
        return;
    }
}

// Runs for wins and losses alike, including those raised by this controller. With playing_ off,
// taps still waiting and late checks come to nothing.
void TileMatch_CardController::OnGameOver(SinglePlayerWinEnum) {
    playing_ = false;
    CancelInvoke();
    for (TileMatch_MainCard* card : ListTotalCard) card->SetEnabled(false);
}

}  // namespace games
