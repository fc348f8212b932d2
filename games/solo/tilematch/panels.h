#pragma once
// Around the board: the level timer with the revive, Undo and Hint (each a rewarded
// video behind the input blocker), the cards-left score and the blocker itself.
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class TileMatch_MainCard;

class TileMatch_TimeCountDown : public engine::Component {
  public:
    engine::Text* TextCountDown = nullptr;
    float DurationPerPair = 10;  // seconds per kind
    int TotalCard = 0;
    int RemainingDuration = 0;
    bool HasShowRevivePopup = false;  // revived in this level

    void Start() override;
    void Prepare();
    void StartCountDown();
    void StopCountDown();
    void OnRevive();
    void OnCancelRevive();
    // "{0:00} : {1:00}": minutes and seconds.
    void Show();
    int LevelSeconds() const;

  private:
    engine::Routine CountDown();
    void TimeOut();
    void Lose();
    engine::Subscriptions subs_;
    engine::Coroutine timer_;
    bool playing_ = false;
};

class TileMatch_ButtonReturn : public engine::Component {
  public:
    std::vector<TileMatch_MainCard*> ListCardReturn;
    engine::Button* Button = nullptr;
    void Start() override;
    void Click();

  private:
    engine::Subscriptions subs_;
    bool playing_ = false;
};

class TileMatch_ButtonSuggest : public engine::Component {
  public:
    engine::Button* Button = nullptr;
    bool CanHint = true;
    void Start() override;
    void Click();

  private:
    engine::Subscriptions subs_;
};

class TileMatch_ScoreText : public engine::Component {
  public:
    engine::Text* ScoreDisplayText = nullptr;
    void Start() override;
    void OnSetScore(int cards);

  private:
    engine::Subscriptions subs_;
};

class TileMatch_BlockUI : public engine::Component {
  public:
    engine::GameObject* BlockGameObject = nullptr;
    void Start() override;
    void SetBlocked(bool on) {
        if (BlockGameObject) BlockGameObject->SetActive(on);
    }

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
