#pragma once
// The tile match game's own events: the board, its cards, the timer, the buttons, the
// score and the input blocker talk to each other only through them.
#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

class TileMatch_MainCard;

// The first manager of a scene is the instance; a later copy destroys its own object.
class TileMatch_GameManager : public engine::SceneSingleton<TileMatch_GameManager> {
  public:
    engine::Event<int> OnEatCard;      // card index: a triple took it
    engine::Event<int> OnEatCardHint;  // card index: the hint took it
    engine::Event<TileMatch_MainCard*, bool> OnSetEnabledButton;
    engine::Event<bool> OnSetEnabledButtonWhenEndGame;
    engine::Event<TileMatch_MainCard*> OnReturnCard;
    engine::Event<TileMatch_MainCard*> OnSetDataButtonReturn;
    engine::Event<int> OnRemoveCardFormListCardUndo;
    engine::Event<> OnRemoveAllCardInHolder;
    engine::Event<> OnEnableAllUI;   // hides the input blocker
    engine::Event<> OnDisableAllUI;  // shows it
    engine::Event<int> OnSetScore;
    engine::Event<int> OnCountTotalCard;
    engine::Event<> OnGetCardHint;
    engine::Event<> OnStopCountDown;
    engine::Event<bool> OnIsCanCheck;
    engine::Event<bool> OnHasShowRevivePopup;

    // Kinds of the stored level of the game.
    int GetPairCount() const;
};

}  // namespace games
