/*
 * Runs the placing of magnets, by finger or by the bot. A press takes a magnet from the pool, a
 * drag moves it and the lift lays it down; outside the two-player mode the bot places blue's
 * magnets in one go. Both ways end in CheckDistance, which slides the magnets in reach onto the
 * new one, reports the score and, after a wait, raises the turn change that leads to the next
 * move. CanTouch stays shut from the lift until that wait ends.
 */
#include "games/board/klustermagnetic/board.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/board/klustermagnetic/game_manager.h"
#include "games/board/klustermagnetic/rules.h"
#include "games/common/turn_display.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::GameConfig;
using framework::PoolingSystem;

// ---- a magnet --------------------------------------------------------------------------

void KlusterMagnetic_Magnet::MoveToTarget(engine::RectTransform* target) {
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tween::AnchorPos(SelfRectTransform, target->AnchoredPosition(), kMoveSeconds));
    if (CentralPoint) s.Append(engine::Tween::Fade(CentralPoint, 0, kFadeSeconds));
    // Goes back to the pool only after the slide and the fade, so the magnet does not vanish
    // halfway.
    s.AppendCallback([this] { PoolingSystem::Despawn(gameObject()); });
    s.SetTarget(gameObject());
}

// ---- the board -------------------------------------------------------------------------

void KlusterMagnetic_BoardController::Start() {
    StartCoroutine(SetUp());
}

engine::Routine KlusterMagnetic_BoardController::SetUp() {
    // A manager still missing after this frame is skipped, and its events then never reach the
    // board.
    co_await engine::NextFrame();
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &KlusterMagnetic_BoardController::StartGame);
        subs_.Add(hub->OnGameOver, this, &KlusterMagnetic_BoardController::OnGameOver);
    }
    if (auto* gm = KlusterMagnetic_GameManager::Instance())
        subs_.Add(gm->OnChangeTurn, this, &KlusterMagnetic_BoardController::OnChangeTurn);
    // 565 board units in world units, for a camera that shows 10 world units over the
    // canvas's height.
    const float canvasHeight = CanvasRectTransform ? CanvasRectTransform->Size().y : 1920;
    // With a canvas 1920 high this is 5650 / 1920, about 2.94; the width below follows from the
    // ratio of the half sizes.
    MaxYBoard = 5650 / canvasHeight;
    MaxXBoard = MaxYBoard / klustermagnetic::kHalfHeight * klustermagnetic::kHalfWidth;
}

void KlusterMagnetic_BoardController::StartGame() {
    CanTouch = true;
}

void KlusterMagnetic_BoardController::OnChangeTurn(bool isRedTurn) {
    IsRedTurn = isRedTurn;
    if (!GameConfig::IsPVPMode() && !isRedTurn && gameObject()->ActiveInHierarchy())
        StartCoroutine(BotMove(kBotSeconds));
}

void KlusterMagnetic_BoardController::OnGameOver(framework::SideEnum) {
    // Ends a CheckDistance at its wait, so no turn change follows, and a bot move still waiting to
    // begin. After a placement CanTouch then stays false until StartGame opens it again.
    StopAllCoroutines();
}

Vector2 KlusterMagnetic_BoardController::BotSpacing() const {
    return BotDictionary[static_cast<int>(GameConfig::BotLevel())];
}

// Puts the new magnet at the end of MagnetList, which BotMove relies on to leave its own out. A
// pooled magnet may come back with its zone hidden and its centre faded to 0, so both are restored
// here.
KlusterMagnetic_Magnet* KlusterMagnetic_BoardController::TakeMagnet(bool red) {
    auto* m = PoolingSystem::Spawn<KlusterMagnetic_Magnet>(Magnet);
    if (!m) return nullptr;
    m->transform()->SetParent(transform());
    m->transform()->SetLocalScale({1, 1, 1});
    MagnetList.push_back(m);
    const engine::Color opaque = engine::Color::white();
    if (m->Zone) {
        m->Zone->SetSprite(red ? RedZoneSprite : BlueZoneSprite);
        m->Zone->SetColor(opaque);
        m->Zone->gameObject()->SetActive(true);
    }
    if (m->CentralPoint) {
        m->CentralPoint->SetSprite(red ? RedCentralPointSprite : BlueCentralPointSprite);
        m->CentralPoint->SetColor(opaque);
    }
    return m;
}

void KlusterMagnetic_BoardController::Place(Vector2 worldPoint) {
    if (!CurrentMagnet) return;
    const Vector3 at = CurrentMagnet->transform()->Position();
    CurrentMagnet->transform()->SetPosition({worldPoint.x, worldPoint.y, at.z});
}

void KlusterMagnetic_BoardController::OnPointerDown(engine::PointerEventData& e) {
    if (!CanTouch) return;
    // Against the bot only red is placed by finger. CanTouch alone would not stop a press, as it
    // is open again while the bot waits to move.
    if (!GameConfig::IsPVPMode() && !IsRedTurn) return;
    // One placement at a time: a second finger would start a second magnet and leave
    // the first on the board, shown and never counted.
    if (IsTouching) return;
    IsTouching = true;
    finger_ = e.PointerId;
    framework::PlaySoundEffect(PlaceMagnetSound);
    CurrentMagnet = TakeMagnet(IsRedTurn);
    Place({e.WorldPosition.x, e.WorldPosition.y});
}

void KlusterMagnetic_BoardController::OnDrag(engine::PointerEventData& e) {
    if (!CanTouch || !IsTouching || e.PointerId != finger_) return;
    // The finger may leave the board while the magnet stops at the edge: with a limit of 2.94, a
    // drag to y = 4 leaves it at 2.94.
    Place({std::clamp(e.WorldPosition.x, -MaxXBoard, MaxXBoard),
           std::clamp(e.WorldPosition.y, -MaxYBoard, MaxYBoard)});
}

void KlusterMagnetic_BoardController::OnPointerUp(engine::PointerEventData& e) {
    if (!CanTouch || !IsTouching || e.PointerId != finger_) return;
    if (CurrentMagnet && CurrentMagnet->Zone) CurrentMagnet->Zone->gameObject()->SetActive(false);
    CanTouch = false;
    IsTouching = false;
    finger_ = -1;
    // Takes the laid magnet off the side's count; the win test is left to the second call, in
    // CheckDistance.
    if (auto* gm = KlusterMagnetic_GameManager::Instance()) gm->SetScore(IsRedTurn, -1, false);
    StartCoroutine(CheckDistance(kCheckSeconds));
}

engine::Routine KlusterMagnetic_BoardController::CheckDistance(float seconds) {
    KlusterMagnetic_Magnet* placed = CurrentMagnet;
    auto* gm = KlusterMagnetic_GameManager::Instance();
    if (!placed || !gm) co_return;
    const bool side = IsRedTurn;
    // Every other magnet within reach, oldest first, slides onto the placed one.
    positions_.clear();
    // The placed magnet keeps an entry, far out of reach, instead of being skipped, so that the
    // indices in pulled_ match MagnetList.
    for (KlusterMagnetic_Magnet* m : MagnetList)
        positions_.push_back(m == placed ? Vector2(1e9f, 1e9f) : m->BoardPosition());
    klustermagnetic::PulledBy(placed->BoardPosition(), positions_, pulled_);
    for (int i : pulled_)
        MagnetList[static_cast<size_t>(i)]->MoveToTarget(placed->SelfRectTransform);
    // Counted before the placed magnet joins the list, hence k + 1 below: two pulled in are scored
    // as 3. With none pulled the score call still runs with 0, for the win test.
    const int k = static_cast<int>(pulled_.size());
    if (k >= 1) {
        framework::PlaySoundEffect(MergeMagnetSound);
        pulled_.push_back(static_cast<int>(std::find(MagnetList.begin(), MagnetList.end(), placed) -
                                           MagnetList.begin()));
        // Its target is its own place, so it does not move but still fades and returns to the
        // pool.
        placed->MoveToTarget(placed->SelfRectTransform);
    }
    // The win is tested only after the pull: a side that pulls in with its last magnet
    // plays on. A result stops this routine at its wait below.
    gm->SetScore(side, k >= 1 ? k + 1 : 0, true);
    // Erasing from the highest index down keeps the lower ones valid: 1, 4, 2 is sorted and
    // removed as 4, 2, 1. The magnets leave the list without waiting for their slides to end, so
    // later placements ignore them.
    std::sort(pulled_.begin(), pulled_.end());
    for (auto it = pulled_.rbegin(); it != pulled_.rend(); ++it)
        MagnetList.erase(MagnetList.begin() + *it);
    co_await engine::Wait(seconds);
    if (auto* m = KlusterMagnetic_GameManager::Instance()) m->OnChangeTurn.Raise(!IsRedTurn);
    CanTouch = true;
}

engine::Routine KlusterMagnetic_BoardController::BotMove(float seconds) {
    co_await engine::Wait(seconds);
    framework::PlaySoundEffect(PlaceMagnetSound);
    KlusterMagnetic_Magnet* m = TakeMagnet(false);
    if (!m) co_return;
    StartCoroutine(HideZoneForBot(kBotZoneSeconds, m));
    CurrentMagnet = m;
    positions_.clear();
    // Leaves out the last entry, the magnet just taken, which has not been given its place yet.
    for (size_t i = 0; i + 1 < MagnetList.size(); ++i)
        positions_.push_back(MagnetList[i]->BoardPosition());
    const std::optional<Vector2> spot = klustermagnetic::BotSpot(positions_, BotSpacing());
    // With no free point on the grid the bot puts its magnet on one already there (its
    // own new one included, which then stays where it is).
    const Vector2 point = spot ? *spot
                               : MagnetList[static_cast<size_t>(engine::Random::Range(
                                                0, static_cast<int>(MagnetList.size())))]
                                     ->BoardPosition();
    // Set as an anchored position because the point is in the units of BoardPosition, while Place
    // expects a world point.
    m->SelfRectTransform->SetAnchoredPosition(point);
    CanTouch = false;
    IsTouching = false;
    if (auto* gm = KlusterMagnetic_GameManager::Instance()) gm->SetScore(false, -1, false);
    StartCoroutine(CheckDistance(kCheckSeconds));
}

engine::Routine KlusterMagnetic_BoardController::HideZoneForBot(float seconds,
                                                                KlusterMagnetic_Magnet* magnet) {
    // Works on the magnet passed in, as CurrentMagnet may be another one by the time the wait
    // ends.
    co_await engine::Wait(seconds);
    if (magnet->Zone) magnet->Zone->gameObject()->SetActive(false);
}

// ---- the turn display ------------------------------------------------------------------

void KlusterMagnetic_TurnUI::Start() {
    if (auto* gm = KlusterMagnetic_GameManager::Instance())
        subs_.Add(gm->OnChangeTurn, this, &KlusterMagnetic_TurnUI::OnChangeTurn);
}

void KlusterMagnetic_TurnUI::OnChangeTurn(bool isRedTurn) {
    ShowSideOnTurn(Red, Blue, isRedTurn);
}

}  // namespace games
