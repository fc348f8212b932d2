/*
 * Times how long a dropped fruit's top stays above the line, and drives the warning and the end of
 * the game. In each frame of a running game Update asks AnyFruitAbove: a no clears the count, the
 * flags and the blink, a yes adds the frame's time until the limits are passed.
 */
#include "games/solo/fruitmerge/mid_line.h"

#include "engine/time.h"
#include "engine/tween_shortcuts.h"
#include "games/solo/fruitmerge/board.h"

namespace games {

void FruitMerge_MidLine::Start() {
    if (LineImage) InitLineColor = LineImage->GetColor();
}

bool FruitMerge_MidLine::AnyFruitAbove() const {
    if (!controller || !LineImage) return false;
    // Brought into the board's own space, where the fruits' local positions and half heights are
    // measured, so the play zone's scale doesn't matter.
    const float lineY =
        controller->transform()->InverseTransformPoint(LineImage->transform()->Position()).y;
    for (const FruitMerge_Fruit* fruit : controller->FruitList)
        if (fruit->IsDrop && lineY < fruit->transform()->LocalPosition().y + fruit->HalfHeight())
            return true;
    return false;
}

void FruitMerge_MidLine::StopBlink() {
    Tween.Kill();
    if (LineImage && !(LineImage->GetColor() == InitLineColor)) LineImage->SetColor(InitLineColor);
}

void FruitMerge_MidLine::Update() {
    auto* gm = FruitMerge_GameManager::Instance();
    if (!gm || !gm->IsGamePlaying) return;
    if (!AnyFruitAbove()) {
        Timer = 0;
        ColliderLine = CheckWarning = Flag = false;
        StopBlink();
        return;
    }
    ColliderLine = true;
    Timer += engine::Time::DeltaTime();
    // CheckWarning lets the sound and the blink start once per stretch.
    if (Timer > kWarningSeconds && !CheckWarning) {
        CheckWarning = Flag = true;
        gm->OnPlayWarningSound.Raise();
        if (LineImage)
            Tween = engine::Tween::ToColor(LineImage, engine::Color::white(), 0.25f)
                        .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (Timer > kEndSeconds) {
        Timer = 0;
        StopBlink();
        gm->EndGame();
    }
}

}  // namespace games
