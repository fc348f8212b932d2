/*
 * Runs a carrom turn from its start to the choice of the next shooter. A new turn is announced
 * through the game manager's OnSetNewTurn, which resets the piece controller, publishes piece
 * positions and updates the banners. Pieces sample their own motion and raise OnRemoveBall when
 * they enter a pocket, which scores for the side on turn. OnCheckBall then makes the controller
 * wait until the remaining pieces rest, test for game over and raise OnSetSide, from which the
 * turn cycle keeps or switches the side. The pocket announcement, blue's slide track and the
 * camera fit stand outside this loop.
 */
#include "games/ball/carrom/table.h"

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/sound_manager.h"
#include "games/ball/carrom/game_manager.h"
#include "games/ball/carrom/striker.h"
#include "games/common/contact_names.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::CustomEventManager;
using framework::GameConfig;
using framework::SideEnum;

bool Carrom_IsPocket(const engine::Collider2D* c) {
    return NameHas(c, "Hole");
}

// ---- a loose piece -------------------------------------------------------------------------

void Carrom_ExtraBall::Start() {
    FirstPos = transform()->Position();
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnExitGame, this, &Carrom_ExtraBall::OnExitGame);
    StartCoroutine(RestWatch());
}

engine::Routine Carrom_ExtraBall::RestWatch() {
    // Ends when the piece's object is hidden (pocketed).
    for (int sample = 0;; ++sample) {
        // Rest is noticed one sample after the piece stops. Pushed from x 0 and sampled at 0.3,
        // 0.5 and 0.5, it counts as moving for the first two samples; the third matches
        // PreviousPos, so 0.5 becomes the new FirstPos.
        co_await engine::Wait(kSampleSeconds);
        const Vector3 p = transform()->Position();
        // This test must come before the next one, which stores p in PreviousPos: in the other
        // order p would always match itself and a rolling piece would look at rest. The first
        // sample is skipped because PreviousPos has not been recorded yet.
        if (sample > 0 && Carrom_SamePlace(p, PreviousPos)) {
            IsMove = false;
            FirstPos = p;
        }
        if (!Carrom_SamePlace(p, FirstPos)) {
            IsMove = true;
            PreviousPos = p;
        }
    }
}

void Carrom_ExtraBall::OnTriggerEnter2D(engine::Collider2D* other) {
    if (pocketed_ || !Carrom_IsPocket(other)) return;
    pocketed_ = true;
    // Raised before the glide starts, so the controller has already taken the piece off BallList
    // and a wait for rest no longer depends on its IsMove.
    if (auto* gm = Carrom_GameManager::Instance()) gm->OnRemoveBall.Raise(this, AddScore);
    // The pocket takes the piece: it glides to the pocket's centre and nothing else
    // carries it on.
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
    const Vector3 to = other->transform()->Position();
    // Keeps the piece's own z so its depth does not change, and lasts as long as the wait in
    // Pocketed, which hides the piece when the glide is due to end.
    EatBallTween =
        engine::Tween::Move(transform(), {to.x, to.y, transform()->Position().z}, kPocketSeconds)
            .SetEase(engine::Ease::Linear);
    StartCoroutine(Pocketed());
}

engine::Routine Carrom_ExtraBall::Pocketed() {
    co_await engine::Wait(kPocketSeconds);
    gameObject()->SetActive(false);
}

void Carrom_ExtraBall::OnExitGame() {
    EatBallTween.Kill();
}

// ---- a pocket ------------------------------------------------------------------------------

void Carrom_Hole::Start() {
    StartCoroutine(Announce());
}

engine::Routine Carrom_Hole::Announce() {
    // The position is raised just once, so the frame's delay gives components that subscribe in
    // their own Start time to do so.
    co_await engine::NextFrame();
    if (auto* gm = Carrom_GameManager::Instance())
        gm->OnSetHolePos.Raise(Vector2(transform()->Position()));
}

// ---- the piece controller ------------------------------------------------------------------

void Carrom_BallController::Start() {
    if (auto* gm = Carrom_GameManager::Instance()) {
        subs_.Add(gm->OnGameOver, this, &Carrom_BallController::OnGameOver);
        subs_.Add(gm->OnCheckBall, this, &Carrom_BallController::OnCheckBall);
        subs_.Add(gm->OnRemoveBall, this, &Carrom_BallController::OnRemoveBall);
        subs_.Add(gm->OnSetNewTurn, this, &Carrom_BallController::OnSetNewTurn);
    }
}

// An empty list counts as still, so pocketing the last piece does not hold up the end of the turn.
bool Carrom_BallController::IsBallMove() const {
    return std::any_of(BallList.begin(), BallList.end(),
                       [](const Carrom_ExtraBall* b) { return b->IsMove; });
}

void Carrom_BallController::OnSetNewTurn(SideEnum side) {
    IsAddScore = false;
    Side = side;
    // Lets OnCheckBall accept a report again. When the match is over no new turn follows from
    // WaitForRest, so later reports stay ignored.
    settling_ = false;
    StartCoroutine(PublishPositions());
}

engine::Routine Carrom_BallController::PublishPositions() {
    co_await engine::Wait(kPublishDelay);
    auto* gm = Carrom_GameManager::Instance();
    if (!gm) co_return;
    // One event per piece still in play, in BallList order; pocketed pieces have already been
    // erased.
    for (Carrom_ExtraBall* b : BallList)
        gm->OnAddPosBallList.Raise(Vector2(b->transform()->Position()));
}

void Carrom_BallController::OnRemoveBall(Carrom_ExtraBall* ball, int points) {
    // Every pocketed piece counts for the side on turn, whoever's striker moved it.
    if (auto* gm = Carrom_GameManager::Instance()) gm->SetScore(points, Side);
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(ScoreSound);
    IsAddScore = true;
    BallList.erase(std::remove(BallList.begin(), BallList.end(), ball), BallList.end());
}

void Carrom_BallController::OnCheckBall() {
    if (settling_) return;
    settling_ = true;
    StartCoroutine(WaitForRest());
}

// Tests before waiting, so a board already at rest is decided without delay.
engine::Routine Carrom_BallController::WaitForRest() {
    while (IsBallMove()) co_await engine::Wait(kPollSeconds);
    auto* gm = Carrom_GameManager::Instance();
    if (!gm) co_return;
    gm->CheckGameOver(BallList.empty());
    // Must follow CheckGameOver: if OnGameOver has been raised by now, no side is set and a
    // finished match starts no further turn.
    if (!IsGameOver) gm->OnSetSide.Raise(IsAddScore);
}

void Carrom_BallController::OnGameOver(bool over) {
    IsGameOver = over;
}

// ---- the turn cycle ------------------------------------------------------------------------

void Carrom_PlayerController::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &Carrom_PlayerController::OnStartCountdown);
    if (auto* gm = Carrom_GameManager::Instance())
        subs_.Add(gm->OnSetSide, this, &Carrom_PlayerController::OnSetSide);
}

void Carrom_PlayerController::OnStartCountdown() {
    if (engine::Random::Range(1, 3) == 1)
        SetBall(true, SideEnum::Red);
    else
        SetBall(false, SideEnum::Blue);
}

// Side and both active states are set before the event goes out, so its handlers see the new
// turn's state. This also brings back a striker that a pocket had hidden.
void Carrom_PlayerController::SetBall(bool isRed, SideEnum side) {
    if (Red) Red->gameObject()->SetActive(isRed);
    if (Blue) Blue->gameObject()->SetActive(!isRed);
    Side = side;
    if (auto* gm = Carrom_GameManager::Instance()) gm->OnSetNewTurn.Raise(side);
}

// Has to be asked before Side changes, since it looks at the striker of the turn just played. A
// missing striker counts as not pocketed.
bool Carrom_PlayerController::IsCheckCollisionHole() const {
    const Carrom_Red* striker = Side == SideEnum::Red ? Red : Blue;
    return striker && striker->IsCollisionHole;
}

void Carrom_PlayerController::OnSetSide(bool scored) {
    // Scoring keeps the turn unless the striker also went in. The same striker is then still
    // showing, so raising the event is enough and SetBall is not needed.
    if (scored && !IsCheckCollisionHole()) {
        if (auto* gm = Carrom_GameManager::Instance()) gm->OnSetNewTurn.Raise(Side);
        return;
    }
    // A pocketed striker costs no points, only the turn.
    if (Side == SideEnum::Blue)
        SetBall(true, SideEnum::Red);
    else
        SetBall(false, SideEnum::Blue);
}

// ---- the turn display ----------------------------------------------------------------------

void Carrom_UIManager::Start() {
    if (auto* gm = Carrom_GameManager::Instance())
        subs_.Add(gm->OnSetNewTurn, this, &Carrom_UIManager::OnSetNewTurn);
}

void Carrom_UIManager::OnSetNewTurn(SideEnum side) {
    StartCoroutine(ShowTurn(side));
}

engine::Routine Carrom_UIManager::ShowTurn(SideEnum side) {
    co_await engine::Wait(kShowDelay);
    if (side == SideEnum::Blue) {
        if (RedPanel) RedPanel->SetActive(false);
        if (BluePanel) BluePanel->SetActive(true);
        if (BlueBoxTurn && !GameConfig::IsPVPMode()) BlueBoxTurn->SetActive(false);
    } else if (side == SideEnum::Red) {
        if (RedPanel) RedPanel->SetActive(true);
        if (BluePanel) BluePanel->SetActive(false);
    }
}

// ---- blue's slide track and the camera fit ----------------------------------------------

void Carrom_BlueSlide::Start() {
    if (auto* hub = CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &Carrom_BlueSlide::OnStartCountdown);
}

void Carrom_BlueSlide::OnStartCountdown() {
    if (Slide && !GameConfig::IsPVPMode()) Slide->SetActive(false);
}

// An orthographic size is half the visible height, so the board's width is scaled by height over
// width and halved, plus a 0.5 margin. A board 3.6 wide on 1080 by 1920 gives 3.6 * 1920 / 1080 *
// 0.5 + 0.5 = 3.7, which shows about 4.16 units across. A screen width of zero or less returns 5
// instead of dividing by it.
float Carrom_FitBoard::HalfHeightFor(float widthSprite, float screenWidth, float screenHeight) {
    if (screenWidth <= 0) return 5;
    return widthSprite * screenHeight / screenWidth * 0.5f + 0.5f;
}

void Carrom_FitBoard::Start() {
    if (SelfSprite) WidthSprite = SelfSprite->Bounds().width;
    if (engine::Camera* cam = engine::Camera::Main())
        cam->OrthographicSize =
            HalfHeightFor(WidthSprite, static_cast<float>(engine::Screen::Width()),
                          static_cast<float>(engine::Screen::Height()));
}

}  // namespace games
