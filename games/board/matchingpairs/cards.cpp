/*
 * Deals the cards of a pair finding game, turns them over and settles each turn. A new game picks
 * a card set, shuffles it, spawns the cards and opens play after the deal delay. A tap or a bot
 * event leads to Reveal, which reports the card twice: to CardRevealed for the turn, and through
 * the manager's OnRevealCard event for the bot's memory. The second card of a turn starts
 * CheckPair, which removes the pair or turns it back and then clears FirstRevealed and
 * SecondRevealed for the next turn.
 */
#include "games/board/matchingpairs/cards.h"

#include <algorithm>

#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"

namespace games {

using engine::Ease;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;

namespace {
MatchingPairs_GameManager* Gm() {
    return MatchingPairs_GameManager::Instance();
}
// A random point of the table the cards fly over while they are dealt.
Vector3 RandomPoint() {
    const float x = engine::Random::Range(-2.1f, 2.1f);
    const float y = engine::Random::Range(-4.1f, 4.1f);
    return {x, y, 0};
}
}  // namespace

// ---- a card -----------------------------------------------------------------------------

void MatchingPairs_MainCard::Start() {
    if (auto* gm = Gm()) {
        subs_.Add(gm->OnFirstRevealedBot, this, &MatchingPairs_MainCard::OnFirstRevealedBot);
        subs_.Add(gm->OnSecondRevealedBot, this, &MatchingPairs_MainCard::OnSecondRevealedBot);
    }
}

// Cards come from a pool, so everything an earlier game may have changed is set again. EatCard,
// for one, leaves a card at scale 0, and it would stay invisible without the scale set here.
void MatchingPairs_MainCard::CreateCard(int id, engine::SpritePtr image,
                                        MatchingPairs_CardController* controller, Vector3 target,
                                        int cardIndex) {
    Id = id;
    if (auto* face = GetComponent<engine::SpriteRenderer>()) face->SetSprite(std::move(image));
    CardController = controller;
    CardIndex = cardIndex;
    SetActiveCardBack();
    transform()->SetLocalScale({kWidthScale, kWidthScale, 1});
    transform()->SetLocalEulerAngles({0, 0, engine::Random::Range(-10.0f, 10.0f)});
    MoveCardToTarget({target.x, target.y});
}

// Four moves of equal length, three to random points and the last to the card's own place, so the
// flight takes 4 * kMoveSeconds.
void MatchingPairs_MainCard::MoveCardToTarget(Vector2 target) {
    engine::Sequence s = engine::Sequence::Create();
    for (int i = 0; i < 3; ++i)
        s.Append(Tween::LocalMove(transform(), RandomPoint(), kMoveSeconds));
    s.Append(Tween::LocalMove(transform(), {target.x, target.y, 0}, kMoveSeconds));
    s.SetTarget(gameObject());
}

void MatchingPairs_MainCard::SetActiveCardBack() {
    if (CardBack) CardBack->SetActive(true);
}

void MatchingPairs_MainCard::OnPointerDown(engine::PointerEventData&) {
    auto* gm = Gm();
    if (!gm || !CardController || !gm->IsNewGame) return;
    // Against the bot the person plays only on their own turn.
    if (!GameConfig::IsPVPMode() && gm->IsRed) return;
    // The back stays active until the card is edge on, so the first card of the turn is also
    // refused by identity. Otherwise a quick second tap could pair it with itself.
    if (!IsFaceDown() || CardController->FirstRevealed == this || !CardController->CanReveal())
        return;
    Reveal(true);
}

// The event reaches every subscribed card, and the index picks out the one that turns. The bot's
// cards turn without the turning sound.
void MatchingPairs_MainCard::OnFirstRevealedBot(int cardIndex) {
    if (cardIndex == CardIndex && IsFaceDown()) Reveal(false);
}

void MatchingPairs_MainCard::OnSecondRevealedBot(int cardIndex) {
    if (cardIndex == CardIndex && IsFaceDown()) Reveal(false);
}

// Shrinks the width to 0, swaps the back for the face while the card is edge on, and widens it
// again. The controller and the manager hear of the card at once, while it is still turning.
void MatchingPairs_MainCard::Reveal(bool withSound) {
    engine::Sequence s = engine::Sequence::Create();
    s.Append(Tween::ScaleX(transform(), 0, kFlipSeconds))
        .AppendCallback([this] {
            if (CardBack) CardBack->SetActive(false);
        })
        .Append(Tween::ScaleX(transform(), kWidthScale, kFlipSeconds));
    s.SetTarget(gameObject());
    turn_ = s;
    if (withSound) framework::PlaySoundEffect(TurnOnCardAudio);
    CardController->CardRevealed(this, CardIndex);
    if (auto* gm = Gm()) gm->OnRevealCard.Raise(CardIndex, Id);
}

void MatchingPairs_MainCard::Unreveal() {
    // Stops a turn still running, as two tweens on the same scale would work against each other
    // and the older callback could hide the back again.
    turn_.Kill();
    engine::Sequence s = engine::Sequence::Create();
    s.Append(Tween::ScaleX(transform(), 0, kFlipSeconds))
        .AppendCallback([this] {
            if (GameConfig::IsPVPMode()) framework::PlaySoundEffect(TurnOffCardAudio);
            if (CardBack) CardBack->SetActive(true);
        })
        .Append(Tween::ScaleX(transform(), kWidthScale, kFlipSeconds));
    s.SetTarget(gameObject());
    turn_ = s;
}

void MatchingPairs_MainCard::EatCard() {
    turn_.Kill();
    turn_ = Tween::Scale(transform(), Vector3(0, 0, 0), kFlipSeconds);
    // The object is switched off only once it has shrunk away, so the shrinking can be seen.
    turn_.SetTarget(gameObject()).OnComplete([this] {
        framework::PlaySoundEffect(EatCardAudio);
        gameObject()->SetActive(false);
    });
}

// ---- the deal and the turns -------------------------------------------------------------

void MatchingPairs_CardController::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &MatchingPairs_CardController::OnNewGame);
    if (auto* gm = Gm()) {
        subs_.Add(gm->OnRevealCard, this, &MatchingPairs_CardController::OnRevealCard);
        subs_.Add(gm->OnEndGame, this, &MatchingPairs_CardController::OnEndGame);
    }
}

// With two players the set is the one drawn for this game; against the bot the level's number
// serves as the index, so the sets must be listed in the order of the levels.
int MatchingPairs_CardController::CardSetFor() const {
    if (GameConfig::IsPVPMode()) return Ran;
    return static_cast<int>(GameConfig::BotLevel());
}

void MatchingPairs_CardController::OnNewGame() {
    if (GameConfig::IsPVPMode()) Ran = engine::Random::Range(0, 3);
    // PairCountList needs at least one entry, as the upper bound would otherwise be -1. An index
    // past the end falls back to the last set: with two sets, 2 becomes 1.
    const int set = std::clamp(CardSetFor(), 0, static_cast<int>(PairCountList.size()) - 1);
    if (BoxLevel) {
        int i = 0;
        // Shows the one child whose place among its siblings equals the set's index, so the
        // children must be in the order of PairCountList.
        for (engine::Transform* child : BoxLevel->transform()->Children())
            child->gameObject()->SetActive(i++ == set);
    }
    CreatMatrixCard(PairCountList[static_cast<size_t>(set)]);
    StartCoroutine(AfterDeal());
}

// OnPointerDown refuses taps while IsNewGame is false, so setting it only after the wait keeps
// cards from being turned during the deal.
engine::Routine MatchingPairs_CardController::AfterDeal() {
    co_await engine::Wait(kDealSeconds);
    auto* gm = Gm();
    if (!gm) co_return;
    gm->IsNewGame = true;
    // The top player may open (the manager's default): against the bot nothing else
    // would start its first move, and the person's taps wait for their turn.
    if (!GameConfig::IsPVPMode() && gm->IsRed) StartCoroutine(FindMathCardBot());
}

// Gives the place of card k in a layout with 3 cards in the first and last rows and 4 in each row
// between. With R = 4 that is 3 + 4 + 4 + 3 = 14 places, and the outer rows lie at y = -1.6875 and
// 1.6875.
Vector3 MatchingPairs_CardController::CardPlace(MatchingPair_CardSetConfig set, int k) {
    const int R = set.RowCount;
    const float rows3 = static_cast<float>(1 - R) * 0.45f * 1.25f;
    auto three = [](int j) { return (static_cast<float>(j) * 0.8f - 0.9f) * 1.25f; };
    if (k < 3) return {three(k), rows3, 0};
    const int inner = 4 * (R - 2);
    if (k < 3 + inner) {
        // With R = 4 and k = 8, (8 - 3) / 4 = 1 gives row i = 2, and the remainder gives column j
        // = 1. The card lands at x = (0.8 - 1.2) * 1.25 = -0.5 and y = (-1.44 + 1.89) * 1.25 =
        // 0.5625.
        const int i = 1 + (k - 3) / 4, j = (k - 3) % 4;
        return {(static_cast<float>(j) * 0.8f - 1.2f) * 1.25f,
                (static_cast<float>(1 - R) * 0.48f + static_cast<float>(i) * 0.945f) * 1.25f, 0};
    }
    return {three(k - 3 - inner), static_cast<float>(R - 1) * 0.45f * 1.25f, 0};
}

void MatchingPairs_CardController::CreatMatrixCard(MatchingPair_CardSetConfig set) {
    // The layout has 4 * RowCount - 2 places, so PairCount has to be 2 * RowCount - 1 to fill it:
    // 4 rows go with 7 pairs.
    const int n = 2 * set.PairCount;
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(n));
    for (int p = 0; p < set.PairCount; ++p) {
        ids.push_back(p);
        ids.push_back(p);
    }
    // Each place swaps with itself or a later one, never an earlier one, which makes every order
    // equally likely.
    for (int k = 0; k < n; ++k)
        std::swap(ids[static_cast<size_t>(k)],
                  ids[static_cast<size_t>(engine::Random::Range(k, n))]);
    UnrevealList.reserve(static_cast<size_t>(n));
    // 3 + 4 per inner row + 3 places: exactly two cards a pair.
    for (int k = 0; k < n; ++k) SpawnCard(ids[static_cast<size_t>(k)], CardPlace(set, k), k);
    CardCount = n;
}

void MatchingPairs_CardController::SpawnCard(int id, Vector3 target, int cardIndex) {
    auto* card = framework::PoolingSystem::Spawn<MatchingPairs_MainCard>(CardTemplate);
    if (!card) return;
    // The parent comes first, because the positions set after it are local to the controller.
    card->transform()->SetParent(transform(), false);
    card->transform()->SetLocalPosition(RandomPoint());
    // A picture number without an image still gives a playable card, only with no sprite on its
    // face; pairs are matched by number.
    const bool known = id >= 0 && id < static_cast<int>(Images.size());
    card->CreateCard(id, known ? Images[static_cast<size_t>(id)] : nullptr, this, target,
                     cardIndex);
    // Indices are added in rising order, which is what lets the bot split the list into halves of
    // the deal.
    UnrevealList.push_back(cardIndex);
    framework::PlaySoundEffect(MoveCardToTargetAudio);
}

// CountCard goes up with every card turned and comes down by 2 after a miss, so between turns it
// counts the cards of found pairs.
void MatchingPairs_CardController::CardRevealed(MatchingPairs_MainCard* card, int) {
    auto* gm = Gm();
    if (!gm) return;
    CurrentCard = card;
    gm->CountCard += 1;
    if (FirstRevealed) {
        SecondRevealed = card;
        StartCoroutine(CheckPair());
    } else {
        FirstRevealed = card;
    }
}

// Works on its own copies of the two cards through the waits. Either way the turn takes two
// seconds, and the fields stay set until the end.
engine::Routine MatchingPairs_CardController::CheckPair() {
    auto* gm = Gm();
    MatchingPairs_MainCard* first = FirstRevealed;
    MatchingPairs_MainCard* second = SecondRevealed;
    if (first->Id == second->Id) {
        // The end, when it comes, stops this routine at its next wait: the last pair
        // stays face up.
        gm->SetNewScore(1, MathchingPairs_StateEnum::None, CardCount);
        co_await engine::Wait(0.5f);
        first->EatCard();
        co_await engine::Wait(0.5f);
        second->EatCard();
        co_await engine::Wait(1);
    } else {
        co_await engine::Wait(0.5f);
        framework::PlaySoundEffect(DontEatCardAudio);
        first->Unreveal();
        co_await engine::Wait(0.5f);
        second->Unreveal();
        gm->CountCard -= 2;
        // The turn passes before the last wait, so the test of IsRed below sees the new player. A
        // found pair makes no such call here.
        gm->NextTurn();
        co_await engine::Wait(1);
    }
    // The bot's routine waits half a second before its first card, so the two fields below are
    // already cleared when that card reports itself.
    if (!GameConfig::IsPVPMode() && gm->IsRed) StartCoroutine(FindMathCardBot());
    FirstRevealed = nullptr;
    SecondRevealed = nullptr;
}

void MatchingPairs_CardController::OnEndGame(bool) {
    // Ends whatever is still waiting: the deal, a pair check or a bot move, so none of them acts
    // after the game is over.
    StopAllCoroutines();
}

// ---- the turn display -------------------------------------------------------------------

void MatchingPairs_UiManager::Start() {
    if (auto* gm = Gm()) {
        subs_.Add(gm->OnRedTurn, this, &MatchingPairs_UiManager::OnRedTurn);
        subs_.Add(gm->OnBlueTurn, this, &MatchingPairs_UiManager::OnBlueTurn);
    }
}

// The event's flag says whether the panel shows, so one handler both raises and hides it. A panel
// that was not assigned is passed over.
void MatchingPairs_UiManager::OnRedTurn(bool show) {
    if (RedPanel) RedPanel->SetActive(show);
}

void MatchingPairs_UiManager::OnBlueTurn(bool show) {
    if (BluePanel) BluePanel->SetActive(show);
}

}  // namespace games
