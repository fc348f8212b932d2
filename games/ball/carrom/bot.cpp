// The blue striker: the blue half's player in a two-player match, the bot otherwise.
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/ball/carrom/game_manager.h"
#include "games/ball/carrom/striker.h"

namespace games {

using engine::Vector2;
using framework::BotLevel;
using framework::CustomEventManager;
using framework::GameConfig;
using framework::TouchController;

void Carrom_Blue::Start() {
    Carrom_Red::Start();
    if (auto* gm = Carrom_GameManager::Instance())
        subs_.Add(gm->OnSetHolePos, this, &Carrom_Blue::OnSetHolePos);
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnExitGame, this, &Carrom_Blue::OnExitGame);
}

void Carrom_Blue::OnDestroy() {
    Carrom_Red::OnDestroy();
}

void Carrom_Blue::AddEventTouch() {
    if (auto* touch = TouchController::Instance()) {
        touchSubs_.Add(touch->OnStartTouching_BlueSide, this, &Carrom_Red::OnStartTouching);
        touchSubs_.Add(touch->OnTouching_BlueSide, this, &Carrom_Red::OnTouching);
        touchSubs_.Add(touch->OnStopTouching_BlueSide, this, &Carrom_Red::OnStopTouching);
    }
}

void Carrom_Blue::RemoveEventTouch() {
    touchSubs_.Clear();
}

void Carrom_Blue::SetActiveControllBall(framework::SideEnum side) {
    if (GameConfig::IsPVPMode()) Carrom_Red::SetActiveControllBall(side);
}

void Carrom_Blue::SetNewTurn() {
    if (GameConfig::IsPVPMode()) {
        IsCanControll = true;
        return;
    }
    StartCoroutine(BotTurn());
}

engine::Routine Carrom_Blue::BotTurn() {
    // The placement of the same turn start resumes first: the bot starts from the placed
    // striker.
    co_await engine::Wait(kTurnDelay);
    if (IsStartGame) CheckExtraBall();
}

void Carrom_Blue::OnStartGame(bool isStartGame) {
    IsStartGame = isStartGame;
    // Blue drew the first turn: the bot plays as soon as play starts.
    if (!GameConfig::IsPVPMode() && gameObject()->ActiveInHierarchy()) CheckExtraBall();
}

void Carrom_Blue::OnSetHolePos(Vector2 pos) {
    HolePosList.push_back(pos);
}

void Carrom_Blue::OnExitGame() {
    BotMoveTween.Kill();
}

Vector2 Carrom_Blue::AheadDirection() const {
    return {0, FirstPos.y > 0 ? -1.0f : 1.0f};
}

void Carrom_Blue::CheckExtraBall() {
    // Nothing to aim at (never in a match, where an emptied board ends it): the turn
    // still completes with a shot straight across the board.
    if (PosBallList.empty() || HolePosList.empty()) {
        ShootBall(AheadDirection());
        return;
    }
    float best = kPairSearchLimit;
    for (int i = 0; i < static_cast<int>(HolePosList.size()); ++i)
        for (int j = 0; j < static_cast<int>(PosBallList.size()); ++j) {
            const float d =
                (HolePosList[static_cast<size_t>(i)] - PosBallList[static_cast<size_t>(j)])
                    .SqrMagnitude();
            if (d < best) {
                BallElement = {j, i};
                best = d;
            }
        }
    if (best <= kAcceptLimit)
        SetPosBot(PosBallList[static_cast<size_t>(BallElement.x)],
                  HolePosList[static_cast<size_t>(BallElement.y)]);
    else
        SetPosBot(PosBallList.front(), HolePosList.front());
}

void Carrom_Blue::SetPosBot(Vector2 targetBall, Vector2 targetHole) {
    switch (GameConfig::BotLevel()) {
        case BotLevel::Easy:
            EasyBot(targetBall);
            break;
        case BotLevel::Normal:
            StartCoroutine(NormalBot(targetBall, targetHole));
            break;
        case BotLevel::Hard:
            StartCoroutine(HardBot(targetBall, targetHole));
            break;
    }
}

void Carrom_Blue::EasyBot(Vector2 targetBall) {
    ShootBall((targetBall - Position2D()).Normalized());
}

void Carrom_Blue::SetBotNormalAndHard(Vector2 b, Vector2 h) {
    const Vector2 d = b - h;
    const float a = d.Magnitude();
    const Vector2 n = a > kZeroLimit ? Vector2(d.y, -d.x) / a : Vector2();
    if (d.x > -kZeroLimit && d.x < kZeroLimit) {
        // Piece and pocket in one column: the spot would divide by zero. The turn's
        // placement spot is the planned spot's own fallback.
        PosBot = NewPos;
    } else {
        const float t = (FirstPos.y - b.y) / (-d.x);
        PosBot = b + n * t;
        CheckPos(PosBot);
        if (Count != static_cast<int>(PosBallList.size())) PosBot = NewPos;
    }
    if (PosBot.x >= MaxX)
        PosBot.x = MaxX;
    else if (PosBot.x <= MinX)
        PosBot.x = MinX;
    PosBot.y = FirstPos.y;
}

engine::Routine Carrom_Blue::NormalBot(Vector2 targetBall, Vector2 targetHole) {
    SetBotNormalAndHard(targetBall, targetHole);
    co_await MoveAndShoot(targetBall);
}

engine::Routine Carrom_Blue::HardBot(Vector2 targetBall, Vector2 targetHole) {
    SetBotNormalAndHard(targetBall, targetHole);
    // The aim point leaves the piece's centre by 0.25 in each axis, toward the side the
    // striker's spot lies on against the pocket.
    const Vector2 aim = {
        targetBall.x + (PosBot.x >= targetHole.x ? kHardAimOffset : -kHardAimOffset),
        targetBall.y + (PosBot.y >= targetHole.y ? kHardAimOffset : -kHardAimOffset)};
    co_await MoveAndShoot(aim);
}

engine::Routine Carrom_Blue::MoveAndShoot(Vector2 aim) {
    BotMoveTween = engine::Tween::Move(transform(), {PosBot.x, PosBot.y, 0}, kMoveSeconds)
                       .SetEase(engine::Ease::Linear);
    co_await engine::Wait(kShotDelay);
    ShootBall((aim - PosBot).Normalized());
}

}  // namespace games
