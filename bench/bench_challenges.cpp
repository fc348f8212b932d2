// The challenge series' first levels, frame by frame over whole play sessions with the
// full shell, the series frame and every long-lived manager: slicing (TickTock 1) with a
// player tapping five times a second, every tap cutting the picture and uploading it, and
// red light, green light (Gromax 1) with a player who holds on green and lets go on yellow,
// twenty runners stepping, bursting and animating; block stacking (TickTock 5) with a
// player who drops each block nearly over the one below, to the twentieth; the one-tap
// levels (TickTock 2, 3, 4, 12) and knife throw (TickTock 11) with a player who waits a
// few seconds and taps once; path blocks (TickTock 8) sent in order; the mosquito
// (TickTock 7) tapped where it is after a few seconds; the fireball run (Gromax 2) steered
// up the track; and Gromax 3, 4 and 5 with random fingers.
#include <benchmark/benchmark.h>

#include "bench/match_bench.h"
#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "challenges/gromax/level_1.h"
#include "challenges/gromax/level_2.h"
#include "challenges/gromax/level_3.h"
#include "challenges/gromax/level_4.h"
#include "challenges/gromax/level_5.h"
#include "challenges/gromax/scene.h"
#include "challenges/ticktock/level_5.h"
#include "challenges/ticktock/level_7.h"
#include "challenges/ticktock/level_8.h"
#include "challenges/ticktock/scene.h"
#include "engine/object.h"

namespace {

// Taps below the picture: down on one frame, up on the next, five times a second.
void Taps(framework::testing::GameTestApp& app, int frame) {
    if (frame % 12 == 0) app.Touch(1).DownWorld({0, -2});
    if (frame % 12 == 1) app.Touch(1).Up();
}

// The TickTock series made to play template `n` only: every other template counts as
// played a moment ago, so the random choice falls on it.
std::function<void(framework::testing::GameTestApp&)> OnlyTickTockLevel(int n) {
    return [n](framework::testing::GameTestApp& app) {
        auto* loader =
            app.Find<challenges::TickTockChallenge_LevelLoader>("ChallengeFrame/LevelLoader");
        if (!loader) return;
        if (n == 1) {
            loader->TotalLevel = 1;
            return;
        }
        loader->RecentLevelList.clear();
        for (int k = 1; k <= loader->TotalLevel; ++k)
            if (k != n) loader->RecentLevelList.push_back(k);
    };
}

// A steady stacker: drops the sliding block when it is nearly over the one below.
struct DropWhenOver {
    engine::Ref<challenges::GameController_TickTockChallenge_Level_5> level;
    bool down = false;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 0) {
            level = nullptr;
            down = false;
        }
        if (down) {
            app.Touch(1).Up();
            down = false;
            return;
        }
        if (!level)
            level =
                engine::FindObjectOfType<challenges::GameController_TickTockChallenge_Level_5>();
        if (!level || !level->CurrentBlock || !level->IsCanTap) return;
        const float x = level->CurrentBlock->AnchoredPosition().x;
        if (x - level->LastPosX < 8 && x - level->LastPosX > -8) {
            app.Touch(1).DownWorld({0, -2});
            down = true;
        }
    }
};

// One tap after `frames` frames of play (and again every `frames` after, for the levels
// that take more than one).
struct TapAfter {
    int frames = 180;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame % frames == frames - 1) app.Touch(1).DownWorld({0, -2});
        if (frame % frames == 0 && frame > 0) app.Touch(1).Up();
    }
};

// Sends the path blocks in the order their routes allow, one as the last arrives.
struct SendInOrder {
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame % 2 == 1) {
            app.Touch(1).Up();
            return;
        }
        auto* level = engine::FindObjectOfType<challenges::TiktokChallenge_Level_8>();
        if (!level || frame % 60 != 0) return;
        for (auto* b : level->BlockList)
            if (b && !b->Sent()) {
                const engine::Vector3 p = b->transform()->Position();
                app.Touch(1).DownWorld({p.x, p.y});
                return;
            }
    }
};

// Taps the mosquito where it is, after three seconds.
struct TapTheMosquito {
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 181) app.Touch(1).Up();
        if (frame != 180) return;
        auto* level =
            engine::FindObjectOfType<challenges::GameController_TickTockChallenge_Level_7>();
        if (!level || !level->TapMosquito) return;
        const engine::Vector3 p = level->TapMosquito->Position();
        app.Touch(1).DownWorld({p.x, p.y});
    }
};

struct HoldOnGreen {
    engine::Ref<challenges::RedLightGreenLightManager> manager;
    bool down = false;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 0) {  // a new session: a new app
            manager = nullptr;
            down = false;
        }
        if (!manager) manager = engine::FindObjectOfType<challenges::RedLightGreenLightManager>();
        const bool go = manager && manager->StateLight ==
                                       challenges::LightState_GromaxChallenge_Level_1::GreenLight;
        if (go && !down) app.Touch(1).DownWorld({0, -2});
        if (!go && down) app.Touch(1).Up();
        down = go;
    }
};

void BM_TickTockSlicing(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = challenges::kTickTockChallengeScene,
                               .Prepare = OnlyTickTockLevel(1),
                               .Drive = Taps});
}
BENCHMARK(BM_TickTockSlicing)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TickTockStacking(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = challenges::kTickTockChallengeScene,
                               .Prepare = OnlyTickTockLevel(5),
                               .Drive = DropWhenOver{}});
}
BENCHMARK(BM_TickTockStacking)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TickTockOneTap(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    state.SetLabel("level " + std::to_string(level));
    bench::PlayMatches(state, {.Scene = challenges::kTickTockChallengeScene,
                               .Prepare = OnlyTickTockLevel(level),
                               .Drive = TapAfter{}});
}
BENCHMARK(BM_TickTockOneTap)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(12)
    ->Arg(11)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_TickTockPathBlocks(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = challenges::kTickTockChallengeScene,
                               .Prepare = OnlyTickTockLevel(8),
                               .Drive = SendInOrder{}});
}
BENCHMARK(BM_TickTockPathBlocks)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TickTockMosquito(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = challenges::kTickTockChallengeScene,
                               .Prepare = OnlyTickTockLevel(7),
                               .Drive = TapTheMosquito{}});
}
BENCHMARK(BM_TickTockMosquito)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GromaxRedLight(benchmark::State& state) {
    bench::PlayMatches(state, {.Scene = challenges::kGromaxChallengeScene, .Drive = HoldOnGreen{}});
}
BENCHMARK(BM_GromaxRedLight)->Iterations(1)->Unit(benchmark::kMillisecond);

// The fireball run (Gromax 2) played first, the finger held and pushed up: eight bots
// walking and dodging, the track scrolling, warnings, fireballs and rocks coming and going
// through their pools.
struct SteerUp {
    bool down = false;
    void operator()(framework::testing::GameTestApp& app, int frame) {
        if (frame == 0) down = false;
        if (!down) {
            app.Touch(1).DownWorld({0, -2});
            down = true;
        } else if (frame == 2) {
            app.Touch(1).MoveToWorld({0, -1});
        }
    }
};
void BM_GromaxFireballRun(benchmark::State& state) {
    static const engine::Prefab level = challenges::GromaxChallengeLevel2Template();
    bench::PlayMatches(state, {.Scene = challenges::kGromaxChallengeScene,
                               .Matches = 5,
                               .Prepare =
                                   [](framework::testing::GameTestApp&) {
                                       challenges::RegisterGromaxLevel(1, level);
                                   },
                               .Drive = SteerUp{}});
}
BENCHMARK(BM_GromaxFireballRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor battle (Gromax 3) played first, with the sim's random fingers: ten members
// walking, throwing a bomb a second, blocks breaking and sliding.
void BM_GromaxFloorBattle(benchmark::State& state) {
    static const engine::Prefab level = challenges::GromaxChallengeLevel3Template();
    bench::PlayMatches(state, {.Scene = challenges::kGromaxChallengeScene,
                               .Matches = 5,
                               .Prepare = [](framework::testing::GameTestApp&) {
                                   challenges::RegisterGromaxLevel(1, level);
                               }});
}
BENCHMARK(BM_GromaxFloorBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

// The car arena (Gromax 4) played first, with the sim's random fingers: five cars driving,
// bots wandering, chasing and fleeing, meteor spots and bombs counting down, flying in and
// striking through their pools.
void BM_GromaxCarArena(benchmark::State& state) {
    static const engine::Prefab level = challenges::GromaxChallengeLevel4Template();
    bench::PlayMatches(state, {.Scene = challenges::kGromaxChallengeScene,
                               .Matches = 5,
                               .Prepare = [](framework::testing::GameTestApp&) {
                                   challenges::RegisterGromaxLevel(1, level);
                               }});
}
BENCHMARK(BM_GromaxCarArena)->Iterations(1)->Unit(benchmark::kMillisecond);

// Lightning and saws (Gromax 5) played first, with the sim's random fingers: strikes
// warning and counting down, the saw roaming, two bots walking away from it.
void BM_GromaxLightning(benchmark::State& state) {
    static const engine::Prefab level = challenges::GromaxChallengeLevel5Template();
    bench::PlayMatches(state, {.Scene = challenges::kGromaxChallengeScene,
                               .Matches = 5,
                               .Prepare = [](framework::testing::GameTestApp&) {
                                   challenges::RegisterGromaxLevel(1, level);
                               }});
}
BENCHMARK(BM_GromaxLightning)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
