/*
 * Animates a figure by swapping the pictures of its five layers together and turns it to its
 * heading. Derived classes call StartWalking, Stand and ShowOut; these set the flags that the
 * MoveAnimation routine reads before each frame.
 */
#include "challenges/gromax/figure.h"

#include <cmath>
#include <utility>

#include "games/common/frame_loop.h"

namespace challenges {

void GromaxFigure::Awake() {
    SelfRectTransform = gameObject()->rectTransform();
}

engine::Vector2 GromaxFigure::Position() const {
    return SelfRectTransform ? SelfRectTransform->AnchoredPosition() : engine::Vector2{0, 0};
}

void GromaxFigure::ShowFrame(int i) {
    const std::pair<engine::Image*, const std::vector<engine::SpritePtr>*> layers[] = {
        {Border, &BorderSpriteList},
        {Color_1, &Color1SpriteList},
        {Color_2, &Color2SpriteList},
        {Color_3, &Color3SpriteList},
        {Color_4, &Color4SpriteList}};
    for (const auto& [image, list] : layers)
        if (image)
            if (engine::SpritePtr s = games::FrameAt(*list, i)) image->SetSprite(std::move(s));
}

void GromaxFigure::Turn(engine::Vector2 v) {
    // The arguments are swapped to measure clockwise from up: heading (1, 0) gives 90, and a z
    // angle of -90 points the picture right.
    RotationZ = std::atan2(v.x, v.y) * 180.0f / 3.14159265f;
    transform()->SetLocalEulerAngles({0, 0, -RotationZ});
}

void GromaxFigure::StartWalking() {
    IsCanRunAnimation = true;
    if (CheckCoroutine) return;
    // After Stand the old routine may still be in its wait. Without this stop it would find the
    // flag set again and run beside the new one.
    if (MoveAnimationCoroutine) StopCoroutine(MoveAnimationCoroutine);
    MoveAnimationCoroutine = StartCoroutine(MoveAnimation(0.1f));
    CheckCoroutine = true;
}

void GromaxFigure::Stand() {
    ShowFrame(0);
    IsCanRunAnimation = false;
    CheckCoroutine = false;
    SpriteIndex = 0;
}

void GromaxFigure::ShowOut() {
    IsCanRunAnimation = false;
    CheckCoroutine = false;
    SpriteIndex = 3;
    ShowFrame(3);
}

engine::Routine GromaxFigure::MoveAnimation(float seconds) {
    SpriteIndex = 1;
    const int n = static_cast<int>(BorderSpriteList.size());
    for (;;) {
        if (!IsCanRunAnimation) co_return;
        ShowFrame(SpriteIndex);
        ++SpriteIndex;
        // With 4 pictures the walk goes 1, 2, 1, 2; the last one is never part of it.
        if (SpriteIndex >= n - 1) SpriteIndex = 1;
        co_await engine::Wait(seconds);
    }
}

}  // namespace challenges
