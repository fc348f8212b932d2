/*
 * Runs on events: the hub's new-game event lines up both teams, draws a server and, outside
 * two-player mode, starts the bot's loop. Later serves arrive through the game manager's
 * OnSpawnNewBall and take the same path as the first. Both teams must be in place before a ball is
 * set up, since a serve picks its server and target by index from the team lists. The end of the
 * match stops the bot's loop.
 */
#include "games/ball/volleyball/controller.h"

#include "engine/random.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/ball/volleyball/court.h"
#include "games/ball/volleyball/game_manager.h"
#include "games/ball/volleyball/players.h"

namespace games {

using framework::GameConfig;
using framework::SideEnum;

void Volleyball_GameController::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &Volleyball_GameController::OnNewGame);
    if (auto* gm = Volleyball_GameManager::Instance()) {
        subs_.Add(gm->OnSpawnNewBall, this, &Volleyball_GameController::OnSpawnNewBall);
        subs_.Add(gm->OnEndGame, this, &Volleyball_GameController::OnEndGame);
    }
}

void Volleyball_GameController::OnNewGame() {
    SpawnRed();
    SpawnBlue();
    SpawnBallNewGame();
    IsNewGame = true;
    if (!GameConfig::IsPVPMode()) Bot();
}

void Volleyball_GameController::SpawnRed() {
    for (const volleyball::FormationSpot& f : volleyball::kFormation)
        SpawnVolleyballer(f.X, f.RedY, SideEnum::Red, SpawnBall, f.Role);
}

// Only Y is mirrored: red's back player at (0, -4) has blue's at (0, 4).
void Volleyball_GameController::SpawnBlue() {
    for (const volleyball::FormationSpot& f : volleyball::kFormation)
        SpawnVolleyballer(f.X, -f.RedY, SideEnum::Blue, SpawnBall, f.Role);
}

Volleyball_Volleyballer* Volleyball_GameController::SpawnVolleyballer(float x, float y,
                                                                      SideEnum side,
                                                                      Volleyball_SpawnBall* spawner,
                                                                      VolleyballerState role) {
    // Blue's players face red's from the far end.
    const engine::Quaternion turn =
        engine::Quaternion::Euler({0, 0, side == SideEnum::Blue ? 180.0f : 0.0f});
    auto* player = framework::PoolingSystem::Spawn<Volleyball_Volleyballer>(VolleyballerPrefab,
                                                                            {x, y, 0}, turn);
    if (!player) return nullptr;
    player->SetData(side, spawner, this, role);
    // The list keeps the formation's order, which is what lets kServer find the back player.
    Team(side == SideEnum::Red).push_back(player);
    return player;
}

void Volleyball_GameController::SpawnBallNewGame() {
    // Draws 0 to 5 give red the serve, 6 to 9 blue.
    OnSpawnNewBall(engine::Random::Range(0, 10) < kRedFirstServeWeight ? SideEnum::Red
                                                                       : SideEnum::Blue);
}

// A scoring ball clears the old target marks and hit areas before it raises this event, so the
// marks set here survive.
void Volleyball_GameController::OnSpawnNewBall(SideEnum server) {
    const bool red = server == SideEnum::Red;
    std::vector<Volleyball_Volleyballer*>& own = Team(red);
    std::vector<Volleyball_Volleyballer*>& other = Team(!red);
    // A short team would put the indices below out of range, so no ball is served.
    if (own.size() < volleyball::kTeamSize || other.size() < volleyball::kTeamSize || !SpawnBall)
        return;
    Volleyball_Volleyballer* target =
        other[static_cast<size_t>(engine::Random::Range(0, volleyball::kTeamSize))];
    Volleyball_Volleyballer* s = own[volleyball::kServer];
    // Not moving yet: the ball keeps this aim while it rests at the server.
    SpawnBall->SpawnBall(false, s->Position(), target->Position());
    if (target->AreaHit) target->AreaHit->SetActive(true);
    target->IsTargetBall = true;
    s->IsCanHitNewBall = true;
    if (s->AreaHitNewBall) s->AreaHitNewBall->SetActive(true);
}

void Volleyball_GameController::Bot() {
    if (gameObject()->ActiveInHierarchy())
        StartCoroutine(HardBot(CoolTimeHitBallForBot[static_cast<int>(GameConfig::BotLevel())]));
}

engine::Routine Volleyball_GameController::HardBot(float seconds) {
    for (;;) {
        // Waiting first means that at 0.6 seconds the first press comes 0.6 seconds in, not at
        // once.
        co_await engine::Wait(seconds);
        if (auto* gm = Volleyball_GameManager::Instance()) gm->OnHitBallForBot.Raise();
    }
}

void Volleyball_GameController::OnEndGame() {
    StopAllCoroutines();
}

}  // namespace games
