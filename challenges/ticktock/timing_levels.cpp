/*
 * Runs the levels in which one tap stops a moving object and its position decides between win and
 * loss. OneTapTimingLevel holds the common course: a new game starts the movement and a 30-second
 * clock, the first tap stops both and calls Judge, and End raises the result. The levels supply
 * the movement, the judgement and the closing animation, and most results wait until that
 * animation is over. IsNewGame marks the time in which a tap counts, and ended_ keeps a finished
 * level from starting again.
 */
#include "challenges/ticktock/timing_levels.h"

#include <algorithm>

#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "engine/format.h"
#include "engine/math.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"

namespace challenges {

namespace {
// Constant speed keeps the moving object equally hard to time along its whole path.
engine::Tween Linear(engine::Tween t) {
    t.SetEase(engine::Ease::Linear);
    return t;
}
}  // namespace

// ---- the shared design ------------------------------------------------------------------

void OneTapTimingLevel::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &OneTapTimingLevel::OnNewGame);
    if (auto* tap = TickTockChallenge_TapController::Instance())
        subs_.Add(tap->OnStartTouching, this, &OneTapTimingLevel::OnStartTouching);
    // Gives the level a chance to fill in its clock text while it still waits for OnNewGame.
    ShowClockBeforePlay();
}

void OneTapTimingLevel::OnNewGame() {
    if (ended_) return;
    IsNewGame = true;
    Time = 30;
    OnPlayStarts();
    StartMovement();
    // Runs beside the movement until it is stopped by a tap or reaches the end of the time, which
    // loses the level.
    StartCoroutine(SecondsClock(
        Time, TimeText, true, [this] { return ended_; },
        [this] {
            // Cleared before the loss is raised, so a late tap is no longer judged.
            IsNewGame = false;
            End(false);
        }));
}

void OneTapTimingLevel::OnStartTouching(engine::Vector2) {
    if (!IsNewGame) return;
    // Cleared first, so a second tap during the closing animation can't judge the level again.
    IsNewGame = false;
    // Stops the clock, or time could run out during the closing animation and lose a level already
    // won. On level 12 it also ends Swing, which would otherwise start another turn.
    StopAllCoroutines();
    // Has to come before Judge, which measures where the object stands.
    StopMovement();
    Judge();
}

void OneTapTimingLevel::End(bool win) {
    RaiseLevelResultOnce(this, ended_, WinOrLose(win));
}

engine::Sequence OneTapTimingLevel::NewSequence() {
    engine::Sequence s = engine::Sequence::Create();
    s.SetTarget(gameObject());
    return s;
}

void OneTapTimingLevel::PlaySound(engine::AudioClip* clip) {
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(clip, 1, 1, -1, "");
}

// ---- level 2: the dancer ----------------------------------------------------------------

using Level2 = GameController_TickTockChallenge_level_2;

// The further off the tap, the deeper the fall, within limits: a distance of 0.5 gives -22.5 and
// is held at -30, 1 gives -45, and 2 gives -90 and is held at -60.
float Level2::MissAngle(float d) {
    return std::clamp(-45 * d, -60.0f, -30.0f);
}

void Level2::ShowClockBeforePlay() {
    if (TimeText) TimeText->SetText(engine::Format("00:{0}", Time));
}

void Level2::StartMovement() {
    if (!Triangle) return;
    // Goes back and forth without end; only the tap or the end of the level stops it.
    CurrentTween = Linear(engine::Tween::LocalMoveX(Triangle, kSweepEnd, TimeMove))
                       .SetLoops(-1, engine::LoopType::Yoyo);
}

void Level2::Judge() {
    if (!Triangle || !TartgetObject || !Dervo) return;
    const float d = engine::Vector3::Distance(TartgetObject->Position(), Triangle->Position());
    // A distance of exactly DistanceCheck is a miss. The distance is taken in all three axes, so a
    // difference in height counts as well.
    if (d < DistanceCheck) {
        RotateDervo();
        return;
    }
    // The loss is raised only when the one-second turn is done, so the player sees the fall first.
    NewSequence()
        .Append(Linear(engine::Tween::LocalRotate(Dervo, {0, 0, MissAngle(d)}, 1)))
        .OnComplete([this] { End(false); });
}

void Level2::RotateDervo() {
    PlaySound(HandClapSound);
    NewSequence()
        .Append(Linear(engine::Tween::LocalRotate(Dervo, {0, 0, -45}, 1)))
        .OnComplete([this] { End(true); });
}

// ---- level 3: the screwdriver -----------------------------------------------------------

using Level3 = GameController_TickTockChallenge_Level_3;

void Level3::StartMovement() {
    if (!Screwdriver) return;
    CurrentTween = Linear(engine::Tween::LocalMoveX(Screwdriver, LimitLeft, TimeMove))
                       .SetLoops(-1, engine::LoopType::Yoyo);
}

void Level3::Judge() {
    if (!Screwdriver || !Target || !Nail || !ScrewdriverAndNail) return;
    const float d = engine::Vector3::Distance(Screwdriver->Position(), Target->Position());
    if (d >= DistanceCheck) {
        NewSequence()
            .Append(Linear(engine::Tween::MoveY(Screwdriver, kDriveY, 1)))
            .OnComplete([this] { End(false); });
        return;
    }
    if (Hint) Hint->SetActive(false);
    engine::Vector3 p = Screwdriver->Position();
    // A hit may be slightly off, so the screwdriver is put on world x = 0 before it goes down.
    Screwdriver->SetPosition({0, p.y, p.z});
    // One second down to the nail, then one second driving it in, so the win comes after about
    // two. The callbacks sit between the moves: the two parts must hang under ScrewdriverAndNail
    // before that is moved, or they would stay behind.
    NewSequence()
        .Append(Linear(engine::Tween::MoveY(Screwdriver, kDriveY, 1)))
        .AppendCallback([this] {
            PlaySound(ScrewdriverSound);
            // Keeps the world position, so the part doesn't jump when its parent changes.
            Screwdriver->SetParent(ScrewdriverAndNail, true);
            Nail->SetParent(ScrewdriverAndNail, true);
            // Kept so that the shaking alone can be stopped once the nail is in.
            shake_ = StartCoroutine(Shake());
        })
        .Append(Linear(engine::Tween::MoveY(ScrewdriverAndNail, kDrivenY, 1)))
        .AppendCallback([this] { StopCoroutine(shake_); })
        .OnComplete([this] { End(true); });
}

engine::Routine Level3::Shake() {
    // The offsets add up: the pair trembles its way along as it goes in.
    while (true) {
        const float dx = engine::Random::Range(-0.015f, 0.015f);
        const float dy = engine::Random::Range(-0.01f, 0.01f);
        // Both get the same offset and so stay together. It is added to the current position,
        // which already holds the parent's move, so trembling and driving add up.
        for (engine::Transform* t : {Screwdriver, Nail}) {
            const engine::Vector3 p = t->Position();
            t->SetPosition({p.x + dx, p.y + dy, 0});
        }
        co_await engine::NextFrame();
    }
}

// ---- level 4: the razor -----------------------------------------------------------------

using Level4 = GameController_TickTockChallenge_Level_4;

void Level4::OnPlayStarts() {
    // Runs before the clock starts, so the text reads 00:30 from the first moment of play.
    if (TimeText) TimeText->SetText(engine::Format("00:{0}", 30));
}

void Level4::StartMovement() {
    if (!Razor) return;
    CurrentTween = Linear(engine::Tween::LocalMoveY(Razor, LimitDown, TimeMove))
                       .SetLoops(-1, engine::LoopType::Yoyo);
}

void Level4::Judge() {
    if (!RazorRoot || !Target) return;
    // Measured from RazorRoot although the tween moves Razor, so in the template the one has to
    // follow the other.
    const float d = engine::Vector3::Distance(RazorRoot->Position(), Target->Position());
    if (d < DistanceCheck)
        CutHair();
    else
        End(false);
}

void Level4::CutHair() {
    PlaySound(RazorSound);
    if (Hint) Hint->SetActive(false);
    if (!Razor) return;
    // The hair disappears 0.2 seconds into the slide, while the razor is still passing, and the
    // win comes at 1.2 seconds.
    NewSequence()
        .Append(Linear(engine::Tween::LocalMoveX(Razor, 1000, 1.2f)))
        .InsertCallback(0.2f,
                        [this] {
                            if (Hair) Hair->SetActive(false);
                        })
        .OnComplete([this] { End(true); });
}

// ---- level 12: the claw -----------------------------------------------------------------

using Level12 = GameController_TickTockChallenge_Level_12;

void Level12::ShowClockBeforePlay() {
    Time = 30;
    if (TimeText) TimeText->SetText(engine::Format("00:{0}", 30));
}

void Level12::StartMovement() {
    if (!Claw) return;
    CurrentTween =
        Linear(engine::Tween::LocalMoveX(Claw, -400, 3.5f)).SetLoops(-1, engine::LoopType::Yoyo);
    StartCoroutine(Swing());
}

// The wait begins together with the turn, so the node turns for 1 second and holds its angle for
// 2.5. The 3.5 seconds match one pass of the claw, so the lean changes sides as the claw turns
// back.
engine::Routine Level12::Swing() {
    if (!NodeRotate) co_return;
    for (float angle = 30;; angle = -angle) {
        swing_ = Linear(engine::Tween::LocalRotate(NodeRotate, {0, 0, angle}, 1));
        co_await engine::Wait(3.5f);
    }
}

void Level12::StopMovement() {
    CurrentTween.Kill();
    // Its own running turn too, or it would carry on past the reset to 0.
    swing_.Kill();
}

void Level12::Judge() {
    if (!Claw) return;
    // Local x = 0 is the middle, and the same margin holds on both sides; a claw exactly at kCatch
    // still catches.
    if (std::abs(Claw->LocalPosition().x) <= kCatch)
        ClawMoveDown();
    else
        End(false);
}

void Level12::ClawMoveDown() {
    if (!Rope || !Claw_0 || !Claw_Left || !Claw_Right || !NodeRotate || !Teddy) return;
    if (Hint) Hint->SetActive(false);
    // Swing may have been stopped at any angle, so the node is set upright and the claw centred
    // before the drop.
    NodeRotate->SetLocalEulerAngles({0, 0, 0});
    const engine::Vector3 c = Claw->LocalPosition();
    Claw->SetLocalPosition({0, c.y, c.z});
    // Join runs a tween alongside the one before it: 0.5 seconds down, 0.25 for the arms, 0.5 up,
    // so the win comes after 1.25. The teddy is attached between the arms' move and the lift; any
    // later and the claw would rise without it.
    NewSequence()
        .Append(Linear(engine::Tween::SizeDeltaY(Rope, 980, 0.5f)))
        .Join(Linear(engine::Tween::LocalMoveY(Claw_0, -740, 0.5f)))
        .Append(Linear(engine::Tween::LocalRotate(Claw_Right, {0, 0, -50}, 0.25f)))
        .Join(Linear(engine::Tween::LocalRotate(Claw_Left, {0, 0, 50}, 0.25f)))
        .AppendCallback([this] { Teddy->SetParent(Claw_0, true); })
        .Append(Linear(engine::Tween::SizeDeltaY(Rope, 295, 0.5f)))
        .Join(Linear(engine::Tween::LocalMoveY(Claw_0, -245.5f, 0.5f)))
        .OnComplete([this] { End(true); });
}

}  // namespace challenges
