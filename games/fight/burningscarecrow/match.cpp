/*
 * Keeps the rules of a match: rows lay out their scarecrows, torches are tested against them, and
 * burns turn into points and a result. A torch position raised on the manager reaches the
 * scarecrows of one side, whose Hit starts BurnCrow; that calls SetScore, which reports the score
 * and, at the target, the winner. The manager singleton holds the shared scores, flag and events.
 * Scarecrows subscribe in Start, so they take part only after it has run.
 */
#include "games/fight/burningscarecrow/match.h"

#include <algorithm>
#include <string>

#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/common/match_result.h"
#include "games/fight/burningscarecrow/torches.h"

namespace games {

using framework::SideEnum;

namespace {
BurningScareCrow_GameManagerScript* Manager() {
    return BurningScareCrow_GameManagerScript::Instance();
}
float ScreenRatio() {
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
}
}  // namespace

// ---- the manager -----------------------------------------------------------------------

void BurningScareCrow_GameManagerScript::Start() {
    CheckScoreToWin();
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &BurningScareCrow_GameManagerScript::OnNewGame);
}

// A scarecrow burns once and gives one point to the other side, so a side can score at most the
// length of the opposite row. The shortest row therefore caps the target: 9 asked with rows of 7
// becomes 7. With no rows, fewest stays -1 and the cap is skipped.
void BurningScareCrow_GameManagerScript::CheckScoreToWin() {
    int fewest = -1;
    for (auto* row : engine::FindObjectsOfType<BurningScareCrow_SpawnCrowScript>())
        if (fewest < 0 || row->TotalCrow < fewest) fewest = row->TotalCrow;
    if (fewest >= 1 && ScoreToWin > fewest) {
        engine::Debug::LogWarning(engine::Format(
            "BurningScareCrow: ScoreToWin {0} is more than the {1} scarecrows of a row; the "
            "match is played to {1}",
            ScoreToWin, fewest));
        ScoreToWin = fewest;
    }
    // SetScore compares after adding a point, when the scorer has at least 1, so a target of 0 or
    // less would never be equalled.
    if (ScoreToWin < 1) {
        engine::Debug::LogWarning(
            engine::Format("BurningScareCrow: ScoreToWin {0} can never be reached; the match is "
                           "played to 1",
                           ScoreToWin));
        ScoreToWin = 1;
    }
}

void BurningScareCrow_GameManagerScript::OnNewGame() {
    OnStartGame.Raise(true);
}

void BurningScareCrow_GameManagerScript::SetScore(BurningScareCrow_AddRedScoreEnum addRedScore,
                                                  BurningScareCrow_AddBlueScoreEnum addBlueScore) {
    if (addRedScore == BurningScareCrow_AddRedScoreEnum::Add)
        ++RedScore;
    else if (addBlueScore == BurningScareCrow_AddBlueScoreEnum::Add)
        ++BlueScore;
    if (auto* hub = framework::CustomEventManager::Instance()) hub->OnSetScore.Raise({RedScore, BlueScore});
    // Equality is enough because a call adds at most one point, so a score cannot step over the
    // target.
    if (RedScore == ScoreToWin)
        RaiseGameOverOnce(isGameOver_, SideEnum::Red);
    else if (BlueScore == ScoreToWin)
        RaiseGameOverOnce(isGameOver_, SideEnum::Blue);
}

// ---- a row -----------------------------------------------------------------------------

void BurningScareCrow_SpawnCrowScript::Start() {
    StartCoroutine(StartRoutine());
}

// The first scarecrow's place gives the row's margin and height, so it and Ratio must be read
// before SpawnCrow. The announcement waits a frame, so a listener that subscribes during the
// layout frame still hears it.
engine::Routine BurningScareCrow_SpawnCrowScript::StartRoutine() {
    if (Crow) {
        const engine::Vector3 first = Crow->transform()->LocalPosition();
        DeltaX = first.x;
        DeltaY = first.y;
    }
    Ratio = ScreenRatio();
    SpawnCrow();
    co_await engine::NextFrame();
    LoadRedCrowPos();
}

void BurningScareCrow_SpawnCrowScript::SpawnCrow() {
    // The canvas is 1080 wide on tall screens and follows a 1920 height on wide ones.
    const float width = Ratio > 0.63f ? Ratio * 1920 : 1080;
    // Starts at 1 because the first scarecrow already stands. The step is a sixth of the free
    // width whatever TotalCrow is: with DeltaX 120 and width 1080 it is 140, so copies stand at
    // 260, 400 and on to 960, the same margin from the right edge.
    for (int i = 1; i < TotalCrow; ++i) {
        const float x = DeltaX + (width - 2 * DeltaX) / 6 * static_cast<float>(i);
        const float y = DeltaY;
        engine::GameObject* copy = engine::Instantiate(CrowPrefab, transform());
        if (!copy) continue;
        copy->transform()->SetLocalPosition({x, y, 0});
        copy->SetName("Crow_" + std::to_string(i));
        PosX = x;
        PosY = y;
    }
}

void BurningScareCrow_SpawnCrowScript::LoadRedCrowPos() {
    auto* gm = Manager();
    if (!gm || gameObject()->name().find("RedCrow") == std::string::npos) return;
    const int n = std::min(TotalCrow, transform()->ChildCount());
    for (int i = 0; i < n; ++i) gm->OnLoadRedCrowPos.Raise(transform()->GetChild(i));
}

// ---- scarecrows ------------------------------------------------------------------------

void BurningScareCrow_CrowScript::Start() {
    // The limit is compared with a squared distance: 190 / 1920 is about 0.099, a reach of about
    // 0.31 world units. Without a Rect it is 0, and only a torch at the very same spot hits.
    const float height = Rect ? Rect->Size().y : 0;
    DistanceCollider = height / static_cast<float>(engine::Screen::Height());
    CrowSprite = GetComponent<engine::Image>();
}

// Burnt scarecrows, a decided match and a null torch are turned away before any distance is
// measured. BurnCrow is virtual, so the side's own version runs and scores; the caller uses the
// result to remove the torch.
bool BurningScareCrow_CrowScript::Hit(engine::Transform* torchPos) {
    auto* gm = Manager();
    if (!gm || gm->IsGameOver() || IsBurned || !torchPos) return false;
    const engine::Vector3 a = transform()->Position(), b = torchPos->Position();
    Distance = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    if (Distance > DistanceCollider) return false;
    // The routine's first part runs at once: the point is scored before the torch goes.
    StartCoroutine(BurnCrow());
    return true;
}

engine::Routine BurningScareCrow_CrowScript::BurnCrow() {
    framework::PlaySoundEffect(CollisionWithTorchSound);
    // Set before the first wait, so torch positions raised during the burn no longer hit this
    // scarecrow.
    IsBurned = true;
    engine::GameObject* flame = engine::Instantiate(FlamePrefab, transform());
    if (flame) {
        flame->transform()->SetLocalPosition({0, 90, 0});
        flame->transform()->SetLocalEulerAngles(RotationFlame);
    }
    if (CrowSprite && !CrowSpriteList.empty()) CrowSprite->SetSprite(CrowSpriteList[0]);
    co_await engine::Wait(1);
    if (flame) flame->SetActive(false);
    if (CrowSprite && CrowSpriteList.size() > 1) CrowSprite->SetSprite(CrowSpriteList[1]);
    co_await engine::Wait(1);
}

void BurningScareCrow_Crow_RedScript::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSetBoss, this, &BurningScareCrow_Crow_RedScript::OnSetBoss);
        subs_.Add(gm->OnCheckRedCrowPos, this, &BurningScareCrow_Crow_RedScript::OnCheckCrowPos);
    }
    BurningScareCrow_CrowScript::Start();
}

void BurningScareCrow_Crow_RedScript::OnCheckCrowPos(engine::Transform* torchPos) {
    // Hit runs first, so without a Boss the scarecrow still burns and scores, but no torch is
    // removed.
    if (Hit(torchPos) && Boss) Boss->DeSpawn();
}

engine::Routine BurningScareCrow_Crow_RedScript::BurnCrow() {
    if (auto* gm = Manager()) {
        gm->SetScore(BurningScareCrow_AddRedScoreEnum::None, BurningScareCrow_AddBlueScoreEnum::Add);
        gm->OnRemoveRedCrowPos.Raise(transform());
    }
    co_await BurningScareCrow_CrowScript::BurnCrow();
}

void BurningScareCrow_Crow_BlueScript::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSetPlayer, this, &BurningScareCrow_Crow_BlueScript::OnSetPlayer);
        subs_.Add(gm->OnCheckBlueCrowPos, this, &BurningScareCrow_Crow_BlueScript::OnCheckCrowPos);
    }
    BurningScareCrow_CrowScript::Start();
}

void BurningScareCrow_Crow_BlueScript::OnCheckCrowPos(engine::Transform* torchPos) {
    if (Hit(torchPos) && Player) Player->DeSpawn();
}

engine::Routine BurningScareCrow_Crow_BlueScript::BurnCrow() {
    // Red's point this time. No removal event follows, as only the red row was announced through
    // OnLoadRedCrowPos.
    if (auto* gm = Manager())
        gm->SetScore(BurningScareCrow_AddRedScoreEnum::Add, BurningScareCrow_AddBlueScoreEnum::None);
    co_await BurningScareCrow_CrowScript::BurnCrow();
}

// ---- the flame -------------------------------------------------------------------------

void BurningScareCrow_FlameScript::OnEnable() {
    StartCoroutine(FlameAnimation());
}

void BurningScareCrow_FlameScript::Pulse(engine::Image* tongue) {
    if (!tongue) return;
    engine::Transform* t = tongue->transform();
    engine::Tween::Scale(t, engine::Vector3(1, 1, 0), 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([t] { engine::Tween::Scale(t, engine::Vector3(0, 0, 0), 0.5f).SetEase(engine::Ease::Linear); });
}

engine::Routine BurningScareCrow_FlameScript::FlameAnimation() {
    for (;;) {
        Pulse(FlameSprite_2);
        co_await engine::Wait(0.3f);
        Pulse(FlameSprite_3);
        co_await engine::Wait(0.3f);
    }
}

}  // namespace games
