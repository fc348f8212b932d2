#pragma once
// The memory card game's cards, the controller that deals them, runs the turns and
// keeps the bot's memory, and the turn display.
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "games/board/matchingpairs/game_manager.h"
#include "games/common/bot_chance.h"

namespace games {

class MatchingPairs_CardController;

struct MatchingPair_CardSetConfig {
    int PairCount = 0;
    int RowCount = 0;
};

struct MatchingPair_CardData {
    int CardPosition = 0;  // the card index
    int CardTypeID = 0;    // the picture id
};

// A pooled card: its face picture is its own sprite renderer, the back a child drawn
// over it (shown: face down). It takes presses through its own hit area.
class MatchingPairs_MainCard : public engine::Component {
  public:
    int Id = 0;         // the picture
    int CardIndex = 0;  // its place in the deal order
    engine::GameObject* CardBack = nullptr;
    MatchingPairs_CardController* CardController = nullptr;
    engine::AudioClip* TurnOnCardAudio = nullptr;
    engine::AudioClip* TurnOffCardAudio = nullptr;
    engine::AudioClip* EatCardAudio = nullptr;

    static constexpr float kWidthScale = 0.8f;  // its normal width
    static constexpr float kFlipSeconds = 0.15f;
    static constexpr float kMoveSeconds = 0.4f;

    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData&) override;

    // Takes its picture, controller and place, face down and tilted a little.
    void CreateCard(int id, engine::SpritePtr image, MatchingPairs_CardController* controller,
                    engine::Vector3 target, int cardIndex);
    // Three moves to random points, then to its place.
    void MoveCardToTarget(engine::Vector2 target);
    void SetActiveCardBack();
    // Turns face down again.
    void Unreveal();
    // Taken off the board.
    void EatCard();
    bool IsFaceDown() const { return CardBack && CardBack->ActiveSelf(); }

    void OnFirstRevealedBot(int cardIndex);
    void OnSecondRevealedBot(int cardIndex);

  private:
    // Turns face up and registers with the controller, with its sound or silently.
    void Reveal(bool withSound);
    engine::Subscriptions subs_;
    engine::Tween turn_;
};

class MatchingPairs_CardController : public engine::Component {
  public:
    engine::GameObject* BoxLevel = nullptr;  // one frame per card set
    engine::Prefab CardTemplate;
    std::vector<engine::SpritePtr> Images;  // by picture id
    std::vector<MatchingPair_CardSetConfig> PairCountList{{11, 6}, {13, 7}, {15, 8}};
    int Ran = 0;                                    // the set drawn in a two-player match
    int CardCount = 0;                              // cards dealt
    MatchingPairs_MainCard* CurrentCard = nullptr;  // the card turned up last
    MatchingPairs_MainCard* FirstRevealed = nullptr;
    MatchingPairs_MainCard* SecondRevealed = nullptr;
    engine::AudioClip* MoveCardToTargetAudio = nullptr;
    engine::AudioClip* DontEatCardAudio = nullptr;

    // The bot's memory, kept in every match.
    std::vector<int> UnrevealList;  // never turned up yet, in deal order
    // Seen pictures still on the board, in the order first seen, with their seen cards.
    std::vector<std::pair<int, std::vector<int>>> CardTypePosDict;
    std::vector<int> CoupleList;  // pictures whose both cards were seen, oldest first
    std::vector<MatchingPair_CardData> CardsInTurn;
    BotWeightTable CorrectWeightDict{2, 4, 6};  // tenths: the chance of taking a known pair

    static constexpr float kDealSeconds = 3;

    void Start() override;

    bool CanReveal() const { return SecondRevealed == nullptr; }
    void CardRevealed(MatchingPairs_MainCard* card, int cardIndex);
    // The set drawn (two players) or given by the bot's level.
    int CardSetFor() const;
    void CreatMatrixCard(MatchingPair_CardSetConfig set);
    // Where the k-th card of a set goes.
    static engine::Vector3 CardPlace(MatchingPair_CardSetConfig set, int k);

    // Memory, on every card turned up by anyone.
    void OnRevealCard(int positionIndex, int cardTypeID);
    void ModifyCardTypePosDict(MatchingPair_CardData first, MatchingPair_CardData second);
    void InsertCardToPosDict(MatchingPair_CardData card);
    // The seen cards of a picture (null when it is not in the memory).
    const std::vector<int>* SeenCards(int cardTypeID) const;

    // The bot's choice of two cards.
    std::vector<int> GetRevealCardForBot();
    std::vector<int> GetCoupleIfPossible();
    std::vector<int> GetRandomUnrevealCards();
    engine::Routine FindMathCardBot();

  private:
    void OnNewGame();
    void OnEndGame(bool);
    void SpawnCard(int id, engine::Vector3 target, int cardIndex);
    engine::Routine AfterDeal();
    engine::Routine CheckPair();
    engine::Subscriptions subs_;
};

// Shows the panel of the player on turn.
class MatchingPairs_UiManager : public engine::Component {
  public:
    engine::GameObject* RedPanel = nullptr;
    engine::GameObject* BluePanel = nullptr;

    void Start() override;

  private:
    void OnRedTurn(bool show);
    void OnBlueTurn(bool show);
    engine::Subscriptions subs_;
};

}  // namespace games
