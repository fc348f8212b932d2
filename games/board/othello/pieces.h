#pragma once
// The 64 cell pieces of the reversi board (each takes presses through its own hit
// area and turns over when its colour changes), the 64 hint pieces that mark the cells
// of the side on turn, and the turn display.
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "games/board/othello/rules.h"

namespace games {

class Othello_Pieces : public engine::Component {
  public:
    engine::SpritePtr Red, Blue, None;  // a red, a blue and an empty cell
    engine::Image* SelfImage = nullptr;
    int Row = 0, Column = 0;
    Othello_StateEnum StateEnum = Othello_StateEnum::Null;
    bool IsCanTouch = false;  // a press on it is a legal move now
    engine::RectTransform* SelfRectTransform = nullptr;
    engine::AudioClip* RedFlip = nullptr;
    engine::AudioClip* BlueFlip = nullptr;

    static constexpr float kHalfTurnSeconds = 0.15f;

    void Awake() override;
    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData&) override;

    // Turns over to show `state` when (row, column) is its own cell.
    void OnChangePiece(int row, int column, Othello_StateEnum state);
    void OnTouch(int row, int column);
    void OffTouch();
    // Blue's move named by the bot, when (row, column) is its own cell.
    void OnBotMove(int row, int column);
    // The sprite that shows a state.
    engine::SpritePtr SpriteOf(Othello_StateEnum state) const;

  private:
    void OnStartCountdown();
    // The move of step "press" for the side on turn, with or without its sound.
    void MakeMove(bool red, bool withSound);
    engine::Subscriptions subs_;
    engine::Subscriptions botSubs_;  // OnBotMove, in a match against the bot
    engine::Sequence flip_;
};

class Othello_PiecesGhost : public engine::Component {
  public:
    engine::SpritePtr Red, Blue, None;  // None shows nothing
    engine::Image* SelfImage = nullptr;
    engine::RectTransform* SelfRectTransform = nullptr;
    int Row = 0, Column = 0;

    void Start() override;
    void OnPiecesGhost(int row, int column, Othello_StateEnum state);
    void OffPiecesGhost();

  private:
    void Show(const engine::SpritePtr& sprite);
    engine::Subscriptions subs_;
};

class Othello_TurnUI : public engine::Component {
  public:
    engine::GameObject* Red = nullptr;
    engine::GameObject* Blue = nullptr;

    void Start() override;
    void OnNewTurn(bool isRedTurn);

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
