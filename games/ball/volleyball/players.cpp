/*
 * Turns hit events into ball flights, runs and sprite changes. Each frame CheckBall updates
 * whether the ball is in reach and turns the player towards it; a hit event then reads those flags
 * and goes on to Stroke or Serve. Stroke picks the receiver, clears the old target through events
 * on the game manager, marks the new one and sends ball and receiver to one spot. The coroutines
 * for a run belong to the striker, so the run flags and frame indexes used are the striker's, not
 * the runner's. Spawner and Controller, which SetData fills, must be set before a stroke can do
 * anything.
 */
#include "games/ball/volleyball/players.h"

#include "engine/input.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "framework/sound_manager.h"
#include "games/ball/volleyball/controller.h"
#include "games/ball/volleyball/court.h"
#include "games/ball/volleyball/game_manager.h"
#include "games/common/frame_loop.h"

namespace games {

using engine::Vector2;
using engine::Vector3;

namespace {
// A uniform draw from -0.5 to 0.5 for x, then for y.
Vector2 Jitter() {
    const float x = engine::Random::Range(-0.5f, 0.5f);
    const float y = engine::Random::Range(-0.5f, 0.5f);
    return {x, y};
}
}  // namespace

void Volleyball_Volleyballer::SetData(framework::SideEnum side, Volleyball_SpawnBall* spawner,
                                      Volleyball_GameController* controller,
                                      games::VolleyballerState role) {
    // The side is stored before the sprite is chosen, because IsRed reads it.
    SideEnum = side;
    Spawner = spawner;
    Controller = controller;
    VolleyballerState = role;
    if (SpriteRenderer) SpriteRenderer->SetSprite(IsRed() ? RedSprite : BlueSprite);
}

void Volleyball_Volleyballer::Start() {
    // The aspect is read once here and sets the zone widths of later strokes: 1080 by 1920 gives
    // 0.5625, so a half width of 5 * 0.5625 = 2.8125.
    Ratio = engine::Screen::Aspect();
    if (auto* gm = Volleyball_GameManager::Instance()) {
        subs_.Add(gm->OnHitBall, this, &Volleyball_Volleyballer::OnHitBall);
        subs_.Add(gm->OnHitBallForBot, this, &Volleyball_Volleyballer::OnHitBallForBot);
        subs_.Add(gm->OnSetActiveAreaBall, this, &Volleyball_Volleyballer::OnSetActiveAreaBall);
        subs_.Add(gm->OnSetIsTargetBall, this, &Volleyball_Volleyballer::OnSetIsTargetBall);
    }
}

Vector2 Volleyball_Volleyballer::Position() const {
    const Vector3 p = transform()->Position();
    return {p.x, p.y};
}

void Volleyball_Volleyballer::CheckBall() {
    // A player waiting to serve skips the reach test and the turn towards the ball, so both stay
    // as they were until Serve clears the flag.
    if (IsCanHitNewBall) {
        ShowArea(false);
        return;
    }
    Volleyball_Ball* ball = Spawner ? Spawner->Ball : nullptr;
    if (!ball || !AreaHit) return;
    // Reach is measured from the marker's centre, and its transform is read even while ShowArea
    // keeps the marker hidden.
    const Vector3 area = AreaHit->transform()->Position();
    const Vector2 toBall = ball->Position() - Vector2(area.x, area.y);
    // Beyond reach the flag drops; within reach it rises only for the target and otherwise keeps
    // its value. With a radius of 0.9, a target 0.5 from the ball may hit, and if it then stops
    // being the target it still may until the ball is more than 0.9 away.
    if (toBall.Magnitude() > RVolleyballer)
        IsCanHitBall = false;
    else if (IsTargetBall)
        IsCanHitBall = true;
    // Facing the ball.
    transform()->SetEulerAngles({0, 0, Vector2::SignedAngle({0, 1}, toBall)});
}

void Volleyball_Volleyballer::ShowArea(bool shown) {
    if (AreaHit) AreaHit->SetActive(shown);
}

void Volleyball_Volleyballer::OnSetActiveAreaBall() {
    ShowArea(false);
}

void Volleyball_Volleyballer::OnSetIsTargetBall() {
    IsTargetBall = false;
}

// ---- strokes ---------------------------------------------------------------------------

void Volleyball_Volleyballer::OnHitBall(framework::SideEnum side) {
    if (side != SideEnum) return;
    // The event reaches the players of both sides, so after the side test this flag decides who
    // actually strikes.
    if (IsCanHitBall) {
        if (IsRed())
            StateRedHitBall();
        else
            StateBlueHitBall();
        if (gameObject()->ActiveInHierarchy()) StartCoroutine(ChangeSpriteHitBall());
        framework::PlaySoundEffect(HitSound);
    }
    if (IsCanHitNewBall) Serve(true);
}

void Volleyball_Volleyballer::OnHitBallForBot() {
    // The event carries no side: the bot plays blue, and red players drop out here.
    if (SideEnum != framework::SideEnum::Blue) return;
    auto* gm = Volleyball_GameManager::Instance();
    if (IsCanHitBall) {
        StateBlueHitBall();
        if (gameObject()->ActiveInHierarchy()) StartCoroutine(ChangeSpriteHitBall());
        if (gm) gm->OnScaleBall.Raise();
        // Both flags must go. CheckBall lowers IsCanHitBall only once the ball is out of reach,
        // and would raise it again on the next frame if this player were still the target.
        // Clearing them here also covers a Stroke that returned early.
        IsTargetBall = false;
        IsCanHitBall = false;
    }
    if (IsCanHitNewBall) {
        // The bot serves without a sound.
        Serve(false);
        if (gm) gm->OnScaleBall.Raise();
    }
}

void Volleyball_Volleyballer::Serve(bool withSound) {
    // The flag is cleared before the event is raised, so this player no longer counts as waiting
    // to serve while the handlers run.
    IsCanHitNewBall = false;
    if (AreaHitNewBall) AreaHitNewBall->SetActive(false);
    if (auto* gm = Volleyball_GameManager::Instance()) gm->OnSetHitNewBall.Raise();
    if (withSound) framework::PlaySoundEffect(HitSound);
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(ChangeSpriteHitBall());
}

void Volleyball_Volleyballer::StateRedHitBall() {
    Stroke(true);
}

void Volleyball_Volleyballer::StateBlueHitBall() {
    Stroke(false);
}

// Aims the ball for the side given by `red`. It either passes to the striker's own back player or
// picks an opponent, and returns without changing anything if the manager, ball, controller or a
// full team is absent.
void Volleyball_Volleyballer::Stroke(bool red) {
    auto* gm = Volleyball_GameManager::Instance();
    Volleyball_Ball* ball = Spawner ? Spawner->Ball : nullptr;
    if (!gm || !ball || !Controller) return;
    std::vector<Volleyball_Volleyballer*>& own = Controller->Team(red);
    std::vector<Volleyball_Volleyballer*>& other = Controller->Team(!red);
    // The code below indexes both teams up to kServer, which is 3, so each needs at least four
    // players.
    if (own.size() < volleyball::kTeamSize || other.size() < volleyball::kTeamSize) return;

    // A setter passes to its own back player 4 times in 10.
    if (VolleyballerState == games::VolleyballerState::TruyenBong &&
        engine::Random::Range(0, 10) > 5) {
        // A pass goes to the back player's present place with no jitter, and no teammates shift.
        // The back player's move therefore ends where it began, though its run frames still play.
        Volleyball_Volleyballer* back = own[volleyball::kServer];
        ball->SetData(true, back->Position());
        gm->OnSetActiveAreaBall.Raise();
        gm->OnSetIsTargetBall.Raise();
        back->ShowArea(true);
        back->IsTargetBall = true;
        MoveToPositionBall(back, back->Position());
        return;
    }
    // Across the net: red never aims at blue's back player; blue's hitters aim at red's
    // three front players and its setters at any of red's four.
    const int range = red || VolleyballerState == games::VolleyballerState::DapBong ? 3 : 4;
    // The upper bound is excluded, so a range of 3 gives 0, 1 or 2 and leaves out the back player
    // at index 3, while a range of 4 can also give 3.
    const int k = engine::Random::Range(0, range);
    Volleyball_Volleyballer* target = other[static_cast<size_t>(k)];
    // The old marker and target are cleared before the new ones are set; in the other order these
    // events would wipe out the receiver's own mark.
    gm->OnSetActiveAreaBall.Raise();
    gm->OnSetIsTargetBall.Raise();
    target->ShowArea(true);
    target->IsTargetBall = true;
    const Vector2 spot = red ? BlueRandomMove(k, target) : RedRandomMove(k, target);
    (red ? RandomPosBlue : RandomPosRed) = spot;
    ball->SetData(true, spot);
    // The receiver runs to the same spot the ball was aimed at, so the two can meet there.
    MoveToPositionBall(target, spot);
    if (red)
        BlueTeamRanMove(k);
    else
        RedTeamRanMove(k);
}

// Starts from the player's current place, so a spot is at most 0.5 away on each axis unless the
// clamp has to bring the player back into its zone.
Vector2 Volleyball_Volleyballer::RedRandomMove(int index, Volleyball_Volleyballer* player) {
    return volleyball::SpotIn(volleyball::ZoneOf(index, true, 5 * Ratio), player->Position(),
                              Jitter());
}

Vector2 Volleyball_Volleyballer::BlueRandomMove(int index, Volleyball_Volleyballer* player) {
    return volleyball::SpotIn(volleyball::ZoneOf(index, false, 5 * Ratio), player->Position(),
                              Jitter());
}

// Moves the teammates listed for this target. Controller is used unchecked, which holds because
// Stroke has tested it before calling.
void Volleyball_Volleyballer::RedTeamRanMove(int target) {
    const volleyball::Teammates moved = volleyball::TeammatesMoved(target, true);
    for (int i = 0; i < moved.Count; ++i) {
        Volleyball_Volleyballer* j =
            Controller->RedList[static_cast<size_t>(moved.Index[static_cast<size_t>(i)])];
        const Vector2 spot = RedRandomMove(moved.Index[static_cast<size_t>(i)], j);
        RandomPosRed = spot;
        MoveToPositionBall(j, spot);
    }
}

void Volleyball_Volleyballer::BlueTeamRanMove(int target) {
    const volleyball::Teammates moved = volleyball::TeammatesMoved(target, false);
    for (int i = 0; i < moved.Count; ++i) {
        Volleyball_Volleyballer* j =
            Controller->BlueList[static_cast<size_t>(moved.Index[static_cast<size_t>(i)])];
        const Vector2 spot = BlueRandomMove(moved.Index[static_cast<size_t>(i)], j);
        RandomPosBlue = spot;
        MoveToPositionBall(j, spot);
    }
}

// ---- running and looks -----------------------------------------------------------------

void Volleyball_Volleyballer::MoveToPositionBall(Volleyball_Volleyballer* mover, Vector2 spot) {
    // The tween works in three dimensions, so the mover's own z is passed back to keep its depth.
    const float z = mover->transform()->Position().z;
    engine::Tween::Move(mover->transform(), {spot.x, spot.y, z}, kRunSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(mover->gameObject());
    // The striker plays the run frames on the mover.
    if (mover->IsRed())
        MoveAnimationRed(mover);
    else
        MoveAnimationBlue(mover);
}

void Volleyball_Volleyballer::MoveAnimationRed(Volleyball_Volleyballer* mover) {
    // Without an active striker no run frames play, but the tween set up by the caller still moves
    // the player.
    if (!gameObject()->ActiveInHierarchy()) return;
    IsRunAnimRed = true;
    // The first routine loops until the second lowers the flag: at 0.1 seconds a frame over 0.75
    // seconds, a run shows about eight frames.
    StartCoroutine(RedMoveAnimation(kRunFrameSeconds, mover));
    StartCoroutine(StopMoveAnimationRed(kRunSeconds));
}

void Volleyball_Volleyballer::MoveAnimationBlue(Volleyball_Volleyballer* mover) {
    if (!gameObject()->ActiveInHierarchy()) return;
    IsRunAnimBlue = true;
    StartCoroutine(BlueMoveAnimation(kRunFrameSeconds, mover));
    StartCoroutine(StopMoveAnimationBlue(kRunSeconds));
}

engine::Routine Volleyball_Volleyballer::RedMoveAnimation(float seconds,
                                                          Volleyball_Volleyballer* mover) {
    while (IsRunAnimRed) {
        // The frame list and index are the striker's, while the sprite that changes is the
        // mover's. A null frame leaves the picture as it is.
        if (mover->SpriteRenderer)
            if (engine::SpritePtr s = NextFrame(MoveRedAnimationList, IndexRedSpriteRenderer))
                mover->SpriteRenderer->SetSprite(s);
        co_await engine::Wait(seconds);
    }
}

engine::Routine Volleyball_Volleyballer::BlueMoveAnimation(float seconds,
                                                           Volleyball_Volleyballer* mover) {
    while (IsRunAnimBlue) {
        if (mover->SpriteRenderer)
            if (engine::SpritePtr s = NextFrame(MoveBlueAnimationList, IndexBlueSpriteRenderer))
                mover->SpriteRenderer->SetSprite(s);
        co_await engine::Wait(seconds);
    }
}

engine::Routine Volleyball_Volleyballer::StopMoveAnimationRed(float seconds) {
    co_await engine::Wait(seconds);
    IsRunAnimRed = false;
}

engine::Routine Volleyball_Volleyballer::StopMoveAnimationBlue(float seconds) {
    co_await engine::Wait(seconds);
    IsRunAnimBlue = false;
}

engine::Routine Volleyball_Volleyballer::ChangeSpriteHitBall() {
    if (SpriteRenderer) SpriteRenderer->SetSprite(IsRed() ? RedHitSprite : BlueHitSprite);
    co_await engine::Wait(kHitLookSeconds);
    // The side is read again after the wait, so the resting sprite fits the side the player has by
    // then.
    if (SpriteRenderer) SpriteRenderer->SetSprite(IsRed() ? RedSprite : BlueSprite);
}

}  // namespace games
