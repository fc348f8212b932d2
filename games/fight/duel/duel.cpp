/*
 * Carries a press through to a point. A button starts a one-second action, and a sword action
 * raises its side's attack event on the manager. That side's fighter waits a quarter of a second,
 * reads its own copy of the other side's shield, and either plays the block sound or has the
 * manager take a point. The deciding point raises OnEndGame, which stops the buttons' routines but
 * not the fighters', so strokes still in the air land without changing the score.
 */
#include "games/fight/duel/duel.h"

#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

namespace {
Duel_GameManager* Manager() {
    return Duel_GameManager::Instance();
}
}  // namespace

// ---- the manager -----------------------------------------------------------------------

void Duel_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &Duel_GameManager::OnSetScoreNewGame);
}

void Duel_GameManager::OnSetScoreNewGame() {
    IsNewGame = true;
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
    if (!framework::GameConfig::IsPVPMode()) OnBot.Raise();
}

void Duel_GameManager::SetNewScore(int change, bool isRed) {
    // Strokes still in the air when the last point fell, the bot's next action and
    // presses before the scene closes all land here: the match is decided, and the
    // points stay as they were when it was.
    if (isMatchOver_) return;
    int& score = isRed ? ScoreRed : ScoreBlue;
    score += change;
    // With WinScore 5, blue at 6 drops to 5 when hit, meets the mark, and red wins. A larger
    // change is clamped to the mark.
    if (score <= WinScore) {
        score = WinScore;
        // Both at the mark only when the other side started there.
        const bool both = ScoreRed <= WinScore && ScoreBlue <= WinScore;
        const SideEnum winner = both ? SideEnum::None : isRed ? SideEnum::Blue : SideEnum::Red;
        RaiseGameOverOnce(isMatchOver_, winner, {}, [this] { OnEndGame.Raise(); });
    }
    // Sent after the result and OnEndGame, so the deciding score comes last.
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

// ---- the fighters ----------------------------------------------------------------------

engine::Routine Duel_Fighter::CheckEnemyShield(const int* enemyShield, bool defenderIsRed) {
    co_await engine::Wait(0.25f);
    // Read through the pointer after the wait, so a shield raised 0.2 s after the press still
    // blocks.
    if (*enemyShield) {
        framework::PlaySoundEffect(HitShieldAdio);
        co_return;
    }
    framework::PlaySoundEffect(HitBodyAudio);
    if (auto* gm = Manager()) gm->SetNewScore(-1, defenderIsRed);
}

void Duel_Red::Start() {
    if (auto* gm = Manager()) subs_.Add(gm->OnRedAttack, this, &Duel_Red::OnRedAttack);
}

void Duel_Red::OnRedAttack(bool) {
    StartCoroutine(CheckEnemyShield(&IsBlueShield, false));
}

void Duel_Blue::Start() {
    if (auto* gm = Manager()) subs_.Add(gm->OnBlueAttack, this, &Duel_Blue::OnBlueAttack);
}

void Duel_Blue::OnBlueAttack(bool) {
    StartCoroutine(CheckEnemyShield(&IsRedShield, true));
}

// ---- the buttons -----------------------------------------------------------------------

void Duel_Buttons::Awake() {
    if (ButtonSword) subs_.Add(ButtonSword->OnClick, this, &Duel_Buttons::ClickSword);
    if (ButtonShield) subs_.Add(ButtonShield->OnClick, this, &Duel_Buttons::ClickShield);
}

void Duel_Buttons::Start() {
    if (auto* gm = Manager()) subs_.Add(gm->OnEndGame, this, &Duel_Buttons::OnEndGame);
}

void Duel_Buttons::ClickSword() {
    auto* gm = Manager();
    // A press during an action is dropped, not queued. The bot bypasses these checks by calling
    // StartSword itself.
    if (!gm || !gm->IsNewGame || !ButtonsPlay() || Acting()) return;
    StartSword();
}

void Duel_Buttons::ClickShield() {
    auto* gm = Manager();
    if (!gm || !gm->IsNewGame || !ButtonsPlay() || Acting()) return;
    StartShield();
}

void Duel_Buttons::Pose(engine::GameObject* shown, engine::GameObject* hidden) {
    if (hidden) hidden->SetActive(false);
    if (shown) shown->SetActive(true);
}

engine::Routine Duel_Buttons::Sword() {
    // Set first, since Acting reads it to hold off further actions until the full second is over.
    // If OnEndGame stops the routine midway, it stays set.
    SwordFlag() = true;
    if (auto* gm = Manager()) (IsRedSide() ? gm->OnRedAttack : gm->OnBlueAttack).Raise(true);
    Pose(SwordPose(), IdlePose());
    // Routines of their own, so both flashes run alongside the half-second pose.
    StartCoroutine(Flash(FxSword, 0.2f));
    StartCoroutine(Flash(FxHit, 0.4f));
    co_await engine::Wait(0.5f);
    Pose(IdlePose(), SwordPose());
    co_await engine::Wait(0.5f);
    SwordFlag() = false;
}

engine::Routine Duel_Buttons::Shield() {
    ShieldFlag() = true;
    // Sets the value the opposing fighter reads when its stroke lands; it has to change together
    // with ShieldFlag.
    TellShield(1);
    Pose(ShieldPose(), IdlePose());
    co_await engine::Wait(0.5f);
    // The picture goes back; the side stays protected to the end of the second.
    Pose(IdlePose(), ShieldPose());
    co_await engine::Wait(0.5f);
    ShieldFlag() = false;
    TellShield(0);
}

engine::Routine Duel_Buttons::Flash(engine::GameObject* fx, float seconds) {
    // A side without this effect still acts; just the flash is left out.
    if (!fx) co_return;
    fx->SetActive(true);
    co_await engine::Wait(seconds);
    fx->SetActive(false);
}

}  // namespace games
