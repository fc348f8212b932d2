#pragma once
// The board and its cards: the deal, taps into the holder bar, triples, the way back
// (Undo and a revive) and the hint. The board keeps which card is where; each card plays
// its own moves.
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class TileMatch_CardController;

class TileMatch_MainCard : public engine::Component {
  public:
    int Id = 0;
    int CardIndex = 0;
    engine::Image* Image = nullptr;
    engine::Button* Button = nullptr;
    engine::Vector3 OriginPos;
    engine::Vector3 OriginEulerAngle;  // the turn a card goes back to on the board
    TileMatch_CardController* CardController = nullptr;
    engine::AudioClip* TiengLatBai = nullptr;

    void Awake() override;
    void Start() override;
    void SetEnabled(bool on);
    void Click();
    // Made from the pool for a new deal: index, kind, picture; no tap until it lands.
    void Setup(TileMatch_CardController* board, int index, int id, engine::SpritePtr picture);

    // The moves. Every one first ends the one before; a card taken back to the pool
    // drops whatever move it was making.
    void Shuffle(float restAngle);
    void MoveToSlot(engine::Vector3 slot);
    void Eat();
    void EatHint();
    void ReturnToOrigin();
    void Despawn();

  private:
    engine::Routine EnterBar();
    void StopMoves();
    engine::Subscriptions subs_;
    engine::TweenHandle move_;
    engine::Coroutine tap_;
    int life_ = 0;  // bumped at each spawn and return to the pool
};

// An ordered map of kind to card indices: kinds keep the place of their first entry.
class TileMatch_KindLists {
  public:
    std::vector<std::pair<int, std::vector<int>>> Entries;
    std::vector<int>& operator[](int kind);
    const std::vector<int>* Find(int kind) const;
    void Erase(int kind);
    void Clear() { Entries.clear(); }
};

class TileMatch_CardController : public engine::Component {
  public:
    int CardCount = 0;
    std::vector<TileMatch_MainCard*> ListTotalCard;
    std::vector<TileMatch_MainCard*> ListCardInCardHolder;
    TileMatch_KindLists DictionaryCard;    // kind -> indices on the board
    TileMatch_KindLists CardTypePosDict;  // kind -> indices in the bar
    bool IsCheck = false;
    bool IsCheckWin = true;
    bool IsCheckLose = true;
    bool HasShowRevivePopup = false;

    engine::Prefab MainCardPrefab;
    std::vector<engine::SpritePtr> Images;  // one per kind
    std::vector<engine::Transform*> ListTranformCardHolder;
    engine::AudioClip* MoveCardToTargetAudio = nullptr;
    engine::AudioClip* TiengAnCard = nullptr;

    static constexpr float kTapDelay = 0.1f, kSlotSeconds = 0.25f, kCheckDelay = 0.35f,
                           kRelayoutDelay = 0.5f;

    void Start() override;
    void Prepare();
    void Deal();
    // A tapped card enters the bar.
    void AddCardToHolder(TileMatch_MainCard* card);
    void LayoutHolder();
    void CheckHolder();
    void CheckWin();
    // The card at `index` of ListTotalCard's numbering (1 up), or null.
    TileMatch_MainCard* CardAt(int index) const;
    int Capacity() const { return static_cast<int>(ListTranformCardHolder.size()); }
    bool IsPlaying() const { return playing_; }

  private:
    void RemoveByTriple(TileMatch_MainCard* card);
    void ReviveDecision();
    void ReturnCard(TileMatch_MainCard* card);
    void ReturnAll();
    void Hint();
    void SetBoardTaps(bool on);
    void OnGameOver(framework::SinglePlayerWinEnum);
    void Lose();
    void ReportCount();
    engine::Subscriptions subs_;
    bool playing_ = false;
    int level_ = 0;  // bumped at each preparation: delayed checks of an older level do nothing
};

}  // namespace games
