/*
 * Keeps both sides' health and axe counts, decides the match and brings the runners back after a
 * hit. The three components here are joined by the manager's events: Hit lowers a side's health
 * and raises OnCheckHealth, which the health displays answer, and OnEndTurn, which makes
 * WhirlwindBattle_SpawnPlayer hide the runners, count down and call NewTurn. NewTurn puts the same
 * objects back, resets the axe counts and announces the turn. Health carries over from turn to
 * turn, while extra axes are lost.
 */
#include "games/fight/whirlwind/game_manager.h"

#include "engine/format.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/common/match_result.h"
#include "games/fight/whirlwind/hazards.h"
#include "games/fight/whirlwind/runners.h"

namespace games {

using engine::Quaternion;
using engine::Vector3;
using framework::SideEnum;

// ---- WhirlwindBattle_GameManager -------------------------------------------------------

void WhirlwindBattle_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &WhirlwindBattle_GameManager::OnNewGame);
}

void WhirlwindBattle_GameManager::RaiseScore() {
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({HeathRed, HeathBlue});
}

// Health is announced here, not reset, so the displays and the score start from the values the
// fields already hold.
void WhirlwindBattle_GameManager::OnNewGame() {
    RaiseScore();
    NumberRedAxe = 1;
    NumberBlueAxe = 1;
    OnCheckHealth.Raise(SideEnum::Red, HeathRed);
    OnCheckHealth.Raise(SideEnum::Blue, HeathBlue);
}

// The side passed in is the one that was hit and loses a heart, not the one that scores.
void WhirlwindBattle_GameManager::SetScore(framework::SideEnum side) {
    Hit(side);
}

void WhirlwindBattle_GameManager::PlayerTringgerFireBall(framework::SideEnum side) {
    Hit(side);
}

void WhirlwindBattle_GameManager::Hit(framework::SideEnum side) {
    // A contact after the deciding hit (a fireball still flying, the second of two hits
    // in one step) changes neither the result nor the score.
    if (IsEndGame) return;
    if (side == SideEnum::Red || side == SideEnum::Blue) {
        // A reference, so the subtraction and the clamp below change the field that RaiseScore
        // reads.
        int& health = side == SideEnum::Red ? HeathRed : HeathBlue;
        health -= 1;
        OnCheckHealth.Raise(side, health);
        OnEndTurn.Raise();
        OnEndTurnPlayer.Raise(side);
        // The winner is the side that was not hit. With HeathRed at 1, a hit on red makes it 0,
        // the display hears 0, and blue wins.
        if (health <= 0) {
            health = 0;
            RaiseGameOverOnce(IsEndGame, side == SideEnum::Red ? SideEnum::Blue : SideEnum::Red,
                              [this] { OnEndGame.Raise(); });
        }
    }
    RaiseScore();
}

void WhirlwindBattle_GameManager::OnIncreaseHeartOrAxe(framework::SideEnum side,
                                                       WhirlwindBattle_ItemsEnum item) {
    if (IsEndGame) return;
    // Any side other than Red counts as Blue here, whereas Hit changes nothing for a side that is
    // neither.
    const bool red = side == SideEnum::Red;
    if (item == WhirlwindBattle_ItemsEnum::AxeItem) {
        int& count = red ? NumberRedAxe : NumberBlueAxe;
        count += 1;
        // The count comes first and the side second, the reverse of OnCheckHealth.
        OnChangeNumberAxe.Raise(count, side);
    } else if (item == WhirlwindBattle_ItemsEnum::HeartItem) {
        int& health = red ? HeathRed : HeathBlue;
        // There is no upper limit; from 4 on, the display changes from hearts to a number.
        health += 1;
        OnCheckHealth.Raise(side, health);
    }
    RaiseScore();
}

// ---- WhirlwindBattle_SpawnPlayer -------------------------------------------------------

namespace {
const Vector3 kRedStart{0, -3, 0};
const Vector3 kBlueStart{0, 3, 0};
// Half a turn points blue's up side down the screen, towards red's start.
const Quaternion kBlueTurn = Quaternion::Euler(0, 0, 180);

template <class T>
T* SpawnAt(const engine::Prefab& prefab, Vector3 at, Quaternion rotation) {
    // The result may be null, so callers check it before use.
    T* t = framework::PoolingSystem::Spawn<T>(prefab, at, rotation);
    // The depth scale stays 1: the game is flat, and a zero there would make the
    // transform impossible to invert.
    if (t)
        t->transform()->SetLocalScale({WhirlwindBattle_SpawnPlayer::kRunnerScale,
                                       WhirlwindBattle_SpawnPlayer::kRunnerScale, 1});
    return t;
}

void Show(engine::Component* c, Vector3 at, Quaternion rotation) {
    if (!c) return;
    c->gameObject()->SetActive(true);
    c->transform()->SetPosition(at);
    c->transform()->SetRotation(rotation);
}
}  // namespace

void WhirlwindBattle_SpawnPlayer::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &WhirlwindBattle_SpawnPlayer::OnSpawnPlayer);
    if (auto* gm = WhirlwindBattle_GameManager::Instance())
        subs_.Add(gm->OnEndTurn, this, &WhirlwindBattle_SpawnPlayer::OnEndTurn);
}

// The order matters: each axe controller takes its runner's position and transform, so the runner
// is spawned first, and blue's bot data comes last because it includes Red.
void WhirlwindBattle_SpawnPlayer::OnSpawnPlayer() {
    // One match per scene: a second countdown places nobody again.
    if (Red) return;
    Red = SpawnAt<WhirlwindBattle_Red>(RedPrefab, kRedStart, Quaternion());
    if (Red) Red->SetData(RedJoystick);
    ControllAxeRed = SpawnAt<WhirlwindBattle_ControllAxe>(
        ControllAxeRedPrefab, Red ? Red->transform()->Position() : kRedStart, Quaternion());
    if (ControllAxeRed) {
        ControllAxeRed->SetData(Red ? Red->transform() : nullptr);
        ControllAxeRed->IsRotateRight = false;
    }
    Blue = SpawnAt<WhirlwindBattle_Blue>(BluePrefab, kBlueStart, kBlueTurn);
    if (Blue) Blue->SetData(BlueJoystick);
    ControllAxeBlue = SpawnAt<WhirlwindBattle_ControllAxe>(
        ControllAxeBluePrefab, Blue ? Blue->transform()->Position() : kBlueStart, kBlueTurn);
    if (ControllAxeBlue) {
        ControllAxeBlue->SetData(Blue ? Blue->transform() : nullptr);
        ControllAxeBlue->IsRotateRight = false;
    }
    if (Blue) Blue->SetDataBot(SpawnWarningZone, SpawnItems, Red, RunOffFireBallTranform);
}

void WhirlwindBattle_SpawnPlayer::OnEndTurn() {
    StartCoroutine(DesSpawn());
}

// Runs for four seconds after a hit: the runners stay visible for one second, then 3, 2 and 1 show
// for a second each, and NewTurn follows.
engine::Routine WhirlwindBattle_SpawnPlayer::DesSpawn() {
    co_await engine::Wait(1);
    // The pointers are kept after the despawn because NewTurn shows these very objects again. That
    // relies on nothing else taking them from the pool during the countdown.
    for (engine::Component* c :
         std::initializer_list<engine::Component*>{Blue, ControllAxeBlue, Red, ControllAxeRed})
        if (c) framework::PoolingSystem::Despawn(c->gameObject());
    auto show = [this](const char* text) {
        if (!TextCoolDown) return;
        TextCoolDown->SetText(text);
        TextCoolDown->gameObject()->SetActive(true);
    };
    show("3");
    co_await engine::Wait(1);
    show("2");
    co_await engine::Wait(1);
    show("1");
    co_await engine::Wait(1);
    if (TextCoolDown) {
        TextCoolDown->SetText("0");
        TextCoolDown->gameObject()->SetActive(false);
    }
    NewTurn();
}

void WhirlwindBattle_SpawnPlayer::NewTurn() {
    // The same four objects come back; nothing is spawned anew.
    Show(Blue, kBlueStart, kBlueTurn);
    // Reads the runner's position, so it has to follow the runner's own Show.
    Show(ControllAxeBlue, Blue ? Blue->transform()->Position() : kBlueStart, kBlueTurn);
    Show(Red, kRedStart, Quaternion());
    Show(ControllAxeRed, Red ? Red->transform()->Position() : kRedStart, Quaternion());
    auto* gm = WhirlwindBattle_GameManager::Instance();
    if (!gm) return;
    // The counts are set before any event is raised, and the events come after the objects are
    // placed, so a listener that reads either one finds the new turn's state.
    gm->NumberRedAxe = 1;
    gm->NumberBlueAxe = 1;
    gm->OnChangeNumberAxe.Raise(1, SideEnum::Red);
    gm->OnChangeNumberAxe.Raise(1, SideEnum::Blue);
    gm->OnNewTurn.Raise(SideEnum::Red);
    gm->OnNewTurn.Raise(SideEnum::Blue);
    gm->OnNewTurnSpawnWarningZone.Raise();
}

// ---- WhirlwindBattle_ControllHealth ----------------------------------------------------

void WhirlwindBattle_ControllHealth::Start() {
    if (auto* gm = WhirlwindBattle_GameManager::Instance())
        subs_.Add(gm->OnCheckHealth, this, &WhirlwindBattle_ControllHealth::OnCheckHealth);
}

void WhirlwindBattle_ControllHealth::OnCheckHealth(framework::SideEnum side, int health) {
    // Each display serves one side and ignores the other side's changes.
    if (side != SideEnum) return;
    // Up to three hearts are drawn one by one, and more are written as a number. Going from 3 to 4
    // hides the hearts and shows the text; a hit back to 3 reverses it.
    if (health < 4) {
        if (HealthText) HealthText->SetActive(false);
        if (HealthHeart) HealthHeart->SetActive(true);
        SetHealthHeart(health);
    } else {
        SetHealthText(health);
        if (HealthHeart) HealthHeart->SetActive(false);
    }
}

void WhirlwindBattle_ControllHealth::SetHealthHeart(int health) {
    if (!HealthHeart || health < 0 || health > 3) return;
    engine::Transform* hearts = HealthHeart->transform();
    // Child i stands for heart i + 1, so health 2 shows children 0 and 1 and hides child 2, and
    // health 0 hides all three. The ChildCount test allows for an object with fewer children.
    for (int i = 0; i < 3 && i < hearts->ChildCount(); ++i)
        hearts->GetChild(i)->gameObject()->SetActive(health > i);
}

// Shows the text object as well as filling it, since it may have been hidden while health was
// below 4. Hiding the hearts is left to OnCheckHealth.
void WhirlwindBattle_ControllHealth::SetHealthText(int health) {
    if (HealthText) HealthText->SetActive(true);
    if (TextHeart) TextHeart->SetText(engine::Format("{0}", health));
}

}  // namespace games
