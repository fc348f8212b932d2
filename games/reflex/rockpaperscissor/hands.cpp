/*
 * Moves the arms and shows the picks. The base class measures the arm, subscribes to the turn
 * events and builds the pump and stretch animations; the red hand adds its own pick and its
 * reaction to a win. The red hand also hands itself and its TimeToRotate to the count, which
 * derives the turn's length from it, so pumps and clock keep step.
 */
#include "games/reflex/rockpaperscissor/hands.h"

#include "engine/ease.h"
#include "framework/sound_manager.h"

namespace games {

// ---- RockPaperScissor_Controller ----------------------------------------------------------

engine::Routine RockPaperScissor_Controller::StartRoutine() {
    co_await HandStartRoutine();
}

engine::Routine RockPaperScissor_Controller::HandStartRoutine() {
    if (Rect) HeightScreen = Rect->Size().y;
    if (auto* gm = RockPaperScissor_GameManager::Instance()) {
        subs_.Add(gm->OnStartGame, this, &RockPaperScissor_Controller::OnStartGame);
        subs_.Add(gm->OnNewTurn, this, &RockPaperScissor_Controller::OnNewTurn);
    }
    SetCurrentHeight();
    // Needs the resting height read just above. On a 1920 high Rect the stretched arm is 768
    // longer than at rest.
    if (Arm) ScaleArm = {Arm->SizeDelta().x, CurrentHeight + 0.4f * HeightScreen};
    co_await engine::NextFrame();
}

void RockPaperScissor_Controller::SetCurrentHeight() {
    if (Arm) CurrentHeight = Arm->SizeDelta().y;
}

void RockPaperScissor_Controller::ShowIcon(int index) {
    if (!HandImage || index < 0 || index >= static_cast<int>(IconList.size())) return;
    // A marked pick is raised every frame near the end of the count, so an unchanged sprite
    // returns early.
    if (HandImage->GetSprite() == IconList[static_cast<size_t>(index)]) return;
    HandImage->SetSprite(IconList[static_cast<size_t>(index)]);
    HandImage->SetNativeSize();
}

void RockPaperScissor_Controller::Rotate() {
    // Ends the earlier pumps first, so two sequences never turn the same transform.
    pumps_.Kill();
    engine::Transform* t = transform();
    pumps_ = engine::Sequence::Create();
    for (int i = 0; i < 4; ++i) {
        engine::Tween pump = engine::Tween::LocalRotate(t, RotateVector, TimeToRotate)
                                 .SetEase(engine::Ease::Linear)
                                 .SetLoops(2, engine::LoopType::Yoyo)
                                 .OnComplete([this] {
                                     if (auto* sound = framework::SoundManager::Instance())
                                         sound->PlayEffect(RotateArmSound, 1, 1, -1, "");
                                 });
        // At 0.45 a half, three pumps take 0.1 + 0.9 = 1 second each and the last 0.9, so the arm
        // rests at 3.9 of the count's 4 seconds.
        if (i < 3) pump.SetDelay(0.1f);
        pumps_.Append(pump);
    }
    pumps_.SetTarget(t);
}

void RockPaperScissor_Controller::StretchArm(engine::AudioClip* sound) {
    if (!Arm) return;
    armTween_ = engine::Tween::SizeDelta(Arm, ScaleArm, TimeToScale)
                    .SetEase(engine::Ease::InQuart)
                    .OnComplete([sound] {
                        if (auto* s = framework::SoundManager::Instance())
                            s->PlayEffect(sound, 1, 1, -1, "");
                    });
}

void RockPaperScissor_Controller::SetOrderInLayer() {
    if (Canvas) Canvas->SortingOrder = 2;
}

void RockPaperScissor_Controller::OnStartGame(bool isStart) {
    IsStartGame = isStart;
    if (isStart) Rotate();
}

void RockPaperScissor_Controller::OnNewTurn(bool isNewTurn) {
    // Killed before the height is restored, since a stretch still running would overwrite it.
    armTween_.Kill();
    if (Arm) Arm->SetSizeDelta({Arm->SizeDelta().x, CurrentHeight});
    if (Canvas) Canvas->SortingOrder = 0;
    IsStartGame = isNewTurn;
    if (isNewTurn) Rotate();
}

// ---- RockPaperScissor_Player --------------------------------------------------------------

engine::Routine RockPaperScissor_Player::StartRoutine() {
    auto* gm = RockPaperScissor_GameManager::Instance();
    if (gm) {
        subs_.Add(gm->OnChangeHandRed, this, &RockPaperScissor_Player::OnChangeHand);
        subs_.Add(gm->OnSetWinLose, this, &RockPaperScissor_Player::OnSetWinLose);
    }
    co_await HandStartRoutine();
    co_await engine::NextFrame();
    // Looked up again because frames have passed since the first lookup.
    gm = RockPaperScissor_GameManager::Instance();
    if (gm) gm->OnSetPlayer.Raise(this);
    // Rotate reads this when it builds the pumps, so it must be set before the game starts.
    RotateVector = {0, 0, -30};
    if (gm) gm->OnSetCountTime.Raise(TimeToRotate);
}

void RockPaperScissor_Player::OnChangeHand(RockPaperScissor_Type type) {
    // The count reads PlayerIndex when it compares the picks, so it is stored even if no icon can
    // be shown.
    PlayerIndex = static_cast<int>(type);
    ShowIcon(PlayerIndex);
}

void RockPaperScissor_Player::OnSetWinLose(bool isPlayerWin, bool /*isBotWin*/) {
    // A draw arrives with both flags false, so the arm stays at rest then too.
    if (!isPlayerWin) return;
    MoveArm();
    SetOrderInLayer();
}

}  // namespace games
