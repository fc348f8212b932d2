/*
 * Runs each column's mole timer and the life of a mole in its hole. A new game makes a column
 * build its holes and start a coroutine that waits, picks a row, calls that hole's ShowMole and
 * then tells the manager. When the hole's slide completes, it clears the column's entry in the
 * manager, which hammers consult before scoring. A hit comes back as OnSetDeathMole and changes
 * only the looks: the slide still runs to its end.
 */
#include "games/reflex/whackamole/field.h"

#include "engine/input.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/reflex/whackamole/game_manager.h"

namespace games {

void WhackAMole_Column::Start() {
    if (!Column) Column = gameObject();
    const float r = engine::Screen::Aspect();
    Column->transform()->SetPosition({r * XPositionColumn, YPositionColumn, 0});
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnNewGame, this, &WhackAMole_Column::OnNewGame);
        subs_.Add(hub->OnGameOver, this, &WhackAMole_Column::OnGameOver);
    }
    if (auto* gm = WhackAMole_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &WhackAMole_Column::OnEndGame);
}

void WhackAMole_Column::OnNewGame() {
    CreateHoleInColumn();
    StartCoroutine(TimeHideMole());
}

void WhackAMole_Column::CreateHoleInColumn() {
    if (!HolePrefab) return;
    for (int i = 0; i < kHoles; ++i) {
        auto* hole = engine::Instantiate<WhackAMole_Hole>(HolePrefab, Column->transform());
        if (!hole) continue;
        // Rows 0 to 3 land at y = -1.8, -0.6, 0.6 and 1.8, evenly about the column's middle.
        hole->transform()->SetLocalPosition({0, -1.8f + 1.2f * static_cast<float>(i), 0});
        hole->HolePosition = {ColumnIndex, i};
        HoleList.push_back(hole);
    }
}

engine::Routine WhackAMole_Column::TimeHideMole() {
    while (CanShowMole) {
        // The manager keeps one row per column, so MinimumShowTime must not drop below the
        // two-second slide: an earlier mole's HideMole would clear the entry of a later one.
        co_await engine::Wait(engine::Random::Range(MinimumShowTime, 2 * MinimumShowTime));
        // The game can end during the wait, so the flag is read again before a mole comes up.
        if (!CanShowMole) break;
        RandomMole();
    }
}

void WhackAMole_Column::RandomMole() {
    if (HoleList.empty()) return;
    const int row = engine::Random::Range(0, static_cast<int>(HoleList.size()));
    HoleList[static_cast<size_t>(row)]->ShowMole();
    if (auto* gm = WhackAMole_GameManager::Instance()) {
        // Recorded before the event goes out, so a listener that calls CheckMole already finds
        // this mole up.
        gm->ShowMole(ColumnIndex, row);
        gm->OnSetPositionMole.Raise(ColumnIndex, row);
    }
}

void WhackAMole_Column::OnGameOver(framework::SideEnum) {
    CanShowMole = false;
}

void WhackAMole_Column::OnEndGame() {
    StopAllCoroutines();
}

void WhackAMole_Hole::Start() {
    if (auto* gm = WhackAMole_GameManager::Instance())
        subs_.Add(gm->OnSetDeathMole, this, &WhackAMole_Hole::OnSetDeathMole);
}

void WhackAMole_Hole::ShowMole() {
    if (!Mole) return;
    // A hit leaves the dead picture on all holes of its column, so each showing starts by
    // restoring the live one.
    if (MoleObject) MoleObject->SetSprite(AliveMole);
    if (StunEF) StunEF->SetActive(false);
    Mole->SetActive(true);
    StartCoroutine(TimeShowMoleAudio());
    if (!MoleObject) return;
    engine::Tween::LocalMoveX(MoleObject->transform(), EndPosX, kSlideSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this] {
            if (auto* gm = WhackAMole_GameManager::Instance()) gm->HideMole(HolePosition.x);
            Mole->SetActive(false);
        });
}

engine::Routine WhackAMole_Hole::TimeShowMoleAudio() {
    co_await engine::Wait(kAudioDelay);
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(ShowMoleAudio);
}

void WhackAMole_Hole::OnSetDeathMole(int indexColumn) {
    if (indexColumn != HolePosition.x) return;
    if (MoleObject) MoleObject->SetSprite(DeadMole);
    StartCoroutine(StunEfect());
}

engine::Routine WhackAMole_Hole::StunEfect() {
    if (StunEF) StunEF->SetActive(true);
    co_await engine::Wait(kStunSeconds);
    if (StunEF) StunEF->SetActive(false);
}

}  // namespace games
