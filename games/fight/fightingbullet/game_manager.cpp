/*
 * Keeps the corn count of one side per component and ends the match when it runs out. A loss
 * arrives through the manager's OnSetCornLine and updates the number, a pooled popup and the bar
 * in turn; at zero or below, the game over is raised with the other side as winner.
 */
#include "games/fight/fightingbullet/game_manager.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

void FightingBullet_LineCorn::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &FightingBullet_LineCorn::OnStartGame);
    if (auto* gm = FightingBullet_GameManager::Instance()) {
        subs_.Add(gm->OnSetCornLine, this, &FightingBullet_LineCorn::OnSetCornLine);
        subs_.Add(gm->OnEndGame, this, &FightingBullet_LineCorn::OnEndGame);
    }
}

void FightingBullet_LineCorn::OnStartGame() {
    if (CornNumberTex) CornNumberTex->SetText(engine::Format("{0}", TotalCornInput));
    TotalCorn = TotalCornInput;
    CurrentCorn = TotalCornInput;
}

// Both bars hear each loss, and sideEnum names the side that pays. From 20, a loss of 3 shows 17,
// pops up "-3" and fills the bar to 0.85.
void FightingBullet_LineCorn::OnSetCornLine(int numberCorn, framework::SideEnum sideEnum) {
    // Two chickens can reach far ends in one frame, and one sent just before the end
    // still walks on: after the end nothing more counts.
    if (IsEndGame || sideEnum != SideEnum) return;
    CurrentCorn -= static_cast<float>(numberCorn);
    if (CornNumberTex) CornNumberTex->SetText(engine::Format("{0}", CurrentCorn));
    OnShowScore(transform()->Position(), engine::Format("{0}", -numberCorn), SideEnum);
    ScaleTimeLineBar();
    if (CurrentCorn > 0) return;
    // A loss can overshoot: 5 left minus 6 is -1, so the label is written again as 0.
    if (CornNumberTex) CornNumberTex->SetText("0");
    RaiseGameOverOnce(IsEndGame, SideEnum == SideEnum::Red ? SideEnum::Blue : SideEnum::Red, [] {
        if (auto* gm = FightingBullet_GameManager::Instance()) gm->OnEndGame.Raise();
    });
}

// Clamping shows an overshoot as an empty bar, and a total of 0 never becomes a divisor.
void FightingBullet_LineCorn::ScaleTimeLineBar() {
    if (!CornLineBar) return;
    CornLineBar->FillAmount =
        TotalCorn > 0 ? std::clamp(CurrentCorn / TotalCorn, 0.0f, 1.0f) : 0.0f;
}

void FightingBullet_LineCorn::OnShowScore(engine::Vector3 at, const std::string& text,
                                          framework::SideEnum side) {
    engine::GameObject* go = framework::PoolingSystem::Spawn(AddScore);
    auto* label = go ? go->GetComponent<engine::Text>() : nullptr;
    if (!label) return;
    // A label handed out again inside its fade would come back part transparent, with
    // two fades pulling at it: it starts over, opaque.
    engine::Tween::Kill(label);
    // The rise is bound to the transform and the fade to the label, so each needs its own Kill.
    engine::Tween::Kill(go->transform());
    label->SetColor(label->GetColor().WithAlpha(1));
    label->SetText(text);
    // The parent is set first because the angles and scale that follow are relative to it.
    go->transform()->SetParent(Canvas);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->transform()->SetLocalEulerAngles({0, 0, side == SideEnum::Blue ? 180.0f : 0.0f});
    go->transform()->SetLocalScale({1, 1, 1});
    ShowScore(label);
}

// Height 0 is measured in the parent's space. The label fades back to opaque after its despawn,
// which is the tween OnShowScore has to kill on an early reuse.
void FightingBullet_LineCorn::ShowScore(engine::Text* text) {
    engine::Tween::LocalMoveY(text->transform(), 0, kPopupRise).SetEase(engine::Ease::Linear);
    engine::Tween::Fade(text, 0, kPopupFade).OnComplete([text] {
        framework::PoolingSystem::Despawn(text->gameObject());
        engine::Tween::Fade(text, 1, kPopupFade);
    });
}

}  // namespace games
