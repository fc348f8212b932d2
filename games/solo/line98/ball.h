#pragma once
// One cell of the board and the ball it holds: its picture (empty, a small ball or a big
// one of a colour), the bounce of the selected ball and the four frames of a break.
#include <map>

#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "games/solo/line98/rules.h"

namespace games {

using Line98_SpriteDict = std::map<Line98_ColorEnum, engine::SpritePtr>;

class Line98_Ball : public engine::Component {
  public:
    engine::Image* SelfImage = nullptr;
    engine::RectTransform* SelfRectTransform = nullptr;
    Line98_SpriteDict SmallSpriteDict, BigSpriteDict;
    engine::SpritePtr None;  // an empty cell
    engine::SpritePtr BreakSprite1, BreakSprite2, BreakSprite3, BreakSprite4;

    Line98_ColorEnum Color = Line98_ColorEnum::Null;
    Line98_StateEnum State = Line98_StateEnum::Null;
    int Row = 0, Column = 0;

    engine::Tween JumpTween;
    engine::Vector2 JumpAnchorPos;  // where the ball stands when it does not bounce

    static constexpr float kJumpHeight = 10;
    static constexpr float kJumpSeconds = 0.35f;
    static constexpr float kBreakFrameSeconds = 0.1f;

    Line98_BallState GetState() const { return {Color, State}; }
    void SetState(Line98_ColorEnum color, Line98_StateEnum state);
    void StartJumping();
    void StopJumping();
    // The four break frames, 0.1 s each, then the cell is empty; until then it keeps its
    // colour and state.
    void BreakAnimation();
    bool IsBreaking() const { return breaking_; }
    // A break stopped before its end (the board goes back a move): the cell keeps what it
    // holds; its picture is set again by the next SetState.
    void CancelBreak();

  private:
    engine::Routine Break();
    engine::Coroutine breakRoutine_;
    bool breaking_ = false;
};

}  // namespace games
