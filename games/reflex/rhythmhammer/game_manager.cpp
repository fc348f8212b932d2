/*
 * Runs a two-turn match in which pooled nails slide over the screen and score against the
 * hammering side when they leave unhit. The manager owns the roles, points and clock and speaks to
 * the rest through events: a spawn event makes the controller place a nail, a strike event makes
 * it mark and unlist the nails in reach. Each nail moves itself, and on leaving reports to the
 * manager, which may end the turn or the match. IsMoveUp and the sign of SpeedMove must change
 * together, since roles, spawn edge and scoring read the one and movement the other.
 */
#include "games/reflex/rhythmhammer/game_manager.h"

#include <algorithm>
#include <string>

#include "engine/format.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/match_result.h"
#include "games/common/turn_display.h"
#include "games/reflex/rhythmhammer/actors.h"

namespace games {

using framework::SideEnum;

// ---- manager ----

void RhythmHammer_GameManager::Start() {
    // Sets the board up at once, but the clock does not run until the hub raises its own
    // OnNewGame, which leads to DelayNewGame.
    NewGame();
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &RhythmHammer_GameManager::DelayNewGame);
}

void RhythmHammer_GameManager::NewGame() {
    CountTurn = 0;
    ScoreRed = ScoreBlue = Timer = QtyNail = Max;
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({Max, Max});
    IsMoveUp = engine::Random::Range(0, 2) == 0;
    SpeedMove = IsMoveUp ? 10.0f : -10.0f;
    ShowSideOnTurn(TurnDisplayRed, TurnDisplayBlue, IsMoveUp);
    OnSetCountNailText.Raise(QtyNail);
    OnSetCoolTimeText.Raise(Timer);
    OnNewGame.Raise();
}

void RhythmHammer_GameManager::ShowRoles() {
    ShowSideOnTurn(TurnDisplayRed, TurnDisplayBlue, IsMoveUp);
    // The banner goes to the hammerer: the side that must watch for nails.
    engine::GameObject* banner = IsMoveUp ? YourTurnBlue : YourTurnRed;
    if (banner) banner->SetActive(true);
    StartCoroutine(HideBanner(banner));
}

void RhythmHammer_GameManager::DelayNewGame() {
    if (decided_) return;
    OnPlayBackGroundMusic.Raise();
    StartCoroutine(TurnClock());
    engine::GameObject* banner = IsMoveUp ? YourTurnBlue : YourTurnRed;
    if (banner) banner->SetActive(true);
    StartCoroutine(HideBanner(banner));
}

// Besides hiding the banner, this opens play half a second after the first turn's clock starts.
// The flag is set even when there is no banner, so a missing object cannot keep the players locked
// out.
engine::Routine RhythmHammer_GameManager::HideBanner(engine::GameObject* banner) {
    co_await engine::Wait(0.5f);
    if (banner) banner->SetActive(false);
    IsNewGame = true;
}

engine::Routine RhythmHammer_GameManager::TurnClock() {
    while (Timer > 0) {
        co_await engine::Wait(1);
        --Timer;
        OnSetCoolTimeText.Raise(Timer);
    }
    // NewTurn stops all the manager's routines, this one among them, so it stays the last step
    // here.
    NewTurn(0);
}

// Stopping the routines ends the clock and drops a turn change still waiting, so a repeated call
// starts the delay afresh instead of queuing a second change.
void RhythmHammer_GameManager::NewTurn(float delayTime) {
    if (decided_) return;
    StopAllCoroutines();
    StartCoroutine(NewTurnRoutine(delayTime));
}

engine::Routine RhythmHammer_GameManager::NewTurnRoutine(float delayTime) {
    co_await engine::Wait(delayTime);
    IsNewGame = false;
    // Makes the controller despawn the nails still listed. Nails already hit have left that list,
    // so they slide on, in the opposite direction once SpeedMove is negated below.
    OnEndGame.Raise();
    // CountTurn is 0 when the first turn ends, so the roles swap; it is 1 when the second ends,
    // and the points decide.
    if (CountTurn <= 0) {
        QtyNail = Max;
        ++CountTurn;
        // Refilled before TurnClock starts, because its loop runs only while Timer is above 0.
        Timer = Max;
        IsMoveUp = !IsMoveUp;
        SpeedMove = -SpeedMove;
        StartCoroutine(TurnClock());
        ShowRoles();
        OnSetCountNailText.Raise(QtyNail);
        OnSetCoolTimeText.Raise(Timer);
        OnNewGame.Raise();
        IsNewGame = true;
    } else {
        EndGame();
    }
}

// Called for nails leaving the screen, hit or not. Once all 30 are placed, the first to leave
// stops the clock and each later one restarts the 3 second wait, so the turn changes 3 seconds
// after the last has left.
void RhythmHammer_GameManager::CheckQtyNail() {
    if (decided_) return;
    if (QtyNail <= 0) {
        QtyNail = 0;
        NewTurn(3);
    }
    OnSetCountNailText.Raise(QtyNail);
}

void RhythmHammer_GameManager::SetQtyNail() {
    QtyNail = std::max(QtyNail - 1, 0);
    OnSetCountNailText.Raise(QtyNail);
}

void RhythmHammer_GameManager::Decide(int winner) {
    RaiseGameOverOnce(decided_, static_cast<SideEnum>(winner), [this] {
        // The clock, a pending banner and a pending turn change stop with the match.
        StopAllCoroutines();
        IsNewGame = false;
    });
}

// Takes the point from the hammerer: blue while nails move up, red otherwise. At 1 point a miss
// gives 0 and the other side wins; Decide runs first, so the result goes out before the final
// score line, such as 30 to 0.
void RhythmHammer_GameManager::OnSetScore() {
    if (decided_) return;
    if (IsMoveUp) {
        if (--ScoreBlue <= 0) {
            ScoreBlue = 0;
            Decide(static_cast<int>(SideEnum::Red));
        }
    } else if (--ScoreRed <= 0) {
        ScoreRed = 0;
        Decide(static_cast<int>(SideEnum::Blue));
    }
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({ScoreRed, ScoreBlue});
}

void RhythmHammer_GameManager::EndGame() {
    const SideEnum winner = ScoreRed > ScoreBlue   ? SideEnum::Red
                            : ScoreRed < ScoreBlue ? SideEnum::Blue
                                                   : SideEnum::None;
    Decide(static_cast<int>(winner));
}

// ---- controller ----

void RhythmHammer_GameController::Start() {
    if (Bot) Bot->Controller = this;
    if (auto* gm = RhythmHammer_GameManager::Instance()) {
        subs_.Add(gm->OnCheckHammerHit, this, &RhythmHammer_GameController::OnCheckHammerHit);
        subs_.Add(gm->OnSpawnNail, this, &RhythmHammer_GameController::OnSpawnNail);
        subs_.Add(gm->OnEndGame, this, &RhythmHammer_GameController::OnEndGame);
        subs_.Add(gm->OnPlayBackGroundMusic, this,
                  &RhythmHammer_GameController::OnPlayBackGroundMusic);
    }
    // More than the 30 nails a turn allows, so the list need not grow during play.
    NailList.reserve(64);
}

void RhythmHammer_GameController::OnSpawnNail() {
    auto* gm = RhythmHammer_GameManager::Instance();
    if (!gm) return;
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(NailSound);
    auto* nail = framework::PoolingSystem::Spawn<RhythmHammer_Nail>(NailPrefabs);
    if (!nail) return;
    engine::Transform* t = nail->transform();
    t->SetParent(transform(), false);
    t->SetLocalScale({1, 1, 1});
    engine::Transform* at = gm->IsMoveUp ? TransformSpawnBottom : TransformSpawnTop;
    const engine::Vector3 p = at ? at->Position() : engine::Vector3{};
    t->SetPosition({p.x, p.y, 0});
    nail->SetNail(this);
    NailList.push_back(nail);
    // Counted only after a nail was really spawned; the early returns above leave the stock
    // untouched.
    gm->SetQtyNail();
}

void RhythmHammer_GameController::OnCheckHammerHit(engine::Transform* hammerTransform) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(HammerSound);
    if (!hammerTransform) return;
    const engine::Vector3 h = hammerTransform->Position();
    // Marks the nail as well as testing it, which works because remove_if calls its predicate
    // exactly once per element. With a reach of 0.8, nails 0.5 and 0.6 away are hit and one 1.1
    // away stays listed, in its old order.
    auto reached = [&](RhythmHammer_Nail* n) {
        const engine::Vector3 p = n->transform()->Position();
        const engine::Vector2 d{p.x - h.x, p.y - h.y};
        if (d.Magnitude() >= kHitReach) return false;
        n->SetHitNail(true);
        return true;
    };
    NailList.erase(std::remove_if(NailList.begin(), NailList.end(), reached), NailList.end());
}

void RhythmHammer_GameController::OnEndGame() {
    for (RhythmHammer_Nail* n : NailList) framework::PoolingSystem::Despawn(n->gameObject());
    NailList.clear();
}

void RhythmHammer_GameController::OnPlayBackGroundMusic() {
    if (auto* sound = framework::SoundManager::Instance())
        sound->SetSoundForMiniGame(BackGroundMiniGameSound);
}

void RhythmHammer_GameController::SpawnScore() {
    auto* gm = RhythmHammer_GameManager::Instance();
    engine::GameObject* go = framework::PoolingSystem::Spawn(ScoreText);
    if (!gm || !go) return;
    engine::Transform* t = go->transform();
    t->SetParent(transform(), false);
    t->SetLocalScale({1, 1, 1});
    // The popup belongs to the side that missed. Blue's is turned by 180 degrees and moves down 2
    // units, red's stands upright and moves up 2.
    const bool blue = gm->IsMoveUp;
    t->SetLocalEulerAngles({0, 0, blue ? 180.0f : 0.0f});
    if (auto* text = go->GetComponentInChildren<engine::Text>())
        text->SetColor(blue ? BlueColorScoreText : RedColorScoreText);
    engine::Transform* at = blue ? SpawnBlue : SpawnRed;
    const engine::Vector3 p = at ? at->Position() : engine::Vector3{};
    t->SetPosition(p);
    engine::Tween::MoveY(t, p.y + (blue ? -kPopupRise : kPopupRise), kPopupSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([go] { framework::PoolingSystem::Despawn(go); });
}

// Does nothing for a nail that is not listed, such as one already hit.
void RhythmHammer_GameController::RemoveNailFormList(RhythmHammer_Nail* nail) {
    auto it = std::find(NailList.begin(), NailList.end(), nail);
    if (it != NailList.end()) NailList.erase(it);
}

bool RhythmHammer_GameController::CheckDistanceBetweenNailAndHammer(
    float distanceSet, engine::Transform* hammerTransform) const {
    if (!hammerTransform) return false;
    const engine::Vector3 h = hammerTransform->Position();
    // Nails already hit are off the list and so do not count as near.
    for (const RhythmHammer_Nail* n : NailList) {
        const engine::Vector3 p = n->transform()->Position();
        if (engine::Vector2{p.x - h.x, p.y - h.y}.Magnitude() < distanceSet) return true;
    }
    return false;
}

// ---- nail ----

void RhythmHammer_Nail::SetNail(RhythmHammer_GameController* controller) {
    // A nail reused from the pool may still carry the hit mark and sprite of its last run.
    IsHited = false;
    if (SelfImage) SelfImage->SetSprite(NailSprite);
    GameController = controller;
}

void RhythmHammer_Nail::SetHitNail(bool hit) {
    IsHited = hit;
    if (SelfImage) SelfImage->SetSprite(NailHitedSprite);
}

void RhythmHammer_Nail::Update() {
    auto* gm = RhythmHammer_GameManager::Instance();
    if (!gm) return;
    engine::Transform* t = transform();
    engine::Vector3 local = t->LocalPosition();
    local.y += gm->SpeedMove;
    t->SetLocalPosition(local);
    const float y = t->Position().y;
    // A nail at exactly 5 or -5 is still on screen. One placed near -4.4 and moving about 0.052
    // world units a frame needs some 180 frames, or 3 seconds, to pass the far edge.
    if (y <= kEdgeY && y >= -kEdgeY) return;
    // The match's end is kept by the manager: a nail leaving after it changes nothing.
    if (!gm->IsDecided()) {
        if (!IsHited) {
            gm->OnSetScore();
            if (GameController) {
                // Unlisted before the despawn below, so strikes and the turn's clean-up no longer
                // reach a nail that is back in the pool.
                GameController->RemoveNailFormList(this);
                GameController->SpawnScore();
            }
        }
        // Comes after the scoring: if that miss decided the match, this call returns at once and
        // no turn change is started.
        gm->CheckQtyNail();
    } else if (GameController) {
        GameController->RemoveNailFormList(this);
    }
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- turn display ----

void RhythmHammer_TurnDisplay::Start() {
    if (auto* gm = RhythmHammer_GameManager::Instance()) {
        subs_.Add(gm->OnSetCoolTimeText, this, &RhythmHammer_TurnDisplay::OnSetCoolTimeText);
        subs_.Add(gm->OnSetCountNailText, this, &RhythmHammer_TurnDisplay::OnSetCountNailText);
        // Set-up may have shown its first values before this display started.
        OnSetCoolTimeText(gm->Timer);
        OnSetCountNailText(gm->QtyNail);
    }
}

void RhythmHammer_TurnDisplay::OnSetCoolTimeText(int time) {
    // shownTime_ starts at -1, which the clock does not reach, so the first value is written even
    // if it is 0.
    if (CoolTimeText && time != shownTime_) CoolTimeText->SetText(engine::Format("{0}", time));
    shownTime_ = time;
}

void RhythmHammer_TurnDisplay::OnSetCountNailText(int qty) {
    // Raised for every nail that leaves: the label is written only when it changes.
    if (CountNailText && qty != shownCount_) CountNailText->SetText(engine::Format("X {0}", qty));
    shownCount_ = qty;
}

}  // namespace games
