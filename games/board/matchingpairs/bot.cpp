// The bot's memory of the cards it has seen turned up, and its move.
#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "games/board/matchingpairs/cards.h"

namespace games {

// The pointer leads into CardTypePosDict itself, so it holds only until an entry is added or
// removed. Callers copy the positions out at once.
const std::vector<int>* MatchingPairs_CardController::SeenCards(int cardTypeID) const {
    for (const auto& [id, seen] : CardTypePosDict)
        if (id == cardTypeID) return &seen;
    return nullptr;
}

// Called for the cards of both players. The first card of a turn waits in CardsInTurn and enters
// the memory only together with the second, since the two must be compared before either is
// stored.
void MatchingPairs_CardController::OnRevealCard(int positionIndex, int cardTypeID) {
    UnrevealList.erase(std::remove(UnrevealList.begin(), UnrevealList.end(), positionIndex),
                       UnrevealList.end());
    CardsInTurn.push_back({positionIndex, cardTypeID});
    if (CardsInTurn.size() < 2) return;
    ModifyCardTypePosDict(CardsInTurn[0], CardsInTurn[1]);
    CardsInTurn.clear();
}

void MatchingPairs_CardController::ModifyCardTypePosDict(MatchingPair_CardData first,
                                                         MatchingPair_CardData second) {
    if (first.CardTypeID == second.CardTypeID) {
        // A pair found: off the board, out of the memory.
        const int id = first.CardTypeID;
        CardTypePosDict.erase(std::remove_if(CardTypePosDict.begin(), CardTypePosDict.end(),
                                             [id](const auto& e) { return e.first == id; }),
                              CardTypePosDict.end());
        CoupleList.erase(std::remove(CoupleList.begin(), CoupleList.end(), id), CoupleList.end());
        return;
    }
    // The order matters: a picture seen earlier stands nearer the front, and
    // GetRandomUnrevealCards reads the front entry.
    InsertCardToPosDict(first);
    InsertCardToPosDict(second);
}

// Keeps one entry a picture, with one or two different positions. With {4, {3}} stored, picture 4
// at position 6 makes {4, {3, 6}} and adds 4 to CoupleList; position 3 again changes nothing. An
// entry is created with a position in it, so front() has something to read.
void MatchingPairs_CardController::InsertCardToPosDict(MatchingPair_CardData card) {
    for (auto& [id, seen] : CardTypePosDict) {
        if (id != card.CardTypeID) continue;
        if (seen.size() >= 2 || seen.front() == card.CardPosition) return;
        seen.push_back(card.CardPosition);
        CoupleList.push_back(id);
        return;
    }
    CardTypePosDict.push_back({card.CardTypeID, {card.CardPosition}});
}

// The weighted roll decides whether the bot uses a pair it knows. A won roll with no known pair
// still ends in the random choice.
std::vector<int> MatchingPairs_CardController::GetRevealCardForBot() {
    if (BotActs(CorrectWeightDict)) return GetCoupleIfPossible();
    return GetRandomUnrevealCards();
}

std::vector<int> MatchingPairs_CardController::GetCoupleIfPossible() {
    if (!CoupleList.empty())
        if (const std::vector<int>* seen = SeenCards(CoupleList.front())) return *seen;
    return GetRandomUnrevealCards();
}

std::vector<int> MatchingPairs_CardController::GetRandomUnrevealCards() {
    const int n = static_cast<int>(UnrevealList.size());
    // The upper bound of the integer range is left out, so the halves never share a card. With
    // five cards left, the first index is 0 or 1 and the second 2 to 4.
    if (n >= 2) {
        engine::Debug::Log("GetRandomUnrevealCards 1");
        // One never-seen card from each half of the deal order.
        const int a = UnrevealList[static_cast<size_t>(engine::Random::Range(0, n / 2))];
        const int b = UnrevealList[static_cast<size_t>(engine::Random::Range(n / 2, n))];
        return {a, b};
    }
    if (n == 1) {
        // Every other card has been seen, so the memory holds one at least.
        if (CardTypePosDict.empty()) return {};
        const std::vector<int>& seen = CardTypePosDict.front().second;
        return {UnrevealList.front(),
                seen[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(seen.size())))]};
    }
    // With nothing unseen and a single known pair, no miss can be put together, so the pair is
    // taken even after a lost roll.
    if (CoupleList.size() == 1) {
        if (const std::vector<int>* seen = SeenCards(CoupleList.front())) return *seen;
        return {};
    }
    if (CoupleList.size() < 2) return {};
    // A certain miss: one card of each of the two oldest known pairs.
    const std::vector<int>* a = SeenCards(CoupleList[0]);
    const std::vector<int>* b = SeenCards(CoupleList[1]);
    // The second pair is read at index 1, so it needs two positions, while the first needs only
    // one. An empty answer makes FindMathCardBot log an error and turn up nothing.
    if (!a || !b || a->empty() || b->size() < 2) return {};
    return {a->front(), (*b)[1]};
}

// The choice is made before the first wait and kept in the routine, so later changes to the memory
// do not alter it. The manager is looked up again after each wait, as it may have gone meanwhile.
engine::Routine MatchingPairs_CardController::FindMathCardBot() {
    const std::vector<int> cards = GetRevealCardForBot();
    if (cards.size() < 2) {
        engine::Debug::LogError("MatchingPairs: the bot found no two cards to turn up");
        co_return;
    }
    co_await engine::Wait(0.5f);
    if (auto* gm = MatchingPairs_GameManager::Instance()) gm->OnFirstRevealedBot.Raise(cards[0]);
    co_await engine::Wait(0.5f);
    if (auto* gm = MatchingPairs_GameManager::Instance()) gm->OnSecondRevealedBot.Raise(cards[1]);
}

}  // namespace games
