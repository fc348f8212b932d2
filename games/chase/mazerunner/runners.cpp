#include "games/chase/mazerunner/runners.h"

#include "engine/random.h"
#include "engine/routine.h"
#include "framework/custom_event_manager.h"
#include "games/chase/mazerunner/game_manager.h"
#include "games/chase/mazerunner/maze_board.h"

namespace games {

using engine::Vector2Int;
using framework::GameConfig;

// ---- the runner ----

void MazeRunner_Player::Start() {
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnNewGame, this, &MazeRunner_Player::OnNewGame);
        subs_.Add(hub->OnGameOver, this, &MazeRunner_Player::OnGameOver);
        subs_.Add(hub->OnSetScore, this, &MazeRunner_Player::OnChangeScore);
    }
}

void MazeRunner_Player::OnNewGame() {
    IsGameOver = false;
    IsEndTurn = false;
    IsNewGame = true;
    if (SelfDisplay) SelfDisplay->SetActive(true);
}

void MazeRunner_Player::OnGameOver(framework::SideEnum) {
    IsGameOver = true;
}

void MazeRunner_Player::OnChangeScore(Vector2Int) {
    IsEndTurn = true;
    CurrentMoveTween.Kill();
}

bool MazeRunner_Player::ReadsJoystick() const {
    // Against the bot the blue piece walks the bot's route: a touch on the top half must
    // not move it.
    return Joystick && (SideEnum == framework::SideEnum::Red || GameConfig::IsPVPMode());
}

void MazeRunner_Player::Update() {
    if (!IsNewGame || IsGameOver || IsEndTurn || !ReadsJoystick() || !MazeBoard) return;
    auto* gm = MazeRunner_GameManager::Instance();
    if (!gm) return;
    const Vector2Int d = Joystick->NormalizeJoystickDragVectorInt;
    if (d == Vector2Int(0, 0)) {
        // A stick let go forgets the last direction, so pushing it the same way again
        // is a new push (a direction held without a break still makes one step).
        MoveDirection = {0, 0};
        return;
    }
    if (d == MoveDirection) return;
    MoveDirection = d;
    if (!MazeBoard->CanMoveToNextBlock(LocationInMatrix, d)) return;
    CurrentMoveTween.Kill();
    // A turn in mid-step heads for the neighbour of the cell the step started from.
    const engine::Vector3 target = gm->CellPosition(LocationInMatrix + d);
    const float distance = (target - transform()->LocalPosition()).Magnitude();
    CurrentMoveTween = engine::Tween::LocalMove(transform(), target, distance / MovementSpeed)
                           .SetEase(engine::Ease::Linear)
                           .OnComplete([this] { OnArrive(); });
}

void MazeRunner_Player::OnArrive() {
    auto* gm = MazeRunner_GameManager::Instance();
    if (!gm || !MazeBoard) return;
    MoveDirection = {0, 0};
    LocationInMatrix = gm->CellAt(transform()->LocalPosition());
    if (MazeBoard->MapData.Empty() || !(LocationInMatrix == MazeBoard->MapData.GoalPos)) return;
    gm->IncreateScore(SideEnum);
    gm->OnNewTurn.Raise();
}

// ---- the bot ----

void MazeRunner_Bot::Start() {
    if (auto* hub = framework::Hub()) {
        subs_.Add(hub->OnSetScore, this, &MazeRunner_Bot::OnChangeScore);
        subs_.Add(hub->OnNewGame, this, &MazeRunner_Bot::OnNewGame);
    }
    if (auto* gm = MazeRunner_GameManager::Instance())
        subs_.Add(gm->OnEndGame, this, &MazeRunner_Bot::OnEndGame);
}

void MazeRunner_Bot::SetData(const MazeRunner_MapData& mapData) {
    if (!GameConfig::IsPVPMode()) MapData = mapData;
}

void MazeRunner_Bot::OnNewGame() {
    if (!GameConfig::IsPVPMode()) SetWayBot();
}

void MazeRunner_Bot::SetWayBot() {
    if (ended_ || MapData.Empty()) return;
    const framework::BotLevel level = GameConfig::BotLevel();
    SpeedForBot = SpeedForBotDictionary[level];
    const MazeRunner_Route* route = &MapData.Solution_Hard;
    if (level == framework::BotLevel::Normal)
        route = MapData.RouteOfOption(5 + engine::Random::Range(0, 3));
    else if (level == framework::BotLevel::Easy)
        route = MapData.RouteOfOption(engine::Random::Range(0, 5));
    MoveBot(*route);
}

void MazeRunner_Bot::MoveBot(const MazeRunner_Route& route) {
    auto* gm = MazeRunner_GameManager::Instance();
    CurrentRoute = route;
    // An empty route leaves the bot where it stands.
    if (!gm || route.empty()) return;
    std::vector<engine::Vector3> points;
    points.reserve(route.size());
    for (Vector2Int cell : route) points.push_back(gm->CellPosition(cell));
    CurrentMoveTweenForBot =
        engine::Tween::LocalPath(transform(), std::move(points),
                                 SpeedForBot * static_cast<float>(route.size()), engine::PathType::Linear, 10)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { OnArrive(); });
}

void MazeRunner_Bot::OnArrive() {
    auto* gm = MazeRunner_GameManager::Instance();
    // A route that ends off the goal earns nothing: the bot waits for the next round.
    if (!gm || CurrentRoute.empty() || !(CurrentRoute.back() == MapData.GoalPos)) return;
    gm->IncreateScore(framework::SideEnum::Blue);
    gm->OnNewTurn.Raise();
}

void MazeRunner_Bot::OnChangeScore(Vector2Int) {
    if (GameConfig::IsPVPMode()) return;
    // The new map comes within this same score change, so the route chosen a moment
    // later is one of the new map's.
    StopCoroutine(choosing_);
    choosing_ = StartCoroutine(ChooseAfter(0.2f));
    CurrentMoveTweenForBot.Kill();
}

engine::Routine MazeRunner_Bot::ChooseAfter(float seconds) {
    co_await engine::Wait(seconds);
    SetWayBot();
}

void MazeRunner_Bot::OnEndGame() {
    // The route chosen after the final point is never walked.
    ended_ = true;
    StopCoroutine(choosing_);
    CurrentMoveTweenForBot.Kill();
}

}  // namespace games
