/*
 * Moves both nets and decides when blue's shoots by itself. A shot starts from a tap in OnTouch or
 * from BotAction; either one clears IsBackCurrentPos and calls MovePad, whose sequence grows the
 * line, opens catching at full reach, shrinks the line and sets the flag again. While catching is
 * open, Update raises OnCheckCatch with the net, and a catch comes back through the show-score
 * events as a pop-up. The derived Start methods must run the shared one, which measures the reach
 * and subscribes to the start and end of the match.
 */
#include "games/ball/fishingcasino/nets.h"

#include "engine/input.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "framework/touch_controller.h"
#include "games/ball/fishingcasino/fish.h"
#include "games/ball/fishingcasino/game_manager.h"
#include "games/common/score_popup.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;

// ---- both nets -------------------------------------------------------------------------

void FishingCasino_Controller::Start() {
    if (auto* gm = FishingCasino_GameManager::Instance()) {
        subs_.Add(gm->OnStartGame, this, &FishingCasino_Controller::OnStartGame);
        subs_.Add(gm->OnGameOver, this, &FishingCasino_Controller::OnGameOver);
    }
    const float screenW = static_cast<float>(engine::Screen::Width());
    const float screenH = static_cast<float>(engine::Screen::Height());
    engine::RectTransform* canvasRect = Canvas ? Canvas->gameObject()->rectTransform() : nullptr;
    CanvasWidth = canvasRect ? canvasRect->Size().x : screenW;
    // Canvas units per screen pixel; it falls back to 1 when there is no canvas or the screen has
    // no width.
    CanVasRatio = screenW > 0 ? CanvasWidth / screenW : 1;
    CanvasHeight = CanVasRatio * screenH;
    Ratio = screenH > 0 ? screenW / screenH : 0;
    if (Pad) CurrentPadPos = Pad->LocalPosition();
    const float padY = Pad ? Pad->LocalPosition().y : 0;
    // With EndY at 4.2 the net must end at 0.42 of the height. On a 1200 x 1600 screen (ratio
    // 0.75, so pixels) that is 672, less the place where the pad already hangs.
    DeltaY = (Ratio <= kCanvasReachRatio ? CanvasHeight : screenH) * EndY / 10 - padY;
    if (Rect) {
        const Vector2 size = Rect->SizeDelta();
        // Only the height grows; the width stays, so the net travels straight.
        ScaleSize = {size.x, size.y + DeltaY};
        CurrentSize = size;
    }
}

bool FishingCasino_Controller::AtRest() const {
    // Compares squared lengths: the pad must be within 0.00001 units of the place stored in Start.
    return Pad && (Pad->LocalPosition() - CurrentPadPos).SqrMagnitude() < 0.0000000001f;
}

void FishingCasino_Controller::OnStartGame(bool isStartGame) {
    IsStartGame = isStartGame;
}

void FishingCasino_Controller::OnGameOver(bool isGameOver) {
    IsGameOver = isGameOver;
}

void FishingCasino_Controller::OnTouch(Vector2) {
    // Only the landing of a finger counts, wherever it lands on the half.
    if (!IsStartGame || IsGameOver || !IsBackCurrentPos) return;
    // Cleared before the tween starts, so a second tap in the same frame is refused too.
    IsBackCurrentPos = false;
    MovePad();
}

void FishingCasino_Controller::MovePad() {
    if (!Rect) return;
    shot_ = engine::Sequence::Create();
    shot_.Append(engine::Tween::SizeDelta(Rect, ScaleSize, TimeScale).SetEase(engine::Ease::Linear))
        .AppendCallback([this] {
            framework::PlaySoundEffect(MovePadSound);
            // Set only at the turning point, so a fish the net passes on its way out is not caught
            // there.
            IsCheckCatch = true;
        })
        .Append(
            engine::Tween::SizeDelta(Rect, CurrentSize, TimeScale).SetEase(engine::Ease::Linear))
        .AppendCallback([this] {
            IsCheckCatch = false;
            // Comes last, once the line has its old size: from here a tap or the bot may shoot
            // again.
            IsBackCurrentPos = true;
        });
    shot_.SetTarget(gameObject());
}

void FishingCasino_Controller::Update() {
    // After the end a net still pulling back finishes its way without catching.
    if (IsCheckCatch && !IsGameOver) CheckCatch();
}

void FishingCasino_Controller::CheckCatch() {
    // Raised on each frame of the way back, not once a shot, so the pad's current position is
    // tested all along the way.
    if (auto* gm = FishingCasino_GameManager::Instance()) gm->OnCheckCatch.Raise(Pad, IsRedPad);
}

void FishingCasino_Controller::OnShowScore(engine::Transform* fishPos,
                                           const std::string& addScoreString) {
    if (!fishPos) return;
    const Vector3 at = fishPos->Position();
    // Keeps the place by value, because ShowScore passes on only the text and PopUp reads the
    // place from here.
    caughtAt_ = {at.x, at.y};
    ShowScore(addScoreString);
}

void FishingCasino_Controller::PopUp(const std::string& text, float toY, float turn) {
    if (Canvas) ShowScorePopup(AddScore, Canvas->transform(), text, caughtAt_, toY, turn);
}

// ---- red's net -------------------------------------------------------------------------

void FishingCasino_Player::Start() {
    if (auto* touch = framework::TouchController::Instance())
        subs_.Add(touch->OnStartTouching_RedSide, this, &FishingCasino_Player::OnTouch);
    if (auto* gm = FishingCasino_GameManager::Instance())
        subs_.Add(gm->OnShowRedScore, this, &FishingCasino_Player::OnShowScore);
    // The override replaces the shared Start, so it has to be called: without it IsStartGame would
    // stay false and OnTouch would refuse every tap.
    FishingCasino_Controller::Start();
}

void FishingCasino_Player::ShowScore(const std::string& addScoreString) {
    PopUp(addScoreString, 0, 0);
}

// ---- blue's net and the bot ------------------------------------------------------------

void FishingCasino_Bot::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &FishingCasino_Bot::OnStartingCountdown);
    if (auto* gm = FishingCasino_GameManager::Instance()) {
        subs_.Add(gm->OnShowBlueScore, this, &FishingCasino_Bot::OnShowScore);
        // Every fish spawned, in every mode.
        subs_.Add(gm->OnAddBlueFish, this, &FishingCasino_Bot::AddBlueFish);
        subs_.Add(gm->OnAddRedFish, this, &FishingCasino_Bot::AddRedFish);
    }
    FishingCasino_Controller::Start();
    const Vector3 p = Pad ? Pad->Position() : Vector3();
    // Measured down from the top edge at 5: with EndY at 4.2 the net reaches world y 0.8.
    PadPos = {p.x, 5 - EndY};
}

void FishingCasino_Bot::OnStartingCountdown() {
    // Cleared first, so a repeated countdown does not subscribe twice and a change to a bot match
    // drops the touch handler of the last one.
    touchSubs_.Clear();
    if (!GameConfig::IsPVPMode()) return;
    if (auto* touch = framework::TouchController::Instance())
        touchSubs_.Add(touch->OnStartTouching_BlueSide, this, &FishingCasino_Bot::OnTouch);
}

void FishingCasino_Bot::OnTouch(Vector2 touchPos) {
    if (GameConfig::IsPVPMode()) FishingCasino_Controller::OnTouch(touchPos);
}

void FishingCasino_Bot::OnStartGame(bool isStartGame) {
    FishingCasino_Controller::OnStartGame(isStartGame);
}

void FishingCasino_Bot::ShowScore(const std::string& addScoreString) {
    // Read from the far end, where the blue player sits.
    PopUp(addScoreString, 4, 180);
}

void FishingCasino_Bot::AddBlueFish(FishingCasino_Fish* fish) {
    BlueFishList.push_back(fish);
}

void FishingCasino_Bot::AddRedFish(FishingCasino_Fish* fish) {
    RedFishList.push_back(fish);
}

void FishingCasino_Bot::Update() {
    FishingCasino_Controller::Update();
    // The bot does not go through OnTouch, so the start and end conditions are tested again here;
    // CheckBlueFish covers the third, that the net is back.
    if (!GameConfig::IsPVPMode() && IsStartGame && !IsGameOver) BotAction();
}

int FishingCasino_Bot::Count(std::vector<FishingCasino_Fish*>& list, bool atRest) {
    int counted = 0;
    // No step forward after an erase: the next fish has moved into slot i and would be skipped.
    for (size_t i = 0; i < list.size();) {
        FishingCasino_Fish* fish = list[i];
        if (!fish->gameObject()->ActiveInHierarchy()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Vector3 p = fish->transform()->Position();
        // Rewritten for each fish on each call, so a mark never outlives the fish's stay in reach.
        // The && binds before the ?:, and a fish at exactly kReach does not count.
        fish->IsTargetFish = atRest && (Vector2(p.x, p.y) - PadPos).Magnitude() < kReach ? 1 : 0;
        counted += fish->IsTargetFish;
        ++i;
    }
    return counted;
}

int FishingCasino_Bot::CheckBlueFish() {
    // A shot moves the net from the next frame on: a net just shot counts as out.
    const bool atRest = AtRest() && IsBackCurrentPos;
    // Both lists are walked even while the net is out, which keeps them free of inactive fish.
    const int blue = Count(BlueFishList, atRest);
    const int red = Count(RedFishList, atRest);
    return 2 * blue - red;
}

void FishingCasino_Bot::BotAction() {
    // Two blue and one red give 2 * 2 - 1 = 3: enough for the thresholds 3 and 2, not for 4. The
    // thresholds must stay above 0, since a net that is out gives a sum of 0 and would otherwise
    // be shot again in mid-trip.
    IsBlueFish = CheckBlueFish() >= ShootAt[static_cast<int>(GameConfig::BotLevel())];
    // While the net is out nothing counts, so it shoots once per trip.
    if (IsBlueFish) {
        IsBackCurrentPos = false;
        MovePad();
    }
}

}  // namespace games
