// A BombMan frame during a match against the bot (Normal) with the full shell and every
// long-lived manager: red walks the grid and drops bombs, the bot wanders, bombs and
// runs, monsters come in pairs and chase both with a path search before every step,
// cells break. Blasts and touches are made harmless to the bombers (the manager's and
// the monsters' reach), so the match never ends.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "framework/testing/game_test_app.h"
#include "games/fight/bombman/grid.h"
#include "games/fight/bombman/monsters.h"
#include "games/fight/bombman/scene.h"

namespace {

using engine::Vector2;

// Red as a player plays: the thumb stays on the joystick and turns it every second and a
// half, the other thumb taps the bomb button every four seconds.
void RedHoldsTheStick(framework::testing::GameTestApp& app, int frame) {
    static const Vector2 ways[4] = {{0.8f, 0}, {0, 0.8f}, {-0.8f, 0}, {0, -0.8f}};
    const Vector2 stick{-1.45f, -3.9f}, button{1.45f, -3.9f};
    if (frame % 90 == 0) {
        app.Touch(1).DownWorld(stick);
    } else if (frame % 90 == 1) {
        app.Touch(1).MoveToWorld(stick + ways[(frame / 90) % 4]);
    }
    if (frame % 240 == 120) app.Touch(2).DownWorld(button);
    if (frame % 240 == 123) app.Touch(2).Up();
}

void BM_BombManFrameAgainstTheBot(benchmark::State& state) {
    games::RegisterBombManScene();
    framework::testing::GameTestApp app;
    app.OpenGame(games::kBombManScene);
    auto* spawner = app.Find<games::BombMan_SpawnEnemy>("BombMan/Grid/SpawnEnemy");
    engine::Prefab monster = spawner->EnemyPrefab;
    spawner->EnemyPrefab =
        engine::Prefab{monster.Name, [monster](engine::Transform* parent) {
                           engine::GameObject* go = monster.Build(parent);
                           go->GetComponent<games::BombMan_Monster>()->OffsetReachTarget = -1;
                           return go;
                       }};
    app.ClickButton("GameShell/MainMenu/PVEButton");
    app.ClickButton("GameShell/HardModeSelection/SelfPopup/NormalButton");
    app.ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton");
    app.StepUntil([&] { return app.Hub().Count("OnNewGame") > 0; }, 6);
    auto* gm = games::BombMan_GameManager::Instance();
    gm->Offset = 1e6f;  // no blast reaches a bomber
    // Twenty seconds in: the first pairs are out and some walls are down.
    app.StepSeconds(20);
    int frame = 0;
    size_t monsters = 0;
    for (auto _ : state) {
        RedHoldsTheStick(app, frame++);
        app.Step();
        monsters += gm->MonsterList.size();
    }
    state.counters["monsters"] = frame ? double(monsters) / frame : 0;
    state.counters["results"] = app.Hub().Count("OnGameOver");
}
BENCHMARK(BM_BombManFrameAgainstTheBot)->Unit(benchmark::kMicrosecond);

// Whole seeded matches against the bot at each level, red holding the stick: median and
// worst frame, allocations per frame.
void BM_BombManMatches(benchmark::State& state) {
    static const char* levels[] = {"Easy", "Normal", "Hard"};
    bench::PlayMatches(state, {.Scene = games::kBombManScene,
                               .Level = levels[state.range(0)],
                               .Drive = RedHoldsTheStick});
}
BENCHMARK(BM_BombManMatches)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
