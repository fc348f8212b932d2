/*
 * Runs the match by events. The hub's countdown fills both healths; each counted hit then raises
 * the shake, changes a health and sends the score to the hub, and the hit that brings a health to
 * zero raises the result and then OnEndGame. Sticks and camera look the manager up once, in their
 * own Start, so without a manager by then they never hear it. The tutorial's picture loop shares
 * no state with the match.
 */
#include "games/fight/ninjafight/match.h"

#include "framework/custom_event_manager.h"
#include "games/common/match_result.h"

namespace games {

using framework::SideEnum;

// ---- the manager -----------------------------------------------------------------------

void NinjaFight_GameManager::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &NinjaFight_GameManager::OnStartCoutdown);
}

void NinjaFight_GameManager::OnStartCoutdown() {
    CurrentScore = {InitScore, InitScore};
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnSetScore.Raise(CurrentScore);
}

void NinjaFight_GameManager::OnHitOpponent(int changeScore, SideEnum attackSide) {
    if (CurrentScore.x <= 0 || CurrentScore.y <= 0) return;
    OnStartTouchingOpponent.Raise();
    // A side's hit changes the other side's number: a red hit of -1 turns (10, 10) into (10, 9).
    // With SideEnum::None neither changes, yet the shake and the score still go out.
    if (attackSide == SideEnum::Red)
        CurrentScore.y += changeScore;
    else if (attackSide == SideEnum::Blue)
        CurrentScore.x += changeScore;
    auto* hub = framework::CustomEventManager::Instance();
    if (hub) hub->OnSetScore.Raise(CurrentScore);
    // Exactly zero ends the match, which steps of -1 from InitScore reach. The score went out
    // first, so the hub hears the final 0 before the result.
    if (CurrentScore.x == 0 || CurrentScore.y == 0)
        RaiseGameOverOnce(decided_, attackSide, {}, [this] { OnEndGame.Raise(); });
}

// ---- joysticks -------------------------------------------------------------------------

NinjaFight_Joystick::NinjaFight_Joystick() {
    JoystickMaxRadius = 0.36f;
    BindAt = JoystickBindTime::FirstStart;
    ResetOnGameOver = false;  // the game's own end resets it
}

void NinjaFight_Joystick::Start() {
    FixedJoystick::Start();
    if (auto* gm = NinjaFight_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &NinjaFight_Joystick::OnEndGame);
    auto* hub = framework::CustomEventManager::Instance();
    // TwoPlayerOnly is set in the blue constructors, before this reads it; red sticks do not
    // subscribe.
    if (TwoPlayerOnly && hub) subs_.Add(hub->OnStartCountdown, this, &NinjaFight_Joystick::OnStartCountdown);
}

void NinjaFight_Joystick::OnStartCountdown() {
    gameObject()->SetActive(framework::GameConfig::IsPVPMode());
}

NinjaFight_Red_Move_Joystick::NinjaFight_Red_Move_Joystick() {
    StartRegion = DragRegion = framework::TouchRegionType::RedLeft;
}

NinjaFight_Red_Attack_Joystick::NinjaFight_Red_Attack_Joystick() {
    StartRegion = DragRegion = framework::TouchRegionType::RedRight;
}

NinjaFight_Blue_Move_Joystick::NinjaFight_Blue_Move_Joystick() {
    StartRegion = DragRegion = framework::TouchRegionType::BlueLeft;
    TwoPlayerOnly = true;
}

NinjaFight_Blue_Attack_Joystick::NinjaFight_Blue_Attack_Joystick() {
    StartRegion = DragRegion = framework::TouchRegionType::BlueRight;
    TwoPlayerOnly = true;
}

// ---- the camera shake ------------------------------------------------------------------

NinjaFight_ShakeCamera::NinjaFight_ShakeCamera() {
    Vibrato = 0;
    Randomness = 0;
    FadeOut = true;
    Mode = engine::ShakeRandomness::Harmonic;
}

void NinjaFight_ShakeCamera::Start() {
    if (auto* gm = NinjaFight_GameManager::Instance())
        subs_.Add(gm->OnStartTouchingOpponent, this, &NinjaFight_ShakeCamera::OnShake);
}

// ---- the tutorial's picture loop -------------------------------------------------------

void NinjaFight_AnimTutorial::PerformStep() {
    if (!gameObject()->ActiveInHierarchy()) return;
    StartCoroutine(PictureLoop(First().Delay));
}

void NinjaFight_AnimTutorial::OnOpenTutorial() {
    if (SelfSpriteRenderer) SelfSpriteRenderer->SetSprite(BeforeSwapSprite);
}

engine::Routine NinjaFight_AnimTutorial::PictureLoop(float wait) {
    if (wait > 0.01f) co_await engine::Wait(wait);
    for (;;) {
        // Wrapped before use, not after the increment: with three pictures the index rests at 3
        // after the last one and becomes 0 here.
        if (IndexSprite >= static_cast<int>(SpriteList.size())) IndexSprite = 0;
        if (!SpriteList.empty()) {
            if (SelfSpriteRenderer)
                SelfSpriteRenderer->SetSprite(SpriteList[static_cast<size_t>(IndexSprite)]);
            ++IndexSprite;
        }
        // Outside the test above, so an empty list still waits each round instead of spinning
        // forever.
        co_await engine::Wait(0.25f);
    }
}

}  // namespace games
