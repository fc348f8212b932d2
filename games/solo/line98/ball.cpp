/*
 * Keeps one cell's colour and state in step with its picture and runs its bounce and break
 * animations. Within this code only SetState writes Color and State, and Break ends by calling it
 * to empty the cell. breaking_ stays true from BreakAnimation until Break finishes or CancelBreak
 * stops it.
 */
#include "games/solo/line98/ball.h"

namespace games {

void Line98_Ball::SetState(Line98_ColorEnum color, Line98_StateEnum state) {
    Color = color;
    State = state;
    if (!SelfImage) return;
    if (color == Line98_ColorEnum::Null) {
        SelfImage->SetSprite(None);
        return;
    }
    const Line98_SpriteDict& dict =
        state == Line98_StateEnum::Big ? BigSpriteDict : SmallSpriteDict;
    const auto it = dict.find(color);
    SelfImage->SetSprite(it != dict.end() ? it->second : nullptr);
    SelfImage->SetNativeSize();
}

void Line98_Ball::StartJumping() {
    if (!SelfRectTransform) return;
    JumpTween.Kill();
    JumpAnchorPos = SelfRectTransform->AnchoredPosition();
    JumpTween =
        engine::Tween::AnchorPosY(SelfRectTransform, JumpAnchorPos.y + kJumpHeight, kJumpSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void Line98_Ball::StopJumping() {
    JumpTween.Kill();
    if (SelfRectTransform) SelfRectTransform->SetAnchoredPosition(JumpAnchorPos);
}

void Line98_Ball::BreakAnimation() {
    // A ball breaks once: a second call while it breaks changes nothing.
    if (breaking_) return;
    breaking_ = true;
    breakRoutine_ = StartCoroutine(Break());
}

void Line98_Ball::CancelBreak() {
    if (!breaking_) return;
    // Stopping the routine keeps its last step from emptying a cell that must hold on to its ball.
    StopCoroutine(breakRoutine_);
    breaking_ = false;
}

engine::Routine Line98_Ball::Break() {
    const engine::SpritePtr* frames[] = {&BreakSprite1, &BreakSprite2, &BreakSprite3,
                                         &BreakSprite4};
    for (const engine::SpritePtr* frame : frames) {
        if (SelfImage) {
            SelfImage->SetSprite(*frame);
            SelfImage->SetNativeSize();
        }
        // The wait runs even without an image, so the cell empties after 4 x 0.1 = 0.4 s either
        // way.
        co_await engine::Wait(kBreakFrameSeconds);
    }
    breaking_ = false;
    SetState(Line98_ColorEnum::Null, Line98_StateEnum::Null);
}

}  // namespace games
