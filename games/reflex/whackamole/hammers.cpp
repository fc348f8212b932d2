/*
 * Turns presses into swings and contacts into points. A press on a button or a hammer goes through
 * WhackAMole_RequestSwing to the side's event on the manager; the hammers of that side hear it and
 * the one with the matching column swings. The tweens carry its trigger area along the column, and
 * touching a mole calls back into the manager to score.
 */
#include "games/reflex/whackamole/hammers.h"

#include "engine/input.h"
#include "engine/tween.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"
#include "games/reflex/whackamole/game_manager.h"

namespace games {

void WhackAMole_RequestSwing(bool isRed, int column, engine::AudioClip* clickAudio) {
    auto* gm = WhackAMole_GameManager::Instance();
    // These checks guard player presses only; raising a side's event directly makes the hammer
    // swing without them.
    if (!gm || !gm->IsNewGame) return;
    if (!isRed && !framework::GameConfig::IsPVPMode()) return;
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clickAudio);
    (isRed ? gm->OnHammerRedDown : gm->OnHammerBlueDown).Raise(isRed, column);
}

void WhackAMole_Hammer::Start() {
    if (!Hammer) Hammer = gameObject();
    const float r = engine::Screen::Aspect();
    Hammer->transform()->SetPosition({r * XPositionHammer, YPositionHammer, 0});
    const engine::Vector3 p = Hammer->transform()->Position();
    // Read back after placing, so Swing returns to the position already scaled for this screen.
    OriginalPosition = {p.x, p.y};
    if (Efect) Efect->SetActive(false);
    if (auto* gm = WhackAMole_GameManager::Instance())
        subs_.Add(IsRedHammer ? gm->OnHammerRedDown : gm->OnHammerBlueDown, this,
                  &WhackAMole_Hammer::OnHammerDown);
}

void WhackAMole_Hammer::OnHammerDown(bool isRedHammer, int indexColumn) {
    if (isRedHammer == IsRedHammer && indexColumn == IndexColumn) Swing();
}

void WhackAMole_Hammer::Swing() {
    using engine::Tween;
    engine::Transform* t = Hammer->transform();
    if (Efect) Efect->SetActive(true);
    // A new swing while one runs takes the hammer over from where it is.
    Tween::LocalRotate(t, {0, 0, SpinTo}, kSpinSeconds, engine::RotateMode::Beyond360)
        .SetLoops(kSpins, engine::LoopType::Restart);
    const float r = engine::Screen::Aspect();
    // The way out takes 0.5 s and the four spins 4 × 0.1 = 0.4 s, so the spin is over before the
    // turn back starts.
    Tween::Move(t, {r * XPositionHammer, YEndPos, 0}, kOutSeconds).OnComplete([this, t] {
        Tween::LocalRotate(t, {0, 0, BackTo}, BackTurnSeconds);
        Tween::Move(t, {OriginalPosition.x, OriginalPosition.y, 0}, kBackSeconds)
            .OnComplete([this] {
                if (Efect) Efect->SetActive(false);
            });
    });
}

void WhackAMole_Hammer::OnPointerDown(engine::PointerEventData&) {
    WhackAMole_RequestSwing(IsRedHammer, IndexColumn, ClickAudio);
}

void WhackAMole_Hammer::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* gm = WhackAMole_GameManager::Instance();
    // CheckMole turns false with the first hit, so a second hammer, or this one on its way back,
    // gets nothing from the same mole.
    if (!gm || gm->IsDecided() || !NameHas(other, "Mole") || !gm->CheckMole(IndexColumn)) return;
    gm->SetNewScore(1, IsRedHammer);
    gm->HideMole(IndexColumn);
    gm->OnSetDeathMole.Raise(IndexColumn);
}

void WhackAMole_Button::Start() {
    if (Button) subs_.Add(Button->OnClick, this, &WhackAMole_Button::OnClick);
}

void WhackAMole_Button::OnClick() {
    WhackAMole_RequestSwing(IsButtonRed, ColumnIndex, ClickAudio);
}

}  // namespace games
